/*
 * Tests the binary document helpers: byte complementing, a header of complemented magic text and a
 * little-endian version, count-prefixed complemented strings, fixed-width length-prefixed short
 * texts, and saving files through a "$$"-prefixed backup. The readers return nullopt and leave the
 * reader's position unchanged when the bytes cannot hold what they describe, while a damaged
 * short-text length is clamped to its field. The DocumentFile fixture gives each test its own
 * temporary folder, and its file list shows that no backup or partial file survives a save,
 * whether it succeeds or fails.
 */
#include "base/binary_document.h"
#include "tests/support/file_size_limit.h"

#include "tests/support/sample_text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Much longer than the 16 bytes the failing-save tests allow under FileSizeLimit, so writing it
// cannot succeed there.
const std::string TooLong(4096, 'x');

std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

} // namespace

TEST(BinaryDocument, ComplementInvertsEveryByteAndIsItsOwnInverse) {
    // Each byte becomes 0xFF minus itself: 0x5A gives 0xA5 and 0x82 gives 0x7D.
    EXPECT_EQ(complementBytes(bytesOf({0x00, 0xFF, 0x5A, 0x82})),
              bytesOf({0xFF, 0x00, 0xA5, 0x7D}));
    const std::string text("Zelmot Layout File");
    EXPECT_EQ(complementBytes(complementBytes(text)), text);
    EXPECT_EQ(complementBytes(""), "");
}

TEST(BinaryDocument, HeaderIsTheComplementedMagicAndTheVersion) {
    LittleEndianWriter writer;
    writeDocumentHeader(writer, "Zelmot Card File", 600);
    // The magic has 16 characters, each complemented into one byte, and the version adds 4 bytes,
    // making 20.
    ASSERT_EQ(writer.bytes().size(), 20u);
    EXPECT_EQ(writer.bytes().substr(0, 3), bytesOf({~'Z' & 0xFF, ~'e' & 0xFF, ~'l' & 0xFF}));
    // 600 is 0x258, stored low byte first as 58 02 00 00.
    EXPECT_EQ(writer.bytes().substr(16), bytesOf({0x58, 0x02, 0x00, 0x00}));

    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(readDocumentHeader(reader, "Zelmot Card File"), 600);
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryDocument, AnotherMagicOrAShortHeaderReadsNothingAndKeepsThePosition) {
    LittleEndianWriter writer;
    writeDocumentHeader(writer, "Zelmot Label File", 600);
    const std::string whole = writer.bytes();
    struct Case {
        std::string bytes;
        std::string_view magic;
    };
    const Case cases[] = {
        {whole, "Zelmot Layout File"},                                    // same length, other text
        {whole, "Zelmot Card File"},                                      // a shorter, other magic
        {whole.substr(0, 19), "Zelmot Label File"},                       // the version cut short
        {whole.substr(0, 5), "Zelmot Label File"},                        // the magic cut short
        {std::string("Zelmot Label File") + "XXXX", "Zelmot Label File"}, // not complemented
    };
    for (const Case& c : cases) {
        LittleEndianReader reader(c.bytes);
        EXPECT_EQ(readDocumentHeader(reader, c.magic), std::nullopt) << c.magic;
        // On each refusal the reader stays at 0, even when some magic bytes had already matched.
        EXPECT_EQ(reader.position(), 0u) << c.magic;
    }
}

TEST(BinaryDocument, InvertedStringsStoreACountAndComplementedUnits) {
    LittleEndianWriter writer;
    writeInvertedAnsiString(writer, ansiBytes("\x93\x8c"
                                              "A"));
    writeInvertedWideString(writer, QString::fromUtf8("亜b"));
    writeInvertedAnsiString(writer, {});
    writeInvertedWideString(writer, {});
    // The ANSI count is 3 bytes, and 0x93 0x8C 0x41 complement to 6C 73 BE. The wide count is 2
    // units: U+4E9C is stored as 9C 4E and complemented to 63 B1, and 'b' is stored as 62 00 and
    // complemented to 9D FF. Each empty string is just a zero count.
    EXPECT_EQ(writer.bytes(), bytesOf({3, 0, 0, 0, 0x6C, 0x73, 0xBE,       // ANSI
                                       2, 0, 0, 0, 0x63, 0xB1, 0x9D, 0xFF, // wide
                                       0, 0, 0, 0, 0,    0,    0,    0}));

    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(readInvertedAnsiString(reader), ansiBytes("\x93\x8c"
                                                        "A"));
    EXPECT_EQ(readInvertedWideString(reader), QString::fromUtf8("亜b"));
    EXPECT_EQ(readInvertedAnsiString(reader), AnsiString());
    EXPECT_EQ(readInvertedWideString(reader), QString());
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryDocument, InvertedStringsRefuseCountsTheBytesCannotHold) {
    // The count is read as a signed 32-bit little-endian value, so 0xFFFFFFFF is -1 and 0x7FFFFFFF
    // is far more than the bytes that follow.
    const std::string cases[] = {
        bytesOf({3, 0, 0, 0, 0xBE, 0xBE}),       // one byte short
        bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xBE}), // negative
        bytesOf({0xFF, 0xFF, 0xFF, 0x7F}),       // huge
        bytesOf({2, 0}),                         // the count itself cut short
    };
    for (const std::string& bytes : cases) {
        LittleEndianReader reader(bytes);
        EXPECT_EQ(readInvertedAnsiString(reader), std::nullopt);
        EXPECT_EQ(reader.position(), 0u);
    }
    // Two wide units need four bytes.
    const std::string wide = bytesOf({2, 0, 0, 0, 0x9E, 0xFF, 0x9D});
    LittleEndianReader reader(wide);
    EXPECT_EQ(readInvertedWideString(reader), std::nullopt);
    EXPECT_EQ(reader.position(), 0u);
}

TEST(BinaryDocument, ShortTextFieldsAreFixedWidthAndBoundedByTheirCapacity) {
    LittleEndianWriter writer;
    writeShortText(writer, ShortText<5>(ansiBytes("ab")));
    writeShortText(writer, ShortText<3>(ansiBytes("abcdef")));
    // A field takes one length byte plus its capacity. "ab" in a 5-field is zero-padded to 6
    // bytes, and "abcdef" in a 3-field is cut to "abc" with length 3.
    EXPECT_EQ(writer.bytes(), bytesOf({2, 'a', 'b', 0, 0, 0, 3, 'a', 'b', 'c'}));

    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(readShortText<5>(reader), ShortText<5>(ansiBytes("ab")));
    EXPECT_EQ(readShortText<3>(reader), ShortText<3>(ansiBytes("abc")));

    // A length byte beyond the field takes the field; the bytes behind a text are ignored.
    const std::string damaged = bytesOf({9, 'x', 'y', 'z', 3, 'a', 'b', 'c', '!'});
    LittleEndianReader damagedReader(damaged);
    EXPECT_EQ(readShortText<3>(damagedReader), ShortText<3>(ansiBytes("xyz")));
    EXPECT_EQ(readShortText<4>(damagedReader), ShortText<4>(ansiBytes("abc")));
    // The two reads took 4 + 5 bytes and nothing remains, so a third field reads as nullopt.
    EXPECT_EQ(readShortText<4>(damagedReader), std::nullopt);
}

class DocumentFile : public testing::Test {
protected:
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    // Dereferences the read result, so it is only called for files the test knows exist.
    static std::string contents(const QString& path) { return *readDocumentFile(path); }
    static void put(const QString& path, std::string_view bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QStringList entries() const {
        // Hidden files are listed too, so a leftover "$$" backup or partial file would show up
        // here.
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir folder_;
};

TEST_F(DocumentFile, SavingOverAnEarlierFileLeavesNoBackupBehind) {
    const QString file = path("宛名.gpl");
    ASSERT_TRUE(saveDocumentFile(file, "first"));
    EXPECT_EQ(contents(file), "first");
    ASSERT_TRUE(saveDocumentFile(file, "second"));
    EXPECT_EQ(contents(file), "second");
    // After the second save only the document itself remains, with no "$$" copy beside it.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("宛名.gpl")});
    // The backup lives in the same folder, named with "$$" before the file name.
    EXPECT_EQ(documentBackupPath(file), path("$$宛名.gpl"));
}

TEST_F(DocumentFile, AStaleBackupIsKeptDuringTheSaveAndDeletedAfterIt) {
    const QString file = path("a.gpd");
    put(file, "current");
    put(documentBackupPath(file), "stale");
    ASSERT_TRUE(saveDocumentFile(file, "new"));
    EXPECT_EQ(contents(file), "new");
    // The stale "$$" file is gone once the save succeeds.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.gpd")});
}

TEST_F(DocumentFile, AFailedSaveLeavesTheEarlierFileInPlace) {
    const QString file = path("a.gpa");
    put(file, "earlier");
    {
        // The limit holds only inside this block, and both the backed-up save and the plain
        // whole-file write must report failure under it.
        const FileSizeLimit full(16);
        EXPECT_FALSE(saveDocumentFile(file, TooLong));
        EXPECT_FALSE(writeWholeFile(file, TooLong));
    }
    // The earlier contents survive, and nothing else is left in the folder.
    EXPECT_EQ(contents(file), "earlier");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.gpa")});
}

TEST_F(DocumentFile, AFailedSavePutsTheBackupOfAnInterruptedSaveBack) {
    // An interrupted save left only the "$$" copy; the path itself is taken by a folder, so
    // the new file cannot be put in place.
    const QString file = path("b.gpl");
    put(documentBackupPath(file), "kept");
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    EXPECT_FALSE(saveDocumentFile(file, "new"));
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_EQ(contents(documentBackupPath(file)), "kept");

    ASSERT_TRUE(QDir(file).removeRecursively());
    {
        const FileSizeLimit full(16);
        EXPECT_FALSE(saveDocumentFile(file, TooLong));
    }
    // With the folder removed, the failing save puts the "$$" copy back under the document's own
    // name instead of leaving it as a backup.
    EXPECT_EQ(contents(file), "kept");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("b.gpl")});
}

TEST_F(DocumentFile, WholeFilesAreWrittenWithTheirFolder) {
    const QString file = path("Other/Sub/CstmL.fmt");
    // The bytes hold a NUL, so their length is given explicitly, and the Other/Sub folders do not
    // yet exist.
    ASSERT_TRUE(writeWholeFile(file, std::string("\x00\x01", 2)));
    EXPECT_EQ(contents(file), std::string("\x00\x01", 2));
    ASSERT_TRUE(writeWholeFile(file, "x"));
    EXPECT_EQ(contents(file), "x");
    // A missing file reads as nullopt rather than as empty contents.
    EXPECT_EQ(readDocumentFile(path("missing")), std::nullopt);
}
