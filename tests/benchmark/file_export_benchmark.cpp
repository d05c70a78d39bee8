// The text export of a book of 100,000 records in list order, the book open as the address-book
// window holds it. Target: under 5 s for every item of the item list but the protected ones,
// the numbers hyphenated.
// The floor reads the same fields of every record, looked up by its RecNo in one read
// transaction as the export does, and writes nothing.
//
// Run: build/tests/file_export_benchmark (the book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/bindings/hyphen_library.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "exchange/fileexport/export_writer.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/exchange/fileexport/export_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int BookSize = 100000;

// Reads the field as its kind: the bytes of a text, else 4.
std::size_t readField(TableCursor& cursor, AdrsField field) {
    TableField value = adrsField(cursor, field);
    switch (value.def().type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return value.asString().size();
    case FieldType::Logical:
        static_cast<void>(value.asBoolean());
        return 4;
    case FieldType::Timestamp:
        static_cast<void>(value.asDateTime());
        return 4;
    case FieldType::Integer:
    case FieldType::AutoIncrement:
        break;
    }
    static_cast<void>(value.asInteger());
    return 4;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    QCoreApplication application(argc, argv);
    prepareBenchmarkBook(root.path(), "Bench", BookSize);
    ProgramState& state = programState();

    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateAdrsTable(state.AdrsName);
    if (!module.OpenAdrsTable())
        return 1;
    Table& table = *module.AdrsTable;
    if (!loadProgramHyphenation())
        return 1;
    std::vector<std::int32_t> recNos;
    {
        TableCursor cursor(table);
        for (cursor.first(); !cursor.eof(); cursor.next())
            recNos.push_back(adrsField(cursor, AdrsField::RecNo).asInteger());
    }
    const std::vector<TExportEntry> entries = unprotectedEntries();

    const double floor = timedMs([&] {
        TableCursor cursor(table);
        const TableBatch reading(table); // one read transaction, as the export holds
        std::size_t bytes = 0;
        for (const std::int32_t recNo : recNos) {
            if (!cursor.findKey({TableValue(recNo)}))
                continue;
            for (const TExportEntry& entry : entries)
                bytes +=
                    readField(cursor, ExportItems()[static_cast<std::size_t>(entry.Item)].Field);
        }
        std::printf("(read %zu bytes)\n", bytes);
    });
    std::printf("reading the fields by RecNo:   %8.1f ms\n", floor);

    const QString path = root.path() + "/export.csv";
    int written = 0;
    const double exportTime = timedMs([&] {
        WriteTextFileSafely(path, false, [&](QIODevice& output) {
            TExportContext context;
            context.Hyphenate = [](const AnsiString& number) { return HyphenatePhoneText(number); };
            TExportWriter writer(table, entries, ExportItemNames({}, {}), context, {});
            written = writer.WriteRecords(output, recNos);
        });
    });
    std::printf("export of %d records, %zu items: %8.1f ms (%.1f x the reading; %lld bytes)\n",
                written, entries.size(), exportTime, exportTime / floor,
                static_cast<long long>(QFile(path).size()));
    FreeHyphenLibrary();
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
    return 0;
}
