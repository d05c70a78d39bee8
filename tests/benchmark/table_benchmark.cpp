// An address book of 100,000 records with realistic field contents, and the table operations
// whose speed the address-book window and the record editor feel: building the book in
// batches, opening it and walking it in reading order, a key look-up in three indexes, and
// the post of one changed record. Targets on the development machine: open and walk under
// 0.5 s, a look-up under 1 ms, a post under 5 ms.

#include "base/cp932_codec.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/benchmark/sample_address_book.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

constexpr int BookSize = 100000;

QString& bookFolder() {
    static QString folder;
    return folder;
}

QString bookPath() {
    return QDir(bookFolder()).filePath("Adrs.DB");
}

void BM_AppendBookInBatches(benchmark::State& state) {
    for (auto _ : state) {
        QFile::remove(bookPath());
        EnsureAdrsTableFile(bookFolder());
        Table table(bookPath());
        table.open();
        appendSampleRecords(table, BookSize);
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
