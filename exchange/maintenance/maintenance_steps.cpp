#include "exchange/maintenance/maintenance_steps.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/backup/safety_folder_marks.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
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

// Why the set could not be copied from `source` to `dest`, naming the file or folder.
QString copyFailure(const QString& root, const QString& source, const QString& dest,
                    const QStringList& names) {
    if (!ReachedWithoutLinks(root, dest))
        return QStringLiteral("フォルダー %1 はリンクを通るため書き込めません  ").arg(dest);
    if (!QFileInfo(dest).isDir())
        return QStringLiteral("フォルダー %1 を作成できません  ").arg(dest);
    for (const QString& name : names) {
        const QString from = source + NameInFolder(source, name);
        if (EntryPresent(from) && !QFileInfo(from).isReadable())
            return QStringLiteral("ファイル %1 を読み込めません  ").arg(from);
    }
    if (!QFileInfo(dest).isWritable())
        return QStringLiteral("フォルダー %1 が読み取り専用のため書き込めません  ").arg(dest);
    return QStringLiteral("フォルダー %1 へのコピー中にエラーが発生しました  \r\n"
                          "ディスクの空き容量を確かめてください  ")
        .arg(dest);
}

// Far more work folders than runs can leave behind; it only bounds the search for a free name.
constexpr int WorkFolderNamesMax = 100;

// A safety copy is made whole in a work folder of its own beside the safety folder and only then
// takes its place, so that the safety folder always holds one run's copy: what that run's tool
// changed, nothing of earlier runs on other books (a restore from it brings back exactly the
// tables the run changed), and never half of a copy that failed. The copy before it is moved
// aside into a work folder of its own and removed there. Work folders take names that nothing
// holds and are known by their mark (see MarkWorkFolder): whatever else stands beside the safety
// folder is the user's and stays as it is.
class SafetyCopy {
public:
    SafetyCopy(const ProgramState& state, const QString& safetyFolder)
        : data_(state.DataFolder), folder_(state.DataFolder + safetyFolder),
          options_(true, openDataModuleTables()) {
        // The tables are read and their copies written inside the data folder only: a link on
        // the way (the safety folder, a book's folder) refuses the copy, and the tool then
        // changes nothing.
        options_.sourceRoot = data_;
        options_.destRoot = data_;
    }
    SafetyCopy(const SafetyCopy&) = delete;
    SafetyCopy& operator=(const SafetyCopy&) = delete;
    // A copy that did not take the safety folder's place goes.
    ~SafetyCopy() {
        if (!made_.isEmpty())
            RemoveWorkFolder(made_);
    }

    // False, with why in failure, when the safety folder is not one this copy may replace
    // (a link or a file in its place is the user's) or no work folder can be made beside it.
    bool begin(QString* failure) {
        const QString present = withoutTrailingSlash(folder_);
        if (EntryPresent(present) && !ReachedWithoutLinks(data_, present))
            return fail(
                failure,
                QStringLiteral("フォルダー %1 はリンクを通るため書き込めません  ").arg(folder_));
        if (EntryPresent(present) && !QFileInfo(present).isDir())
            return fail(failure, QStringLiteral("フォルダー %1 を作成できません  ").arg(folder_));
        removeLeftWorkFolders();
        made_ = newWorkFolder();
        if (made_.isEmpty())
            return fail(failure, QStringLiteral("データフォルダー %1 に  \r\n"
                                                "作業用のフォルダーを作成できません  ")
                                     .arg(data_));
        return true;
    }

    // Copies the named files of `source` to `folder` (ending with "/") of the copy.
    bool add(const QString& source, const QString& folder, const QStringList& names,
             QString* failure) {
        const QString dest = made_ + folder;
        if (copied(CopyFileList(source, dest, names, options_)))
            return true;
        // Told as the safety folder the user knows, not the folder the copy is made in.
        return fail(failure, copyFailure(data_, source, dest, names).replace(made_, folder_));
    }

    // The copy carries the record of the run that made it, in a folder known as the program's
    // own whatever name it has.
    bool recordRun(const SafetyCopyRun& run, QString* failure) {
        const char* unwritten = nullptr;
        if (!MarkSafetyFolder(made_, folder_))
            unwritten = SafetyFolderMarkFile;
        else if (!WriteSafetyCopyRun(made_, run))
            unwritten = SafetyCopyRunFile;
        if (!unwritten)
            return true;
        return fail(failure, QStringLiteral("ファイル %1 を作成できません  ")
                                 .arg(folder_ + QString::fromLatin1(unwritten)));
    }

    // The copy takes the safety folder's place; the copy before it goes. A copy before it that
    // cannot be removed is left in its work folder, which a later run removes when it can.
    bool commit(QString* failure) {
        QString earlier;
        if (EntryPresent(withoutTrailingSlash(folder_))) {
            earlier = setAside();
            if (earlier.isEmpty())
                return fail(failure, QStringLiteral("フォルダー %1 を別の名前に移せないため  \r\n"
                                                    "新しいバックアップに置き換えられません  \r\n"
                                                    "このフォルダーを別の場所に移してから  \r\n"
                                                    "やり直してください  ")
                                         .arg(folder_));
        }
        if (!rename(made_, folder_)) {
            if (!earlier.isEmpty() && rename(earlier, folder_))
                QFile::remove(folder_ + QString::fromLatin1(WorkFolderMarkFile));
            return fail(failure,
                        QStringLiteral("フォルダー %1 を置き換えられません  ").arg(folder_));
        }
        made_.clear();
        QFile::remove(folder_ + QString::fromLatin1(WorkFolderMarkFile));
        if (!earlier.isEmpty())
            RemoveWorkFolder(earlier);
        return true;
    }

private:
    static bool fail(QString* failure, const QString& why) {
        if (failure)
            *failure = why;
        return false;
    }
    static bool rename(const QString& from, const QString& to) {
        return QDir().rename(withoutTrailingSlash(from), withoutTrailingSlash(to));
    }
    QString workFolderName(int number) const {
        return withoutTrailingSlash(folder_) + QStringLiteral(".work%1/").arg(number);
    }
    // What runs before could not remove; a work folder that still cannot go stays.
    void removeLeftWorkFolders() const {
        for (int number = 1; number <= WorkFolderNamesMax; ++number) {
            if (IsOwnWorkFolder(workFolderName(number)))
                RemoveWorkFolder(workFolderName(number));
        }
    }
    // A new folder under the first name that nothing holds, marked as the program's own; empty
    // when none can be made.
    QString newWorkFolder() const {
        for (int number = 1; number <= WorkFolderNamesMax; ++number) {
            const QString folder = workFolderName(number);
            if (EntryPresent(withoutTrailingSlash(folder)) ||
                !QDir().mkdir(withoutTrailingSlash(folder)))
                continue;
            if (MarkWorkFolder(folder))
                return folder;
            RemoveEntry(folder);
            return {};
        }
        return {};
    }
    // Moves the safety folder to the first work-folder name that nothing holds and marks it
    // there; the name, or empty when it cannot be moved.
    QString setAside() const {
        for (int number = 1; number <= WorkFolderNamesMax; ++number) {
            const QString folder = workFolderName(number);
            if (EntryPresent(withoutTrailingSlash(folder)))
                continue;
            if (!rename(folder_, folder))
                return {};
            MarkWorkFolder(folder);
            return folder;
        }
        return {};
    }

    QString data_;
    QString folder_;
    QString made_;
    CopyOptions options_;
};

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
                    const AddressBookEntry* book, bool withSender, QString* failure,
                    const SafetyCopyRun* run) {
    SafetyCopy copy(state, safetyFolder);
    if (!copy.begin(failure))
        return false;
    if (run && !copy.recordRun(*run, failure))
        return false;
    if (book && !copy.add(BookFolderPath(state, *book),
                          BackupAdrsFolder + BackupBookName(*book) + QLatin1Char('/'),
                          AdrsTableFileNames(), failure))
        return false;
    if (withSender &&
        !copy.add(state.OtherFolder, BackupOtherFolder, SenderTableFileNames(), failure))
        return false;
    return copy.commit(failure);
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
