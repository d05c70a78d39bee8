#pragma once

#include "base/colorref.h"
#include "links/routes/calvost_library.h"
#include "links/routes/expert_settings.h"
#include "links/routes/route_dialog.h"

#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "駅選択": a station by its name or by a kana row, from the station library. Works on the
// choice handed in and hands it back on OK.
class TExpertSelectStation : public TRouteDialog {
    Q_OBJECT
public:
    explicit TExpertSelectStation(QWidget* owner);

    void SetFolders(const QString& Program, const QString& Dictionary);
    // The caption colours of the checked option and of the other.
    void SetColors(const std::array<COLORREF, 2>& Colors) { colors_ = Colors; }
    void SetChoice(const TStationChoice& Choice) { choice_ = Choice; }
    const TStationChoice& Choice() const { return choice_; }

    QRadioButton* rbName;
    QLineEdit* edName;
    QRadioButton* rbKana;
    QComboBox* cbxKana;
    QTreeWidget* lvStation;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NameSearch();
    void KanaSearch();
    void ShowStations(std::int32_t result);
    void cbxKanaClick(int Row);
    void RadioButtonClick(int Tag);
    void btnOKClick();

    CalvostLibrary library_;
    QString programFolder_, dataFolder_;
    std::array<COLORREF, 2> colors_{};
    TStationChoice choice_;
    std::vector<TStationInfo> found_;
    int searchedKanaRow_ = 0;
};
