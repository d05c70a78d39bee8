// The operations the other windows use on the address list's rows, selection, senders and
// records, and the notices the list sends to the windows that follow it.

#include "shell/addresslist/address_list.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/controls/record_number_model.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "shell/addresslist/address_list_links.h"
#include "shell/addresslist/address_list_view.h"

#include <QItemSelectionModel>

int TAddressList::GetSelCount() const {
    return static_cast<int>(Selection.count(true));
}

bool TAddressList::IsRowSelected(int Index) const {
    return Index >= 0 && Index < Selection.size() && Selection.testBit(Index);
}

void TAddressList::SetRowSelected(int Index, bool Selected) {
    if (Index < 0 || Index >= GetRowCount())
        return;
    auto* selection = lvAddress->selectionModel();
    const QModelIndex index = model->index(Index, 0);
    if (Selected)
        selection->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

std::int32_t TAddressList::GetRowRecNo(int Index) const {
    return Index >= 0 && Index < GetRowCount() ? Rows[Index] : -1;
}

int TAddressList::GetFocusedRow() const {
    const QModelIndex current = lvAddress->selectionModel()->currentIndex();
    return current.isValid() && current.row() < GetRowCount() ? current.row() : -1;
}

int TAddressList::GetFirstSelectedRow() const {
    for (int row = 0; row < Selection.size(); ++row)
        if (Selection.testBit(row))
            return row;
    return -1;
}

int TAddressList::GetLastSelectedRow() const {
    if (GetSelCount() == 0)
        return -1;
    for (int row = static_cast<int>(Selection.size()) - 1; row >= 0; --row)
        if (Selection.testBit(row))
            return row;
    return -1;
}

QList<int> TAddressList::SelectedRows() const {
    QList<int> rows;
    rows.reserve(GetSelCount());
    for (int row = 0; row < Selection.size(); ++row)
        if (Selection.testBit(row))
            rows << row;
    return rows;
}

int TAddressList::FindRowByRecNo(std::int32_t RecNo) const {
    if (RecNo < 0)
        return -1;
    const auto found = std::find(Rows.begin(), Rows.end(), RecNo);
    return found == Rows.end() ? -1 : static_cast<int>(found - Rows.begin());
}

void TAddressList::SelectRow(int Index, bool Exclusive, bool MakeVisible) {
    if (Rows.isEmpty()) {
        FirstSelectedSeen = -1;
        return;
    }
    const int row = std::clamp(Index, 0, GetRowCount() - 1);
    if (Exclusive)
        lvAddress->selectionModel()->clearSelection();
    SetRowSelected(row, true);
    if (MakeVisible)
        lvAddress->scrollTo(model->index(row, 0), QAbstractItemView::EnsureVisible);
}

int TAddressList::GetColumnId(int Index) const {
    if (Index < 0 || Index >= GetColumnCount())
        return -1;
    return Columns[VisibleColumns[Index]].TableIndex;
}

void TAddressList::GetSenderTitle(int Index, QString& Title) const {
    Title = Index >= 0 && Index < GetSenderCount() ? Senders[Index].Title : QString();
}

std::int32_t TAddressList::GetSenderRecNo(int Index) const {
    return Index >= 0 && Index < GetSenderCount() ? Senders[Index].RecNo : -1;
}

bool TAddressList::IsAtFirstRow() const {
    return Rows.isEmpty() || CurrentRow <= 0;
}

bool TAddressList::IsAtLastRow() const {
    return Rows.isEmpty() || CurrentRow >= GetRowCount() - 1;
}

void TAddressList::SetCurrentRow(int Row) {
    if (Row >= -1 && Row < GetRowCount())
        CurrentRow = Row;
}

std::optional<std::int32_t> TAddressList::GetPrintTarget(std::int32_t RecNo) {
    TableCursor* cursor = listCursor();
    if (!cursor || !cursor->findKey({TableValue(RecNo)}))
        return std::nullopt;
    return adrsField(*cursor, AdrsField::PrintTarget).asInteger();
}

bool TAddressList::ReadRecord(std::int32_t RecNo, TAddressRecord& Record) {
    TableCursor* cursor = listCursor();
    if (!cursor || !cursor->findKey({TableValue(RecNo)})) {
        AppMessageBox(this, QString::fromUtf8(TAddressListRules::ReadFailedMessage), ProductTitle,
                      MessageBoxFlags::Stop);
        return false;
    }
    Record = ReadAddressRecord(*cursor);
    CurrentRow = -1;
    return true;
}

bool TAddressList::ReadRowRecord(int Row, TAddressRecord& Record) {
    if (Row < 0 || Row >= GetRowCount())
        return false;
    if (Rows[Row] == -1) {
        AppMessageBox(this, QString::fromUtf8(TAddressListRules::RowOutOfRangeMessage),
                      ProductTitle, MessageBoxFlags::Stop);
        return false;
    }
    if (!ReadRecord(Rows[Row], Record))
        return false;
    CurrentRow = Row;
    SelectRow(Row, true, true);
    return true;
}

bool TAddressList::ReadFirstRecord(TAddressRecord& Record) {
    return ReadRowRecord(0, Record);
}

bool TAddressList::ReadPriorRecord(TAddressRecord& Record) {
    return !IsAtFirstRow() && ReadRowRecord(CurrentRow - 1, Record);
}

bool TAddressList::ReadNextRecord(TAddressRecord& Record) {
    return !IsAtLastRow() && ReadRowRecord(CurrentRow + 1, Record);
}

bool TAddressList::ReadLastRecord(TAddressRecord& Record) {
    return ReadRowRecord(GetRowCount() - 1, Record);
}

void TAddressList::LoadSenderList() {
    Senders.clear();
    if (!DMZelmot215)
        return;
    const SenderTableUse senders;
    if (senders.table()) {
        TableCursor cursor(*senders.table());
        for (cursor.first(); !cursor.eof(); cursor.next())
            Senders << TSenderEntry{
                toWide(senderField(cursor, SenderField::Title).asString().trimmed()),
                senderField(cursor, SenderField::RecNo).asInteger()};
    }
    if (TRecordEditorLink* editor = recordEditor())
        editor->ApplySenderList();
}

void TAddressList::SetRecordSender(std::int32_t RecNo, std::int32_t SenderRecNo) {
    if (TableCursor* cursor = listCursor(); cursor && cursor->findKey({TableValue(RecNo)})) {
        try {
            cursor->edit();
            adrsField(*cursor, AdrsField::Sender).setInteger(SenderRecNo);
            cursor->post();
        } catch (const std::exception&) {
            // A record another user holds keeps its sender; the list has nothing to report.
            cursor->cancel();
        }
        TDMZelmot215::FlushAfterPost(*cursor);
    }
    TRecordEditorLink* editor = listRecordEditor();
    if (editor && CurrentRow >= 0 && CurrentRow < GetRowCount() && Rows[CurrentRow] == RecNo &&
        editor->GetCurrentRecNo() == RecNo)
        editor->SetSender(SenderRecNo);
}

void TAddressList::NotifyRecordsChanged(const QVector<std::int32_t>& RecNos) {
    tellClients({LayoutEditorWindowName, LabelEditorWindowName, CardEditorWindowName},
                [&](TAddressListClient& client) { client.AddressRecordsUpdated(RecNos); });
}

void TAddressList::NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos) {
    tellClients({LayoutEditorWindowName, LabelEditorWindowName, CardEditorWindowName},
                [&](TAddressListClient& client) { client.AddressRecordsDeleted(RecNos); });
}

TRecordEditorLink* TAddressList::recordEditor() {
    return findModelessWindow<TRecordEditorLink>(RecordEditorWindowName);
}

TRecordEditorLink* TAddressList::listRecordEditor() {
    TRecordEditorLink* editor = recordEditor();
    return editor && editor->GetSource() == 1 ? editor : nullptr;
}

void TAddressList::tellClients(std::initializer_list<const char*> names,
                               const std::function<void(TAddressListClient&)>& tell) {
    for (const char* name : names)
        if (auto* client = findModelessWindow<TAddressListClient>(name))
            tell(*client);
}

void TAddressList::tellEditorsListChanged() {
    tellClients({LayoutEditorWindowName, LabelEditorWindowName, CardEditorWindowName},
                [](TAddressListClient& client) { client.AddressListChanged(); });
}

void TAddressList::tellDataCount() {
    tellClients({CopyWindowName, FileExportWindowName, MarkExportWindowName, ListPrintWindowName},
                [](TAddressListClient& client) { client.UpdateDataCount(); });
}
