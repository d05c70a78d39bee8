/*
 * Checks the user's custom format file and the layout catalogue. writePaperFormat and
 * readPaperFormat move one 656-byte format record, the Bytes functions build whole files, and the
 * parse functions return a CatalogueFile whose Reading is Read, Foreign or Damaged. In the failing
 * cases the returned Formats are empty. CheckLayoutCatalogue lists breaches of the catalogue's
 * ordering rules, and readLayoutPaper finds one format and its sheet either by a non-negative
 * catalogue index or by a negative user id, filtered by kind.
 */
#include "layoutobjects/paperformats/catalogue_rules.h"
#include "layoutobjects/paperformats/paper_catalogues.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

TPaperFormatRec postcard(const char* name, int direction) {
    TPaperFormatRec record;
    record.Kind = PaperKinds::Postcard;
    record.Category = toAnsi(QStringLiteral("はがき"));
    record.Name = toAnsi(QString::fromUtf8(name));
    record.Direction = direction;
    record.Width = 1000;
    record.Height = 1480;
    return record;
}

// Reuses the postcard piece as a label-sheet format pointing at a sheet; the rule test treats
// sheet indexes as counted from 1.
TPaperFormatRec label(const char* name, int direction, int sheet) {
    TPaperFormatRec record = postcard(name, direction);
    record.Kind = PaperKinds::LabelSheet;
    record.Category = toAnsi(QStringLiteral("ラベル"));
    record.SheetIndex = sheet;
    return record;
}

} // namespace

TEST(PaperCatalogues, FirstUserFormatFileHasTheHeaderComputedByHand) {
    TCustomFormatFile file;
    file.LastId = 1;
    TCustomFormatRec record;
    record.Id = 1;
    record.Paper = postcard("私製", 0);
    file.Formats.push_back(record);
    const std::string bytes = customFormatFileBytes(file);
    // A 40-byte header followed by one 668-byte user record, which holds the 656-byte format plus
    // its Id.
    ASSERT_EQ(bytes.size(), 40u + 668u);
    EXPECT_EQ(hexBytes(bytes.substr(0, 10)), "A5 9A 93 92 90 8B DF BC 8A 8C");
    // The first 24 bytes are the signature, stored so that complementBytes turns them back into
    // readable text.
    EXPECT_EQ(complementBytes(bytes.substr(0, 24)), "Zelmot Custom FormatFile");
    // At offset 28 sits the format count, 1, which the overclaiming case below overwrites. At 32
    // sits 708 (0x2C4), which is 40 + 668, the end of the records. At 36 sits 0, where -1 makes
    // the file damaged.
    EXPECT_EQ(hexBytes(bytes.substr(24, 16)), "01 00 00 00 01 00 00 00 C4 02 00 00 00 00 00 00");
    EXPECT_EQ(hexBytes(bytes.substr(40, 4)), "01 00 00 00");
}

// Layout by offset: kind byte at 0, category 1 to 21, name 22 to 52, then three zero bytes so
// Direction sits at 56. Width is at 60, Height at 64, and the paper image at 68 to 83. FrameCount
// is at 84, with 13 frames of 16 bytes from 88 to 295. IndividualFrameCount is at 296, with 22
// frames from 300 to 651. SheetIndex is at 652, for 656 bytes in all.
TEST(PaperCatalogues, EveryFieldOfAFormatRecordSitsAtItsOffset) {
    TPaperFormatRec record;
    record.Kind = 3;
    record.Category = AnsiString::fromAscii("CAT");
    record.Name = AnsiString::fromAscii("NAME");
    record.Direction = 0x11;
    record.Width = 0x12;
    record.Height = 0x13;
    record.PaperImage = AnsiString::fromAscii("P.bmp");
    record.FrameCount = 0x14;
    for (int i = 0; i < 13; ++i)
        record.Frames[static_cast<std::size_t>(i)] = {100 + i, 200 + i, 300 + i, 400 + i};
    record.IndividualFrameCount = 0x15;
    for (int i = 0; i < 22; ++i)
        record.IndividualFrames[static_cast<std::size_t>(i)] = {500 + i, 600 + i, 700 + i, 800 + i};
    record.SheetIndex = 0x16;

    LittleEndianWriter writer;
    writePaperFormat(writer, record);
    const std::string bytes = writer.takeBytes();
    ASSERT_EQ(bytes.size(), 656u);
    const auto int32At = [&](std::size_t offset) {
        LittleEndianReader reader(bytes);
        reader.seek(offset);
        return *reader.readInt32();
    };
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes.substr(1, 4), std::string("\x03"
                                              "CAT"));
    EXPECT_EQ(bytes.substr(22, 5), std::string("\x04"
                                               "NAME"));
    EXPECT_EQ(bytes.substr(53, 3), std::string(3, '\0'));
    EXPECT_EQ(int32At(56), 0x11);
    EXPECT_EQ(int32At(60), 0x12);
    EXPECT_EQ(int32At(64), 0x13);
    EXPECT_EQ(bytes.substr(68, 6), std::string("\x05"
                                               "P.bmp"));
    EXPECT_EQ(int32At(84), 0x14);
    EXPECT_EQ(int32At(88), 100);
    // The last of the 13 frames ends with its fourth value, 400 + 12, at 88 + 12 × 16 + 12.
    EXPECT_EQ(int32At(88 + 12 * 16 + 12), 412);
    EXPECT_EQ(int32At(296), 0x15);
    EXPECT_EQ(int32At(300), 500);
    EXPECT_EQ(int32At(300 + 21 * 16 + 12), 821);
    EXPECT_EQ(int32At(652), 0x16);

    LittleEndianReader reader(bytes);
    EXPECT_EQ(readPaperFormat(reader), record);
}

TEST(PaperCatalogues, ForeignShortAndOverclaimingFilesYieldNothing) {
    TCustomFormatFile file;
    file.LastId = 4;
    TCustomFormatRec record;
    record.Id = 4;
    file.Formats.push_back(record);
    const std::string good = customFormatFileBytes(file);

    std::string foreign = good;
    foreign[0] = 'X';
    std::string overclaiming = good;
    overclaiming[28] = '\x00';
    overclaiming[29] = '\xCA';
    overclaiming[30] = '\x9A';
    overclaiming[31] = '\x3B'; // 10^9 formats
    const std::string cut = good.substr(0, good.size() - 1);
    std::string negative = good;
    negative[36] = '\xFF';
    negative[37] = '\xFF';
    negative[38] = '\xFF';
    negative[39] = '\xFF';

    // A wrong first byte, or a 3-byte file too short for the signature, reads as Foreign. A count
    // of 10^9, a file one byte short, -1 at 36, or a file cut at 30 bytes inside the header reads
    // as Damaged.
    const struct {
        std::string bytes;
        CatalogueReading reading;
        std::size_t formats;
    } cases[] = {{good, CatalogueReading::Read, 1},
                 {foreign, CatalogueReading::Foreign, 0},
                 {good.substr(0, 3), CatalogueReading::Foreign, 0},
                 {overclaiming, CatalogueReading::Damaged, 0},
                 {cut, CatalogueReading::Damaged, 0},
                 {negative, CatalogueReading::Damaged, 0},
                 {good.substr(0, 30), CatalogueReading::Damaged, 0}};
    for (const auto& c : cases) {
        const CatalogueFile<TCustomFormatFile> read = parseCustomFormatFile(c.bytes);
        EXPECT_EQ(read.Reading, c.reading) << c.bytes.size();
        EXPECT_EQ(read.Content.Formats.size(), c.formats) << c.bytes.size();
    }
    EXPECT_EQ(parseCustomFormatFile(good).Content.LastId, 4);
}

TEST(PaperCatalogues, GeneratedCatalogueReadsAndWritesBackByteForByte) {
    const QString path = layoutCataloguePath(QString::fromStdString(programFolder()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const CatalogueFile<TLayoutCatalogue> catalogue = parseLayoutCatalogue(view);
    ASSERT_EQ(catalogue.Reading, CatalogueReading::Read);
    EXPECT_GT(catalogue.Content.Formats.size(), 10u);
    // Writing the parsed catalogue back must reproduce the file on disk exactly, so that file has
    // to follow the writer's layout in every byte.
    EXPECT_EQ(layoutCatalogueBytes(catalogue.Content), std::string(view));
    EXPECT_TRUE(CheckLayoutCatalogue(catalogue.Content).isEmpty())
        << CheckLayoutCatalogue(catalogue.Content).join(u'\n').toStdString();
    LittleEndianReader header(view);
    header.seek(28);
    // Offset 28 holds the sheet table's offset, a 36-byte header plus 656 bytes per format; for
    // example, 20 formats put the table at 36 + 13120 = 13156.
    EXPECT_EQ(*header.readInt32(), 36 + 656 * static_cast<int>(catalogue.Content.Formats.size()));
}

TEST(PaperCatalogues, RulesOfTheCatalogueAreChecked) {
    TLayoutCatalogue good;
    // Postcards come before labels, each name appears in direction 0 then 1, and both labels point
    // at sheet 1 of one.
    good.Formats = {postcard("A", 0), postcard("A", 1), label("L", 0, 1), label("L", 1, 1)};
    good.Sheets.resize(1);
    EXPECT_TRUE(CheckLayoutCatalogue(good).isEmpty());

    // Each copy breaks one rule: a label before a postcard, a name missing its direction 1
    // partner, a pair in direction order 1 then 0, sheet index 0, sheet index 2 with one sheet,
    // and postcards after the labels.
    TLayoutCatalogue labelFirst = good;
    std::swap(labelFirst.Formats[0], labelFirst.Formats[2]);
    TLayoutCatalogue incomplete = good;
    incomplete.Formats.erase(incomplete.Formats.begin() + 1);
    TLayoutCatalogue misordered = good;
    std::swap(misordered.Formats[2].Direction, misordered.Formats[3].Direction);
    TLayoutCatalogue noSheet = good;
    noSheet.Formats[3].SheetIndex = 0;
    TLayoutCatalogue missingSheet = good;
    missingSheet.Formats[3].SheetIndex = 2;
    TLayoutCatalogue split = good;
    split.Formats.push_back(postcard("B", 0));
    split.Formats.push_back(postcard("B", 1));
    for (const TLayoutCatalogue* bad :
         {&labelFirst, &incomplete, &misordered, &noSheet, &missingSheet, &split})
        EXPECT_FALSE(CheckLayoutCatalogue(*bad).isEmpty());
}

// Lengths, counts and frame edges beyond their bounds (a damaged or hostile file) make the whole
// file damaged, so no chooser or preview ever works with them.
TEST(PaperCatalogues, GeometryBeyondItsBoundsMakesAFileDamaged) {
    TLayoutCatalogue good;
    good.Formats = {postcard("A", 0), postcard("A", 1), label("L", 0, 1), label("L", 1, 1)};
    good.Formats[0].FrameCount = 1;
    good.Formats[0].Frames[0] = {10, 10, 100, 40};
    good.Sheets = {TSheetRec{2100, 2970, 2, 6, 186, 215, 0, 0}};
    TCustomFormatFile custom;
    custom.LastId = 1;
    custom.Formats.resize(1);
    custom.Formats[0].Id = 1;
    custom.Formats[0].Paper = good.Formats[2];
    custom.Sheets = good.Sheets;

    const struct {
        const char* what;
        std::function<void(TPaperFormatRec&, TSheetRec&)> damage;
    } cases[] = {
        {"nothing", [](TPaperFormatRec&, TSheetRec&) {}},
        {"widest piece", [](TPaperFormatRec& f, TSheetRec&) { f.Width = INT32_MAX; }},
        {"negative height", [](TPaperFormatRec& f, TSheetRec&) { f.Height = -1; }},
        {"piece of over a metre", [](TPaperFormatRec& f, TSheetRec&) { f.Width = 10001; }},
        {"frame edge", [](TPaperFormatRec& f, TSheetRec&) { f.Frames[0].Left = INT32_MIN; }},
        {"individual frame edge",
         [](TPaperFormatRec& f, TSheetRec&) {
             f.IndividualFrameCount = 1;
             f.IndividualFrames[0].Bottom = MaxDesignCoordinate + 1;
         }},
        {"columns", [](TPaperFormatRec&, TSheetRec& s) { s.Columns = INT32_MAX; }},
        {"rows", [](TPaperFormatRec&, TSheetRec& s) { s.Rows = -1; }},
        {"sheet height", [](TPaperFormatRec&, TSheetRec& s) { s.SheetHeight = INT32_MIN; }},
        {"offset", [](TPaperFormatRec&, TSheetRec& s) { s.OffsetX = INT32_MAX; }},
        {"gap", [](TPaperFormatRec&, TSheetRec& s) { s.SpacingY = INT32_MIN; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool sound = std::string_view(c.what) == "nothing";
        const CatalogueReading expected =
            sound ? CatalogueReading::Read : CatalogueReading::Damaged;
        TLayoutCatalogue catalogue = good;
        // The frame edge damage goes to format 0, the format given a counted frame. Every other
        // damage goes to format 2, a label.
        c.damage(catalogue.Formats[c.what == std::string_view("frame edge") ? 0 : 2],
                 catalogue.Sheets[0]);
        const CatalogueFile<TLayoutCatalogue> read =
            parseLayoutCatalogue(layoutCatalogueBytes(catalogue));
        EXPECT_EQ(read.Reading, expected);
        // One bad value empties the whole result, not just the format that holds it.
        EXPECT_EQ(read.Content.Formats.empty(), !sound);

        TCustomFormatFile user = custom;
        // The user's format gets the same counted frame, so the frame edge damage reaches it as
        // well.
        user.Formats[0].Paper.FrameCount = 1;
        user.Formats[0].Paper.Frames[0] = {10, 10, 100, 40};
        c.damage(user.Formats[0].Paper, user.Sheets[0]);
        EXPECT_EQ(parseCustomFormatFile(customFormatFileBytes(user)).Reading, expected);
    }
}

TEST(PaperCatalogues, LayoutPaperIsReadBackByIndexAndUserId) {
    const QString exe = QString::fromStdString(testRootFolder()) + "/exe/";
    const QString data = QString::fromStdString(testRootFolder()) + "/data/";
    TLayoutCatalogue catalogue;
    catalogue.Formats = {postcard("A", 0), postcard("A", 1), label("L", 0, 1), label("L", 1, 1)};
    catalogue.Sheets = {TSheetRec{2100, 2970, 2, 6, 1, 2, 3, 4}};
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exe), layoutCatalogueBytes(catalogue)));
    TCustomFormatFile custom;
    custom.LastId = 7;
    TCustomFormatRec user;
    user.Id = 7;
    user.Paper = label("mine", 0, 1);
    custom.Formats = {user};
    custom.Sheets = {TSheetRec{1000, 1000, 1, 1, 0, 0, 0, 0}};
    ASSERT_TRUE(writeWholeFile(customFormatPath(data), customFormatFileBytes(custom)));

    // Index 3 counts from 0 and picks the second label, in direction 1, joined with the
    // catalogue's only sheet of 6 rows.
    const auto byIndex = readLayoutPaper(exe, data, 3, {PaperKinds::LabelSheet}).Paper;
    ASSERT_TRUE(byIndex);
    EXPECT_EQ(byIndex->Format.Direction, 1);
    EXPECT_EQ(byIndex->Sheet.Rows, 6);
    // A negative value selects the user format with Id 7, joined with the custom file's own sheet,
    // which is 1000 wide.
    const auto byId = readLayoutPaper(exe, data, -7, {PaperKinds::LabelSheet}).Paper;
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->Sheet.SheetWidth, 1000);
    // A Postcard-only filter rejects the user label, Id 5 does not exist, and index 4 is past the
    // four formats.
    EXPECT_FALSE(readLayoutPaper(exe, data, -7, {PaperKinds::Postcard}).Paper);
    EXPECT_FALSE(readLayoutPaper(exe, data, -5, {PaperKinds::LabelSheet}).Paper);
    EXPECT_FALSE(readLayoutPaper(exe, data, 4, {PaperKinds::LabelSheet}).Paper);
}

// The sheet table is where the header's offset says, whether or not it follows the records;
// an offset into the records or past the end makes the file damaged. Choosers and editors read
// the same sheet.
TEST(PaperCatalogues, TheSheetTableIsReadWhereTheHeaderPutsIt) {
    TLayoutCatalogue catalogue;
    catalogue.Formats = {postcard("A", 0), postcard("A", 1), label("L", 0, 1), label("L", 1, 1)};
    catalogue.Sheets = {TSheetRec{2100, 2970, 2, 6, 1, 2, 3, 4}};
    const std::string written = layoutCatalogueBytes(catalogue);
    const std::size_t tableAt = written.size() - TSheetRec::ByteSize;
    // Inserts gap bytes of 0x5A before the sheet table and writes offset into the header at 28.
    const auto withTableAt = [&](std::int32_t offset, std::size_t gap) {
        std::string bytes =
            written.substr(0, tableAt) + std::string(gap, '\x5A') + written.substr(tableAt);
        LittleEndianWriter header;
        header.writeInt32(offset);
        bytes.replace(28, 4, header.takeBytes());
        return bytes;
    };
    // The table moves 64 bytes away from the records and the header points to it, so the reader
    // must follow the header.
    const auto moved = static_cast<std::int32_t>(tableAt + 64);
    const CatalogueFile<TLayoutCatalogue> read = parseLayoutCatalogue(withTableAt(moved, 64));
    ASSERT_EQ(read.Reading, CatalogueReading::Read);
    ASSERT_EQ(read.Content.Sheets.size(), 1u);
    EXPECT_EQ(read.Content.Sheets[0], catalogue.Sheets[0]);

    const QString exe = QString::fromStdString(testRootFolder()) + "/exe/";
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exe), withTableAt(moved, 64)));
    // With no data folder and no kind filter, index 2, the first label, must still reach the moved
    // sheet.
    const TLayoutPaperReading byEditor = readLayoutPaper(exe, QString(), 2, {});
    ASSERT_TRUE(byEditor.Paper);
    EXPECT_EQ(byEditor.Paper->Sheet, catalogue.Sheets[0]);

    // 36 is the first record, tableAt - 4 lies inside the last record, the end plus 64 is past the
    // file, and -1 is negative; each must read as Damaged.
    for (const std::int32_t offset : {36, static_cast<std::int32_t>(tableAt) - 4,
                                      static_cast<std::int32_t>(written.size()) + 64, -1}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(parseLayoutCatalogue(withTableAt(offset, 64)).Reading, CatalogueReading::Damaged);
    }
}
