#pragma once

#include "common/controls/loading_guard.h"
#include "printdialogs/senders/sender_form_rules.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class NameDicPopup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class SenderTableUse;
class TSenderRecords;
class TTntNMDEdit;
struct TSenderRecord;

// "差出人の編集": the modal editor of the sender records of Sender.DB, one record at a time,
// with the default sender. The caller has opened the sender table, sets CurrentRecNo before
// showing and reads the chosen sender from it after OK, and reloads the address-book window's
// sender list afterwards. Valid changes are saved whenever the record is left, also on closing;
// a save the table keeps refusing offers to discard them, and a sender deleted elsewhere is
// reported and let go, so the user is never locked in.
class TSenderForm : public QDialog {
public:
    explicit TSenderForm(QWidget* owner = nullptr);
    ~TSenderForm() override;

    std::int32_t LastNo = 0;
    bool TitleChanged = false;
    bool Modified = false;
    std::int32_t CurrentRecNo = 0;
    std::int32_t AdditionPrintCount = 0;

    QLineEdit* edTitle;
    QLabel* lblNo;
    QLabel* lblCount;
    QToolButton* sbtnFirst;
    QToolButton* sbtnPrior;
    QToolButton* sbtnNext;
    QToolButton* sbtnLast;
    TTntNMDEdit* edName;
    QLineEdit* edTel;
    QLineEdit* edFax;
    QToolButton* bbtnTelSearch;
    QLineEdit* edPos;
    QToolButton* bbtnPosSearch;
    QLineEdit* edTdfkn;
    QLineEdit* edAdrs1;
    QLineEdit* edAdrs2;
    QLineEdit* edAdrs3;
    QToolButton* bbtnAddressSearch;
    QTabWidget* pgcSelInfo;
    std::array<TTntNMDEdit*, 5> edJoint{};
    std::array<QLineEdit*, 5> edNote{};
    QToolButton* sbtnNamePrint;
    std::array<QToolButton*, 5> sbtnJointPrint{};
    QCheckBox* ckbHome;
    QLineEdit* edCorp;
    QComboBox* cbxDptmnt;
    QComboBox* cbxPost;
    QToolButton* bbtnDptmnt;
    QToolButton* bbtnPost;
    QCheckBox* ckbCorp;
    std::array<QComboBox*, 4> cbxHead{};
    std::array<QLineEdit*, 4> edAddition{};
    std::array<QToolButton*, 4> sbtnAdditionPrint{};
    QCheckBox* ckbDefault;
    QPushButton* bbtnNew;
    QPushButton* bbtnDelete;
    QPushButton* btnChoice;
    QPushButton* btnClose;
    NameDicPopup* NameDic = nullptr;

    // True when another sender has the registration name (told to the user).
    bool CheckTitleUnique();
    enum class SaveOutcome {
        Saved,
        Kept,   // the shown texts cannot be stored (told to the user); the user stays on them
        Gone,   // the sender was deleted elsewhere
        Refused // the table refused the write
    };
    SaveOutcome SaveSenderRecord();
    void ShowSenderRecord();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildJointPage();
    QWidget* buildCompanyPage();
    QWidget* buildContactPage();
    void connectHandlers();
    void hookNameDictionary();
    QList<QWidget*> dataControls() const;

    void FormCreate();
    void FormShow();
    void LoadFormSettings();
    void SaveFormSettings();
    void FillDepartmentChoices();
    void FillPostChoices();
    void RememberDepartment();
    void RememberPost();
    void UpdatePrintGlyph(QToolButton* button);
    QStringList senderTitles();
    // The shown record, through the mapping tables; instead, the first text that does not fit
    // its field.
    std::optional<TSenderFormRules::OverlongText> writeRecord(TSenderRecord& record) const;
    // Tells the refusal of a text over its field, on its page, with what does not fit selected.
    void showOverlong(const TSenderFormRules::OverlongText& overlong);
    QString shownText(const QString& control) const;
    // Goes back to a control that the save refused: its text selected, the focus in it.
    void selectWhole(const QString& control);
    QList<QToolButton*> printToggles() const;
    // How leaving the shown record ends: the user stays on it, leaves it (saved or unchanged,
    // or its changes discarded), or it was deleted elsewhere (told to the user).
    enum class Leaving { Stay, Leave, RecordGone };
    // Settles unsaved edits before the record is left; the registration name is checked first
    // when it was edited and checkTitle is set.
    Leaving settleBeforeLeaving(bool checkTitle, bool closing);
    // After the shown sender vanished: the sender after it (or the last one) is shown.
    void showRemainingSender();
    void moveTo(TSenderFormRules::Step step);
    void tell(const char* text, unsigned flags);

    void edTitleChange();
    void edTitleExit();
    void DataChange(QObject* sender);
    void cbxHeadClick(int item);
    void sbtnPrintClick(QToolButton* button);
    void sbtnAdditionPrintClick(int item);
    void ckbDefaultClick();
    void ckbSelInfoClick(QCheckBox* box);
    void bbtnNewClick();
    void bbtnDeleteClick();
    void btnChoiceClick();
    void bbtnSearchClick(int kind);
    void bbtnEditListClick(int list);

    // The table stays in use while the form lives; its records go first.
    std::unique_ptr<SenderTableUse> tableUse_;
    std::unique_ptr<TSenderRecords> records_;
    std::unique_ptr<RecordFormMapping<TSenderRecord>> mapping_;
    LoadingFlag loading_;
};
