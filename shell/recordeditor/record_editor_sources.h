#pragma once

#include "quarni17.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

class QWidget;
struct TAddressRecord;

// What the record editor needs of the address-book window: its rows, the current row the
// editor walks, its refresh and selection, its senders and its notifications. The editor
// reaches the window only through this, so the window's own unit stays free of the editor's.
class AddressRows {
public:
    virtual ~AddressRows() = default;
    virtual QWidget* Window() = 0;
    virtual int GetRowCount() = 0;
    virtual int CurrentRow() = 0;
    // Ignored unless -1 <= Row < GetRowCount().
    virtual void SetCurrentRow(int Row) = 0;
    // Reads the row's record; on success the row becomes current and selected alone.
    virtual bool ReadRowRecord(int Row, TAddressRecord& Record) = 0;
    // Reads a record by its RecNo, also one the list does not show (a failure told the user).
    virtual bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record) = 0;
    virtual void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) = 0;
    virtual void SelectRow(int Index, bool Exclusive, bool MakeVisible) = 0;
    // The lowest row showing RecNo; -1 for a negative RecNo or one not shown.
    virtual int FindRowByRecNo(std::int32_t RecNo) = 0;
    virtual void NotifyRecordsChanged(const QVector<std::int32_t>& RecNos) = 0;
    virtual void NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos) = 0;
    // Repaints the rows' background, which marks the row the editor shows.
    virtual void UpdateListColor() = 0;
    virtual int GetSenderCount() = 0;
    virtual QString GetSenderTitle(int Index) = 0;
    virtual std::int32_t GetSenderRecNo(int Index) = 0;
    // The group-name action of the window, its dialog owned by Owner (the editor).
    virtual void EditGroupNames(QWidget* Owner) = 0;

    virtual bool IsAtFirstRow() = 0;
    virtual bool IsAtLastRow() = 0;
    // The record editor's navigation: the first, previous, next or last row's record.
    virtual bool ReadFirstRecord(TAddressRecord& Record) = 0;
    virtual bool ReadPriorRecord(TAddressRecord& Record) = 0;
    virtual bool ReadNextRecord(TAddressRecord& Record) = 0;
    virtual bool ReadLastRecord(TAddressRecord& Record) = 0;
};

// Which of a result list's entries the editor asks for.
enum class ResultStep { First = 0, Prior = 1, Next = 2, Last = 3 };

// What the record editor needs of the phone-book search window: its result list, the current
// result the editor walks, and the listings behind the results. The search window (or its
// glue in the shell) installs it while it exists.
class PhoneBookResults {
public:
    virtual ~PhoneBookResults() = default;
    virtual bool IsFirstResult() = 0;
    virtual bool IsLastResult() = 0;
    virtual int CurrentResult() = 0;
    virtual int ResultCount() = 0;
    virtual void SetCurrentResult(int Index) = 0;
    // The listing of the first, previous, next or last result, which becomes current; nothing
    // when there is none. A message on the way (the region's data gone) is owned by Owner, the
    // editor that asked.
    virtual std::optional<TListingDetail> Inquiry(ResultStep Step, QWidget* Owner) = 0;
    virtual void UpdateListColor() = 0;
};

// The address-book window's rows while the window exists (or the installed stand-in), else null.
AddressRows* addressRows();
// Installs a stand-in for the window (tests); nullptr returns to the real window. Returns the
// previous one.
AddressRows* setAddressRows(AddressRows* rows);

// The phone-book search window's results while it exists, else null.
PhoneBookResults* phoneBookResults();
// The search window installs itself when it opens and nullptr when it closes. Returns the
// previous one.
PhoneBookResults* setPhoneBookResults(PhoneBookResults* results);
