#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// Which book a folder below Adrs/ holds, whatever it is called now.
//
// A book is known by an identity written into its folder the first time the import copies it. A
// rename moves the folder and the identity with it; the backup and its restore carry it with the
// book's tables; a book deleted takes it along, and a new book of the same name gets another. A
// folder copied by hand carries the identity of the book it was copied from: the identity notes
// the folder it was written in (by the file system's own number for it, which a rename keeps and
// a copy does not), so that when two folders carry one identity the copy is told apart and given
// an identity of its own.
//
// The identity also counts the import's runs on the book along the book's own history: a run
// counts one more than the book it copies, and a book brought back from a copy or a backup
// brings its count back with it. So a later run on a book always counts more than an earlier
// one, whatever the clock said.

// The book's identity, in its folder (beside its tables).
inline constexpr const char* BookIdentityFile = "Zelmot215.book";

// Far more runs than a book can see; a count beyond is a damaged file's.
inline constexpr qint64 BookRunsMax = 1'000'000'000'000;

struct BookIdentity {
    QString Id;
    qint64 Runs = 0; // the import's runs counted along the book's history
};

// The identity in `bookFolder` (ending with "/"), read as it stands: nothing when the folder holds
// none that can be read (a link, a damaged file). Every reader takes a file alike.
std::optional<BookIdentity> ReadBookIdentity(const QString& bookFolder);

// Writes the identity into `bookFolder`, noting that folder as its own. Nothing is written
// through a link: a link in the file's place is replaced, and a book folder that is a link is
// refused (false).
bool WriteBookIdentity(const QString& bookFolder, const BookIdentity& identity);

// A new identity, of no book yet; runs are known by such ids too.
QString NewBookId();
// Whether the text is one such id and nothing else.
bool IsIdText(const QString& text);

// The identities of the books in `folders` below `adrsFolder` (ending with "/"), by folder. Where
// several folders carry one identity, the folder it was written in keeps it and each other one
// is given an identity of its own, written at once; where none of them is that folder, none of
// them is taken for the book: each is given one of its own. Folders without an identity are
// missing from the answer.
std::map<QString, BookIdentity> BookIdentitiesIn(const QString& adrsFolder,
                                                 const QStringList& folders);

// For a run of the import on the book in `folder`: its identity, counting this run, written into
// the folder first (made when it has none). Nothing when it could not be written.
std::optional<BookIdentity> CountBookRun(const QString& adrsFolder, const QStringList& folders,
                                         const QString& folder);
