#pragma once

#include "base/ansi_string.h"

#include <QFile>
#include <QString>

// The run's log of rejected lines, "InError.txt" in the data folder: the line number, the
// reason and the line as it was read, one line each, CP932 with CR LF. The first rejected line
// of a run empties the file; a run without rejections leaves the last run's file alone. The
// lines can hold My Numbers and protected memos as typed, so the file is readable by its owner
// only.
class ImportErrorLog {
public:
    explicit ImportErrorLog(QString path) : file_(std::move(path)) {}

    // False when the line could not be written.
    bool write(int lineNo, int code, const AnsiString& line);
    bool write(int lineNo, const AnsiString& reason, const AnsiString& line);
    QString path() const { return file_.fileName(); }

private:
    bool open();

    QFile file_;
};

// The reason written for a line result code.
AnsiString ImportErrorText(int code);
// The reason written for a line whose group name the book does not have, with the name; a name
// holding a comma or a double quote is quoted, so that the log keeps its three columns.
AnsiString MissingGroupErrorText(const AnsiString& name);

// The log's name inside the data folder.
inline constexpr const char* ImportErrorLogName = "InError.txt";
