#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstdint>
#include <functional>

struct AddressBookEntry;
struct ProgramState;
struct SafetyCopyRun;
class Table;
class TableCursor;

// What the maintenance tools share: the safety copy of the tables they change and the walk
// that converts every record of a table.

// How a maintenance run ended.
enum class MaintenanceOutcome {
    Done,
    SafetyCopyFailed, // nothing was changed
    Failed,           // a table could not be opened for this program alone, or its work failed
};

// The safety-copy folders inside the data folder; each run replaces the copy before it.
inline constexpr const char* OptimizeSafetyFolder = "backup.opt/";
inline constexpr const char* RepairSafetyFolder = "backup.rep/";
inline constexpr const char* AreaCodeSafetyFolder = "backup.kyk/";
inline constexpr const char* AddressSafetyFolder = "backup.cap/";

// Laid out like a backup folder: the book's table as Adrs/<book>/ (without a book, none), the
// sender table as Other/ (only withSender), and nothing else: the copy is made whole beside the
// safety folder and then takes its place, so that the folder holds this run's copy alone, and a
// restore from it brings back what this run's tool changes and no book of an earlier run. True
// when every table that exists was copied; a table that does not exist yet has nothing to lose.
// A copy that fails leaves the copy before it as it was. The program works in folders beside the
// safety folder that it makes under free names and marks as its own, and removes no other entry:
// a folder of the user's beside it stays as it is, and a copy before it that cannot be removed
// stays in its work folder without keeping the next run from its copy. No link below the data
// folder is followed, on the tables' side or the copy's, so nothing is written outside the data
// folder; a link or a file in the safety folder's place refuses the copy. The copies are the
// program's own files, writable for their owner whatever mode the tables have. When the copy
// fails, `failure` (if given) gets the file or folder it could not make and why, in the user's
// words. A copy made for a run that may leave the book to be brought back from it carries that
// run's record (see SafetyCopyRun), in a folder known as the program's own whatever its name.
bool MakeSafetyCopy(const ProgramState& state, const QString& safetyFolder,
                    const AddressBookEntry* book, bool withSender, QString* failure = nullptr,
                    const SafetyCopyRun* run = nullptr);

// Told when a safety copy fails: the tool then changes nothing.
inline constexpr const char* SafetyCopyFailedText =
    "作業前のバックアップを作成できませんでした  \r\n処理を中止します  ";
// The same with what could not be made and why (see MakeSafetyCopy).
QString SafetyCopyFailedMessage(const QString& failure);

// The entry of the open book (CurrentBook), or null when there is none.
const AddressBookEntry* OpenBookEntry(const ProgramState& state);

// The folder of a book's tables below the Adrs folder, ending with "/".
QString BookFolderPath(const ProgramState& state, const AddressBookEntry& book);

// Work done on a whole table (packing it, rebuilding its indexes); it raises when it fails.
using TableWork = std::function<void(Table&)>;

// Runs work on a table opened for this program alone through the data module's second handle,
// which is closed again in any case. False when it cannot be opened (the data module has said
// why) or work fails.
bool WithExclusiveBook(const AnsiString& bookFolder, const TableWork& work);
bool WithExclusiveSender(const TableWork& work);
// The same for the open book: its shared table is given up first (every other holder has been
// closed) and taken back afterwards in any case; taking it back must succeed as well.
bool WithOpenBookExclusive(const AnsiString& bookFolder, const TableWork& work);

// Posts are grouped in transactions of this many records.
inline constexpr int ConversionBatchSize = 1000;

// Walks every record of the table in natural order. For each, change gets the cursor in edit
// mode and answers whether it changed a field; a changed record is posted, an unchanged one
// left as it was. A post that fails is cancelled and not counted. step follows every record.
// Answers the number of records posted; a batch that cannot be committed raises.
std::int64_t ConvertEveryRecord(Table& table, const std::function<bool(TableCursor&)>& change,
                                const std::function<void()>& step);

// The completion message of the conversions: their first line, then the records walked and
// the records converted.
QString ConversionCompletionText(const char* firstLine, std::int64_t total, std::int64_t converted);
