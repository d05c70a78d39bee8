/*
 * Reads and writes the address list's column, group and sort settings in an ini file, supplies the
 * default captions and sample texts for column widths, and formats single cell values.
 * ReadListSettings starts from DefaultColumns and takes a stored column order only when
 * HeaderIndex names each of the 50 columns once. Stored widths and visibility flags count only
 * together with such an order. WriteListSettings writes the same three comma lists back in display
 * order, so a later read restores them. MaskedProtectedText opens a protected value with the key
 * and hides it while protected data is closed, and CellText reads one cell through a
 * TListCellReader made for that call alone.
 */
#include "common/data/list_columns.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"
#include "common/data/list_cell_reader.h"
#include "common/text/japanese_text.h"
#include "platform/ini_file.h"

#include <QStringList>
#include <algorithm>
#include <set>

// SortType indexes this array; ReadListSettings resets any stored value outside its 16 entries to
// 0, the entry with no index name.
const std::array<SortOrder, SortOrderCount> SortOrders{{
    {"登録順", ""},
    {"顧客コード順", "CustomCode"},
    {"電話番号順", "Tel"},
    {"郵便番号順", "Pos"},
    {"住所順", "Adrs"},
    {"会社名順", "CorpKana"},
    {"従業員番号順", "EmployeeNo"},
    {"名前順", "NameKana"},
    {"キーワード１順", "Keyword1"},
    {"キーワード２順", "Keyword2"},
    {"キーワード３順", "Keyword3"},
    {"キーワード４順", "Keyword4"},
    {"キーワード５順", "Keyword5"},
    {"キーワード６順", "Keyword6"},
    {"キーワード７順", "Keyword7"},
    {"キーワード８順", "Keyword8"},
}};

namespace {

// The values of a comma list, or nothing unless it holds exactly 50 numbers.
std::optional<std::array<int, ColumnCount>> readNumberList(const IniFile& ini, const char* key) {
    // A missing key reads as empty text, which splits into one empty part, so it fails the count
    // check below rather than giving zeros.
    const QStringList parts =
        toWide(ini.ReadString("HEADER", key, AnsiString())).split(QLatin1Char(','));
    if (parts.size() != ColumnCount)
        return std::nullopt;
    std::array<int, ColumnCount> values{};
    for (int i = 0; i < ColumnCount; ++i) {
        bool ok = false;
        // One part that is empty or not a number, such as "12x", throws out the whole list, not
        // just that value.
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

// A stored order counts only when it names each column once.
bool isPermutation(const std::array<int, ColumnCount>& ids) {
    // The set drops duplicates: 50 distinct values whose smallest is 0 and largest is 49 can only
    // be 0..49, while a repeated 3 leaves 49 values and is rejected.
    std::set<int> seen(ids.begin(), ids.end());
    return seen.size() == ColumnCount && *seen.begin() == 0 && *seen.rbegin() == ColumnCount - 1;
}

} // namespace

AnsiString TListColumns::DefaultKeywordCaption(int number) {
    return ansiFromUtf8("キーワード") + ToFullWidth(AnsiString::fromAscii(std::to_string(number)));
}

AnsiString TListColumns::DefaultProtectMemoCaption(int number) {
    return ansiFromUtf8("保護メモ") + ToFullWidth(AnsiString::fromAscii(std::to_string(number)));
}

std::uint8_t TListColumns::CheckedInputMode(std::int32_t stored) {
    // A code not in InputModes falls back to the first one: a stored 2 reads as 6.
    const bool known = std::find(InputModes.begin(), InputModes.end(), stored) != InputModes.end();
    return known ? static_cast<std::uint8_t>(stored) : InputModes[0];
}

namespace {

template <std::size_t N>
void readCaptions(const IniFile& ini, std::string_view section, std::array<AnsiString, N>& captions,
                  std::array<std::uint8_t, N>& modes, AnsiString (*defaultCaption)(int)) {
    for (std::size_t i = 0; i < N; ++i) {
        // Keys count from 1, so index 0 reads "Name1" and "Mode1".
        const int number = static_cast<int>(i) + 1;
        const std::string key = std::to_string(number);
        captions[i] = ini.ReadString(section, "Name" + key, AnsiString());
        // An empty caption takes the numbered default, e.g. the third keyword becomes "キーワード３"
        // with a full-width digit.
        if (captions[i].empty())
            captions[i] = defaultCaption(number);
        modes[i] = TListColumns::CheckedInputMode(
            ini.ReadInteger(section, "Mode" + key, TListColumns::InputModes[0]));
    }
}

} // namespace

void TListColumns::ReadCaptionSettings(const IniFile& ini, ProgramState& state) {
    readCaptions(ini, "KEYWORD", state.KeywordCaptions, state.KeywordModes, &DefaultKeywordCaption);
    readCaptions(ini, "PROTECT MEMO", state.ProtectMemoCaptions, state.ProtectMemoModes,
                 &DefaultProtectMemoCaption);
}

TColumnSettings TListColumns::DefaultColumns() {
    TColumnSettings columns{};
    // In the default order each column's Id and TableIndex equal its position.
    for (int i = 0; i < ColumnCount; ++i)
        columns[i] = {ListColumns[i].Id, i, ListColumns[i].Width, ListColumns[i].Visible};
    return columns;
}

QString TListColumns::UsualLongestText(int tableIndex) {
    switch (tableIndex) {
    case 0:
        return "100000";
    case 3: // telephone, fax and the two mobile numbers
    case 5:
    case 7:
    case 8:
        return "090-1234-5678";
    case 6:
        return "2019年04月";
    case 9:
        return "123-4567";
    case 13: // My Numbers, the corporate number being the longest
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
        return "1234567890123";
    case 19: // a whole name, family and given name with the full-width blank between
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        return "長谷川　由美子";
    case 44:
    case 47:
        return "2026/12/31 23:59:59";
    case 45:
    case 48:
        return "2026/12/31";
    case 46:
    case 49:
        return "23:59:59";
    default:
        return {};
    }
}

TListSettings TListColumns::ReadListSettings(const IniFile& ini) {
    TListSettings settings;
    settings.Columns = DefaultColumns();
    const auto ids = readNumberList(ini, "HeaderIndex");
    const auto widths = readNumberList(ini, "HeaderWidth");
    const auto views = readNumberList(ini, "HeaderView");
    // Widths are taken only with a valid order; visibility comes from HeaderView when that list
    // parses, else from the column's table default.
    if (ids && isPermutation(*ids) && widths) {
        for (int i = 0; i < ColumnCount; ++i) {
            const int id = (*ids)[i];
            // isPermutation keeps id within 0..49, so it can index ListColumns.
            settings.Columns[i] = {id, id, (*widths)[i], ListColumns[id].Visible};
            settings.WidthsDefaulted = false;
            if (views)
                settings.Columns[i].Visible = (*views)[i] == 1;
        }
    } else if (ids && isPermutation(*ids)) {
        // Widths and flags follow the defaults of the stored order's columns.
        for (int i = 0; i < ColumnCount; ++i) {
            const int id = (*ids)[i];
            settings.Columns[i] = {id, id, ListColumns[id].Width, ListColumns[id].Visible};
        }
    }
    settings.ViewGroup = ini.ReadInteger("GROUP", "ViewGroup", 0);
    // A group outside the combo's 12 items falls back to 0, all records.
    if (settings.ViewGroup < 0 || settings.ViewGroup >= GroupComboCount)
        settings.ViewGroup = 0;
    settings.SortType = ini.ReadInteger("SORT", "SortType", 0);
    if (settings.SortType < 0 || settings.SortType >= SortOrderCount)
        settings.SortType = 0;
    settings.SortDir = ini.ReadBool("SORT", "SortDir", true);
    return settings;
}

void TListColumns::WriteListSettings(IniFile& ini, const TListSettings& settings) {
    QStringList ids, widths, views;
    // The lists follow display order, so HeaderIndex is read back as the same order of ids.
    for (const TColumnSetting& column : settings.Columns) {
        ids << QString::number(column.Id);
        widths << QString::number(column.Width);
        // Reading treats only 1 as shown, so these two values round-trip.
        views << (column.Visible ? "1" : "0");
    }
    ini.WriteString("HEADER", "HeaderIndex", toAnsi(ids.join(',')));
    ini.WriteString("HEADER", "HeaderWidth", toAnsi(widths.join(',')));
    ini.WriteString("HEADER", "HeaderView", toAnsi(views.join(',')));
    ini.WriteInteger("GROUP", "ViewGroup", settings.ViewGroup);
    ini.WriteInteger("SORT", "SortType", settings.SortType);
    ini.WriteBool("SORT", "SortDir", settings.SortDir);
}

QString TListColumns::ColumnCaption(const TColumnSetting& setting, const ProgramState& state) {
    constexpr int firstKeyword = 34;
    // Keyword columns take the user's caption, counted from column 34; all others use the table's
    // UTF-8 caption.
    if (setting.TableIndex >= firstKeyword && setting.TableIndex < firstKeyword + KeywordCount)
        return toWide(state.KeywordCaptions[setting.TableIndex - firstKeyword]);
    const std::string_view caption = ListColumns[setting.TableIndex].Caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

QString TListColumns::FormatPostalCode(const QString& pos) {
    // Only 5 or 7 characters get a hyphen after the third: "1234567" gives "123-4567", "12345"
    // gives "123-45"; other lengths stay as they are.
    if (pos.size() == 5 || pos.size() == 7)
        return pos.left(3) + "-" + pos.mid(3);
    return pos;
}

QString TListColumns::FormatPubDate(const QString& pubDate) {
    if (pubDate.isEmpty())
        return {};
    // The text is read as year then month: "201904" gives "2019年04月"; a shorter text gives shorter
    // or empty pieces.
    return pubDate.left(4) + "年" + pubDate.mid(4, 2) + "月";
}

// A value the key cannot open (EAbort), that is no hexadecimal text at all (EConvertError) or
// whose blocks are broken (EAESError) empties this one cell, never the whole list.
QString TListColumns::MaskedProtectedText(const AnsiString& stored, const ProgramState& state,
                                          TFieldKeyReader& key) {
    // Most records hold no number: no key needs to be read for them.
    if (stored.empty())
        return {};
    QString text;
    try {
        // A missing key value is passed on to the caller, so the whole read stops, while any other
        // failure empties this cell only.
        text = toWide(DecryptText(stored, key.Text())).trimmed();
    } catch (const EMissingKeyValue&) {
        throw;
    } catch (const Exception&) {
        return {};
    }
    // One asterisk per character keeps the length visible: a 12-digit number shows as 12
    // asterisks.
    if (!text.isEmpty() && !state.ProtectedDataAccessible())
        return QString(text.size(), QLatin1Char('*'));
    return text;
}

QString TListColumns::GroupComboItem(int group, const AnsiString& name) {
    // "%2.d： %s": the number right-aligned in two places.
    return QString("%1： %2").arg(group, 2).arg(toWide(name));
}

QString TListColumns::CellText(TableCursor& cursor, int id, int row, const ProgramState& state,
                               TFieldKeyReader& key) {
    // The reader is new for each call, so its field-position and group-name caches start empty
    // every time; a pass over many rows would keep one TListCellReader instead.
    return TListCellReader(state).Text(cursor, id, row, key);
}
