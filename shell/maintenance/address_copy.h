#pragma once

#include "common/app/window_names.h"
#include "shell/maintenance/address_copy_rules.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class TOpenBook;

// Registry name of the copy window.
inline constexpr const char* AddressCopyWindow = CopyWindowName;

// The modeless copy of address-list records into another book of the data folder. It follows
// the list's rows and selection and closes itself after every run.
class TAddressCopy : public QDialog {
    Q_OBJECT
public:
    explicit TAddressCopy(TOpenBook& book);
    ~TAddressCopy() override;

    QTreeWidget* lvAdrs;
    QRadioButton *rbList, *rbRange, *rbAll;
    QLineEdit *edtRangeBegin, *edtRangeEnd;
    QToolButton *udRangeBeginUp, *udRangeBeginDown, *udRangeEndUp, *udRangeEndDown;
    QLabel *lblRangeBegin, *lblRangeEnd, *lblDataCount;
    QCheckBox *chkTel, *chkFax, *chkPortable1, *chkPortable2;
    QRadioButton *rbAnd, *rbOr, *rbNewAdd, *rbNotAdd, *rbDestUpdate, *rbNotUpdate;
    QCheckBox *chkSameAddDateTime, *chkSameUpdDateTime;
    QProgressBar* pgbarAdrsCopy;
    QPushButton *btnCopy, *btnCancel;

    int TargetCount = 0;
    const CopyRange& Range() const { return range_; }
    const AddressCopySettings& Settings() const { return settings_; }

    // The book's rows or selection changed: the range and the count follow.
    void UpdateDataCount();
    void UpdateTargetCount();
    void btnCopyClick();
    void btnCancelClick();
    // Leaving a range box: a valid new value is taken, anything else shows the old one again.
    void RangeExit(bool begin);
    void RangeStep(bool begin, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPosition();
    void SavePosition();
    void LoadSettings();
    void FillBookList();
    void InitControls();
    void ApplyRange(bool begin);
    void SetDataSelect(int value);
    void UpdateChoiceColours();
    void UpdateNumberButtons();
    QVector<std::int32_t> visitedRecNos() const;
    int message(const QString& text, unsigned flags);

    QPointer<TOpenBook> book_;
    AddressCopySettings settings_;
    CopyRange range_;
    int onEnter_ = 0;
};
