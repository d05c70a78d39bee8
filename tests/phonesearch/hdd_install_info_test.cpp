#include "phonesearch/hdd_install_info.h"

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
    std::string bytes = "\x09" + scrambled("Zelmot215");
    bytes += static_cast<char>(count.value_or(static_cast<int>(entries.size())));
    for (const auto& [index, path] : entries) {
        bytes += static_cast<char>(index);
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
    EXPECT_EQ(scrambled("abc"), "\xE9\xD9\xC9");
    EXPECT_EQ(UnscrambleInstallText(AnsiString::fromBytes(scrambled("Dt02/"))).bytes(), "Dt02/");
}

TEST_F(ReadHddInstallInfoTest, ReadsTheListedRegionsAndLeavesTheOthersOff) {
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
    EXPECT_EQ(readFile(), 1);
    const std::string whole = recordBytes({{2, "/abc/"}});
    struct Case {
        std::string bytes;
        int code;
    };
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
