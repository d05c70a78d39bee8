// A book of the older format whose index upgrade could not happen at its open (another program
// was reading it, or it can only be read) is read and written in the order its indexes were built
// in, until an open that nothing hinders upgrades it.

#include "platform/table/table_error.h"
#include "platform/table/table_sql.h"
#include "tests/platform/table_test_support.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int BookRecords = 260;

// Readings as a book holds them: most in half-width katakana as the phone book gives them, some
// with voiced or semi-voiced marks, the others typed by hand in kanji or in lower-case letters.
// Each fits the sample table's ten bytes, and no two fold to the same key.
std::vector<AnsiString> bookReadings() {
    const std::vector<const char*> kana = {
        "ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "ｻ", "ｼ", "ｽ", "ｾ", "ｿ", "ﾀ",
        "ﾁ", "ﾂ", "ﾃ", "ﾄ", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ", "ﾏ", "ﾐ",
        "ﾑ", "ﾒ", "ﾓ", "ﾔ", "ﾕ", "ﾖ", "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "ﾜ", "ｦ", "ﾝ"};
    const std::vector<const char*> marked = {"ｶﾞ", "ｻﾞ", "ﾀﾞ", "ﾊﾞ", "ﾊﾟ", "ｳﾞ", "ﾎﾟ"};
    std::vector<AnsiString> readings;
    for (std::size_t i = 0; i < BookRecords; ++i) {
        std::string utf8;
        if (i % 8 == 3)
            utf8 = "山田" + std::to_string(i);
        else if (i % 8 == 7)
            utf8 = "kimura" + std::to_string(i);
        else
            utf8 = std::string(kana[i % kana.size()]) + kana[i / kana.size()] +
                   (i % 3 == 0 ? marked[i % marked.size()] : "");
        readings.push_back(sjis(utf8.c_str()));
    }
    return readings;
}

bool isHalfWidthKana(const AnsiString& reading) {
    const auto first = static_cast<unsigned char>(reading.bytes().front());
    return first >= 0xA1 && first <= 0xDF;
}

std::int64_t fileVersion(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    const std::int64_t result =
        sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int64(version, 0) : -1;
    sqlite3_finalize(version);
    sqlite3_close(db);
    return result;
}

// SQLite's own check of the whole file, every index against the records, with the keys of the
// file's format: "ok" or the problems found.
std::string integrityOf(const QString& path) {
    const std::int64_t version = fileVersion(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (version < 2)
        registerOlderFormatFold(db);
    else
        registerFoldFunction(db, CurrentIndexFold);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string result;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(check)) == SQLITE_ROW)
        result += (result.empty() ? "" : "; ") +
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    if (step != SQLITE_DONE)
        result += std::string("; ") + sqlite3_errmsg(db);
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

// How many of the readings a look-up in each case-insensitive reading index finds, on a record of
// that reading.
int readingsFound(Table& book, const std::vector<AnsiString>& readings) {
    TableCursor cursor(book);
    int found = 0;
    for (const char* index : {"NameNoCase", "NameDown"}) {
        cursor.setIndexName(index);
        for (const AnsiString& reading : readings)
            found += cursor.findKey({reading}) && cursor.field("Name").asString() == reading;
    }
    return found;
}

int bothIndexes(const std::vector<AnsiString>& readings) {
    return 2 * static_cast<int>(readings.size());
}

// Deletes the record of each reading, found in the reading index.
void deleteReadings(Table& book, const std::vector<AnsiString>& readings) {
    TableCursor cursor(book);
    cursor.setIndexName("NameNoCase");
    for (const AnsiString& reading : readings) {
        ASSERT_TRUE(cursor.findKey({reading}));
        ASSERT_NO_THROW(cursor.deleteRecord());
    }
}

// Another program reading the book: its read transaction keeps every commit waiting until it ends.
class ReadingProgram {
public:
    explicit ReadingProgram(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        EXPECT_EQ(
            sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM records", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~ReadingProgram() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    ReadingProgram(const ReadingProgram&) = delete;
    ReadingProgram& operator=(const ReadingProgram&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// The book unwritable for this thread, as for a user without the right to write it: its write bits
// go, and the thread gives up the power of an administrator to write it all the same until the
// guard ends (capabilities belong to the thread).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString path)
        : path_(std::move(path)), permissions_(QFile::permissions(path_)) {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        EXPECT_EQ(syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        EXPECT_EQ(syscall(SYS_capset, &header_, lowered), 0);
    }
    ~ReadOnlyFile() {
        syscall(SYS_capset, &header_, saved_);
        QFile::setPermissions(path_, permissions_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    QString path_;
    QFileDevice::Permissions permissions_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

// What another copy of the program does at its open: the indexes built again with today's keys
// and the file marked as of today's format.
void upgradeAsAnotherProgram(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    registerFoldFunction(db, CurrentIndexFold);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; REINDEX; PRAGMA user_version = 2; COMMIT", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class OlderFormatBook : public ::testing::Test {
protected:
    void SetUp() override {
        Table::create(path, sampleSchema());
        {
            Table book(path);
            book.open();
            TableBatch batch(book);
            TableCursor cursor(book);
            for (std::size_t i = 0; i < readings.size(); ++i)
                appendRecord(cursor, readings[i], static_cast<int>(i));
            batch.commit();
        }
        rebuildInTheOlderFormat(path);
        ASSERT_EQ(fileVersion(path), 1);
        for (const AnsiString& reading : readings)
            (isHalfWidthKana(reading) ? halfWidth : otherReadings).push_back(reading);
        ASSERT_GT(halfWidth.size(), readings.size() / 2);
    }

    // Some of the half-width readings, deleted while the file keeps its older format (part 0) or
    // after its upgrade (part 1); every delete is a commit of its own.
    std::vector<AnsiString> toDelete(std::size_t part) const {
        std::vector<AnsiString> sample;
        for (std::size_t i = part * DeleteStride / 2; i < halfWidth.size(); i += DeleteStride)
            sample.push_back(halfWidth[i]);
        return sample;
    }
    std::vector<AnsiString> halfWidthLeft(const std::vector<AnsiString>& deleted) const {
        std::vector<AnsiString> left;
        for (const AnsiString& reading : halfWidth)
            if (std::find(deleted.begin(), deleted.end(), reading) == deleted.end())
                left.push_back(reading);
        return left;
    }

    static constexpr std::size_t DeleteStride = 8;
    const QString path = samplePath("Adrs.DB");
    const std::vector<AnsiString> readings = bookReadings();
    std::vector<AnsiString> halfWidth;
    std::vector<AnsiString> otherReadings;
};

enum class Hindrance { AReaderInAnotherProgram, AFileTheUserCanOnlyRead };

class HinderedOlderFormatBook : public OlderFormatBook,
                                public ::testing::WithParamInterface<Hindrance> {};

} // namespace

TEST_P(HinderedOlderFormatBook, KeepsItsOwnKeyOrderUntilAnUnhinderedOpenUpgradesIt) {
    const bool readOnly = GetParam() == Hindrance::AFileTheUserCanOnlyRead;
    std::vector<AnsiString> deleted;
    {
        Table book(path);
        std::optional<ReadingProgram> reader;
        std::optional<ReadOnlyFile> unwritable;
        if (readOnly)
            unwritable.emplace(path);
        else
            reader.emplace(path);
        book.open();
        reader.reset();
        EXPECT_EQ(fileVersion(path), 1) << "the upgrade did not happen";

        EXPECT_EQ(readingsFound(book, halfWidth), bothIndexes(halfWidth));
        EXPECT_EQ(readingsFound(book, otherReadings), bothIndexes(otherReadings));
        if (readOnly) {
            TableCursor cursor(book);
            cursor.setIndexName("NameNoCase");
            ASSERT_TRUE(cursor.findKey({halfWidth.front()}));
            try {
                cursor.deleteRecord();
                ADD_FAILURE() << "a delete in a book that can only be read";
            } catch (const ETableError& error) {
                EXPECT_THAT(error.message().toStdString(), ::testing::HasSubstr("readonly"));
            }
        } else {
            deleted = toDelete(0);
            deleteReadings(book, deleted);
        }
        EXPECT_EQ(book.recordCount(), BookRecords - static_cast<int>(deleted.size()));
        EXPECT_EQ(integrityOf(path), "ok");
    }

    Table book(path);
    book.open();
    EXPECT_EQ(fileVersion(path), 2);
    const std::vector<AnsiString> left = halfWidthLeft(deleted);
    EXPECT_EQ(readingsFound(book, left), bothIndexes(left));
    EXPECT_EQ(readingsFound(book, otherReadings), bothIndexes(otherReadings));
    const std::vector<AnsiString> deletedLater = toDelete(1);
    deleteReadings(book, deletedLater);
    EXPECT_EQ(integrityOf(path), "ok");
    deleted.insert(deleted.end(), deletedLater.begin(), deletedLater.end());
    const std::vector<AnsiString> kept = halfWidthLeft(deleted);
    EXPECT_EQ(readingsFound(book, kept), bothIndexes(kept));
}

INSTANTIATE_TEST_SUITE_P(Hindrances, HinderedOlderFormatBook,
                         ::testing::Values(Hindrance::AReaderInAnotherProgram,
                                           Hindrance::AFileTheUserCanOnlyRead));

// The program keeps one table per book, but a second open of the same file in the process must not
// rebuild the indexes under the first one, which goes on writing the keys it opened with.
TEST_F(OlderFormatBook, ASecondOpenInTheProcessLeavesTheUpgradeToALaterOpen) {
    Table first(path);
    {
        ReadingProgram reader(path);
        first.open();
    }
    Table second(path);
    second.open();
    EXPECT_EQ(fileVersion(path), 1);
    deleteReadings(first, toDelete(0));
    const std::vector<AnsiString> left = halfWidthLeft(toDelete(0));
    EXPECT_EQ(readingsFound(second, left), bothIndexes(left));
    EXPECT_EQ(integrityOf(path), "ok");
    first.close();
    second.close();

    Table later(path);
    later.open();
    EXPECT_EQ(fileVersion(path), 2);
    EXPECT_EQ(readingsFound(later, left), bothIndexes(left));
    deleteReadings(later, toDelete(1));
    EXPECT_EQ(integrityOf(path), "ok");
}

// Another copy of the program may upgrade the file while this one has it open with the older keys:
// a write would then put keys of the old order into the rebuilt indexes. It is refused, in a batch
// or alone, and nothing of it reaches the file; the book opened again writes with today's keys.
TEST_F(OlderFormatBook, AWriteAfterAnotherProgramRebuiltTheIndexesIsRefused) {
    Table book(path);
    {
        ReadingProgram reader(path);
        book.open();
    }
    upgradeAsAnotherProgram(path);

    const auto expectRefused = [](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "the write went through";
        } catch (const ETableError& error) {
            EXPECT_THAT(error.message().toStdString(), ::testing::HasSubstr("open it again"));
        }
    };
    TableCursor cursor(book);
    cursor.setIndexName("Name");
    ASSERT_TRUE(cursor.findKey({halfWidth.front()}));
    expectRefused([&] { cursor.deleteRecord(); });
    expectRefused([&] {
        cursor.edit();
        cursor.field("Name").setString(halfWidth.back());
        cursor.post();
    });
    expectRefused([&] { appendRecord(cursor, sjis("ｶﾞｸﾄ")); });
    expectRefused([&] {
        TableBatch batch(book);
        appendRecord(cursor, sjis("ﾊﾟﾝ"));
        batch.commit();
    });
    EXPECT_EQ(book.recordCount(), BookRecords);
    EXPECT_EQ(integrityOf(path), "ok");

    book.close();
    book.open();
    EXPECT_EQ(readingsFound(book, halfWidth), bothIndexes(halfWidth));
    deleteReadings(book, toDelete(0));
    EXPECT_EQ(integrityOf(path), "ok");
}
