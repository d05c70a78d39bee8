// The area-code conversion of a book of 100,000 records, the book open as the address-book
// window holds it. Target: under 10 s. Two runs: the sample book as built (a few per cent of
// its numbers are old) and the same book after every telephone number was made a nine-digit
// Osaka number (every record is posted). The floor is the same walk that changes nothing.
//
// Run: build/tests/area_code_conversion_benchmark (the book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "exchange/maintenance/convert_kykbn_rules.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/benchmark/sample_address_book.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int BookSize = 100000;

// The whole run of the dialog without its window: safety copy, counts, both tables.
std::int64_t convert(const ProgramState& state, Table& book) {
    TConvertKykbnRules rules(state);
    rules.MakeSafetyCopy();
    TConvertKykbnRules::Total(book);
    return TConvertKykbnRules::ConvertBookNumbers(book, {}) +
           TConvertKykbnRules::ConvertSenderNumbers({});
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    QCoreApplication application(argc, argv);
    prepareBenchmarkBook(root.path(), "Bench", BookSize);
    ProgramState& state = programState();
    state.CurrentBook = 0;

    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateAdrsTable(state.AdrsName);
    module.CreateSenderTable();
    if (!module.OpenAdrsTable())
        return 1;
    Table& book = *module.AdrsTable;

    const double floor =
        timedMs([&] { ConvertEveryRecord(book, [](TableCursor&) { return false; }, {}); });
    std::printf("walk that changes nothing:     %8.1f ms\n", floor);

    std::int64_t converted = 0;
    const double sample = timedMs([&] { converted = convert(state, book); });
    std::printf("sample book:                   %8.1f ms (%lld converted, %.1f x the floor)\n",
                sample, static_cast<long long>(converted), sample / floor);

    ConvertEveryRecord(
        book,
        [](TableCursor& cursor) {
            adrsField(cursor, AdrsField::Tel).setString(AnsiString::fromAscii("061234567"));
            return true;
        },
        {});
    const double all = timedMs([&] { converted = convert(state, book); });
    std::printf("every record old:              %8.1f ms (%lld converted, %.1f x the floor)\n", all,
                static_cast<long long>(converted), all / floor);
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
    return 0;
}
