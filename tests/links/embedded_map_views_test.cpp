/*
 * Checks the two embedded map views and the rules they share. The pure functions that choose an
 * area, pick a scale bit and write corner text are called directly. Each view is then opened over
 * a fake map control, which a registration hands out whenever the view asks for its outside
 * object. The fixtures keep a pointer to the control made last, so every test opens a view first
 * and then drives that control or reads its calls, which it records as strings. Printers, message
 * boxes and file choosers are replaced by scripted seams for the length of a scope.
 */
#include "common/app/app_message_box.h"
#include "common/app/seam_guard.h"
#include "links/maps/map_location.h"
#include "links/maps/views/embedded_map_rules.h"
#include "links/maps/views/mapfan_view.h"
#include "links/maps/views/proatlas_view.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"
#include "tests/links/map_control_fakes.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Milliseconds of arc in one degree (3,600 seconds × 1,000). Positions in these tests are counted
// in these units, so 126,000,000 is exactly 35°.
constexpr std::int32_t Degree = 3'600'000;

// Sends one synthetic event straight to the widget. A move carries no button, a release reports
// nothing held, and a press or double click reports the left button as both cause and held. The
// global point is derived from the widget, so a handler that maps it back sees the same pixel.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, {});
    QApplication::sendEvent(widget, &event);
}

// Moves to the start point first, so a view that tracks the hover point has seen it before the
// press. Then it presses, moves and releases. Equal points give a click that does not move.
void drag(QWidget* widget, const QPoint& from, const QPoint& to) {
    mouse(widget, QEvent::MouseMove, from);
    mouse(widget, QEvent::MouseButtonPress, from);
    mouse(widget, QEvent::MouseMove, to);
    mouse(widget, QEvent::MouseButtonRelease, to);
}

// A view shown over the request and laid out before the mouse comes.
template <typename View> std::unique_ptr<View> openView(const TMapSearchParams& params) {
    auto view = std::make_unique<View>(nullptr);
    view->SetLocation(params);
    view->show();
    // Flushing posted events lets the work queued by show run, layout included, before the test
    // sends mouse events or reads sizes.
    QCoreApplication::sendPostedEvents();
    return view;
}

// Each open asks the registration for a control. The factory fills that control with the fixture
// areas, keeps a raw pointer to it and hands the control over as a unique_ptr. The pointer kept
// here does not own the control and is overwritten by the next open.
class ProAtlasViewTest : public ::testing::Test {
protected:
    FakeProAtlasControl* control = nullptr;
    OutsideObjectRegistration registration{ProAtlasControlClassId, [this] {
                                               auto made = std::make_unique<FakeProAtlasControl>();
                                               made->areas = FixtureAreas();
                                               control = made.get();
                                               return made;
                                           }};

    std::unique_ptr<TProAtlasView> open(const TMapSearchParams& params) {
        return openView<TProAtlasView>(params);
    }
};

} // namespace

TEST(EmbeddedMapRules, TheMostDetailedAreaWinsTheFirstOnATieAndKindPicksTheKindOfResult) {
    MapAreaResult best;
    // Scale 900 is taken first, and 500 replaces it as more detailed. The second 500 does not
    // displace the first, 700 loses, and the empty result changes nothing, which leaves area 1.
    for (const MapAreaResult candidate :
         {MapAreaResult{0, 900, 1, 1}, MapAreaResult{1, 500, 2, 2}, MapAreaResult{2, 500, 3, 3},
          MapAreaResult{3, 700, 4, 4}, MapAreaResult{}})
        KeepMoreDetailed(best, candidate);
    EXPECT_EQ(best.area, 1);
    const MapAreaResult address{3, 10, 5, 5}, coordinates{1, 20, 6, 6}, none;
    const struct {
        std::int32_t kind;
        const MapAreaResult* address;
        const MapAreaResult* coordinates;
        const MapAreaResult* picked;
    } cases[] = {
        {1, &address, &coordinates, &address},
        {0, &address, &coordinates, &coordinates},
        {1, &none, &coordinates, &coordinates},
        {0, &address, &none, &address},
        {0, &none, &none, nullptr},
    };
    // Kind 1 prefers the address result and kind 0 the coordinate result. Either falls back to the
    // other when its own found nothing, and a null pointer comes back when neither did. The
    // comparison is between pointers, so the pick must be one of the objects passed in.
    for (const auto& c : cases)
        EXPECT_EQ(PickMapArea(c.kind, *c.address, *c.coordinates), c.picked) << c.kind;
}

TEST(EmbeddedMapRules, TheMostDetailedScaleInTheMask) {
    const struct {
        std::uint32_t mask;
        int index;
    } cases[] = {
        {0x40000, 0},     {0, -1}, {0x20000000, 11}, {0x40000 | 0x1000000 | 0x200000, 6},
        {0x3FFFF, -1}, // bits below the nationwide scale mean nothing
        {0xFFFFFFFF, 11},
    };
    // Bit 18 (0x40000) is index 0, and each higher bit is one index more, up to bit 29 at index
    // 11. In the mixed case, bits 18, 21 and 24 give 6, the highest of them. Bits above 29 add
    // nothing, so a full mask still gives 11. A mask with no bit from 18 to 29 gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(MostDetailedScale(c.mask), c.index) << std::hex << c.mask;
    // MapFanScaleBit maps the index back to the bit: index 7 is bit 25, 0x2000000.
    EXPECT_EQ(MapFanScaleBit(7), 0x2000000u);
}

TEST(EmbeddedMapRules, CornerLinesAndSelectionGeometry) {
    // 128,412,005 ms is 35 degrees (126,000,000) with 2,412,005 left over. That is 40 minutes
    // (2,400,000) and 12,005 ms, printed as 12.005 seconds. Minutes and whole seconds are padded
    // to two digits, and each line ends in CR LF.
    EXPECT_EQ(MapCornerLine("左上", 128'412'005, 503'130'250),
              "左上 北緯 : 35度40分12.005秒  東経 : 139度45分30.250秒\r\n");
    EXPECT_EQ(MapCornerLine("右下", Degree + 2 * 60'000 + 3'004, 0),
              "右下 北緯 : 1度02分03.004秒  東経 : 0度00分00.000秒\r\n");
    // The rectangle is normalised whichever corner the drag began at. x from 50 to 120 gives width
    // 70, and y from 40 to 100 gives height 60.
    EXPECT_EQ(SelectionRect({120, 100}, {50, 40}), QRect(50, 40, 70, 60));
    // The outline runs from the first corner through (second x, first y), then the second corner,
    // then (first x, second y).
    EXPECT_EQ(SelectionOutline({1, 2}, {3, 4}),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {3, 2}, {3, 4}, {1, 4}}));
}

TEST_F(ProAtlasViewTest, TheAreaAndPositionTheMapSettlesOnGoBackWhenNothingIsChosen) {
    const Position request{126'000'000, 503'000'000}; // 35°, 139°43'20": in Kantō and Tokyo
    // The place expected when the first area is shown with nothing found: 35.5° and 139.5°, each
    // one millisecond short.
    const Position kantoCentre{static_cast<std::int32_t>(35.5 * Degree - 1),
                               static_cast<std::int32_t>(139.5 * Degree - 1)};
    const struct {
        std::int32_t kind;
        QString address;
        Position request;
        QString area;
        std::int32_t scale;
        Position settled;
    } cases[] = {
        {1, "大阪市北区", request, "OSAKA", 300, {124'500'000, 487'500'000}},
        {0, "大阪市北区", request, "TOKYO", 500, request},
        // Tokyo and Tokyo 2 both find the address at 400: the first stays.
        {1, "東京都港区", request, "TOKYO", 400, {128'100'000, 503'100'000}},
        {1, "どこにもない", request, "TOKYO", 500, request},
        {0, "大阪市北区", {}, "OSAKA", 300, {124'500'000, 487'500'000}},
        {1, "", {}, "KANTO", 2000, kantoCentre},             // nothing to search: the first area
        {0, "どこにもない", {}, "KANTO", 2000, kantoCentre}, // nothing found
    };
    // Each case opens a fresh view, so control points at that case's control. Exit rejects the
    // dialog but still leaves a final position, the place the map settled.
    for (const auto& c : cases) {
        const auto view =
            open(mapRequest(c.kind, c.request.latitude, c.request.longitude, c.address));
        EXPECT_EQ(control->areaCode, c.area) << c.kind << c.address.toStdString();
        // The combo and the control must agree. The combo's text is the control's title for the
        // same index, and that index in the fixture list carries the code the control moved to.
        EXPECT_EQ(view->cbxArea->currentText(), control->AreaTitle(view->cbxArea->currentIndex()));
        EXPECT_EQ(control->areaCode,
                  FixtureAreas()[static_cast<std::size_t>(view->cbxArea->currentIndex())].code);
        // The layer matches the expected scale unless no layer had that scale, in which case the
        // combo falls back to its first entry.
        EXPECT_EQ(control->layerScale == c.scale || view->cbxLayer->currentIndex() == 0, true);
        view->sbtnExit->click();
        EXPECT_EQ(view->result(), QDialog::Rejected);
        EXPECT_EQ(finalPosition(*view), c.settled) << c.kind << c.address.toStdString();
    }
}

TEST_F(ProAtlasViewTest, LayersFollowTheControlAndTheComboShowsTheChosenOne) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    // Tokyo opens at 500, which no layer has: the first layer is taken.
    EXPECT_EQ(view->cbxLayer->count(), 3);
    EXPECT_EQ(view->cbxLayer->currentIndex(), 0);
    EXPECT_EQ(control->layerScale, 5000);
    control->layerScale = 1000;
    control->layerId = 2;
    // FillLayers reads the layers again. Once the control reports scale 1000 and id 2, the combo
    // shows that layer rather than the first.
    view->FillLayers();
    EXPECT_EQ(view->cbxLayer->currentText(), "市街");
    // Emitting activated by hand stands in for a user's choice. The control logs the scale and id
    // of the layer it was given.
    view->cbxLayer->activated(2);
    EXPECT_EQ(control->calls.back(), "layer 500 3");
    view->cbxArea->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, so the signal is raised as a user's pick
    // would raise it.
    view->cbxArea->activated(3);
    EXPECT_EQ(control->calls.back(), "move OSAKA 126000000 503000000 3"); // the chosen position
}

TEST_F(ProAtlasViewTest, ThePositionIsChosenByDoubleClickOrTheMenu) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    // The control's own menu holds four entries, and the view's two commands sit at entries 0 and
    // 2.
    ASSERT_EQ(control->menu.size(), 4u);
    EXPECT_EQ(control->menu[0], std::make_pair(TProAtlasView::CentreOnChosenCommand,
                                               QStringLiteral("中心を選択位置にする")));
    EXPECT_EQ(control->menu[2], std::make_pair(TProAtlasView::ChooseMousePositionCommand,
                                               QStringLiteral("マウス位置を中心にする")));
    const QPoint at(control->width() / 2 + 10, control->height() / 2 - 20);
    std::int32_t longitude = 0, latitude = 0;
    // The expected position comes from the control's own pixel mapping, so the test does not
    // depend on the map's scale.
    control->MapPosition(at.x(), at.y(), longitude, latitude);
    mouse(control, QEvent::MouseMove, at);
    mouse(control, QEvent::MouseButtonDblClick, at);
    EXPECT_EQ(finalPosition(*view), (Position{latitude, longitude}));
    // The map is scrolled away first, so centring on the chosen point has to move it back to the
    // double-clicked place.
    control->scrollBy(50'000, 0);
    control->choose(TProAtlasView::CentreOnChosenCommand);
    EXPECT_EQ(control->calls.back(),
              QStringLiteral("move TOKYO %1 %2 4").arg(latitude).arg(longitude));
    // The mouse command uses the last hover point, so the move to (5, 5) has to come before the
    // command.
    mouse(control, QEvent::MouseMove, {5, 5});
    control->MapPosition(5, 5, longitude, latitude);
    control->choose(TProAtlasView::ChooseMousePositionCommand);
    EXPECT_EQ(finalPosition(*view), (Position{latitude, longitude}));
    EXPECT_EQ(control->calls.back(),
              QStringLiteral("move TOKYO %1 %2 4").arg(latitude).arg(longitude));
    view->accept();
    EXPECT_EQ(finalPosition(*view), (Position{latitude, longitude}));
}

TEST_F(ProAtlasViewTest, ARectangleIsSelectedWhileTheButtonIsDownAndDroppedWhenItCannotStand) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    // Clip mode turns mouse scrolling off, so the drag draws a rectangle instead of moving the
    // map. One drag ends the mode and gives scrolling back.
    view->sbtnClip->click();
    EXPECT_FALSE(control->mouseScroll);
    // The drag goes up and to the left, yet still gives the normalised 70 × 60 rectangle at (50,
    // 40).
    drag(control, {120, 100}, {50, 40});
    EXPECT_TRUE(view->HasSelection());
    EXPECT_EQ(view->Selection(), QRect(50, 40, 70, 60));
    EXPECT_FALSE(view->sbtnClip->isChecked());
    EXPECT_TRUE(control->mouseScroll);
    saveScreenshot(*view, "TProAtlasView-selection");
    // Scrolling the map moves it away from the selection; a zero-size one does not stand.
    control->scrollBy(1000, 0);
    EXPECT_FALSE(view->HasSelection());
    view->sbtnClip->click();
    drag(control, {60, 60}, {60, 60});
    EXPECT_FALSE(view->HasSelection());
    view->sbtnClip->click();
    drag(control, {10, 10}, {30, 30});
    view->cbxLayer->activated(1); // a new layer
    EXPECT_FALSE(view->HasSelection());
    // A press outside the selection mode drops it too.
    view->sbtnClip->click();
    drag(control, {10, 10}, {30, 30});
    mouse(control, QEvent::MouseButtonPress, {90, 90});
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(ProAtlasViewTest, ACopyCarriesTheBitmapAndTheCornersPositions) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    // The map placed so that its top-left pixel lies at 35°40'12.005" N, 139°45'30.250" E.
    const std::int32_t step = control->msPerPixel();
    // msPerPixel is the size of one pixel in milliseconds of arc. The centre is placed half the
    // height south and half the width east of the wanted corner, so pixel (0, 0) lands on exactly
    // 128,412,005 and 503,130,250.
    control->centreLatitude = 128'412'005 - (control->height() / 2) * step;
    control->centreLongitude = 503'130'250 + (control->width() / 2) * step;
    view->actCopy->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), control->size());
    // Two lines, each ending in CR LF, split into three parts, and the last part is empty.
    const QStringList lines = data->text().split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "左上 北緯 : 35度40分12.005秒  東経 : 139度45分30.250秒");
    std::int32_t longitude = 0, latitude = 0;
    // The bottom-right line is checked against the control's mapping of its last pixel rather than
    // against a fixed number.
    control->MapPosition(control->width() - 1, control->height() - 1, longitude, latitude);
    EXPECT_EQ(lines[1] + "\r\n", MapCornerLine("右下", latitude, longitude));
    EXPECT_EQ(lines[2], "");
    // A selection copies its rectangle.
    view->sbtnClip->click();
    drag(control, {10, 20}, {50, 45});
    view->actCopy->trigger();
    // The control is asked for x, y, width and height: 10, 20, then 50 − 10 = 40 and 45 − 20 = 25.
    EXPECT_EQ(control->calls.back(), "copy 10 20 40 25");
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 25));
}

namespace {

// The printer setup dialog, answered without showing: where it would have been placed.
struct PrinterSetupAnswer : PrinterSetupResponder {
    bool answer = true;
    int asked = 0;
    // Counts each time the setup dialog would have been asked. Returning false plays the part of
    // Cancel.
    bool respond(PrinterService&) override {
        ++asked;
        return answer;
    }
};

} // namespace

TEST_F(ProAtlasViewTest, PrintingNeedsAPrinterAndPrintsTheMapEnlargedToThePrinter) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    {
        // With no backends, printing stops at the message that no printer is installed. The scoped
        // objects put the earlier state back when the block ends.
        const ScopedPrinterBackends none(std::vector<std::unique_ptr<PrinterBackend>>{});
        ScriptedMessageBoxes boxes;
        boxes.expect("プリンターがインストールされていません");
        view->sbtnPrintClick();
    }
    auto backend = std::make_unique<FakePrinterBackend>();
    backend->addPrinter(FakePrinterBackend::describe("A")); // 300 dpi
    FakePrinterBackend& printer = *backend;
    const ScopedPrinterBackends printers(std::move(backend));
    PrinterSetupAnswer setup;
    // setPrinterSetupResponder returns the responder it replaces, and that responder is put back
    // once printing is done.
    const PrinterSetupResponder* previous = setPrinterSetupResponder(&setup);
    setup.answer = false;
    view->sbtnPrintClick(); // cancelled: nothing printed
    EXPECT_TRUE(printer.jobs().empty());
    setup.answer = true;
    ScriptedMessageBoxes boxes;
    boxes.expect("印刷しました");
    view->sbtnPrintClick();
    setPrinterSetupResponder(const_cast<PrinterSetupResponder*>(previous));
    EXPECT_TRUE(boxes.requests()[0].applicationBox);
    ASSERT_EQ(printer.jobs().size(), 1u);
    const FakePrintedJob& job = printer.jobs()[0];
    EXPECT_EQ(job.title, "プロアトラス地図");
    ASSERT_EQ(job.pages.size(), 1u);
    // The map's width of screen pixels becomes inches on paper: 300 printer pixels for 96.
    const double dpi = view->screen()->logicalDotsPerInchX();
    // At 96 logical dpi, a map 400 pixels wide prints 400 × 300 / 96 = 1,250 printer pixels wide.
    // Sampling 3 pixels on each side of that edge shows the map was scaled to the printer rather
    // than printed at screen size.
    const int printedWidth = static_cast<int>(control->width() * 300 / dpi);
    const QImage& page = job.pages[0];
    EXPECT_NE(page.pixelColor(printedWidth - 3, 3), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(printedWidth + 3, 3), QColor(Qt::white));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull()); // the clipboard is left empty
}

// A print that does not end well is not called printed: a queue that does not take the document,
// and a PDF file that cannot be written, which the message names.
TEST_F(ProAtlasViewTest, APrintThatFailsIsToldAsSuch) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    PrinterSetupAnswer setup;
    // SeamGuard installs the responder for the whole test and restores the previous one when it
    // leaves scope.
    const SeamGuard<setPrinterSetupResponder> answered(&setup);
    {
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(FakePrinterBackend::describe("A"));
        // A backend that refuses the job must produce exactly one box, a Stop box saying the print
        // failed.
        backend->setAcceptsJobs(false);
        const ScopedPrinterBackends refusing(std::move(backend));
        ScriptedMessageBoxes boxes;
        boxes.expect("印刷できませんでした");
        view->sbtnPrintClick();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    }
    const ScopedPrinterBackends pdf(std::make_unique<PdfPrinterBackend>());
    const QString folder = QString::fromStdString(testRootFolder()) + "/地図.pdf";
    // A directory is made under the PDF's name, so the file cannot be written there. The message
    // starts with that path, and the folder is still empty afterwards.
    ASSERT_TRUE(QDir().mkpath(folder));
    FixedPdfOutputFile output(folder);
    const SeamGuard<setPdfOutputFileChooser> chooser(&output);
    ScriptedMessageBoxes boxes;
    boxes.expect(folder + "  \r\nへ書き込めませんでした  \r\n印刷できませんでした");
    view->sbtnPrintClick();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(ProAtlasView, WithoutItsControlTheViewSaysSoAndCloses) {
    // A null factory means the control cannot be made. The view reports this, ends as Rejected and
    // keeps the requested position as its final one.
    const OutsideObjectRegistration none(ProAtlasControlClassId, nullptr);
    ScriptedMessageBoxes boxes;
    boxes.expect("プロアトラス2002の地図が表示できませんでした\r\n"
                 "プロアトラス2002のインストール状況を確認してください");
    TProAtlasView view(nullptr);
    view.SetLocation(mapRequest(0, 126'000'000, 503'000'000, ""));
    EXPECT_EQ(view.exec(), QDialog::Rejected);
    EXPECT_EQ(finalPosition(view), (Position{126'000'000, 503'000'000}));
}

namespace {

class MapFanViewTest : public ::testing::Test {
protected:
    FakeMapFanControl* control = nullptr;
    // The factory reads mask when a control is made, not when the fixture is built. A test can
    // therefore change mask before each open, even though the member is declared below the
    // registration.
    OutsideObjectRegistration registration{MapFanControlClassId, [this] {
                                               auto made = std::make_unique<FakeMapFanControl>();
                                               made->mask = mask;
                                               control = made.get();
                                               return made;
                                           }};
    // The address fake knows two addresses. 海の上 answers (0, 0), which the view treats as nothing
    // found.
    OutsideObjectRegistration address{
        MapFanAddressClassId, [] {
            return std::make_unique<FakeMapFanAddress>(
                QMap<QString, std::pair<std::int32_t, std::int32_t>>{
                    {"東京都港区", {32'000'000, 128'000'000}}, {"海の上", {0, 0}}});
        }};
    // Bits 18, 22 and 26, which are scale indices 0, 4 and 8.
    std::uint32_t mask = 0x40000u | 0x40000u << 4 | 0x40000u << 8;

    std::unique_ptr<TMapFanView> open(const TMapSearchParams& params) {
        return openView<TMapFanView>(params);
    }
};

} // namespace

TEST_F(MapFanViewTest, TheMapOpensOnTheCoordinatesOrTheAddressAsKindAsks) {
    // 126,000,000 ms = 32,256,000 / 256 s; 503,000,000 ms = 128,768,000 / 256 s.
    const Position byAddress{32'000'000, 128'000'000};
    const Position byCoordinates{32'256'000, 128'768'000};
    // Kind 0 uses the coordinates unless they are zero, and then uses the trimmed address. Kind 1
    // uses the address and falls back to the coordinates when the address is empty or not found.
    // With nothing usable, the control is never centred.
    const struct {
        std::int32_t kind;
        std::int32_t latitude, longitude;
        QString address;
        Position centre; // 1/256 second
    } cases[] = {
        {0, 126'000'000, 503'000'000, "東京都港区", byCoordinates},
        {0, 0, 0, " 東京都港区 ", byAddress}, // trimmed
        {1, 126'000'000, 503'000'000, "東京都港区", byAddress},
        {1, 126'000'000, 503'000'000, "海の上", byCoordinates}, // the address control found nothing
        {1, 126'000'000, 503'000'000, "", byCoordinates},
        {0, 0, 0, "海の上", {}},
    };
    for (const auto& c : cases) {
        const auto view = open(mapRequest(c.kind, c.latitude, c.longitude, c.address));
        EXPECT_EQ((Position{control->centreLatitude, control->centreLongitude}), c.centre)
            << c.kind << c.address.toStdString();
        view->sbtnExit->click();
        // An untouched centre (all zero) leaves the request as the final position. Otherwise the
        // final position is the centre turned back from 1/256 seconds into milliseconds.
        const Position expected = c.centre == Position()
                                      ? Position{c.latitude, c.longitude}
                                      : Position{Arc256ToMilliseconds(c.centre.latitude),
                                                 Arc256ToMilliseconds(c.centre.longitude)};
        EXPECT_EQ(finalPosition(*view), expected) << c.kind << c.address.toStdString();
    }
}

TEST_F(MapFanViewTest, TheMostDetailedScaleAvailableIsShownAndOnlyAvailableOnesOffered) {
    const struct {
        std::uint32_t mask;
        int index;
    } cases[] = {{0x40000, 0}, {0, -1}, {0x40000u | 0x40000u << 8, 8}};
    for (const auto& c : cases) {
        // The factory reads mask when the control is made, so each case sets it before opening.
        mask = c.mask;
        const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
        EXPECT_EQ(view->ScaleIndex(), c.index) << c.mask;
        // The first scale call the control got shows which bit the view chose. With an empty mask,
        // no scale is ever sent.
        const auto shown =
            std::find_if(control->calls.begin(), control->calls.end(),
                         [](const QString& call) { return call.startsWith("scale"); });
        if (c.index < 0)
            EXPECT_EQ(shown, control->calls.end());
        else
            EXPECT_EQ(*shown, QStringLiteral("scale %1").arg(MapFanScaleBit(c.index), 0, 16));
        // Exactly one menu item is checked, the one for the chosen scale, and none when the index
        // is -1.
        for (int index = 0; index < MapFanScaleCount; ++index)
            EXPECT_EQ(view->mnuScales[static_cast<std::size_t>(index)]->isChecked(),
                      index == c.index);
    }
    mask = 0x40000u | 0x40000u << 4 | 0x40000u << 8;
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    // A context menu event on the control pops up the view's menu. That menu enables only the
    // scales in the mask, so 4 is available and 5 is not.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {10, 10},
                           control->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(control, &menu);
    EXPECT_TRUE(view->mnuScales[4]->isEnabled());
    EXPECT_FALSE(view->mnuScales[5]->isEnabled());
    view->pmnMap->close();
    // Picking scale 4 moves the combo, unchecks 8 and sends bit 22, 0x400000.
    view->mnuScales[4]->trigger();
    EXPECT_EQ(view->cbxScale->currentIndex(), 4);
    EXPECT_FALSE(view->mnuScales[8]->isChecked());
    EXPECT_EQ(control->calls.back(), "scale 400000");
}

TEST_F(MapFanViewTest, DoubleClickChoosesAndTheMenuCentresTheMap) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    const QPoint at(30, 40);
    // Read from the control's mapping at the same pixels, in 1/256 seconds of arc.
    const Position clicked{control->latitudeAt(at.y()), control->longitudeAt(at.x())};
    // A double click comes after the press that placed it.
    mouse(control, QEvent::MouseButtonPress, at);
    mouse(control, QEvent::MouseButtonRelease, at);
    mouse(control, QEvent::MouseButtonDblClick, at);
    // The control takes longitude first, then latitude.
    EXPECT_EQ(control->calls.back(),
              QStringLiteral("centre %1 %2").arg(clicked.longitude).arg(clicked.latitude));
    mouse(control, QEvent::MouseMove, {70, 80});
    const std::int32_t mouseLongitude = control->longitudeAt(70),
                       mouseLatitude = control->latitudeAt(80);
    // The mouse command centres on the last hover point, (70, 80). Centring on the chosen point
    // then goes back to the double-clicked place.
    view->mnuMouseToCentre->trigger();
    EXPECT_EQ(control->calls.back(),
              QStringLiteral("centre %1 %2").arg(mouseLongitude).arg(mouseLatitude));
    view->mnuCentreOnChosen->trigger();
    EXPECT_EQ(control->calls.back(),
              QStringLiteral("centre %1 %2").arg(clicked.longitude).arg(clicked.latitude));
    view->accept();
    EXPECT_EQ(finalPosition(*view), (Position{Arc256ToMilliseconds(clicked.latitude),
                                              Arc256ToMilliseconds(clicked.longitude)}));
}

TEST_F(MapFanViewTest, TheControlDrawsTheSelectionAndACopyIsItsPictureOnly) {
    const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
    view->sbtnClip->click();
    EXPECT_EQ(control->calls.back(), "close"); // any polygon is cleared
    drag(control, {20, 30}, {80, 70});
    ASSERT_TRUE(view->HasSelection());
    const std::pair<std::int32_t, std::int32_t> first{control->longitudeAt(20),
                                                      control->latitudeAt(30)};
    const std::pair<std::int32_t, std::int32_t> last{control->longitudeAt(80),
                                                     control->latitudeAt(70)};
    // The control draws SelectionOutline over the geographic corners of the drag, not over its
    // pixels.
    EXPECT_EQ(control->polygon, SelectionOutline(first, last));
    // Focus is expected on the scale combo, which only holds while the window is active.
    EXPECT_EQ(QApplication::focusWidget() == view->cbxScale || !view->isActiveWindow(), true);
    saveScreenshot(*view, "TMapFanView-selection");
    control->calls.clear();
    view->actCopy->trigger();
    // The copy sends exactly these four calls. The picture is the 60 × 40 rectangle from (20, 30)
    // to (80, 70).
    EXPECT_EQ(control->calls, std::vector<QString>({"spot 0", "refresh", "spot 1", "refresh"}));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 40));
    // A click without moving drops the selection and the control's outline.
    view->sbtnClip->click();
    drag(control, {50, 50}, {50, 50});
    EXPECT_FALSE(view->HasSelection());
    EXPECT_TRUE(control->polygon.empty());
    view->actCopy->trigger();
    // With no selection, the copy takes the whole control.
    EXPECT_EQ(QApplication::clipboard()->image().size(), control->size());
}

TEST_F(MapFanViewTest, TheMapIsOpenedWithTheViewAndClosedWithIt) {
    int closes = 0;
    {
        const auto view = open(mapRequest(0, 126'000'000, 503'000'000, ""));
        // The counter is hooked up after opening. It is read once the view has gone out of scope,
        // and must show exactly one close.
        control->closes = &closes;
        // The map is opened before the menu, colour and width are set, in exactly this order.
        EXPECT_EQ(std::vector<QString>(control->calls.begin(), control->calls.begin() + 4),
                  std::vector<QString>({"open", "menu 1", "colour ff0000", "width 2"}));
        // Twelve entries, one for each bit from 18 to 29.
        EXPECT_EQ(view->cbxScale->count(), 12);
        EXPECT_EQ(view->cbxScale->itemText(0), "全国図");
        EXPECT_EQ(view->cbxScale->itemText(11), "詳細図");
    }
    EXPECT_EQ(closes, 1);
}
