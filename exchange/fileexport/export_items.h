#pragma once

#include "base/ansi_string.h"
#include "common/app/program_state.h"
#include "common/data/table_definitions.h"

#include <QString>
#include <array>

// The 81 items the text export can write, numbered 0 to 80 in the order of its item grid, and
// how each one's value is made from a record of the address book.

inline constexpr int ExportItemCount = 81;

// How an item's value is made from its field.
enum class TExportValueKind {
    RecNo,          // in decimal
    GroupName,      // the book's name of the group, empty for no group
    Trimmed,        // the text without blanks at either end
    Phone,          // trimmed, hyphenated when its box asks for it
    MainNumber,     // "代表" for TelDiv 3
    PublishedMonth, // YYYYMM as "YYYY/MM"
    PostalCode,     // hyphenated after three digits when its box asks for it
    PersonOrCompany,
    Protected, // decrypted with the field key
    WideName,  // the stored wide-text form decoded, trimmed
    IgnoreName,
    JointOwner, // the name of the joint owner
    PrintFlag,  // "印刷" when set
    PrintTarget,
    SenderTitle,
    Memo, // every CR LF as one TAB
    ProtectNote,
    ColorHex,
    Date,
    Time,
};

// The hyphenation boxes of the window, in their settings order.
enum class THyphenBox { None = -1, Tel, Fax, Pos, Portable1, Portable2 };
inline constexpr int HyphenBoxCount = 5;

struct TExportItem {
    const char* Name; // empty for the keyword and protected-memo items, which take captions
    TExportValueKind Kind;
    AdrsField Field;
    THyphenBox Box = THyphenBox::None;
};

const std::array<TExportItem, ExportItemCount>& ExportItems();

// My Numbers, joint My Numbers, protected memos and the protected note: written only into
// encrypted output.
bool IsProtectedExportItem(int Item);

// The names the item grid and the header line show: the keyword items (54 to 61) and the
// protected-memo items (63 to 72) show the book's captions.
using TExportItemNames = std::array<QString, ExportItemCount>;
TExportItemNames
ExportItemNames(const std::array<AnsiString, KeywordCount>& KeywordCaptions,
                const std::array<AnsiString, ProtectMemoCount>& ProtectMemoCaptions);

inline constexpr int FirstKeywordItem = 54;
inline constexpr int FirstProtectMemoItem = 63;
