/*
 * Builds the export-item chooser on the shared item chooser dialog. It supplies a look that gives
 * the dialog's names, captions and size, and the way each row's caption is read from the export
 * item table. SetItems and GetItems convert between export entries and the chooser's item order.
 */
#include "phonesearch/searchwindow/export_item_select.h"

#include "phonesearch/search_export.h"
#include "phonesearch/searchwindow/search_glyphs.h"

#include <QListWidget>
#include <algorithm>

QPointer<TExportItemSelect> ExportItemSelect;

namespace {

ItemChooserLook exportItemLook() {
    return {"ExportItemSelect",
            QStringLiteral("出力項目の設定"),
            QSize(345, 329),
            "lblExportItem",
            QStringLiteral("出力する項目を設定してください："),
            "lvExportItem",
            QStringLiteral("すべて出力"),
            TExportItemSelect::NothingTickedMessage,
            setSearchGlyph,
            [](const OrderedItem& item) {
                // The table index is clamped, so an index out of range shows the first or last
                // caption instead of reading outside ExportItemTable.
                const int row = std::clamp(item.TableIndex, 0, ExportItemCount - 1);
                return QString::fromUtf8(ExportItemTable[std::size_t(row)].Caption);
            }};
}

} // namespace

TExportItemSelect::TExportItemSelect(QWidget* owner)
    : TItemChooserDialog(owner, exportItemLook()), lblExportItem(lblItems), lvExportItem(lvItems) {}

void TExportItemSelect::SetItems(const std::vector<TExportItemEntry>& Entries) {
    chooser_.SetItems(ToItemOrder(Entries));
}

void TExportItemSelect::GetItems(std::vector<TExportItemEntry>& Entries) {
    Entries = FromItemOrder(chooser_.Items());
}
