// A table print of the records of a book to the PDF printer: five columns, title, date, page
// numbers, every rule and two row colours, at most 20 records per page. Target: within 1.5 times
// its bare floor, at 1,000 records as at 100,000, and no more memory for more pages. The floor is
// what the same pages need without the system: the shown fields of each record read by SQLite's
// C API on the same file with the table layer's cache, one record at a time as the pages go, and
// a loop that draws the same texts, colours and rules with QPainter alone onto a QPdfWriter of the
// printer's page and resolution (where each thing stands is planned beforehand, outside the
// time). Each print and each floor runs in a program of its own, so that one's peak memory never
// hides another's; they take turns, and the medians of their times (on the clock and of the
// processor) and of their ratios are printed beside each other, with each one's highest peak
// memory.
//
// Run: build/tests/list_print_benchmark [records] [rounds]

#include "base/colorref.h"
#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/data/address_record.h"
#include "common/data/data_module.h"
#include "exchange/listprint/list_print_job.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "platform/table/table_sql.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/machine_settings.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char BookName[] = "Bench";
constexpr char PrintArgument[] = "--print";
constexpr char FloorArgument[] = "--floor";

TListPrintLayout benchmarkLayout() {
    TListPrintLayout layout;
    layout.Title = ansiFromUtf8("顧客一覧表");
    layout.Line = {true, true, true, true, true, true};
    layout.LineType = {2, 3, 1, 0, 5, 0};
    layout.HeaderColorExists = true;
    layout.Color = {makeColorRef(255, 255, 255), makeColorRef(240, 240, 240)};
    layout.PageType = 5;
    layout.RowCount = 2;
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    for (layout.FontSize = 9; layout.FontSize <= MaxFontPoints; ++layout.FontSize)
        if (ListPrintRecordsPerPage(layout, device, &measure) <= 20)
            break;
    return layout;
}

// The running number, the name, the telephone number, the postal code and the address.
const TListPrintOrder& benchmarkOrder() {
    static const TListPrintOrder order{{1, 5, 2}, {21, 16, 0}, {4, 13, 0}, {10, 8, 1}, {11, 40, 0}};
    return order;
}

std::vector<std::int32_t> recordNumbers(int count) {
    std::vector<std::int32_t> recNos;
    for (std::int32_t recNo = 1; recNo <= count; ++recNo)
        recNos.push_back(recNo);
    return recNos;
}

// What a print or a floor took, in ms: on the clock, and of the processor's time. On a machine
// that others share, the processor's time says more than the clock.
struct Times {
    double wall = -1;
    double cpu = -1;
};

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Times timed(const std::function<void()>& step) {
    const double cpuBefore = cpuMs();
    Times times;
    times.wall = timedMs(step);
    times.cpu = cpuMs() - cpuBefore;
    return times;
}

// The print as the table print window starts it; its times, none when it failed.
std::optional<Times> printOnce(const QString& root, int count) {
    ProgramState& state = programState();
    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateAdrsTable(state.AdrsName);
    if (!module.OpenAdrsTable())
        return std::nullopt;
    FixedPdfOutputFile output(root + "/list.pdf");
    setPdfOutputFileChooser(&output);
    const TListPrintLayout layout = benchmarkLayout();
    const TListPrintItemTable table =
        BuildListPrintItemTable(state.KeywordCaptions, state.ProtectMemoCaptions);
    const TListPrintSource source{layout,
                                  benchmarkOrder(),
                                  table,
                                  {&state.GroupNames, FieldKeyText(), false, 0},
                                  recordNumbers(count),
                                  ListPrintTableReader(*module.AdrsTable)};
    TListPrintJobResult result;
    const Times times = timed([&] { result = PrintList(source); });
    setPdfOutputFileChooser(nullptr);
    DMZelmot215 = nullptr;
    if (result.outcome != TListPrintJobResult::Outcome::Printed)
        return std::nullopt;
    return times;
}

// --- the floor

// One thing the floor draws, as the page plan places it; a record's cell names its record on
// the page and its column, the page number is made anew for each page.
struct BareStep {
    enum class Kind { Fill, Rule, Text, Cell, PageNumber };
    Kind kind;
    TListPrintOperation operation;
    int record = 0;
    int column = 0;
};

// Page number and count that no real page has, so that the plan's page number text is found.
constexpr int MarkedPage = 987654;

// A page of `records` records planned by the system once, with cells that name themselves.
std::vector<BareStep> pageTemplate(const TListPrintLayout& layout, const TListPrintItemTable& table,
                                   int records) {
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    std::vector<std::vector<QString>> cells(static_cast<std::size_t>(records));
    for (int k = 0; k < records; ++k)
        for (std::size_t c = 0; c < benchmarkOrder().size(); ++c)
            cells[static_cast<std::size_t>(k)].push_back(QStringLiteral("\x01%1:%2").arg(k).arg(c));
    const TListPrintPageInput input{layout,     benchmarkOrder(), table,
                                    MarkedPage, MarkedPage + 1,   std::move(cells)};
    const QString markedNumber = PageNumberText(layout.PageType, MarkedPage, MarkedPage + 1);
    std::vector<BareStep> steps;
    for (const TListPrintOperation& operation :
         PlanListPrintPage(input, device, measure).operations) {
        BareStep step{BareStep::Kind::Text, operation};
        if (std::holds_alternative<TListPrintFill>(operation)) {
            step.kind = BareStep::Kind::Fill;
        } else if (std::holds_alternative<TListPrintRule>(operation)) {
            step.kind = BareStep::Kind::Rule;
        } else {
            const QString& text = std::get<TListPrintText>(operation).text;
            if (text == markedNumber) {
                step.kind = BareStep::Kind::PageNumber;
            } else if (text.startsWith(QLatin1Char('\x01'))) {
                step.kind = BareStep::Kind::Cell;
                const QStringList parts = text.mid(1).split(QLatin1Char(':'));
                step.record = parts[0].toInt();
                step.column = parts[1].toInt();
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void drawBareRule(QPainter& painter, const TListPrintRule& rule) {
    const int lines = rule.band.last - rule.band.first + 1;
    const int length = rule.to - rule.from;
    const QRect band = rule.horizontal() ? QRect(rule.from, rule.band.first, length, lines)
                                         : QRect(rule.band.first, rule.from, lines, length);
    if (RulePenOf(rule.lineType) == RulePen::Solid) {
        painter.fillRect(band, Qt::black);
        return;
    }
    painter.setPen(QPen(Qt::black, lines, Qt::DotLine, Qt::FlatCap));
    painter.drawLine(rule.horizontal()
                         ? QLine(band.left(), band.center().y(), band.right(), band.center().y())
                         : QLine(band.center().x(), band.top(), band.center().x(), band.bottom()));
}

// The shown fields of one record, read straight from the file.
class BareRecords {
public:
    explicit BareRecords(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, TableCachePragma, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_,
                               "SELECT NameKanji, Tel, Pos, Tdfkn, Adrs1, Adrs2, Adrs3 FROM "
                               "records WHERE rowid = ?",
                               -1, &statement_, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "cannot read the book: %s\n", sqlite3_errmsg(db_));
    }
    ~BareRecords() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    BareRecords(const BareRecords&) = delete;
    BareRecords& operator=(const BareRecords&) = delete;

    // The five cells of the record, numbered as the `running`th row.
    std::array<QString, 5> cells(std::int64_t recNo, int running) {
        std::array<QString, 5> cells;
        sqlite3_reset(statement_);
        sqlite3_bind_int64(statement_, 1, recNo);
        if (sqlite3_step(statement_) != SQLITE_ROW)
            return cells;
        const QString postalCode = column(2);
        cells[0] = QString::number(running);
        cells[1] = column(0);
        cells[2] = column(1);
        cells[3] =
            postalCode.size() == 7 ? postalCode.left(3) + u'-' + postalCode.mid(3) : postalCode;
        cells[4] = column(3) + column(4) + column(5) + column(6);
        return cells;
    }

private:
    QString column(int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return wideFromAnsiBytes(std::string_view(bytes ? bytes : "",
                                                  static_cast<std::size_t>(
                                                      sqlite3_column_bytes(statement_, column))))
            .trimmed();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// Draws a text on one line at its rectangle's left, centre or right, vertically centred, or
// from the rectangle's top for a record's cell.
void drawBareText(QPainter& painter, const QFontMetricsF& metrics, const TListPrintText& text,
                  const QString& value) {
    double x = text.rect.left();
    if (text.align != 0) {
        const double width = metrics.horizontalAdvance(value);
        x += text.align == 1 ? (text.rect.width() - width) / 2 : text.rect.width() - width;
    }
    const double top = text.singleLine
                           ? text.rect.top() + (text.rect.height() - metrics.height()) / 2
                           : text.rect.top();
    painter.drawText(QPointF(x, top + metrics.ascent()), value);
}

// The floor: its times.
std::optional<Times> floorOnce(const QString& root, int count) {
    const ProgramState& state = programState();
    const TListPrintLayout layout = benchmarkLayout();
    const TListPrintItemTable table =
        BuildListPrintItemTable(state.KeywordCaptions, state.ProtectMemoCaptions);
    const DeviceMetrics metrics = printerService().metrics();
    const TListPrintDevice device = TListPrintDevice::fromMetrics(metrics);
    TListPrintTextMeasure measure(device);
    const int perPage = ListPrintRecordsPerPage(layout, device, &measure);
    const int pageCount = ListPrintPageCount(count, perPage);
    const std::vector<BareStep> fullPage = pageTemplate(layout, table, perPage);
    const int lastRecords = count - (pageCount - 1) * perPage;
    const std::vector<BareStep> lastPage = pageTemplate(layout, table, lastRecords);
    const QFont font = ListPrintFont(layout, device).toQFont();
    const QFont titleFont = ListPrintTitleFont(layout, device).toQFont();
    BareRecords records(state.AdrsFolder + BookName + "/Adrs.DB");

    return timed([&] {
        QPdfWriter writer(root + "/floor.pdf");
        writer.setResolution(metrics.dpiX);
        writer.setPageSize(QPageSize(QSizeF(metrics.physicalWidth * 25.4 / metrics.dpiX,
                                            metrics.physicalHeight * 25.4 / metrics.dpiY),
                                     QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.translate(metrics.offsetX, metrics.offsetY);
        const QFontMetricsF metricsOf(font, &writer);
        const QFontMetricsF titleMetrics(titleFont, &writer);
        std::vector<std::array<QString, 5>> page;
        for (int pageNo = 1; pageNo <= pageCount; ++pageNo) {
            if (pageNo > 1)
                writer.newPage();
            const int first = (pageNo - 1) * perPage;
            page.clear();
            for (int k = first; k < std::min(count, first + perPage); ++k)
                page.push_back(records.cells(k + 1, k + 1));
            for (const BareStep& step : pageNo == pageCount ? lastPage : fullPage) {
                if (step.kind == BareStep::Kind::Fill) {
                    const auto& fill = std::get<TListPrintFill>(step.operation);
                    painter.fillRect(fill.rect, colorFromColorRef(fill.color));
                    continue;
                }
                if (step.kind == BareStep::Kind::Rule) {
                    drawBareRule(painter, std::get<TListPrintRule>(step.operation));
                    continue;
                }
                const auto& text = std::get<TListPrintText>(step.operation);
                const bool title = text.font == TListPrintText::Font::Title;
                painter.setPen(Qt::black);
                painter.setFont(title ? titleFont : font);
                const QString value = step.kind == BareStep::Kind::Cell
                                          ? page[static_cast<std::size_t>(step.record)]
                                                [static_cast<std::size_t>(step.column)]
                                      : step.kind == BareStep::Kind::PageNumber
                                          ? PageNumberText(layout.PageType, pageNo, pageCount)
                                          : text.text;
                drawBareText(painter, title ? titleMetrics : metricsOf, text, value);
            }
        }
    });
}

// --- the programs

// A print or a floor in a program of its own: its times, and its peak memory in MB.
struct Run {
    Times times;
    double peakMegabytes = 0;
};

std::optional<Run> runProgram(const char* which, const QString& root, int count) {
    int output[2];
    if (pipe(output) != 0)
        return std::nullopt;
    const QByteArray folder = QFile::encodeName(root);
    const std::string records = std::to_string(count);
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const char* arguments[] = {"list_print_benchmark", which, folder.constData(),
                                   records.c_str(), nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(output[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    Run run;
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    if (std::sscanf(said.c_str(), "%lf %lf", &run.times.wall, &run.times.cpu) != 2)
        return std::nullopt;
    return run;
}

int runOne(const char* which, int argc, char** argv) {
    const QString root = QFile::decodeName(argv[2]);
    const int count = std::atoi(argv[3]);
    useBenchmarkHome(root);
    useBenchmarkBook(root, BookName);
    QGuiApplication application(argc, argv);
    const ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    const std::optional<Times> times =
        std::strcmp(which, PrintArgument) == 0 ? printOnce(root, count) : floorOnce(root, count);
    if (!times)
        return 2;
    std::printf("%.3f %.3f\n", times->wall, times->cpu);
    return 0;
}

// The medians of one path's times with their ratios to the floor's of the same rounds, and its
// highest peak memory.
void report(const char* what, const std::vector<Run>& runs, const std::vector<Run>& floors) {
    std::vector<double> walls, cpus, wallRatios, cpuRatios;
    double peak = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        walls.push_back(runs[i].times.wall);
        cpus.push_back(runs[i].times.cpu);
        wallRatios.push_back(runs[i].times.wall / floors[i].times.wall);
        cpuRatios.push_back(runs[i].times.cpu / floors[i].times.cpu);
        peak = std::max(peak, runs[i].peakMegabytes);
    }
    std::printf("%-52s %9.1f ms (%.2f x), processor %9.1f ms (%.2f x), peak %6.1f MB\n", what,
                median(walls), median(wallRatios), median(cpus), median(cpuRatios), peak);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 &&
        (std::strcmp(argv[1], PrintArgument) == 0 || std::strcmp(argv[1], FloorArgument) == 0))
        return runOne(argv[1], argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir root;
    {
        useBenchmarkHome(root.path());
        installShippedMachineSettings();
        QCoreApplication application(argc, argv);
        prepareBenchmarkBook(root.path(), BookName, count);
    }
    std::vector<Run> floors, prints;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Run> floor = runProgram(FloorArgument, root.path(), count);
        const std::optional<Run> print = runProgram(PrintArgument, root.path(), count);
        if (!floor || !print) {
            std::fprintf(stderr, "a print or its floor failed\n");
            return 2;
        }
        floors.push_back(*floor);
        prints.push_back(*print);
    }
    report("bare floor (SQLite reads, QPainter on QPdfWriter):", floors, floors);
    report(qPrintable(QStringLiteral("printing %1 records to PDF:").arg(count)), prints, floors);
    std::printf("(medians of %d; the ratios are the medians of each round's ratios)\n", rounds);
    return 0;
}
