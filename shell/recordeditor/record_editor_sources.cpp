#include "shell/recordeditor/record_editor_sources.h"

#include "shell/addresslist/address_list.h"

namespace {

// The address-book window as the editor sees it.
class AddressListRows : public AddressRows {
public:
    QWidget* Window() override { return AddressList; }
    int GetRowCount() override { return AddressList->GetRowCount(); }
    int CurrentRow() override { return AddressList->CurrentRow; }
    void SetCurrentRow(int Row) override { AddressList->SetCurrentRow(Row); }
    bool ReadRowRecord(int Row, TAddressRecord& Record) override {
        return AddressList->ReadRowRecord(Row, Record);
    }
    bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record) override {
        return AddressList->ReadRecord(RecNo, Record);
    }
    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) override {
        AddressList->RefreshList(RebuildColumns, ReloadRows, KeepTopRow);
    }
    void SelectRow(int Index, bool Exclusive, bool MakeVisible) override {
        AddressList->SelectRow(Index, Exclusive, MakeVisible);
    }
    int FindRowByRecNo(std::int32_t RecNo) override { return AddressList->FindRowByRecNo(RecNo); }
    void NotifyRecordsChanged(const QVector<std::int32_t>& RecNos) override {
        AddressList->NotifyRecordsChanged(RecNos);
    }
    void NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos) override {
        AddressList->NotifyRecordsDeleted(RecNos);
    }
    void UpdateListColor() override { AddressList->UpdateListColor(); }
    int GetSenderCount() override { return AddressList->GetSenderCount(); }
    QString GetSenderTitle(int Index) override {
        QString title;
        AddressList->GetSenderTitle(Index, title);
        return title;
    }
    std::int32_t GetSenderRecNo(int Index) override { return AddressList->GetSenderRecNo(Index); }
    void EditGroupNames() override { AddressList->actEditGroupExecute(); }
    bool IsAtFirstRow() override { return AddressList->IsAtFirstRow(); }
    bool IsAtLastRow() override { return AddressList->IsAtLastRow(); }
    bool ReadFirstRecord(TAddressRecord& Record) override {
        return AddressList->ReadFirstRecord(Record);
    }
    bool ReadPriorRecord(TAddressRecord& Record) override {
        return AddressList->ReadPriorRecord(Record);
    }
    bool ReadNextRecord(TAddressRecord& Record) override {
        return AddressList->ReadNextRecord(Record);
    }
    bool ReadLastRecord(TAddressRecord& Record) override {
        return AddressList->ReadLastRecord(Record);
    }
};

} // namespace

namespace {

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
