// The address-book window on a book of 100,000 records: opening the book up to its first
// painted screen, and changing the order, the direction and the group, each up to the next
// painted screen. Targets: each under 1 s. Also how many rows had their cell texts computed
// (the list computes only the rows it shows).
//
// Run: build/tests/address_list_benchmark (offscreen; the book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "shell/addresslist/address_list.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/machine_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int BookSize = 100000;

double timed(const std::function<void()>& step, TAddressList& window) {
    QElapsedTimer timer;
    timer.start();
    step();
    window.lvAddress->viewport()->repaint();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Everything the program reads and writes stays in a temporary folder, the machine-wide
    // settings included.
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    QApplication application(argc, argv);
    installShippedMachineSettings();

    QElapsedTimer build;
    build.start();
    prepareBenchmarkBook(root.path(), "Bench", BookSize);
    std::printf("book of %d records built in %.1f s\n", BookSize, build.elapsed() / 1000.0);

    TDMZelmot215 module;
    DMZelmot215 = &module;
    {
        TAddressList window;
        AddressList = &window;
        window.resize(1000, 600);
        // The window's first show opens the book (its after-show work).
        const double open = timed(
            [&] {
                window.show();
                QCoreApplication::sendPostedEvents(&window);
            },
            window);
        std::printf("open and first screen:      %8.1f ms (%d rows, %d rows computed)\n", open,
                    window.GetRowCount(), window.ComputedRowCount());
        for (int order : {7, 2, 4, 8, 0}) {
            const double sort = timed(
                [&] {
                    window.cbxSort->setCurrentIndex(order);
                    window.cbxSortClick();
                },
                window);
            std::printf("order %-2d ascending:         %8.1f ms\n", order, sort);
            const double reverse = timed([&] { window.sbtnSortDirectionClick(); }, window);
            std::printf("order %-2d descending:        %8.1f ms\n", order, reverse);
        }
        const double group = timed(
            [&] {
                window.cbxGroup->setCurrentIndex(3);
                window.cbxGroupClick();
            },
            window);
        std::printf("group 2 only:               %8.1f ms (%d rows)\n", group,
                    window.GetRowCount());
        const double scroll = timed([&] { window.lvAddress->scrollToBottom(); }, window);
        std::printf("scroll to the last screen:  %8.1f ms (%d rows computed in all)\n", scroll,
                    window.ComputedRowCount());
    }
    return 0;
}
