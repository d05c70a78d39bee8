/*
 * Exercises TPrinterInfo against the fake printers "A" and "B". It saves a printer's device-mode
 * block to a settings file, loads it back into both the object and the program's printer service,
 * and falls back to the default printer for missing, empty, damaged or foreign files. It also
 * checks the unit conversions and paper queries built on the chosen printer's metrics. The fixture
 * installs FakePrinters before each test and keeps files in a temporary folder.
 * savePrinterAWithTwoLandscapePostcards makes the file that several tests then read, damage or
 * compare byte for byte: a 32-bit length followed by that many bytes of block.
 */
#include "layoutobjects/printer/printer_info.h"

#include "layoutobjects/printer/printer_paper.h"
#include "tests/layoutobjects/printer/fake_printers.h"

#include "base/little_endian.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrinterInfoTest : public testing::Test {
protected:
    // Installing replaces the printer backends for the test's lifetime, so printerService() sees A
    // and B, with B as the default.
    void SetUp() override { printers.install(); }

    // Defaults to the layout file; tests pass ListPrint to work on a second, independent settings
    // file.
    QString path(const char* name = PrinterInfoFiles::Layout) const {
        return folder.filePath(QString::fromLatin1(name));
    }

    // Replaces the file's contents with raw bytes, to plant damaged or foreign files before a
    // TPrinterInfo loads them.
    void writeFile(const std::string& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string readFile() const {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), bytes.size());
    }

    // What the address layout editor leaves behind for printer "A" set to landscape postcards
    // and two copies.
    void savePrinterAWithTwoLandscapePostcards() {
        // Order matters: the printer is selected first, SetPrinterPaper then edits the service's
        // device mode, and UpdateFromPrinter brings that into info before copies are set and
        // saved.
        TPrinterInfo info(path());
        info.SelectPrinter(0);
        SetPrinterPaper(43, OrientationLandscape, 0, 0);
        info.UpdateFromPrinter();
        info.SetCopies(2);
        ASSERT_TRUE(info.Save());
    }

    QTemporaryDir folder;
    FakePrinters printers;
};

// The file for "A" as the device-mode layout spells it, byte by byte.
std::string expectedFileOfPrinterA() {
    // The block is the 156-byte structure plus 9 driver-extra bytes, 165 in all, and the file
    // prefixes that total as a little-endian 32-bit length.
    std::string block;
    block += 'A';
    block += std::string(31, '\0');              // dmDeviceName
    block += std::string("\x00\x00", 2);         // dmSpecVersion
    block += std::string("\x05\x01", 2);         // dmDriverVersion 0x0105
    block += std::string("\x9C\x00", 2);         // dmSize 156
    block += std::string("\x09\x00", 2);         // dmDriverExtra 9
    block += std::string("\x13\x01\x00\x00", 4); // dmFields: orientation, paper, scale, copies
    block += std::string("\x02\x00", 2);         // dmOrientation landscape
    block += std::string("\x2B\x00", 2);         // dmPaperSize 43
    block += std::string(4, '\0');               // dmPaperLength, dmPaperWidth
    block += std::string("\x64\x00", 2);         // dmScale 100
    block += std::string("\x02\x00", 2);         // dmCopies 2
    // 56 bytes so far: 32 of name, 8 of version and size fields, 4 of field flags, and 12 for
    // orientation through copies.
    block += std::string(156 - 56, '\0');        // the rest of the structure
    // Two 16-bit-length-prefixed texts, 4 and "fake" then 1 and "A", nine bytes in all as
    // dmDriverExtra announces.
    block += std::string("\x04\x00"
                         "fake"
                         "\x01\x00"
                         "A",
                         9); // our driver-extra bytes: backend and full name
    return std::string("\xA5\x00\x00\x00", 4) + block;
}

} // namespace

TEST_F(PrinterInfoTest, TheFileKeepsTheDeviceModeLayoutByteForByte) {
    savePrinterAWithTwoLandscapePostcards();
    const std::string bytes = readFile();
    EXPECT_EQ(bytes, expectedFileOfPrinterA());
    // The documented places, read back as the layout gives them.
    LittleEndianReader reader(bytes);
    EXPECT_EQ(reader.readInt32(), 165);
    // Offsets inside the block add the 4-byte length prefix: dmSize sits at 36, after the 32-byte
    // name and three 16-bit fields; orientation and paper are at 44 and 46, and copies at 54.
    ASSERT_TRUE(reader.seek(4 + 36));
    EXPECT_EQ(reader.readUInt16(), 156);
    ASSERT_TRUE(reader.seek(4 + 44));
    EXPECT_EQ(reader.readInt16(), 2);
    EXPECT_EQ(reader.readInt16(), 43);
    ASSERT_TRUE(reader.seek(4 + 54));
    EXPECT_EQ(reader.readInt16(), 2);

    // Round trip: loading and saving again gives the same bytes.
    TPrinterInfo again(path());
    // Loading the file and saving it unchanged must reproduce it exactly, driver-extra bytes
    // included.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(readFile(), bytes);
}

TEST_F(PrinterInfoTest, AStoredPrinterComesBackWithItsSettings) {
    savePrinterAWithTwoLandscapePostcards();
    // Moving the service to B first means the expectations on A below can only come from the file.
    printerService().setPrinterIndex(1);

    TPrinterInfo info(path());
    EXPECT_EQ(info.DeviceName, "A");
    EXPECT_EQ(info.DriverName, "Fake Driver");
    EXPECT_EQ(info.PortName, "FAKE:");
    EXPECT_EQ(info.GetCopies(), 2);
    EXPECT_EQ(info.GetOrientation(), OrientationLandscape);
    EXPECT_EQ(info.DevMode.paperSize(), 43);
    // 165 = 156 structure bytes + 9 driver-extra bytes.
    EXPECT_EQ(info.DevModeSize, 165);
    // The program's printer took them too.
    PrinterService& printer = printerService();
    EXPECT_EQ(printer.names().Device, "A");
    EXPECT_EQ(printer.copies(), 2);
    EXPECT_EQ(printer.devMode()->orientation(), OrientationLandscape);
    EXPECT_EQ(printer.devMode()->paperSize(), 43);
    // And its metrics: a landscape postcard at 600 dpi.
    EXPECT_EQ(info.DpiX, 600);
    // A landscape postcard is 148 by 100 mm; at 600 dpi that is 148 / 25.4 × 600 ≈ 3496 and 100 /
    // 25.4 × 600 ≈ 2362 pixels.
    EXPECT_EQ(info.PhysicalWidth, 3496);
    EXPECT_EQ(info.PhysicalHeight, 2362);
    // ScaleX relates device pixels to the 96-dpi units that GetPaperSize uses: 600 / 96 = 6.25.
    EXPECT_DOUBLE_EQ(info.ScaleX, 6.25);
}

TEST_F(PrinterInfoTest, ADamagedOrForeignFileChoosesTheDefaultPrinterSilently) {
    savePrinterAWithTwoLandscapePostcards();
    const std::string good = readFile();
    std::string otherDriver = good;
    // Offset 4 + 34 is the low byte of dmDriverVersion, turning 0x0105 into 0x0106, which no
    // longer matches the installed A.
    otherDriver[4 + 34] = '\x06';
    std::string shortBlock = good.substr(0, good.size() - 1);
    std::string huge = good;
    // A length of 0x7FFFFFFF, far beyond the file's 169 bytes.
    huge.replace(0, 4, "\xFF\xFF\xFF\x7F", 4);
    std::string tooSmall = good;
    tooSmall.replace(0, 4, "\x9B\x00\x00\x00", 4); // 155: less than the structure
    // 0x011170 = 70000 bytes really follow, so the block is complete yet larger than 64 KiB.
    std::string tooLarge(4 + 70000, '\0');
    tooLarge.replace(0, 4, "\x70\x11\x01\x00", 4); // 70000, wholly in the file
    std::string gonePrinter = good;
    // Offset 8 of the driver-extra bytes is the single letter of the full name; the device name at
    // the block's start is changed to match, so neither lookup finds an installed printer.
    gonePrinter[4 + 156 + 8] = 'Z'; // the full name now names "Z"
    gonePrinter[4] = 'Z';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another driver version", otherDriver},
        {"a 3-byte file", good.substr(0, 3)},
        {"a block shorter than announced", shortBlock},
        {"N = 0x7FFFFFFF", huge},
        {"N below the structure", tooSmall},
        {"N above 64 KiB", tooLarge},
        {"a printer no longer installed", gonePrinter},
        {"an empty file", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.bytes);
        // Resetting the service to A before each load lets the check on B show that the loader
        // itself chose the default, rather than the previous case leaving B behind.
        printerService().setPrinterIndex(0);
        TPrinterInfo info(path());
        EXPECT_EQ(info.DeviceName, "B");
        EXPECT_EQ(printerService().names().Device, "B");
        // Copies 1, portrait and paper 9 are B's own defaults, so nothing from the damaged block
        // got through.
        EXPECT_EQ(info.GetCopies(), 1);
        EXPECT_EQ(info.GetOrientation(), OrientationPortrait);
        EXPECT_EQ(info.DevMode.paperSize(), 9);
    }
}

TEST_F(PrinterInfoTest, AMissingFileChoosesTheDefaultPrinter) {
    // No file exists yet: loading picks B, sizes the block to match DevMode, takes B's 300 dpi,
    // and must not create the file.
    TPrinterInfo info(path(PrinterInfoFiles::ListPrint));
    EXPECT_EQ(info.DeviceName, "B");
    EXPECT_EQ(info.DevModeSize, static_cast<int>(info.DevMode.size()));
    EXPECT_EQ(info.DpiX, 300);
    EXPECT_FALSE(QFile::exists(path(PrinterInfoFiles::ListPrint)));
}

// After an editor set the default printer to landscape postcards, a document without settings of
// its own, or with damaged ones, still starts on the printer's own paper.
TEST_F(PrinterInfoTest, WithoutItsOwnSettingsADocumentStartsFromThePrintersDefaults) {
    const struct {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {{"no file", std::nullopt}, {"an empty file", std::string()}};
    // The layout info first leaves the service on postcards; the list-print info must not inherit
    // that but restart from B's default block.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPrinterInfo postcards(path(PrinterInfoFiles::Layout));
        SetPrinterPaper(43, OrientationLandscape, 0, 0);
        postcards.UpdateFromPrinter();
        ASSERT_EQ(postcards.DevMode.paperSize(), 43);
        // Removed each round so the no-file case really has none; the empty-file case creates a
        // zero-byte file, closed when file leaves its scope.
        QFile::remove(path(PrinterInfoFiles::ListPrint));
        if (c.bytes) {
            QFile file(path(PrinterInfoFiles::ListPrint));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        TPrinterInfo list(path(PrinterInfoFiles::ListPrint));
        EXPECT_EQ(list.DeviceName, "B");
        EXPECT_EQ(list.DevMode.paperSize(), 9);
        EXPECT_EQ(list.GetOrientation(), OrientationPortrait);
        // The service itself is reset to paper 9, not only the list-print object.
        EXPECT_EQ(printerService().devMode()->paperSize(), 9);
        std::int32_t error = -1;
        QString paper;
        list.GetPaperName(error, paper);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(paper, "A4");
    }
}

TEST_F(PrinterInfoTest, ABlockOfAnotherMakingIsFoundByItsDeviceName) {
    // A long-named printer whose block carries no driver-extra bytes of ours.
    PrinterService& printer = printerService();
    // Starts from A's default block, keeps only the 156-byte structure and zeroes dmDriverExtra's
    // low byte, so the file carries no backend or full name and the loader must match on the
    // device name alone.
    DevModeBlock block = defaultDevMode(*printer.printerAt(0));
    std::string bytes = block.bytes().substr(0, 156);
    bytes[38] = '\0'; // dmDriverExtra 0
    DevModeBlock foreign = DevModeBlock::fromBytes(bytes);
    foreign.setCopies(4);
    // printerInfoFileBytes adds the length prefix around the block.
    writeFile(printerInfoFileBytes(foreign));
    TPrinterInfo info(path());
    EXPECT_EQ(info.DeviceName, "A");
    EXPECT_EQ(info.GetCopies(), 4);
    EXPECT_EQ(printer.copies(), 4);
}

TEST_F(PrinterInfoTest, ConvertsDesignLengthsToDevicePixels) {
    TPrinterInfo info(path());
    info.SelectPrinter(0); // 600 dpi
    // Points are 1/72 inch: 12 × 600 / 72 = 100, and 7 × 600 / 72 = 58.33 becomes 58.
    EXPECT_EQ(info.PointToDevice(12), 100);
    EXPECT_EQ(info.PointToDevice(7), 58); // 58.33
    // MMToDevice takes tenths of a millimetre: 254 is one inch, so 600 pixels, and 127 is half
    // that.
    EXPECT_EQ(info.MMToDevice(QPoint(254, 127)), QPoint(600, 300));
    EXPECT_EQ(info.MMToDevice(QPoint(-1, 1)), QPoint(-2, 2)); // 2.36 either way
    // 794 × 1123 is 210 by 297 mm at 96 dpi.
    EXPECT_EQ(info.GetPaperSize(), QSize(794, 1123));         // A4 in 96-dpi units
}

TEST_F(PrinterInfoTest, ThePrintableRectLeavesOutThePrintersMargins) {
    PrinterDescription margins = FakePrinterBackend::describe("余白のあるプリンター");
    margins.margins = PaperMargins{50, 40, 30, 20};
    // A second FakePrinters installed inside the test adds a third printer with margins, so it
    // sits at index 2 after A and B.
    FakePrinters again;
    again.backend->addPrinter(margins);
    again.install();

    TPrinterInfo info(path());
    info.SelectPrinter(2); // 300 dpi, A4
    // Margins are in tenths of a millimetre, rounded to pixels at 300 dpi: 50 → 59.06 → 59, 40 →
    // 47.2 → 47, 30 → 35.4 → 35, 20 → 23.6 → 24.
    EXPECT_EQ(info.OffsetX, 59);
    EXPECT_EQ(info.OffsetY, 47);
    EXPECT_EQ(info.RightMargin, 35);
    EXPECT_EQ(info.BottomMargin, 24);
    // The rect is in 96-dpi units, device pixels divided by 300 / 96 = 3.125, with right and
    // bottom measured from the 2480 × 3508 A4 page.
    const TRect rect = info.GetPrintableRect(0, 0);
    EXPECT_EQ(rect.Left, 19);     // 59 / 3.125 = 18.9
    EXPECT_EQ(rect.Top, 15);      // 15.04
    EXPECT_EQ(rect.Right, 782);   // (2480 - 35) / 3.125 = 782.4
    EXPECT_EQ(rect.Bottom, 1115); // (3508 - 24) / 3.125 = 1114.9
    // The two arguments narrow the rect further: 2 on left and right, 3 on top and bottom, in the
    // same units.
    const TRect narrowed = info.GetPrintableRect(2, 3);
    EXPECT_EQ(narrowed.Left, 21);
    EXPECT_EQ(narrowed.Top, 18);
    EXPECT_EQ(narrowed.Right, 780);
    EXPECT_EQ(narrowed.Bottom, 1112);
}

TEST_F(PrinterInfoTest, GetPaperNameFallsBackToTheFirstPaperAndKeepsIt) {
    TPrinterInfo info(path());
    std::int32_t error = -1;
    QString name;
    info.GetPaperName(error, name);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(name, "A4");

    // Paper 70 is not among the printer's papers, so the name falls back to the first listed paper
    // and DevMode is rewritten to its id 9; a listed id such as 43 is named directly.
    info.DevMode.setPaperSize(70); // not listed
    info.GetPaperName(error, name);
    EXPECT_EQ(name, "A4");
    EXPECT_EQ(info.DevMode.paperSize(), 9);
    info.DevMode.setPaperSize(43);
    info.GetPaperName(error, name);
    EXPECT_EQ(name, "はがき");
}

TEST_F(PrinterInfoTest, GetPaperNameOfAPrinterWithoutPapersIsError1) {
    FakePrinters bare;
    PrinterDescription noPapers = FakePrinterBackend::describe("C");
    noPapers.papers.clear();
    bare.backend->addPrinter(noPapers);
    bare.backend->setDefaultPrinter("C");
    bare.install();
    TPrinterInfo info(path());
    std::int32_t error = 0;
    QString name = "x";
    // With no papers the error code is 1 and the caller's "x" is replaced by an empty name.
    info.GetPaperName(error, name);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(name, "");
}

TEST_F(PrinterInfoTest, SaveReplacesTheFileWhole) {
    // 300 bytes of 'x' read as a length of 0x78787878, so loading falls back to B; Save must write
    // exactly prefix and block, with nothing left of the old bytes and no other file in the
    // folder.
    writeFile(std::string(300, 'x'));
    TPrinterInfo info(path());
    info.SetCopies(3);
    ASSERT_TRUE(info.Save());
    const std::string bytes = readFile();
    EXPECT_EQ(bytes, printerInfoFileBytes(info.DevMode));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"Layout.pi"}));
}
