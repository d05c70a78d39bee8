#include "shell/recordeditor/record_editor_sources.h"

#include "common/controls/sort_list_view.h"
#include "shell/addresslist/address_list.h"

namespace {

// The address-book window as the editor sees it.
class AddressListRows : public AddressRows {
public:
    QWidget* Window() override { return AddressList; }
    int GetRowCount() override { return AddressList->GetRowCount(); }
    int CurrentRow() override { return AddressList->CurrentRow; }
    void SetCurrentRow(int Row) override {
        if (Row >= -1 && Row < GetRowCount())
            AddressList->CurrentRow = Row;
    }
    bool ReadRowRecord(int Row, TAddressRecord& Record) override {
        if (!AddressList->ReadRowRecord(Row, Record))
            return false;
        AddressList->SelectRow(Row, true, true);
        return true;
    }
    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) override {
        AddressList->RefreshList(RebuildColumns, ReloadRows, KeepTopRow);
    }
    void SelectRow(int Index, bool Exclusive, bool MakeVisible) override {
        AddressList->SelectRow(Index, Exclusive, MakeVisible);
    }
    int FindRowByRecNo(std::int32_t RecNo) override {
        return RecNo < 0 ? -1 : static_cast<int>(AddressList->Rows.indexOf(RecNo));
    }
    // The print editors are the ones told; the program has none open beside the list yet.
    void NotifyRecordsChanged(const QVector<std::int32_t>&) override {}
    void NotifyRecordsDeleted(const QVector<std::int32_t>&) override {}
    void UpdateListColor() override { AddressList->lvAddress->viewport()->update(); }
    int GetSenderCount() override { return 0; }
    QString GetSenderTitle(int) override { return {}; }
    std::int32_t GetSenderRecNo(int) override { return -1; }
    void EditGroupNames() override { AddressList->actEditGroupExecute(); }
};

AddressRows* installedRows = nullptr;
PhoneBookResults* installedResults = nullptr;

} // namespace

AddressRows* addressRows() {
    static AddressListRows windowRows;
    if (installedRows)
        return installedRows;
    return AddressList ? &windowRows : nullptr;
}

AddressRows* setAddressRows(AddressRows* rows) {
    return std::exchange(installedRows, rows);
}

PhoneBookResults* phoneBookResults() {
    return installedResults;
}

PhoneBookResults* setPhoneBookResults(PhoneBookResults* results) {
    return std::exchange(installedResults, results);
}
