#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"
#include "base/date_time.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class IniFile;

// One column of the table print, in print order.
struct TListPrintItem {
    std::int32_t ItemNo = 0;    // the item (0..62 when it comes from the window)
    std::int32_t ItemSize = 1;  // width in half-width characters, 1..999
    std::int32_t ItemAlign = 0; // 0 left, 1 centre, 2 right
    friend bool operator==(const TListPrintItem&, const TListPrintItem&) = default;
};
using TListPrintOrder = std::vector<TListPrintItem>;

inline constexpr int MaxPrintOrderItems = 100;

// Where the settings hold no offsets, the table stands 10 mm in from the printable corner, not
// at the very edge of a printer that prints to the edge.
inline constexpr int DefaultOffsetTenths = 100;
inline constexpr int MaxItemSize = 999;
inline constexpr int MaxRowColors = 10;
inline constexpr int RuleCount = 6;

// The six rules, by position.
namespace RulePosition {
inline constexpr int Top = 0;
inline constexpr int InnerHorizontal = 1;
inline constexpr int Bottom = 2;
inline constexpr int Left = 3;
inline constexpr int InnerVertical = 4;
inline constexpr int Right = 5;
} // namespace RulePosition

// The font sizes offered, in points; settings store the index.
inline constexpr int MinFontPoints = 7;
inline constexpr int MaxFontPoints = 30;

// Every setting of one table print.
struct TListPrintLayout {
    bool IgnoreTdfkn = false;
    AnsiString Title; // at most 200 bytes, trimmed; empty: no title
    std::int32_t TitlePosX = 1;
    bool ViewDate = true;
    TDateTime PrintDate = 0;
    std::int32_t DatePosX = 2;
    std::int32_t DatePosY = 0;
    bool ViewPage = true;
    std::int32_t PageType = 0;
    std::int32_t PagePosX = 1;
    std::int32_t PagePosY = 1;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    std::int32_t FontSize = 9; // points
    std::int32_t FontStyle = 0;
    std::int32_t FontCharset = 128;
    std::int32_t RowCount = 1;
    std::int16_t OffsetX = 0; // 0.1 mm
    std::int16_t OffsetY = 0;
    std::array<bool, RuleCount> Line{};
    std::array<std::int32_t, RuleCount> LineType{};
    std::int16_t HorzInterval = 1;
    COLORREF HeaderColor = 0x00FFFFFF;
    bool HeaderColorExists = false;
    std::vector<COLORREF> Color; // at most 10
    std::int32_t DataSelect = 0;
    std::int16_t Copies = 1;
};

inline constexpr std::size_t MaxTitleBytes = 200;

// The range and copies of [LIST PRINT].
struct TListPrintRangeSettings {
    std::int32_t DataSelect = 0;
    std::int32_t BeginPos = 0;
    std::int32_t EndPos = 0;
    std::int16_t Copies = 1;
};

namespace ListPrintSections {
inline constexpr std::string_view Window = "LIST PRINT";
inline constexpr std::string_view Layout = "LIST PRINT LAYOUT";
} // namespace ListPrintSections

// "," outside double-byte characters.
int CountSeparators(const AnsiString& text);

// A print order as a template section holds it: nothing when a key is missing or empty, the
// three lists differ in length, 100 or more separators, or a piece is not an integer. Pieces are
// taken as they stand; the window decides what an unknown or repeated item means.
std::optional<TListPrintOrder> ReadPrintOrder(const IniFile& ini, std::string_view section);
void WritePrintOrder(IniFile& ini, std::string_view section, const TListPrintOrder& order);

// The layout keys of [LIST PRINT LAYOUT]; a value outside its range is read as the default.
TListPrintLayout LoadListPrintLayout(const IniFile& ini);
// Writes every layout key (the print order is written separately).
void SaveListPrintLayout(IniFile& ini, const TListPrintLayout& layout);

TListPrintRangeSettings LoadListPrintRange(const IniFile& ini);
void SaveListPrintRange(IniFile& ini, const TListPrintRangeSettings& range);

// The page number as PageType formats it; an unknown type gives the first format.
QString PageNumberText(std::int32_t pageType, int page, int pageCount);
// The date as "%4d/%2.d/%2.d" prints it: month and day right-aligned in two places.
QString PrintDateText(TDateTime date);
