/*
 * Covers SetPrinterPaper, the lock and unlock pair around the service's device mode, and
 * GetPrinterPaperInfo, each against a single fake printer "P" whose paper list and user-size
 * support a test chooses. With a printer present, SetPrinterPaper picks a paper by id, then by
 * exact size, then as a user-defined size. It sets the orientation and resets the scale to 100,
 * while other settings such as copies stay.
 */
#include "layoutobjects/printer/printer_paper.h"

#include "tests/layoutobjects/printer/fake_printers.h"

#include <gtest/gtest.h>

namespace {

// Sizes are in tenths of a millimetre, width by length; the user size has none of its own.
const PaperInfo A4{9, "A4", QSize(2100, 2970)};
const PaperInfo B5{13, "B5 (JIS)", QSize(1820, 2570)};
const PaperInfo Postcard{43, "はがき", QSize(1000, 1480)};
// One tenth of a millimetre narrower than the postcard, to show that size matching is exact.
const PaperInfo AlmostPostcard{70, "はがき (小)", QSize(999, 1480)};
const PaperInfo UserSize{PaperUser, "ユーザー定義サイズ", QSize()};

// One printer "P" with these papers, installed for the scope.
struct OnePrinter {
    // Each instance installs a fresh backend whose only printer is P, so cases share no state.
    explicit OnePrinter(std::vector<PaperInfo> papers, bool keepsUserSize = true) {
        PrinterDescription printer = FakePrinterBackend::describe("P");
        printer.papers = std::move(papers);
        printer.defaultPaper = 9;
        // When false, the fake driver does not keep a user-defined size, so SetPrinterPaper must
        // settle on a listed paper.
        printer.keepsUserSize = keepsUserSize;
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(printer);
        scope = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }
    std::unique_ptr<ScopedPrinterBackends> scope;
};

} // namespace

TEST(SetPrinterPaper, ChoosesByIdBySizeOrTheUserSize) {
    struct Case {
        const char* what;
        std::vector<PaperInfo> papers;
        bool keepsUserSize;
        std::int16_t paperId;
        std::int32_t width, length;
        std::int16_t wantPaper, wantWidth, wantLength;
    };
    // With no id match and no exact size, the result is the user id 256 with the width and length
    // stored. If the user size is missing or not kept, it is the first listed paper instead: B5 in
    // the last case, not the default A4.
    const Case cases[] = {
        {"a listed id", {A4, B5, Postcard, UserSize}, true, 13, 1000, 1480, 13, 0, 0},
        {"a listed size, not the user size",
         {A4, UserSize, Postcard},
         true,
         0,
         1000,
         1480,
         43,
         0,
         0},
        {"an unlisted id, a listed size", {A4, Postcard, UserSize}, true, 70, 1000, 1480, 43, 0, 0},
        {"only the user size fits", {A4, B5, UserSize}, true, 0, 1000, 1480, 256, 1000, 1480},
        {"one unit off is no match",
         {A4, AlmostPostcard, UserSize},
         true,
         0,
         1000,
         1480,
         256,
         1000,
         1480},
        {"one unit off and no user size", {A4, AlmostPostcard}, true, 0, 1000, 1480, 9, 0, 0},
        {"the driver drops the user size", {B5, A4, UserSize}, false, 0, 1000, 1480, 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnePrinter printer(c.papers, c.keepsUserSize);
        // Copies set before the call must survive it.
        printerService().setCopies(3);
        SetPrinterPaper(c.paperId, OrientationLandscape, c.width, c.length);
        const DevModeBlock& held = *printerService().devMode();
        EXPECT_EQ(held.paperSize(), c.wantPaper);
        EXPECT_EQ(held.paperWidth(), c.wantWidth);
        EXPECT_EQ(held.paperLength(), c.wantLength);
        EXPECT_EQ(held.orientation(), OrientationLandscape);
        EXPECT_EQ(held.scale(), 100);
        EXPECT_EQ(held.copies(), 3); // the rest of the settings stays
    }
}

TEST(SetPrinterPaper, APrinterWithoutPapersChangesOnlyOrientationAndScale) {
    OnePrinter printer({});
    DevModeBlock before = *printerService().devMode();
    // Scale is set to 50 first so the reset to 100 is visible; with no papers the paper id stays
    // at the default 9.
    before.setScale(50);
    printerService().setPrinter("P", before);
    SetPrinterPaper(43, OrientationLandscape, 1000, 1480);
    const DevModeBlock& held = *printerService().devMode();
    EXPECT_EQ(held.orientation(), OrientationLandscape);
    EXPECT_EQ(held.scale(), 100);
    EXPECT_EQ(held.paperSize(), 9);
}

TEST(SetPrinterPaper, WithoutPrintersDoesNothing) {
    // An empty backend list leaves no printer at all, and the call must not create a device mode.
    ScopedPrinterBackends none(std::vector<std::unique_ptr<PrinterBackend>>{});
    SetPrinterPaper(43, OrientationLandscape, 1000, 1480);
    EXPECT_FALSE(printerService().devMode());
}

TEST(PrinterDevMode, UnlockWithoutApplyDropsTheEdits) {
    OnePrinter printer({A4, Postcard});
    TPrinterDevModeRec rec;
    // Edits made through rec.DevMode reach the service only when unlock applies them; either way
    // unlock empties rec.DevMode.
    LockPrinterDevMode(rec);
    EXPECT_EQ(rec.Device, "P");
    EXPECT_EQ(rec.Driver, "Fake Driver");
    ASSERT_TRUE(rec.DevMode);
    rec.DevMode->setCopies(5);
    UnlockPrinterDevMode(rec, false);
    EXPECT_FALSE(rec.DevMode);
    EXPECT_EQ(printerService().copies(), 1);

    LockPrinterDevMode(rec);
    rec.DevMode->setCopies(5);
    UnlockPrinterDevMode(rec, true);
    EXPECT_EQ(printerService().copies(), 5);
}

TEST(GetPrinterPaperInfo, NamesPrinterPaperAndOrientation) {
    OnePrinter printer({A4, Postcard});
    SetPrinterPaper(43, OrientationLandscape, 0, 0);
    QString printerName;
    QString paperName;
    std::int32_t orientation = 0;
    GetPrinterPaperInfo(printerName, paperName, orientation);
    EXPECT_EQ(printerName, "P");
    EXPECT_EQ(paperName, "はがき");
    EXPECT_EQ(orientation, OrientationLandscape);
}

TEST(GetPrinterPaperInfo, WithoutPapersTheNamesStayAsTheCallerHadThem) {
    // Without papers the call leaves both names as passed in, yet still reports portrait
    // orientation.
    OnePrinter printer({});
    QString printerName = "before";
    QString paperName = "before";
    std::int32_t orientation = 0;
    GetPrinterPaperInfo(printerName, paperName, orientation);
    EXPECT_EQ(printerName, "before");
    EXPECT_EQ(paperName, "before");
    EXPECT_EQ(orientation, OrientationPortrait);
}
