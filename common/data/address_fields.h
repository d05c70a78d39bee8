#pragma once

#include "common/data/address_record.h"

#include <array>
#include <string_view>

// The items of an address record as the different windows offer them: the address list's
// columns, the narrowing filter's condition fields, the phone-book search export's fields, the
// record editor's clipboard copy items and the symbol marks. Captions are UTF-8 as written here
// (QString::fromUtf8 for the screen, ansiFromUtf8 for files). Rows are addressed by position;
// where a table has an identifier, it equals the position, and settings files store identifiers.

enum class ColumnAlign { Left = 0, Center = 1, Right = 2 };

struct ListColumn {
    int Id;
    std::string_view Caption;
    ColumnAlign Align;
    int Width; // default width in pixels at 96 dpi
    bool Visible;
    int ListPrintItem; // the list printing's item that prints the same data
};

enum class FilterFieldKind {
    Text = 0,            // a free text entry limited to MaxLength
    TextWithHistory = 1, // a text entry with a candidate list, limited to MaxLength
    Choice = 2,          // a choice from a fixed list
    YearMonthRange = 3,  // a range of year and month
};

struct FilterField {
    std::string_view Caption;
    FilterFieldKind Kind;
    int MaxLength; // 0 where the kind has no length
};

struct SearchField {
    int Id;
    std::string_view Caption;
    bool NeedsDetail; // the value comes from the listing's detail record
};

struct CopyItem {
    int Id;
    std::string_view Caption;
    bool Default;
};

extern const std::array<ListColumn, 50> ListColumns;
extern const std::array<FilterField, 34> FilterFields;
extern const std::array<SearchField, 15> SearchFields;
extern const std::array<CopyItem, 73> CopyItems;
extern const std::array<std::string_view, 6> SymbolMarks;

// Frees the record's memo lists and resets every field; nothing for nullptr. Used before a
// record is filled and when it is done with.
void ClearAddressRecord(TAddressRecord* Record);
