#pragma once

#include "common/data/pending_renames.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/copy_start.h"
#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/held_safety_copies.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class IniFile;
class QWidget;
struct ProgramState;

// The numbers a deleted book brought back may bear after its name, "name（1）" up to this:
// more books of one name than anyone keeps apart. Beyond, the user is asked to free a name.
inline constexpr int FreshBookNumbersMax = 999;

// What the restore wizard decides and copies, without its widgets: the two folders, the books
// of the backup, the sizes, where each book goes in the target, the copy steps with their
// result lists and the pending renames of the target.
class TRestoreDataRules : public SpaceCheck {
public:
    // CheckFolders' answers.
    enum FolderCheck { Accepted = 0, BadSource = 1, BadTarget = 2 };

    explicit TRestoreDataRules(ProgramState& state);

    // Takes the source edit's text and the target (the data folder in use, or the target
    // edit's text); the message says what is wrong when the answer is not Accepted.
    FolderCheck CheckFolders(const QString& sourceText, bool intoDataFolder,
                             const QString& targetText, QString& message);

    // The books of the backup: the subfolders of its Adrs/ that hold an address-book table; and,
    // for a safety copy of an import, the record of its run (see SourceRun).
    void FindBackupBooks();
    // The bytes the source's items need, with the target's allocation unit and free space.
    void ComputeNeededSize();
    void ComputeNeededSize(const DiskSpace& space);

    // The questions before the copy, asked over `owner` (see ConfirmCopyStart), after what a
    // safety copy of an import brings back (see RunCopyQuestion); then the windows that work on
    // the data close, since the copy may replace the open book.
    CopyStart ConfirmRestore(QWidget* owner, const CloseSubWindowsStep& closeSubWindows) const;
    // For a safety copy of an import: which book of the target it brings back to before which
    // run, and that every change made to the book since goes with it; or, for a book deleted
    // since, under which name it comes back as a new book. Empty for any other backup.
    QString RunCopyQuestion() const;

    bool TargetIsDataFolder() const;
    // The target is the data folder in use and the open book is one of the backup's books.
    bool OpenBookAffected() const;

    // The whole copy: the open book's table released when it is affected, the pending
    // operations read, the books, print data and other files restored; the pending renames
    // written and the open book's table opened again in any case. Nothing is written into the
    // source. A safety copy of an import brings back the book it was made of, known by its
    // identity (see BookIdentity) under the name it has now; a book deleted since comes back as
    // a new book, under a name no book has, and no book made since is touched. Once the book is
    // back, the target's own copies of that run, and of later runs on the book, are held no
    // longer (see ReleaseCopiesUndoneBy).
    void Restore();

    void LoadPendingOps();
    void RestoreBooks(bool openBookAffected);
    void RestorePrintData();
    void RestoreOtherFiles();
    void SavePendingOps();
    // The target becomes the data folder, stored in the settings at once.
    void SaveDataPath();

    // The folder below the target's Adrs/ that the backup's book `name` goes into.
    QString TargetFolderFor(const QString& name, bool openBookAffected);

    QString SourceFolder;
    QString TargetFolder;
    QStringList BackupBooks;
    ResultGroups Results;
    // The target's pending renames, one per book: those read from its file, then those this
    // restore added.
    PendingRenames Renames;
    std::size_t RenamesRead = 0;
    QStringList Deletions;
    // The record of the run that made the source, when it is a safety copy of an import.
    std::optional<SafetyCopyRun> SourceRun;

private:
    // Where the book of SourceRun stands in the target.
    struct RunBook {
        QString Folder; // below the target's Adrs/; for a deleted book, the new book's
        QString Name;   // its name now
        bool Deleted = false;
    };
    std::optional<RunBook> runBook() const;
    // The identities of the target's books, by folder (none whose deletion waits in `pending`,
    // its AdrsOp.ini).
    std::map<QString, BookIdentity> targetIdentities(const IniFile& pending) const;
    // Whether the book of that name was restored whole.
    bool bookRestored(const QString& name) const;
    // The identity the backup's book `backupName` brings into `folder` of the target: its own,
    // or, for a backup that has none, the target book's as it was before any run.
    std::optional<BookIdentity> identityBefore(const QString& backupName,
                                               const QString& folder) const;
    bool isRunBook(const QString& backupName) const;
    QString freshBookFolder(const QString& name, const PendingRenames& renames) const;
    // The target's pending renames as its AdrsOp.ini has them, one per book (none of a book
    // whose deletion waits).
    PendingRenames targetRenames(const IniFile& pending) const;
    void releaseSafetyCopy(const RunBook& book) const;
    QString targetAdrsFolder() const;
    QString sourceAdrsFolder() const;
    // Restored files become writable for their owner, no link below either folder is followed
    // and only sound tables are taken.
    CopyOptions copyOptions(std::vector<Table*> openTables) const;
    bool targetFolderExists(const QString& name) const;
    bool deletionPending(const QString& name) const;
    bool pendingNewName(const QString& name) const;
    QString folderFromBookList(const QString& name);
    QString folderFromPendingOps(const QString& name);
    // The first free "name（k）", taken as a new folder that is to be renamed to `name`.
    QString collisionFolder(const QString& name);
    void restoreBookOrder(const CopyOptions& options);

    ProgramState& state_;
};
