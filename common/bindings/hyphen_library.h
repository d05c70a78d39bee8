#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstdint>

// The phone-number hyphenation library Fennoro.dll, bound at run time. Numbers are stored as
// bare digits; where the hyphens go is the library's knowledge of the numbering plan. Every
// LoadHyphenLibrary is balanced by exactly one FreeHyphenLibrary, whatever it returned: the
// library stays loaded while any reference is held. Load and free run on the GUI thread; the
// hyphenation itself may also run on the phone-book search thread while a reference is held.

namespace HyphenLoadResult {
constexpr std::uint8_t Loaded = 0;
constexpr std::uint8_t LibraryNotLoadable = 11;
constexpr std::uint8_t EntryMissing = 12;
} // namespace HyphenLoadResult

// HyphenatePhoneNumber's answer when no library is loaded; any other answer is the library's.
constexpr std::int32_t HyphenLibraryNotLoaded = 13;

// Takes a reference. Only the first one loads Folder + "Fennoro.dll" (Folder ends with "/") and
// keeps DicFolder (ends with "/") as the dictionary folder; it reports a failure with the class
// library's message box. Later calls return 0 at once, even after a failed first load.
std::uint8_t LoadHyphenLibrary(const QString& Folder, const QString& DicFolder);

// Releases one reference; the last one unloads the library. Without references, nothing.
void FreeHyphenLibrary();

// Formats Number in place: 13 when no library is loaded, else the library's result; on 0 Number
// becomes the hyphenated text (at most 14 characters). An empty DicFolder means the one kept at
// the first load.
std::int32_t HyphenatePhoneNumber(AnsiString& Number, const QString& DicFolder = {});

// The text for display and printing: Text without leading and trailing blanks, hyphenated when
// the library is loaded and succeeds, else as trimmed.
AnsiString HyphenatePhoneText(const AnsiString& Text, const QString& DicFolder = {});

// The binding's state, for those who need to know it.
int HyphenLoadCount();
bool IsHyphenLibraryLoaded();
QString HyphenDicFolder();
