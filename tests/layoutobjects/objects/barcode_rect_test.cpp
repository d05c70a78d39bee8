/*
 * Tests a postal barcode object and the shared library it loads. It covers how the object's
 * rectangle reacts to size index, orientation, zoom and screen moves, its record bytes across file
 * versions, and how an address is cut before encoding. It also checks the bitmap MakeBarcode
 * produces, both by counting bars and against the dump of the zint command-line tool. The fixture
 * requires the process-wide count of library holders to be zero before and after each test, so
 * every object that took a reference must release it on destruction. Scripted message boxes
 * capture the errors reported when the library or its entry point cannot be loaded.
 */
#include "layoutobjects/objects/barcode_library.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/object_record.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include "base/cp932_codec.h"
#include "common/bindings/library_binding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString folderOf(const std::string& path) {
    // A trailing slash is added because callers append file and folder names directly.
    return QString::fromStdString(path) + QLatin1Char('/');
}

// The library binding is process-wide: every test starts and ends without a reference held.
class BarcodeObject : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(BarcodeLibraryHolders(), 0); }
    void TearDown() override { EXPECT_EQ(BarcodeLibraryHolders(), 0); }

    static QString programFolderText() { return QString::fromStdString(programFolder()); }
    static QString workFolder() {
        // Created on every call, so MakeBarcode always has an existing folder for its exchange
        // file.
        const QString folder = folderOf(testRootFolder() + "/settings");
        QDir().mkpath(folder);
        return folder;
    }
    static void make(TBarcodeRect& barcode, const QString& libFolder) {
        // A seven-digit postal code and a full-width address, with the dictionary taken from Dic/
        // under the given library folder.
        barcode.MakeBarcode(AnsiString::fromAscii("1234567"), ansiFromUtf8("見本町１－２－３"),
                            libFolder, libFolder + QStringLiteral("Dic/"), workFolder());
    }
};

TEST_F(BarcodeObject, SizeKeepsTheCentreAndMovesNeverResize) {
    TBarcodeRect barcode;
    barcode.SetRect({100, 100, 500, 500});
    // The kept size, 258 x 11, comes from the object's current size index, not from the rectangle
    // passed in.
    EXPECT_EQ(barcode.GetRect(), (TRect{100, 100, 358, 111})) << "only the top-left corner";
    barcode.SetBarSize(3);
    // Size 3 is 351 x 15 about the old centre (229, 105.5): the left is 229 − 175.5 = 53.5,
    // rounded to 54, and the top is 105.5 − 7.5 = 98.
    EXPECT_EQ(barcode.GetRect(), (TRect{54, 98, 405, 113}));
    // Clearing horizontal leaves the rectangle as it is; the shape only changes once a different
    // index is set.
    barcode.SetHorizontal(0);
    barcode.SetBarSize(3);
    EXPECT_EQ(barcode.GetRect(), (TRect{54, 98, 405, 113})) << "the same index changes nothing";
    barcode.SetBarSize(2);
    // 304 x 13 turned: centre kept, (351 - 13) / 2 = 169 and (15 - 304) / 2 = -144.
    EXPECT_EQ(barcode.GetRect(), (TRect{223, -46, 236, 258}));

    barcode.SetZoom(2);
    const TRect screen = barcode.GetScreenRect();
    // Only the offset of the new screen rectangle counts; the width and height passed here do not
    // reach the stored size.
    barcode.SetScreenRect({screen.Left + 11, screen.Top - 3, screen.Left + 500, screen.Top + 5});
    // Moved by round(11 / 2) = 6 and round(-3 / 2) = -2, the size unchanged.
    EXPECT_EQ(barcode.GetRect(), (TRect{229, -48, 242, 256}));
    // A point inside the object gives the plain arrow, so no resize cursor is offered.
    EXPECT_EQ(barcode.GetCursor(screen.Left + 1, screen.Top + 1), Qt::ArrowCursor);
}

TEST_F(BarcodeObject, RecordOfEveryVersion) {
    TBarcodeRect barcode;
    barcode.SetRect({100, 100, 358, 111});
    barcode.SetBarSize(3);
    ObjectRecordWriter writer;
    barcode.SaveToStream(writer);
    // The record is four 32-bit little-endian coordinates (0x36 = 54, 0x62 = 98, 0x195 = 405, 0x71
    // = 113), then the trailing bytes 01 03 01.
    EXPECT_EQ(hexBytes(writer.bytes()), "36 00 00 00 62 00 00 00 95 01 00 00 71 00 00 00 01 03 01");

    const struct {
        std::int32_t version;
        const char* bytes;
        std::uint8_t visible;
    } cases[] = {
        {150, "36 00 00 00 62 00 00 00 95 01 00 00 71 00 00 00 00 02 00", 0},
        {200, "36 00 00 00 62 00 00 00 95 01 00 00 71 00 00 00 02 00", 1},
        {600, "36 00 00 00 62 00 00 00 95 01 00 00 71 00 00 00 00 02 00", 0},
    };
    // At version 200 the record lacks the leading flag byte, and the object loads as visible. At
    // 150 and 600 that byte is present and reads as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string bytes = fromHex(c.bytes);
        TBarcodeRect read;
        ObjectRecordReader reader(bytes, c.version);
        read.LoadFromStream(reader);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(read.GetVisible(), c.visible);
        EXPECT_EQ(read.GetSizeIndex(), 2);
        EXPECT_EQ(read.GetHorizontal(), 0);
        EXPECT_EQ(read.GetRect(), (TRect{54, 98, 405, 113})) << "the stored rectangle stands";
    }
}

TEST_F(BarcodeObject, AddressIsCutWithoutSplittingACharacter) {
    // Twenty kana repeated to 150 characters, each two bytes once converted, so 300 bytes in all,
    // well past the cut.
    QString kana;
    for (int i = 0; i < 150; ++i)
        kana += QChar(u'あ' + i % 20);
    // 127 characters fill 254 bytes: the 255th byte leads the 128th character.
    EXPECT_EQ(BarcodeAddressText(toAnsi(kana)), toAnsi(kana.left(127)));
    // A tab has no full-width form: the 255th byte ends the 127th character.
    EXPECT_EQ(BarcodeAddressText(toAnsi(u'\t' + kana)), toAnsi(u'\t' + kana.left(127)));
    // Half-width letters are made full width before the cut.
    EXPECT_EQ(BarcodeAddressText(AnsiString::fromAscii("1-2")), ansiFromUtf8("１－２"));
}

TEST_F(BarcodeObject, StandInDrawsTheBarsAlongTheLongSide) {
    TBarcodeRect barcode;
    make(barcode, programFolderText());
    ASSERT_FALSE(barcode.GetBitmap().isNull());
    const QImage horizontal = barcode.GetBitmap();
    // When horizontal, the long side runs along x; the tall case below checks the same ratio along
    // y.
    EXPECT_GT(horizontal.width(), 23 * horizontal.height());
    EXPECT_FALSE(QFile::exists(workFolder() + "Barcode.bmp")) << "the exchange file is removed";

    // Every bar crosses the middle row: 67 dark runs.
    int runs = 0;
    bool dark = false;
    for (int x = 0; x < horizontal.width(); ++x) {
        const bool pixel = qGray(horizontal.pixel(x, horizontal.height() / 2)) < 128;
        // A run is counted on each light-to-dark step, so a bar several pixels wide counts once.
        runs += pixel && !dark;
        dark = pixel;
    }
    EXPECT_EQ(runs, 67);

    barcode.Rotate180();
    // After Rotate180 the bitmap matches the previous one turned 180°, pixel for pixel.
    EXPECT_EQ(barcode.GetBitmap(), horizontal.transformed(QTransform().rotate(180)));

    TBarcodeRect tall;
    tall.SetHorizontal(0);
    make(tall, programFolderText());
    ASSERT_FALSE(tall.GetBitmap().isNull());
    EXPECT_GT(tall.GetBitmap().height(), 23 * tall.GetBitmap().width());

    barcode.MakeBarcode(AnsiString::fromAscii("12345"), AnsiString(), programFolderText(),
                        programFolderText() + "Dic/", workFolder());
    EXPECT_TRUE(barcode.GetBitmap().isNull()) << "a postal code of 5 digits gives no barcode";
}

// The ascender and descender halves of each bar, read at the middle of every dark run along the
// picture's middle row.
struct BarHalves {
    std::vector<bool> ascends;
    std::vector<bool> descends;
    friend bool operator==(const BarHalves&, const BarHalves&) = default;
};

BarHalves barHalvesOf(const QImage& bars) {
    const auto dark = [&bars](int x, int y) { return qGray(bars.pixel(x, y)) < 128; };
    BarHalves halves;
    // Bars are found on the middle row, where every bar is dark; each half is sampled one pixel in
    // from the top and bottom edges.
    const int middle = bars.height() / 2;
    for (int x = 0; x < bars.width(); ++x) {
        if (!dark(x, middle))
            continue;
        int end = x;
        while (end < bars.width() && dark(end, middle))
            ++end;
        // The middle of the run from x to end − 1: a run over columns 10 to 13 (end 14) gives (10
        // + 14 − 1) / 2 = 11.
        const int centre = (x + end - 1) / 2;
        halves.ascends.push_back(dark(centre, 1));
        halves.descends.push_back(dark(centre, bars.height() - 2));
        // Jumping to end means the loop's increment then skips the first light pixel after the
        // run.
        x = end;
    }
    return halves;
}

// zint's dump of a 4-state code: rows of hexadecimal bits, the ascenders, the tracker and the
// descenders, a bar on every other bit.
BarHalves barHalvesOfDump(const QString& dump) {
    const QStringList rows = dump.split(u'\n', Qt::SkipEmptyParts);
    BarHalves halves;
    // Any other row count gives empty halves, which then fail the caller's check for 67 bars.
    if (rows.size() != 3)
        return halves;
    const auto bitsOf = [](const QString& row) {
        std::vector<bool> bits;
        for (const QString& byte : row.split(u' ', Qt::SkipEmptyParts))
            for (int bit = 7; bit >= 0; --bit)
                bits.push_back(((byte.toInt(nullptr, 16) >> bit) & 1) != 0);
        return bits;
    };
    const std::vector<bool> top = bitsOf(rows[0]);
    const std::vector<bool> tracker = bitsOf(rows[1]);
    const std::vector<bool> bottom = bitsOf(rows[2]);
    // Bars sit on even bits only, and the first even bit without a tracker ends the code, so
    // padding after it is never read.
    for (std::size_t bit = 0; bit < tracker.size(); bit += 2) {
        if (!tracker[bit])
            break;
        halves.ascends.push_back(top[bit]);
        halves.descends.push_back(bottom[bit]);
    }
    return halves;
}

// zint's bars of the rules' data for a code (postal code and address number, at most 20
// characters).
BarHalves zintBars(const QString& zint, const QString& data) {
    QProcess process;
    process.start(zint, {QStringLiteral("--barcode=JAPANPOST"), QStringLiteral("--dump"),
                         QStringLiteral("--data=") + data});
    // Waits up to 30 seconds. A timeout or a nonzero exit records a failure with zint's error text
    // and returns empty halves.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << data.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    return barHalvesOfDump(QString::fromLatin1(process.readAllStandardOutput()));
}

// A postal dictionary as the postal-code stand-ins read it, naming the towns of some codes and
// two businesses' own codes.
QString writeTownDictionary() {
    const QString folder = folderOf(testRootFolder() + "/town-dic");
    QDir().mkpath(folder);
    QFile file(folder + "Postal.dic");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("P\t13\t東京都\tﾄｳｷｮｳﾄ\n"
                              "P\t04\t宮城県\tﾐﾔｷﾞｹﾝ\n"
                              "C\t13101\t千代田区\tﾁﾖﾀﾞｸ\t03\n"
                              "C\t13102\t中央区\tﾁｭｳｵｳｸ\t03\n"
                              "C\t04101\t仙台市青葉区\tｾﾝﾀﾞｲｼｱｵﾊﾞｸ\t022\n"
                              "T\t13101001000\t1020082\t一番町\tｲﾁﾊﾞﾝﾁｮｳ\t\t\t35.68\t139.74\n"
                              "T\t13102001000\t1040032\t八丁堀\tﾊｯﾁｮｳﾎﾞﾘ\t\t\t35.67\t139.77\n"
                              "O\t13101002000\t1008994\t大手町\tｵｵﾃﾏﾁ\t見本通信株式会社\tﾐﾎﾝﾂｳｼﾝ\n"
                              "O\t04101001000\t9808570\t本町\tﾎﾝﾁｮｳ\t見本県庁\tﾐﾎﾝｹﾝﾁｮｳ\n")
                   .toUtf8());
    // The two O rows carry the postal codes 100-8994 and 980-8570 that the business cases below
    // give as their data.
    return folder;
}

// The bars the library draws equal zint's for the data the rules give: numbers only after the
// town's name, the cut at the 20th character, a business's own code without an address number.
TEST_F(BarcodeObject, BarsEqualZintsForTheRulesData) {
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty())
        GTEST_SKIP() << "zint is not installed: no reference to compare the bars with";
    const QString towns = writeTownDictionary();
    const QString program = programFolderText() + "Dic/";
    // Bars compared: all 67, or where zint cannot write the code (it refuses to cut a letter in
    // half) those up to the last character zint takes, the start code and 19 characters.
    constexpr std::size_t AllBars = 67;
    // The start code takes 2 bars and each character 3, so 19 characters end at bar 2 + 57 = 59.
    constexpr std::size_t BarsUpTo19 = 2 + 19 * 3;
    const struct {
        const char* postalCode;
        const char* address;
        QString dicFolder;
        const char* data;
        std::size_t bars;
    } cases[] = {
        {"100-0005", "東京都千代田区丸の内二丁目22－10", program, "10000052-22-10", AllBars},
        {"102-0082", "東京都千代田区一番町10", towns, "102008210", AllBars},
        {"102-0082", "東京都千代田区一番町10", program, "102008210", AllBars},
        {"104-0032", "東京都中央区八丁堀三丁目5番1号", towns, "10400323-5-1", AllBars},
        {"104-0032", "東京都中央区八丁堀三丁目5番1号", program, "10400323-5-1", AllBars},
        {"106-0045", "東京都港区麻布十番一丁目2番3号", program, "10600451-2-3", AllBars},
        {"460-0001", "愛知県名古屋市中区三の丸三丁目1番2号", program, "46000013-1-2", AllBars},
        {"064-0804", "北海道札幌市中央区南四条西29丁目1524－23　第2郵便ハウス501", program,
         "064080429-1524-23-2-", AllBars},
        {"910-0067", "福井県福井市新田塚3丁目80－25　J1ビル2－B", program, "91000673-80-25J1-2",
         BarsUpTo19},
        {"910-0067", "福井県福井市新田塚3丁目5-2 グリーンハイツB棟203号室", program,
         "91000673-5-2B203", AllBars},
        {"104-0061", "東京都中央区銀座四丁目６－１６　４階", program, "10400614-6-16-4", AllBars},
        {"100-8994", "東京都千代田区大手町一丁目7－2", towns, "1008994", AllBars},
        {"980-8570", "宮城県仙台市青葉区本町三丁目8－1", towns, "9808570", AllBars},
        {"100-8901", "東京都千代田区丸の内一丁目1－1", program, "1008901", AllBars},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const BarHalves expected = zintBars(zint, QString::fromLatin1(c.data));
        // zint must always produce all 67 bars; only the comparison is shortened, never the
        // reference.
        ASSERT_EQ(expected.ascends.size(), AllBars);
        TBarcodeRect barcode;
        barcode.MakeBarcode(AnsiString::fromAscii(c.postalCode), ansiFromUtf8(c.address),
                            programFolderText(), c.dicFolder, workFolder());
        ASSERT_FALSE(barcode.GetBitmap().isNull());
        const BarHalves drawn = barHalvesOf(barcode.GetBitmap());
        ASSERT_EQ(drawn.ascends.size(), AllBars);
        // Keeps the first c.bars entries: 67 for most cases, and 59 where zint stops at the 19th
        // character.
        const auto first = [&c](const std::vector<bool>& bars) {
            return std::vector<bool>(bars.begin(), bars.begin() + static_cast<long>(c.bars));
        };
        EXPECT_EQ(first(drawn.ascends), first(expected.ascends));
        EXPECT_EQ(first(drawn.descends), first(expected.descends));
    }
}

TEST_F(BarcodeObject, MissingLibraryIsReportedOnceForAllObjects) {
    const QString empty = folderOf(testRootFolder() + "/empty");
    QDir().mkpath(empty);
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8("Lumoria.dll\r\nDLLのロードに失敗しました"));
    {
        TBarcodeRect first;
        TBarcodeRect second;
        make(first, empty);
        make(second, empty);
        EXPECT_TRUE(first.GetBitmap().isNull() && second.GetBitmap().isNull());
        // Both objects hold a reference even though loading failed. The count returns to zero when
        // they leave the block, which TearDown checks.
        EXPECT_EQ(BarcodeLibraryHolders(), 2);
        // A direct call while the library is not loaded returns NotLoaded. The single request
        // checked below shows that neither this call nor the second make raises another box.
        EXPECT_EQ(CreateBarcodeBitmap(AnsiString::fromAscii("1234567"), AnsiString(), 0, empty,
                                      empty, QString()),
                  LibraryResult::NotLoaded);
    }
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Lumoria.dll LoadLibrary Error");
}

TEST_F(BarcodeObject, LibraryWithoutTheEntryIsReleasedAgain) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8("CreateAdrsBar\r\n関数の割り当てに失敗しました"));
    EXPECT_EQ(LoadBarcodeLibrary(QStringLiteral(LUMORIA_WITHOUT_ENTRY_FOLDER)),
              LibraryResult::EntryMissing);
    // Once the entry lookup fails the library is released, so no holder remains.
    EXPECT_EQ(BarcodeLibraryHolders(), 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Lumoria.dll GetProcAddress Error");
}

} // namespace
