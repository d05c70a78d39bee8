/*
 * Maps copy items between the editor's fixed-size entry array and the chooser's ordered item list,
 * and gives each item its caption.
 */
#include "shell/recordeditor/copy_item_set_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_fields.h"

QString TCopyItemSetRules::Caption(int tableIndex, const ProgramState& state) {
    // at throws std::out_of_range for a bad tableIndex. Example: id 50 takes KeywordCaptions[3]
    // and id 56 takes ProtectMemoCaptions[0]; an empty My Number label falls back to the built-in
    // caption.
    const int id = CopyItems.at(tableIndex).Id;
    if (id == 2)
        return state.MyNumberLabel.empty() ? QString("共通マイナンバー")
                                           : toWide(state.MyNumberLabel);
    if (id >= 47 && id <= 54)
        return toWide(state.KeywordCaptions.at(id - 47));
    if (id >= 56 && id <= 65)
        return toWide(state.ProtectMemoCaptions.at(id - 56));
    const std::string_view caption = CopyItems.at(tableIndex).Caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

ItemOrder TCopyItemSetRules::ToItems(const TCopyItemOrder& entries) {
    std::vector<OrderedItem> items;
    for (const TCopyItemEntry& entry : entries)
        items.push_back({entry.Id, entry.TableIndex, entry.Copy});
    return ItemOrder(std::move(items));
}

TCopyItemOrder TCopyItemSetRules::ToEntries(const ItemOrder& items) {
    TCopyItemOrder entries;
    // Stops at the shorter of CopyItemCount and the list, so surplus items are dropped and
    // unfilled entries keep their initial values.
    for (int i = 0; i < CopyItemCount && i < items.size(); ++i) {
        const OrderedItem& item = items.items()[i];
        entries[i] = {item.Id, item.TableIndex, item.Checked};
    }
    return entries;
}
