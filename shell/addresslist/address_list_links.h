#pragma once

#include <QVector>
#include <array>
#include <cstdint>

struct TAddressRecord;

// What the address-book window asks of the windows that work on its rows. Each of those
// windows registers under its modeless name (common/app/modeless_windows.h) and derives from
// the interface it answers; the window finds it by name, so it needs none of their classes.

// Registry names of the windows the address-book window talks to and closes.
inline constexpr const char* NameSearchWindowName = "NameAdrsSearch";
inline constexpr const char* RecordEditorWindowName = "DataInquiry";
inline constexpr const char* CopyWindowName = "AddressCopy";
inline constexpr const char* FileExportWindowName = "FileExport";
inline constexpr const char* MarkExportWindowName = "MarkExport";
inline constexpr const char* ListPrintWindowName = "ListPrint";
inline constexpr const char* LayoutEditorWindowName = "LayoutForm";
inline constexpr const char* LabelEditorWindowName = "LabelForm"; // the label editor, label mode
inline constexpr const char* CardEditorWindowName = "CardForm";   // the label editor, card mode
inline constexpr const char* DesignEditorWindowName = "DesignForm";

// The record editor ("DataInquiry").
class TRecordEditorLink {
public:
    // Which list it walks: 0 the phone-book results, 1 the address-book rows, -1 none.
    virtual int GetSource() const = 0;
    // 1 it shows an entry taken from its source, 0 a blank or new entry, -1 after creation.
    virtual int GetLoaded() const = 0;
    // The RecNo of the record it shows, -1 when none.
    virtual std::int32_t GetCurrentRecNo() const = 0;
    // The next save question answers "nothing to save" without asking.
    virtual void SetSkipConfirm(bool Value) = 0;
    virtual void UpdateNavigation() = 0;
    // The senders of the list changed: refill the sender choice.
    virtual void ApplySenderList() = 0;
    // The sender of the shown record was set to this Sender.DB record.
    virtual void SetSender(std::int32_t SenderRecNo) = 0;
    // The environment or the administrator mode changed what the editor shows.
    virtual void ApplyCooperateSetting() {}
    virtual void ApplyMyNumberSetting() {}
    virtual void ApplyAdminMode() {}
    // The group names of the book changed: the group choice shows the new names.
    virtual void ApplyGroupNames() {}
    // A batch change wrote the items marked in Changed of Values into the shown record.
    virtual void ApplyBatchChange(const TAddressRecord& Values,
                                  const std::array<bool, 16>& Changed) = 0;

protected:
    ~TRecordEditorLink() = default;
};

// The windows that follow the list's rows: the print editors (told about changed and deleted
// records and a changed list) and the copy, export and table-print windows (told the count of
// selected rows changed, and the export and table print the changed captions and columns).
// Each overrides what it needs.
class TAddressListClient {
public:
    virtual void AddressListChanged() {}
    virtual void AddressRecordsUpdated(const QVector<std::int32_t>& /*RecNos*/) {}
    virtual void AddressRecordsDeleted(const QVector<std::int32_t>& /*RecNos*/) {}
    virtual void UpdateDataCount() {}
    // The export window and the table print show the captions and the list's layout.
    virtual void UpdateKeywordNames() {}
    virtual void UpdateProtectMemoNames() {}
    virtual void UpdateAddressListLayout() {}
    // The table print redraws its preview (the group names it prints changed).
    virtual void RefreshPreview() {}

protected:
    ~TAddressListClient() = default;
};
