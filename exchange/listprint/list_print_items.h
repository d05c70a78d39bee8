#pragma once

#include "base/ansi_string.h"
#include "common/app/program_state.h"

#include <QString>
#include <array>
#include <cstdint>

struct TAddressRecord;

// The printable items of the table print: one entry per item number, what the item lists show,
// the default column and the text drawn in the row of item names.
struct TListPrintItemInfo {
    QString Name;
    std::int32_t Size = 0;  // default width in half-width characters
    std::int32_t Align = 0; // 0 left, 1 centre, 2 right
    QString Header;         // empty: the trimmed name is drawn
};

inline constexpr int ListPrintItemCount = 63;
using TListPrintItemTable = std::array<TListPrintItemInfo, ListPrintItemCount>;

// Item numbers with a meaning of their own.
namespace ListPrintItems {
inline constexpr int Spacer = 0;
inline constexpr int RunningNumber = 1;
inline constexpr int FirstKeyword = 36;
inline constexpr int FirstProtectMemo = 45;
} // namespace ListPrintItems

// The table with the keyword and protected-memo captions as the names of their items.
TListPrintItemTable
BuildListPrintItemTable(const std::array<AnsiString, KeywordCount>& keywordCaptions,
                        const std::array<AnsiString, ProtectMemoCount>& protectMemoCaptions);

bool IsListPrintItem(int itemNo);
// Items whose values the administrator keeps to himself (My Numbers, protected memos and note).
bool IsProtectedListPrintItem(int itemNo);
// What the row of item names shows: nothing for the spacer and for an unknown item.
QString ListPrintHeaderCaption(const TListPrintItemTable& table, int itemNo);

// What a cell needs besides the record.
struct TListPrintCellContext {
    const std::array<AnsiString, GroupCount>* GroupNames = nullptr;
    AnsiString FieldKey; // key text of the protected fields
    bool IgnoreTdfkn = false;
    std::int32_t RunningNumber = 0;
};

// The text of one item for a record; empty for an unknown item. A protected value that cannot
// be decrypted raises the decryption's exception (EAbort, EAESError or EConvertError).
QString ListPrintCellText(int itemNo, const TAddressRecord& record,
                          const TListPrintCellContext& context);
