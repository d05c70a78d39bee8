/*
 * Tests the export text built from area-search hits. SearchExportFormat turns one hit into a row,
 * fetching the hit's listing through a DetailFetch callback only when the chosen items need it,
 * and names the ticked items in a header line. QuoteExportValue decides which values must be
 * wrapped in quotes. LoadExportItems reads stored order and tick settings into entries, and the
 * settings can be written back. ChosenExportFileName completes a chosen file name from the dialog
 * filter. Rows are CP932 bytes, so each check converts them to wide text first.
 */
#include "phonesearch/search_export.h"

#include "base/cp932_codec.h"
#include "tests/phonesearch/scripted_library.h"

#include "tests/support/sample_text.h"
#include <gtest/gtest.h>

namespace {

// Converts the CP932 row bytes with toWide so they can be compared with expectations written as
// UTF-8 literals.
QString wide(const AnsiString& text) {
    return toWide(text);
}

// The items of `ids`, in that order, all written.
std::vector<TExportItemEntry> items(std::initializer_list<std::int32_t> ids) {
    // The first two fields both take the id, and the third field, the tick, is 1, so every listed
    // item is written in the order given.
    std::vector<TExportItemEntry> list;
    for (std::int32_t id : ids)
        list.push_back({id, id, 1});
    return list;
}

// With empty index and flag settings the result is the table order, ids 0 to 14, all ticked, as
// the first ExportItems case checks.
std::vector<TExportItemEntry> allItems() {
    return LoadExportItems({}, {});
}

// SubNumber is always 2, which the fetch checks below rely on. The default address begins with a
// prefecture, and the listed month 201504 is written as 2015年04月.
TAreaSearchItem hit(const char* number, std::int32_t division, const char* name,
                    const char* address = "東京都千代田区丸の内一丁目２",
                    const char* listed = "201504") {
    TAreaSearchItem item{};
    setField(item.Number, number);
    item.Division = division;
    item.SubNumber = 2;
    setField(item.DisplayName, ansi(name).bytes());
    setField(item.Address, ansi(address).bytes());
    setField(item.Listed, listed);
    return item;
}

// The number is always 03-1234-5678 and the listed month 199807. In the cases below Kind 3 is
// written as a business and 99 as an individual, and the name's trailing half-width space does not
// reach the row.
TListingDetail detail(std::int32_t kind, const char* postalCode) {
    TListingDetail d{};
    setField(d.Number, "03-1234-5678");
    d.Division = 0;
    setField(d.PostalCode, postalCode);
    setField(d.Name, ansi("山田　太郎 ").bytes());
    setField(d.Reading, ansi("ﾔﾏﾀﾞ ﾀﾛｳ").bytes());
    setField(d.PrefectureName, ansi("東京都").bytes());
    setField(d.CityName, ansi("千代田区").bytes());
    setField(d.TownName, ansi("丸の内").bytes());
    setField(d.AzaName, ansi("一丁目").bytes());
    setField(d.AddressText, ansi("２－３").bytes());
    setField(d.PrefectureKana, ansi("ﾄｳｷｮｳﾄ").bytes());
    setField(d.CityKana, ansi("ﾁﾖﾀﾞｸ").bytes());
    setField(d.TownKana, ansi("ﾏﾙﾉｳﾁ").bytes());
    setField(d.AzaKana, ansi("1ﾁｮｳﾒ").bytes());
    setField(d.AddressCode, "13101001001");
    d.Kind = kind;
    setField(d.Listed, "199807");
    return d;
}

// A detail fetch that counts its calls and answers with `answer` (nothing: result 1).
struct CountingFetch {
    std::optional<TListingDetail> answer;
    int calls = 0;
    AnsiString number;
    std::int32_t subNumber = -1;

    // The lambda captures this, so the CountingFetch must outlive every call of the returned
    // function. Each call records the last number and sub-number it was given.
    DetailFetch function() {
        return [this](const AnsiString& n, std::int32_t sub, TListingDetail& out) {
            ++calls;
            number = n;
            subNumber = sub;
            if (!answer)
                return QuarniNothingFound;
            out = *answer;
            return QuarniSuccess;
        };
    }
};

} // namespace

TEST(SearchExportFormat, LinesTakeTheirValuesFromTheHitOrItsListing) {
    struct Case {
        const char* name;
        std::vector<TExportItemEntry> items;
        TAreaSearchItem hit;
        std::optional<TListingDetail> detail;
        const char* line;
        int fetches;
    };
    const TAreaSearchItem normal = hit("0312345678", 0, "山田　太郎");
    // Each case gives a row and the number of fetches it needs. A row fetches at most once however
    // many listing items it has, and a failed fetch still counts once; the row then falls back to
    // the hit's own values.
    const Case cases[] = {
        {"number and first listing need no listing", items({0, 14}), normal, detail(99, "1000005"),
         "0312345678,2015年04月", 0},
        {"a fax-only hit has no telephone number", items({0, 14}), hit("0312340000", 1, "FAX"),
         std::nullopt, ",2015年04月", 0},
        {"a fax-shared hit is both", items({0, 2, 1}), hit("0312340000", 2, "兼用"), std::nullopt,
         "0312340000,0312340000,", 0},
        {"a main number is marked", items({0, 2, 1}), hit("0312340000", 3, "代表"), std::nullopt,
         "0312340000,,代表", 0},
        {"the prefecture of the hit's address", items({5, 10, 12}), normal, std::nullopt,
         "東京都,山田　太郎,山田　太郎", 1},
        {"an address without a prefecture", items({5}), hit("0312345678", 0, "x", "丸の内"),
         std::nullopt, "", 0},
        {"a failed fetch falls back to the hit", items({3, 10, 13}), normal, std::nullopt,
         ",山田　太郎,", 1},
        {"an individual is no company", items({10, 9, 11, 12, 13}), normal, detail(99, "1000005"),
         ",,ﾔﾏﾀﾞ ﾀﾛｳ,山田　太郎,個人", 1},
        {"a business is no person", items({10, 9, 11, 12, 13}), normal, detail(3, "1000005"),
         "山田　太郎,ﾔﾏﾀﾞ ﾀﾛｳ,,,会社", 1},
        {"a 7-digit postal code is hyphenated", items({3}), normal, detail(99, "1000005"),
         "100-0005", 1},
        {"a 5-digit postal code is hyphenated", items({3}), normal, detail(99, "10000"), "100-00",
         1},
        {"a 6-digit postal code stays", items({3}), normal, detail(99, "100000"), "100000", 1},
        {"the listing's address parts", items({4, 5, 6, 7, 8, 0, 14}), normal,
         detail(99, "1000005"),
         "ﾄｳｷｮｳﾄﾁﾖﾀﾞｸﾏﾙﾉｳﾁ1ﾁｮｳﾒ,東京都,千代田区,丸の内一丁目２－３,13101,03-1234-5678,1998年07月",
         1},
        {"a name holding a comma and a quote stays one field", items({0, 12}),
         hit("0312345678", 0, "A,B \"C\""), std::nullopt, "0312345678,\"A,B \"\"C\"\"\"", 1},
        {"unticked items are left out",
         {{0, 0, 0}, {12, 12, 1}, {14, 14, 0}},
         normal,
         std::nullopt,
         "山田　太郎",
         1},
    };
    const SearchExportFormat format;
    for (const Case& c : cases) {
        CountingFetch fetch;
        fetch.answer = c.detail;
        const AnsiString line = format.BuildExportRow(c.hit, c.items, fetch.function());
        EXPECT_EQ(wide(line), QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(fetch.calls, c.fetches) << c.name;
        // A fetch must ask for the hit's own number and its SubNumber, which hit() sets to 2.
        if (fetch.calls > 0) {
            EXPECT_EQ(fetch.number.bytes(), std::string(c.hit.Number)) << c.name;
            EXPECT_EQ(fetch.subNumber, 2) << c.name;
        }
    }
}

// An all-zero hit with all 15 items ticked gives 15 empty fields, so 14 separators, and it still
// makes one fetch. Item 0 alone gives an empty row.
TEST(SearchExportFormat, EveryItemOfAnEmptyHitGivesFourteenCommas) {
    const SearchExportFormat format;
    CountingFetch fetch;
    const AnsiString line = format.BuildExportRow(TAreaSearchItem{}, allItems(), fetch.function());
    EXPECT_EQ(line.bytes(), std::string(14, ','));
    EXPECT_EQ(fetch.calls, 1);
    EXPECT_TRUE(format.BuildExportRow(TAreaSearchItem{}, items({0}), fetch.function()).empty());
}

TEST(SearchExportFormat, TheHeaderNamesTheWrittenItemsInOrder) {
    const SearchExportFormat format;
    // Entries that are not ticked are skipped, and the names follow the list order, not the ids.
    // The expected bytes are the CP932 names of items 12, 13 and 14, joined by commas.
    EXPECT_EQ(format.BuildHeaderLine({{12, 12, 1}, {0, 0, 0}, {13, 13, 1}, {14, 14, 1}}).bytes(),
              "\x96\xBC\x91\x4F,\x8C\xC2\x90\x6C\x89\xEF\x8E\xD0\x8B\xE6\x95\xAA,"
              "\x8F\x89\x8A\xFA\x8C\x66\x8D\xDA\x94\x4E\x8C\x8E");
    // When nothing is ticked the header is empty.
    EXPECT_TRUE(format.BuildHeaderLine({{0, 0, 0}}).empty());
}

TEST(QuoteExportValue, OnlyValuesThatWouldSplitAreQuoted) {
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"\x95\x5C\x8E\xA6", "\x95\x5C\x8E\xA6"}, // a trail byte 0x5C is no separator
    };
    // A value is quoted only if it holds a comma, a double quote, CR or LF, and each inner quote
    // is doubled. A value of two-byte CP932 characters passes unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(QuoteExportValue(AnsiString::fromBytes(c.value)).bytes(), c.written) << c.value;
}

TEST(ExportItems, TheSettingsGiveTheOrderAndTicksOrTheTableOrder) {
    // Encodes each entry as Id * 10 + Output, so one vector checks both the order and the ticks.
    const auto ids = [](const std::vector<TExportItemEntry>& list) {
        std::vector<std::int32_t> result;
        for (const auto& item : list)
            result.push_back(item.Id * 10 + item.Output);
        return result;
    };
    std::vector<std::int32_t> tableOrder;
    for (std::int32_t id = 0; id < 15; ++id)
        tableOrder.push_back(id * 10 + 1);
    const struct {
        const char* index;
        const char* flags;
        std::vector<std::int32_t> expected; // id * 10 + flag
    } cases[] = {
        {"", "", tableOrder},
        {"0,1,2,3,4,5,6,7,8,9,10,11,12,13", "", tableOrder},
        {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,x", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", tableOrder},
        {"14,13,12,11,10,9,8,7,6,5,4,3,2,1,0",
         "1,0,1,0,1,0,1,0,1,0,1,0,1,0,1",
         {141, 130, 121, 110, 101, 90, 81, 70, 61, 50, 41, 30, 21, 10, 1}},
        {"14,13,12,11,10,9,8,7,6,5,4,3,2,1,0",
         "1,0",
         {141, 131, 121, 111, 101, 91, 81, 71, 61, 51, 41, 31, 21, 11, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ids(LoadExportItems(AnsiString::fromAscii(c.index), AnsiString::fromAscii(c.flags))),
            c.expected)
            << c.index;

    // An id outside 0 to 14 is kept as read rather than causing the table order, and its Index is
    // 0.
    const auto unknown =
        LoadExportItems(AnsiString::fromAscii("20,1,2,3,4,5,6,7,8,9,10,11,12,13,14"), {});
    EXPECT_EQ(unknown[0].Id, 20);
    EXPECT_EQ(unknown[0].Index, 0);

    // The index and export texts write back exactly what was loaded, and the
    // ToItemOrder/FromItemOrder round trip keeps all 15 entries and their ticks.
    const auto stored = LoadExportItems(AnsiString::fromAscii("3,1,2,0,4,5,6,7,8,9,10,11,12,13,14"),
                                        AnsiString::fromAscii("0,1,1,1,1,1,1,1,1,1,1,1,1,1,0"));
    EXPECT_EQ(ExportItemIndexText(stored).bytes(), "3,1,2,0,4,5,6,7,8,9,10,11,12,13,14");
    EXPECT_EQ(ExportItemExportText(stored).bytes(), "0,1,1,1,1,1,1,1,1,1,1,1,1,1,0");
    EXPECT_EQ(FromItemOrder(ToItemOrder(stored)).size(), 15u);
    EXPECT_EQ(ExportItemExportText(FromItemOrder(ToItemOrder(stored))).bytes(),
              "0,1,1,1,1,1,1,1,1,1,1,1,1,1,0");
}

TEST(ChosenExportFileName, ANameWithoutExtensionGetsTheFiltersOne) {
    const struct {
        const char* chosen;
        int filter;
        const char* name;
    } cases[] = {
        {" /tmp/結果 ", 1, "/tmp/結果.txt"},       {"/tmp/結果", 2, "/tmp/結果.csv"},
        {"/tmp/結果", 3, "/tmp/結果.txt"},         {"/tmp/結果.dat", 2, "/tmp/結果.dat"},
        {"/tmp/a.b/結果", 2, "/tmp/a.b/結果.csv"},
    };
    // Surrounding spaces are trimmed. Filters 1 and 3 add .txt and filter 2 adds .csv, but only
    // when the file name itself has no extension; a dot in a folder name does not count.
    for (const auto& c : cases)
        EXPECT_EQ(ChosenExportFileName(QString::fromUtf8(c.chosen), c.filter),
                  QString::fromUtf8(c.name))
            << c.chosen;
}
