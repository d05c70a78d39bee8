// The text import of 100,000 lines into an empty book: the lines are the text export of a book
// of 100,000 sample records (every unprotected item, with the header line), the columns
// assigned by 一括セット, no address completion. Target: under 10 s. A second run with one line
// in a hundred made bad checks that every data line ends in the book or in the error log. The
// floor is the time the same records take to be appended to an empty book of the same table and
// indexes in one transaction, without any conversion; beside it the same appends committed in
// the import's batches, and the time of the import's encoding check, one walk over the file,
// alone. 取り込み as the window runs it on the file loaded already (the file compared with the
// content checked, its lines counted, then the run given that content) is timed beside the
// engine's own import. Imports and floors take turns; their medians are printed.
//
// Measured on the 26.1 MiB file, RelWithDebInfo, medians of 5, two sessions on a machine shared
// with builds (its floor swinging from 2.8 to 4.1 s): with SHA-256 digests and 取り込み reading
// the file six times, the check took 313 and 347 ms, 取り込み 5,243 and 6,973 ms of which 821 ms
// until its first line; with XXH3-128 digests and three reads, the check 165 and 201 ms,
// 取り込み 5,056 and 6,311 ms of which 83 ms until its first line.
//
// Run: build/tests/file_import_benchmark [rounds] (the sample book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "common/data/list_columns.h"
#include "exchange/fileexport/export_writer.h"
#include "exchange/import/file_import_rules.h"
#include "exchange/import/import_encoding.h"
#include "exchange/import/import_engine.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/exchange/fileexport/export_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

constexpr int LineCount = 100000;

void exportBook(const QString& book, const QString& file) {
    Table table(book);
    table.open();
    std::vector<std::int32_t> recNos;
    {
        TableCursor cursor(table);
        for (cursor.first(); !cursor.eof(); cursor.next())
            recNos.push_back(adrsField(cursor, AdrsField::RecNo).asInteger());
    }
    const ProgramState& state = programState();
    TExportContext context;
    context.GroupNames = state.GroupNames;
    TExportOptions options;
    options.EditHyphen = false;
    WriteTextFileSafely(file, false, [&](QIODevice& output) {
        TExportWriter writer(table, unprotectedEntries(),
                             ExportItemNames(state.KeywordCaptions, state.ProtectMemoCaptions),
                             context, options);
        writer.WriteRecords(output, recNos);
    });
}

// The same file with one data line in a hundred given a field too many.
int spoilEveryHundredthLine(const QString& from, const QString& to) {
    QFile input(from);
    QFile output(to);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return 0;
    int spoiled = 0;
    for (int lineNo = 0; !input.atEnd(); ++lineNo) {
        QByteArray line = input.readLine();
        if (lineNo > 0 && lineNo % 100 == 0) {
            line.insert(line.size() - 2, ",extra");
            ++spoiled;
        }
        output.write(line);
    }
    return spoiled;
}

// 一括セット as the import window runs it, with the program's keyword captions.
ImportSourceMap recognisedMap(const QString& file) {
    const ProgramState& state = programState();
    const ImportHeader header = ReadImportHeader(file, state.DataFolder);
    ImportSourceMap map;
    AssignRecognisedColumns(map, header.Columns, ImportCaptionsOf(state));
    return map;
}

int logLineCount() {
    QFile log(ImportErrorLogPath(programState()));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(log.readAll().count('\n'));
}

struct ImportRun {
    ImportRunResult result;
    std::int64_t bookCount = 0;
    double ms = 0;
    // The processor time of the run: on a machine shared with others' builds the wall time
    // swings with their load, this much less.
    double cpuMs = 0;
    // 取り込み as the window runs it: the time until the first line is stored, its reads of the
    // file before the run.
    double readingMs = 0;
};

double elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Imports the file into the new empty book of that name: by the engine alone, or given the
// content checked as the import window does.
ImportRun importIntoEmptyBook(const QString& root, const QByteArray& book, const QString& file,
                              const ImportContent* checkedContent = nullptr) {
    prepareBenchmarkBook(root, book.constData(), 0);
    ProgramState& state = programState();
    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateAdrsTable(state.AdrsName);
    ImportRun run;
    if (!module.OpenAdrsTable())
        return run;
    const ImportSourceMap map = recognisedMap(file);
    ImportRunOptions options;
    options.SkipFirstLine = true;
    options.ColumnCount = static_cast<int>(ReadImportHeader(file, state.DataFolder).Columns.size());
    if (checkedContent)
        options.CheckedContent = *checkedContent;
    ImportConversionContext conversion;
    conversion.GroupNames = state.GroupNames;
    conversion.AutoSupplement = false;
    ImportEngine engine(*module.AdrsTable, map, options, conversion, ImportErrorLogPath(state));
    const std::clock_t cpuStart = std::clock();
    const auto started = std::chrono::steady_clock::now();
    run.ms = timedMs([&] {
        if (!checkedContent) {
            run.result = engine.run(file);
            return;
        }
        // The window's own reading before the start question, which gives the line count.
        const std::optional<ImportFileContent> now = ReadImportContent(file);
        if (!now || now->Content != *checkedContent)
            return;
        int bar = static_cast<int>(now->LineCount) - 1;
        // The window's safety copy is not timed; the run's advice names the usual folder.
        run.result = engine.run(file, [&bar] { --bar; },
                                {[&] {
                                     run.readingMs = elapsedMs(started);
                                     return QString::fromLatin1(ImportSafetyFolder);
                                 },
                                 {}});
    });
    run.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    run.bookCount = module.AdrsTable->recordCount();
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
    return run;
}

// The floor: the sample records, which are the lines of the file, appended to a new empty book
// in transactions of batchSize records (all of them in one for the floor itself; the import's
// batch size shows what its commits cost).
double appendInBatches(const QString& root, const QByteArray& book, int batchSize) {
    prepareBenchmarkBook(root, book.constData(), 0);
    Table table(programState().AdrsFolder + QString::fromLatin1(book) + "/Adrs.DB");
    table.open();
    return timedMs([&] { appendSampleRecords(table, LineCount, batchSize); });
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    QCoreApplication application(argc, argv);
    prepareBenchmarkBook(root.path(), "Bench", LineCount);
    // The keywords carry a new user's captions, so that the export names their columns and
    // 一括セット takes them back as the import window does.
    for (std::size_t k = 0; k < programState().KeywordCaptions.size(); ++k)
        programState().KeywordCaptions[k] =
            TListColumns::DefaultKeywordCaption(static_cast<int>(k) + 1);
    const QString file = root.path() + "/import.txt";
    exportBook(programState().AdrsFolder + "Bench/Adrs.DB", file);

    const ImportContent checked = ReadImportHeader(file, programState().DataFolder).Content;
    std::vector<double> floors, batched, batchedRatios, imports, cpu, ratios, checks, windows,
        readings;
    ImportRun clean;
    for (int round = 1; round <= rounds; ++round) {
        const QByteArray suffix = QByteArray::number(round);
        floors.push_back(appendInBatches(root.path(), "Floor" + suffix, LineCount));
        batched.push_back(appendInBatches(root.path(), "Batched" + suffix, ImportBatchSize));
        batchedRatios.push_back(batched.back() / floors.back());
        clean = importIntoEmptyBook(root.path(), "Clean" + suffix, file);
        imports.push_back(clean.ms);
        cpu.push_back(clean.cpuMs);
        ratios.push_back(clean.ms / floors.back());
        checks.push_back(timedMs([&] { JudgeImportEncoding(file); }));
        const ImportRun window =
            importIntoEmptyBook(root.path(), "Window" + suffix, file, &checked);
        windows.push_back(window.ms);
        readings.push_back(window.readingMs);
    }
    std::printf("appending %d records in one transaction: %8.1f ms\n", LineCount, median(floors));
    std::printf("the same in transactions of %d as the import commits: %8.1f ms (%.2f x)\n",
                ImportBatchSize, median(batched), median(batchedRatios));
    std::printf("import of %d lines: %8.1f ms (processor %.1f ms), %.2f x the floor, medians of %d "
                "(%d added, book %lld, log %d)\n",
                clean.result.LineNo, median(imports), median(cpu), median(ratios), rounds,
                clean.result.DoneCount, static_cast<long long>(clean.bookCount), logLineCount());
    std::printf("its encoding check of the %.1f MiB file alone: %8.1f ms\n",
                static_cast<double>(QFileInfo(file).size()) / (1 << 20), median(checks));
    std::printf("取り込み as the window runs it on the file loaded: %8.1f ms, until its first line "
                "%.1f ms\n",
                median(windows), median(readings));

    const QString spoiledFile = root.path() + "/spoiled.txt";
    const int spoiled = spoilEveryHundredthLine(file, spoiledFile);
    const ImportRun mixed = importIntoEmptyBook(root.path(), "Mixed", spoiledFile);
    const int logged = logLineCount();
    std::printf("import with %d bad lines: %8.1f ms (processor %.1f ms; book %lld + log %d = %lld "
                "of %d lines)\n",
                spoiled, mixed.ms, mixed.cpuMs, static_cast<long long>(mixed.bookCount), logged,
                static_cast<long long>(mixed.bookCount) + logged, mixed.result.LineNo);
    const bool complete = clean.bookCount == LineCount && mixed.bookCount + logged == LineCount;
    return complete ? 0 : 1;
}
