#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <string>
#include <vector>

// The comma-separated text that the export writes and the import reads: CP932 bytes without a
// byte-order mark, CR LF after every line, "," between columns, the ASCII double quote as the
// quote character. A line is one record or the header line.
//
// A value holding a comma or a double quote would shift or merge columns for every reader, so
// the writer quotes every column whose text holds a comma or a double quote, whatever the quote
// option says, and doubles its double quotes; the reader turns a doubled quote inside a quoted
// field back into one. Lines without such values are the plain form. No value spans two lines:
// the writer puts a TAB for each line break (CR LF, or a bare CR or LF) of any value, as it
// does for a memo's.

// One value of a line: an item's value (or, for the header, its name) and whether it starts a
// new column or is joined to the column before it. The first value always starts a column.
struct TCsvValue {
    bool StartsColumn = true;
    QString Text;
};

// The record line: each column is its values joined with nothing between them; with Quote on
// every column, empty or not, is written between double quotes.
QString BuildRecordLine(const std::vector<TCsvValue>& Values, bool Quote);

// The header line: each name without its ASCII and ideographic blanks, a line break as a TAB; a
// value that starts a column follows a ",", a joined one a "＋". Never quoted.
QString BuildHeaderLine(const std::vector<TCsvValue>& Names);

// Appends the line as CP932 (a character CP932 cannot hold becomes "?") and CR LF.
void AppendCsvLine(std::string& Output, const QString& Line);

// The number of fields of a line: the commas outside double quotes, plus one. Only single-byte
// characters are examined; a double quote flips the quote state.
int CountFields(const AnsiString& Line);

// The fields of a line, as many as CountFields gives. A comma inside double quotes stays in its
// field, and an unclosed quote makes the rest of the line one field. Data lines lose the
// enclosing quotes of every field of at least two characters that begins and ends with one, and
// such a field's doubled quotes become one; the first line of a file, shown as the file's
// column names, keeps its quotes as they stand.
enum class TCsvLineKind { Data, FirstLine };
std::vector<AnsiString> SplitCsvLine(const AnsiString& Line, TCsvLineKind Kind);

// The same split without making the texts: Fields is filled with the line's fields as they
// stand in it, quotes and all, for CsvFieldText to make the texts of those that are wanted.
void SplitCsvFields(std::string_view Line, std::vector<std::string_view>& Fields);
AnsiString CsvFieldText(std::string_view Field, TCsvLineKind Kind);
