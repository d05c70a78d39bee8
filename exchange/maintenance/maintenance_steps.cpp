#include "exchange/maintenance/maintenance_steps.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/file_set_copy.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>

namespace {

bool copied(int result) {
    return result == CopyResult::Copied || result == CopyResult::NothingToCopy;
}

// The open second handle in slot, the work done on it.
bool runOnSub(bool opened, const std::unique_ptr<Table>& slot, const TableWork& work) {
    if (!opened || !slot)
        return false;
    try {
        work(*slot);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A copy left read-only (copies once took the mode of a read-only book) becomes writable for its
// owner, so that the new copy can take its place; files below no link only.
void letCopiesBeReplaced(const QString& root, const QString& dest, const QStringList& names) {
    for (const QString& name : names) {
        const QString copy = dest + name;
        if (IsPlainFile(copy) && ReachedWithoutLinks(root, copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    }
}

// Why the set could not be copied from `source` to `dest`, naming the file or folder.
QString copyFailure(const QString& root, const QString& source, const QString& dest,
                    const QStringList& names) {
    if (!ReachedWithoutLinks(root, dest))
        return QStringLiteral("フォルダー %1 はリンクを通るため書き込めません  ").arg(dest);
    if (!QFileInfo(dest).isDir())
        return QStringLiteral("フォルダー %1 を作成できません  ").arg(dest);
    for (const QString& name : names) {
        const QString from = source + NameInFolder(source, name);
        const QString to = dest + name;
        if (EntryPresent(to) && !IsPlainFile(to))
            return QStringLiteral("%1 はファイルではないため置き換えられません  ").arg(to);
        if (IsPlainFile(to) && !QFileInfo(to).isWritable())
            return QStringLiteral("ファイル %1 が読み取り専用のため置き換えられません  ").arg(to);
        if (EntryPresent(from) && !QFileInfo(from).isReadable())
            return QStringLiteral("ファイル %1 を読み込めません  ").arg(from);
    }
    if (!QFileInfo(dest).isWritable())
        return QStringLiteral("フォルダー %1 が読み取り専用のため書き込めません  ").arg(dest);
    return QStringLiteral("フォルダー %1 へのコピー中にエラーが発生しました  \r\n"
                          "ディスクの空き容量を確かめてください  ")
        .arg(dest);
}

// Copies the set, replacing the copy before it; false with the reason in failure.
bool copySet(const QString& root, const QString& source, const QString& dest,
             const QStringList& names, const CopyOptions& options, QString* failure) {
    letCopiesBeReplaced(root, dest, names);
    if (copied(CopyFileList(source, dest, names, options)))
        return true;
    if (failure)
        *failure = copyFailure(root, source, dest, names);
    return false;
}

} // namespace

bool WithExclusiveBook(const AnsiString& bookFolder, const TableWork& work) {
    if (!DMZelmot215)
        return false;
    const bool done =
        runOnSub(DMZelmot215->OpenSubAdrsTable(bookFolder), DMZelmot215->SubAdrsTable, work);
    DMZelmot215->CloseSubAdrsTable();
    return done;
}

bool WithExclusiveSender(const TableWork& work) {
    if (!DMZelmot215)
        return false;
    const bool done =
        runOnSub(DMZelmot215->OpenSubSenderTable(), DMZelmot215->SubSenderTable, work);
    DMZelmot215->CloseSubSenderTable();
    return done;
}

bool WithOpenBookExclusive(const AnsiString& bookFolder, const TableWork& work) {
    if (!DMZelmot215)
        return false;
    DMZelmot215->CloseAdrsTable();
    const bool done = WithExclusiveBook(bookFolder, work);
    return DMZelmot215->OpenAdrsTable() && done;
}

const AddressBookEntry* OpenBookEntry(const ProgramState& state) {
    const auto index = static_cast<std::size_t>(state.CurrentBook);
    if (state.CurrentBook < 0 || index >= state.AddressBooks.size())
        return nullptr;
    return &state.AddressBooks[index];
}

QString BookFolderPath(const ProgramState& state, const AddressBookEntry& book) {
    return state.AdrsFolder + toWide(book.Folder) + QLatin1Char('/');
}

bool MakeSafetyCopy(const ProgramState& state, const QString& safetyFolder,
                    const AddressBookEntry* book, bool withSender, QString* failure) {
    const QString root = state.DataFolder + safetyFolder;
    // The tables are read and their copies written inside the data folder only: a link on the
    // way (the safety folder, a folder below it, a book's folder) refuses the copy, and the tool
    // then changes nothing.
    CopyOptions options(true, openDataModuleTables());
    options.sourceRoot = state.DataFolder;
    options.destRoot = state.DataFolder;
    if (book && !copySet(state.DataFolder, BookFolderPath(state, *book),
                         root + BackupAdrsFolder + BackupBookName(*book) + QLatin1Char('/'),
                         AdrsTableFileNames(), options, failure))
        return false;
    return !withSender || copySet(state.DataFolder, state.OtherFolder, root + BackupOtherFolder,
                                  SenderTableFileNames(), options, failure);
}

QString SafetyCopyFailedMessage(const QString& failure) {
    return QString::fromUtf8(SafetyCopyFailedText) + QStringLiteral("\r\n\r\n") + failure;
}

std::int64_t ConvertEveryRecord(Table& table, const std::function<bool(TableCursor&)>& change,
                                const std::function<void()>& step) {
    TableCursor cursor(table);
    cursor.setIndexName("");
    cursor.first();
    std::int64_t converted = 0;
    while (!cursor.eof()) {
        // Records posted in a batch count once the batch is committed.
        TableBatch batch(table);
        std::int64_t posted = 0;
        for (int walked = 0; walked < ConversionBatchSize && !cursor.eof(); ++walked) {
            cursor.edit();
            bool changed = false;
            try {
                changed = change(cursor);
            } catch (...) {
                cursor.cancel();
                throw;
            }
            if (changed) {
                try {
                    cursor.post();
                    ++posted;
                } catch (const std::exception&) {
                    cursor.cancel();
                }
            } else {
                cursor.cancel();
            }
            if (step)
                step();
            cursor.next();
        }
        batch.commit();
        converted += posted;
    }
    TDMZelmot215::FlushAfterPost(cursor);
    return converted;
}

QString ConversionCompletionText(const char* firstLine, std::int64_t total,
                                 std::int64_t converted) {
    return QString::fromUtf8(firstLine) +
           QStringLiteral("  \r\n\r\n  処理件数 = %1 件  \r\n  変換件数 = %2 件  ")
               .arg(total)
               .arg(converted);
}
