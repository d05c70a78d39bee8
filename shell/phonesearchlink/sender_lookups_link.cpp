#include "shell/phonesearchlink/sender_lookups_link.h"

#include "base/cp932_codec.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/input_list.h"
#include "phonesearch/dictionaries/dic_search.h"

#include <QScopeGuard>
#include <memory>

namespace {

// The number, postal-code and address pages only.
constexpr std::uint8_t SenderTabs = 13;
constexpr std::int32_t HitListHelpContext = 25;

} // namespace

std::optional<TSenderLookUpAnswer> SenderLookupsLink::Search(QWidget* owner, int Kind,
                                                             const QString& Text) {
    // The dialog lives for this one use; its program-wide reference goes with it.
    auto dialog = std::make_unique<TDicSearch>(owner);
    DicSearch = dialog.get();
    const auto release = qScopeGuard([] { DicSearch = nullptr; });
    CenterFormOnOwner(dialog.get(), owner);
    dialog->SetOwnerWindow(owner);
    dialog->SetListHelpContext(HitListHelpContext);
    dialog->Configure(SenderTabs, false, false);
    const int started = dialog->StartSearch(Kind, Text);
    const bool decided = started == 1 || (started == 0 && dialog->exec() == QDialog::Accepted);
    if (!decided)
        return std::nullopt;
    TDicSearchResult result;
    dialog->GetResult(result);
    TSenderLookUpAnswer answer;
    answer.Individual = result.Individual;
    answer.Name = toWide(result.Name.text()).trimmed();
    answer.Number = toWide(result.Number.text()).trimmed();
    answer.Division = result.Division;
    answer.PostalCode = toWide(result.PostalCode.text());
    answer.Prefecture = toWide(result.Prefecture.text());
    answer.City = toWide(result.City.text());
    answer.Town = toWide(result.Town.text());
    answer.Address3 = toWide(result.Address3.text());
    return answer;
}

std::optional<std::uint8_t> SenderLookupsLink::EditCandidateLists(QWidget* owner, int List) {
    TInputList dialog(owner);
    {
        const WaitCursor busy;
        CenterFormOnOwner(&dialog, owner);
        dialog.SelectList(List);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::uint8_t changed = 0;
    dialog.GetChangedLists(changed);
    return changed;
}
