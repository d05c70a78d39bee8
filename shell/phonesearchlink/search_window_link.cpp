/*
 * Connects the name and address search window to the address-book program through three adapters.
 * The shell link lets the window reach the address list, the open book and the record editor; the
 * editor link forwards calls to one TDataInquiry; and the results link lets the editor step
 * through the window's results. The adapters are function-level statics that live for the whole
 * program. OpenNameAdrsSearch installs them, and the results link is withdrawn again when its
 * window is destroyed.
 */
#include "shell/phonesearchlink/search_window_link.h"

#include "common/app/modeless_windows.h"
#include "common/data/open_book.h"
#include "phonesearch/searchwindow/name_adrs_search.h"
#include "phonesearch/searchwindow/search_window_links.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/recordeditor/record_editor_sources.h"
#include "shell/windowlinks/window_links.h"

#include <QObject>

namespace {

// The record editor as the search window uses it.
class EditorLink : public SearchInquiryEditor {
public:
    // Must point at a live editor before any call; AddressBookSearchLink sets it before handing
    // the link out.
    TDataInquiry* editor = nullptr;

    int Source() const override { return editor->GetSource(); }
    int Loaded() const override { return editor->GetLoaded(); }
    int QuerySaveChanges(bool closing, bool reselect) override {
        return editor->QuerySaveChanges(closing, reselect);
    }
    std::int32_t GetCurrentRecNo() const override { return editor->GetCurrentRecNo(); }
    void SetSource(int source) override { editor->SetSource(source); }
    void LoadFromPhoneBook(const TListingDetail& detail) override {
        editor->LoadFromPhoneBook(detail);
    }
    void UpdateNavigation() override { editor->UpdateNavigation(); }
    void DisableNavigation() override { editor->DisableNavigation(); }
    void ShowEditor() override {
        // A minimized editor is restored to its normal size before it is shown and brought to the
        // front.
        if (editor->isMinimized())
            editor->showNormal();
        editor->show();
        raiseModelessWindow(editor);
    }
};

// The address-book window and the record editor as the search window sees them.
class AddressBookSearchLink : public SearchWindowShell {
public:
    SearchInquiryEditor* ExistingEditor() override { return linked(TDataInquiry::Find()); }
    SearchInquiryEditor* ProvideEditor() override { return linked(TDataInquiry::FindOrCreate()); }

    void RefreshAddressList(bool rebuildColumns, bool reloadRows, bool keepTopRow) override {
        if (TAddressListLink* list = addressListLink())
            list->RefreshList(rebuildColumns, reloadRows, keepTopRow);
    }
    int FindAddressRow(std::int32_t recNo) override {
        TOpenBook* book = openBook();
        // -1 when no book is open.
        return book ? book->FindRowByRecNo(recNo) : -1;
    }
    void SelectAddressRow(int row, bool exclusive, bool makeVisible) override {
        if (TOpenBook* book = openBook())
            book->SelectRow(row, exclusive, makeVisible);
    }

private:
    // One EditorLink is reused: each call repoints it at the editor found, so every earlier
    // pointer to the link follows the newest editor. No editor gives nullptr.
    SearchInquiryEditor* linked(TDataInquiry* editor) {
        if (!editor)
            return nullptr;
        editorLink_.editor = editor;
        return &editorLink_;
    }
    EditorLink editorLink_;
};

// The search window's results as the record editor walks them.
class SearchResultsLink : public PhoneBookResults {
public:
    TNameAdrsSearch* window = nullptr;

    bool IsFirstResult() override { return window->IsFirstResult(); }
    bool IsLastResult() override { return window->IsLastResult(); }
    int CurrentResult() override { return window->CurrentResult(); }
    int ResultCount() override { return window->ResultCount(); }
    void SetCurrentResult(int index) override { window->SetCurrentResult(index); }
    std::optional<TListingDetail> Inquiry(ResultStep step, QWidget* owner) override {
        // detail is value-initialised and returned only when the window's inquiry for the step
        // reports success.
        TListingDetail detail{};
        bool found = false;
        switch (step) {
        case ResultStep::First:
            found = window->InquiryFirst(detail, owner);
            break;
        case ResultStep::Prior:
            found = window->InquiryPrior(detail, owner);
            break;
        case ResultStep::Next:
            found = window->InquiryNext(detail, owner);
            break;
        case ResultStep::Last:
            found = window->InquiryLast(detail, owner);
            break;
        }
        return found ? std::optional<TListingDetail>(detail) : std::nullopt;
    }
    void UpdateListColor() override { window->UpdateListColor(); }
};

} // namespace

void OpenNameAdrsSearch() {
    // Static so the pointers handed to setSearchWindowShell and setPhoneBookResults stay valid
    // after this function returns.
    static AddressBookSearchLink link;
    static SearchResultsLink results;
    setSearchWindowShell(&link);
    TNameAdrsSearch* window = TNameAdrsSearch::ShowWindow();
    // Same window as last time: it is already linked and already has its destroyed handler, so
    // nothing more is connected.
    if (results.window == window)
        return;
    results.window = window;
    setPhoneBookResults(&results);
    // When the window goes away the results link is emptied and withdrawn, so the editor no longer
    // steps through a destroyed window.
    QObject::connect(window, &QObject::destroyed, [] {
        results.window = nullptr;
        setPhoneBookResults(nullptr);
    });
}

void ApplyEnvironmentToSearchWindow(bool AreasChanged, bool HistoryCountChanged,
                                    bool ListColorChanged) {
    auto* search = findModelessWindow<TNameAdrsSearch>(NameSearchWindowName);
    // No open window means nothing to update.
    if (!search)
        return;
    if (AreasChanged)
        search->RefreshAreas();
    if (HistoryCountChanged)
        search->ApplyHistoryCount();
    if (ListColorChanged)
        search->UpdateListColor();
}
