#pragma once

#include "base/ansi_string.h"

#include <QFile>
#include <QString>

// The run's log of rejected lines, "InError.txt" in the data folder: the line number, the
// reason and the line as it was read, one line each, CP932 with CR LF. A value that a taken
// line gave longer than its field is logged the same way, with the text the field could not
// hold in place of the line. The first logged line of a run empties the file; a run without any
// leaves the last run's file alone. The lines can hold My Numbers and protected memos as typed,
// so the file is readable by its owner only.
class ImportErrorLog {
public:
    explicit ImportErrorLog(QString path) : file_(std::move(path)) {}

    // False when the line could not be written.
    bool write(int lineNo, int code, const AnsiString& line);
    // The end of a value of the item that its field could not hold; a line break in it is
    // written as the TAB that stands for one in the file, so the log keeps one line per entry.
    bool writeCut(int lineNo, const QString& item, const AnsiString& cutOff);
    QString path() const { return file_.fileName(); }

private:
    bool open();
    bool write(int lineNo, const AnsiString& reason, const AnsiString& line);

    QFile file_;
};

// The reason written for a line result code.
AnsiString ImportErrorText(int code);
// The reason written for a value cut to its field, with the item's name; a name holding a comma
// or a double quote is quoted, so that the log keeps its three columns.
AnsiString CutValueErrorText(const QString& item);

// The log's name inside the data folder.
inline constexpr const char* ImportErrorLogName = "InError.txt";
