#pragma once

#include "quarni17.h"

#include <cstdint>

// What the search window needs of the address-book program above it. The window's folder sits
// below the shell, so it declares these interfaces and the shell implements them and installs
// the implementation with setSearchWindowShell at start-up.

// The record editor (TDataInquiry) as the search window uses it.
class SearchInquiryEditor {
public:
    // Source: where the shown record comes from.
    static constexpr int SourcePhoneBook = 0;
    static constexpr int SourceAddressBook = 1;
    // QuerySaveChanges' answers.
    static constexpr int ChangesSaved = 0;
    static constexpr int NothingToSave = 1;
    static constexpr int SaveCancelled = 9;

    virtual ~SearchInquiryEditor() = default;
    virtual int Source() const = 0;
    // 1 while it shows a record taken from its source.
    virtual int Loaded() const = 0;
    virtual int QuerySaveChanges(bool closing, bool reselect) = 0;
    // The record number of the address-book record shown, -1 when none.
    virtual std::int32_t GetCurrentRecNo() const = 0;
    virtual void SetSource(int source) = 0;
    // Shows the listing as a new registration.
    virtual void LoadFromPhoneBook(const TListingDetail& detail) = 0;
    virtual void UpdateNavigation() = 0;
    virtual void DisableNavigation() = 0;
    // Shows the editor, restored when it was minimised, in front.
    virtual void ShowEditor() = 0;
};

// The address-book window and the editor's life, as the search window reaches them.
class SearchWindowShell {
public:
    virtual ~SearchWindowShell() = default;
    // The open record editor, or nullptr.
    virtual SearchInquiryEditor* ExistingEditor() = 0;
    // The record editor, created with the address-book window as owner when there is none;
    // nullptr when the program has none to offer.
    virtual SearchInquiryEditor* ProvideEditor() = 0;
    virtual void RefreshAddressList(bool rebuildColumns, bool reloadRows, bool keepTopRow) = 0;
    virtual int FindAddressRow(std::int32_t recNo) = 0;
    virtual void SelectAddressRow(int row, bool exclusive, bool makeVisible) = 0;
};

// The installed shell (nullptr: none, as in tests that build the window alone). Returns the
// previous one.
SearchWindowShell* setSearchWindowShell(SearchWindowShell* shell);
SearchWindowShell* searchWindowShell();
