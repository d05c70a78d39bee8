/*
 * Tests the record editor's map, route and QR-map buttons against faked map and route programs.
 * InstalledPrograms writes the registry keys and program files that each map program's detection
 * looks for, and registers fake outside objects whose scripts record the calls made to them.
 * RecordEditorMaps opens the address book with one record holding a stored position and an update
 * time of 1000.0. Tests set programState() first, then click a button while ScriptedMessageBoxes,
 * ScriptedLauncher and WhenModal answer what follows. They compare the editor's fields with the
 * row read back by stored(), so an update time still at 1000.0 proves the book was not written.
 */
#include "shell/recordeditor/data_inquiry.h"

#include "base/date_time.h"
#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"
#include "links/maps/views/mapfan_view.h"
#include "links/maps/views/proatlas_view.h"
#include "links/maps/views/qr_code_map.h"
#include "links/maps/views/web_map.h"
#include "links/routes/expert_main.h"
#include "links/routes/norikae_main.h"
#include "links/routes/route_programs.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "shell/recordeditor/map_dispatch_rules.h"
#include "tests/links/map_control_fakes.h"
#include "tests/links/map_fixtures.h"
#include "tests/links/route_fixtures.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>
#include <optional>

namespace {

// Map programs as a test installs them: the keys and files the map programs' installers leave
// and fakes of their COM and automation objects.
class InstalledPrograms {
public:
    // Scripts shared with the fakes made below; tests set their positions and read their calls.
    MapFanScript mapFan;
    MappleScript mapple;
    ProAtlasWScript proAtlasW;
    // Set by the MapFan control's factory when a control is made; stays null until MapFan is
    // installed and its view creates one.
    FakeMapFanControl* mapFanControl = nullptr; // the last one made

    // The user double-clicks MapFan's map at a pixel; answers the latitude and longitude there
    // (1/256 second).
    std::pair<std::int32_t, std::int32_t> doubleClickMapFan(const QPoint& at) {
        // The position is read from the control before the events are sent, so the answer is what
        // the control maps that pixel to: y gives the latitude and x the longitude. Call only
        // inside a MapFan view's answer, when mapFanControl is set.
        const std::pair<std::int32_t, std::int32_t> position{mapFanControl->latitudeAt(at.y()),
                                                             mapFanControl->longitudeAt(at.x())};
        // Press, release, then double click, in the order Qt delivers a real double click.
        for (const QEvent::Type type :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent event(type, QPointF(at), QPointF(mapFanControl->mapToGlobal(at)),
                              Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(mapFanControl, &event);
        }
        return position;
    }

    // The ints are MapPrograms values; installing the same program twice replaces its earlier
    // registration.
    void installMaps(std::initializer_list<int> programs) {
        for (const int program : programs)
            installMap(program);
    }

private:
    // Each case leaves what that program's detection checks: a registry key, and for some programs
    // a file under the home folder or an outside-object factory. An unknown program fails the
    // test.
    void installMap(int program) {
        const QString home = QDir::homePath();
        switch (program) {
        case MapPrograms::AtlasMate:
            return writeRegistryKey(RegistryRoot::LocalMachine,
                                    "SOFTWARE\\SSY\\AtlasMate95\\5.0\\program",
                                    {{"exe", "/opt/am/Am.exe"}});
        case MapPrograms::ProAtlas2002:
            proAtlas_.emplace(ProAtlasControlClassId, [] {
                auto control = std::make_unique<FakeProAtlasControl>();
                FakeArea japan;
                japan.title = "全国";
                japan.code = "JAPAN";
                // One area covering 122° to 154° east and 20° to 46° north, in milliseconds of
                // arc: 3,600,000 per degree.
                japan.bounds =
                    QRect(122 * 3'600'000, 20 * 3'600'000, 32 * 3'600'000, 26 * 3'600'000);
                control->areas = {japan};
                return control;
            });
            return writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\Rdw70\\Settings",
                                    {{"x", "1"}});
        case MapPrograms::ProAtlasW:
            proAtlasW_.emplace(ProAtlasWProgIds[2],
                               [this] { return std::make_unique<FakeProAtlasWMap>(proAtlasW); });
            return writeRegistryKey(
                RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\PROATLASW3",
                {{"installpath", home}, {"AppPath", makeProgramFile("proatlas/Pa.exe")}});
        case MapPrograms::EmapZ:
            return writeRegistryKey(RegistryRoot::CurrentUser,
                                    "Software\\ZENRIN\\EmapZ\\InstallInfo",
                                    {{"Directory", makeProgramFile("emap/Emapz.exe")}});
        case MapPrograms::ItsMoNavi:
            makeProgramFile("zmap/bin/its-moNavi.exe");
            return writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ZENRIN\\ZmapNet\\PC",
                                    {{"InstallPath", home + "/zmap"}});
        case MapPrograms::MapFan:
            mapFanControl_.emplace(MapFanControlClassId, [this] {
                auto control = std::make_unique<FakeMapFanControl>();
                mapFanControl = control.get();
                return control;
            });
            return writeRegistryKey(RegistryRoot::LocalMachine,
                                    "SOFTWARE\\Increment P Corporation\\MapFan\\4.0", {{"x", "1"}});
        // MapFan.net needs only its outside object; no key or file is written.
        case MapPrograms::MapFanNet:
            mapFanNet_.emplace(MapFanNetClassId,
                               [this] { return std::make_unique<FakeMapFanLink>(mapFan); });
            return;
        // Mapple needs a file, a key and its document object, so this case does not return from
        // the key write.
        case MapPrograms::Mapple:
            makeProgramFile("mapple/Mapple.exe");
            writeRegistryKey(RegistryRoot::CurrentUser,
                             "Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App",
                             {{"Path", home + "/mapple"}});
            mapple_.emplace(MappleDocumentProgId,
                            [this] { return std::make_unique<FakeMappleDocument>(mapple); });
            return;
        case MapPrograms::GrandMap:
            makeProgramFile("grandmap/GrandMap.exe");
            return writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap",
                                    {{"Install Directory", home + "/grandmap"}});
        default:
            FAIL() << program;
        }
    }

    // Registrations held for the fixture's life, so the fakes can be created whenever the editor
    // asks for them.
    std::optional<OutsideObjectRegistration> mapFanNet_, mapple_, proAtlasW_, proAtlas_,
        mapFanControl_;
};

// An embedded map view in which the user chooses a position and closes; its help context and
// owner are kept.
template <typename View> struct MapViewAnswer {
    // The lambda captures this, so the object must be built in place. The returns and
    // initialisations here rely on guaranteed copy elision. Help context and owner are recorded
    // before choose runs, and the view is accepted afterwards.
    explicit MapViewAnswer(std::function<void(View&)> choose)
        : waiter([this, choose](View& view) {
              help = helpContext(view);
              owner = view.parentWidget();
              choose(view);
              view.accept();
          }) {}
    // Still 0 and null after a click if the view never opened.
    int help = 0;
    QWidget* owner = nullptr;
    WhenModal<View> waiter;
};

// ProAtlas 2002's view with the position set as a double click would.
MapViewAnswer<TProAtlasView> proAtlasChooses(std::int32_t latitude, std::int32_t longitude) {
    // The fields the view reads when it closes, set directly instead of by a click on the map.
    return MapViewAnswer<TProAtlasView>([latitude, longitude](TProAtlasView& view) {
        view.Latitude = latitude;
        view.Longitude = longitude;
    });
}

// AtlasMate's stand-in libraries, and the place they find for the record's number.
QString atlasMateFolder() {
    // Ends in a slash because the code joins ExeFolder directly with names, as in ExeFolder +
    // "Dic/".
    return QStringLiteral(ZELMOT_OUTSIDE_TEST_DIR "/");
}
constexpr std::int32_t NumberLatitude = 128'412'005;
constexpr std::int32_t NumberLongitude = 503'130'250;

// 128,000,000 ms is 35.555556° and 500,000,000 ms is 138.888889°. These are the degrees GrandMap
// is given below.
constexpr std::int32_t StoredLatitude = 128'000'000;
constexpr std::int32_t StoredLongitude = 500'000'000;

class RecordEditorMaps : public AddressListFixture {
protected:
    // The window opens before ExeFolder is set. The record is added and then reloaded so the book
    // shows it as row 0. Its update time of 1000.0 differs from the fixed clock, so any write is
    // visible.
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
        programState().ExeFolder = QString::fromStdString(programFolder());
        recNo = addRecord([](TableCursor& c) {
            setText(c, AdrsField::CorpKanji, "会社1");
            setText(c, AdrsField::Tel, "0312345678");
            setText(c, AdrsField::Tdfkn, " 東京都 ");
            setText(c, AdrsField::Adrs1, "千代田区");
            setText(c, AdrsField::Adrs2, "丸の内1-1");
            adrsField(c, AdrsField::Latitude).setInteger(StoredLatitude);
            adrsField(c, AdrsField::Longitude).setInteger(StoredLongitude);
            adrsField(c, AdrsField::UpdDateTime).setDateTime(1000.0);
        });
        reload();
    }
    // Modeless windows, the editor among them, are destroyed before the base fixture closes the
    // data they use.
    void TearDown() override {
        destroyModelessWindows();
        AddressListFixture::TearDown();
    }

    // The editor on the record, as Ctrl+I opens it.
    TDataInquiry& inquire() {
        // Row 0 is selected first because the inquiry action opens the editor on the selected row.
        // Find's result is dereferenced without a check.
        window->Book.SelectRow(0, true, false);
        window->actInquiry->trigger();
        return *TDataInquiry::Find();
    }
    // A blank entry with a number and an address typed, its number look-up cancelled.
    TDataInquiry& newEntry() {
        // The cancelling answer is set up before the trigger. Sending the posted WM_APP_DICSEARCH
        // now makes the dictionary dialog show while that answer is still in scope.
        const WhenModal<TDicSearch> cancel([](TDicSearch& dialog) { dialog.reject(); });
        window->actNumerSearch->trigger();
        TDataInquiry* editor = TDataInquiry::Find();
        QCoreApplication::sendPostedEvents(editor, WM_APP_DICSEARCH);
        editor->edtTel->setText("03-9876-5432");
        editor->edtAdrs1->setText("港区");
        return *editor;
    }

    struct Stored {
        std::int32_t latitude, longitude;
        double updated;
    };
    // Reads the row by recNo straight from the table, not through the editor. A missing row fails
    // the test but still returns the cursor's values.
    Stored stored() {
        TableCursor cursor(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(cursor.findKey({TableValue(recNo)}));
        return {adrsField(cursor, AdrsField::Latitude).asInteger(),
                adrsField(cursor, AdrsField::Longitude).asInteger(),
                adrsField(cursor, AdrsField::UpdDateTime).asDateTime()};
    }

    std::int32_t recNo = 0;
    InstalledPrograms programs;
    // Fixed so a written update time equals dateTimeFromQDateTime(clock.now()).
    FixedClock clock{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
};

} // namespace

// Milliseconds become 1/256 second as ms × 256 / 1000, rounded to nearest: 128000 gives 32768, 1
// (0.256) gives 0 and −2 (−0.512) gives −1. If either value is zero, both results are zero.
// 500,000,000 × 256 needs 64 bits along the way.
TEST(MapDispatchRules, RouteStartPointIsInUnitsOf256thSecondOnlyWithBothValues) {
    struct Case {
        std::int32_t latitude, longitude;
        std::int64_t startLatitude, startLongitude;
    } cases[] = {
        {128000, 0, 0, 0},
        {0, 128000, 0, 0},
        {128000, 500000, 32768, 128000},
        {1, -2, 0, -1},                                       // 0.256 and -0.512
        {500'000'000, 600'000'000, 128'000'000, 153'600'000}, // beyond 32 bits on the way
    };
    for (const Case& c : cases) {
        const auto [latitude, longitude] =
            TMapDispatchRules::ExpertStartPoint(c.latitude, c.longitude);
        EXPECT_EQ(latitude, c.startLatitude) << c.latitude;
        EXPECT_EQ(longitude, c.startLongitude) << c.longitude;
    }
}

// The &, = and # in the address must stay inside the one q value instead of adding items or a
// fragment. Kind 1 still sends only the address.
TEST(MapDispatchRules, TheWebMapSearchesTheAddressAsOneValue) {
    TMapSearchParams request;
    request.Kind = 1;
    request.Address = "東京都港区1-1&api=2#x";
    request.Phone = "0312345678";
    const QUrl url = QUrl::fromEncoded(WebMapLink(request));
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), "www.google.com");
    EXPECT_EQ(url.fragment(), "");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), request.Address);
    // The phone number is for AtlasMate only.
    request.Address.clear();
    EXPECT_EQ(QUrlQuery(QUrl::fromEncoded(WebMapLink(request))).queryItemValue("q"), "");
}

// No program is installed here. Programs 0 to 9 each show their missing-program box, and the web
// map fails because the launcher refuses to open.
TEST_F(RecordEditorMaps, EveryMissingProgramSaysSoAndChangesNothing) {
    TDataInquiry& editor = inquire();
    ScriptedLauncher launcher;
    launcher.answerOpen(false); // no browser comes up: the web map is not missing, its address
                                // is shown
    for (int program = 0; program <= 9; ++program) {
        programState().MapProgram = program;
        ScriptedMessageBoxes boxes;
        // Programs 0, 1, 2 and 5 ask first on a shown record; the answer Yes changes nothing
        // while the program is missing.
        if (TMapDispatchRules::AsksBeforeTaking(program))
            boxes.expect("地図で指定した座標の緯度経度を保存してもよろしいですか？  ",
                         MessageBoxResult::Yes);
        boxes.expect(TMapDispatchRules::MissingProgramMessage(program));
        editor.bbtnMap->click();
        // The last box of each click is the missing-program message, shown as information.
        EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Information) << program;
    }
    programState().MapProgram = MapPrograms::GoogleMaps;
    {
        // The web map is not missing, but the refused open yields a box owned by the editor. Only
        // its start is checked.
        ScriptedMessageBoxes boxes;
        boxes.expect(QString());
        editor.bbtnMap->click();
        EXPECT_TRUE(boxes.requests()[0].text.startsWith("ページを開けませんでした  \r\n"));
        EXPECT_EQ(boxes.requests()[0].owner, &editor);
    }
    // Only the web-map click reaches the launcher; the missing desktop programs never do.
    EXPECT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(TMapDispatchRules::MissingProgramMessage(0),
              "AtlasMate4/5のどちらのCD-ROMも見つかりません  ");
    EXPECT_EQ(TMapDispatchRules::MissingProgramMessage(8),
              "スーパーマップル・デジタル Ver.1～17のいずれもインストールされていません  ");
    EXPECT_EQ(TMapDispatchRules::MissingProgramMessage(10), "Google マップが呼び出せません  ");
    EXPECT_EQ(editor.Latitude, StoredLatitude);
    EXPECT_EQ(stored().updated, 1000.0);
}

TEST_F(RecordEditorMaps, WebMapOpensByAddressAndTheEntryKeepsItsCoordinates) {
    programState().MapProgram = MapPrograms::GoogleMaps;
    TDataInquiry& editor = inquire();
    // The parts are trimmed one by one and joined without separators: " 東京都 " + 千代田区 + 丸の内1-1
    // gives 東京都千代田区丸の内1-1.
    editor.edtTdfkn->setText(" 東京都 "); // each part goes trimmed
    ScriptedLauncher launcher;
    launcher.answerOpen(true);
    editor.bbtnMap->click(); // no question
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(QUrlQuery(launcher.opened()[0]).queryItemValue("q", QUrl::FullyDecoded),
              "東京都千代田区丸の内1-1");
    EXPECT_EQ(editor.Latitude, StoredLatitude);
    EXPECT_EQ(editor.Longitude, StoredLongitude);
    EXPECT_EQ(stored().updated, 1000.0);
}

// Installs the four programs that ask before taking a position.
TEST_F(RecordEditorMaps, YesTakesThePositionIntoTheRecordAndTheBook) {
    programs.installMaps({0, 1, 2, 5});
    TDataInquiry& editor = inquire();
    const QString exeFolder = programState().ExeFolder;
    // The link's position, known once the link has run.
    const auto takes = [&](int program,
                           const std::function<std::pair<std::int32_t, std::int32_t>()>& position) {
        programState().MapProgram = program;
        ScriptedMessageBoxes boxes;
        boxes.expect("地図で指定した座標の緯度経度を保存してもよろしいですか？  ",
                     MessageBoxResult::Yes);
        editor.bbtnMap->click();
        const auto [latitude, longitude] = position();
        EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNo);
        EXPECT_EQ(editor.Latitude, latitude) << program;
        EXPECT_EQ(editor.CurrentRecord->Latitude, latitude);
        const Stored row = stored();
        EXPECT_EQ(row.latitude, latitude) << program;
        EXPECT_EQ(row.longitude, longitude);
        EXPECT_EQ(row.updated, dateTimeFromQDateTime(clock.now()));
    };
    const auto fixed = [](std::int32_t latitude, std::int32_t longitude) {
        return [latitude, longitude] { return std::make_pair(latitude, longitude); };
    };
    // AtlasMate finds the record's number, from the libraries in the program folder.
    programState().ExeFolder = atlasMateFolder();
    programState().MapSearchKind = 1;
    takes(MapPrograms::AtlasMate, fixed(NumberLatitude, NumberLongitude));
    programState().ExeFolder = exeFolder;
    // ProAtlas W3 is asked by address and gives the map's last position back.
    programs.proAtlasW.positions = {{130'000'000, 501'000'000}};
    takes(MapPrograms::ProAtlasW, fixed(130'000'000, 501'000'000));
    EXPECT_EQ(programs.proAtlasW.calls.front(), "address 東京都千代田区丸の内1-1");
    programState().MapSearchKind = 0;
    {
        // The answer must be in scope before the click opens the view; help 51 and the editor as
        // owner are what the view was given.
        const auto view = proAtlasChooses(130'000'001, 501'000'000);
        takes(MapPrograms::ProAtlas2002, fixed(130'000'001, 501'000'000));
        EXPECT_EQ(view.help, 51);
        EXPECT_EQ(view.owner, &editor);
    }
    // MapFan: a double click on the map.
    std::pair<std::int32_t, std::int32_t> clicked;
    // The answer's lambda double-clicks the map and keeps the clicked position for the check after
    // the click.
    const MapViewAnswer<TMapFanView> view([&](TMapFanView&) {
        clicked = programs.doubleClickMapFan({20, 30});
    });
    // MapFan answers in 1/256 second while the record keeps milliseconds, so the expected values
    // are converted.
    takes(MapPrograms::MapFan, [&clicked] {
        return std::make_pair(Arc256ToMilliseconds(clicked.first),
                              Arc256ToMilliseconds(clicked.second));
    });
    EXPECT_EQ(view.help, 51);
}

TEST_F(RecordEditorMaps, NoOrTheSamePositionWritesNothing) {
    programState().MapProgram = MapPrograms::MapFan;
    programs.installMaps({MapPrograms::MapFan});
    TDataInquiry& editor = inquire();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TMapDispatchRules::TakePositionQuestion, MessageBoxResult::No);
        const MapViewAnswer<TMapFanView> view([this](TMapFanView&) {
            programs.doubleClickMapFan({20, 30});
        });
        editor.bbtnMap->click();
    }
    {
        // Yes after closing without a choice: the view hands back the stored position, so nothing
        // is written.
        ScriptedMessageBoxes boxes;
        boxes.expect(TMapDispatchRules::TakePositionQuestion, MessageBoxResult::Yes);
        // Closed without a choice: the stored position comes back.
        const MapViewAnswer<TMapFanView> view([](TMapFanView&) {});
        editor.bbtnMap->click();
    }
    EXPECT_EQ(editor.Latitude, StoredLatitude);
    EXPECT_EQ(stored().updated, 1000.0);
}

// The table refuses posts, so the question's Yes cannot be written. The only box is the question,
// and the editor still shows the taken position 7.
TEST_F(RecordEditorMaps, ARefusedWriteIsNotReportedAndTheEditorKeepsThePosition) {
    programState().MapProgram = MapPrograms::ProAtlasW;
    programs.installMaps({MapPrograms::ProAtlasW});
    programs.proAtlasW.positions = {{7, 8}};
    TDataInquiry& editor = inquire();
    DMZelmot215->AdrsTable->setPostsRefused(true);
    ScriptedMessageBoxes boxes;
    boxes.expect(TMapDispatchRules::TakePositionQuestion, MessageBoxResult::Yes);
    editor.bbtnMap->click();
    DMZelmot215->AdrsTable->setPostsRefused(false);
    EXPECT_EQ(editor.Latitude, 7);
    EXPECT_EQ(stored().latitude, StoredLatitude);
}

// No question is expected here. The Mapple document gets four calls, ending with class −1 and zoom
// 300, and the record's position is not touched.
TEST_F(RecordEditorMaps, SuperMappleOnAListRecordAsksNothingAndKeepsTheStoredPosition) {
    programState().MapProgram = MapPrograms::Mapple;
    programs.installMaps({MapPrograms::Mapple});
    programs.mapple.positions = {{9, 9}};
    TDataInquiry& editor = inquire();
    editor.bbtnMap->click();
    EXPECT_EQ(programs.mapple.calls.size(), 4u);
    EXPECT_EQ(programs.mapple.calls[2], "class -1");
    EXPECT_EQ(programs.mapple.calls[3], "zoom 300");
    EXPECT_EQ(editor.Latitude, StoredLatitude);
    EXPECT_EQ(stored().latitude, StoredLatitude);
    EXPECT_EQ(stored().updated, 1000.0);
}

// An unsaved entry takes each returned position straight into the editor. It asks nothing because
// nothing is written to the book yet.
TEST_F(RecordEditorMaps, ANewEntryTakesThePositionWithoutAQuestionForItsSave) {
    programs.installMaps({MapPrograms::ProAtlasW, MapPrograms::Mapple, MapPrograms::MapFanNet});
    TDataInquiry& editor = newEntry();
    programState().MapProgram = MapPrograms::ProAtlasW;
    programState().MapSearchKind = 1;
    // Two positions, with the editor expected to keep the last: 111, 222.
    programs.proAtlasW.positions = {{100, 200}, {111, 222}};
    editor.bbtnMap->click();
    EXPECT_EQ(programs.proAtlasW.calls.front(), "address 港区");
    EXPECT_EQ(editor.Latitude, 111);
    EXPECT_EQ(editor.Longitude, 222);
    programState().MapProgram = MapPrograms::Mapple;
    programs.mapple.positions = {{300, 400}, {333, 444}}; // the user moves the map, then closes
    editor.bbtnMap->click();
    EXPECT_EQ(editor.Latitude, 333);
    EXPECT_EQ(editor.Longitude, 444);
    // MapFan.net hands nothing back.
    programState().MapProgram = MapPrograms::MapFanNet;
    editor.bbtnMap->click();
    // MapFan.net is given the typed address and leaves the editor's position as it was.
    EXPECT_EQ(programs.mapFan.calls, std::vector<QString>({"address 港区"}));
    EXPECT_EQ(editor.Latitude, 333);
    EXPECT_EQ(stored().updated, 1000.0); // nothing of the book changed
}

TEST_F(RecordEditorMaps, AtlasMateWithoutANumberAsksForOne) {
    programState().MapProgram = MapPrograms::AtlasMate;
    programs.installMaps({MapPrograms::AtlasMate});
    TDataInquiry& editor = newEntry();
    // Shown so focus can move and be checked.
    editor.show();
    editor.edtTel->clear();
    // Kind 1 searches by number. Kind 0 searches by coordinates, and the new entry has none, so
    // both kinds need the number.
    for (const int kind : {1, 0}) { // by number, then by coordinates without a position
        programState().MapSearchKind = kind;
        ScriptedMessageBoxes boxes;
        boxes.expect("電話番号を入力してください  ");
        editor.bbtnMap->click();
        EXPECT_EQ(editor.focusWidget(), editor.edtTel);
    }
}

// These programs are started with the request and return nothing, so no question is asked and the
// position stays.
TEST_F(RecordEditorMaps, ProgramsThatRunOnTheirOwnAreGivenTheRequest) {
    programs.installMaps({MapPrograms::EmapZ, MapPrograms::ItsMoNavi, MapPrograms::GrandMap});
    TDataInquiry& editor = inquire();
    ScriptedLauncher launcher;
    for (const int program : {MapPrograms::EmapZ, MapPrograms::ItsMoNavi, MapPrograms::GrandMap}) {
        programState().MapProgram = program;
        // The launcher answers each start, so an answer is set before every click.
        launcher.answerStart({true, 0});
        editor.bbtnMap->click(); // no question, nothing comes back
    }
    ASSERT_EQ(launcher.started().size(), 3u);
    EXPECT_EQ(launcher.started()[0].arguments.back(), "東京都千代田区丸の内1-1");
    // The stored position in seconds with two decimals, longitude first: 500,000,000 ms gives
    // 500000.00.
    EXPECT_EQ(launcher.started()[1].arguments[3], "500000.00/128000.00");
    EXPECT_EQ(launcher.started()[2].program, QDir::home().filePath("grandmap/GrandMap.exe"));
    // Degrees to six decimals, latitude first: 128,000,000 / 3,600,000 gives 35.555556.
    EXPECT_EQ(launcher.started()[2].arguments,
              QStringList({"/M", "35.555556", "138.888889", "2500"}));
    EXPECT_EQ(editor.Latitude, StoredLatitude);
}

TEST_F(RecordEditorMaps, AFirstStartsMapButtonOpensTheWebMap) {
    // A settings file that does not exist leaves the map program at its default, the web map.
    readSettingSwitches(IniFile(QDir::home().filePath("no-settings.ini")), programState());
    ASSERT_EQ(programState().MapProgram, MapPrograms::GoogleMaps);
    TDataInquiry& editor = inquire();
    ScriptedLauncher launcher;
    launcher.answerOpen(true);
    editor.bbtnMap->click();
    ASSERT_EQ(launcher.opened().size(), 1u);
    // The trimmed, joined address percent-encoded as UTF-8 after q=.
    EXPECT_EQ(launcher.opened()[0],
              QUrl::fromEncoded("https://www.google.com/maps?q=" +
                                PercentEncodeUtf8("東京都千代田区丸の内1-1")));
}

TEST_F(RecordEditorMaps, RouteProgramsGetTheStartPoint) {
    TDataInquiry& editor = inquire();
    // A latitude with zero longitude: the start point must come out as 0, 0.
    editor.Latitude = 128000;
    editor.Longitude = 0;
    programState().RouteProgram = RoutePrograms::Expert;
    // A program folder without the station library: the window says so and stays usable.
    const QTemporaryDir bareProgramFolder;
    const QString programFolder = programState().ExeFolder;
    programState().ExeFolder = bareProgramFolder.path() + "/";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Calvost.dll\r\nDLLのロードに失敗しました");
        const WhenModal<TExpertMain> route([&](TExpertMain& form) {
            EXPECT_EQ(form.StartLatitude, 0);
            EXPECT_EQ(form.StartLongitude, 0);
            EXPECT_EQ(helpContext(form), 52);
            EXPECT_EQ(static_cast<int>(form.StationHelpContext), 52);
            EXPECT_EQ(static_cast<int>(form.MapHelpContexts[1]), 51);
            EXPECT_EQ(form.OptionColors[0], makeColorRef(0, 0, 255));
            EXPECT_EQ(form.ProgramFolder, programState().ExeFolder);
            EXPECT_EQ(form.DictionaryFolder, programState().ExeFolder + "Dic/");
            EXPECT_EQ(form.lvNear->topLevelItemCount(), 0);
            form.reject();
        });
        editor.bbtnRoot->click();
    }
    // With both values set, the form gets 1/256 second: 128000 ms gives 32768 and 500000 ms gives
    // 128000.
    editor.Longitude = 500000;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Calvost.dll\r\nDLLのロードに失敗しました");
        const WhenModal<TExpertMain> route([&](TExpertMain& form) {
            EXPECT_EQ(form.StartLatitude, 32768);
            EXPECT_EQ(form.StartLongitude, 128000);
            saveScreenshot(form, "TExpertMain");
            form.reject();
        });
        editor.bbtnRoot->click();
    }
    programState().ExeFolder = programFolder;
    // Norikae is tried first without being installed, so only its box appears and no form opens.
    programState().RouteProgram = RoutePrograms::Norikae;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("乗換案内がインストールされていません  ");
        editor.bbtnRoot->click(); // not installed: no form
    }
    const OwnSettingsFolder settings;
    NorikaeScript script;
    const InstalledNorikae installed(script);
    ScriptedMessageBoxes boxes;
    // The installed script finds no station. 10000 in the detect call matches the 10 km radius in
    // the message.
    boxes.expect("半径10km以内に駅は見つかりませんでした  ");
    const WhenModal<TNorikaeMain> route([&](TNorikaeMain& form) {
        // Norikae gets the milliseconds as they stand, unlike the Expert form.
        EXPECT_EQ(form.StartLatitude, 128000);
        EXPECT_EQ(form.StartLongitude, 500000);
        EXPECT_EQ(static_cast<int>(form.SubHelpContexts[0]), 52);
        EXPECT_EQ(form.ProgramFolder, programState().ExeFolder);
        saveScreenshot(form, "TNorikaeMain");
        form.reject();
    });
    editor.bbtnRoot->click();
    EXPECT_EQ(script.calls.front(), "detect 3 128000 500000 10000");
}

TEST_F(RecordEditorMaps, QRMapShowsTheCodeOfTheTypedAddress) {
    TDataInquiry& editor = inquire();
    // Here the joined address is trimmed as a whole, so the space between the prefecture and the
    // rest remains.
    editor.edtTdfkn->setText(" 東京都 "); // the parts as they stand, trimmed as a whole
    const WhenModal<TQRCodeMap> qr([&](TQRCodeMap& form) {
        EXPECT_EQ(form.edtAdrs->text(), "東京都 千代田区丸の内1-1");
        EXPECT_FALSE(form.pnlQRCode->Picture().isNull());
        saveScreenshot(form, "TQRCodeMap");
        form.reject();
    });
    editor.bbtnQRMap->click();
}

TEST_F(RecordEditorMaps, HintsNameTheChosenPrograms) {
    programState().MapProgram = MapPrograms::MapFan;
    programState().RouteProgram = RoutePrograms::Norikae;
    TDataInquiry& editor = inquire();
    // Tooltips are set from the chosen map and route programs when ApplyCooperateSetting runs.
    editor.ApplyCooperateSetting();
    EXPECT_EQ(editor.bbtnMap->toolTip(), "地図表示\nMapFanⅣ/Ⅴ");
    EXPECT_EQ(editor.bbtnRoot->toolTip(), "路線検索\n乗換案内");
    EXPECT_EQ(editor.bbtnQRMap->toolTip(), "iMapFan/ケータイ地図MapFanにリンク");
}

// With a map program installed, the editor offers the map, the route search and the QR map,
// the map button naming the program.
TEST_F(RecordEditorMaps, TheEditorOffersTheMapsOfTheInstalledProgram) {
    programState().MapProgram = MapPrograms::AtlasMate;
    programs.installMaps({MapPrograms::AtlasMate});
    TDataInquiry& editor = inquire();
    // Shown so isVisible reflects the buttons' own state and not the hidden window's.
    editor.show();
    for (QPushButton* button : {editor.bbtnMap, editor.bbtnRoot, editor.bbtnQRMap}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(editor.bbtnMap->toolTip(), "地図表示\nAtlasMate4/5");
    saveScreenshot(editor, "TDataInquiry-maps");
}
