/*
 * Tests TConditionHistory's binary history file and its in-memory list rules. FileEntry,
 * entryBytes and fileBytes build file bytes on their own: an int32 entry count, then for each
 * entry length-prefixed fixed-width strings, int32 fields, and units whose width is the entry's
 * unit level. The cases check an exact round trip, partial loading of damaged files, the
 * history-count limit, merging repeated conditions, deletion surviving a save, and entries whose
 * region is switched off. SetUp turns every region on in the global program state, and TearDown
 * restores the defaults.
 */
#include "phonesearch/searchwindow/condition_history.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "common/app/program_state.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

// One entry as the file holds it, written field by field.
struct FileEntry {
    std::string name;
    std::int32_t match = 0, category = 0, mask = 0, legal = 0;
    std::string from, to;
    std::int32_t pageSize = 20, region = 3, level = 2;
    std::vector<std::string> units;
};

// Writes one length byte, the text, and zeros up to capacity, so the field always takes 1+capacity
// bytes. The text must fit within capacity.
void shortString(LittleEndianWriter& writer, const std::string& text, std::size_t capacity) {
    writer.writeUInt8(static_cast<std::uint8_t>(text.size()));
    writer.writeBytes(text);
    writer.writeZeros(capacity - text.size());
}

// Layout before the units: name 35 bytes, four int32s (16), from and to (9 each), then page size,
// region, unit count and level (16), for 85 bytes. Each unit then adds 1+level bytes. unitCount
// can override the stored count without changing the units written.
std::string entryBytes(const FileEntry& entry, std::optional<std::int32_t> unitCount = {}) {
    LittleEndianWriter writer;
    shortString(writer, entry.name, 34);
    for (std::int32_t value : {entry.match, entry.category, entry.mask, entry.legal})
        writer.writeInt32(value);
    shortString(writer, entry.from, 8);
    shortString(writer, entry.to, 8);
    writer.writeInt32(entry.pageSize);
    writer.writeInt32(entry.region);
    writer.writeInt32(unitCount.value_or(std::int32_t(entry.units.size())));
    writer.writeInt32(entry.level);
    for (const std::string& unit : entry.units)
        shortString(writer, unit, std::size_t(entry.level));
    return writer.takeBytes();
}

// A count of -1 writes the real number of entries. Any other value lets the header claim more
// entries than follow.
std::string fileBytes(const std::vector<std::string>& entries, std::int32_t count = -1) {
    LittleEndianWriter writer;
    writer.writeInt32(count < 0 ? std::int32_t(entries.size()) : count);
    for (const std::string& entry : entries)
        writer.writeBytes(entry);
    return writer.takeBytes();
}

// A minimal entry with one level-2 unit. Only the name and region vary between calls.
TSearchHistoryEntry entryNamed(const char* name, int region = 3) {
    TSearchHistoryEntry entry;
    entry.Name = AnsiString::fromAscii(name);
    entry.Region = region;
    entry.UnitLevel = 2;
    entry.Units = {unitOf(AnsiString::fromAscii("13"))};
    return entry;
}

class ConditionHistory : public testing::Test {
protected:
    void SetUp() override {
        path = QString::fromStdString(testRootFolder()) + "/History/NmAd.shc";
        // All regions are on, so loading clears no units unless a test turns a region off.
        programState().RegionUse.fill(true);
    }
    void TearDown() override { programState() = ProgramState(); }

    void write(const std::string& bytes) { ASSERT_TRUE(writeWholeFile(path, bytes)); }
    QString path;
};

TEST_F(ConditionHistory, AHandBuiltFileLoadsAndSavesBackByteForByte) {
    // The second entry's level of 8 gives its unit an 8-byte field. Loading and then Serialise
    // must reproduce every byte, padding included.
    const std::string bytes = fileBytes(
        {entryBytes(
             {"\x90\xb4\x90\x85", 0, 1, 3, 2, "200501", "201012", 50, 5, 5, {"13101", "13104"}}),
         entryBytes({"ABC", 3, 2, 15, 0, "", "", 200, 3, 8, {"13101001"}})});
    write(bytes);
    TConditionHistory history;
    history.Load(path, 10);
    ASSERT_EQ(history.Entries().size(), 2u);
    EXPECT_EQ(history.Current().Units.size(), 2u);
    EXPECT_EQ(history.Current().Units[1].Code, AnsiString::fromAscii("13104"));
    EXPECT_EQ(history.Entries()[1].Units[0].Level, 8);
    EXPECT_EQ(history.Serialise(), bytes);
}

// Each entry here is 85+3 = 88 bytes. The first case keeps the 4-byte header, the whole first
// entry and 40 bytes of the second, so only the first survives.
TEST_F(ConditionHistory, DamagedFilesKeepTheEntriesBeforeTheDamage) {
    const std::string first = entryBytes({"A", 0, 0, 1, 0, "", "", 20, 3, 2, {"13"}});
    const std::string second = entryBytes({"B", 0, 0, 1, 0, "", "", 20, 3, 2, {"13"}});
    FileEntry badLevel{"C", 0, 0, 1, 0, "", "", 20, 3, 3, {"131"}};
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;
    };
    // Loading stops at the first bad entry. A level-3 entry hides the valid entry behind it. An
    // overstated count keeps only the entries present. Two bytes are too few for the count, so
    // nothing loads and Current() gives defaults.
    const std::vector<Case> cases = {
        {"cut inside the second entry", fileBytes({first, second}).substr(0, 4 + first.size() + 40),
         1},
        {"a unit level of 3", fileBytes({first, entryBytes(badLevel), second}), 1},
        {"a count beyond the entries", fileBytes({first, second}, 1000000), 2},
        {"a negative unit count",
         fileBytes({first, entryBytes({"D", 0, 0, 1, 0, "", "", 20, 3, 2, {}}, -5)}), 1},
        {"only the count's first bytes", std::string("\x02\x00", 2), 0},
    };
    for (const Case& c : cases) {
        write(c.bytes);
        TConditionHistory history;
        history.Load(path, 10);
        EXPECT_EQ(history.Entries().size(), c.kept) << c.what;
        if (c.kept == 0)
            EXPECT_EQ(history.Current().PageSize, 20) << c.what;
        else
            EXPECT_EQ(history.Current().Name.text(), AnsiString::fromAscii("A")) << c.what;
    }
}

// Twelve entries with a limit of 10 load only the first 10.
TEST_F(ConditionHistory, TheHistoryCountLimitsWhatIsLoadedButOneEntryIsAlwaysKept) {
    std::vector<std::string> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back(
            entryBytes({"N" + std::to_string(i), 0, 0, 1, 0, "", "", 20, 3, 2, {"13"}}));
    write(fileBytes(entries));
    TConditionHistory history;
    history.Load(path, 10);
    EXPECT_EQ(history.Entries().size(), 10u);

    // A limit of 0 leaves Entries() empty, yet Current() still holds the first entry. Saving
    // writes that entry, so a reload with limit 0 gives it back with its unit.
    history.Load(path, 0);
    EXPECT_TRUE(history.Entries().empty());
    EXPECT_EQ(history.Current().Name.text(), AnsiString::fromAscii("N0"));
    ASSERT_TRUE(history.Save(path));
    TConditionHistory reloaded;
    reloaded.Load(path, 0);
    EXPECT_EQ(reloaded.Current().Name.text(), AnsiString::fromAscii("N0"));
    EXPECT_EQ(reloaded.Current().Units.size(), 1u);
}

TEST_F(ConditionHistory, TheSameConditionsTwiceGiveOneEntryMovedToTheFront) {
    TConditionHistory history;
    history.Add(entryNamed("tanaka"), 10);
    history.Add(entryNamed("suzuki"), 10);
    // A name differing only in letter case counts as the same conditions. The older entry moves to
    // the front and keeps its stored spelling.
    history.Add(entryNamed("TANAKA"), 10);
    ASSERT_EQ(history.Entries().size(), 2u);
    EXPECT_EQ(history.Entries()[0].Name.text(), AnsiString::fromAscii("tanaka"));
    EXPECT_EQ(history.Entries()[1].Name.text(), AnsiString::fromAscii("suzuki"));

    for (const char* name : {"a", "b", "c"})
        history.Add(entryNamed(name), 3);
    EXPECT_EQ(history.Entries().size(), 3u);
}

TEST_F(ConditionHistory, DeletingTheFrontEntryIsStillGoneAfterARestart) {
    TConditionHistory history;
    for (const char* name : {"first", "second", "third"})
        history.Add(entryNamed(name), 10);
    // Add puts the newest entry first, so index 0 is "third". After the restart, "second" then
    // "first" remain.
    history.Delete(0);
    ASSERT_TRUE(history.Save(path));
    TConditionHistory restarted;
    restarted.Load(path, 10);
    ASSERT_EQ(restarted.Entries().size(), 2u);
    EXPECT_EQ(restarted.Entries()[0].Name.text(), AnsiString::fromAscii("second"));
    EXPECT_EQ(restarted.Entries()[1].Name.text(), AnsiString::fromAscii("first"));
}

TEST_F(ConditionHistory, AnEntryWhoseRegionIsOffKeepsItsOptionsWithoutUnits) {
    TConditionHistory history;
    TSearchHistoryEntry entry = entryNamed("kept", 3);
    entry.MatchMode = 3;
    history.Add(entry, 10);
    ASSERT_TRUE(history.Save(path));
    // Index 2 is region 3, the entry's region. With it off, the reloaded entry keeps its name and
    // match mode but loses its region and units.
    programState().RegionUse[2] = false;
    TConditionHistory reloaded;
    reloaded.Load(path, 10);
    EXPECT_EQ(reloaded.Current().Name.text(), AnsiString::fromAscii("kept"));
    EXPECT_EQ(reloaded.Current().MatchMode, 3);
    EXPECT_EQ(reloaded.Current().Region, 0);
    EXPECT_TRUE(reloaded.Current().Units.empty());
    // Saved again without units, it still loads with the entries behind it.
    reloaded.Add(entryNamed("later", 1), 10);
    ASSERT_TRUE(reloaded.Save(path));
    TConditionHistory again;
    again.Load(path, 10);
    EXPECT_EQ(again.Entries().size(), 2u);
}

} // namespace
