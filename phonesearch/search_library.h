#pragma once

#include "quarni17.h"

#include <QString>
#include <cstdint>

// The one process-wide binding of the phone-book search library Quarni17.dll. Every call into
// the library passes through the four wrappers below: they answer 103 while the library is not
// loaded, check and complete the two folder fields of the request, zero the output and call.
//
// Holders: the search worker loads the library when it is created and releases it when it is
// destroyed; the dictionary dialog loads and releases it around each number look-up. Load and
// release run on the GUI thread; the wrappers run on any thread while a holder keeps the
// library loaded.
//
// The number searches share the library's hyphenation state, so quarni_tel and quarni_tel_one
// never run at the same time; the area searches share nothing and are never held back, so a
// long scan on the worker cannot freeze the window and its stop button.

// Our answer when a folder field of the request is empty or would not fit its 256 bytes with
// its "/" and NUL; nothing is called and nothing is cut.
inline constexpr std::int32_t SearchLibraryBadFolder = 104;

// Takes a reference whatever follows (folder is the program folder, ending with "/"). 0 when
// the library is loaded, 101 when it cannot be loaded (the reference stays taken), 102 when an
// entry is missing (the library is freed again when no other holder has it). Failures are
// shown in the application's message box.
std::int32_t LoadSearchLibrary(const QString& folder);

// Drops one reference; the last one frees the library. Without references, nothing.
void UnloadSearchLibrary();

// quarni_tel: listings has room for QuarniTelSlotCount records.
std::int32_t SearchLibraryTel(TTelSearchRequest& request, TListingDetail* listings,
                              std::int32_t& count);
// quarni_tel_one: the listing with that sub-number.
std::int32_t SearchLibraryTelOne(TTelSearchRequest& request, TListingDetail& listing,
                                 std::int32_t subNumber);
// quarni_area: items has room for the condition's page capacity.
std::int32_t SearchLibraryArea(TAreaSearchCondition& condition, TAreaSearchItem* items,
                               std::int32_t& count, TAreaSearchState& state, std::int32_t every,
                               SearchProgressCallback callback);
// quarni_area_count.
std::int32_t SearchLibraryAreaCount(TAreaSearchCondition& condition, std::int32_t& count,
                                    std::int32_t every, SearchProgressCallback callback);

// The binding's state, for those who need to know it.
int SearchLibraryHolders();
bool IsSearchLibraryLoaded();

// A folder field as the library takes it: the text without blanks on both sides, ending with
// exactly one "/" and NUL-terminated. False, with the field untouched, when the text is empty
// or the result would not fit the field.
bool CompleteFolderField(char (&field)[256]);
