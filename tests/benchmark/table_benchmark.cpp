// An address book of 100,000 records with realistic field contents, and the table operations
// whose speed the address-book window and the record editor feel: building the book in
// batches, opening it and walking it in reading order, a key look-up in three indexes, and
// the post of one changed record. Targets on the development machine: open and walk under
// 0.5 s, a look-up under 1 ms, a post under 5 ms.

#include "base/cp932_codec.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

constexpr int BookSize = 100000;
constexpr int BatchSize = 5000;

QString& bookFolder() {
    static QString folder;
    return folder;
}

QString bookPath() {
    return QDir(bookFolder()).filePath("Adrs.DB");
}

AnsiString pick(std::mt19937& random, const std::vector<AnsiString>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

std::vector<AnsiString> sjisList(std::initializer_list<const char*> texts) {
    std::vector<AnsiString> list;
    for (const char* text : texts)
        list.push_back(ansiFromUtf8(text));
    return list;
}

// Invented readings and names built from syllables, so that no record is a real person.
struct Vocabulary {
    std::vector<AnsiString> syllables =
        sjisList({"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ", "ｷ", "ｼ", "ﾁ", "ﾆ",
                  "ﾋ", "ﾐ", "ﾘ", "ｸ", "ｽ", "ﾂ", "ﾇ", "ﾌ", "ﾑ", "ﾕ", "ﾙ", "ｹ", "ｾ"});
    std::vector<AnsiString> kanji = sjisList({"川", "田", "山", "本", "森", "林", "石", "井", "木",
                                              "村", "原", "野", "中", "西", "東", "北", "南"});
    std::vector<AnsiString> towns = sjisList(
        {"中央区銀杏町", "北区若葉台", "緑区桜ヶ丘", "港区海岸通", "西区梅林", "東区新町"});
    std::vector<AnsiString> prefectures = sjisList({"東京都", "大阪府", "北海道", "福岡県"});
    std::vector<AnsiString> keywords = sjisList({"取引先", "友人", "親戚", "年賀状", "同窓会"});
};

AnsiString digits(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + random() % 10);
    return AnsiString::fromAscii(text);
}

AnsiString word(std::mt19937& random, const std::vector<AnsiString>& parts, int count) {
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += pick(random, parts);
    return text;
}

void fillRecord(TableCursor& cursor, std::mt19937& random, const Vocabulary& words, int number) {
    cursor.append();
    cursor.field("Group").setInteger(static_cast<int>(random() % 11));
    cursor.field("CustomCode").setString(AnsiString::fromAscii("C" + std::to_string(number)));
    cursor.field("Tel").setString(AnsiString::fromAscii("0") + digits(random, 9));
    cursor.field("Portable1").setString(AnsiString::fromAscii("090") + digits(random, 8));
    cursor.field("Pos").setString(digits(random, 7));
    cursor.field("Tdfkn").setString(pick(random, words.prefectures));
    cursor.field("Adrs1").setString(pick(random, words.towns));
    cursor.field("Adrs2").setString(digits(random, 1) + ansiFromUtf8("丁目") + digits(random, 2) +
                                    AnsiString::fromAscii("-") + digits(random, 1));
    cursor.field("JisCode").setString(digits(random, 5));
    cursor.field("PrivCorp").setBoolean(random() % 4 != 0);
    cursor.field("NameKanji")
        .setString(word(random, words.kanji, 2) + ansiFromUtf8("　") +
                   word(random, words.kanji, 2));
    cursor.field("NameKana")
        .setString(word(random, words.syllables, 3) + AnsiString::fromAscii(" ") +
                   word(random, words.syllables, 3));
    cursor.field("Honor").setString(ansiFromUtf8("様"));
    cursor.field("EMail1").setString(
        AnsiString::fromAscii("user" + std::to_string(number) + "@example.jp"));
    cursor.field("Keyword1").setString(pick(random, words.keywords));
    cursor.field("Note").setLines({ansiFromUtf8("メモ一行目"), ansiFromUtf8("メモ二行目")});
    cursor.field("AddDateTime").setDateTime(45000.0 + number / 1000.0);
    cursor.field("UpdDateTime").setDateTime(45000.0 + number / 1000.0);
    cursor.post();
}

void BM_AppendBookInBatches(benchmark::State& state) {
    for (auto _ : state) {
        QFile::remove(bookPath());
        EnsureAdrsTableFile(bookFolder());
        Table table(bookPath());
        table.open();
        TableCursor cursor(table);
        std::mt19937 random(215);
        const Vocabulary words;
        for (int start = 0; start < BookSize; start += BatchSize) {
            TableBatch batch(table);
            for (int number = start; number < start + BatchSize; ++number)
                fillRecord(cursor, random, words, number);
            batch.commit();
        }
    }
    state.counters["records"] = BookSize;
}

void BM_OpenAndWalkInNameKanaOrder(benchmark::State& state) {
    for (auto _ : state) {
        Table table(bookPath());
        table.open();
        TableCursor cursor(table);
        cursor.setIndexName("NameKana");
        std::int64_t records = 0;
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            benchmark::DoNotOptimize(cursor.field("Group").asInteger());
            benchmark::DoNotOptimize(cursor.field("RecNo").asInteger());
            ++records;
        }
        if (records != BookSize)
            state.SkipWithError("walk missed records");
    }
}

// Keys of every tenth record, read once, for the look-ups.
std::vector<AnsiString> keysOf(Table& table, const char* field) {
    TableCursor cursor(table);
    std::vector<AnsiString> keys;
    for (int i = 0; !cursor.eof(); cursor.next(), ++i) {
        if (i % 10 == 0)
            keys.push_back(cursor.field(field).asString());
    }
    return keys;
}

void BM_FindKey(benchmark::State& state, const char* index) {
    Table table(bookPath());
    table.open();
    const std::vector<AnsiString> keys = keysOf(table, index);
    TableCursor cursor(table);
    cursor.setIndexName(index);
    std::size_t next = 0;
    for (auto _ : state) {
        if (!cursor.findKey({keys[next]}))
            state.SkipWithError("key not found");
        next = (next + 7919) % keys.size();
    }
}

void BM_PostOneChangedRecord(benchmark::State& state) {
    Table table(bookPath());
    table.open();
    TableCursor cursor(table);
    std::mt19937 random(17);
    for (auto _ : state) {
        if (!cursor.findKey({static_cast<int>(random() % BookSize) + 1}))
            state.SkipWithError("record not found");
        cursor.edit();
        cursor.field("NameKana").setString(AnsiString::fromAscii("ﾍﾝｺｳ ") + digits(random, 4));
        cursor.field("UpdDateTime").setDateTime(45500.25);
        cursor.post();
    }
}

} // namespace

BENCHMARK(BM_AppendBookInBatches)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenAndWalkInNameKanaOrder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FindKey, Tel, "Tel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindKey, NameKana, "NameKana")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindKey, CustomCode, "CustomCode")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostOneChangedRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) {
    QTemporaryDir folder;
    bookFolder() = folder.path() + "/";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Targets: open and walk < 500 ms, look-up < 1000 us, post < 5 ms\n");
    return 0;
}
