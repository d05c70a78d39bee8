/*
 * Tests how the install record is written and read. ScrambleInstallText encodes each text byte,
 * and recordBytes builds a record file by hand: a length byte, the scrambled identity, a count
 * byte, then per entry an index, a 16-bit path length low byte first, and the scrambled path. The
 * fixture writes given bytes to a temporary file and reads them back through ReadHddInstallInfo,
 * whose result code is checked for each point where a file can run short or disagree.
 * CreateHddInstallInfo's output is compared with recordBytes.
 */
#include "phonesearch/hdd_install_info.h"

#include "base/exceptions.h"
#include "tests/support/file_size_limit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string scrambled(const std::string& text) {
    return ScrambleInstallText(AnsiString::fromBytes(text)).bytes();
}

// A record file of this program naming the given entries (index, path), the count byte as
// given.
std::string recordBytes(const std::vector<std::pair<int, std::string>>& entries,
                        std::optional<int> count = std::nullopt) {
    // The leading 9 is the length of the nine-character identity, so with the count byte the
    // header is 11 bytes.
    std::string bytes = "\x09" + scrambled("Zelmot215");
    // The count defaults to the number of entries; passing one lets a test write a count that
    // disagrees with them.
    bytes += static_cast<char>(count.value_or(static_cast<int>(entries.size())));
    for (const auto& [index, path] : entries) {
        bytes += static_cast<char>(index);
        // The length is split low byte first: 14 gives 0x0E then 0x00, and 261 gives 0x05 then
        // 0x01.
        bytes += static_cast<char>(path.size() & 0xFF);
        bytes += static_cast<char>(path.size() >> 8);
        bytes += scrambled(path);
    }
    return bytes;
}

class ReadHddInstallInfoTest : public testing::Test {
protected:
    int read(const std::string& bytes) {
        QFile file(fileName());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        return readFile();
    }

    int readFile() {
        // The record is reset before each read so no value from an earlier read survives.
        info = THddInstallInfo();
        info.FileName = fileName();
        info.Identity = AnsiString::fromAscii("Zelmot215");
        return ReadHddInstallInfo(info);
    }

    QString fileName() const { return folder.path() + "/Zelmot215.hdi"; }

    QTemporaryDir folder;
    THddInstallInfo info;
};

TEST(ScrambleInstallText, SwapsTheHalvesAndComplementsEachByte) {
    // 'a' is 0x61; swapping its halves gives 0x16 and complementing gives 0xE9, the first byte
    // expected.
    EXPECT_EQ(scrambled("abc"), "\xE9\xD9\xC9");
    EXPECT_EQ(UnscrambleInstallText(AnsiString::fromBytes(scrambled("Dt02/"))).bytes(), "Dt02/");
}

// All 256 byte values keep the length, change, and come back, so the scramble is one-to-one on
// every byte.
TEST(ScrambleInstallText, EveryByteComesBackAfterTwoScramblings) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const AnsiString once = ScrambleInstallText(AnsiString::fromBytes(all));
    EXPECT_EQ(once.bytes().size(), 256u);
    EXPECT_NE(once.bytes(), all);
    EXPECT_EQ(UnscrambleInstallText(once).bytes(), all);
}

TEST_F(ReadHddInstallInfoTest, WrittenRecordsReadBackWithAnElevenByteHeader) {
    THddInstallInfo written;
    written.FileName = fileName();
    written.Identity = AnsiString::fromAscii("Zelmot215");
    // Path length -1 marks a region as absent; only regions with a length of 0 or more are
    // written, in index order.
    for (THddInstallRegion& region : written.Regions)
        region = {-1, {}};
    written.Regions[1] = {0, {}};
    written.Regions[5] = {14, AnsiString::fromAscii("/data/regions/")};
    written.Count = 2;
    EXPECT_EQ(CreateHddInstallInfo(written), 0);

    QFile file(fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_EQ(bytes.toStdString(), recordBytes({{1, ""}, {5, "/data/regions/"}}));
    // 11 header bytes, 3 bytes for region 1 with an empty path, then 3 plus 14 for region 5: 31 in
    // all.
    EXPECT_EQ(bytes.size(), 11 + 3 + 3 + 14);

    ASSERT_EQ(readFile(), 0);
    EXPECT_EQ(info.Count, 2);
    for (int region = 0; region < RegionCount; ++region) {
        SCOPED_TRACE(region);
        EXPECT_EQ(info.Regions[region].PathLength, written.Regions[region].PathLength);
        EXPECT_EQ(info.Regions[region].Path.bytes(), written.Regions[region].Path.bytes());
    }
}

TEST_F(ReadHddInstallInfoTest, AWriteThatFailsRaisesAndKeepsTheEarlierRecord) {
    const std::string earlier = recordBytes({{2, std::string(200, 'a')}});
    ASSERT_EQ(read(earlier), 0);
    THddInstallInfo written = info;
    written.Regions[2] = {240, AnsiString::fromBytes(std::string(240, 'b'))};
    {
        // Writes are capped at 16 bytes, so writing the 240-byte path raises EStreamError; reading
        // afterwards still gives the earlier 200-byte path, so the failed write left the old
        // record in place.
        FileSizeLimit full(16);
        EXPECT_THROW(CreateHddInstallInfo(written), EStreamError);
    }
    ASSERT_EQ(readFile(), 0);
    EXPECT_EQ(info.Regions[2].Path.bytes(), std::string(200, 'a'));
}

TEST_F(ReadHddInstallInfoTest, ReadsTheListedRegionsAndLeavesTheOthersOff) {
    // Region 1 is listed twice and the later path wins. The count is the number of entries written
    // (3), not the number of distinct regions, and regions never listed stay at -1.
    ASSERT_EQ(read(recordBytes({{1, ""}, {4, "/data/regions/"}, {1, "/later/"}})), 0);
    EXPECT_EQ(info.Count, 3);
    EXPECT_EQ(info.Regions[0].PathLength, -1);
    EXPECT_EQ(info.Regions[1].PathLength, 7);
    EXPECT_EQ(info.Regions[1].Path.bytes(), "/later/");
    EXPECT_EQ(info.Regions[4].PathLength, 14);
    EXPECT_EQ(info.Regions[4].Path.bytes(), "/data/regions/");
    EXPECT_EQ(info.Regions[6].PathLength, -1);
}

TEST_F(ReadHddInstallInfoTest, EachShortOrForeignFileHasItsCode) {
    // With no file at all the code is 1.
    EXPECT_EQ(readFile(), 1);
    const std::string whole = recordBytes({{2, "/abc/"}});
    struct Case {
        std::string bytes;
        int code;
    };
    // Empty file 2, identity cut short 3, another identity 4, count byte missing 5, no entry after
    // the count 6, length cut after its low byte 7, path cut after 2 of its 5 bytes 8. Index 7 and
    // a 261-byte path are both rejected with 9, and a count of 2 with one entry runs short with 6.
    const Case cases[] = {
        {"", 2},
        {whole.substr(0, 5), 3},
        {"\x09" + scrambled("Zelmot216") + "\x00", 4},
        {whole.substr(0, 10), 5},
        {whole.substr(0, 11), 6},
        {whole.substr(0, 13), 7},
        {whole.substr(0, 16), 8},
        {recordBytes({{7, ""}}), 9},
        {recordBytes({{0, std::string(261, 'x')}}), 9},
        {recordBytes({{0, ""}}, 2), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(read(c.bytes), c.code);
    }
}

} // namespace
