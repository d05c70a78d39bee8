#pragma once

#include "exchange/backup/book_identity.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Which book a safety copy was made of, which run made it, and whether the user may still have to
// bring the book back from it.
//
// A copy carries the record of its run, written into it before it takes its place and never
// changed after, so that a copy moved or copied elsewhere still tells which run and which book it
// belongs to (see book_identity.h), and where the run stands among the runs on that book. Which
// runs' copies are held is written in the data folder alone, never in a copy: a restore from any
// copy, wherever it lies now, writes nothing into it, and lets the data folder's own copy of that
// run go, and those of the later runs on the book.

// The record of the run that made a copy, inside the copy.
inline constexpr const char* SafetyCopyRunFile = "Zelmot215.run";
struct SafetyCopyRun {
    QString Run;      // unique to the run
    QString BookId;   // the identity of the book copied
    QString BookName; // the folder below the copy's Adrs/ that holds the book
    QDateTime Made;   // when the run copied the book, as the clock said
    // The runs on the book counted up to this one (see BookIdentity::Runs): what tells earlier
    // runs on a book from later ones. 0 for a copy made before runs were counted.
    qint64 Runs = 0;
};
// When the run copied the book, as messages and lists show it.
QString SafetyCopyRunTimeText(const QDateTime& made);
// A new run's record for the book, made now.
SafetyCopyRun NewSafetyCopyRun(const BookIdentity& book, const QString& bookName);
bool WriteSafetyCopyRun(const QString& folder, const SafetyCopyRun& run);
// The record in `folder`, or nothing when it holds none that can be read whole.
std::optional<SafetyCopyRun> ReadSafetyCopyRun(const QString& folder);
// The one book folder below a copy's Adrs/, or empty.
QString CopiedBookFolder(const QString& copy);

// The data folder's list of the runs whose copies are held. It stays, empty, once no copy is held,
// so that a list gone or damaged is never taken for one that holds nothing. It is written in its
// place, never through a link.
inline constexpr const char* HeldCopiesFile = "Zelmot215.held";
struct HeldCopy {
    QString Folder; // in the data folder, ending with "/"
    SafetyCopyRun Run;
};
// The held copies whose folders hold them now, oldest run first: runs listed whose folder holds
// that run's copy, or a copy whose record cannot be read (known then by what the list says).
// While the list cannot be read (gone though runs have copied books, a link, a damaged file),
// every copy of a run in the folders of the data folder counts as held, since it may be.
struct HeldCopiesNow {
    std::vector<HeldCopy> Held;
    bool ListDamaged = false; // the list could not be read as it stands
};
HeldCopiesNow ReadHeldCopies(const QString& dataFolder);
// Whether the copy of that run is held, whether or not its folder stands in the data folder now.
bool IsHeld(const QString& dataFolder, const QString& run);
// Writes the list as it stands if it is not there yet, so that from now on a list gone tells of
// damage; false when it could not be written.
bool KeepHeldList(const QString& dataFolder);
// Holds the copy of `run` in `folder` of the data folder; false when the list could not be
// written (it then holds what it held).
bool HoldCopy(const QString& dataFolder, const QString& folder, const SafetyCopyRun& run);
// Lets go of the held copies that `which` picks, wherever their folders are now; false when the
// list could not be written.
bool ReleaseCopies(const QString& dataFolder, const std::function<bool(const HeldCopy&)>& which);
bool ReleaseCopy(const QString& dataFolder, const QString& run);
// A copy of `run` brings its book back to before that run, which undoes every later run on the
// book as well: their copies are let go with it.
bool ReleaseCopiesUndoneBy(const QString& dataFolder, const SafetyCopyRun& run);
// A book brought back whole as it was after `runs` runs undoes every later run on it: their
// copies are let go.
bool ReleaseCopiesAfter(const QString& dataFolder, const BookIdentity& book);

// What a copy made before runs knew of the run's record held: the book's name alone.
inline constexpr const char* LegacyHoldFile = "Zelmot215.restore";
