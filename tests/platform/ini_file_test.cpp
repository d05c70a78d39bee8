/*
 * Tests IniFile, which reads and writes Windows-style profile files holding CP932 bytes. The cases
 * cover case-insensitive lookup, number parsing, quoting, round trips of awkward names and values,
 * and refusal of writes the format cannot hold. They also cover how handles of one path share
 * pending changes, which are written once, and only when something changed. A failed save leaves
 * the old file byte for byte and keeps the changes for the next save. writeIniFile and readFile
 * put raw bytes in the home folder and read them back, so each test can compare the exact file
 * contents.
 */
#include "platform/ini_file.h"

#include "base/cp932_codec.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString writeIniFile(const QString& name, const std::string& bytes) {
    const QString path = QDir::home().filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

} // namespace

TEST(IniFile, ReadsAHandWrittenWindowsFile) {
    // Uses CRLF line ends, a comment line, blanks around "=", a trailing blank after a value, a
    // quoted value, an empty line, and a section name with a space.
    const std::string bytes = "; settings\r\n[BASE]\r\nDataPath = C:\\Data\\ \r\nCount=0x1F\r\n"
                              "Flag=1\r\nQuoted=\"  a b  \"\r\n\r\n[ADRS LIST]\r\nLeft=-12\r\n";
    const IniFile ini(writeIniFile("a.ini", bytes));
    // Section and key match regardless of case; the outer blanks are dropped but the trailing
    // backslash stays.
    EXPECT_EQ(ini.ReadString("base", "datapath", {}).bytes(), "C:\\Data\\");
    // The "0x" prefix reads as hex: 0x1F is 1*16+15 = 31.
    EXPECT_EQ(ini.ReadInteger("BASE", "Count", 0), 31);
    EXPECT_TRUE(ini.ReadBool("BASE", "Flag", false));
    // The quotes are removed and the blanks inside them kept.
    EXPECT_EQ(ini.ReadString("BASE", "Quoted", {}).bytes(), "  a b  ");
    EXPECT_EQ(ini.ReadInteger("Adrs List", "LEFT", 0), -12);
    EXPECT_EQ(ini.ReadInteger("ADRS LIST", "Missing", 7), 7);
    EXPECT_EQ(ini.ReadString("NOSUCH", "Left", AnsiString::fromAscii("d")).bytes(), "d");
}

TEST(IniFile, DefaultAppliesOnlyToMissingKeys) {
    // Only LF line ends here, so bare LF lines must parse too.
    const IniFile ini(writeIniFile("b.ini", "[S]\nEmpty=\nBad=12x\n"));
    // An empty value is still a present key, so it reads as "" and not as the default.
    EXPECT_EQ(ini.ReadString("S", "Empty", AnsiString::fromAscii("d")).bytes(), "");
    // An unreadable number reads as the default, as the class library's reader does.
    EXPECT_EQ(ini.ReadInteger("S", "Bad", 5), 5);
}

TEST(IniFile, ReadModifyWriteKeepsUnknownSectionsOrderAndCp932Values) {
    // The name is converted to CP932 bytes, so the file holds them exactly as written below.
    const std::string name = ansiFromUtf8("山田　太郎").bytes();
    const std::string bytes =
        "[ZETA]\r\nz=1\r\n; keep me\r\n[ALPHA]\r\nName=" + name + "\r\nb=2\r\na=3\r\n";
    const QString path = writeIniFile("c.ini", bytes);
    {
        IniFile ini(path);
        EXPECT_EQ(toWide(ini.ReadString("ALPHA", "Name", {})), QString::fromUtf8("山田　太郎"));
        // The existing section and key are found regardless of case; the line is replaced in place
        // and takes the spelling written, so "b=2" becomes "B=20".
        ini.WriteInteger("alpha", "B", 20);
        // A new key goes to the end of its section; a new section goes to the end of the file.
        ini.WriteBool("ALPHA", "New", true);
        ini.WriteString("NEW SECTION", "Key", ansiFromUtf8("値"));
    }
    // The file is written when the handle ends at the close of the block. The unknown section, its
    // comment and the original order survive byte for byte.
    EXPECT_EQ(readFile(path), "[ZETA]\r\nz=1\r\n; keep me\r\n[ALPHA]\r\nName=" + name +
                                  "\r\nB=20\r\na=3\r\nNew=1\r\n[NEW SECTION]\r\nKey=" +
                                  ansiFromUtf8("値").bytes() + "\r\n");
}

TEST(IniFile, DuplicatesGarbageAndMissingNewlineReadLikeTheProfileFunctions) {
    // Holds a duplicate key, a line of non-ASCII bytes, a repeated section, and a last line with
    // no line end.
    std::string garbage = "[S]\nk=first\nk=second\n\x01\xff\xfe=\x80\n[S]\nx=1\n[T]\nlast=9";
    // Appends NUL bytes straight after "9", so the last value runs into binary data.
    garbage += std::string("\0\0=\0", 4);
    const IniFile ini(writeIniFile("d.ini", garbage));
    EXPECT_EQ(ini.ReadString("S", "k", {}).bytes(), "first");
    EXPECT_EQ(ini.ReadInteger("T", "last", 0), 0); // "9" followed by binary bytes
    EXPECT_FALSE(ini.ValueExists("S", "x"));       // the first of two equal sections wins
    // The same unterminated line without the NULs reads as 9, so the missing newline is not what
    // made the read fail.
    const IniFile plain(writeIniFile("e.ini", "[T]\nlast=9"));
    EXPECT_EQ(plain.ReadInteger("T", "last", 0), 9);
}

TEST(IniFile, MissingFileReadsEmptyAndSectionsCanBeErased) {
    // A file that does not exist reads as having no sections; the writes build it in memory.
    IniFile ini(QDir::home().filePath("none.ini"));
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("A", "k", AnsiString::fromAscii("v"));
    ini.WriteString("B", "k", AnsiString::fromAscii("v"));
    // "a" erases section A regardless of case.
    ini.EraseSection("a");
    // Deleting B's only key leaves its header behind, and the header is still written.
    ini.DeleteKey("B", "K");
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(readFile(ini.fileName()), "[B]\r\n");
}

TEST(IniFile, IntegersReadAsTheClassLibraryReadsThem) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Blanks around a number are allowed, and "0x" and "$" mean hex. A 32-bit hex pattern wraps,
    // so 0xFFFFFFFF gives -1. A decimal past INT32_MAX, an empty text and a fraction fail.
    const Case cases[] = {{"42", true, 42},   {" -7 ", true, -7},       {"0x10", true, 16},
                          {"$ff", true, 255}, {"0xFFFFFFFF", true, -1}, {"2147483648", false, 0},
                          {"", false, 0},     {"1.5", false, 0}};
    for (const auto& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(parseIniInteger(c.text, value), c.ok) << c.text;
        // The value is checked only on success; after a failure its contents are left unspecified.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(IniFile, SectionNamesMayEndInATrailByteLikeABracket) {
    // "ゾ" is 0x83 0x5D: its trail byte is "]".
    const AnsiString zone = ansiFromUtf8("ゾーン表");
    // The character comes last here, so the header ends in two "]" bytes in a row, and only the
    // second one closes it.
    const AnsiString other = ansiFromUtf8("住所録ゾ");
    const std::string bytes =
        "[" + zone.bytes() + "]\r\nk=1\r\n[" + other.bytes() + "]\r\nk=2\r\n[B]\r\nk=3\r\n";
    IniFile ini(writeIniFile("f.ini", bytes));
    // Sections are listed in file order.
    EXPECT_EQ(ini.ReadSections(), (std::vector{zone, other, AnsiString::fromAscii("B")}));
    EXPECT_EQ(ini.ReadInteger(zone.bytes(), "k", 0), 1);
    EXPECT_EQ(ini.ReadInteger(other.bytes(), "k", 0), 2);
    ini.WriteInteger(zone.bytes(), "k", 4);
    EXPECT_TRUE(ini.UpdateFile());
    // Rewriting one value leaves the bytes of the other headers and lines unchanged.
    EXPECT_EQ(readFile(ini.fileName()),
              "[" + zone.bytes() + "]\r\nk=4\r\n[" + other.bytes() + "]\r\nk=2\r\n[B]\r\nk=3\r\n");
}

TEST(IniFile, EverythingTheFormatCarriesReadsBackExactlyAsWritten) {
    // Values with outer blanks or outer quotes are stored in quotes; the rest as they are. Each
    // write goes to the file when its handle ends; a handle opened after that reads the file.
    const QString path = QDir::home().filePath("g.ini");
    // The section holds a "[", and the key holds a blank, ";", brackets and a double-byte
    // character, so both round trip only if writer and reader agree on where each name ends.
    const std::string section = ansiFromUtf8("ゾーン表[2").bytes();
    const std::string key = ansiFromUtf8("表示 ゾ;a[b]").bytes();
    // Ends in a lead byte with no trail byte after it.
    const std::string loneLead = "abc\x82";
    const std::string values[] = {
        " a b ",
        "\"x\"",
        "' y '",
        "\"z",
        "",
        "\"",
        "''",
        " \" ",
        "\t\t",
        "a=b",
        "; no",
        "[NOT]",
        "x]y",
        loneLead,
        "C:\\Data\\",
        "\"a\" b",
        std::string("x\0y", 3),
        ansiFromUtf8("ゾ　").bytes(),
    };
    for (const std::string& value : values) {
        {
            IniFile ini(path);
            ini.WriteString(section, key, AnsiString::fromBytes(value));
            // The value is read back through the same handle before the save, then through a fresh
            // handle after the block.
            EXPECT_EQ(ini.ReadString(section, key, {}).bytes(), value) << value;
            ASSERT_TRUE(ini.UpdateFile());
        }
        EXPECT_EQ(IniFile(path).ReadString(section, key, {}).bytes(), value) << value;
    }
    // Covers an empty section name, brackets, a leading ";" or "=", a trailing ";", a double-byte
    // key and a lone lead byte inside a key.
    const std::vector<std::pair<std::string, std::string>> names{
        {"", "k"},
        {"a[b", "k]"},
        {"; s", "a b"},
        {"=x", "k;"},
        {"S", ansiFromUtf8("ゾ").bytes()},
        {"Long Name", "x\x82y"},
    };
    std::vector<AnsiString> sections;
    for (const auto& [sectionName, keyName] : names) {
        {
            IniFile ini(path);
            ini.WriteString(sectionName, keyName, AnsiString::fromAscii("v"));
            // Kept from the last writing handle, so the final check compares the list held in
            // memory against the list a fresh handle reads from the file.
            sections = ini.ReadSections();
        }
        const IniFile fresh(path);
        EXPECT_EQ(fresh.ReadString(sectionName, keyName, {}).bytes(), "v") << sectionName;
        const auto keys = fresh.ReadSection(sectionName);
        EXPECT_NE(std::find(keys.begin(), keys.end(), AnsiString::fromBytes(keyName)), keys.end())
            << sectionName << " " << keyName;
    }
    EXPECT_EQ(IniFile(path).ReadSections(), sections);
}

TEST(IniFile, WritesTheFormatCannotCarryAreRefusedAndChangeNothing) {
    const std::string before = "[BASE]\r\nDataPath=/home/data/\r\nAdrsName=book\r\n";
    const QString path = writeIniFile("h.ini", before);
    IniFile ini(path);
    // Only the lead byte of a double-byte character; a section name ending in it is refused below.
    const std::string lead = ansiFromUtf8("名").bytes().substr(0, 1);
    const struct {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"BASE", "AdrsName", "x\r\n[BASE]\r\nDataPath=/elsewhere/"},
        {"BASE", "AdrsName", "a\rb"},
        {"BASE", "AdrsName", "a\nb"},
        {"BASE", "AdrsName", "a\r\n"},
        {"BASE", "a=b", "v"},
        {"BASE", ";k", "v"},
        {"BASE", "[k", "v"},
        {"BASE", " k", "v"},
        {"BASE", "k\t", "v"},
        {"BASE", "", "v"},
        {"BASE", "k\n", "v"},
        {"a]b", "k", "v"},
        {"a\nb", "k", "v"},
        {"BASE\r", "k", "v"},
        {" BASE", "k", "v"},
        {"BASE ", "k", "v"},
        {ansiFromUtf8("住所").bytes() + lead, "k", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ini.WriteString(c.section, c.key, AnsiString::fromBytes(c.value)),
                     EIniFileError)
            << c.section << "/" << c.key << "/" << c.value;
    }
    EXPECT_THROW(ini.WriteInteger("BASE", "a=b", 1), EIniFileError);
    EXPECT_THROW(ini.WriteBool("x]", "k", true), EIniFileError);
    // After every refusal, both the file and the serialized contents match the original bytes, so
    // a refused write leaves no partial change behind.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(ini.serialize(), before);
    EXPECT_EQ(ini.ReadString("BASE", "AdrsName", {}).bytes(), "book");
    try {
        ini.WriteString("BASE", "AdrsName", AnsiString::fromAscii("a\r\nb"));
    } catch (const EIniFileError& error) {
        // The error message carries the file's path as well as the wording checked next.
        EXPECT_TRUE(error.message().contains(path)) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8("改行"))) << error.what();
    }
}

namespace {

// The file's inode and modification time: a rewrite through a renamed temporary file changes
// both.
std::pair<ino_t, std::int64_t> fileIdentity(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Combines seconds and nanoseconds into one count (sec * 1000000000 + nsec), so even a rewrite
    // within the same second shows up.
    return {info.st_ino, std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

} // namespace

TEST(IniFile, HandlesOfOneFileShareItAndTheLastOneWritesItOnce) {
    const QString path = writeIniFile("shared.ini", "[A]\r\nk=1\r\n");
    {
        IniFile first(path);
        // This change is pending in the shared state and not yet on disc.
        first.WriteInteger("A", "k", 2);
        {
            // A reader opened meanwhile sees the write, though the file does not hold it yet.
            IniFile second(path);
            EXPECT_EQ(second.ReadInteger("A", "k", 0), 2);
            second.WriteString("B", "x", AnsiString::fromAscii("y"));
        }
        // Though the inner handle has ended, the outer one still lives, so nothing has reached the
        // file yet.
        EXPECT_EQ(readFile(path), "[A]\r\nk=1\r\n");
        EXPECT_EQ(first.ReadString("B", "x", {}).bytes(), "y");
    }
    // Once the last handle of the path ends, the changes from both handles are written together.
    EXPECT_EQ(readFile(path), "[A]\r\nk=2\r\n[B]\r\nx=y\r\n");
}

TEST(IniFile, WritesThatChangeNothingLeaveTheFileAlone) {
    // Blanks around "=" and a quoted value: bytes a rewrite would change.
    const QString path = writeIniFile("same.ini", "[A]\r\nk = 1\r\nName=\"  x \"\r\n");
    const auto before = fileIdentity(path);
    {
        IniFile ini(path);
        // "k = 1" already reads as 1, so writing 1 counts as no change.
        ini.WriteInteger("a", "K", 1);
        ini.WriteString("A", "Name", AnsiString::fromAscii("  x "));
        ini.DeleteKey("A", "Missing");
        ini.EraseSection("Missing");
        // With nothing to write, UpdateFile still reports success.
        EXPECT_TRUE(ini.UpdateFile());
    }
    // The same inode and modification time show that the file was not rewritten at all.
    EXPECT_EQ(fileIdentity(path), before);
    EXPECT_EQ(readFile(path), "[A]\r\nk = 1\r\nName=\"  x \"\r\n");
}

TEST(IniFile, AFileRewrittenElsewhereIsReadAgainUnlessChangesArePending) {
    const QString path = writeIniFile("outside.ini", "[A]\r\nk=1\r\n");
    // This handle stays open, so the shared state for the path was read before the outside
    // rewrite.
    const IniFile reader(path);
    writeIniFile("outside.ini", "[A]\r\nk=22\r\n");
    // With no changes pending, a changed file is read again, so a new handle sees 22.
    EXPECT_EQ(IniFile(path).ReadInteger("A", "k", 0), 22);

    IniFile writer(path);
    writer.WriteInteger("A", "mine", 5);
    writeIniFile("outside.ini", "[A]\r\nk=333\r\n");
    // With a change pending, the outside rewrite is not read, and the pending value still reads
    // back.
    EXPECT_EQ(IniFile(path).ReadInteger("A", "mine", 0), 5);
}

TEST(IniFile, AFailedSavePointKeepsTheChangesForTheNextOne) {
    const QString folder = QDir::home().filePath("later");
    // The folder does not exist yet, so the first save cannot create the file.
    IniFile ini(folder + "/late.ini");
    ini.WriteInteger("A", "k", 7);
    EXPECT_FALSE(ini.UpdateFile());
    // The failed save keeps the change in memory.
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 7);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Once the folder exists, the next save writes what was pending.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(readFile(folder + "/late.ini"), "[A]\r\nk=7\r\n");
}

// A full disc refuses the write of a large file at once, and the last buffered bytes of a small
// one only at the flush; either way the settings file must stay as it was.
TEST(IniFile, ASaveTheDiscRefusesPartWayKeepsTheOldFileByteForByte) {
    struct Case {
        const char* what;
        int values;
        // Bytes the disc takes; a negative count is that many bytes short of the new file.
        long long limit;
    };
    // With a limit of -1, the disc takes one byte less than the new file; for a 500-byte file,
    // that is 499 bytes.
    const Case cases[] = {
        {"small file, nothing fits", 1, 0},
        {"small file, refused at the flush", 3, 20},
        {"small file, all but the last byte fits", 3, -1},
        {"large file, refused at the write", 4000, 30'000},
        {"large file, all but the last byte fits", 4000, -1},
    };
    const QDir folder(QDir::home().filePath(QStringLiteral("full disc")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // The old file holds non-ASCII bytes, so it is compared byte for byte.
    const std::string old = "[OLD]\r\nkept=\x93\xfa\x96\x7b\r\n";
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("Zelmot215.ini"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old.data(), static_cast<qint64>(old.size())), old.size());
        }
        IniFile ini(path);
        // Erasing OLD and writing NEW makes the new contents differ entirely from the old.
        ini.EraseSection("OLD");
        for (int i = 0; i < c.values; ++i)
            ini.WriteInteger("NEW", "Value" + std::to_string(i), i);
        const auto size = static_cast<long long>(ini.serialize().size());
        {
            // The limit holds only inside this block, so the retry after it has room.
            const FileSizeLimit full(static_cast<rlim_t>(c.limit < 0 ? size + c.limit : c.limit));
            EXPECT_FALSE(ini.UpdateFile()) << c.what;
        }
        EXPECT_TRUE(readFile(path) == old) << c.what << ": the settings file was replaced";
        // Hidden files are listed too, so this shows that no temporary file was left behind next
        // to the settings file.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Zelmot215.ini")})
            << c.what;
        // The changes survived the failed save and are written now.
        EXPECT_TRUE(ini.UpdateFile()) << c.what;
        EXPECT_TRUE(readFile(path) == ini.serialize()) << c.what << ": not saved afterwards";
    }
}
