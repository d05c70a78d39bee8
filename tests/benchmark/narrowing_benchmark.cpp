// The narrowing filter, the duplicate view and the word search on a book of 100,000 records.
// Targets: a three-condition filter applied under 1 s, the duplicate view of telephone
// numbers under 1 s, a word-search step to the next hit under 0.2 s, a word found nowhere, in
// record order and in name order, within 1.5 times one walk of the book in the list's order
// that reads the shown fields and looks for the word's bytes in them (its floor, done by SQLite
// alone: bare_walk.h; medians of five), and under 0.1 s on a book of 30,000 records; also a
// number found nowhere, which asks the hyphenation library for the numbers whose digits hold the
// number's digits in a row and reads the others as stored. Each figure with a
// floor prints its ratio to it. The telephone numbers are hyphenated through the hyphenation
// library, loaded as the program loads it.
//
// Run: build/tests/narrowing_benchmark [records] (offscreen; the book is built first, ~10-20 s).

#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "common/data/list_columns.h"
#include "common/data/open_book.h"
#include "common/data/open_book_model.h"
#include "common/fonts/face_substitution.h"
#include "shell/addresslist/address_list.h"
#include "tests/benchmark/bare_walk.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/machine_settings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

double timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double time, double floor, int rows) {
    std::printf("%-26s %8.1f ms, floor %6.1f ms, ratio %4.1f (%d rows)\n", what, time, floor,
                ratioTo(time, floor), rows);
}

// The word is found nowhere, so every row is examined. The search and its floor, a walk in the
// list's order that reads the shown fields and looks for the word's bytes in each, take turns;
// the medians are printed: the first walk after the book was written may read its pages from
// the disk, and a loaded machine stretches single runs; neither says anything about the search.
void reportMiss(const char* what, const QString& word, TAddressList& window, BareWalk& bare) {
    constexpr int Passes = 5;
    const AnsiString bytes = toAnsi(word);
    std::vector<double> misses, floors, ratios;
    for (int pass = 0; pass < Passes; ++pass) {
        window.SearchWord = word;
        window.SearchRow = -1;
        const double time = timed([&] { window.FindNextWord(); });
        const double floor =
            bare.search(SortOrders[window.Book.SortType()].IndexName, window.Book.SortDir(),
                        BareWalk::shownFields(), bytes.view());
        misses.push_back(time);
        floors.push_back(floor);
        ratios.push_back(ratioTo(time, floor));
    }
    std::printf("%-26s %8.1f ms, floor %6.1f ms, ratio %4.2f (%d rows, medians of %d)\n", what,
                median(misses), median(floors), median(ratios), window.Book.GetRowCount(), Passes);
}

} // namespace

int main(int argc, char** argv) {
    const int bookSize = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    // The program's application object and font: the windows show what they show at a start.
    TZelmotApplication application(argc, argv);
    installProgramUiFont();
    installShippedMachineSettings();
    prepareBenchmarkBook(root.path(), "Bench", bookSize);
    BareWalk bare(programState().AdrsFolder + "Bench/Adrs.DB");
    if (!loadProgramHyphenation())
        return 1;

    TDMZelmot215 module;
    DMZelmot215 = &module;
    TOpenBook book;
    TAddressList window(book);
    AddressList = &window;
    window.resize(1000, 600);
    window.show();
    QCoreApplication::sendPostedEvents(&window);
    std::printf("book of %d records open\n", window.Book.GetRowCount());
    const std::string_view listIndex = SortOrders[window.Book.SortType()].IndexName;

    // 個人 AND a customer code from "C1" AND an address anywhere containing "1".
    window.NarrowConditions = {
        {9, NarrowKind::Choice, {}, 0, 0, -1, false},
        {0, NarrowKind::Text, AnsiString::fromAscii("C1"), 0, 0, NarrowMatch::Prefix, false},
        {8, NarrowKind::Text, AnsiString::fromAscii("1"), 0, 0, NarrowMatch::Contains, false},
    };
    const double filter = timed([&] { window.RefreshList(false, true, false); });
    report("three-condition filter:", filter,
           bare.walk(listIndex, window.Book.SortDir(),
                     {"PrivCorp", "CustomCode", "Tdfkn", "Adrs1", "Adrs2", "Adrs3"}),
           window.Book.GetRowCount());

    window.NarrowConditions.clear();
    window.DuplicateItems = {1, 0};
    const double duplicates = timed([&] { window.RefreshList(false, true, false); });
    report("duplicate telephone view:", duplicates, bare.walk("", true, {"Group", "Tel"}),
           window.Book.GetRowCount());
    window.DuplicateItems = {2, 0};
    const double addresses = timed([&] { window.RefreshList(false, true, false); });
    report("duplicate address view:", addresses,
           bare.walk("", true, {"Group", "Tdfkn", "Adrs1", "Adrs2", "Adrs3"}),
           window.Book.GetRowCount());

    window.DuplicateItems = {0, 0};
    window.RefreshList(false, true, false);
    window.Book.SelectRow(0, true, true);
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
    std::printf("word-search step:           %8.1f ms on average, %.1f ms at most (%d hits)\n",
                total / Steps, slowest, hits);
    // A word of other characters than digits and hyphens is in no telephone number, which the
    // search then reads as stored; a number is hyphenated as shown where the stored digits hold
    // the number's digits in a row.
    const QString word = QStringLiteral("見つからない");
    const QString number = QStringLiteral("0399-99");
    reportMiss("word found nowhere:", word, window, bare);
    reportMiss("number found nowhere:", number, window, bare);
    window.cbxSort->setCurrentIndex(7);
    window.cbxSortClick();
    reportMiss("  in name order:", word, window, bare);
    DMZelmot215 = nullptr;
    return 0;
}
