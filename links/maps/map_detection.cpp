/*
 * Detects which outside map programs can be used and keeps what it learns in one shared
 * MapProgramsFound. Each Find function tries its sources in a fixed order and stops at the first
 * that succeeds. AtlasMate tries registry keys and then the volume labels of the program state's
 * drives. Mapple tries its launcher and then the registry. MapFan.net and PLANNER ask their COM
 * object. Only the AtlasMate, ProAtlas W and Mapple searches write fields, and nothing is cleared,
 * so a field keeps whatever an earlier successful search left.
 */
#include "links/maps/map_detection.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/process_helpers.h"
#include "common/app/program_state.h"
#include "links/maps/map_controls.h"
#include "platform/machine_registry.h"
#include "platform/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <memory>

namespace {

QString registryText(RegistryRoot root, std::string_view key, std::string_view value) {
    return toWide(readRegistryText(root, key, value).trimmed());
}

// cleanPath turns native separators into "/" and drops redundant parts, so a root spelled
// differently by the volume list and by the program state can still match.
QString sameRoot(const QString& path) {
    return QDir::cleanPath(path);
}

// The volume label of a drive root, as the volume list gives it.
QString volumeLabel(const QString& root, const std::vector<Volume>& volumes) {
    // The first matching volume wins; with no match the empty label never equals "atlasmate", so
    // the caller skips that drive.
    for (const Volume& volume : volumes) {
        if (sameRoot(volume.rootPath) == sameRoot(root))
            return volume.label;
    }
    return {};
}

bool atlasMateFromRegistry(MapProgramsFound& found) {
    // The version 5 key is tried before version 4, and the first non-empty exe value wins. The
    // data folder sits beside the program: "C:/AM/am.exe" gives "C:/AM/dtmp/".
    for (const char* key :
         {"SOFTWARE\\SSY\\AtlasMate95\\5.0\\program", "SOFTWARE\\SSY\\AtlasMate95\\4.0\\program"}) {
        const QString program = registryText(RegistryRoot::LocalMachine, key, "exe");
        if (program.isEmpty())
            continue;
        found.AtlasMateDataFolder = withTrailingSlash(QFileInfo(program).path()) + "dtmp/";
        return true;
    }
    return false;
}

bool atlasMateFromDisc(MapProgramsFound& found) {
    const ProgramState& state = programState();
    const std::vector<Volume> volumes = mountedVolumes();
    // DriveCount is clamped to 0..list size, so a count larger than the list, or below zero,
    // cannot index past it.
    const int count =
        std::clamp<int>(state.DriveCount, 0, static_cast<int>(state.DriveList.size()));
    for (int drive = 0; drive < count; ++drive) {
        const QString& root = state.DriveList[static_cast<std::size_t>(drive)];
        // The label is compared after trimming and lowering, so " AtlasMate " matches.
        if (volumeLabel(root, volumes).trimmed().toLower() != QLatin1String("atlasmate"))
            continue;
        found.AtlasMateDataFolder = withTrailingSlash(root) + "dtmp/";
        return true;
    }
    return false;
}

struct ProAtlasWProduct {
    std::int32_t number;
    const char* key;
};
// Tried from the newest.
constexpr std::array<ProAtlasWProduct, 5> ProAtlasWProducts = {{
    {5, "SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV"},
    {4, "SOFTWARE\\ALPS\\PROATLASSV"},
    {3, "SOFTWARE\\ALPS\\PROATLASW3"},
    {2, "SOFTWARE\\ALPS\\PROATLASW2"},
    {1, "SOFTWARE\\ALPS\\PROATLAS"},
}};

// The launcher's exit code for one switch; a launcher that cannot start answers the start's
// error number, which is never 0.
int runMappleLauncher(const QString& launcher, const QString& option) {
    // The launcher runs from the application's own folder, and its exit code is the answer.
    return RunProgramAndWait(launcher, {option}, programState().ExeFolder, false);
}

// The launcher answers "-V" with the version itself: an exit status holds 8 bits, too few for
// the version times 100 of version 3 and later.
bool mappleFromLauncher(MapProgramsFound& found) {
    const QString launcher = programState().ExeFolder + MappleLauncherName;
    // "-I" must exit with 0 before "-V" is asked. Only MappleVersion is set here; MappleFolder and
    // MappleProgram keep their earlier values.
    if (runMappleLauncher(launcher, QStringLiteral("-I")) != 0)
        return false;
    found.MappleVersion = runMappleLauncher(launcher, QStringLiteral("-V"));
    return true;
}

bool mappleFromRegistry(MapProgramsFound& found) {
    const QString folder = registryText(
        RegistryRoot::CurrentUser, "Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App", "Path");
    // This key only ever identifies version 1, and both the folder and Mapple.exe inside it must
    // exist.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString program = withTrailingSlash(folder) + "Mapple.exe";
    if (!QFileInfo(program).isFile())
        return false;
    found.MappleFolder = withTrailingSlash(folder);
    found.MappleProgram = program;
    found.MappleVersion = 1;
    return true;
}

} // namespace

MapProgramsFound& mapProgramsFound() {
    // One instance for the whole process, created on first use and shared by every Find function
    // and every reader.
    static MapProgramsFound found;
    return found;
}

bool FindAtlasMate() {
    MapProgramsFound& found = mapProgramsFound();
    // The registry comes first; the disc labels are searched only when neither key gives a
    // program.
    return atlasMateFromRegistry(found) || atlasMateFromDisc(found);
}

bool FindProAtlas2002() {
    for (const char* key :
         {"SOFTWARE\\ALPS\\Rdw70", "SOFTWARE\\ALPS\\Rdw60", "SOFTWARE\\ALPS\\Rdw50",
          "SOFTWARE\\ALPS\\Rdw40", "SOFTWARE\\ALPS\\Rdw30"}) {
        const std::optional<RegistryKey> opened =
            RegistryKey::open(RegistryRoot::LocalMachine, key);
        // A key that opens but has no subkeys does not count; any one of the five keys with a
        // subkey is enough.
        if (opened && !opened->subkeyNames().isEmpty())
            return true;
    }
    return false;
}

bool FindProAtlasW() {
    for (const ProAtlasWProduct& product : ProAtlasWProducts) {
        const std::optional<RegistryKey> key =
            RegistryKey::open(RegistryRoot::LocalMachine, product.key);
        if (!key)
            continue;
        const QString folder =
            toWide(key->readValue("installpath").value_or(AnsiString()).trimmed());
        const QString program = toWide(key->readValue("AppPath").value_or(AnsiString()).trimmed());
        // Both the installpath folder and the AppPath file must exist; otherwise the next, older
        // product is tried.
        if (folder.isEmpty() || !QFileInfo(folder).isDir() || program.isEmpty() ||
            !QFileInfo(program).isFile())
            continue;
        MapProgramsFound& found = mapProgramsFound();
        found.ProAtlasWFolder = withTrailingSlash(folder);
        found.ProAtlasWProgram = program;
        found.ProAtlasWProduct = product.number;
        return true;
    }
    return false;
}

bool FindMapFan() {
    const std::optional<RegistryKey> key =
        RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\Increment P Corporation\\MapFan");
    if (!key)
        return false;
    const QStringList names = key->subkeyNames();
    // Subkey names are read from last to first. Any name that parses as a number of at least 4,
    // such as "4.0" or "5", is enough; names that are not numbers are skipped.
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        bool isNumber = false;
        const double version = name->toDouble(&isNumber);
        if (isNumber && version >= 4)
            return true;
    }
    return false;
}

bool MapFanObjectAvailable(const QString& classId) {
    const std::unique_ptr<IMapFanLink> link = createOutsideObjectAs<IMapFanLink>(classId);
    // When the object cannot be created, for example because its class is not registered, the
    // answer is false.
    if (!link)
        return false;
    try {
        bool available = false;
        // The call must return Ok and also set the flag; a call that raises EOleError gives false
        // instead of propagating.
        return link->IsAvailable(available) == ObjectResult::Ok && available;
    } catch (const EOleError&) {
        return false;
    }
}

bool FindMapFanNet() {
    return MapFanObjectAvailable(MapFanNetClassId);
}

bool FindMapFanPlanner() {
    return MapFanObjectAvailable(MapFanPlannerClassId);
}

bool FindMapple() {
    MapProgramsFound& found = mapProgramsFound();
    return mappleFromLauncher(found) || mappleFromRegistry(found);
}
