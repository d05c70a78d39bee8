/*
 * Reads and writes the table-print settings in an INI file, and formats the page number and print
 * date. Layout keys live in the LIST PRINT LAYOUT section, range and copies in LIST PRINT, and a
 * print order in whatever section the caller names, as three parallel comma lists of item numbers,
 * widths and alignments. Loading checks each bounded value and falls back to its default when out
 * of range. Some values are stored offset from what the layout holds, font size as an index from
 * MinFontPoints and row count less one, so Load and Save must apply the same offsets.
 */
#include "exchange/listprint/list_print_layout.h"

#include "base/cp932_codec.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

namespace Keys {
// Key names of the three parallel lists of a print order.
constexpr std::string_view ItemNo = "ItemNo";
constexpr std::string_view ItemSize = "ItemSize";
constexpr std::string_view ItemAlign = "ItemAlign";
} // namespace Keys

constexpr std::string_view Layout = ListPrintSections::Layout;
constexpr std::string_view Window = ListPrintSections::Window;

// Trims each comma-separated piece and parses it as a decimal int32, skipping one leading plus,
// which from_chars would reject. "3, +12 ,7" gives 3, 12, 7; an empty piece as in "3,,7", trailing
// text as in "12a" or a value beyond int32 makes the whole list nullopt.
std::optional<std::vector<std::int32_t>> splitIntegers(const AnsiString& text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    // The loop runs one past the last byte so the final piece, which has no comma after it, is
    // parsed too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        // A lead byte and the byte after it are stepped over together, so the second byte is never
        // taken as a comma.
        if (!end && text.isLeadByteAt(i)) {
            ++i;
            continue;
        }
        if (!end && text.byteAt(i) != ',')
            continue;
        const std::string piece = text.mid(start, i - start).trimmed().bytes();
        std::int32_t value = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        if (first != last && *first == '+')
            ++first;
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (piece.empty() || error != std::errc() || ptr != last)
            return std::nullopt;
        values.push_back(value);
        start = i + 1;
    }
    return values;
}

// The member pointer picks the field to join: for columns {1,4,0} and {11,50,2}, ItemNo gives
// "1,11" and ItemSize "4,50". An empty order gives an empty string, which ReadPrintOrder rejects.
AnsiString joinIntegers(const TListPrintOrder& order, std::int32_t TListPrintItem::*field) {
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(order[i].*field);
    }
    return AnsiString::fromBytes(std::move(text));
}

// Always reads from the layout section; a value outside low to high, inclusive, is replaced by the
// default rather than clamped, so a stored TitlePosX of 5 reads as 1.
std::int32_t readBounded(const IniFile& ini, std::string_view key, std::int32_t defaultValue,
                         std::int32_t low, std::int32_t high) {
    const std::int32_t value = ini.ReadInteger(Layout, key, defaultValue);
    return value >= low && value <= high ? value : defaultValue;
}

// Appends the number with no separator: ("Color", 3) gives Color3.
std::string numberedKey(std::string_view name, int number) {
    return std::string(name) + std::to_string(number);
}

} // namespace

// Counts commas the same way splitIntegers splits, skipping the byte after each lead byte, so
// "1,2,3" counts 2.
int CountSeparators(const AnsiString& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.isLeadByteAt(i))
            ++i;
        else if (text.byteAt(i) == ',')
            ++count;
    }
    return count;
}

std::optional<TListPrintOrder> ReadPrintOrder(const IniFile& ini, std::string_view section) {
    const AnsiString numbers = ini.ReadString(section, Keys::ItemNo, {});
    const AnsiString sizes = ini.ReadString(section, Keys::ItemSize, {});
    const AnsiString aligns = ini.ReadString(section, Keys::ItemAlign, {});
    if (numbers.empty() || sizes.empty() || aligns.empty())
        return std::nullopt;
    const int separators = CountSeparators(numbers);
    // Separators, not items, are compared: 100 separators means 101 items and is rejected, so an
    // accepted order holds at most 100 columns. Equal counts keep the three parsed lists the same
    // length, which the indexed loop below relies on.
    if (separators >= MaxPrintOrderItems || CountSeparators(sizes) != separators ||
        CountSeparators(aligns) != separators)
        return std::nullopt;
    const auto itemNos = splitIntegers(numbers);
    const auto itemSizes = splitIntegers(sizes);
    const auto itemAligns = splitIntegers(aligns);
    if (!itemNos || !itemSizes || !itemAligns)
        return std::nullopt;
    TListPrintOrder order;
    for (std::size_t i = 0; i < itemNos->size(); ++i) {
        // A width from a file stays within what the width control accepts, so no column can
        // reach beyond what a page measures.
        const std::int32_t size = std::clamp((*itemSizes)[i], 1, MaxItemSize);
        order.push_back({(*itemNos)[i], size, (*itemAligns)[i]});
    }
    return order;
}

void WritePrintOrder(IniFile& ini, std::string_view section, const TListPrintOrder& order) {
    // All three lists come from the same order, so their lengths match; sizes are written as they
    // stand.
    ini.WriteString(section, Keys::ItemNo, joinIntegers(order, &TListPrintItem::ItemNo));
    ini.WriteString(section, Keys::ItemSize, joinIntegers(order, &TListPrintItem::ItemSize));
    ini.WriteString(section, Keys::ItemAlign, joinIntegers(order, &TListPrintItem::ItemAlign));
}

TListPrintLayout LoadListPrintLayout(const IniFile& ini) {
    TListPrintLayout l;
    l.IgnoreTdfkn = ini.ReadBool(Layout, "IgnoreTdfkn", false);
    // The title is trimmed and cut to MaxTitleBytes on load as on save.
    l.Title = ini.ReadLineString(Layout, "Title", {}).trimmed().truncated(MaxTitleBytes);
    l.TitlePosX = readBounded(ini, "TitlePosX", 1, 0, 2);
    l.ViewDate = ini.ReadBool(Layout, "ViewDate", true);
    l.DatePosX = readBounded(ini, "DatePosX", 2, 0, 2);
    l.DatePosY = readBounded(ini, "DatePosY", 0, 0, 1);
    l.ViewPage = ini.ReadBool(Layout, "ViewPage", true);
    l.PageType = readBounded(ini, "PageType", 0, 0, 5);
    l.PagePosX = readBounded(ini, "PagePosX", 1, 0, 2);
    l.PagePosY = readBounded(ini, "PagePosY", 1, 0, 1);
    const AnsiString face = ini.ReadLineString(Layout, "FontName", {});
    // The default face is replaced only when the key exists, even by an empty value; a long face
    // is cut to 255 bytes before widening.
    if (ini.ValueExists(Layout, "FontName"))
        l.FontName = toWide(face.truncated(255));
    // The file holds an index: stored 2 gives 9 points, and 0 to 23 gives 7 to 30 points;
    // SaveListPrintLayout subtracts MinFontPoints again.
    l.FontSize = MinFontPoints + readBounded(ini, "FontSize", 2, 0, MaxFontPoints - MinFontPoints);
    l.FontStyle = readBounded(ini, "FontStyle", 0, 0, 3);
    const std::int32_t charset = ini.ReadInteger(Layout, "FontCharset", 128);
    // Only 0 and 128 are kept; any other stored charset reads as 128.
    l.FontCharset = charset == 0 || charset == 128 ? charset : 128;
    // Stored 0 to 2 gives 1 to 3 rows; Save writes RowCount minus one.
    l.RowCount = 1 + readBounded(ini, "iRowCount", 0, 0, 2);
    // Offsets are in tenths of a millimetre, 0 to 500; a missing or out-of-range value gives
    // DefaultOffsetTenths.
    l.OffsetX = static_cast<std::int16_t>(readBounded(ini, "OffsetX", DefaultOffsetTenths, 0, 500));
    l.OffsetY = static_cast<std::int16_t>(readBounded(ini, "OffsetY", DefaultOffsetTenths, 0, 500));
    for (int i = 0; i < RuleCount; ++i) {
        l.Line[i] = ini.ReadBool(Layout, numberedKey("Line", i + 1), false);
        // LineType is taken as stored, with no range check.
        l.LineType[i] = ini.ReadInteger(Layout, numberedKey("LineType", i + 1), 0);
    }
    l.HorzInterval = static_cast<std::int16_t>(readBounded(ini, "HorzInterval", 1, 1, 20));
    l.HeaderColor = static_cast<COLORREF>(ini.ReadInteger(Layout, "HeaderColor", 0x00FFFFFF));
    l.HeaderColorExists = ini.ReadBool(Layout, "HeaderColorExists", false);
    // Only Color1 up to ColorN are read, N being ColorCount bounded to 0 to 10; Color keys beyond
    // N are not read.
    const int colors = readBounded(ini, "ColorCount", 0, 0, MaxRowColors);
    for (int i = 1; i <= colors; ++i)
        l.Color.push_back(
            static_cast<COLORREF>(ini.ReadInteger(Layout, numberedKey("Color", i), 0x00FFFFFF)));
    return l;
}

// Writes the stored forms of the offset values, and ColorCount followed by exactly that many Color
// keys; Color keys beyond the new count are not removed here, and Load does not read them.
void SaveListPrintLayout(IniFile& ini, const TListPrintLayout& l) {
    ini.WriteBool(Layout, "IgnoreTdfkn", l.IgnoreTdfkn);
    ini.WriteString(Layout, "Title", l.Title.trimmed().truncated(MaxTitleBytes));
    ini.WriteInteger(Layout, "TitlePosX", l.TitlePosX);
    ini.WriteBool(Layout, "ViewDate", l.ViewDate);
    ini.WriteInteger(Layout, "DatePosX", l.DatePosX);
    ini.WriteInteger(Layout, "DatePosY", l.DatePosY);
    ini.WriteBool(Layout, "ViewPage", l.ViewPage);
    ini.WriteInteger(Layout, "PageType", l.PageType);
    ini.WriteInteger(Layout, "PagePosX", l.PagePosX);
    ini.WriteInteger(Layout, "PagePosY", l.PagePosY);
    // The face is written in full; only loading cuts it to 255 bytes.
    ini.WriteString(Layout, "FontName", toAnsi(l.FontName));
    ini.WriteInteger(Layout, "FontSize", l.FontSize - MinFontPoints);
    ini.WriteInteger(Layout, "FontStyle", l.FontStyle);
    ini.WriteInteger(Layout, "FontCharset", l.FontCharset);
    ini.WriteInteger(Layout, "iRowCount", l.RowCount - 1);
    ini.WriteInteger(Layout, "OffsetX", l.OffsetX);
    ini.WriteInteger(Layout, "OffsetY", l.OffsetY);
    for (int i = 0; i < RuleCount; ++i) {
        ini.WriteBool(Layout, numberedKey("Line", i + 1), l.Line[i]);
        ini.WriteInteger(Layout, numberedKey("LineType", i + 1), l.LineType[i]);
    }
    ini.WriteInteger(Layout, "HorzInterval", l.HorzInterval);
    ini.WriteInteger(Layout, "HeaderColor", static_cast<std::int32_t>(l.HeaderColor));
    ini.WriteBool(Layout, "HeaderColorExists", l.HeaderColorExists);
    ini.WriteInteger(Layout, "ColorCount", static_cast<std::int32_t>(l.Color.size()));
    for (std::size_t i = 0; i < l.Color.size(); ++i)
        ini.WriteInteger(Layout, numberedKey("Color", static_cast<int>(i) + 1),
                         static_cast<std::int32_t>(l.Color[i]));
}

TListPrintRangeSettings LoadListPrintRange(const IniFile& ini) {
    TListPrintRangeSettings r;
    const std::int32_t select = ini.ReadInteger(Window, "DataSelect", 0);
    // DataSelect outside 0 to 2 reads as 0; BeginPos and EndPos are taken as stored.
    r.DataSelect = select >= 0 && select <= 2 ? select : 0;
    r.BeginPos = ini.ReadInteger(Window, "BeginPos", 0);
    r.EndPos = ini.ReadInteger(Window, "EndPos", 0);
    const std::int32_t copies = ini.ReadInteger(Window, "Copies", 1);
    // Copies outside 1 to 100 read as 1.
    r.Copies = static_cast<std::int16_t>(copies >= 1 && copies <= 100 ? copies : 1);
    return r;
}

void SaveListPrintRange(IniFile& ini, const TListPrintRangeSettings& r) {
    ini.WriteInteger(Window, "DataSelect", r.DataSelect);
    ini.WriteInteger(Window, "BeginPos", r.BeginPos);
    ini.WriteInteger(Window, "EndPos", r.EndPos);
    ini.WriteInteger(Window, "Copies", r.Copies);
}

QString PageNumberText(std::int32_t pageType, int page, int pageCount) {
    // Type 4 for page 2 of 5 gives "- 2 / 5 -"; types 1 and 2 ignore pageCount, and type 0 or any
    // unknown type gives "Page. 2".
    switch (pageType) {
    case 1:
        return QStringLiteral("- %1 -").arg(page);
    case 2:
        return QStringLiteral("%1 ページ").arg(page);
    case 3:
        return QStringLiteral("Page. %1 / %2").arg(page).arg(pageCount);
    case 4:
        return QStringLiteral("- %1 / %2 -").arg(page).arg(pageCount);
    case 5:
        return QStringLiteral("%1 / %2 ページ").arg(page).arg(pageCount);
    default:
        return QStringLiteral("Page. %1").arg(page);
    }
}

QString PrintDateText(TDateTime date) {
    const DateTimeParts p = decodeDateTime(date);
    // Padding is with blanks, not zeros: month 3 comes out as a blank followed by 3.
    return QStringLiteral("%1/%2/%3").arg(p.year, 4).arg(p.month, 2).arg(p.day, 2);
}
