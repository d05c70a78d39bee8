/*
 * The 乗換案内 window lists up to three stations that the route program's detector finds near the
 * entry, plus at most one destination chosen by hand, and the home station. It then hands the
 * departure and the destination to the route program's search. ConnectRailServer has to succeed
 * before the window is shown, because FormShow, DetectStations and btnStartUpClick call
 * railServer_ and detector_ directly. nodes_ holds the detected stations in the order of lvNear's
 * first rows. A row at or past nodes_.size() is the hand-chosen destination_, and each handler
 * tells the two kinds apart by that comparison. home_ is read from the settings when the window is
 * shown and written back only after a search call goes through.
 */
#include "links/routes/norikae_main.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/resource_glyphs.h"
#include "links/routes/expert_main_rules.h"
#include "links/routes/norikae_select_station.h"
#include "links/routes/route_lists.h"
#include "links/routes/route_map_link.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// A path is never longer than this on the program's home platform.
constexpr qsizetype MaxPathLength = 260;

// Keeps at most NodeNameBytes of the name's Shift-JIS form, converts it back and trims it. A name
// of 40 bytes keeps its first 33.
QString nodeName(const QString& name) {
    return toWide(toAnsi(name).truncated(TNorikaeMainRules::NodeNameBytes)).trimmed();
}

} // namespace

TNorikaeMain::TNorikaeMain(QWidget* owner) : TRouteDialog(owner) {
    setObjectName(QStringLiteral("TNorikaeMain"));
    setWindowTitle(QStringLiteral("乗換案内"));
    // Columns are name, distance and direction, filled from TNearNode by DetectStations.
    lvNear = makeRouteList(this, "lvNear", {{"駅名", 160}, {"距離（ｍ）", 70}, {"方角", 50}});
    bbtnNear = routeButton("bbtnNear", "駅選択");
    // The map button has no caption; the NKMAP glyph set next is its face.
    bbtnMap = routeButton("bbtnMap", "");
    setGlyph(*bbtnMap, QStringLiteral("NKMAP"));
    lvStart = makeRouteList(this, "lvStart", {{"駅名", 160}});
    lvStart->setMaximumHeight(60);
    bbtnStart = routeButton("bbtnStart", "駅選択");
    btnStartUp = routeButton("btnStartUp", "起動");
    btnCancel = routeButton("btnCancel", "キャンセル");

    auto* nearGroup = new QGroupBox(QStringLiteral(" 最寄駅情報： "), this);
    auto* nearColumn = new QVBoxLayout(nearGroup);
    nearColumn->addWidget(new QLabel(QStringLiteral("最寄駅："), nearGroup));
    auto* nearRow = new QHBoxLayout;
    nearRow->addWidget(lvNear);
    auto* nearButtons = new QVBoxLayout;
    nearButtons->addWidget(bbtnNear);
    nearButtons->addWidget(bbtnMap);
    nearButtons->addStretch();
    nearRow->addLayout(nearButtons);
    nearColumn->addLayout(nearRow);
    layOutRouteWindow(nearGroup, lvStart, bbtnStart, buttonRow({btnStartUp, btnCancel}));

    lvNear->installEventFilter(this);
    lvStart->installEventFilter(this);
    // Tag 0 edits the destination and Tag 1 edits the home station, as bbtnStationClick picks
    // them.
    connectHandler(bbtnNear, &QPushButton::clicked, this, [this] { bbtnStationClick(0); });
    connectHandler(bbtnStart, &QPushButton::clicked, this, [this] { bbtnStationClick(1); });
    connectHandler(bbtnMap, &QPushButton::clicked, this, &TNorikaeMain::bbtnMapClick);
    connectHandler(btnStartUp, &QPushButton::clicked, this, &TNorikaeMain::btnStartUpClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TNorikaeMain::~TNorikaeMain() = default;

// The route program counts as installed only when the control is created and its JrailPath, cut to
// MaxPathLength and trimmed, is not empty. Only then is the detector created, and it must be
// created too. Any EOleError counts as not installed. The message is shown once in every failing
// case.
bool TNorikaeMain::ConnectRailServer() {
    bool installed = false;
    try {
        railServer_ =
            createOutsideObjectAs<IRailServControl>(QString::fromLatin1(RailServerProgId));
        installed =
            railServer_ && !railServer_->JrailPath().left(MaxPathLength).trimmed().isEmpty();
        if (installed) {
            detector_ =
                createOutsideObjectAs<IMNNodeDetector>(QString::fromLatin1(NodeDetectorProgId));
            installed = detector_ != nullptr;
        }
    } catch (const EOleError&) {
        installed = false;
    }
    if (!installed)
        ApplicationMessageBox(QStringLiteral("乗換案内がインストールされていません  "),
                              QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    return installed;
}

void TNorikaeMain::FormShow() {
    // Detection runs only when both coordinates are nonzero. Only a failed call shows the failure
    // message; finding no station shows DetectStations' own message.
    if (StartLatitude != 0 && StartLongitude != 0 && !DetectStations())
        ShowNorikaeFailure();
    home_ = TNorikaeMainRules::LoadHomeStation();
    // Clears the destination each time, so a chosen row only comes from this window's own station
    // dialog.
    destination_ = TNorikaeStation{};
    ShowHomeStation();
    (lvNear->topLevelItemCount() > 0 ? static_cast<QWidget*>(lvNear) : btnCancel)->setFocus();
}

bool TNorikaeMain::DetectStations() {
    // entry stays the fixed origin for distance and direction. Copies are passed because
    // DetectNearNodes takes the coordinates by reference.
    const TNorikaePoint entry{StartLatitude, StartLongitude};
    try {
        std::int32_t latitude = StartLatitude;
        std::int32_t longitude = StartLongitude;
        detector_->DetectNearNodes(TNorikaeMainRules::NearNodeCount, latitude, longitude,
                                   TNorikaeMainRules::SearchRadiusMetres);
        // Only the stations asked for are taken, whatever the count says.
        const std::int32_t count =
            std::clamp(detector_->NodeCount(), 0, TNorikaeMainRules::NearNodeCount);
        for (std::int32_t index = 0; index < count; ++index) {
            TNearNode node;
            // The second name the detector returns is read and not used.
            QString second;
            detector_->GetNodeInfo(index, node.Name, second, node.Position.Latitude,
                                   node.Position.Longitude);
            node.Name = nodeName(node.Name);
            node.Distance = TNorikaeMainRules::NodeDistance(entry, node.Position);
            node.Direction = TNorikaeMainRules::CompassSector(entry, node.Position);
            nodes_.push_back(node);
        }
    } catch (const EOleError&) {
        // Stations gathered before the failure are dropped, and lvNear has not been filled yet, so
        // list and vector stay in step. The false result makes FormShow show the failure.
        nodes_.clear();
        return false;
    }
    // Returns true so that FormShow adds no failure message on top of this one.
    if (nodes_.empty()) {
        ApplicationMessageBox(QStringLiteral("半径10km以内に駅は見つかりませんでした  "),
                              QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
        return true;
    }
    lvNear->clear();
    for (const TNearNode& node : nodes_)
        addRouteListRow(lvNear, {node.Name, TExpertMainRules::DistanceText(node.Distance),
                                 TExpertMainRules::DirectionText(node.Direction)});
    selectRouteListRow(lvNear, 0);
    return true;
}

void TNorikaeMain::ShowHomeStation() {
    // An empty home leaves lvStart as it is, with no row on first show, so btnStartUpClick refuses
    // to search.
    const QString station = home_.Station.trimmed();
    if (station.isEmpty())
        return;
    lvStart->clear();
    addRouteListRow(lvStart, {station});
    selectRouteListRow(lvStart, 0);
}

void TNorikaeMain::bbtnStationClick(int Tag) {
    // Tag 1 edits home_; any other Tag edits destination_.
    TNorikaeStation& chosen = Tag == 1 ? home_ : destination_;
    // The optional lets the wait cursor end before exec, so it shows only while the candidate
    // service connects. On the early return it ends with the scope.
    std::optional<WaitCursor> wait(std::in_place);
    TNorikaeSelectStation dialog(this);
    // ConnectCandidates has already shown its message on failure.
    if (!dialog.ConnectCandidates())
        return;
    CenterFormOnOwner(&dialog, this);
    setHelpContext(dialog, SubHelpContexts[0]);
    dialog.SetStation(chosen);
    wait.reset();
    if (dialog.exec() == QDialog::Accepted) {
        // The choice is copied back only on accept; cancelling keeps the earlier station.
        chosen = dialog.Station();
        if (Tag == 1) {
            ShowHomeStation();
        } else {
            const int detected = static_cast<int>(nodes_.size());
            // At most one hand-chosen row follows the detected ones, and it is replaced. With 3
            // stations detected and 4 rows, row 3 is deleted, re-added and selected. With none
            // detected, the chosen station becomes row 0.
            if (lvNear->topLevelItemCount() == detected + 1)
                delete lvNear->takeTopLevelItem(detected);
            addRouteListRow(lvNear, {chosen.Station.trimmed(), QString(), QString()});
            selectRouteListRow(lvNear, detected);
        }
    }
    (Tag == 1 ? lvStart : lvNear)->setFocus();
}

void TNorikaeMain::bbtnMapClick() {
    const int row = selectedRouteListRow(lvNear);
    // The hand-chosen station has no position.
    if (row < 0 || row >= static_cast<int>(nodes_.size()))
        return;
    const TNearNode& node = nodes_[static_cast<std::size_t>(row)];
    OpenStationMap(*this, node.Position.Latitude, node.Position.Longitude, SubHelpContexts[1]);
}

void TNorikaeMain::btnStartUpClick() {
    const int row = selectedRouteListRow(lvNear);
    // A search needs both a selected destination row and the home row.
    if (row < 0 || selectedRouteListRow(lvStart) < 0)
        return;
    const WaitCursor wait;
    // A row past the detected stations is the hand-chosen destination.
    const QString destination = row >= static_cast<int>(nodes_.size())
                                    ? destination_.Station.trimmed()
                                    : nodes_[static_cast<std::size_t>(row)].Name;
    try {
        // All six station and line slots, 0 to 5, are emptied first, so nothing from an earlier
        // search stays in them beside the new departure and destination.
        for (std::int32_t index = 0; index <= 5; ++index) {
            railServer_->SetKensakuEki(index, QString());
            railServer_->SetKensakuRosen(index, QString());
        }
        railServer_->SetKensakuEki(0, home_.Station.trimmed());
        railServer_->SetKensakuEki(1, destination);
        railServer_->DoKensaku();
    } catch (const EOleError&) {
        ShowNorikaeFailure();
        return;
    }
    // The home station is saved only when all the search calls went through.
    TNorikaeMainRules::SaveHomeStation(home_);
}

// Enter in lvNear moves to lvStart. Enter in lvStart moves to the home station button while no
// home is chosen, and to the start button otherwise. Every Enter in either list is consumed, and
// other events go on to QDialog.
bool TNorikaeMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)->key()))
        return QDialog::eventFilter(watched, event);
    if (watched == lvNear)
        lvStart->setFocus();
    else
        (home_.Station.trimmed().isEmpty() ? bbtnStart : btnStartUp)->setFocus();
    return true;
}
