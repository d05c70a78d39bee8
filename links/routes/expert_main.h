#pragma once

#include "base/colorref.h"
#include "common/app/help_context.h"
#include "links/routes/calvost_library.h"
#include "links/routes/expert_settings.h"
#include "links/routes/route_dialog.h"

#include <array>
#include <cstdint>
#include <vector>

class QPushButton;
class QTreeWidget;

// " 駅すぱあと": the stations nearest to an entry found by the station library, their lines,
// the home station and the route conditions; starts the route program 駅すぱあと through its
// launcher. Modal, opened by the record editor.
class TExpertMain : public TRouteDialog {
    Q_OBJECT
public:
    explicit TExpertMain(QWidget* owner);
    ~TExpertMain() override;

    // The program folder (holds Calvost.dll and the launcher, handed to the map views) and the
    // station data folder passed to every library call.
    void SetFolders(const QString& Program, const QString& Dictionary);

    QString ProgramFolder, DictionaryFolder;
    // The colours of a chosen option and of the others in the two dialogs.
    std::array<COLORREF, 2> OptionColors{};
    HelpTopic StationHelpContext{};
    HelpTopic ConditionHelpContext{};
    std::array<HelpTopic, 2> MapHelpContexts{};
    // The entry's position in 1/256 second of arc; both 0 when it has none.
    std::int64_t StartLatitude = 0;
    std::int64_t StartLongitude = 0;

    QTreeWidget* lvNear;
    QTreeWidget* lvRailway;
    QPushButton* bbtnNear;
    QPushButton* bbtnMap;
    QTreeWidget* lvStart;
    QPushButton* bbtnStart;
    QPushButton* btnCondition;
    QPushButton* btnStartUp;
    QPushButton* btnCancel;

    const TStationChoice& HomeStation() const { return home_; }
    const TExpertConditions& Conditions() const { return conditions_; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchNearStations();
    void FillNearList();
    void lvNearSelectItem();
    void bbtnStationClick(int Tag);
    void bbtnMapClick();
    void btnConditionClick();
    void btnStartUpClick();
    void ShowHomeStation();
    void UpdateStartButton();

    CalvostLibrary library_;
    std::vector<TStationInfo> nearRows_;
    TStationChoice home_;
    TStationChoice destination_;
    TExpertConditions conditions_;
    bool started_ = false;
};
