#pragma once

#include "base/exceptions.h"
#include "exchange/fileexport/export_items.h"
#include "exchange/fileexport/export_layout.h"
#include "platform/table/table_cursor.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class Table;
struct TCsvValue;

// A sender of the address-book window's sender list, as item 差出人 names it.
struct TExportSender {
    std::int32_t RecNo = 0;
    QString Title;
};

// What the values of a record are made with besides the record itself.
struct TExportContext {
    std::array<AnsiString, GroupCount> GroupNames; // by group number, 0 unused
    std::vector<TExportSender> Senders;            // in the list's order
    AnsiString FieldKey;                           // key of the protected values
    // The hyphenated form of a telephone number (the hyphenation library's).
    std::function<AnsiString(const AnsiString&)> Hyphenate;
};

// The window's options that change what is written.
struct TExportOptions {
    bool OutHeader = true;
    bool BindDblQuote = false;
    bool EditHyphen = true;
    std::array<bool, HyphenBoxCount> HyphenBoxes{true, true, true, true, true};
};

// A protected value of a record that cannot be decrypted: the export stops and writes nothing.
class EExportDecryptError : public Exception {
public:
    explicit EExportDecryptError(std::int32_t RecNo);
    std::int32_t RecNo() const { return recNo_; }

private:
    std::int32_t recNo_;
};

// A file the export could not write: nothing of it was kept.
class EExportWriteError : public Exception {
public:
    explicit EExportWriteError(const QString& FileName);
};

// The fields of a cursor's current record, each looked up by name only once.
class TExportFields {
public:
    explicit TExportFields(TableCursor& Cursor);
    TableField field(AdrsField Field);

private:
    TableCursor& cursor_;
    std::array<std::optional<TableField>, AdrsFieldCount> fields_;
};

// The value of one item for the cursor's current record (`TFileExport.ItemValue`).
QString ExportItemValue(TableCursor& Cursor, int Item, const TExportContext& Context,
                        const TExportOptions& Options);
QString ExportItemValue(TExportFields& Fields, int Item, const TExportContext& Context,
                        const TExportOptions& Options);

// What an export could not write whole: values holding characters that code page 932 cannot
// hold (emoji, accented letters, most characters of other scripts), which the file shows as
// "?" each.
struct TExportLosses {
    int Records = 0;                  // records written with at least one such value
    std::vector<int> Items;           // the items of those values, in item order, each once
    std::vector<std::int32_t> RecNos; // the record numbers of the first of those records
};
inline constexpr std::size_t ExportLossRecNosKept = 10;

// Writes the export's lines (`TFileExport.WriteRecords`): the header line first when the
// option is on, then one line per record number found in the table, in the order given;
// record numbers that are no longer in the table are skipped. Returns the number of records
// written. Progress is told the count after every record written. What the records lost on
// the way is in Losses.
class TExportWriter {
public:
    TExportWriter(Table& AdrsTable, std::vector<TExportEntry> Entries, TExportItemNames Names,
                  TExportContext Context, TExportOptions Options);

    int WriteRecords(QIODevice& Output, const std::vector<std::int32_t>& RecNos,
                     const std::function<void(int)>& Progress = {});
    const TExportLosses& Losses() const { return losses_; }

private:
    void noteLosses(const std::vector<TCsvValue>& Values, std::int32_t RecNo);

    Table& table_;
    std::vector<TExportEntry> entries_;
    TExportItemNames names_;
    TExportContext context_;
    TExportOptions options_;
    TExportLosses losses_;
};

// Writes a text file in place of FileName, or after its contents when Append is set, through
// a temporary file beside it that is renamed into place at the end: when Write throws or a
// write fails, the file stays as it was. A failing write raises EExportWriteError.
void WriteTextFileSafely(const QString& FileName, bool Append,
                         const std::function<void(QIODevice&)>& Write);
