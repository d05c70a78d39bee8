/*
 * Wraps two modal dialogs that the record editor opens. The dictionary look-up is registered as
 * the program-wide DicSearch only while it runs. The candidate-list editor returns its
 * changed-list bits only when closed with OK.
 */
#include "shell/recordeditor/look_up_dialogs.h"

#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/input_list.h"
#include "phonesearch/dictionaries/dic_search.h"

#include <QScopeGuard>

namespace {

constexpr HelpTopic HitListHelpContext = HelpTopic::NumberSearch;

} // namespace

bool RunDictionaryLookUp(TDicSearch& Dialog, QWidget* Owner, std::uint8_t Tabs,
                         bool SearchAddressBook, bool ShowSavePrefix, int Kind,
                         const QString& Text) {
    DicSearch = &Dialog;
    // The guard clears DicSearch on every return path, including the early return after
    // StartSearch.
    const auto release = qScopeGuard([] { DicSearch = nullptr; });
    Dialog.SetOwnerWindow(Owner);
    Dialog.SetListHelpContext(HitListHelpContext);
    Dialog.Configure(Tabs, SearchAddressBook, ShowSavePrefix);
    const int started = Dialog.StartSearch(Kind, Text);
    // A nonzero start ends the run without showing the dialog. A result of 1 counts as an answer
    // found at once, and any other nonzero value counts as no answer.
    if (started != 0)
        return started == 1;
    // Centred once configured: the tabs and boxes it shows decide its size.
    CenterFormOnOwner(&Dialog, Owner);
    return Dialog.exec() == QDialog::Accepted;
}

std::optional<std::uint8_t> EditCandidateLists(QWidget* Owner, int List) {
    TInputList dialog(Owner);
    {
        // The busy cursor lasts only for this block, so it is gone before exec waits for the user.
        const WaitCursor busy;
        CenterFormOnOwner(&dialog, Owner);
        dialog.SelectList(List);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::uint8_t changed = 0;
    dialog.GetChangedLists(changed);
    return changed;
}
