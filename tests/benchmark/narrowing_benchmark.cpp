// The narrowing filter, the duplicate view and the word search on a book of 100,000 records.
// Targets: a three-condition filter applied under 1 s, the duplicate view of telephone
// numbers under 1 s, a word-search step to the next hit under 0.2 s.
//
// Run: build/tests/narrowing_benchmark (offscreen; the book is built first, ~10-20 s).

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "shell/addresslist/address_list.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/machine_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int BookSize = 100000;

double timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    QApplication application(argc, argv);
    installShippedMachineSettings();
    prepareBenchmarkBook(root.path(), "Bench", BookSize);

    TDMZelmot215 module;
    DMZelmot215 = &module;
    TAddressList window;
    AddressList = &window;
    window.resize(1000, 600);
    window.show();
    QCoreApplication::sendPostedEvents(&window);
    std::printf("book of %d records open\n", window.GetRowCount());

    // 個人 AND a customer code from "C1" AND an address anywhere containing "1".
    window.NarrowConditions = {
        {9, NarrowKind::Choice, {}, 0, 0, -1, false},
        {0, NarrowKind::Text, AnsiString::fromAscii("C1"), 0, 0, NarrowMatch::Prefix, false},
        {8, NarrowKind::Text, AnsiString::fromAscii("1"), 0, 0, NarrowMatch::Contains, false},
    };
    const double filter = timed([&] { window.RefreshList(false, true, false); });
    std::printf("three-condition filter:   %8.1f ms (%d rows)\n", filter, window.GetRowCount());

    window.NarrowConditions.clear();
    window.DuplicateItems = {1, 0};
    const double duplicates = timed([&] { window.RefreshList(false, true, false); });
    std::printf("duplicate telephone view: %8.1f ms (%d rows)\n", duplicates, window.GetRowCount());
    window.DuplicateItems = {2, 0};
    const double addresses = timed([&] { window.RefreshList(false, true, false); });
    std::printf("duplicate address view:   %8.1f ms (%d rows)\n", addresses, window.GetRowCount());

    window.DuplicateItems = {0, 0};
    window.RefreshList(false, true, false);
    window.SelectRow(0, true, true);
    // About one address in a thousand holds the word; a word found nowhere walks every row.
    window.SearchWord = "3丁目45";
    window.SearchRow = -1;
    double slowest = 0;
    double total = 0;
    int hits = 0;
    constexpr int Steps = 20;
    for (int step = 0; step < Steps; ++step) {
        const double next = timed([&] { hits += window.FindNextWord() ? 1 : 0; });
        slowest = std::max(slowest, next);
        total += next;
    }
    std::printf("word-search step:         %8.1f ms on average, %.1f ms at most (%d hits)\n",
                total / Steps, slowest, hits);
    window.SearchWord = "見つからない";
    const double miss = timed([&] { window.FindNextWord(); });
    std::printf("word found nowhere:       %8.1f ms (every row)\n", miss);
    DMZelmot215 = nullptr;
    return 0;
}
