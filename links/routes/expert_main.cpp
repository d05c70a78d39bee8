/*
 * Runs the route-program dialog for one start point. When shown, it loads the station library,
 * lists the stations near the point, loads the saved home station and search conditions, and
 * enables Start only when the rules allow. Choosing a near station lists its railway lines, and
 * the station buttons either replace the home station or add a hand-chosen row. Start builds
 * launcher arguments from the conditions and both station codes. nearRows_ holds the records
 * behind lvNear's rows by index, and a route program started here is asked to close when the
 * dialog is destroyed.
 */
#include "links/routes/expert_main.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/resource_glyphs.h"
#include "links/routes/expert_launcher.h"
#include "links/routes/expert_main_rules.h"
#include "links/routes/expert_search_condition.h"
#include "links/routes/expert_select_station.h"
#include "links/routes/route_lists.h"
#include "links/routes/route_map_link.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr char NoStationMessage[] = "半径 10km 以内に駅は見つかりませんでした  ";

void showCallError(const char* entry, std::int32_t result) {
    ApplicationMessageBox(QStringLiteral("%1 (Calvost.dll) Call Error\r\nRC = %2")
                              .arg(QLatin1String(entry))
                              .arg(result),
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

void showNoStation() {
    ApplicationMessageBox(QString::fromUtf8(NoStationMessage), QString::fromUtf8(ProductTitle),
                          MessageBoxFlags::Information);
}

QStringList nameAndReading(const TStationInfo& station) {
    return {toWide(stationText(station.StNameKj)), toWide(stationText(station.StNameKn))};
}

} // namespace

TExpertMain::TExpertMain(QWidget* owner)
    : TRouteDialog(owner),
      library_({CalvostLibrary::SearchFromPointEntry, CalvostLibrary::LineListEntry}) {
    setObjectName(QStringLiteral("TExpertMain"));
    setWindowTitle(QStringLiteral(" 駅すぱあと"));
    lvNear = makeRouteList(this, "lvNear",
                           {{"駅名", 130}, {"カナ", 130}, {"距離（ｍ）", 70}, {"方角", 50}});
    lvRailway = makeRouteList(this, "lvRailway", {{"", 200}}, false);
    bbtnNear = routeButton("bbtnNear", "駅選択");
    bbtnMap = routeButton("bbtnMap", "");
    setGlyph(*bbtnMap, QStringLiteral("ExpMap"));
    lvStart = makeRouteList(this, "lvStart", {{"駅名", 130}, {"カナ", 130}});
    lvStart->setMaximumHeight(60);
    bbtnStart = routeButton("bbtnStart", "駅選択");
    btnCondition = routeButton("btnCondition", "探索条件設定");
    btnStartUp = routeButton("btnStartUp", "起動");
    btnCancel = routeButton("btnCancel", "キャンセル");

    auto* nearGroup = new QGroupBox(QStringLiteral(" 最寄駅情報： "), this);
    auto* nearGrid = new QGridLayout(nearGroup);
    nearGrid->addWidget(new QLabel(QStringLiteral("最寄駅："), nearGroup), 0, 0);
    nearGrid->addWidget(lvNear, 1, 0);
    nearGrid->addWidget(new QLabel(QStringLiteral("路線："), nearGroup), 0, 1);
    nearGrid->addWidget(lvRailway, 1, 1);
    auto* nearButtons = new QVBoxLayout;
    nearButtons->addWidget(bbtnNear);
    nearButtons->addWidget(bbtnMap);
    nearButtons->addStretch();
    nearGrid->addLayout(nearButtons, 1, 2);
    QHBoxLayout* buttons = buttonRow({btnStartUp, btnCancel});
    buttons->insertWidget(0, btnCondition);
    layOutRouteWindow(nearGroup, lvStart, bbtnStart, buttons);

    // The filter turns Enter in the three lists into focus moves (see eventFilter).
    for (QTreeWidget* list : {lvNear, lvRailway, lvStart})
        list->installEventFilter(this);
    connectHandler(lvNear, &QTreeWidget::itemSelectionChanged, this,
                   &TExpertMain::lvNearSelectItem);
    connectHandler(bbtnNear, &QPushButton::clicked, this, [this] { bbtnStationClick(0); });
    connectHandler(bbtnStart, &QPushButton::clicked, this, [this] { bbtnStationClick(1); });
    connectHandler(bbtnMap, &QPushButton::clicked, this, &TExpertMain::bbtnMapClick);
    connectHandler(btnCondition, &QPushButton::clicked, this, &TExpertMain::btnConditionClick);
    connectHandler(btnStartUp, &QPushButton::clicked, this, &TExpertMain::btnStartUpClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Start stays disabled until UpdateStartButton finds the rules met.
    btnStartUp->setEnabled(false);
}

TExpertMain::~TExpertMain() {
    // A route program started from here is closed with the window.
    if (started_ && ExpertWindowShown())
        CloseExpert(ProgramFolder);
}

void TExpertMain::SetFolders(const QString& Program, const QString& Dictionary) {
    ProgramFolder = Program;
    DictionaryFolder = Dictionary;
}

void TExpertMain::FormShow() {
    // Near stations are searched only when the library loaded and both coordinates are non-zero; a
    // failed load has already shown its message inside Load.
    if (library_.Load(ProgramFolder) == LibraryResult::Loaded && StartLatitude != 0 &&
        StartLongitude != 0)
        SearchNearStations();
    // The home station and the conditions are reloaded, and the destination is cleared, at each
    // showing, so choices made earlier in this dialog do not carry over.
    home_ = TExpertSettings::LoadStartStation();
    destination_ = TStationChoice{};
    conditions_ = TExpertSettings::LoadConditions(currentClockTime());
    ShowHomeStation();
    UpdateStartButton();
    (lvNear->topLevelItemCount() > 0 ? static_cast<QWidget*>(lvNear) : btnCancel)->setFocus();
}

void TExpertMain::SearchNearStations() {
    const std::int32_t result = library_.SearchFromPoint(static_cast<std::int32_t>(StartLatitude),
                                                         static_cast<std::int32_t>(StartLongitude),
                                                         DictionaryFolder, nearRows_);
    // When no station is in range, an information message is shown; any other non-found result
    // gets a stop message naming the entry and its code.
    if (result == CalvostResult::NotFound) {
        showNoStation();
        return;
    }
    if (result != CalvostResult::Found) {
        showCallError(CalvostLibrary::SearchFromPointEntry, result);
        return;
    }
    FillNearList();
    selectRouteListRow(lvNear, 0);
}

void TExpertMain::FillNearList() {
    // Signals are blocked while the list is rebuilt, so clearing and refilling never call
    // lvNearSelectItem with rows that do not yet match nearRows_.
    const QSignalBlocker quiet(lvNear);
    lvNear->clear();
    for (const TStationInfo& station : nearRows_) {
        QStringList texts = nameAndReading(station);
        // A hand-chosen row has no distance or direction, so its last two columns are left blank.
        if (station.Direction == TExpertMainRules::HandChosen)
            texts << QString() << QString();
        else
            texts << TExpertMainRules::DistanceText(station.Distance)
                  << TExpertMainRules::DirectionText(station.Direction);
        addRouteListRow(lvNear, texts);
    }
}

void TExpertMain::lvNearSelectItem() {
    const int row = selectedRouteListRow(lvNear);
    // row indexes nearRows_, which FillNearList keeps in the same order as the list's rows.
    if (row < 0 || !library_.IsLoaded())
        return;
    std::vector<AnsiString> lines;
    const std::int32_t result = library_.ListLines(nearRows_[static_cast<std::size_t>(row)].Through,
                                                   DictionaryFolder, lines);
    if (result == CalvostResult::NotFound)
        showNoStation();
    else if (result != CalvostResult::Found)
        showCallError(CalvostLibrary::LineListEntry, result);
    // On any failure the railway list keeps its previous lines.
    if (result != CalvostResult::Found)
        return;
    lvRailway->clear();
    for (const AnsiString& line : lines)
        addRouteListRow(lvRailway, {toWide(line)});
    selectRouteListRow(lvRailway, 0);
    UpdateStartButton();
}

void TExpertMain::ShowHomeStation() {
    // An empty stored name means no home station was saved, so the list keeps what it already
    // shows.
    if (stationText(home_.Station.StNameKj).empty())
        return;
    lvStart->clear();
    addRouteListRow(lvStart, nameAndReading(home_.Station));
    selectRouteListRow(lvStart, 0);
}

void TExpertMain::UpdateStartButton() {
    // TExpertMainRules decides from the two lists' row counts and the home station's code.
    btnStartUp->setEnabled(TExpertMainRules::StartEnabled(lvNear->topLevelItemCount(),
                                                          lvRailway->topLevelItemCount(),
                                                          stationText(home_.Station.KickCode)));
}

void TExpertMain::bbtnStationClick(int Tag) {
    // Tag 1 edits the home station and any other tag the destination; through the reference, an
    // accepted dialog writes straight into that member.
    TStationChoice& chosen = Tag == 1 ? home_ : destination_;
    // The wait cursor covers only the dialog's set-up and is reset before exec, so it is not shown
    // while the user chooses.
    std::optional<WaitCursor> wait(std::in_place);
    TExpertSelectStation dialog(this);
    CenterFormOnOwner(&dialog, this);
    setHelpContext(dialog, StationHelpContext);
    dialog.SetFolders(ProgramFolder, DictionaryFolder);
    dialog.SetColors(OptionColors);
    dialog.SetChoice(chosen);
    wait.reset();
    if (dialog.exec() == QDialog::Accepted) {
        chosen = dialog.Choice();
        if (Tag == 1) {
            ShowHomeStation();
        } else {
            // An accepted destination goes into nearRows_ as a hand-chosen record; the list is
            // then rebuilt and its last row selected.
            TExpertMainRules::PutHandChosen(nearRows_, chosen.Station);
            FillNearList();
            selectRouteListRow(lvNear, static_cast<int>(nearRows_.size()) - 1);
        }
    }
    UpdateStartButton();
    (Tag == 1 ? lvStart : lvNear)->setFocus();
}

void TExpertMain::bbtnMapClick() {
    const int row = selectedRouteListRow(lvNear);
    if (row < 0)
        return;
    const TStationInfo& station = nearRows_[static_cast<std::size_t>(row)];
    // Station coordinates are in 1/256 second of arc, and the rules convert them to milliseconds
    // for the map.
    OpenStationMap(*this, TExpertMainRules::Milliseconds(station.Latitude),
                   TExpertMainRules::Milliseconds(station.Longitude), MapHelpContexts[0]);
}

void TExpertMain::btnConditionClick() {
    // The button stays disabled while the conditions dialog is open and is enabled again however
    // that dialog ends.
    btnCondition->setEnabled(false);
    std::optional<WaitCursor> wait(std::in_place);
    TExpertSearchCondition dialog(this);
    CenterFormOnOwner(&dialog, this);
    setHelpContext(dialog, ConditionHelpContext);
    dialog.SetColors(OptionColors);
    dialog.SetConditions(conditions_);
    wait.reset();
    if (dialog.exec() == QDialog::Accepted)
        conditions_ = dialog.Conditions();
    btnCondition->setEnabled(true);
}

void TExpertMain::btnStartUpClick() {
    const int row = selectedRouteListRow(lvNear);
    if (row < 0)
        return;
    const WaitCursor wait;
    // The arguments come from the conditions, the home code, the selected near station's code and
    // today's date. When none can be built, the same message as for a failed launch is shown.
    const std::optional<QStringList> arguments = TExpertMainRules::StartArguments(
        conditions_, stationText(home_.Station.KickCode),
        stationText(nearRows_[static_cast<std::size_t>(row)].KickCode), currentClockTime().date());
    if (!arguments || !StartExpertLauncher(ProgramFolder, *arguments)) {
        ApplicationMessageBox(QStringLiteral("駅すぱあとが起動できませんでした  "),
                              QString::fromUtf8(ProductTitle), MessageBoxFlags::Exclamation);
        return;
    }
    // started_ makes the destructor close the route program, and the home station is saved only
    // after a successful start.
    started_ = true;
    TExpertSettings::SaveStartStation(home_);
}

bool TExpertMain::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter key presses are handled; every other event goes to the dialog's own filter.
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)->key()))
        return QDialog::eventFilter(watched, event);
    // Enter in the near list moves focus to the railway list. Elsewhere it moves to Start when a
    // home code exists, otherwise to the home station button.
    if (watched == lvNear)
        lvRailway->setFocus();
    else if (!stationText(home_.Station.KickCode).empty())
        btnStartUp->setFocus();
    else
        bbtnStart->setFocus();
    // Returning true consumes the key press.
    return true;
}
