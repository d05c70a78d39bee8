/*
 * Holds the one program-wide ProgramState and fills it from Zelmot215.ini and the machine-wide
 * values. Settings that map straight to one key are listed in three tables of member pointers, and
 * readSettingSwitches walks them before reading the colour, the region use and the My Number
 * caption. setDataFolder and setAreaHddFolder keep paired fields in step. programState() builds
 * its function-static instance on first use.
 */
#include "common/app/program_state.h"

#include "base/cp932_codec.h"
#include "common/codecs/machine_keys.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"
#include "platform/machine_registry.h"

#include <string>

namespace {

// Ties one ini key to the bool member it fills through a pointer to member, so a single loop reads
// every entry of the table.
struct BoolSwitch {
    const char* section;
    const char* key;
    bool ProgramState::*value;
    bool defaultValue;
};

// An integer outside [minimum, maximum] reads as the default.
struct IntegerSwitch {
    const char* section;
    const char* key;
    std::int32_t ProgramState::*value;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t outOfRange; // what a stored value outside minimum..maximum reads as
};

struct TextSwitch {
    const char* section;
    const char* key;
    AnsiString ProgramState::*value;
    const char* defaultValue;
};

// Every bool switch defaults to true when its key is missing.
const BoolSwitch BoolSwitches[] = {
    {"OPERATION", "ViewSplash", &ProgramState::ShowSplash, true},
    {"ADDRESS", "ChangeData", &ProgramState::AutoSaveOnRecordChange, true},
    {"ADDRESS", "FormClose", &ProgramState::AutoSaveOnClose, true},
    {"ADDRESS", "Confirmation", &ProgramState::ConfirmBeforeSave, true},
    {"ADDRESS", "OutOfTarget", &ProgramState::SkipSearchedData, true},
    {"ADDRESS", "SameNum", &ProgramState::CheckSameNumber, true},
    {"VIEW", "BGPaint", &ProgramState::ListBackgroundPaint, true},
    {"UPDATE", "UpdateCheck", &ProgramState::UpdateCheck, true},
    {"BASE", "Info", &ProgramState::ShowNotices, true},
};

// Each entry lists its default, minimum, maximum and out-of-range value. A stored HisCount of 45
// lies outside 0..30 and reads as 10. A missing Map key gives 10, the last entry of
// MapProgramNames.
const IntegerSwitch IntegerSwitches[] = {
    {"OPERATION", "HisCount", &ProgramState::HistoryCount, 10, 0, 30, 10},
    // None of the desktop map programs exists for this platform: a user who has chosen none
    // gets the web map. A stored value out of range still reads as Super Mapple Digital.
    {"COOPERATE", "Map", &ProgramState::MapProgram, 10, 0, 10, 8},
    {"COOPERATE", "MapSearchKind", &ProgramState::MapSearchKind, 0, 0, 1, 0},
    {"COOPERATE", "Root", &ProgramState::RouteProgram, 0, 0, 1, 0},
};

const TextSwitch TextSwitches[] = {
    {"UPDATE PARAMETER", "Domain", &ProgramState::UpdateHost, DefaultUpdateHost},
    {"UPDATE PARAMETER", "Path", &ProgramState::UpdateCheckPath, "/check/"},
    {"UPDATE PARAMETER", "App", &ProgramState::UpdateDownloadPath, "/app/"},
};

constexpr std::int32_t DefaultListBackgroundColor = 14680047; // red 239, green 255, blue 223
constexpr std::size_t MyNumberLabelMaxBytes = 22;

AnsiString defaultMyNumberLabel() {
    // The default caption is converted to the code page like a value read from the file, so both
    // go through the same truncation.
    return toAnsi(QStringLiteral("共通マイナンバー"));
}

void readRegionUse(const IniFile& ini, ProgramState& state) {
    bool anyInUse = false;
    for (int region = 0; region < RegionCount; ++region) {
        // Keys count from 1: region 0 reads Use1 and region 6 reads Use7, and each defaults to in
        // use.
        const std::string key = "Use" + std::to_string(region + 1);
        state.RegionUse[region] = ini.ReadBool("BASE", key, true);
        anyInUse = anyInUse || state.RegionUse[region];
    }
    // A search must cover something: no region in use means every region.
    if (!anyInUse)
        state.RegionUse.fill(true);
}

} // namespace

ProgramState::ProgramState() = default;
ProgramState::~ProgramState() = default;
// The special members are defaulted here, where InstanceLock is a complete type, because
// unique_ptr needs the full type to delete what it holds.
ProgramState::ProgramState(ProgramState&&) noexcept = default;
ProgramState& ProgramState::operator=(ProgramState&&) noexcept = default;

void ProgramState::setDataFolder(const QString& folder) {
    DataFolder = folder;
    // Subfolders are appended with no separator, so the folder must already end in '/'; "/d/"
    // gives "/d/Adrs/".
    AdrsFolder = folder + QStringLiteral("Adrs/");
    OtherFolder = folder + QStringLiteral("Other/");
    HistoryFolder = folder + QStringLiteral("History/");
    LayoutFolder = folder + QStringLiteral("Layout/");
    LabelFolder = folder + QStringLiteral("Label/");
    CardFolder = folder + QStringLiteral("Card/");
    DesignFolder = folder + QStringLiteral("Design/");
}

void ProgramState::setAreaHddFolder(int region, const QString& baseFolder) {
    // at() throws std::out_of_range for a region outside 0..6 before either array changes.
    AreaOnHdd.at(region) = !baseFolder.isEmpty();
    AreaHddFolder.at(region) = baseFolder;
}

ProgramState& programState() {
    static ProgramState state;
    return state;
}

void readSettingSwitches(const IniFile& ini, ProgramState& state) {
    for (const BoolSwitch& setting : BoolSwitches)
        state.*setting.value = ini.ReadBool(setting.section, setting.key, setting.defaultValue);
    for (const IntegerSwitch& setting : IntegerSwitches) {
        const std::int32_t value =
            ini.ReadInteger(setting.section, setting.key, setting.defaultValue);
        const bool inBounds = value >= setting.minimum && value <= setting.maximum;
        // A missing key yields the default, which lies within the bounds of every entry, so
        // outOfRange applies only to a stored value.
        state.*setting.value = inBounds ? value : setting.outOfRange;
    }
    for (const TextSwitch& setting : TextSwitches)
        state.*setting.value = ini.ReadString(setting.section, setting.key,
                                              AnsiString::fromAscii(setting.defaultValue));
    state.ListBackgroundColor =
        static_cast<std::uint32_t>(ini.ReadInteger("VIEW", "BGColor", DefaultListBackgroundColor));
    readRegionUse(ini, state);
    // TruncateMbcs limits the caption read from the file, or the default, to 22 bytes of the code
    // page.
    state.MyNumberLabel = TruncateMbcs(
        ini.ReadString("MYNUMBER", "MyNumberLabel", defaultMyNumberLabel()), MyNumberLabelMaxBytes);
}

void readMachinePasswords(ProgramState& state) {
    state.StartPassword =
        MachineRegistry::readValue(MachineValueNames::StartPassword).value_or(AnsiString());
    state.AdminPassword =
        MachineRegistry::readValue(MachineValueNames::AdminPassword).value_or(AnsiString());
}

QString programSettingsFile() {
    // Relies on the settings folder of the global state already being set with its trailing '/'.
    return programState().SettingsFolder + QStringLiteral("Zelmot215.ini");
}

void SaveDataPath(const ProgramState& state) {
    // Only [BASE] DataPath is written; the folder is converted to the code page with toAnsi first.
    IniFile ini(state.SettingsFolder + QStringLiteral("Zelmot215.ini"));
    ini.WriteString("BASE", "DataPath", toAnsi(state.DataFolder));
}

QString StoredGroupName(const QString& typed) {
    // QString::trimmed drops leading and trailing whitespace of any kind, the full-width blank
    // included, and leaves inner blanks alone.
    return typed.trimmed();
}
