/*
 * Supplies the record editor with its address rows and phone-book results. An AddressRows
 * installed through setAddressRows takes precedence. Otherwise a single static adapter is rebound
 * on each call to the current open book and address-list window; it forwards each call to them and
 * reports failed reads over the editor window. Phone-book results come only from what
 * setPhoneBookResults installed. Both setters return the previous value, so a caller can put it
 * back.
 */
#include "shell/recordeditor/record_editor_sources.h"

#include "common/app/modeless_windows.h"
#include "common/app/window_names.h"
#include "common/data/open_book.h"
#include "shell/windowlinks/window_links.h"

namespace {

// The open book and the address-book window as the editor sees them.
class AddressListRows : public AddressRows {
public:
    // The book and the window of this moment (the window may have been made again).
    void Bind(TOpenBook& book, TAddressListLink& list) {
        // Bind must come before any other call, because every method dereferences these pointers.
        // The adapter does not own either object.
        book_ = &book;
        list_ = &list;
    }

    QWidget* Window() override { return list_->Window(); }
    int GetRowCount() override { return book_->GetRowCount(); }
    int CurrentRow() override { return book_->CurrentRow(); }
    void SetCurrentRow(int Row) override { book_->SetCurrentRow(Row); }
    bool ReadRowRecord(int Row, TAddressRecord& Record) override {
        return told(book_->ReadRowRecord(Row, Record));
    }
    bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record) override {
        return told(book_->ReadRecord(RecNo, Record));
    }
    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) override {
        list_->RefreshList(RebuildColumns, ReloadRows, KeepTopRow);
    }
    void SelectRow(int Index, bool Exclusive, bool MakeVisible) override {
        book_->SelectRow(Index, Exclusive, MakeVisible);
    }
    int FindRowByRecNo(std::int32_t RecNo) override { return book_->FindRowByRecNo(RecNo); }
    void NotifyRecordsChanged(const QVector<std::int32_t>& RecNos) override {
        // The editor's change notice reaches the book as an update notice for the same record
        // numbers.
        book_->NotifyRecordsUpdated(RecNos);
    }
    void NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos) override {
        book_->NotifyRecordsDeleted(RecNos);
    }
    void UpdateListColor() override { list_->UpdateListColor(); }
    int GetSenderCount() override { return book_->GetSenderCount(); }
    QString GetSenderTitle(int Index) override { return book_->GetSenderTitle(Index); }
    std::int32_t GetSenderRecNo(int Index) override { return book_->GetSenderRecNo(Index); }
    void EditGroupNames(QWidget* Owner) override { list_->EditGroupNames(Owner); }
    bool IsAtFirstRow() override { return book_->IsAtFirstRow(); }
    bool IsAtLastRow() override { return book_->IsAtLastRow(); }
    bool ReadFirstRecord(TAddressRecord& Record) override {
        return told(book_->ReadFirstRecord(Record));
    }
    bool ReadPriorRecord(TAddressRecord& Record) override {
        return told(book_->ReadPriorRecord(Record));
    }
    bool ReadNextRecord(TAddressRecord& Record) override {
        return told(book_->ReadNextRecord(Record));
    }
    bool ReadLastRecord(TAddressRecord& Record) override {
        return told(book_->ReadLastRecord(Record));
    }

private:
    // Only the record editor reads through these rows: a read that failed is told over the
    // editor, the window the user works in, not over the address-book window behind it.
    bool told(TBookRead read) {
        // If no record editor window is open, the report falls back to the address-list window.
        QWidget* editor = findModelessWindow(RecordEditorWindowName);
        return ReportBookRead(read, editor != nullptr ? editor : list_->Window());
    }

    TOpenBook* book_ = nullptr;
    TAddressListLink* list_ = nullptr;
};

} // namespace

namespace {

// While this is null, addressRows builds its answer from the open book and the address-list
// window.
AddressRows* installedRows = nullptr;
PhoneBookResults* installedResults = nullptr;

} // namespace

AddressRows* addressRows() {
    if (installedRows)
        return installedRows;
    TOpenBook* book = openBook();
    TAddressListLink* list = addressListLink();
    // The result is null if either the book or the window is missing, even when the other is
    // present.
    if (!book || !list)
        return nullptr;
    // A single adapter is shared by all callers. Each call rebinds it, so a pointer returned
    // earlier follows the book and window of the latest call.
    static AddressListRows windowRows;
    windowRows.Bind(*book, *list);
    return &windowRows;
}

AddressRows* setAddressRows(AddressRows* rows) {
    // Passing nullptr restores the window-backed adapter, and the returned previous value lets a
    // caller undo its install.
    return std::exchange(installedRows, rows);
}

PhoneBookResults* phoneBookResults() {
    // This stays null until setPhoneBookResults installs a value.
    return installedResults;
}

PhoneBookResults* setPhoneBookResults(PhoneBookResults* results) {
    return std::exchange(installedResults, results);
}
