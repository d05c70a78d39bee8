/*
 * Holds the table print's built-in and custom templates and the print order being edited.
 * LoadTemplates reads the built-in list from one settings file and the custom one from another,
 * then puts pseudo templates before the custom entries: the address-list layout and, when one is
 * given, the last layout. Choosing a kind or template copies that template's order, without
 * repeats, into the edited order that the item methods change. Saving and deleting write back only
 * the entries after the pseudo ones, restoring the list in memory when writing fails.
 */
#include "exchange/listprint/list_print_rules.h"

#include "base/cp932_codec.h"
#include "common/data/address_fields.h"
#include "platform/ini_file.h"

#include <QFile>
#include <algorithm>

namespace {

AnsiString templateName(const QString& text) {
    // Names are compared in the ANSI encoding after trimming, so " Name " and "Name" are the same
    // template.
    return toAnsi(text).trimmed();
}

bool isReservedName(const AnsiString& name) {
    return name == ansiFromUtf8(TListPrintRules::LastLayoutName) ||
           name == ansiFromUtf8(TListPrintRules::AddressListLayoutName);
}

// A section name the settings format can carry and read back as the same template.
bool isWritableName(const AnsiString& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The trail byte of a double-byte character may equal one of the refused ASCII codes, so
        // it is skipped and only single bytes are checked.
        if (name.isLeadByteAt(i)) {
            ++i;
            continue;
        }
        const char c = static_cast<char>(name.byteAt(i));
        if (c == '[' || c == ']' || c == '=' || c == ';')
            return false;
    }
    return true;
}

TListPrintItem defaultEntry(const TListPrintItemTable& table, int itemNo) {
    // itemNo must be a valid index into the table; the entry takes the item's default size and
    // alignment.
    const TListPrintItemInfo& info = table[static_cast<std::size_t>(itemNo)];
    return {itemNo, info.Size, info.Align};
}

} // namespace

std::vector<TListPrintTemplate> ReadTemplateFile(const QString& path) {
    std::vector<TListPrintTemplate> templates;
    // A missing file gives an empty list and nothing is created.
    if (!QFile::exists(path))
        return templates;
    const IniFile ini(path);
    for (const AnsiString& section : ini.ReadSections()) {
        // Only the first MaxTemplates sections are read; later ones are dropped.
        if (static_cast<int>(templates.size()) >= MaxTemplates)
            break;
        // A section whose order cannot be read is skipped; the name is kept trimmed.
        if (auto order = ReadPrintOrder(ini, section.view()))
            templates.push_back({section.trimmed(), std::move(*order)});
    }
    return templates;
}

bool WriteTemplateFile(const QString& path, const std::vector<TListPrintTemplate>& templates) {
    IniFile ini(path);
    // Every existing section is erased first, so a template removed from the list also leaves the
    // file; the result is whether the file was written.
    for (const AnsiString& section : ini.ReadSections())
        ini.EraseSection(section.view());
    for (const TListPrintTemplate& entry : templates)
        WritePrintOrder(ini, entry.Name.view(), entry.Order);
    return ini.UpdateFile();
}

int tableWidthInCharacters(const TListPrintOrder& order) {
    // Columns are separated by one character each: sizes 10, 20 and 5 give 35 + 2 = 37.
    int width = order.empty() ? 0 : static_cast<int>(order.size()) - 1;
    for (const TListPrintItem& entry : order)
        width += entry.ItemSize;
    return width;
}

// A column crossing the page's edge is cut there and the columns after it are not printed, so
// the list's columns at their items' default widths (two 50-character ones among them) would
// lose the name: the widest columns give way, one character at a time, until the table fits.
void fitToA4Line(TListPrintOrder& order) {
    // Each pass takes one character off the widest column, so the width drops by one per pass; of
    // equal widths the first wins, so two 50s over the limit by 3 become 48 and 49.
    for (int width = tableWidthInCharacters(order); width > TListPrintRules::A4LineCharacters;
         --width) {
        const auto widest =
            std::max_element(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.ItemSize < b.ItemSize; });
        // Stops on an empty order or when every column is one character wide; the table may then
        // still exceed the line.
        if (widest == order.end() || widest->ItemSize <= 1)
            return;
        --widest->ItemSize;
    }
}

TListPrintOrder AddressListLayout(const std::vector<int>& columnIds,
                                  const TListPrintItemTable& table) {
    TListPrintOrder order;
    for (int id : columnIds) {
        // Ids outside the column list are skipped rather than refused.
        if (id < 0 || id >= static_cast<int>(ListColumns.size()))
            continue;
        order.push_back(
            defaultEntry(table, ListColumns[static_cast<std::size_t>(id)].ListPrintItem));
    }
    fitToA4Line(order);
    return order;
}

TListPrintRules::TListPrintRules(TListPrintItemTable table) : table_(std::move(table)) {}

QString TListPrintRules::itemName(int itemNo) const {
    if (!IsListPrintItem(itemNo))
        return QStringLiteral("＜項目 %1＞").arg(itemNo);
    return table_[static_cast<std::size_t>(itemNo)].Name;
}

void TListPrintRules::setKeywordCaptions(const std::array<AnsiString, KeywordCount>& captions) {
    // Captions overwrite the names of consecutive items starting at the first keyword, one per
    // caption.
    for (std::size_t k = 0; k < captions.size(); ++k)
        table_[ListPrintItems::FirstKeyword + k].Name = toWide(captions[k]);
}

void TListPrintRules::setProtectMemoCaptions(
    const std::array<AnsiString, ProtectMemoCount>& captions) {
    for (std::size_t k = 0; k < captions.size(); ++k)
        table_[ListPrintItems::FirstProtectMemo + k].Name = toWide(captions[k]);
}

void TListPrintRules::LoadTemplates(const QString& builtInPath, const QString& customPath,
                                    const std::vector<int>& columnIds,
                                    const std::optional<TListPrintOrder>& lastOrder) {
    builtIn_ = ReadTemplateFile(builtInPath);
    custom_ = ReadTemplateFile(customPath);
    // Inserted at the front, and the last layout is inserted before it, so the custom list runs:
    // last layout, address list, user templates.
    custom_.insert(custom_.begin(),
                   {ansiFromUtf8(AddressListLayoutName), AddressListLayout(columnIds, table_)});
    // An empty last order counts as none, so no pseudo entry is added for it.
    hasLastLayout_ = lastOrder && !lastOrder->empty();
    if (hasLastLayout_)
        custom_.insert(custom_.begin(), {ansiFromUtf8(LastLayoutName), *lastOrder});
    // The custom list is never empty here, so chooseKind settles on it and takes its first entry:
    // the last layout when present, else the address list.
    kind_ = Kind::BuiltIn;
    templateIndex_ = -1;
    chooseKind(Kind::Custom);
}

std::vector<TListPrintRules::Kind> TListPrintRules::kinds() const {
    std::vector<Kind> result{Kind::BuiltIn};
    // Custom is offered only when its list has entries.
    if (!custom_.empty())
        result.push_back(Kind::Custom);
    return result;
}

const std::vector<TListPrintTemplate>& TListPrintRules::templatesOf(Kind kind) const {
    return kind == Kind::Custom ? custom_ : builtIn_;
}

QStringList TListPrintRules::templateNames(Kind kind) const {
    QStringList names;
    for (const TListPrintTemplate& entry : templatesOf(kind))
        names << toWide(entry.Name);
    return names;
}

void TListPrintRules::chooseKind(Kind kind, const QString& keepName) {
    // Asking for Custom with an empty custom list falls back to the built-in list.
    kind_ = kind == Kind::Custom && !custom_.empty() ? Kind::Custom : Kind::BuiltIn;
    const std::vector<TListPrintTemplate>& list = templatesOf(kind_);
    int index = list.empty() ? -1 : 0;
    const AnsiString wanted = templateName(keepName);
    // An empty or unmatched name keeps index 0; with several equal names the last match wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!wanted.empty() && list[i].Name == wanted)
            index = static_cast<int>(i);
    // Reset first: on an empty list chooseTemplate ignores index -1, leaving no template chosen
    // while the edited order keeps its earlier content.
    templateIndex_ = -1;
    chooseTemplate(index);
}

void TListPrintRules::chooseTemplate(int index) {
    const std::vector<TListPrintTemplate>& list = templatesOf(kind_);
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    templateIndex_ = index;
    // The order is copied, so edits never change the stored template until it is saved.
    order_ = withoutRepeats(list[static_cast<std::size_t>(index)].Order);
}

TListPrintOrder TListPrintRules::withoutRepeats(TListPrintOrder order) {
    // An item other than the spacer is one column; a file that names it again keeps the first.
    TListPrintOrder kept;
    for (const TListPrintItem& entry : order) {
        // The spacer may appear any number of times.
        const bool repeated = entry.ItemNo != ListPrintItems::Spacer &&
                              std::any_of(kept.begin(), kept.end(), [&](const TListPrintItem& k) {
                                  return k.ItemNo == entry.ItemNo;
                              });
        // Entries past MaxPrintOrderItems are dropped, after repeats are removed.
        if (!repeated && static_cast<int>(kept.size()) < MaxPrintOrderItems)
            kept.push_back(entry);
    }
    return kept;
}

std::vector<int> TListPrintRules::availableItems() const {
    std::vector<int> items;
    for (int itemNo = 0; itemNo < ListPrintItemCount; ++itemNo) {
        // The spacer is always available; every other item only while the order does not hold it.
        const bool used = itemNo != ListPrintItems::Spacer &&
                          std::any_of(order_.begin(), order_.end(),
                                      [&](const TListPrintItem& e) { return e.ItemNo == itemNo; });
        if (!used)
            items.push_back(itemNo);
    }
    return items;
}

bool TListPrintRules::setItem(int itemNo, int before) {
    if (static_cast<int>(order_.size()) >= MaxPrintOrderItems)
        return false;
    const std::vector<int> available = availableItems();
    // This refuses both items already in the order and numbers outside the item range.
    if (std::find(available.begin(), available.end(), itemNo) == available.end())
        return false;
    // A position of -1 inserts first, one past the end appends.
    before = std::clamp(before, 0, static_cast<int>(order_.size()));
    order_.insert(order_.begin() + before, defaultEntry(table_, itemNo));
    return true;
}

bool TListPrintRules::deleteEntry(int index) {
    if (order_.empty())
        return false;
    // An out-of-range index is clamped: deleting index 99 from three entries removes the last one.
    index = std::clamp(index, 0, static_cast<int>(order_.size()) - 1);
    order_.erase(order_.begin() + index);
    return true;
}

void TListPrintRules::deleteAll() {
    order_.clear();
}

bool TListPrintRules::moveUp(int index) {
    // Index 0 cannot move up and returns false, as does any index outside the order.
    if (index < 1 || index >= static_cast<int>(order_.size()))
        return false;
    std::swap(order_[index], order_[index - 1]);
    return true;
}

bool TListPrintRules::moveDown(int index) {
    if (index < 0 || index + 1 >= static_cast<int>(order_.size()))
        return false;
    std::swap(order_[index], order_[index + 1]);
    return true;
}

bool TListPrintRules::setItemSize(int index, int size) {
    // Sizes run from 1 to MaxItemSize; the alignment below from 0 to 2.
    if (index < 0 || index >= static_cast<int>(order_.size()) || size < 1 || size > MaxItemSize)
        return false;
    order_[static_cast<std::size_t>(index)].ItemSize = size;
    return true;
}

bool TListPrintRules::setItemAlign(int index, int align) {
    if (index < 0 || index >= static_cast<int>(order_.size()) || align < 0 || align > 2)
        return false;
    order_[static_cast<std::size_t>(index)].ItemAlign = align;
    return true;
}

// The first entry with exactly this name, pseudo entries included; -1 when there is none.
int TListPrintRules::findCustom(const AnsiString& name) const {
    for (std::size_t i = 0; i < custom_.size(); ++i)
        if (custom_[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

TListPrintRules::SaveOutcome TListPrintRules::saveTemplate(const QString& text,
                                                           const QString& customPath) {
    // The checks run in this order, so an empty name is reported before any other fault.
    const AnsiString name = templateName(text);
    if (name.empty())
        return SaveOutcome::EmptyName;
    if (isReservedName(name))
        return SaveOutcome::ReservedName;
    if (!isWritableName(name))
        return SaveOutcome::UnwritableName;
    if (!canSaveTemplate())
        return SaveOutcome::Full;
    const int found = findCustom(name);
    // Saving under the chosen custom template's own name overwrites it; a name held by any other
    // custom entry is refused.
    const bool chosen = kind_ == Kind::Custom && found == templateIndex_;
    if (found >= 0 && !chosen)
        return SaveOutcome::OtherTemplateName;
    // Kept so a failed write leaves the list as it was.
    const std::vector<TListPrintTemplate> before = custom_;
    if (chosen)
        custom_[static_cast<std::size_t>(found)].Order = order_;
    else
        custom_.push_back({name, order_});
    if (!writeCustomTemplates(customPath)) {
        custom_ = before;
        return SaveOutcome::WriteFailed;
    }
    // Chosen again by name so the saved template becomes the current one, even after being
    // appended.
    chooseKind(Kind::Custom, toWide(name));
    return SaveOutcome::Saved;
}

TListPrintRules::DeleteOutcome TListPrintRules::checkDeleteTemplate(const QString& text) const {
    const AnsiString name = templateName(text);
    if (isReservedName(name))
        return DeleteOutcome::ReservedName;
    const int found = findCustom(name);
    if (found < 0 || !isUserTemplate(found))
        return DeleteOutcome::NotFound;
    return DeleteOutcome::Ready;
}

bool TListPrintRules::deleteTemplate(const QString& text, const QString& customPath) {
    if (checkDeleteTemplate(text) != DeleteOutcome::Ready)
        return false;
    const std::vector<TListPrintTemplate> before = custom_;
    // The check above found the name, so findCustom returns a valid index here.
    custom_.erase(custom_.begin() + findCustom(templateName(text)));
    if (!writeCustomTemplates(customPath)) {
        custom_ = before;
        return false;
    }
    // After a deletion the first custom entry is chosen.
    chooseKind(Kind::Custom);
    return true;
}

bool TListPrintRules::writeCustomTemplates(const QString& path) const {
    // The pseudo entries at the front of the custom list are never written to the file.
    const std::vector<TListPrintTemplate> user(custom_.begin() + pseudoCount(), custom_.end());
    return WriteTemplateFile(path, user);
}

void TListPrintRules::UpdateAddressListLayout(const std::vector<int>& columnIds) {
    // The address-list layout is the last pseudo entry, at pseudoCount() - 1.
    const int index = pseudoCount() - 1;
    if (index >= static_cast<int>(custom_.size()))
        return;
    custom_[static_cast<std::size_t>(index)].Order = AddressListLayout(columnIds, table_);
    // While that layout is the chosen one, the edited order is replaced and any unsaved edits are
    // lost.
    if (kind_ == Kind::Custom && templateIndex_ == index)
        order_ = withoutRepeats(custom_[static_cast<std::size_t>(index)].Order);
}

bool TListPrintRules::canSaveTemplate() const {
    // Saving needs both room for another user template and an order to save.
    return userTemplateCount() < MaxTemplates && hasOrder();
}

bool TListPrintRules::canDeleteTemplate() const {
    // Only a chosen custom entry that is a user template can be deleted; pseudo and built-in ones
    // cannot.
    return kind_ == Kind::Custom && templateIndex_ >= 0 && isUserTemplate(templateIndex_);
}
