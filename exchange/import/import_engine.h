#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "exchange/import/import_encoding.h"
#include "exchange/import/import_error_log.h"
#include "exchange/import/import_field_conversion.h"
#include "exchange/import/import_file.h"
#include "exchange/import/import_items.h"
#include "exchange/import/import_source_map.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class Table;
class THistoryData;

// Reads a comma-separated file line by line and adds every line to the open book's table or
// updates the record it matches, after the mapping of the import window. A line that cannot be
// taken goes to the error log with its reason; every line read ends either in the book or in
// the log.

// Line result codes; every one but Done is logged.
namespace ImportCode {
constexpr int Done = 0;
constexpr int FieldCountMismatch = 1;
constexpr int RecordLimit = 9;
constexpr int AddBadCustomCode = 11;
constexpr int AddCustomCodeUsed = 12;
constexpr int AddFailed = 19;
constexpr int Unchanged = 21;
constexpr int NoMatch = 22;
constexpr int UpdateBadCustomCode = 23;
constexpr int UpdateCustomCodeUsed = 24;
constexpr int UpdateFailed = 29;
constexpr int LineTooLong = 98;
constexpr int Other = 99;
} // namespace ImportCode

inline constexpr std::int64_t ImportRecordLimit = 100000;
// The safety folder inside the data folder: the open book alone, as it was before the run that
// stored lines last; each run replaces the copy before it once it starts. A copy that its book
// may still have to be brought back from is never replaced: runs then copy into another folder
// (see ImportSafetyFolderChoice).
inline constexpr const char* ImportSafetyFolder = "backup.imp/";
// A file whose first line names more columns than this is refused; no file of an address book
// comes near it.
inline constexpr int ImportMaxColumns = 1000;

enum class ImportMatch { RecordNumber = 0, CustomCode = 1 };

struct ImportRunOptions {
    bool Update = false;
    ImportMatch MatchBy = ImportMatch::RecordNumber;
    int MatchColumn = 0;
    bool SkipFirstLine = false;
    int ColumnCount = 1; // fields of the file's first line
    std::int64_t RecordLimit = ImportRecordLimit;
    qint64 MaxLineBytes = ImportMaxLineBytes;
    // The names of the keyword and protected-memo items in the log.
    ImportCaptions Captions;
    // Lines naming a group the book cannot have (see ImportMissingGroups) are taken without it,
    // each logged; without this, such lines make the run store nothing.
    bool TakeUngrouped = false;
    // The content the import window checked and the user took (see ReadImportHeader): the run
    // does not judge it again. A file whose content is another by the time the run starts stores
    // nothing, and one that changes while it runs stops at the batch where it differs. Empty:
    // the content the run's own check reads.
    ImportContent CheckedContent;
    // For the run's own check: the user, shown the lines whose encoding their bytes cannot tell
    // as the import stores them, chose to take the file; without this such a file stores
    // nothing.
    bool TakeDoubtfulEncoding = false;
    // The book as the user knows it, named when it cannot be written.
    QString BookName;
};

// The six input-candidate lists the run feeds: departments, job titles, honorifics and the
// three keyword lists. Absent lists are not fed.
struct ImportHistoryLists {
    THistoryData* Departments = nullptr;
    THistoryData* Posts = nullptr;
    THistoryData* Honors = nullptr;
    std::array<THistoryData*, 3> Keywords{};
};

// Group names of a file that the book does not have, of one kind. Kept are the first names,
// each once and cut to a length that a message can show; more tells that there were others.
struct ImportGroupNames {
    std::vector<AnsiString> Names;
    bool More = false;
    int LineCount = 0; // lines that give one of them
};
inline constexpr std::size_t ImportMissingGroupNamesKept = 10;
inline constexpr std::size_t ImportMissingGroupNameBytes = 40;

// The group names of a file that the book does not have, by what the user can do about them.
// A group is unused when no record of the book is in it and no line of the file names it; the
// new names take the unused groups in the order the file first gives them.
struct ImportMissingGroups {
    // Names the group dialog can give unused groups.
    ImportGroupNames Nameable;
    // Names longer than a group name can be.
    ImportGroupNames TooLong;
    // Names left over when every unused group has a new name.
    ImportGroupNames NoUnusedGroup;

    int lineCount() const {
        return Nameable.LineCount + TooLong.LineCount + NoUnusedGroup.LineCount;
    }
    // Lines whose group no setting of the book can give them.
    int unnameableLineCount() const { return TooLong.LineCount + NoUnusedGroup.LineCount; }
};

// What reading lines of the file again found: the lines checked, others, or nothing (the file
// could not be read so far).
enum class ImportReread { AsChecked, Changed, Unread };

// Besides what it read and stored, what the run logged (see ImportLogCounts).
struct ImportRunResult : ImportLogCounts {
    int LineNo = 0;    // lines read, the skipped first line not counted
    int DoneCount = 0; // records added or changed
    // Lines that name a group the book lacks: when there are any, the run stores nothing, unless
    // the book cannot have any of those groups and the run takes such lines without them.
    ImportMissingGroups MissingGroups;
    bool LimitReached = false;
    // Where the record limit ended the run: what the file holds now where the lines stored were
    // read (see ImportStop::StoredNow).
    ImportReread StoredNow = ImportReread::AsChecked;
    // The folder in the data folder that holds the book as it was before the run.
    QString SafetyFolder = QString::fromLatin1(ImportSafetyFolder);
    // Why files beside the book (the input-candidate lists, the list of held safety copies)
    // could not be written, in the user's words: the records stored stay all the same.
    QStringList SideFileFailures;
};

// What a run that stopped part-way leaves in the book: the batches committed before the stop,
// and the log of their lines.
struct ImportStop {
    bool Update = false;
    int StoredCount = 0;   // records added or changed
    int StoredLines = 0;   // lines read, the skipped first line not counted
    int FirstDataLine = 1; // the line of the file read first, counted from 1
    // The book reached the record limit (see ImportRecordLimit) at the line after the stored
    // ones.
    bool LimitReached = false;
    // What the file holds now where the stored lines were read: only when they are still the
    // file's lines can the user go on from a line of it.
    ImportReread StoredNow = ImportReread::AsChecked;
    // The folder in the data folder that holds the book as it was before the run.
    QString SafetyFolder = QString::fromLatin1(ImportSafetyFolder);
    QString Reason; // the failure's cause, in the user's words
    // What the log holds of those lines, and the name in the data folder of the file that holds
    // it: kept aside from the log that the next run fills (see ImportErrorLog::keepAside).
    ImportLogCounts Logged;
    QString LogName;
    // See ImportRunResult::SideFileFailures.
    QStringList SideFileFailures;
};

// The failures of files beside the book, told after what the run stored.
QString ImportSideFileFailuresText(const QStringList& failures);

// Whether the message of a run that stopped, or that the record limit ended, tells the user to
// bring the book back from the safety copy made before it: lines that added or changed records
// were stored, and they are no longer the file's, or may not be.
bool ImportAdvisesRestore(const ImportStop& stop);
bool ImportAdvisesRestore(const ImportRunResult& result);

// The message of such a run: what was stored and logged, from which line of the file a new
// import would go on, or how to bring the book back when the stored lines are no longer the
// file's (or that nothing was stored), and why it stopped.
QString ImportStoppedMessage(const ImportStop& stop);

// How the user goes on after a run that stored the file's lines through `lastLine` and stopped
// (or that the record limit ended, once the book has room): from the line after them, where they
// are still the file's; otherwise no line of the file can say it, and the whole file is imported
// again, once the book is brought back from the safety copy made before the run into
// `safetyFolder` where the run added or changed records (`bookChanged`).
QString ImportContinuationAdvice(ImportReread storedNow, qint64 lastLine, bool limitReached,
                                 const QString& safetyFolder, bool bookChanged = true);

// Why a run stored nothing when the file's content is not the content checked.
QString ImportFileChangedText(const QString& file);
// Why a run stopped when the file changed while it read it.
QString ImportFileChangedInRunText(const QString& file);

// Raised by a run that stopped part-way; its message is ImportStoppedMessage's.
class EImportStopped : public Exception {
public:
    explicit EImportStopped(ImportStop stop);
    const ImportStop& stop() const { return stop_; }

private:
    ImportStop stop_;
};

// The file's first line; nothing for an empty file. Raises EInOutError when the file cannot be
// opened or its first line read.
std::optional<AnsiString> ReadFirstImportLine(const QString& file);

// What the caller does at two points of a run: Starting, once every check has passed, copies the
// book and answers the folder it copied it into (see ImportRunResult::SafetyFolder); Storing runs
// once, before the first batch that adds or changes a record is committed. What either raises
// stops the run with nothing stored.
struct ImportRunHooks {
    std::function<QString()> Starting;
    std::function<void()> Storing;
};

class ImportEngine {
public:
    ImportEngine(Table& table, const ImportSourceMap& sources, ImportRunOptions options,
                 ImportConversionContext conversion, QString errorLogPath,
                 ImportHistoryLists history = {});

    // Raises EInOutError, naming the book and why, when the book cannot be written now (a
    // read-only file or folder): nothing is read or stored then.
    void checkBook() const;

    // Handles every line; step is called once per line read. Raises before the first line
    // when the book cannot be written (see checkBook), the file cannot be opened, read through or
    // is not Shift-JIS text, and EImportStopped when the run fails part-way (a full disc, say, a
    // log that cannot be written or a file that cannot be read on): the lines of the batches
    // committed before stay, and the log lists those lines only. A file with lines that name a
    // group the book lacks is read through before the first line is stored, and nothing of it is
    // stored (see MissingGroups), unless every such group is one the book cannot have and the
    // options take those lines without it. Input-candidate lists that cannot be written are
    // told with the result (see SideFileFailures), never in its place.
    ImportRunResult run(const QString& file, const std::function<void()>& step = {},
                        const ImportRunHooks& hooks = {});

private:
    class Run;

    Table& table_;
    const ImportSourceMap& sources_;
    ImportRunOptions options_;
    ImportConversionContext conversion_;
    QString errorLogPath_;
    ImportHistoryLists history_;
};

// The first line of a file chosen for import, split into the file's columns with their quotes,
// or the message that refuses the file; the lines to show the user when the bytes cannot tell
// whether they are Shift-JIS (the first ImportDoubtsShownMax of DoubtCount, all of them listed
// in the data folder's ImportDoubtListName when there are more); the content checked and its
// lines.
struct ImportHeader {
    std::optional<QString> Refusal;
    QStringList Columns;
    std::vector<ImportEncodingDoubt> EncodingDoubts;
    std::int64_t DoubtCount = 0;
    ImportContent Content;
    std::int64_t LineCount = 0;
};
ImportHeader ReadImportHeader(const QString& file, const QString& dataFolder);

// How the item values of a data line are made from its fields (as they stand in the line, see
// SplitCsvFields): made once for a run from the mapping, its constants converted once.
class ImportLinePlan {
public:
    explicit ImportLinePlan(const ImportSourceMap& sources);

    ImportItemValues valuesOf(const std::vector<std::string_view>& fields) const;
    AnsiString valueOf(int item, const std::vector<std::string_view>& fields) const;
    bool hasSource(int item) const { return hasSource_.at(static_cast<std::size_t>(item)); }

private:
    // A file column (counted from 0), or the constant when Column is -1.
    struct Piece {
        int Column = -1;
        AnsiString Constant;
    };
    std::array<std::vector<Piece>, ImportItemCount + 1> pieces_;
    std::array<bool, ImportItemCount + 1> hasSource_{};
};
