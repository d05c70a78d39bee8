// The backup and the restore of a data folder holding a book of 100,000 records, the book open
// as the address-book window holds it. Target: a backup within 1.5 times its floor, SQLite's own
// backup of the book's table file (a connection of its own with SQLite's default cache, copying
// 100 pages a step, as its shell's .backup does) plus a plain copy of every other file of the
// data folder. Backups and floors take turns, each into a new folder; their medians are printed.
// The restore is printed beside a plain copy of the table file.
//
// Run: build/tests/backup_benchmark [rounds] (the book is built first, ~10-20 s).

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/backup_data_rules.h"
#include "exchange/backup/restore_data_rules.h"
#include "tests/benchmark/sample_address_book.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int BookSize = 100000;

bool sqliteBackup(const QString& source, const QString& dest) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(dest.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    int result = SQLITE_ERROR;
    if (backup) {
        while ((result = sqlite3_backup_step(backup, 100)) == SQLITE_OK) {
        }
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(to);
    sqlite3_close(from);
    return result == SQLITE_DONE;
}

// The floor: the table through SQLite's backup, every other file of the folder as bytes.
bool floorCopy(const QString& folder, const QString& table, const QString& dest) {
    bool copied = true;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = dest + QDir(folder).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        copied &= QFileInfo(file).canonicalFilePath() == QFileInfo(table).canonicalFilePath()
                      ? sqliteBackup(file, target)
                      : QFile::copy(file, target);
    }
    return copied;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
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
    std::vector<double> floors, backups, ratios;
    QString lastBackup;
    for (int round = 1; round <= rounds; ++round) {
        const QString floorDest = root.path() + QStringLiteral("/floor%1/").arg(round);
        const double floor = timedMs([&] { floorCopy(state.DataFolder, table, floorDest); });
        lastBackup = root.path() + QStringLiteral("/backup%1/").arg(round);
        TBackupDataRules backup(state);
        backup.AcceptDestination(lastBackup);
        const double backupTime = timedMs([&] { backup.Backup(); });
        floors.push_back(floor);
        backups.push_back(backupTime);
        ratios.push_back(backupTime / floor);
    }
    std::printf("floor (SQLite's backup + copy): %8.1f ms (%lld bytes in the table)\n",
                median(floors), static_cast<long long>(QFile(table).size()));
    std::printf("backup, book open:              %8.1f ms (%.2f x the floor, medians of %d)\n",
                median(backups), median(ratios), rounds);

    const double plainCopy = timedMs([&] { QFile::copy(table, root.path() + "/plain-copy.DB"); });
    TRestoreDataRules restore(state);
    QString message;
    restore.CheckFolders(lastBackup, false, root.path() + "/restored/", message);
    restore.FindBackupBooks();
    const double restoreTime = timedMs([&] { restore.Restore(); });
    std::printf("restore into a new folder:      %8.1f ms (%.1f x a plain copy of the table, "
                "%.1f ms)\n",
                restoreTime, restoreTime / plainCopy, plainCopy);
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
    return 0;
}
