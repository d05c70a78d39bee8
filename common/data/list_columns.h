#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

class IniFile;
class TableCursor;
class TFieldKeyReader;
struct ProgramState;

// One of the address list's 50 columns, in display order: its stored identifier, the row of
// ListColumns it shows, its width at the screen's resolution and whether it is shown.
struct TColumnSetting {
    int Id = 0;
    int TableIndex = 0;
    int Width = 0;
    bool Visible = false;
};

inline constexpr int ColumnCount = 50;
using TColumnSettings = std::array<TColumnSetting, ColumnCount>;

// One display order of the list: its caption and the index of Adrs.DB (empty: by RecNo).
struct SortOrder {
    std::string_view Caption;
    std::string_view IndexName;
};
inline constexpr int SortOrderCount = 16;
extern const std::array<SortOrder, SortOrderCount> SortOrders;

// Group combo: 0 all, 1 records without a group, k >= 2 group k - 1.
inline constexpr int GroupComboCount = 12;

// The list settings of AdrsList.ini the window keeps.
struct TListSettings {
    TColumnSettings Columns{};
    int ViewGroup = 0;
    int SortType = 0;
    bool SortDir = true;
    // The widths are the table's defaults (none stored, or the stored header was defaulted).
    bool WidthsDefaulted = true;
};

// The columns of the address list and the captions they show: the column settings of
// "AdrsList.ini", the users' keyword and protected-memo captions, and the text of each cell.
// The list, its settings dialogs and the windows that print or export its columns share them.
class TListColumns {
public:
    static constexpr const char* ListSettingsFileName = "AdrsList.ini";

    // The input-mode codes of the caption settings; any other stored code reads as the first.
    static constexpr std::array<std::uint8_t, 5> InputModes = {6, 8, 5, 7, 1};
    // [KEYWORD] and [PROTECT MEMO]: captions (empty ones take "キーワード１".. and
    // "保護メモ１"..) and input modes into the program state.
    static void ReadCaptionSettings(const IniFile& ini, ProgramState& state);
    static AnsiString DefaultKeywordCaption(int number);
    static AnsiString DefaultProtectMemoCaption(int number);
    static std::uint8_t CheckedInputMode(std::int32_t stored);

    // [HEADER] with its defaults; widths stay at 96 dpi (the caller scales them).
    static TColumnSettings DefaultColumns();
    static TListSettings ReadListSettings(const IniFile& ini);
    static void WriteListSettings(IniFile& ini, const TListSettings& settings);

    // The longest content a column usually shows (a mobile number, a whole name, a date and
    // time), which its default width must fit in the list's face; empty for free texts, whose
    // columns keep the table's width.
    static QString UsualLongestText(int tableIndex);

    // A column's caption: the table's, or the user's keyword caption for columns 34 to 41.
    static QString ColumnCaption(const TColumnSetting& setting, const ProgramState& state);
    // The column of the symbol marks, whose cell is drawn as a picture; its text is
    // "mark,colour".
    static constexpr int SymbolColumnId = 43;
    // The columns of My Numbers, shown masked while protected data is closed.
    static constexpr bool IsMyNumberColumn(int id) { return id == 13 || (id >= 29 && id <= 33); }
    // The text of one list column for the cursor's current record (row counted from 0); the
    // key opens the protected values of the run of cells it serves.
    static QString CellText(TableCursor& cursor, int id, int row, const ProgramState& state,
                            TFieldKeyReader& key);

    static QString FormatPostalCode(const QString& pos);
    static QString FormatPubDate(const QString& pubDate);
    static QString MaskedProtectedText(const AnsiString& stored, const ProgramState& state,
                                       TFieldKeyReader& key);
    static QString GroupComboItem(int group, const AnsiString& name);
};
