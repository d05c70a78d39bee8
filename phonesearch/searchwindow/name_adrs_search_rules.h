#pragma once

#include "base/ansi_string.h"
#include "phonesearch/export_line_format.h"
#include "phonesearch/searchwindow/chosen_unit.h"
#include "quarni17.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class IniFile;
class PhoneRegion;

// Window settings of [NAMEADRS SEARCH], every length at 96 dpi.
struct TNameAdrsSearchSettings {
    static constexpr int ColumnCount = 6;
    static constexpr std::array<int, ColumnCount> DefaultHeaderWidths = {48,  108, 48,
                                                                         180, 260, 108};

    int TopHeight = 330;
    int CityWidth = 188;
    bool OmissionAdrs = true;
    std::array<int, ColumnCount> HeaderWidths = DefaultHeaderWidths;
    // The last export file as the platform names it. Stored in ExportFile (CP932) when the
    // name converts exactly, else in ExportFileWide, which is read first.
    QString ExportFile;
    // The export items in output order (ExportItemIndex, ExportItemExport); written only when
    // the user changes them.
    std::vector<TExportItemEntry> ExportItems;
};

// What the search window's controls say when a job starts.
struct TConditionInputs {
    QString Name; // the visible name input's text
    std::int32_t MatchMode = 0;
    std::int32_t Category = 0;
    std::int32_t DivisionMask = 1;
    std::int32_t LegalForm = 0; // row of the legal-form list
    int FromYear = 0;           // 0: "指定しない"
    int FromMonth = 1;
    int ToYear = 2016;
    int ToMonth = 12;
    std::int32_t PageSize = 20;
    ChosenUnits Units;
    QString DataFolder; // the region's data folder
    QString DictionaryFolder;
};

// The job a check is made for; the numbers of CheckConditions' operation.
enum class SearchOperation { Count = 0, Export = 1, Search = 2 };

// The rules of the name and address search window, without widgets.
namespace NameAdrsSearchRules {

inline const QString Caption = QStringLiteral("Moxtiel2017 Ver.21.5");
inline const QString NotSpecified = QStringLiteral("指定しない");
inline constexpr int FirstListedLatestYear = 2016;
inline constexpr int FirstListedEarliestYear = 1995;
inline constexpr std::array<int, 4> PageSizes = {20, 50, 100, 200};
// The name key's room in the library's condition.
inline constexpr std::size_t NameKeyBytes = 34;

QStringList LegalFormNames();
QStringList MatchModeNames();
QStringList CategoryNames();

// The positions in the kana area lists' table of 47 prefectures that a region lists; 三重県
// (23) belongs to 中部 while 近畿 is not in use.
std::vector<int> PrefecturePositions(const PhoneRegion& region, bool kinkiInUse);

// The heading of a city or oaza row: the hiragana of its kana initial on the first row of a run
// of equal initials (the initial itself when it is no katakana of the table), else empty.
QString KanaHeading(const QString& initial, const QString& previousInitial);

// The name as a key: trimmed, in CP932, at most 34 bytes without splitting a character. The
// same cut serves leaving the name input, so the input never holds more than is searched.
AnsiString NameKey(const QString& name);
QString CutNameInput(const QString& name);
// The name without any half-width or ideographic blanks; empty means no name was given.
QString NameWithoutBlanks(const QString& name);

// The name input after a name chosen in the name dictionary went in: a given name added after
// the text the input held stands apart from it by an ideographic space; a surname loses the
// ideographic space that the insertion put after it.
QString NameAfterChoice(const QString& before, const QString& after, bool givenName);

// The refusal of a job, or nothing when it may run. businessName: businesses are chosen.
std::optional<QString> CheckConditions(SearchOperation operation, bool nameEmpty, int category,
                                       int selectedPrefectures, bool citySelected,
                                       bool oazaSelected);
// The message for a region whose data cannot be found.
QString MissingRegionDataMessage(const PhoneRegion& region);

// One condition per chosen unit, in the units' order.
std::vector<TAreaSearchCondition> BuildConditions(const TConditionInputs& inputs);

// The text above the result list naming the searched area.
QString AreaCaption(int firstLevel, int unitCount, const QString& prefecture, const QString& city,
                    const QString& oaza);

// Status bar texts, panels 0 to 11.
struct StatusTexts {
    std::array<QString, 12> panels;
};
inline constexpr int StatusCountDone = 0;
inline constexpr int StatusSearchDone = 1;
inline constexpr int StatusExportDone = 2;
inline constexpr int StatusNothingFound = 101;
inline constexpr int StatusStopped = 102;
inline constexpr int StatusError = 999;
StatusTexts ResetStatus(const QString& operation);
// number: the exported rows of an export, else the found number; page and hits for code 1.
StatusTexts ShowStatus(const StatusTexts& before, int code, const TAreaSearchCondition* first,
                       std::int32_t number, int page, int hits);
QString DivisionLetters(std::int32_t mask);

// Result list cells.
QString ResultDivision(std::int32_t division);
QString ResultListedMonth(const AnsiString& listed);
QString ResultAddress(const QString& address, bool omission, const QString& areaCaption);
int ResultRunningNumber(int row, int page, int capacity);

// Settings.
// The window's place is kept apart, by the window (restoreWindowPlace).
TNameAdrsSearchSettings LoadSettings(const IniFile& ini);
void SaveSettings(IniFile& ini, const TNameAdrsSearchSettings& settings);
// The last export file: ExportFileWide ("@" form) when there is one, else ExportFile.
QString ReadExportFile(const IniFile& ini);
// A name CP932 holds exactly goes to ExportFile, where other readers of the file expect it, and
// ExportFileWide goes; any other name goes to ExportFileWide and ExportFile keeps its value.
void WriteExportFile(IniFile& ini, const QString& path);
void SaveExportItems(IniFile& ini, const std::vector<TExportItemEntry>& items);

// Layout limits (96 dpi): the conditions panel's height for a wanted one, and the city list's
// width for a wanted one within the width of both lists (nothing: the resize is refused).
int LimitTopHeight(int wanted, int clientHeight);
std::optional<int> LimitCityWidth(int wanted, int bothWidth);

// Completion messages.
QString CountFoundMessage(std::int32_t found);
QString SearchErrorMessage(std::int32_t result);
QString CountErrorMessage(std::int32_t result);

} // namespace NameAdrsSearchRules
