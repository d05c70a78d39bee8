/*
 * Turns the search window's control values into the search library's condition records, checks
 * whether a job may start, and formats the status bar, result cells and messages, all without
 * touching widgets. BuildConditions reads a TConditionInputs and emits one fixed-width
 * TAreaSearchCondition per chosen unit. ShowStatus reads the first of those records back to label
 * the status panels. The name lists (MatchModeNames, CategoryNames, LegalFormNames) are indexed by
 * the same numbers the records carry. Settings go to and from the [NAMEADRS SEARCH] section of an
 * IniFile, with the export file name split over a CP932 key and a wide key.
 */
#include "phonesearch/searchwindow/name_adrs_search_rules.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/codecs/text_codecs.h"
#include "phonesearch/phone_region.h"
#include "phonesearch/search_export.h"
#include "platform/ini_file.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace NameAdrsSearchRules {

namespace {

constexpr char Section[] = "NAMEADRS SEARCH";
// The last export file in the "@" form, for a name that CP932 cannot hold.
constexpr char ExportFileWideKey[] = "ExportFileWide";

// Paired with KanaHeadings by position: the index of a half-width katakana here is the index of
// its hiragana there.
const QString KanaInitials = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ");
const QString KanaHeadings = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");

// Zero-fills the whole field and copies at most N-1 bytes, so the field always ends in a zero
// byte; longer text is cut without notice.
template <std::size_t N> void putText(char (&field)[N], const std::string& bytes) {
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

// An empty folder stays empty; any other gets one trailing slash, so the library can join file
// names to it.
std::string folderBytes(const QString& folder) {
    QString withSlash = folder.trimmed();
    if (!withSlash.isEmpty() && !withSlash.endsWith('/'))
        withSlash += '/';
    return QFile::encodeName(withSlash).toStdString();
}

std::string yearMonth(int year, int month) {
    char text[16];
    // The precision pads with zeros, so 2016 and 5 give "201605", which keeps the text comparison
    // in BuildConditions in date order.
    std::snprintf(text, sizeof text, "%.4d%.2d", year, month);
    return text;
}

QString operationName(SearchOperation operation) {
    switch (operation) {
    case SearchOperation::Count:
        return QStringLiteral("件数確認");
    case SearchOperation::Export:
        return QStringLiteral("ファイル出力");
    case SearchOperation::Search:
        // Search leaves the switch so that it, and any value not listed, ends at the default name
        // below.
        break;
    }
    return QStringLiteral("検索");
}

QString listedText(const QStringList& names, int index) {
    // An index outside the list, such as a record value with no name, gives an empty cell rather
    // than a failed lookup.
    return index >= 0 && index < names.size() ? names[index] : QString();
}

} // namespace

QStringList LegalFormNames() {
    return {NotSpecified,
            QStringLiteral("株式"),
            QStringLiteral("有限"),
            QStringLiteral("合資"),
            QStringLiteral("合名"),
            QStringLiteral("相互"),
            QStringLiteral("財団法人"),
            QStringLiteral("社団法人")};
}

QStringList MatchModeNames() {
    return {QStringLiteral("前方一致"), QStringLiteral("あいまい"), QStringLiteral("後方一致"),
            QStringLiteral("完全一致")};
}

QStringList CategoryNames() {
    return {QStringLiteral("個人"), QStringLiteral("法人"), QStringLiteral("両方")};
}

std::vector<int> PrefecturePositions(const PhoneRegion& region, bool kinkiInUse) {
    std::vector<int> positions;
    auto range = [&](int first, int last) {
        for (int p = first; p <= last; ++p)
            positions.push_back(p);
    };
    // Region numbers above 6, and any unknown one, take positions 39 to 46. Position 23 is in
    // region 4's list only when kinkiInUse is false, while region 5's list always starts at 23.
    switch (region.number()) {
    case 1:
        range(0, 6);
        break;
    case 2:
        range(7, 11);
        positions.push_back(13);
        break;
    case 3:
        positions.push_back(12);
        break;
    case 4:
        range(14, kinkiInUse ? 22 : 23);
        break;
    case 5:
        range(23, 29);
        break;
    case 6:
        range(30, 38);
        break;
    default:
        range(39, 46);
        break;
    }
    return positions;
}

QString KanaHeading(const QString& initial, const QString& previousInitial) {
    const QString trimmed = initial.trimmed();
    // A row whose initial repeats the one above gets no heading, so each run of equal initials is
    // headed once.
    if (trimmed == previousInitial.trimmed())
        return {};
    // Only a single character is looked up. For example "ｶ" is found at 5 and gives "か", while
    // "ｶﾞ" or any other text shows as it is.
    const int position = trimmed.size() == 1 ? KanaInitials.indexOf(trimmed) : -1;
    return position < 0 ? trimmed : KanaHeadings.mid(position, 1);
}

AnsiString NameKey(const QString& name) {
    return toAnsi(name.trimmed()).truncated(NameKeyBytes);
}

QString CutNameInput(const QString& name) {
    const AnsiString whole = toAnsi(name);
    // A name that already fits is returned untouched, so the round trip through CP932 never alters
    // text that needed no cut.
    if (whole.size() <= NameKeyBytes)
        return name;
    return toWide(whole.truncated(NameKeyBytes));
}

QString NameWithoutBlanks(const QString& name) {
    QString text = name.trimmed();
    text.remove(QChar(u' '));
    text.remove(QChar(u'\u3000'));
    return text;
}

QString NameAfterChoice(const QString& before, const QString& after, bool givenName) {
    constexpr QChar IdeographicSpace(u'\u3000');
    if (!givenName)
        return after.endsWith(IdeographicSpace) ? after.chopped(1) : after;
    // The space is added only when the input grew by appending to non-empty text that did not
    // already end in a blank; any other edit is kept as it came.
    if (before.isEmpty() || !after.startsWith(before) || after.size() == before.size() ||
        before.endsWith(IdeographicSpace) || before.endsWith(u' '))
        return after;
    return before + IdeographicSpace + after.mid(before.size());
}

std::optional<QString> CheckConditions(SearchOperation operation, bool nameEmpty, int category,
                                       int selectedPrefectures, bool citySelected,
                                       bool oazaSelected) {
    // This refusal comes first, so it applies even when a name was entered.
    if (operation == SearchOperation::Export && selectedPrefectures > 1)
        return QStringLiteral("複数都道府県を指定したファイル出力はできません  ");
    if (!nameEmpty)
        return std::nullopt;
    // Without a name, an export needs an oaza chosen and the other jobs need a city, and only
    // category 1 (the second CategoryNames entry) may run at all.
    const bool areaNarrowEnough =
        operation == SearchOperation::Export ? oazaSelected : citySelected;
    if (category == 1 && areaNarrowEnough)
        return std::nullopt;
    return QStringLiteral("この条件で") + operationName(operation) +
           QStringLiteral("を行うために  \r\n名称が入力されている必要があります  ");
}

QString MissingRegionDataMessage(const PhoneRegion& region) {
    if (region.onHardDisk())
        return region.name() +
               QStringLiteral("版の電話帳データがHDD内に見つかりません  \r\n確認してください  ");
    return Caption + QStringLiteral("のDVD-ROMを入れてください  ");
}

std::vector<TAreaSearchCondition> BuildConditions(const TConditionInputs& inputs) {
    std::string from;
    std::string to;
    // FromYear 0 leaves both bounds empty. Otherwise reversed bounds are swapped, so from "201605"
    // and to "200001" become "200001" to "201605".
    if (inputs.FromYear > 0) {
        from = yearMonth(inputs.FromYear, inputs.FromMonth);
        to = yearMonth(inputs.ToYear, inputs.ToMonth);
        if (compareAnsiNoCase(from, to) > 0)
            std::swap(from, to);
    }
    // The key is built once and copied into every record. An empty Units list gives an empty
    // vector.
    const std::string name = NameKey(inputs.Name).bytes();
    std::vector<TAreaSearchCondition> conditions;
    for (const ChosenUnit& unit : inputs.Units) {
        TAreaSearchCondition condition{};
        putText(condition.NameKey, name);
        putText(condition.AddressCode, unit.Code.bytes());
        condition.Category = inputs.Category;
        condition.DivisionMask = inputs.DivisionMask;
        putText(condition.ListedFrom, from);
        putText(condition.ListedTo, to);
        // The legal form is kept only when category is above 0; category 0 always gets 0.
        condition.LegalForm = inputs.Category > 0 ? inputs.LegalForm : 0;
        condition.PagingMode = 0;
        condition.FormatNames = 1;
        condition.MatchMode = inputs.MatchMode;
        condition.PageCapacity = inputs.PageSize;
        putText(condition.RegionFolder, folderBytes(inputs.DataFolder));
        putText(condition.DictionaryFolder, folderBytes(inputs.DictionaryFolder));
        conditions.push_back(condition);
    }
    return conditions;
}

QString AreaCaption(int firstLevel, int unitCount, const QString& prefecture, const QString& city,
                    const QString& oaza) {
    // Several level-2 units have no single area to name, so the caption stays empty.
    if (firstLevel == 2 && unitCount > 1)
        return {};
    QString caption = prefecture;
    // The city joins for level 8, or for level 5 with one unit, and the oaza only for level 8 with
    // one unit. So level 8 with three units gives prefecture and city.
    if (firstLevel == 8 || (firstLevel == 5 && unitCount == 1))
        caption += city;
    if (firstLevel == 8 && unitCount == 1)
        caption += oaza;
    return caption;
}

QString DivisionLetters(std::int32_t mask) {
    QString letters;
    const std::array<QString, 4> names = {QStringLiteral("通"), QStringLiteral("Ｆ"),
                                          QStringLiteral("兼"), QStringLiteral("代")};
    for (std::size_t bit = 0; bit < names.size(); ++bit) {
        // Bit 0 gives 通, bit 1 Ｆ, bit 2 兼 and bit 3 代, so a mask of 5 gives "通兼". Higher bits are
        // ignored.
        if (mask & (1 << bit))
            letters += names[bit];
    }
    return letters;
}

StatusTexts ResetStatus(const QString& operation) {
    StatusTexts status;
    // Panels 1 to 4 and 7 to 9 are left empty until ShowStatus fills them.
    status.panels[0] = QStringLiteral("検索条件：");
    status.panels[5] = QStringLiteral("結果：");
    status.panels[6] = operation;
    status.panels[10] = QStringLiteral(" 表示ページ： ---");
    status.panels[11] = QStringLiteral(" 検索総件数： -----");
    return status;
}

StatusTexts ShowStatus(const StatusTexts& before, int code, const TAreaSearchCondition* first,
                       std::int32_t number, int page, int hits) {
    StatusTexts status = before;
    // The condition panels are always cleared and refilled only when a record to read them from is
    // given.
    for (int panel : {1, 2, 3, 4})
        status.panels[panel].clear();
    // An error returns early, keeping the before panels 10 and 11 and the condition panels just
    // cleared.
    if (code == StatusError) {
        status.panels[7] = QStringLiteral(" 件数： ");
        status.panels[8] = QStringLiteral(" エラー");
        return status;
    }
    if (code != StatusNothingFound && first) {
        status.panels[1] = listedText(MatchModeNames(), first->MatchMode);
        status.panels[2] = listedText(CategoryNames(), first->Category);
        status.panels[3] = DivisionLetters(first->DivisionMask);
        status.panels[4] = listedText(LegalFormNames(), first->LegalForm);
    }
    status.panels[7] = QStringLiteral(" 件数： ") + QString::number(number);
    // Any other code leaves panel 8 as it was before.
    switch (code) {
    case StatusCountDone:
        status.panels[8] = QStringLiteral("確認完了");
        break;
    case StatusSearchDone:
        status.panels[8] = QStringLiteral("検索完了");
        break;
    case StatusExportDone:
        status.panels[8] = QStringLiteral("出力完了");
        break;
    case StatusNothingFound:
        status.panels[8] = QStringLiteral("該当無し");
        break;
    case StatusStopped:
        status.panels[8] = QStringLiteral("検索中断");
        break;
    default:
        break;
    }
    // Panels 10 and 11 change only for a finished search with hits. For example capacity 20, page
    // 3 and 7 hits show a total of 20 × 2 + 7 = 47.
    if (code == StatusSearchDone && hits > 0 && first) {
        status.panels[10] = QStringLiteral(" 表示ページ： ") + QString::number(page);
        status.panels[11] = QStringLiteral(" 検索総件数： ") +
                            QString::number(first->PageCapacity * (page - 1) + hits);
    }
    return status;
}

QString ResultDivision(std::int32_t division) {
    switch (division) {
    case 1:
        return QStringLiteral("Fax");
    case 2:
        return QStringLiteral("F兼");
    case 3:
        return QStringLiteral("代表");
    default:
        return {};
    }
}

QString ResultListedMonth(const AnsiString& listed) {
    // A listing without its month of first listing shows nothing rather than "年月".
    if (listed.size() < 6)
        return {};
    // For example "201605" gives "2016年05月"; bytes after the sixth are ignored.
    return toWide(listed.mid(0, 4)) + QStringLiteral("年") + toWide(listed.mid(4, 2)) +
           QStringLiteral("月");
}

QString ResultAddress(const QString& address, bool omission, const QString& areaCaption) {
    if (!omission)
        return address;
    QString area = areaCaption;
    // The caption is cut at "（丁目）", so a caption "AB（丁目）" removes "AB" from the address.
    const int chome = area.indexOf(QStringLiteral("（丁目）"));
    if (chome >= 0)
        area.truncate(chome);
    if (area.isEmpty())
        return address;
    QString shortened = address;
    const int at = shortened.indexOf(area);
    // Only the first occurrence is removed, wherever it lies, so "ABC1" becomes "C1". An address
    // without the area is kept whole.
    if (at >= 0)
        shortened.remove(at, area.size());
    return shortened;
}

int ResultRunningNumber(int row, int page, int capacity) {
    // Row is zero-based within the page, so row 0 of page 2 at capacity 20 numbers 21.
    return row + (page - 1) * capacity + 1;
}

TNameAdrsSearchSettings LoadSettings(const IniFile& ini) {
    TNameAdrsSearchSettings settings;
    settings.TopHeight = ini.ReadInteger(Section, "TopHeight", 330);
    settings.CityWidth = ini.ReadInteger(Section, "CityWidth", 188);
    settings.OmissionAdrs = ini.ReadBool(Section, "OmissionAdrs", true);
    // The keys are one-based (HeaderWidth1 to HeaderWidth6), and a stored width below 1 falls back
    // to that column's default.
    for (std::size_t c = 0; c < settings.HeaderWidths.size(); ++c) {
        const std::string key = "HeaderWidth" + std::to_string(c + 1);
        const int width =
            ini.ReadInteger(Section, key, TNameAdrsSearchSettings::DefaultHeaderWidths[c]);
        settings.HeaderWidths[c] =
            width < 1 ? TNameAdrsSearchSettings::DefaultHeaderWidths[c] : width;
    }
    settings.ExportFile = ReadExportFile(ini);
    settings.ExportItems = LoadExportItems(ini.ReadString(Section, "ExportItemIndex", {}),
                                           ini.ReadString(Section, "ExportItemExport", {}));
    return settings;
}

void SaveSettings(IniFile& ini, const TNameAdrsSearchSettings& settings) {
    ini.WriteInteger(Section, "TopHeight", settings.TopHeight);
    ini.WriteInteger(Section, "CityWidth", settings.CityWidth);
    ini.WriteBool(Section, "OmissionAdrs", settings.OmissionAdrs);
    for (std::size_t c = 0; c < settings.HeaderWidths.size(); ++c)
        ini.WriteInteger(Section, "HeaderWidth" + std::to_string(c + 1), settings.HeaderWidths[c]);
    // Export items are not written here; SaveExportItems writes them separately.
    WriteExportFile(ini, settings.ExportFile);
}

QString ReadExportFile(const IniFile& ini) {
    const AnsiString wide = ini.ReadString(Section, ExportFileWideKey, AnsiString());
    // An empty wide value falls through to the CP932 key, as does a damaged one.
    if (!wide.empty()) {
        try {
            return DecodeWideText(wide);
        } catch (const EConvertError&) {
            // A damaged value: the code-page one still names a file.
        }
    }
    return toWide(ini.ReadString(Section, "ExportFile", AnsiString()));
}

void WriteExportFile(IniFile& ini, const QString& path) {
    const AnsiString ansi = toAnsi(path);
    // The name must survive the CP932 round trip unchanged and hold no line break; otherwise it is
    // stored only in the wide form.
    const bool exact = toWide(ansi) == path && !path.contains('\r') && !path.contains('\n');
    if (!exact) {
        ini.WriteString(Section, ExportFileWideKey, EncodeWideText(path));
        return;
    }
    ini.WriteString(Section, "ExportFile", ansi);
    // The wide key is deleted after the write, because ReadExportFile prefers that key and would
    // otherwise return the older name.
    ini.DeleteKey(Section, ExportFileWideKey);
}

void SaveExportItems(IniFile& ini, const std::vector<TExportItemEntry>& items) {
    ini.WriteString(Section, "ExportItemIndex", ExportItemIndexText(items));
    ini.WriteString(Section, "ExportItemExport", ExportItemExportText(items));
}

int LimitTopHeight(int wanted, int clientHeight) {
    // The floor of 245 wins over the room left. With clientHeight 300 the limit 140 gives 245;
    // with 600, a wanted 500 gives 440.
    return std::max(std::min(wanted, clientHeight - 160), 245);
}

std::optional<int> LimitCityWidth(int wanted, int bothWidth) {
    // Both lists keep at least 140. With bothWidth 400, a wanted 300 becomes 260; with bothWidth
    // 250 the width would be 110, so the resize is refused.
    int width = std::max(wanted, 140);
    if (bothWidth - width < 140)
        width = bothWidth - 140;
    if (width < 140)
        return std::nullopt;
    return width;
}

QString CountFoundMessage(std::int32_t found) {
    return QString::number(found) + QStringLiteral(" 件のデータが見つかりました  ");
}

QString SearchErrorMessage(std::int32_t result) {
    return QStringLiteral("名称住所検索エラー  \r\nRC = ") + QString::number(result) +
           QStringLiteral("  ");
}

QString CountErrorMessage(std::int32_t result) {
    return QStringLiteral("件数確認エラー  \r\nRC = ") + QString::number(result) +
           QStringLiteral("  ");
}

} // namespace NameAdrsSearchRules
