// The address-book window on a book of 100,000 records: opening the book up to its first
// painted screen in name order at the first start of the program on a new data folder (which
// also creates the sender table) and at later starts, each a program of its own as a start is,
// several of each with their medians (a new process's figures vary from one start to the next);
// then, in the program that built the book, opening it, changing the order, the direction and
// the group, each up to the next painted screen, opening it again as when the user switches
// back to the book, and going to its last screen, which collects the rows beyond the first
// screens. Targets: each under 1 s, and each within twice its floor, the same work done by
// SQLite alone on the same file (bare_walk.h), in the same program, or for a start in a program
// of its own: for an order, a bare walk of its index; for an opening, that walk in name order
// and a read of the rows of the first screen; for the last screen, that walk.
// Also how many rows had their cell texts computed (the list computes only the rows it shows),
// and how an opening divides between the window's own work and its paint, which the first time
// a program draws also loads the glyphs it draws and starts the threads Qt's raster engine
// fills with.
// The telephone numbers are hyphenated through the hyphenation library, loaded as the program
// loads it.
//
// Run: build/tests/address_list_benchmark [records] (offscreen; the book is built first,
// ~10-20 s).

#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "common/data/list_columns.h"
#include "common/data/open_book.h"
#include "common/data/open_book_model.h"
#include "common/fonts/face_substitution.h"
#include "platform/ini_file.h"
#include "shell/addresslist/address_list.h"
#include "tests/benchmark/bare_walk.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/machine_settings.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int NameOrder = 7;
constexpr char BookName[] = "Bench";
// How the benchmark starts itself again as a start of the program: the argument, then "first"
// or "later" and the folder the book is in.
constexpr char StartArgument[] = "--start";
// How the benchmark starts itself again as the floor of a start: the argument, then the folder
// the book is in and how many rows the start's first screen read.
constexpr char FloorArgument[] = "--floor";
// How a start or a floor hands its figures back, on a line of its own.
constexpr char FiguresTag[] = "figures:";
constexpr int FirstStarts = 3;
constexpr int LaterStarts = 5;

struct Opening {
    double time = 0;
    double floor = 0;
};

// What an opening took, how it divided, and how many rows its first screen read.
struct OpenedWindow {
    double time = 0;
    double work = 0;
    int rows = 0;
    int computedRows = 0;
};

void printDivision(const OpenedWindow& opened) {
    std::printf("  (%d rows, %d rows computed; the window's work %.1f ms, the paint %.1f ms)\n",
                opened.rows, opened.computedRows, opened.work, opened.time - opened.work);
}

double timed(const std::function<void()>& step, TAddressList& window) {
    QElapsedTimer timer;
    timer.start();
    step();
    window.lvAddress->viewport()->repaint();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double time, double floor) {
    std::printf("%-28s %8.1f ms, floor %6.1f ms, ratio %4.1f\n", what, time, floor,
                ratioTo(time, floor));
}

// Each opening shows every group in name order, ascending.
void openInNameOrder() {
    IniFile list(programState().DataFolder + TListColumns::ListSettingsFileName);
    list.WriteInteger("GROUP", "ViewGroup", 0);
    list.WriteInteger("SORT", "SortType", NameOrder);
    list.WriteBool("SORT", "SortDir", true);
}

// The window's first show opens the book (its after-show work); the opening ends with the first
// painted screen.
OpenedWindow openWindow(TAddressList& window) {
    AddressList = &window;
    window.resize(1000, 600);
    QElapsedTimer timer;
    timer.start();
    window.show();
    QCoreApplication::sendPostedEvents(&window);
    const double work = timer.nsecsElapsed() / 1e6;
    window.lvAddress->viewport()->repaint();
    QCoreApplication::processEvents();
    const double open = timer.nsecsElapsed() / 1e6;
    return {open, work, window.Book.GetRowCount(), window.Book.listModel().ComputedRowCount()};
}

// The floor of an opening: the walk in name order and the read of the first screen's rows.
double openingFloor(BareWalk& bare, int computedRows) {
    return bare.walk(SortOrders[NameOrder].IndexName, true, {}) +
           bare.readRecords(computedRows, BareWalk::shownFields());
}

// An opening in this program, beside its floor measured here after it.
void openAndReport(const char* what, TAddressList& window, BareWalk& bare) {
    const OpenedWindow opened = openWindow(window);
    report(what, opened.time, openingFloor(bare, opened.computedRows));
    printDivision(opened);
}

// The program that built the book opens it (its memory is in use already, and its toolkit has
// drawn nothing yet), then the orders, the group and a second opening.
void runInBuildingProgram(BareWalk& bare) {
    TDMZelmot215 module;
    DMZelmot215 = &module;
    {
        TOpenBook book;
        TAddressList window(book);
        openAndReport("open after the build:", window, bare);
        // Each order is changed to three times and its best time kept, as is the best of three
        // floors: the first walk of a table after the book was written may read its pages
        // from the disk, which says nothing about either.
        constexpr int Orders[] = {2, 4, 8, 0, 7};
        constexpr int Passes = 3;
        std::map<std::pair<int, bool>, std::pair<double, double>> best;
        const auto keep = [&](int order, bool ascending, double time, double floor) {
            auto [at, fresh] = best.try_emplace({order, ascending}, time, floor);
            if (!fresh)
                at->second = {std::min(at->second.first, time), std::min(at->second.second, floor)};
        };
        for (int pass = 0; pass < Passes; ++pass) {
            for (int order : Orders) {
                const std::string_view index = SortOrders[order].IndexName;
                const double sort = timed(
                    [&] {
                        window.cbxSort->setCurrentIndex(order);
                        window.cbxSortClick();
                    },
                    window);
                keep(order, true, sort, bare.walk(index, true, {}));
                const double reverse = timed([&] { window.sbtnSortDirectionClick(); }, window);
                keep(order, false, reverse, bare.walk(index, false, {}));
            }
        }
        for (int order : Orders) {
            for (bool ascending : {true, false}) {
                const auto [time, floor] = best.at({order, ascending});
                char what[64];
                std::snprintf(what, sizeof what, "order %-2d %s:", order,
                              ascending ? "ascending" : "descending");
                report(what, time, floor);
            }
        }
        const double group = timed(
            [&] {
                window.cbxGroup->setCurrentIndex(3);
                window.cbxGroupClick();
            },
            window);
        report("group 2 only:", group,
               bare.walk(SortOrders[window.Book.SortType()].IndexName, window.Book.SortDir(),
                         {"Group"}));
        std::printf("  (%d rows)\n", window.Book.GetRowCount());
        const double scroll = timed([&] { window.lvAddress->scrollToBottom(); }, window);
        std::printf("scroll to the last screen:    %8.1f ms (%d rows computed in all)\n", scroll,
                    window.Book.listModel().ComputedRowCount());
    }
    openInNameOrder();
    {
        // As when the user switches back to the book: the settings and the sender table are
        // there, and the program has drawn its windows before.
        TOpenBook book;
        TAddressList window(book);
        openAndReport("open again, same program:", window, bare);
        // The opening holds the first rows only; the last screen asks for the rest.
        const double last = timed([&] { window.lvAddress->scrollToBottom(); }, window);
        report("then the last screen:", last, bare.walk(SortOrders[NameOrder].IndexName, true, {}));
    }
}

// A start of the program, in a process of its own, on the book and settings the benchmark left.
void runStart() {
    TDMZelmot215 module;
    DMZelmot215 = &module;
    TOpenBook book;
    TAddressList window(book);
    const OpenedWindow opened = openWindow(window);
    std::printf("%s %f %f %d %d\n", FiguresTag, opened.time, opened.work, opened.rows,
                opened.computedRows);
}

// The floor of a start, in a process of its own too: whichever of two runs first in a new
// process pays for the first touch of every page of memory it takes, and a floor measured after
// the opening would take memory the opening had touched and freed.
void runStartFloor(const QString& root, int computedRows) {
    useBenchmarkBook(root, BookName);
    BareWalk bare(programState().AdrsFolder + BookName + "/Adrs.DB");
    std::printf("%s %f\n", FiguresTag, openingFloor(bare, computedRows));
}

// Runs the benchmark again with the arguments and returns the text of the figures it printed.
// What it writes to its error output passes on.
std::optional<QByteArray> runAgain(const QStringList& arguments) {
    std::fflush(stdout);
    QProcess again;
    again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    again.start(QCoreApplication::applicationFilePath(), arguments);
    if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit ||
        again.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray& line : again.readAllStandardOutput().split('\n')) {
        if (line.startsWith(FiguresTag))
            return line.mid(static_cast<int>(std::strlen(FiguresTag)));
    }
    return std::nullopt;
}

// Starts the program on the folder root, then its floor, and keeps both.
bool startProgram(const char* which, const QString& root, std::vector<Opening>& openings) {
    openInNameOrder();
    const auto started =
        runAgain({QString::fromLatin1(StartArgument), QString::fromLatin1(which), root});
    OpenedWindow opened;
    if (!started || std::sscanf(started->constData(), "%lf %lf %d %d", &opened.time, &opened.work,
                                &opened.rows, &opened.computedRows) != 4)
        return false;
    const auto floor =
        runAgain({QString::fromLatin1(FloorArgument), root, QString::number(opened.computedRows)});
    Opening opening{opened.time, 0};
    if (!floor || std::sscanf(floor->constData(), "%lf", &opening.floor) != 1)
        return false;
    char what[64];
    std::snprintf(what, sizeof what, "%s start, new program:", which);
    report(what, opening.time, opening.floor);
    printDivision(opened);
    openings.push_back(opening);
    return true;
}

// The medians of the openings and of their floors, and the median of their ratios.
void reportMedians(const char* what, const std::vector<Opening>& openings) {
    std::vector<double> times, floors, ratios;
    for (const Opening& opening : openings) {
        times.push_back(opening.time);
        floors.push_back(opening.floor);
        ratios.push_back(ratioTo(opening.time, opening.floor));
    }
    std::printf("%-28s %8.1f ms, floor %6.1f ms, ratio %4.1f (medians of %zu)\n", what,
                median(times), median(floors), median(ratios), openings.size());
}

// Copies the folder root, as the first start would find it, to copy: a first start changes
// what it finds, so each first start needs a folder of its own.
bool copyFolder(const QString& root, const QString& copy) {
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString target = copy + path.mid(root.size());
        if (!(entries.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target)))
            return false;
    }
    return true;
}

// The first starts, each on a new data folder (the copies first, while the benchmark's own
// folder is as no start has left it; then that folder, which the later starts open), and the
// later starts.
bool runStarts(const QString& root) {
    std::vector<Opening> first;
    for (int copy = 1; copy < FirstStarts; ++copy) {
        const QString folder = QStringLiteral("%1-first%2").arg(root).arg(copy);
        const bool started = copyFolder(root, folder) && startProgram("first", folder, first);
        QDir(folder).removeRecursively();
        if (!started)
            return false;
    }
    if (!startProgram("first", root, first))
        return false;
    std::vector<Opening> later;
    for (int start = 0; start < LaterStarts; ++start) {
        if (!startProgram("later", root, later))
            return false;
    }
    reportMedians("first starts:", first);
    reportMedians("later starts:", later);
    return true;
}

// The book, and the settings every opening reads: every group in name order, and the notices at
// the first show off (they wait on the network, which is no part of the opening).
void prepareFirstStart(const QString& root, int bookSize) {
    installShippedMachineSettings();
    QElapsedTimer build;
    build.start();
    prepareBenchmarkBook(root, BookName, bookSize);
    std::printf("book of %d records built in %.1f s\n", bookSize, build.elapsed() / 1000.0);
    openInNameOrder();
    IniFile settings(programSettingsFile());
    settings.WriteBool("BASE", "Info", false);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], FloorArgument) == 0) {
        runStartFloor(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    const bool start = argc > 3 && std::strcmp(argv[1], StartArgument) == 0;
    const int bookSize = argc > 1 && !start ? std::atoi(argv[1]) : 100000;
    // Everything the program reads and writes stays in a temporary folder, the machine-wide
    // settings included.
    std::optional<QTemporaryDir> temporary;
    if (!start)
        temporary.emplace();
    const QString root = start ? QString::fromLocal8Bit(argv[3]) : temporary->path();
    useBenchmarkHome(root);
    // The program's application object and font: the windows show what they show at a start.
    TZelmotApplication application(argc, argv);
    installProgramUiFont();
    if (start)
        useBenchmarkBook(root, BookName);
    else
        prepareFirstStart(root, bookSize);
    // The update check at the first show waits on the network too: no opening measured has it.
    programState().UpdateCheck = false;
    if (!start) {
        if (!runStarts(root))
            return 1;
        openInNameOrder();
    }
    if (!loadProgramHyphenation())
        return 1;
    if (start) {
        runStart();
    } else {
        BareWalk bare(programState().AdrsFolder + BookName + "/Adrs.DB");
        runInBuildingProgram(bare);
    }
    return 0;
}
