/*
 * Tests the data-file helpers. These cover path joining with its 255-byte limit, existence and
 * size lookups of files in a folder, DataFile reads of whole items with seeking and base offsets,
 * and the packing of digits into nibbles, address codes and months.
 */
#include "searchlib/data_file.h"
#include "tools/phonebook/file_bytes.h"

#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

using namespace quarni;

namespace {

// The stream is a temporary that closes at the end of the statement, so the content is on disk
// before the path is returned.
std::string writeFile(const std::string& folder, const std::string& name,
                      const std::string& content) {
    std::ofstream(folder + "/" + name, std::ios::binary) << content;
    return folder + "/" + name;
}

} // namespace

TEST(JoinPath, JoinsWithOneSeparator) {
    struct Case {
        std::string_view folder;
        std::string_view name;
        std::string_view expected;
    };
    const Case cases[] = {
        {"/data/", "dbmtad.dat", "/data/dbmtad.dat"},
        {"/data", "dbmtad.dat", "/data/dbmtad.dat"},
        {"", "dbmtad.dat", "dbmtad.dat"},
        {"/data/", "", ""},
    };
    // A separator is added only when the folder lacks one, and an empty name yields length 0.
    for (const Case& c : cases) {
        PathBuffer path;
        EXPECT_EQ(JoinPath(&path, c.folder, c.name), c.expected.size()) << c.folder << c.name;
        if (!c.expected.empty()) {
            EXPECT_EQ(std::string(path.data()), c.expected);
        }
    }
    PathBuffer unused;
    // Without a buffer the join fails with 0; with a buffer, "/data/x" gives length 7.
    EXPECT_EQ(JoinPath(nullptr, "/data/", "x"), 0u);
    EXPECT_EQ(JoinPath(&unused, "/data/", "x"), 7u);
}

TEST(JoinPath, RefusesPathsBeyond255Bytes) {
    PathBuffer path;
    const std::string folder(250, 'a');
    // 250 + "/" + 4 = 255 bytes fits; one byte more is refused and the buffer is left empty.
    EXPECT_EQ(JoinPath(&path, folder, "dbmt"), 255u);
    EXPECT_EQ(JoinPath(&path, folder, "dbmta"), 0u);
    EXPECT_EQ(path[0], '\0');
    // A folder that already ends in "/" gives the same 255-byte boundary.
    EXPECT_TRUE(AppendFileName(&path, folder + "/", "dbmt"));
    EXPECT_FALSE(AppendFileName(&path, folder + "/", "dbmta"));
    EXPECT_EQ(path[0], '\0');
}

TEST(FileInFolder, ReportsExistenceAndSize) {
    const std::string folder = testRootFolder();
    writeFile(folder, "DBHYP", std::string(9, 'x'));
    EXPECT_TRUE(FileExistsIn("DBHYP", folder));
    EXPECT_TRUE(FileExistsIn("DBHYP", folder + "/"));
    EXPECT_EQ(FileSizeIn("DBHYP", folder), 9);
    EXPECT_FALSE(FileExistsIn("DBHYPADD", folder));
    EXPECT_EQ(FileSizeIn("DBHYPADD", folder), -1);
    EXPECT_FALSE(FileExistsIn("", folder));
    EXPECT_FALSE(FileExistsIn("home", folder)); // a folder is no data file
}

TEST(DataFile, ReadsWholeItemsWithinTheBuffer) {
    const std::string folder = testRootFolder();
    writeFile(folder, "items", "abcdefghij");
    DataFile file;
    EXPECT_FALSE(file.Open("missing", folder));
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open("items", folder));
    EXPECT_EQ(file.Size(), 10);

    std::array<std::uint8_t, 8> buffer{};
    // Three items of four bytes asked for, but the buffer holds two.
    EXPECT_EQ(file.Read(buffer, 4, 3), 2u);
    EXPECT_EQ(file.Tell(), 8);
    // Two bytes remain: no whole item of four.
    EXPECT_EQ(file.Read(buffer, 4, 1), 0u);

    ASSERT_TRUE(file.Seek(3));
    // A negative base takes the current position, here 3; a negative seek is refused.
    file.SetBase(-1);
    EXPECT_EQ(file.Base(), 3);
    file.SetBase(5);
    EXPECT_EQ(file.Base(), 5);
    EXPECT_FALSE(file.Seek(-1));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
}

TEST(DataFile, LeavesAStreamHandedInOpen) {
    const std::string path = writeFile(testRootFolder(), "shared", "xyz");
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
        // A DataFile built on a stream reads from it but leaves it open, so the next byte read
        // afterwards is the second one.
        DataFile file(stream);
        std::array<std::uint8_t, 1> byte{};
        EXPECT_EQ(file.Read(byte, 1, 1), 1u);
    }
    EXPECT_EQ(std::fgetc(stream), 'y');
    std::fclose(stream);
}

TEST(DigitPacking, PacksAndUnpacksNibbles) {
    std::array<std::uint8_t, 8> packed{};
    packed.fill(0xEE);
    // Five digits take three bytes, the last low nibble padded with 0; the byte after them reads 0
    // although the array was filled with 0xEE.
    EXPECT_EQ(PackDigits("12345", packed), 3u);
    EXPECT_EQ(packed[0], 0x12);
    EXPECT_EQ(packed[1], 0x34);
    EXPECT_EQ(packed[2], 0x50);
    EXPECT_EQ(packed[3], 0x00);

    std::array<char, 8> text{};
    EXPECT_EQ(UnpackDigits(std::span(packed).first(3), text, 3), 6u);
    EXPECT_EQ(std::string(text.data()), "123450");

    // Too small a destination: what fits, always NUL-terminated.
    std::array<char, 4> small{};
    // Four chars hold only one byte's two digits and the terminator, not three digits.
    EXPECT_EQ(UnpackDigits(std::span(packed).first(3), small, 3), 2u);
    EXPECT_EQ(std::string(small.data()), "12");
    std::array<std::uint8_t, 2> smallPacked{};
    // Two bytes take only the first two digits, and the second byte is left 0.
    EXPECT_EQ(PackDigits("12345", smallPacked), 1u);
    EXPECT_EQ(smallPacked[1], 0x00);
}

TEST(DigitPacking, FilterKeepsSingleByteDigits) {
    std::array<char, 16> output{};
    // "０" (0x82 0x4F) is full width and passed over; its trail byte is no digit either.
    const std::string text = "03-\x82\x4F"
                             "12a34";
    EXPECT_EQ(FilterDigits(output, text, 10), 6u);
    EXPECT_EQ(std::string(output.data(), 6), "031234");
    // It stops once the output holds more than the limit.
    output.fill(0);
    // With limit 2 the third digit is still written before it stops.
    EXPECT_EQ(FilterDigits(output, "123456", 2), 3u);
    EXPECT_EQ(std::string(output.data()), "123");
}

TEST(DigitPacking, AddressCodesAndMonthsUnpackAsTheWriterPacksThem) {
    // Worked out by hand: 13101001001 packs as 13 10 10 01 00 10.
    const std::uint8_t handPacked[] = {0x13, 0x10, 0x10, 0x01, 0x00, 0x10};
    const AddressCodeText code = UnpackAddressCode(handPacked);
    EXPECT_EQ(std::string(code.data(), code.size()), "13101001001");
    // The sixth character may go beyond '9': its upper bits travel in the last byte.
    for (const std::string text : {"13101001001", "4721:999999", "01001D00000", "99999?99999"}) {
        phonebook::Bytes packed;
        phonebook::appendPackedAddressCode(packed, text);
        ASSERT_EQ(packed.size(), 6u);
        const AddressCodeText unpacked = UnpackAddressCode(packed.data());
        EXPECT_EQ(std::string(unpacked.data(), unpacked.size()), text);
    }
    // Each month byte holds two decimal digits, so 0x20 0x15 0x04 reads as "201504".
    const std::uint8_t month[] = {0x20, 0x15, 0x04};
    const std::array<char, 6> listed = UnpackMonth(month);
    EXPECT_EQ(std::string(listed.data(), listed.size()), "201504");
}
