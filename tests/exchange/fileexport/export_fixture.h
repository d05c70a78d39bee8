#pragma once

#include "base/cp932_codec.h"
#include "common/data/address_record_mapper.h"
#include "exchange/fileexport/export_writer.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// An address book table in a fresh folder, filled by the tests field by field.
class ExportBook {
public:
    ExportBook() : path_(folder_.filePath("Adrs.DB")) {
        Table::create(path_, AdrsTableSchema());
        table_ = std::make_unique<Table>(path_);
        table_->open();
    }

    Table& table() { return *table_; }
    QString folder() const { return folder_.path() + "/"; }

    // Appends a record that fill sets up and returns its RecNo.
    std::int32_t add(const std::function<void(TableCursor&)>& fill) {
        TableCursor cursor(*table_);
        cursor.append();
        fill(cursor);
        cursor.post();
        cursor.last();
        return adrsField(cursor, AdrsField::RecNo).asInteger();
    }

private:
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<Table> table_;
};

inline AnsiString sjisText(const char* utf8) {
    return ansiFromUtf8(utf8);
}

inline void setText(TableCursor& cursor, AdrsField field, const char* utf8) {
    adrsField(cursor, field).setString(sjisText(utf8));
}

// The field key the tests encrypt their protected values with.
inline AnsiString testFieldKey() {
    return AnsiString::fromAscii("k3y7ext0f7est5x9");
}

// Entries from (item, starts column) pairs; the columns are numbered as the list does.
inline std::vector<TExportEntry> entriesOf(std::initializer_list<std::pair<int, bool>> items) {
    std::vector<TExportEntry> entries;
    int column = 0;
    for (const auto& [item, starts] : items)
        entries.push_back({starts ? ++column : 0, item});
    return entries;
}

// Every item the export writes into plain text, each starting a column of its own.
inline std::vector<TExportEntry> unprotectedEntries() {
    std::vector<TExportEntry> entries;
    for (int item = 0; item < ExportItemCount; ++item)
        if (!IsProtectedExportItem(item))
            entries.push_back({static_cast<int>(entries.size()) + 1, item});
    return entries;
}

inline TExportItemNames plainItemNames() {
    std::array<AnsiString, KeywordCount> keywords;
    std::array<AnsiString, ProtectMemoCount> memos;
    for (int i = 0; i < KeywordCount; ++i)
        keywords[static_cast<std::size_t>(i)] =
            sjisText("キーワード") + AnsiString::fromAscii(std::to_string(i + 1));
    for (int i = 0; i < ProtectMemoCount; ++i)
        memos[static_cast<std::size_t>(i)] =
            sjisText("保護メモ") + AnsiString::fromAscii(std::to_string(i + 1));
    return ExportItemNames(keywords, memos);
}

// The bytes one export of the records writes.
inline std::string exportBytes(Table& table, const std::vector<TExportEntry>& entries,
                               const std::vector<std::int32_t>& recNos,
                               const TExportOptions& options, TExportContext context = {},
                               int* written = nullptr) {
    if (context.FieldKey.empty())
        context.FieldKey = testFieldKey();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TExportWriter writer(table, entries, plainItemNames(), std::move(context), options);
    const int count = writer.WriteRecords(buffer, recNos);
    if (written != nullptr)
        *written = count;
    return buffer.data().toStdString();
}
