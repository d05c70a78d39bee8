#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct ProgramState;

// The import's safety copies that a book may still have to be brought back from, as the user is
// shown them, and where the next run copies its book.

// The import's safety folders: ImportSafetyFolder, then the same name numbered from 2 up to this.
inline constexpr int ImportSafetyFoldersMax = 9;
// The safety folder of that number (1 is ImportSafetyFolder), ending with "/".
QString ImportSafetyFolderName(int number);

// A held copy, with the book as it is known now.
struct HeldImportSafetyCopy {
    QString Folder; // in the data folder, ending with "/"
    QString Book;   // the book's name now; a deleted book's name when it was copied
    bool BookDeleted = false;
    QDateTime Made; // when the run copied the book: the copy brings it back to before that run
    QString Run;
};

// Where the next run copies the book: the first safety folder that holds no held copy. A
// numbered folder is taken only where no entry stands or where the program made it itself; an
// entry of the user's under such a name is passed over and left as it is.
struct ImportSafetyFolderChoice {
    QString Folder; // in the data folder, ending with "/"; empty when every folder is held
    std::vector<HeldImportSafetyCopy> Held; // oldest run first
    // The list of held copies could not be read: every copy that may be held is kept as held.
    bool ListDamaged = false;
};
ImportSafetyFolderChoice ChooseImportSafetyFolder(const ProgramState& state);

// The folders below Adrs/ of the books a copy can belong to: none whose deletion waits.
QStringList LiveBookFolders(const ProgramState& state);
// Holds on the copies an earlier version of the program marked as still to be restored, each as
// a run of its own (see ChooseImportSafetyFolder); the restore takes them over too before it
// reads its source, so that restoring one lets it go.
void AdoptLegacyHolds(const ProgramState& state);

// What follows a deleted book's name wherever its held copy is shown.
inline constexpr const char* DeletedBookMark = "（削除したアドレス帳）";

// The book of a held copy as lists and messages name it: its name, marked when deleted.
QString HeldCopyBookText(const HeldImportSafetyCopy& copy);
// One held copy as a line of a message: the book, the folder and the run it brings the book
// back to before.
QString HeldCopyLine(const HeldImportSafetyCopy& copy);

// Told beside the list of the held copies before a run: that copies are held, what restoring
// them undoes, and where this run's copy of the open book goes.
QString ImportSafetyCopyElsewhereText(const ImportSafetyFolderChoice& choice,
                                      const QString& openBook);
// Why a run is refused when every safety folder holds a held copy, and what the user can do.
QString ImportSafetyFoldersHeldText(const ImportSafetyFolderChoice& choice, bool withLines = true);
// What the review of the held copies before a run says beside their list: one of the two texts
// above, or, once every copy is let go, where the run's copy goes.
QString HeldCopiesReviewText(const ImportSafetyFolderChoice& choice, const QString& openBook);

// The question before the user lets a held copy go without restoring it.
QString ReleaseHeldCopyQuestion(const HeldImportSafetyCopy& copy);
// Told when the data folder's list of held copies cannot be written.
QString HeldCopiesUnwrittenText(const ProgramState& state);
// Lets the copy go: no notice names it again, and a later run may copy into its folder. False
// when the list of held copies could not be written.
bool ReleaseHeldCopy(const ProgramState& state, const HeldImportSafetyCopy& copy);
