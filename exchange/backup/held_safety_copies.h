#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Which book a safety copy was made of, which run made it, and whether the user may still have to
// bring the book back from it.
//
// A book is known by an identity written into its folder the first time a copy is made of it: a
// rename moves the folder's files and the identity with them, while a book deleted takes its
// identity along and a new book of the same name gets another. A copy carries the record of its
// run, written into it before it takes its place and never changed after, so that a copy moved
// or copied elsewhere still tells which run and which book it belongs to. Which runs' copies are
// held is written in the data folder alone, never in a copy: a restore from any copy writes
// nothing into it, and lets the data folder's own copy of that run go.

// The book's identity, in its folder (beside its tables).
inline constexpr const char* BookIdentityFile = "Zelmot215.book";
// The identity of the book in `bookFolder` (ending with "/"), empty when it has none.
QString BookIdentity(const QString& bookFolder);
// The same, written first when the book has none; empty when it could not be written.
QString EnsureBookIdentity(const QString& bookFolder);
// Gives the book in `bookFolder` that identity: a book brought back is the book it was.
bool SetBookIdentity(const QString& bookFolder, const QString& identity);

// The record of the run that made a copy, inside the copy.
inline constexpr const char* SafetyCopyRunFile = "Zelmot215.run";
struct SafetyCopyRun {
    QString Run;      // unique to the run
    QString BookId;   // the identity of the book copied
    QString BookName; // the folder below the copy's Adrs/ that holds the book
    QDateTime Made;   // when the run copied the book
};
// When the run copied the book, as messages and lists show it.
QString SafetyCopyRunTimeText(const QDateTime& made);
// A new run's record for the book, made now.
SafetyCopyRun NewSafetyCopyRun(const QString& bookId, const QString& bookName);
bool WriteSafetyCopyRun(const QString& folder, const SafetyCopyRun& run);
// The record in `folder`, or nothing when it holds none that can be read whole.
std::optional<SafetyCopyRun> ReadSafetyCopyRun(const QString& folder);

// The data folder's list of the runs whose copies are held.
inline constexpr const char* HeldCopiesFile = "Zelmot215.held";
struct HeldCopy {
    QString Folder; // in the data folder, ending with "/"
    SafetyCopyRun Run;
};
// The held copies, oldest run first: runs listed whose folder still holds that run's copy.
std::vector<HeldCopy> HeldCopies(const QString& dataFolder);
// Whether the copy of that run is held.
bool IsHeld(const QString& dataFolder, const QString& run);
// Holds the copy of `run` in `folder` of the data folder; false when the list could not be
// written (it then holds what it held).
bool HoldCopy(const QString& dataFolder, const QString& folder, const SafetyCopyRun& run);
// Lets go of the held copies that `which` picks; false when the list could not be written.
bool ReleaseCopies(const QString& dataFolder, const std::function<bool(const HeldCopy&)>& which);
bool ReleaseCopy(const QString& dataFolder, const QString& run);
// A copy of `run` brings its book back to before that run, which undoes every later run on the
// book as well: their copies are let go with it.
bool ReleaseCopiesUndoneBy(const QString& dataFolder, const SafetyCopyRun& run);

// What a copy made before runs knew of the run's record held: the book's name alone.
inline constexpr const char* LegacyHoldFile = "Zelmot215.restore";
