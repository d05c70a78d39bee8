#pragma once

#include "base/ansi_string.h"
#include "exchange/import/import_field_conversion.h"

#include <QFile>
#include <QString>
#include <map>

// The run's log of rejected lines, "InError.txt" in the data folder: the line number, the
// reason and the line as it was read, one line each, CP932 with CR LF. What a taken line's
// record did not get (the text of a value beyond its field, a number given with words, a group
// the book cannot have) is logged the same way, with that text in place of the line. Every line
// break inside an entry is written as the TAB that stands for one in the file, so that the log
// keeps one line per entry whatever a line held. The first logged line of a run empties the
// file; a run without any leaves the last run's file alone. The lines can hold My Numbers and
// protected memos as typed, so the file is readable by its owner only.
//
// The log follows the book's batches: a run that stops goes on from the first line its
// committed batches did not take, and reads the lines after it again, so the entries of a batch
// the book lost are taken out again and the log ends with the last committed line. The user goes
// on with a file that begins at that line, whose first logged line would empty the log: so the
// log of a stopped run is kept aside under a name of its own (see keepAside), its line numbers
// those of the whole file.
class ImportErrorLog {
public:
    explicit ImportErrorLog(QString path) : file_(std::move(path)) {}

    // False when the entry could not be written whole; the file then ends with the entry before.
    bool write(int lineNo, int code, const AnsiString& line);
    // What a taken line's record did not get of a value, with its reason (the end of a value
    // its field could not hold, say); written, and failing, as write() does.
    bool writeNote(int lineNo, const AnsiString& reason, const AnsiString& note);
    // The entries written so far are of lines the book keeps.
    void keepWritten() { kept_ = written_; }
    // Takes out the entries written since the last keepWritten(); where the file cannot be cut
    // back, it is removed rather than left telling of lines the book does not hold.
    void dropUnkept();
    QString path() const { return file_.fileName(); }
    // Moves the entries the book keeps to a file of their own beside the log, "InError_" and the
    // date and time (a number after it when that name is taken), so that the next run's log
    // does not empty them. Answers the name of the file that holds the entries: the log's own
    // where it could not be moved, nothing when the book keeps none.
    QString keepAside();
    // Why a run stopped at an entry that could not be written.
    QString failureText() const;

private:
    bool open();
    void cutBackTo(qint64 size);

    QFile file_;
    qint64 written_ = 0; // bytes of whole entries in the file
    qint64 kept_ = 0;
};

// The reason written for a line result code.
AnsiString ImportErrorText(int code);
// The reason written for a value cut to its field, with the item's name; a name holding a comma
// or a double quote is quoted, so that the log keeps its three columns.
AnsiString CutValueErrorText(const QString& item);
// The reason written for a number given with words or a second number, which is logged whole:
// the field took its first number.
AnsiString NumberWithWordsErrorText(const QString& item);
// The reason written for a number given after a caller-ID prefix, which is logged whole: the
// field took the number after the prefix.
AnsiString CallerIdPrefixErrorText(const QString& item);
// The reason written for another country's telephone number, which is logged whole: the field
// took nothing of it.
AnsiString ForeignNumberErrorText(const QString& item);
// The reason written for a telephone number of more digits than any number of Japan that begins
// as it does has, which is logged whole: the field took nothing of it.
AnsiString WrongLengthNumberErrorText(const QString& item);
// The reason written for a number item's value that gives no number, which is logged whole: the
// field took nothing of it, and an update left the stored number as it was.
AnsiString NoNumberErrorText(const QString& item);
// The reason written for a line taken without the group it names, a name the book cannot have;
// the name is logged.
AnsiString UngroupedLineErrorText(bool update);

// The log's name inside the data folder.
inline constexpr const char* ImportErrorLogName = "InError.txt";
// What a run logged, counted by lines: the lines not taken, and the lines taken with what their
// record did not get, by the kind of note. A line with several notes of one kind counts once for
// it.
struct ImportLogCounts {
    // Lines not taken, each logged with its reason; an update line that changes nothing but a
    // value its record does not get is logged by its notes.
    int RefusedLineCount = 0;
    // Lines taken with a value noted, of any kind; each such value is logged.
    int CutLineCount = 0;
    std::map<ImportCutKind, int> NotedLineCounts;
    // Lines taken without the group they name, which the book cannot have; each is logged.
    int UngroupedLineCount = 0;

    bool anyLogged() const {
        return RefusedLineCount > 0 || CutLineCount > 0 || UngroupedLineCount > 0;
    }
    // Counts the notes of one taken line.
    void countNotes(const ImportValueCuts& cuts);
};

// What the log holds, as the messages at a run's end tell it: a count for each kind of entry,
// what became of the values noted, and the log file's name in the data folder (none: the file
// could not be kept). Nothing when the run logged nothing.
QString ImportLogSummary(const ImportLogCounts& counts, bool update, const QString& logName);
