// The address-book window's narrowing filter, duplicate view and word search: their actions,
// their rows and what they keep between runs.

#include "shell/addresslist/address_list.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/codecs/machine_keys.h"
#include "common/controls/input_face.h"
#include "common/data/list_cell_reader.h"
#include "common/data/list_row_walker.h"
#include "common/data/open_book.h"
#include "platform/ini_file.h"
#include "platform/table/table_cursor.h"
#include "shell/narrowing/address_search.h"
#include "shell/narrowing/address_search_rules.h"
#include "shell/narrowing/duplicate_search.h"
#include "shell/narrowing/narrow_filter.h"
#include "shell/narrowing/word_finder.h"
#include "shell/narrowing/word_search.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <algorithm>

namespace {

// Shown only after a new word from the dialog finds no row; the next-word action reports nothing
// when it comes up empty.
constexpr const char* NotFoundMessage = "指定した文字列は見つかりませんでした  ";

// The file sits in the data folder, so after a data-folder change the conditions are read from the
// new folder's file.
QString searchListFile() {
    return programState().DataFolder + SearchListFileName;
}

} // namespace

// A damaged file counts as none. The two actions also stay for a duplicate view in force
// (after a data-folder change), which they suspend and drop as well.
void TAddressList::LoadSearchConditions() {
    // Reset before reading, so a missing file leaves no conditions with match-all on, rather than
    // keeping the earlier folder's conditions.
    NarrowConditions.clear();
    NarrowMatchAll = true;
    if (const std::optional<TNarrowConditions> stored = ReadSearchList(searchListFile())) {
        NarrowConditions = stored->Items;
        NarrowMatchAll = stored->MatchAll;
    }
    // The suspend and cancel actions are enabled while narrowing conditions exist or a duplicate
    // view is chosen (a first item above 0).
    const bool active = !NarrowConditions.empty() || DuplicateItems[0] > 0;
    actDisableSearch->setEnabled(active);
    actCancelSearch->setEnabled(active);
}

void TAddressList::SaveSearchConditions() {
    // Only the narrowing conditions and the match-all flag go to this file; the duplicate items
    // are kept in the program settings file by SaveDuplicateItems.
    if (!WriteSearchList(searchListFile(), {NarrowConditions, NarrowMatchAll}))
        AppMessageBox(this, QString::fromUtf8(TAddressSearchRules::ConditionsSaveFailed),
                      ProductTitle, MessageBoxFlags::Stop);
}

void TAddressList::LoadDuplicateItems(const IniFile& ini) {
    // Missing keys read as 0, and a first item of 0 means no duplicate view.
    DuplicateItems = TDuplicateRows::Checked(ini.ReadInteger("DUPLI SEARCH", "Item1", 0),
                                             ini.ReadInteger("DUPLI SEARCH", "Item2", 0));
    // This only enables the actions and never disables them, so the state LoadSearchConditions set
    // for stored conditions is kept.
    if (DuplicateItems[0] > 0) {
        actDisableSearch->setEnabled(true);
        actCancelSearch->setEnabled(true);
    }
}

void TAddressList::SaveDuplicateItems() {
    IniFile ini(programSettingsFile());
    ini.WriteInteger("DUPLI SEARCH", "Item1", DuplicateItems[0]);
    ini.WriteInteger("DUPLI SEARCH", "Item2", DuplicateItems[1]);
}

namespace {

// The group and the narrowing conditions decide each record of the order's walk; the duplicate
// view collects its rows in an order of its own.
class ListRowFilter : public TBookRowFilter {
public:
    // A suspended view zeroes the duplicate items, so CollectRows answers nullopt and PassesAll
    // depends only on the narrow filter, which is told of the suspension as well.
    ListRowFilter(TNarrowConditions conditions, int viewGroup, bool suspended,
                  TDuplicateItems duplicates)
        : filter_(std::move(conditions), viewGroup, suspended, programState()),
          viewGroup_(viewGroup), duplicates_(suspended ? TDuplicateItems{0, 0} : duplicates) {}

    bool Matches(TableCursor& cursor) override { return filter_.Matches(cursor); }
    // Every record passes only when the narrow filter passes all and no duplicate view is in
    // force.
    bool PassesAll() const override { return filter_.PassesAll() && duplicates_[0] <= 0; }

    // Nullopt leaves the rows to the walk with Matches; otherwise the duplicate rows are gathered
    // from the cursor, with the second item above 0 turning on Collect's flag, within the view
    // group.
    std::optional<std::vector<std::int32_t>> CollectRows(TableCursor& cursor) override {
        if (duplicates_[0] <= 0)
            return std::nullopt;
        return TDuplicateRows::Collect(TDuplicateRows::ReadEntries(cursor, duplicates_),
                                       duplicates_[1] > 0, viewGroup_);
    }

private:
    TNarrowFilter filter_;
    int viewGroup_;
    TDuplicateItems duplicates_;
};

// The shown columns a word is searched in, in display order: the marks are pictures, and masked
// numbers are searched as empty.
std::vector<int> searchedColumnIds(const TOpenBook& book, bool protectedOpen) {
    std::vector<int> ids;
    // For example, with the symbol, name and number columns shown and no protected access, only
    // the name column's id is kept.
    for (int column : book.VisibleColumns()) {
        const int id = book.Columns()[column].Id;
        if (id != TListColumns::SymbolColumnId &&
            (protectedOpen || !TListColumns::IsMyNumberColumn(id)))
            ids.push_back(id);
    }
    return ids;
}

} // namespace

void TAddressList::SetRowFilter() {
    // The factory reads the conditions, the group, the suspend mark and the duplicate items each
    // time it is called, so a filter built after a change sees the values current then.
    Book.SetRowFilter([this] {
        return std::make_unique<ListRowFilter>(TNarrowConditions{NarrowConditions, NarrowMatchAll},
                                               Book.ViewGroup(), actDisableSearch->isChecked(),
                                               DuplicateItems);
    });
}

bool TAddressList::FindNextWord() {
    TableCursor* cursor = Book.Cursor();
    // With no cursor or no rows the search fails without a message.
    if (!cursor || Book.GetRowCount() == 0)
        return false;
    const ProgramState& state = programState();
    // SearchRow is -1 after a new word, else the row after the last hit; StartRow weighs it
    // against the focused row and the row count.
    const int start = TWordFinder::StartRow(SearchRow, Book.GetFocusedRow(), Book.GetRowCount());
    // The walker maps each shown row to its record through the book's rows and their order.
    TListRowWalker walker(cursor->table(), Book.Rows(), Book.RowsOrder());
    TFieldKeyReader fieldKey;
    TListCellReader cells(state);
    cells.SearchFor(SearchWord);
    const std::vector<int> ids = searchedColumnIds(Book, state.ProtectedDataAccessible());
    const TWordSearchResult result = TWordFinder::FindNext(
        SearchWord, Book.GetRowCount(), start, [&](int row) -> std::optional<bool> {
            if (!walker.MoveTo(row))
                return std::nullopt;
            TableCursor& record = walker.Cursor();
            return std::any_of(ids.begin(), ids.end(),
                               [&](int id) { return cells.Holds(record, id, row, fieldKey); });
        });
    if (result.outcome == TWordSearchResult::ReadFailed) {
        AppMessageBox(this, QString::fromUtf8(TOpenBook::ReadFailedMessage), ProductTitle,
                      MessageBoxFlags::Stop);
        return false;
    }
    if (result.outcome != TWordSearchResult::Found)
        return false;
    Book.SelectRow(result.row, true, true);
    // The next search starts past this hit: a word found in row 4 sets SearchRow to 5.
    SearchRow = result.row + 1;
    return true;
}

void TAddressList::UpdateSortControls() {
    // The duplicate view has its own order, so sorting is offered only when that view is suspended
    // or absent; duplicate items {2, 0} in force disable the sort controls.
    const bool sortable = actDisableSearch->isChecked() || DuplicateItems[0] == 0;
    setInputEnabled(*cbxSort, sortable);
    sbtnSortDirection->setEnabled(sortable);
}

// The rows are refreshed before the clients are told, so they read the new rows; the current row
// is then selected again.
void TAddressList::ShowNarrowedRows() {
    RefreshList(false, true, false);
    Book.SelectRow(Book.CurrentRow(), false, true);
    Book.NotifyListChanged();
    UpdateNarrowingPanel();
}

void TAddressList::actAdrsSearchExecute() {
    {
        std::unique_ptr<TAddressSearch> dialog;
        {
            const WaitCursor wait;
            dialog = std::make_unique<TAddressSearch>(this);
            CenterFormOnOwner(dialog.get(), this);
            dialog->SetConditions({NarrowConditions, NarrowMatchAll});
        }
        // A cancelled dialog leaves the conditions, the actions and the list as they were.
        if (dialog->exec() != QDialog::Accepted)
            return;
        const TNarrowConditions chosen = dialog->GetConditions();
        NarrowConditions = chosen.Items;
        NarrowMatchAll = chosen.MatchAll;
    }
    // New conditions are never suspended; an empty set leaves the suspend and cancel actions off.
    actDisableSearch->setChecked(false);
    actDisableSearch->setEnabled(!NarrowConditions.empty());
    actCancelSearch->setEnabled(!NarrowConditions.empty());
    // Narrowing and the duplicate view never run together.
    DuplicateItems = {0, 0};
    UpdateSortControls();
    ShowNarrowedRows();
}

void TAddressList::actDuplicateSearchExecute() {
    {
        std::unique_ptr<TDuplicateSearch> dialog;
        {
            const WaitCursor wait;
            dialog = std::make_unique<TDuplicateSearch>(this);
            CenterFormOnOwner(dialog.get(), this);
            dialog->SetItems(DuplicateItems);
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
        DuplicateItems = dialog->GetItems();
    }
    actDisableSearch->setChecked(false);
    actDisableSearch->setEnabled(DuplicateItems[0] > 0);
    actCancelSearch->setEnabled(DuplicateItems[0] > 0);
    // Choosing a duplicate view drops the narrowing conditions, since the two never run together.
    if (DuplicateItems[0] > 0) {
        NarrowConditions.clear();
        NarrowMatchAll = true;
    }
    UpdateSortControls();
    ShowNarrowedRows();
}

// The action's check mark has already changed when this runs.
void TAddressList::actDisableSearchExecute() {
    UpdateSortControls();
    ShowNarrowedRows();
}

// Clears both the narrowing and the duplicate view and disables both actions.
void TAddressList::actCancelSearchExecute() {
    NarrowConditions.clear();
    NarrowMatchAll = true;
    DuplicateItems = {0, 0};
    actDisableSearch->setEnabled(false);
    actCancelSearch->setEnabled(false);
    if (actDisableSearch->isChecked()) {
        // The list already shows every record.
        actDisableSearch->setChecked(false);
        UpdateSortControls();
        UpdateNarrowingPanel();
        return;
    }
    UpdateSortControls();
    ShowNarrowedRows();
}

void TAddressList::actWordSearchExecute() {
    QString word;
    {
        std::unique_ptr<TWordSearch> dialog;
        {
            const WaitCursor wait;
            dialog = std::make_unique<TWordSearch>(this);
            CenterFormOnOwner(dialog.get(), this);
            dialog->SetWord(SearchWord);
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
        word = dialog->GetWord();
    }
    SearchWord = word;
    // The list is repainted for any new word, empty or not; an empty word ends the search without
    // looking.
    actWordNext->setEnabled(!SearchWord.isEmpty());
    lvAddress->viewport()->update();
    if (SearchWord.isEmpty())
        return;
    // Forget the last hit, so the search does not carry on from the row after an earlier word's
    // match.
    SearchRow = -1;
    bool found = false;
    {
        const WaitCursor wait;
        found = FindNextWord();
    }
    if (!found)
        AppMessageBox(this, QString::fromUtf8(NotFoundMessage), ProductTitle,
                      MessageBoxFlags::Information);
}

// Clears the word and the last hit, disables the next-word action and repaints the list.
void TAddressList::forgetWordSearch() {
    SearchWord.clear();
    SearchRow = -1;
    actWordNext->setEnabled(false);
    lvAddress->viewport()->update();
}

void TAddressList::actWordNextExecute() {
    const WaitCursor wait;
    // A failed next search shows no message.
    FindNextWord();
}
