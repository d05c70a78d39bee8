#pragma once

#include "base/ansi_string.h"
#include "common/app/output_file_choice.h"
#include "common/controls/record_range_rules.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class AtlasMateLibraries;
class QWidget;
class Table;

// One mark to write: the position in milliseconds of arc and the label.
struct TMarkEntry {
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    AnsiString Label;
};

// The marks of the records with the RecNos, in that order: only records whose latitude and
// longitude are both above 0, labelled with the person's name (decoded from its stored wide
// form) or the organisation's name as stored. RecNos no longer in the table are passed over.
std::vector<TMarkEntry> CollectMarkEntries(Table& AdrsTable,
                                           const std::vector<std::int32_t>& RecNos);

// The messages of the export.
QString NoMarkEntriesMessage(TDataSelect Mode);
QString ConfirmMarkExportMessage(std::size_t EntryCount);
QString MarkExportDoneMessage(int RowCount, int WrittenCount);

// Binds both libraries the export needs, before a file is chosen: 0, or the first failing
// code after its message (the "not installed" message for a missing file).
std::int32_t BindMarkLibraries(AtlasMateLibraries& Libraries);

// Writes the marks into FileName, appending to the file's marks or replacing them. The marks
// go into a copy beside the file, which replaces it only once at least one mark was written,
// so a run that writes none leaves the old file as it was. Progress is called after each
// entry. Answers how many marks were written.
int WriteMarkFile(AtlasMateLibraries& Libraries, const QString& FileName, bool Append,
                  const std::vector<TMarkEntry>& Entries, const std::function<void()>& Progress);

// How the mark file is chosen: the ".mri" filter and name, ".mri" added to a bare name.
TOutputFileChoice MarkFileChoice();
