#pragma once

#include "common/app/window_names.h"

#include <array>
#include <cstdint>

class QWidget;
enum class TBookRead;
struct TAddressRecord;

// What the windows of the address-book program ask of each other beyond the open book
// (common/data/open_book.h). A window implements the interface others ask of it and installs
// itself, or the main form installs it; no window includes another window's header.

// The record editor ("DataInquiry"), as the address-book window and the batch change reach it.
// What a caller may do without is neutral by default.
class TRecordEditorLink {
public:
    // Which list it walks: 0 the phone-book results, 1 the address-book rows, -1 none.
    virtual int GetSource() const = 0;
    virtual void SetSource(std::int32_t /*Value*/) {}
    // 1 it shows an entry taken from its source, 0 a blank or new entry, -1 after creation.
    virtual int GetLoaded() const = 0;
    // The RecNo of the record it shows, -1 when none.
    virtual std::int32_t GetCurrentRecNo() const = 0;
    // The next save question answers "nothing to save" without asking.
    virtual void SetSkipConfirm(bool Value) = 0;
    // Asks to save unsaved changes: 0 saved, 1 nothing to save or discarded, 9 cancelled.
    virtual int QuerySaveChanges(bool /*Closing*/, bool /*Reselect*/) { return 1; }
    // Shows the record (read from its source) or a blank record for a new entry.
    virtual void LoadRecord(TAddressRecord& /*Record*/) {}
    virtual void NewRecord() {}
    // Shows the window, restored and in front.
    virtual void ShowEditor() {}
    virtual void UpdateNavigation() = 0;
    // The environment or the administrator mode changed what the editor shows.
    virtual void ApplyCooperateSetting() {}
    virtual void ApplyMyNumberSetting() {}
    virtual void ApplyAdminMode() {}
    // The input modes of the keyword or protected-memo fields were changed.
    virtual void ApplyKeywordModes() {}
    virtual void ApplyProtectMemoModes() {}
    // A batch change wrote the items marked in Changed of Values into the shown record.
    virtual void ApplyBatchChange(const TAddressRecord& Values,
                                  const std::array<bool, 16>& Changed) = 0;

protected:
    ~TRecordEditorLink() = default;
};

// The record editor while it is open, else null; the same when it walks the address-book rows.
TRecordEditorLink* recordEditor();
TRecordEditorLink* listRecordEditor();
// True for a record read; a row without a record or a record that cannot be read is told the
// user in a message box over the owner.
bool ReportBookRead(TBookRead read, QWidget* owner);

// The record editor, created when it is not open.
TRecordEditorLink* provideRecordEditor();
// The main form installs how the editor is created.
void setRecordEditorFactory(TRecordEditorLink* (*factory)());

// The address-book window, as the record editor and the phone-book search reach it.
class TAddressListLink {
public:
    virtual QWidget* Window() = 0;
    // Rebuilds the open book's rows (ReloadRows) or only its columns, keeping the row the
    // record editor shows and, with KeepTopRow, the top row of the view.
    virtual void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) = 0;
    // Repaints the rows' background, which marks the row the editor shows.
    virtual void UpdateListColor() = 0;
    // The group-name action of the window, its dialog owned by Owner: the window that asks,
    // which the window manager keeps under the dialog and returns to when it closes.
    virtual void EditGroupNames(QWidget* Owner) = 0;

protected:
    ~TAddressListLink() = default;
};

// The address-book window while it exists, else null.
TAddressListLink* addressListLink();
// The window installs itself (nullptr when it goes); returns the previous one.
TAddressListLink* setAddressListLink(TAddressListLink* link);

// The hidden main form, as the address-book window reaches it.
class TMainFormLink {
public:
    virtual void InstallHistoryTemplates() = 0;
    virtual bool ShowHelpTopic(int Context) = 0;

protected:
    ~TMainFormLink() = default;
};

TMainFormLink* mainFormLink();
TMainFormLink* setMainFormLink(TMainFormLink* link);
