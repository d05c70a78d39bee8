/*
 * Tests THistoryData, a list of texts with dates kept in a little-endian file. The file holds a
 * 32-bit count, then one entry per text: a length byte (text length plus 8), an 8-byte double date
 * and the text bytes, each bitwise inverted. The helpers build these bytes independently, so tests
 * can compare exact file contents. A list is constructed with a path, a flag that when false
 * requires the file to exist, and an item size from 1 to 255. Load fills it, Unload empties it,
 * and Save writes it only while loaded.
 */
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "common/data/history_data.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/fixed_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal to the CP932 bytes the list stores.
AnsiString sj(std::string_view utf8) {
    return ansiFromUtf8(utf8);
}

// Two uppercase hex digits per byte, high nibble first, so failing comparisons print readable
// bytes.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes)
        out += {digits[byte >> 4], digits[byte & 15]};
    return out;
}

// Eight little-endian bytes, exactly as an entry stores its date.
std::string doubleHex(double value) {
    LittleEndianWriter writer;
    writer.writeDouble(value);
    return hex(writer.bytes());
}

// A stored entry as the file holds it.
std::string storedEntry(std::string_view text, double date) {
    LittleEndianWriter writer;
    // The cast wraps modulo 256. A 248-byte text gives 0x00 and a 255-byte text gives 0x07.
    writer.writeUInt8(static_cast<std::uint8_t>(text.size() + 8));
    writer.writeDouble(date);
    for (char byte : text)
        writer.writeUInt8(static_cast<std::uint8_t>(~static_cast<unsigned char>(byte)));
    return writer.bytes();
}

std::string storedCount(std::int32_t count) {
    LittleEndianWriter writer;
    writer.writeInt32(count);
    return writer.bytes();
}

constexpr double SomeDate = 45351.75; // 2024-02-29 18:00

class HistoryDataTest : public testing::Test {
protected:
    QString path(const QString& name = "Dptmnt.mtd") const { return folder.filePath(name); }

    void writeFile(const std::string& bytes, const QString& name = "Dptmnt.mtd") const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string readFile(const QString& name = "Dptmnt.mtd") const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    // The texts of a list, in order.
    static std::vector<AnsiString> textsOf(const THistoryData& list) {
        std::vector<AnsiString> texts;
        for (std::int32_t i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetItem(i));
        return texts;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(HistoryDataTest, GoldenBytesOfOneEntryAndOfAnEmptyList) {
    // The History/Sub folders do not exist yet: Save creates them. An empty list saves as just the
    // count 0.
    THistoryData list(path("History/Sub/Post.mtd"), true, 50);
    ASSERT_TRUE(list.Load());
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(hex(readFile("History/Sub/Post.mtd")), "00000000");

    EXPECT_EQ(list.Add(AnsiString::fromAscii("abc"), SomeDate), 0);
    ASSERT_TRUE(list.Save());
    // Trace: count 1, length byte 3+8 = 0x0B, the date, then "abc" inverted.
    EXPECT_EQ(hex(readFile("History/Sub/Post.mtd")),
              "01000000" + std::string("0B") + doubleHex(SomeDate) + "9E9D9C");
}

TEST_F(HistoryDataTest, MissingAndEmptyFilesLoadAsEmptyLists) {
    // With the flag true a missing file is allowed. Load then gives an empty list without creating
    // the file.
    THistoryData missing(path("Missing.mtd"), true, 10);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(missing.Load());
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_FALSE(QFile::exists(path("Missing.mtd")));

    // A zero-byte file loads as empty. Compare the two-byte file below, whose cut-short count
    // raises.
    writeFile("");
    THistoryData empty(path(), false, 10);
    EXPECT_TRUE(empty.Load());
    EXPECT_EQ(empty.GetCount(), 0);
    empty.Unload();
    EXPECT_FALSE(empty.IsLoaded());
}

// Loading and saving again gives the same bytes: order, dates and CP932 texts survive.
TEST_F(HistoryDataTest, LoadAndSaveKeepTheFileByteForByte) {
    // An empty text with a negative date and half-width katakana also come back unchanged, so Load
    // neither reorders, re-dates nor re-encodes.
    const std::string bytes = storedCount(3) + storedEntry(sj("営業部").bytes(), SomeDate) +
                              storedEntry("", -1.25) + storedEntry(sj("ｿﾌﾄ").bytes(), 0.5);
    writeFile(bytes);
    THistoryData list(path(), false, 100);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(textsOf(list), (std::vector{sj("営業部"), AnsiString(), sj("ｿﾌﾄ")}));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(hex(readFile()), hex(bytes));
}

TEST_F(HistoryDataTest, LengthByteWrapsForLongTexts) {
    // Item size 255 keeps the 255-byte text whole.
    THistoryData list(path(), true, 255);
    ASSERT_TRUE(list.Load());
    const AnsiString long248 = AnsiString::fromAscii(std::string(248, 'x'));
    const AnsiString long255 = AnsiString::fromAscii(std::string(255, 'y'));
    list.Add(long248, SomeDate);
    list.Add(long255, SomeDate);
    ASSERT_TRUE(list.Save());

    const std::string bytes = readFile();
    // The first length byte sits right after the 4-byte count. The second follows one entry of
    // 1+8+248 bytes.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 + 9 + 248]), 0x07);
    EXPECT_EQ(bytes.size(), 4u + 9 + 248 + 9 + 255);

    THistoryData reloaded(path(), false, 255);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(textsOf(reloaded), (std::vector{long248, long255}));
}

TEST_F(HistoryDataTest, InsertCutsAtTheItemSizeWithoutSplittingACharacter) {
    struct Case {
        const char* text;
        std::int32_t itemSize;
        const char* kept;
    } const cases[] = {
        {"あいう", 5, "あい"}, {"あいう", 6, "あいう"}, {"abcdefg", 5, "abcde"},
        {"aあ", 2, "a"},       {"あ", 1, ""},           {" x ", 10, "x"},
    };
    for (const auto& [text, itemSize, kept] : cases) {
        THistoryData list(path(), true, itemSize);
        ASSERT_TRUE(list.Load());
        list.Insert(0, sj(text), SomeDate);
        EXPECT_EQ(list.GetItem(0), sj(kept)) << text << " at " << itemSize;
    }
}

TEST_F(HistoryDataTest, TextsLoseSurroundingBlanksOnInsertAsOnLoad) {
    THistoryData list(path(), true, 20);
    ASSERT_TRUE(list.Load());
    // The leading space and trailing tab go on Add, and the saved file keeps the trimmed text.
    list.Add(sj(" 課長\t"), SomeDate);
    EXPECT_EQ(list.GetItem(0), sj("課長"));
    ASSERT_TRUE(list.Save());
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.GetItem(0), sj("課長"));
}

// What was inserted is found again after a save and a load, however the user typed it; an
// entry that another writer stored longer than the item size is cut as an insert cuts it.
TEST_F(HistoryDataTest, SavedAndLoadedListsHoldTheSameEntries) {
    const std::string tooLong = sj("営業部第一課").bytes();
    writeFile(storedCount(2) + storedEntry(tooLong, SomeDate) +
              storedEntry(" " + sj("ab　").bytes() + "\r\n", SomeDate));
    THistoryData list(path(), false, 10);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(textsOf(list), (std::vector{sj("営業部第一"), sj("ab　")}));

    // Includes blank-only and empty texts, case variants, a control byte and inputs that must be
    // cut.
    const char* const typed[] = {
        "  部長  ", "\tx\r\n", "あいうえおか", "abcdefghij k", "abcdefghi あ", "   ",
        "",         "ABC",     "abc",          "ｿﾌﾄ ",         "a\x01",
    };
    for (const char* text : typed)
        list.Add(sj(text), SomeDate);
    const std::vector<AnsiString> inMemory = textsOf(list);
    ASSERT_TRUE(list.Save());
    list.Unload();
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(textsOf(list), inMemory);
    for (const char* text : typed)
        EXPECT_NE(list.IndexOf(sj(text)), -1) << text;
    // Blank and empty inputs both become empty entries, so duplicates exist. IndexOf must return
    // an entry with the same text, not necessarily the same index.
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const std::int32_t found = list.IndexOf(list.GetItem(i));
        EXPECT_EQ(list.GetItem(found), list.GetItem(i)) << i;
    }
    EXPECT_EQ(list.GetItem(list.IndexOf(sj("abcdefghi あ"))), sj("abcdefghi"));
    // Matching is case-sensitive.
    EXPECT_NE(list.IndexOf(sj("ABC")), list.IndexOf(sj("abc")));
}

TEST_F(HistoryDataTest, EditingKeepsTheUsersOrder) {
    THistoryData list(path(), true, 10);
    ASSERT_TRUE(list.Load());
    const AnsiString a = AnsiString::fromAscii("ABC");
    const AnsiString b = AnsiString::fromAscii("abc");
    const AnsiString c = AnsiString::fromAscii("c");
    // Add appends and returns the new index. Insert at the count also appends, and duplicates are
    // kept.
    EXPECT_EQ(list.Add(a, SomeDate), 0);
    EXPECT_EQ(list.Add(b, SomeDate), 1);
    list.Insert(0, c, SomeDate);
    list.Insert(3, c, SomeDate); // at the count: appends
    EXPECT_EQ(textsOf(list), (std::vector{c, a, b, c}));
    EXPECT_EQ(list.IndexOf(b), 2);
    // IndexOf returns the first match: 0, not 3.
    EXPECT_EQ(list.IndexOf(c), 0);
    EXPECT_EQ(list.IndexOf(AnsiString::fromAscii("Abc")), -1);

    // Delete shifts the later entries up. Clear empties the list but leaves it loaded.
    list.Delete(0);
    EXPECT_EQ(textsOf(list), (std::vector{a, b, c}));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.IsLoaded());
}

TEST_F(HistoryDataTest, IndexesOutsideTheListRaise) {
    THistoryData list(path(), true, 10);
    ASSERT_TRUE(list.Load());
    list.Add(AnsiString::fromAscii("x"), SomeDate);
    // Each out-of-range index raises the same error and leaves the list unchanged.
    const auto expectIndexError = [](auto&& action) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const EHistoryDataError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8("Indexが範囲外です"));
        }
    };
    // Valid indexes are 0..count for Insert and 0..count-1 for GetItem and Delete.
    expectIndexError([&] { list.Insert(2, AnsiString(), SomeDate); });
    expectIndexError([&] { list.Insert(-1, AnsiString(), SomeDate); });
    expectIndexError([&] { list.GetItem(1); });
    expectIndexError([&] { list.GetItem(-1); });
    expectIndexError([&] { list.Delete(1); });
    EXPECT_EQ(list.GetCount(), 1);

    // An unloaded list has no entries and takes none.
    list.Unload();
    // The count is 0 here, so even index 0 is rejected.
    expectIndexError([&] { list.Insert(0, AnsiString(), SomeDate); });
    expectIndexError([&] { list.GetItem(0); });
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.IndexOf(AnsiString::fromAscii("x")), -1);
}

TEST_F(HistoryDataTest, DateZeroStandsForNow) {
    // FixedClock pins the current time. A date of 0 is replaced by that time when added. Bytes
    // 5..12 are the first entry's date, after the count and the length byte.
    const FixedClock clock(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
    THistoryData list(path(), true, 10);
    ASSERT_TRUE(list.Load());
    list.Add(AnsiString::fromAscii("a"), 0);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(readFile().substr(5, 8),
              storedEntry("", *encodeDateTime({2025, 5, 6, 7, 8, 9, 0})).substr(1, 8));
}

// Damage keeps the entries before it and reports the file; no count is trusted.
TEST_F(HistoryDataTest, DamagedFilesRaiseAfterKeepingTheEntriesBeforeTheDamage) {
    // No count is trusted: loading stops at the damage, keeps what it read, stays loaded and then
    // raises. With 0x7FFFFFFF one entry is kept. With -1 none is kept, although an entry follows.
    // "last entry cut short" keeps 11 of the second entry's 12 bytes.
    const std::string first = storedEntry("one", SomeDate);
    const std::string second = storedEntry("two", SomeDate);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;
    } const cases[] = {
        {"last entry cut short", storedCount(2) + first + second.substr(0, 11), 1},
        {"date cut short", storedCount(2) + first + second.substr(0, 4), 1},
        {"count far larger than the file", storedCount(0x7FFFFFFF) + first, 1},
        {"negative count", storedCount(-1) + first, 0},
        {"count cut short", std::string("\x01\x00", 2), 0},
    };
    for (const auto& [what, bytes, kept] : cases) {
        writeFile(bytes);
        THistoryData list(path(), false, 100);
        try {
            list.Load();
            ADD_FAILURE() << what << ": no error";
        } catch (const EHistoryDataError& error) {
            EXPECT_EQ(error.message(),
                      QString::fromUtf8("データが読み込めませんでした\r\n") + path())
                << what;
        }
        EXPECT_TRUE(list.IsLoaded()) << what;
        EXPECT_EQ(static_cast<std::size_t>(list.GetCount()), kept) << what;
    }
}

TEST_F(HistoryDataTest, ConstructorRejectsBadItemSizesAndMissingFiles) {
    // Any item size outside 1..255 raises ERangeError with the path appended.
    for (const std::int32_t itemSize : {0, 256, -1}) {
        try {
            THistoryData list(path(), true, itemSize);
            ADD_FAILURE() << itemSize;
        } catch (const ERangeError& error) {
            EXPECT_EQ(error.message(),
                      QString::fromUtf8("項目サイズには1～255の値を指定してください\r\n") + path());
        }
    }
    EXPECT_NO_THROW(THistoryData(path(), true, 1));
    EXPECT_NO_THROW(THistoryData(path(), true, 255));
    // With the flag false, a missing file raises at construction.
    try {
        THistoryData list(path(), false, 10);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("ファイルが見つかりません\r\n") + path());
    }
}

TEST_F(HistoryDataTest, AFolderInPlaceOfTheFileNeitherLoadsNorSaves) {
    // Load fails on a folder but still leaves an empty, loaded list. Save then fails too.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Dptmnt.mtd"));
    THistoryData list(path(), false, 10);
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Save());
}

TEST_F(HistoryDataTest, SavingAnUnloadedListLeavesTheFileAlone) {
    // Saving a list that was never loaded returns false and must not overwrite the file with an
    // empty list.
    writeFile(storedCount(1) + storedEntry("keep", SomeDate));
    THistoryData list(path(), false, 10);
    EXPECT_FALSE(list.Save());
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.GetItem(0), AnsiString::fromAscii("keep"));
}

TEST_F(HistoryDataTest, AFullDiscRaisesAndKeepsTheEarlierList) {
    THistoryData list(path(), true, 255);
    ASSERT_TRUE(list.Load());
    list.Add(AnsiString::fromAscii("kept"), SomeDate);
    ASSERT_TRUE(list.Save());
    const std::string earlier = readFile();
    // About 4 KB of entries, far beyond the 64-byte cap below. A failed Save must leave the
    // previously saved file unchanged.
    for (int i = 0; i < 20; ++i)
        list.Add(AnsiString::fromAscii(std::string(200, 'x')), SomeDate);
    {
        const FileSizeLimit full(64);
        EXPECT_THROW(list.Save(), EHistoryDataError);
    }
    EXPECT_EQ(readFile(), earlier);
}
