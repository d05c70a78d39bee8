/*
 * Checks the device-settings block and the driver rules that read it. Blocks are built with
 * DevModeBlock::create or fromBytes, changed through their setters and read back, either as
 * little-endian raw bytes or through the getters. They are then passed through mergeDevMode,
 * defaultDevMode and deviceMetrics against a description built by printerWithPapers. Each merge
 * case states which fields the driver keeps and which it puts back to the printer's defaults, so a
 * change to the accept rules shows up as a failing case.
 */
#include "platform/printing/dev_mode.h"
#include "platform/printing/printer_driver.h"

#include "base/little_endian.h"

#include <gtest/gtest.h>

namespace {

// The offset is applied to a view of the bytes, so nothing is copied. std::string_view::substr
// throws std::out_of_range if the offset lies past the end.
std::uint16_t uint16At(const std::string& bytes, std::size_t offset) {
    return LittleEndianReader(std::string_view(bytes).substr(offset)).readUInt16().value();
}

// These values are the limits the merge cases test against. The default paper 9 is A4 below, so
// refused papers fall back to it. maxCopies 99 is the cap that turns 500 copies into 99.
// driverVersion 7 matches the version each merged block must keep.
PrinterDescription printerWithPapers(std::vector<PaperInfo> papers) {
    PrinterDescription printer;
    printer.backend = "fake";
    printer.name = "P";
    printer.driverVersion = 7;
    printer.papers = std::move(papers);
    printer.defaultPaper = 9;
    printer.maxCopies = 99;
    return printer;
}

// Paper sizes are in tenths of a millimetre: 2100 × 2970 is 210 × 297 mm, and the postcard is 100
// × 148 mm.
const PaperInfo A4{9, "A4", QSize(2100, 2970)};
const PaperInfo Postcard{43, "はがき", QSize(1000, 1480)};
// The user size has no fixed size; its width and length come from the block's own fields.
const PaperInfo UserSize{PaperUser, "ユーザー定義サイズ", QSize()};

} // namespace

// The fixed part is 156 bytes: a 32-byte name, then two-byte version, size and extra-size fields.
// Bytes 40 to 155 stay zero. The owner record follows the fixed part, and that is how owner()
// recovers both the backend and the name.
TEST(DevModeBlock, CreatesTheStructureWithTheOwnerAfterIt) {
    const DevModeBlock block = DevModeBlock::create({"fake", "プリンター A"}, 0x0302);
    const std::string& bytes = block.bytes();
    ASSERT_GT(bytes.size(), 156u);
    // "プリンター A" in CP932, NUL-padded to 32 bytes.
    EXPECT_EQ(bytes.substr(0, 12), "\x83\x76\x83\x8A\x83\x93\x83\x5E\x81\x5B\x20\x41");
    EXPECT_EQ(bytes.substr(12, 20), std::string(20, '\0'));
    EXPECT_EQ(uint16At(bytes, 32), 0);      // dmSpecVersion
    EXPECT_EQ(uint16At(bytes, 34), 0x0302); // dmDriverVersion
    EXPECT_EQ(uint16At(bytes, 36), 156);    // dmSize
    // The extra-size field counts exactly the bytes after the fixed 156, which here are the owner
    // record.
    EXPECT_EQ(uint16At(bytes, 38), bytes.size() - 156);
    EXPECT_EQ(bytes.substr(40, 116), std::string(116, '\0'));
    EXPECT_EQ(block.deviceName(), "プリンター A");
    const std::optional<DevModeOwner> owner = block.owner();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->backend, "fake");
    EXPECT_EQ(owner->printerName, "プリンター A");
}

TEST(DevModeBlock, ALongNameIsCutAt31BytesOnACharacterAndKeptWholeInTheOwner) {
    // 16 double-byte characters: 32 bytes, so only 15 fit before the terminator.
    const QString name = QString("あ").repeated(16);
    const DevModeBlock block = DevModeBlock::create({"cups", name}, 1);
    EXPECT_EQ(block.deviceName(), QString("あ").repeated(15));
    // Byte 30 is where the 16th two-byte character would start. Cutting on a whole character
    // leaves both of its bytes NUL rather than half a character.
    EXPECT_EQ(block.bytes()[30], '\0');
    EXPECT_EQ(block.bytes()[31], '\0');
    // Only the owner record keeps a name longer than the 31 bytes the fixed field can hold.
    EXPECT_EQ(block.owner()->printerName, name);
}

TEST(DevModeBlock, FieldsOfAShortOrForeignBlockReadAsZeroAndNoOwner) {
    DevModeBlock shortBlock = DevModeBlock::fromBytes(std::string(46, '\x01'));
    // 46 bytes of 0x01 still cover the two bytes of the orientation field. Paper size and copies
    // lie past the end, so they read as 0.
    EXPECT_EQ(shortBlock.orientation(), 0x0101);
    EXPECT_EQ(shortBlock.paperSize(), 0);
    EXPECT_EQ(shortBlock.copies(), 0);
    shortBlock.setCopies(3); // outside the block: dropped
    EXPECT_EQ(shortBlock.size(), 46u);
    // At 46 bytes the block has no room past the 156-byte fixed part for an owner record.
    EXPECT_FALSE(shortBlock.owner());

    // A block of another driver: the extra bytes are not ours.
    std::string foreign = DevModeBlock::create({"fake", "A"}, 1).bytes();
    // Changing the first byte after the fixed part is enough to stop owner() from claiming another
    // driver's extra bytes.
    foreign[156] = '\x7F';
    EXPECT_FALSE(DevModeBlock::fromBytes(foreign).owner());
}

// Traced cases: with no field bits set, every field reads the default (orientation 1, paper 9,
// scale 100, copies 1). Orientation 3 becomes 1. Paper 13 is not listed, so it becomes 9. 500
// copies are capped at 99. Scale 0 and copies 0 become 100 and 1. Paper 256 is kept with its width
// and length only when the width and length bits are also set.
TEST(PrinterDriver, MergeTakesWhatTheDriverAcceptsAndRefusesTheRest) {
    const PrinterDescription printer = printerWithPapers({A4, Postcard, UserSize});
    struct Case {
        const char* what;
        std::uint32_t fields;
        std::int16_t orientation, paper, width, length, scale, copies;
        std::int16_t wantOrientation, wantPaper, wantWidth, wantLength, wantScale, wantCopies;
    };
    using namespace DevModeFields;
    const std::uint32_t all = Orientation | PaperSize | Scale | Copies;
    const Case cases[] = {
        {"everything listed", all, 2, 43, 0, 0, 50, 3, 2, 43, 0, 0, 50, 3},
        {"unmarked fields are the defaults", 0, 2, 43, 0, 0, 50, 3, 1, 9, 0, 0, 100, 1},
        {"a bad orientation", all, 3, 43, 0, 0, 100, 1, 1, 43, 0, 0, 100, 1},
        {"an unlisted paper", all, 1, 13, 0, 0, 100, 1, 1, 9, 0, 0, 100, 1},
        {"copies above the limit", all, 1, 9, 0, 0, 100, 500, 1, 9, 0, 0, 100, 99},
        {"no copies", all, 1, 9, 0, 0, 0, 0, 1, 9, 0, 0, 100, 1},
        {"a user size", all | PaperLength | PaperWidth, 1, 256, 1000, 1480, 100, 1, 1, 256, 1000,
         1480, 100, 1},
        {"a user size without its bits", all, 1, 256, 1000, 1480, 100, 1, 1, 9, 0, 0, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new block, so no value from the previous case can leak into the
        // next.
        DevModeBlock in = DevModeBlock::create({"fake", "P"}, 7);
        in.setFields(c.fields);
        in.setOrientation(c.orientation);
        in.setPaperSize(c.paper);
        in.setPaperWidth(c.width);
        in.setPaperLength(c.length);
        in.setScale(c.scale);
        in.setCopies(c.copies);
        const DevModeBlock out = mergeDevMode(printer, in);
        EXPECT_EQ(out.orientation(), c.wantOrientation);
        EXPECT_EQ(out.paperSize(), c.wantPaper);
        EXPECT_EQ(out.paperWidth(), c.wantWidth);
        EXPECT_EQ(out.paperLength(), c.wantLength);
        EXPECT_EQ(out.scale(), c.wantScale);
        EXPECT_EQ(out.copies(), c.wantCopies);
        // The printer's driverVersion is also 7, so this check only shows that the merge keeps
        // that number.
        EXPECT_EQ(out.driverVersion(), 7);
    }
}

// The user size is listed and its bits are set, yet keepsUserSize false makes the merge fall back
// to the default paper 9 and clear the width.
TEST(PrinterDriver, ADriverThatDropsUserSizesKeepsItsOwnPaper) {
    PrinterDescription printer = printerWithPapers({A4, UserSize});
    printer.keepsUserSize = false;
    DevModeBlock in = defaultDevMode(printer);
    in.addFields(DevModeFields::PaperLength | DevModeFields::PaperWidth);
    in.setPaperSize(PaperUser);
    in.setPaperWidth(1000);
    in.setPaperLength(1480);
    const DevModeBlock out = mergeDevMode(printer, in);
    EXPECT_EQ(out.paperSize(), 9);
    EXPECT_EQ(out.paperWidth(), 0);
}

TEST(PrinterDriver, MetricsFollowPaperOrientationAndMargins) {
    PrinterDescription printer = printerWithPapers({A4, Postcard, UserSize});
    printer.dpiX = 600;
    printer.dpiY = 300;
    printer.margins = PaperMargins{50, 60, 70, 80}; // upright: left 5 mm, top 6, right 7, bottom 8
    DevModeBlock block = defaultDevMode(printer);
    block.setPaperSize(43);

    // Worked numbers: 100 mm at 600 dpi is 2362.2, giving 2362. The right margin, 7 mm at 600 dpi,
    // is 165. The bottom margin, 8 mm at 300 dpi, is 94.5 and is given as 94. Each page extent is
    // the physical extent minus both margins on that axis.
    DeviceMetrics upright = deviceMetrics(printer, block);
    EXPECT_EQ(upright.dpiX, 600);
    EXPECT_EQ(upright.dpiY, 300);
    EXPECT_EQ(upright.physicalWidth, 2362);  // 100 mm at 600 dpi
    EXPECT_EQ(upright.physicalHeight, 1748); // 148 mm at 300 dpi
    EXPECT_EQ(upright.offsetX, 118);         // 5 mm
    EXPECT_EQ(upright.offsetY, 71);          // 6 mm
    EXPECT_EQ(upright.pageWidth, 2362 - 118 - 165);
    EXPECT_EQ(upright.pageHeight, 1748 - 71 - 94);

    block.setOrientation(OrientationLandscape);
    // In landscape the sheet's sides swap: 148 mm is measured at 600 dpi and 100 mm at 300 dpi.
    // The margins turn with the sheet, so the upright top becomes the left and the upright right
    // becomes the top.
    const DeviceMetrics turned = deviceMetrics(printer, block);
    EXPECT_EQ(turned.physicalWidth, 3496); // 148 mm at 600 dpi
    EXPECT_EQ(turned.physicalHeight, 1181);
    EXPECT_EQ(turned.offsetX, 142); // the upright top strip, 6 mm
    EXPECT_EQ(turned.offsetY, 83);  // the upright right strip, 7 mm

    block.setOrientation(OrientationPortrait);
    block.setPaperSize(PaperUser);
    block.setPaperWidth(1270);
    block.setPaperLength(2540);
    const DeviceMetrics user = deviceMetrics(printer, block);
    // 1270 × 2540 tenths is 5 × 10 inches. That gives 5 × 600 and 10 × 300, both 3000.
    EXPECT_EQ(user.physicalWidth, 3000);
    EXPECT_EQ(user.physicalHeight, 3000);
}
