#pragma once

#include "common/app/help_context.h"
#include "links/routes/norikae_main_rules.h"
#include "links/routes/norikae_objects.h"
#include "links/routes/route_dialog.h"

#include <array>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;

// One station the route program's detector found near the entry.
struct TNearNode {
    TNorikaePoint Position;
    QString Name; // at most 33 bytes of its Shift-JIS form, trimmed
    std::int32_t Distance = 0;
    std::int32_t Direction = 0;
};

// "乗換案内": the stations near an entry, as the route program's detector finds them, and the
// home station; hands both to the route program 乗換案内, which searches and shows the route.
// Modal, opened by the record editor after ConnectRailServer.
class TNorikaeMain : public TRouteDialog {
    Q_OBJECT
public:
    explicit TNorikaeMain(QWidget* owner);
    ~TNorikaeMain() override;

    // Connects the route program's objects; false after its message when it is not installed.
    bool ConnectRailServer();
    void SetProgramFolder(const QString& Folder) { ProgramFolder = Folder; }

    QString ProgramFolder;
    // The help contexts of the station dialog and of the two visible map views.
    std::array<HelpTopic, 3> SubHelpContexts{};
    // The entry's position in milliseconds of arc; both 0 when it has none.
    std::int32_t StartLatitude = 0;
    std::int32_t StartLongitude = 0;

    QTreeWidget* lvNear;
    QPushButton* bbtnNear;
    QPushButton* bbtnMap;
    QTreeWidget* lvStart;
    QPushButton* bbtnStart;
    QPushButton* btnStartUp;
    QPushButton* btnCancel;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DetectStations();
    void bbtnStationClick(int Tag);
    void bbtnMapClick();
    void btnStartUpClick();
    void ShowHomeStation();

    std::unique_ptr<IRailServControl> railServer_;
    std::unique_ptr<IMNNodeDetector> detector_;
    std::vector<TNearNode> nodes_;
    TNorikaeStation home_;
    TNorikaeStation destination_;
};
