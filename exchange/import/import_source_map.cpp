/*
 * Keeps, for each item, a row of ImportSourcesPerItem slots holding file columns or constants, and
 * derives the mapping grid's button states from it. Every method here appends into the first empty
 * slot and clears only the last filled one, so the filled slots form a prefix. That lets
 * sourceCount double as the next free index. AssignRecognisedColumns rebuilds the whole map from a
 * file's header names, compared in half width and ignoring case.
 */
#include "exchange/import/import_source_map.h"

#include "base/cp932_codec.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Returned by reference for an out-of-range source number, so callers get a None entry that
// outlives the call.
const ImportSource NoSource{};

// Passes through the ANSI form because ToHalfWidth works on that form. Headers and recognised
// names both go through it before they are compared.
QString halfWidth(const QString& text) {
    return toWide(ToHalfWidth(toAnsi(text)));
}

// The first column whose name matches one of the names; -1 when none does.
int findColumn(const QStringList& halfWidthColumns, const QStringList& names, QString& matched) {
    // Columns are the outer loop, so the leftmost column matching any name wins. The name order
    // only decides which name is reported when one column matches several.
    for (int column = 0; column < halfWidthColumns.size(); ++column) {
        for (const QString& name : names) {
            if (halfWidthColumns[column].compare(halfWidth(name), Qt::CaseInsensitive) == 0) {
                matched = name;
                return column;
            }
        }
    }
    return -1;
}

void assignFirstMatch(ImportSourceMap& map, int item, const QStringList& halfWidthColumns,
                      const QStringList& names) {
    QString matched;
    // If the item is already full, addRecognisedColumn refuses and the match is dropped without
    // notice.
    const int column = findColumn(halfWidthColumns, names, matched);
    if (column >= 0)
        map.addRecognisedColumn(item, column, matched);
}

} // namespace

std::array<ImportSource, ImportSourcesPerItem>& ImportSourceMap::itemSources(int item) {
    return sources_.at(static_cast<std::size_t>(item - 1));
}

const std::array<ImportSource, ImportSourcesPerItem>& ImportSourceMap::itemSources(int item) const {
    return sources_.at(static_cast<std::size_t>(item - 1));
}

const ImportSource& ImportSourceMap::source(int item, int sourceNo) const {
    // Only the slot number is checked here; an item outside the table still throws from
    // itemSources.
    if (sourceNo < 1 || sourceNo > ImportSourcesPerItem)
        return NoSource;
    return itemSources(item)[static_cast<std::size_t>(sourceNo - 1)];
}

int ImportSourceMap::sourceCount(int item) const {
    int count = 0;
    for (const ImportSource& entry : itemSources(item))
        count += entry.Kind != ImportSourceKind::None ? 1 : 0;
    return count;
}

bool ImportSourceMap::anySource() const {
    for (int item = 1; item <= ImportItemCount; ++item) {
        if (hasSource(item))
            return true;
    }
    return false;
}

bool ImportSourceMap::append(int item, ImportSource source) {
    const int used = sourceCount(item);
    // With two slots used, the new source goes to index 2. A full item is left unchanged and false
    // is returned.
    if (used >= ImportSourcesPerItem)
        return false;
    itemSources(item)[static_cast<std::size_t>(used)] = std::move(source);
    return true;
}

bool ImportSourceMap::addColumn(int item, int column, const QString& columnText) {
    const ImportSourceKind kind = IsUnnamedColumn(columnText) ? ImportSourceKind::UnnamedColumn
                                                              : ImportSourceKind::NamedColumn;
    return append(item, {kind, column, ColumnSourceText(column, columnText)});
}

bool ImportSourceMap::addRecognisedColumn(int item, int column, const QString& shownName) {
    return append(item, {ImportSourceKind::NamedColumn, column, shownName});
}

bool ImportSourceMap::addConstant(int item, const QString& text) {
    return append(item, {ImportSourceKind::Constant, -1, text});
}

void ImportSourceMap::removeLastSource(int item) {
    // Clearing the last filled slot keeps the filled slots contiguous. An item with no source is
    // left as it is.
    const int used = sourceCount(item);
    if (used > 0)
        itemSources(item)[static_cast<std::size_t>(used - 1)] = ImportSource{};
}

void ImportSourceMap::clearItem(int item) {
    itemSources(item).fill(ImportSource{});
}

void ImportSourceMap::clearAll() {
    for (auto& item : sources_)
        item.fill(ImportSource{});
}

void ImportSourceMap::swapItems(int item, int other) {
    std::swap(itemSources(item), itemSources(other));
}

bool IsUnnamedColumn(const QString& columnText) {
    QString compact = columnText;
    // ASCII spaces and ideographic spaces (U+3000) are both dropped, so a header of blanks or of a
    // bare pair of double quotes counts as unnamed.
    compact.remove(QChar(u' ')).remove(QChar(u'\u3000'));
    return compact.isEmpty() || compact == QStringLiteral("\"\"");
}

QString ColumnSourceText(int column, const QString& columnText) {
    // Columns are zero-based, so unnamed column 0 is shown as 項目1.
    if (IsUnnamedColumn(columnText))
        return QStringLiteral("項目") + QString::number(column + 1);
    return TrimBlanks(columnText);
}

void AssignRecognisedColumns(ImportSourceMap& map, const QStringList& columns,
                             const ImportCaptions& captions) {
    // Any earlier mapping, constants included, is discarded first.
    map.clearAll();
    QStringList halfWidthColumns;
    for (const QString& column : columns)
        halfWidthColumns << halfWidth(TrimBlanks(column));
    for (int item = 1; item <= ImportItemCount; ++item) {
        // For item 10 the prefecture column is appended before the address column, so it becomes
        // source 1 and the address source 2. One column may be given to several items.
        if (item == ImportAddressItem)
            assignFirstMatch(map, item, halfWidthColumns, {ImportPrefectureColumnName()});
        assignFirstMatch(map, item, halfWidthColumns, ImportItemRecognisedNames(item, captions));
    }
}

ImportMappingButtons MappingButtonsFor(const ImportSourceMap& map, int item) {
    ImportMappingButtons buttons;
    const bool has = map.hasSource(item);
    buttons.SetShown = !has;
    buttons.AddEnabled = !map.isFull(item);
    buttons.ConstEnabled = !map.isFull(item);
    buttons.DeleteEnabled = has;
    buttons.RowClearEnabled = has;
    buttons.AllClearEnabled = map.anySource();
    // Up and Down are off at items 1 and ImportItemCount, where there is no neighbouring row to
    // swap with.
    buttons.UpEnabled = has && item > 1;
    buttons.DownEnabled = has && item < ImportItemCount;
    return buttons;
}

bool IsDataFolderFile(const QString& file, const QString& dataFolder, const QString& name) {
    // Both paths are made absolute and cleaned before a case-insensitive comparison, so a path
    // reaching the same file through ../ still matches.
    const QString own = QDir(dataFolder).absoluteFilePath(name);
    const QString chosen = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    return chosen.compare(QDir::cleanPath(own), Qt::CaseInsensitive) == 0;
}

bool IsImportErrorLog(const QString& file, const QString& dataFolder) {
    return IsDataFolderFile(file, dataFolder, QStringLiteral("InError.txt"));
}
