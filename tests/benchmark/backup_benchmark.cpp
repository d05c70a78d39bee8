// The backup and the restore of a data folder holding a book of 100,000 records, the book open
// as the address-book window holds it. Target: each under 5 s. The floor is a plain copy of the
// book's table file.
//
// Run: build/tests/backup_benchmark (the book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/backup_data_rules.h"
#include "exchange/backup/restore_data_rules.h"
#include "tests/benchmark/sample_address_book.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int BookSize = 100000;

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

    const QString table = state.AdrsFolder + "Bench/Adrs.DB";
    const double floor = timedMs([&] { QFile::copy(table, root.path() + "/plain-copy.DB"); });
    std::printf("plain copy of the table file: %8.1f ms (%lld bytes)\n", floor,
                static_cast<long long>(QFile(table).size()));

    TBackupDataRules backup(state);
    backup.AcceptDestination(root.path() + "/backup/");
    const double backupTime = timedMs([&] { backup.Backup(); });
    std::printf("backup, book open:            %8.1f ms (%.1f x the plain copy)\n", backupTime,
                backupTime / floor);

    TRestoreDataRules restore(state);
    QString message;
    restore.CheckFolders(root.path() + "/backup/", false, root.path() + "/restored/", message);
    restore.FindBackupBooks();
    const double restoreTime = timedMs([&] { restore.Restore(); });
    std::printf("restore into a new folder:    %8.1f ms (%.1f x the plain copy)\n", restoreTime,
                restoreTime / floor);
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
    return 0;
}
