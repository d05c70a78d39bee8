#pragma once

#include "exchange/import/import_items.h"

#include <QString>
#include <QStringList>
#include <array>

// Where each import item takes its value from: up to nine sources per item, filled from the
// first without gaps; at import time an item's value is its sources' texts joined in order.

enum class ImportSourceKind {
    None,
    NamedColumn,   // a file column with a name
    UnnamedColumn, // a file column whose name is empty or only a pair of double quotes
    Constant,      // a text typed by the user
};

struct ImportSource {
    ImportSourceKind Kind = ImportSourceKind::None;
    int Column = -1; // file column, counted from 0
    QString Text;    // what the mapping grid shows; for a constant, its value
    friend bool operator==(const ImportSource&, const ImportSource&) = default;
};

constexpr int ImportSourcesPerItem = 9;

class ImportSourceMap {
public:
    // Items are 1..79, sources 1..9.
    const ImportSource& source(int item, int sourceNo) const;
    int sourceCount(int item) const;
    bool hasSource(int item) const { return sourceCount(item) > 0; }
    bool isFull(int item) const { return sourceCount(item) == ImportSourcesPerItem; }
    bool anySource() const;

    // The file column (its first-line text, quotes kept) as the item's next source; false when
    // all nine are used.
    bool addColumn(int item, int column, const QString& columnText);
    // The column shown with a name of 一括セット's list instead of its own.
    bool addRecognisedColumn(int item, int column, const QString& shownName);
    bool addConstant(int item, const QString& text);
    void removeLastSource(int item);
    void clearItem(int item);
    void clearAll();
    // Exchanges all sources of two items (↑ and ↓).
    void swapItems(int item, int other);

    friend bool operator==(const ImportSourceMap&, const ImportSourceMap&) = default;

private:
    bool append(int item, ImportSource source);
    std::array<ImportSource, ImportSourcesPerItem>& itemSources(int item);
    const std::array<ImportSource, ImportSourcesPerItem>& itemSources(int item) const;

    std::array<std::array<ImportSource, ImportSourcesPerItem>, ImportItemCount> sources_{};
};

// Whether a first-line field counts as unnamed: empty, or a pair of double quotes, once blanks
// are removed.
bool IsUnnamedColumn(const QString& columnText);
// What the mapping grid shows for a column source: its trimmed name, or "項目" + (n + 1).
QString ColumnSourceText(int column, const QString& columnText);

// 一括セット: clears the map and assigns to every item the first column whose trimmed name in
// half width equals one of the item's names in half width, ignoring case. Item 10 takes a
// prefecture column first and an address column second.
void AssignRecognisedColumns(ImportSourceMap& map, const QStringList& columns,
                             const ImportCaptions& captions);

// The enabled state of the mapping buttons for the selected item.
struct ImportMappingButtons {
    bool SetShown = true; // セット shown; else 追加
    bool AddEnabled = false;
    bool ConstEnabled = false;
    bool DeleteEnabled = false;
    bool RowClearEnabled = false;
    bool AllClearEnabled = false;
    bool UpEnabled = false;
    bool DownEnabled = false;

    friend bool operator==(const ImportMappingButtons&, const ImportMappingButtons&) = default;
};
ImportMappingButtons MappingButtonsFor(const ImportSourceMap& map, int item);

// Whether the chosen file is the data folder's file of that name (full paths, any letter case).
bool IsDataFolderFile(const QString& file, const QString& dataFolder, const QString& name);
// Whether it is the data folder's error log, which is never read as input.
bool IsImportErrorLog(const QString& file, const QString& dataFolder);
