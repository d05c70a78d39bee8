/*
 * Keeps the expert route search's home station and its route conditions in the program settings
 * file, through IniFile. The start station's fields map one to one onto keys of the start section,
 * and its texts are cut to the byte sizes of the station record's fixed fields on the way in.
 * Conditions are read and written by walking ExpertConditionKinds, so a value's index in
 * TExpertConditions::Values is its position in that table. Loading repairs stored values: options
 * out of range become 0, and the ride date is kept only when RideDateUsable accepts it against the
 * caller's Now. SaveConditions calls UpdateFile and returns its result, which SaveStartStation
 * does not do.
 */
#include "links/routes/expert_settings.h"

#include "common/app/program_state.h"
#include "links/routes/calvost_library.h"
#include "platform/ini_file.h"

#include <QDate>
#include <QTimeZone>

namespace {

constexpr char StartSection[] = "EXPERT START STATION";
constexpr char ConditionSection[] = "EXPERT STATION SEARCH";
constexpr char RideDateKey[] = "RideDate";

// Trims the stored text and keeps at most `bytes` of it; setStationText then cuts again, to the
// field's size less one byte for the NUL.
AnsiString readText(const IniFile& ini, const char* key, std::size_t bytes) {
    return ini.ReadString(StartSection, key, {}).trimmed().truncated(bytes);
}

} // namespace

// The order of these entries is the index of each condition in TExpertConditions::Values and the
// order keys are read and written in, so moving an entry hands it another condition's stored
// value.
const std::array<ExpertConditionKind, TExpertConditions::Count> ExpertConditionKinds = {{
    {"FirstTrainSt", " 特急始発駅： ", {"なるべく利用", "普通に利用", nullptr}},
    {"LeavingStRide", " 出発駅乗車： ", {"待ち時間なし", "平均待ち時間", nullptr}},
    {"Transfers", " 乗り換え： ", {"気にならない", "少し気になる", "大いに気になる"}},
    {"WalkingAmongSt", " 駅間徒歩： ", {"気にならない", "少し気になる", "利用しない"}},
    {"JRRailway", " ＪＲ路線： ", {"やや優先する", "普通に利用", "極力利用しない"}},
    {"LimitedExpress", " 特急列車： ", {"気軽に利用", "普通に利用", "極力利用しない"}},
    {"Airway", " 空路： ", {"気軽に利用", "普通に利用", "極力利用しない"}},
}};

TStationChoice TExpertSettings::LoadStartStation() {
    const IniFile ini(programSettingsFile());
    TStationChoice home;
    home.Station.Latitude = ini.ReadInteger(StartSection, "Latitude", 0);
    home.Station.Longitude = ini.ReadInteger(StartSection, "Longitude", 0);
    setStationText(home.Station.KickCode, readText(ini, "KickCode", KickCodeBytes));
    setStationText(home.Station.StNameKj, readText(ini, "StNameKj", NameBytes));
    setStationText(home.Station.StNameKn, readText(ini, "StNameKn", ReadingBytes));
    home.Station.Through = ini.ReadInteger(StartSection, "Through", 0);
    // A missing KanaIndex reads as -1, the only default here other than 0.
    home.KanaIndex = ini.ReadInteger(StartSection, "KanaIndex", -1);
    home.ListIndex = ini.ReadInteger(StartSection, "ListIndex", 0);
    home.Kana = ini.ReadString(StartSection, "Kana", {}).trimmed();
    return home;
}

void TExpertSettings::SaveStartStation(const TStationChoice& Home) {
    IniFile ini(programSettingsFile());
    ini.WriteInteger(StartSection, "Latitude", Home.Station.Latitude);
    ini.WriteInteger(StartSection, "Longitude", Home.Station.Longitude);
    ini.WriteString(StartSection, "KickCode", stationText(Home.Station.KickCode));
    ini.WriteString(StartSection, "StNameKj", stationText(Home.Station.StNameKj));
    ini.WriteString(StartSection, "StNameKn", stationText(Home.Station.StNameKn));
    ini.WriteInteger(StartSection, "Through", Home.Station.Through);
    ini.WriteInteger(StartSection, "KanaIndex", Home.KanaIndex);
    ini.WriteInteger(StartSection, "ListIndex", Home.ListIndex);
    ini.WriteString(StartSection, "Kana", Home.Kana.trimmed());
}

TExpertConditions TExpertSettings::LoadConditions(const QDateTime& Now) {
    const IniFile ini(programSettingsFile());
    TExpertConditions conditions;
    for (std::size_t i = 0; i < TExpertConditions::Count; ++i) {
        const std::int32_t value =
            ini.ReadInteger(ConditionSection, ExpertConditionKinds[i].key, 0);
        // A stored value above highest() falls back to 0, as does a negative or missing one. For
        // example, Transfers stored as 3 (highest 2) and FirstTrainSt stored as 2 (highest 1) both
        // read as 0.
        conditions.Values[i] = value >= 0 && value <= ExpertConditionKinds[i].highest() ? value : 0;
    }
    const AnsiString date = ini.ReadString(ConditionSection, RideDateKey, {}).trimmed();
    // A rejected date leaves RideDate empty, which stands for today.
    if (RideDateUsable(date, Now))
        conditions.RideDate = date;
    return conditions;
}

bool TExpertSettings::SaveConditions(const TExpertConditions& Conditions) {
    IniFile ini(programSettingsFile());
    for (std::size_t i = 0; i < TExpertConditions::Count; ++i)
        ini.WriteInteger(ConditionSection, ExpertConditionKinds[i].key, Conditions.Values[i]);
    // At most RideDateBytes are written, so a longer date never reaches the file.
    ini.WriteString(ConditionSection, RideDateKey, Conditions.RideDate.truncated(RideDateBytes));
    return ini.UpdateFile();
}

bool TExpertSettings::RideDateUsable(const AnsiString& RideDate, const QDateTime& Now) {
    // A date of any length other than eight bytes is refused before it is parsed.
    if (RideDate.size() != RideDateBytes)
        return false;
    // Only the eight bytes are parsed, as Latin-1 digits in yyyyMMdd. An impossible day such as
    // month 13 gives an invalid QDate.
    const QDate day = QDate::fromString(QString::fromLatin1(RideDate.data(), 8), "yyyyMMdd");
    // Compares the midnight that starts the day, in Now's time zone, with Now. Today's midnight
    // lies before Now unless Now is exactly midnight, so today is refused and later days pass.
    return day.isValid() && QDateTime(day, QTime(0, 0), Now.timeZone()) >= Now;
}
