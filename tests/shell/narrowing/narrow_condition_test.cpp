/*
 * Round-trips narrowing conditions and named search patterns through their files and checks the
 * bytes against hex strings. WriteSearchList and ReadSearchList handle one condition set, and
 * WriteSearchPatterns and ReadSearchPatterns handle a list of named sets. Each test writes into
 * the test root folder through fileIn and reads the file back with the matching reader. Damaged
 * files come from writeBytes and must read as no conditions. Writing an empty set or list deletes
 * the file, and a list too long to count in one byte is not written at all.
 */
#include "shell/narrowing/narrow_condition.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every test reuses the same file names under the test root, so each test overwrites whatever an
// earlier one left there.
QString fileIn(const char* name) {
    return QString::fromStdString(testRootFolder()) + "/" + name;
}

std::string readBytes(const QString& path) {
    // A missing file reads as the text "<missing>", so a hex comparison fails on a visible value
    // instead of on an empty one.
    return readDocumentFile(path).value_or(std::string("<missing>"));
}

void writeBytes(const QString& path, std::string_view bytes) {
    // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
    // running after a failed write.
    ASSERT_TRUE(writeWholeFile(path, bytes));
}

// One condition of each kind: a text with double-byte characters, a negated choice and a
// year-month range, joined with OR.
TNarrowConditions threeKinds() {
    TNarrowConditions conditions;
    conditions.Items.push_back({11, NarrowKind::Text, ansiFromUtf8("東京ABC"), 0, 0, 1, false});
    conditions.Items.push_back({9, NarrowKind::Choice, {}, 1, 0, -1, true});
    // The year-month range keeps its bounds as yyyymm numbers, 200103 to 201005, and has no match
    // mode (-1).
    conditions.Items.push_back({4, NarrowKind::YearMonthRange, {}, 200103, 201005, -1, false});
    conditions.MatchAll = false;
    return conditions;
}

// The same image is reused as the middle of the pattern file's expected bytes, so a change to the
// condition format changes both tests.
constexpr const char* ThreeKindsBytes = "03 "
                                        "0B 00 07 00 00 00 93 8C 8B 9E 41 42 43 01 00 "
                                        "09 01 01 00 00 00 FF 01 "
                                        "04 0B A7 0D 03 00 2D 11 03 00 FF 00 "
                                        "00";

TEST(SearchList, OneConditionOfEachKindToTheByteAndBack) {
    const QString path = fileIn("Search.lst");
    ASSERT_TRUE(WriteSearchList(path, threeKinds()));
    EXPECT_EQ(hexBytes(readBytes(path)), ThreeKindsBytes);
    const std::optional<TNarrowConditions> read = ReadSearchList(path);
    ASSERT_TRUE(read);
    // Equality after the round trip shows that every field survives the file, MatchAll false
    // included.
    EXPECT_EQ(*read, threeKinds());
}

TEST(SearchList, NoConditionsDeleteTheFile) {
    const QString path = fileIn("Search.lst");
    ASSERT_TRUE(WriteSearchList(path, threeKinds()));
    // An empty set returns true and removes the file written just before, instead of writing an
    // empty one.
    EXPECT_TRUE(WriteSearchList(path, {}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(WriteSearchList(path, {})); // nothing to delete is no failure
    // With no file, the reader gives no value at all rather than an empty set.
    EXPECT_FALSE(ReadSearchList(path));
}

TEST(SearchList, HostileFilesGiveNoConditions) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Builds a one-condition text file whose length field and following bytes vary by case; the
    // first three bytes stay the same in every case built here.
    auto text = [](std::string lengthBytes, std::string rest) {
        return std::string("\x01\x00\x00", 3) + lengthBytes + rest;
    };
    const std::vector<Case> cases = {
        {"item 34", std::string("\x01\x22\x00\x00\x00\x00\x00\xFF\x00\x01", 10)},
        {"kind 2", std::string("\x01\x00\x02\xFF\x00\x01", 6)},
        {"kind of another item", std::string("\x01\x00\x01\x00\x00\x00\x00\xFF\x00\x01", 10)},
        {"choice outside its list", std::string("\x01\x02\x01\x01\x00\x00\x00\xFF\x00\x01", 10)},
        {"negative choice", std::string("\x01\x09\x01\xFF\xFF\xFF\xFF\xFF\x00\x01", 10)},
        {"length 0x7FFFFFFF", text(std::string("\xFF\xFF\xFF\x7F", 4), "AB")},
        {"negative length", text(std::string("\xFE\xFF\xFF\xFF", 4), "AB")},
        {"length past the end", text(std::string("\x05\x00\x00\x00", 4), "ABC")},
        {"match 3", text(std::string("\x01\x00\x00\x00", 4), std::string("A\x03\x00\x01", 4))},
        {"no match-all byte",
         text(std::string("\x01\x00\x00\x00", 4), std::string("A\x00\x00", 3))},
        {"empty file", std::string()},
    };
    const QString path = fileIn("Search.lst");
    // All cases share one file and one expectation, so SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        EXPECT_FALSE(ReadSearchList(path));
    }
    // The well-formed shape the cases above damage reads.
    writeBytes(path, text(std::string("\x01\x00\x00\x00", 4), std::string("A\x00\x00\x01", 4)));
    ASSERT_TRUE(ReadSearchList(path));
    EXPECT_EQ(ReadSearchList(path)->Items.at(0).Text, AnsiString::fromAscii("A"));
}

TEST(SearchPatterns, TwoPatternsToTheByteAndADamagedThirdKeepsTheFirstTwo) {
    TNarrowConditions single;
    single.Items.push_back({0, NarrowKind::Text, AnsiString::fromAscii("C1"), 0, 0, 0, false});
    const std::vector<TSearchPattern> patterns = {{ansiFromUtf8("得意先"), threeKinds()},
                                                  {AnsiString::fromAscii("A"), single}};
    const QString path = fileIn("Search.ptn");
    ASSERT_TRUE(WriteSearchPatterns(path, patterns));
    // The pattern file encloses the list image of each pattern, so a pattern's conditions share
    // the search list's format.
    const std::string expected = std::string("02 06 93 BE 88 D3 90 E6 ") + ThreeKindsBytes +
                                 " 01 41 01 00 00 02 00 00 00 43 31 00 00 01";
    const std::string bytes = readBytes(path);
    EXPECT_EQ(hexBytes(bytes), expected);
    EXPECT_EQ(ReadSearchPatterns(path), patterns);

    // A third pattern announced but cut inside its block.
    std::string damaged = bytes;
    // Raising the count to 3 and appending a block cut short leaves one incomplete pattern; the
    // reader keeps the two complete ones instead of discarding everything.
    damaged[0] = '\x03';
    damaged += std::string("\x01"
                           "B"
                           "\x01\x00\x00\x09\x00\x00\x00"
                           "AB",
                           11);
    writeBytes(path, damaged);
    EXPECT_EQ(ReadSearchPatterns(path), patterns);

    // An empty list deletes the file, and with no file the reader returns an empty vector.
    EXPECT_TRUE(WriteSearchPatterns(path, {}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ReadSearchPatterns(path).empty());
}

TEST(SearchPatterns, AFileCannotCountMoreThan255Patterns) {
    // 256 patterns are one more than a one-byte count can hold, so the write fails and leaves no
    // file behind.
    const std::vector<TSearchPattern> many(256, {AnsiString::fromAscii("P"), threeKinds()});
    const QString path = fileIn("Search.ptn");
    EXPECT_FALSE(WriteSearchPatterns(path, many));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
