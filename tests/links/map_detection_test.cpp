/*
 * Checks the detection functions of map_detection.h against a fake machine: registry keys written
 * as ini files by writeRegistryKey, program files made by makeProgramFile, scripted volumes, a
 * ScriptedLauncher and registered outside objects. Most tests begin with nothing found and add one
 * piece of an installation at a time. Each step asserts when a Find function turns true and what
 * it then records in mapProgramsFound(). The last test checks PresentMapPrograms as a whole: on an
 * empty machine only the web map is present.
 */
#include "links/maps/map_detection.h"

#include "common/app/program_state.h"
#include "links/maps/map_programs.h"
#include "links/maps/views/mapfan_net_view.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/fixed_volumes.h"
#include "tests/support/scripted_seams.h"

#include <gtest/gtest.h>

namespace {

// A MapFan COM object that answers its availability method as told.
class AvailabilityOnlyLink : public IMapFanLink {
public:
    // The four ways IsAvailable can answer: report true, report false, return ObjectResult::Fail,
    // or throw EOleError.
    enum class Answer { Available, Unavailable, Fails, Raises };
    explicit AvailabilityOnlyLink(Answer answer) : answer_(answer) {}
    std::int32_t ShowPosition(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t ShowAddress(const QString&) override { return 0; }
    // For Fails the out flag is still set to false before Fail is returned. Raises throws before
    // the flag is touched.
    std::int32_t IsAvailable(bool& available) override {
        if (answer_ == Answer::Raises)
            throw EOleError("gone");
        available = answer_ == Answer::Available;
        return answer_ == Answer::Fails ? ObjectResult::Fail : ObjectResult::Ok;
    }

private:
    Answer answer_;
};

// Creates one child key below key for each name, each holding the placeholder value x=1. An empty
// list writes nothing.
void writeSubkeys(const char* key, std::initializer_list<const char*> names) {
    for (const char* name : names)
        writeRegistryKey(RegistryRoot::LocalMachine, std::string(key) + "\\" + name, {{"x", "1"}});
}

} // namespace

TEST(MapDetection, MapFanNeedsAVersionOfFourOrMore) {
    // Each case points XDG_CONFIG_DIRS at its own folder, so keys written for one case are not
    // seen by the next. Case "b" proves this: it expects false right after "a" found 4.0. Traces:
    // "a" is found through 4.0 even though 3.0 is below the bound, "b" has only 3.5, "c" skips abc
    // and counts 5, "e" has no numeric name, and "f" has no subkeys.
    const struct {
        const char* folder;
        std::initializer_list<const char*> subkeys;
        bool found;
    } cases[] = {
        {"a", {"3.0", "4.0"}, true}, {"b", {"3.5"}, false}, {"c", {"abc", "5"}, true},
        {"d", {"4.0", "zzz"}, true}, // a name that is no number is skipped
        {"e", {"abc"}, false},       {"f", {}, false},
    };
    for (const auto& c : cases) {
        qputenv("XDG_CONFIG_DIRS", QDir::home().filePath(c.folder).toUtf8());
        writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\Increment P Corporation\\MapFan",
                         {{"x", "1"}});
        writeSubkeys("SOFTWARE\\Increment P Corporation\\MapFan", c.subkeys);
        // Streaming c.folder names the failing case in the test output.
        EXPECT_EQ(FindMapFan(), c.found) << c.folder;
    }
}

// A key holding only values is not enough. Detection needs a key that has a subkey, here Settings.
TEST(MapDetection, ProAtlas2002NeedsAKeyWithSubkeys) {
    EXPECT_FALSE(FindProAtlas2002());
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\Rdw70", {{"x", "1"}});
    EXPECT_FALSE(FindProAtlas2002());
    writeSubkeys("SOFTWARE\\ALPS\\Rdw30", {"Settings"});
    EXPECT_TRUE(FindProAtlas2002());
}

// AppPath in the first key points at a file that was never made, so that key is passed over. Of
// the two complete keys, the detector records product 3 rather than the plain key.
TEST(MapDetection, ProAtlasWTakesTheNewestProductThatIsReallyThere) {
    EXPECT_FALSE(FindProAtlasW());
    const QString folder = QDir::home().filePath("pa");
    const QString program = makeProgramFile("pa/Pa.exe");
    // SV2 names a program that is gone; W3 and W are complete.
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV",
                     {{"installpath", folder}, {"AppPath", folder + "/Gone.exe"}});
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\PROATLASW3",
                     {{"installpath", folder}, {"AppPath", program}});
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\PROATLAS",
                     {{"installpath", folder}, {"AppPath", program}});
    ASSERT_TRUE(FindProAtlasW());
    EXPECT_EQ(mapProgramsFound().ProAtlasWProduct, 3);
    // The recorded folder gains a trailing "/" that installpath lacks.
    EXPECT_EQ(mapProgramsFound().ProAtlasWFolder, folder + "/");
    EXPECT_EQ(mapProgramsFound().ProAtlasWProgram, program);
}

TEST(MapDetection, AtlasMateFromItsKeyOrItsLabelledDisc) {
    ProgramState& state = programState();
    const QString disc = QDir::home().filePath("disc");
    FixedVolumes volumes(
        {{"/", VolumeKind::Fixed, "system"}, {disc, VolumeKind::Optical, " AtlasMate "}});
    // DriveList is cleared and filled by hand. DriveCount says how many of its entries the
    // detector looks at.
    state.DriveList = {};
    state.DriveList[0] = "/";
    state.DriveCount = 1;
    EXPECT_FALSE(FindAtlasMate()); // the labelled disc is not in the drive list
    // Once the disc is listed as the second drive with a trailing slash, its label, padded with
    // spaces, is recognised. The data folder is then dtmp under the disc.
    state.DriveList[1] = disc + "/";
    state.DriveCount = 2;
    ASSERT_TRUE(FindAtlasMate());
    EXPECT_EQ(mapProgramsFound().AtlasMateDataFolder, disc + "/dtmp/");

    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\SSY\\AtlasMate95\\4.0\\program",
                     {{"exe", "/opt/am4/Am.exe"}});
    ASSERT_TRUE(FindAtlasMate());
    // With a registry key present, the key wins over the disc, and dtmp is taken beside the folder
    // of the exe.
    EXPECT_EQ(mapProgramsFound().AtlasMateDataFolder, "/opt/am4/dtmp/");
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\SSY\\AtlasMate95\\5.0\\program",
                     {{"exe", " /opt/am5/Am.exe "}});
    // The 5.0 key is preferred to 4.0. The spaces around its exe path are trimmed before the
    // folder is taken.
    ASSERT_TRUE(FindAtlasMate());
    EXPECT_EQ(mapProgramsFound().AtlasMateDataFolder, "/opt/am5/dtmp/");
}

TEST(MapDetection, MappleAsksItsLauncherThenTheRegistry) {
    programState().ExeFolder = QDir::home().filePath("bin") + "/";
    EXPECT_FALSE(FindMapple()); // no launcher, no key
    const QString launcherPath = makeProgramFile("bin/MappleKick.exe");
    {
        ScriptedLauncher launcher;
        // One scripted answer per start, in order: the run with -I exits 0, then the run with -V
        // exits 17, which becomes MappleVersion.
        launcher.answerStart({true, 0}).answerStart({true, 17});
        ASSERT_TRUE(FindMapple());
        EXPECT_EQ(mapProgramsFound().MappleVersion, 17);
        ASSERT_EQ(launcher.started().size(), 2u);
        EXPECT_EQ(launcher.started()[0].program, launcherPath);
        EXPECT_EQ(launcher.started()[0].arguments, QStringList({"-I"}));
        EXPECT_EQ(launcher.started()[0].workFolder, programState().ExeFolder);
        EXPECT_EQ(launcher.started()[1].arguments, QStringList({"-V"}));
    }
    const QString folder = QDir::home().filePath("mapple");
    writeRegistryKey(RegistryRoot::CurrentUser,
                     "Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App", {{"Path", folder}});
    QDir().mkpath(folder);
    {
        ScriptedLauncher launcher;
        // Here -I exits 1 and no -V answer is scripted. The result rests on the registry key's
        // folder, which holds no Mapple.exe yet.
        launcher.answerStart({true, 1});
        EXPECT_FALSE(FindMapple()); // the folder holds no Mapple.exe
    }
    makeProgramFile("mapple/Mapple.exe");
    ScriptedLauncher launcher;
    launcher.answerStart({false, 0}); // the launcher does not start
    ASSERT_TRUE(FindMapple());
    // Found through the registry, the version is 1 and the folder gains a trailing slash.
    EXPECT_EQ(mapProgramsFound().MappleVersion, 1);
    EXPECT_EQ(mapProgramsFound().MappleFolder, folder + "/");
    EXPECT_EQ(mapProgramsFound().MappleProgram, folder + "/Mapple.exe");
}

TEST(MapDetection, MapFanObjectsMustSayTheyAreAvailable) {
    EXPECT_FALSE(FindMapFanNet()); // none registered
    using Answer = AvailabilityOnlyLink::Answer;
    for (const auto& [answer, found] : {std::pair{Answer::Available, true},
                                        {Answer::Unavailable, false},
                                        {Answer::Fails, false},
                                        {Answer::Raises, false}}) {
        // The class id is registered in lower case. The init-capture copies this iteration's
        // answer into the factory, so each created link answers as the case says.
        const OutsideObjectRegistration planner(MapFanPlannerClassId.toLower(), [answer = answer] {
            return std::make_unique<AvailabilityOnlyLink>(answer);
        });
        EXPECT_EQ(FindMapFanPlanner(), found);
        EXPECT_FALSE(FindMapFanNet()); // the other class
    }
    // Each OutsideObjectRegistration lives for one loop iteration, so after the loop no planner
    // object is registered.
    EXPECT_FALSE(FindMapFanPlanner()); // the registration has gone
}

TEST(MapDetection, OnAMachineWithoutMapProgramsOnlyTheWebMapIsPresent) {
    programState().ExeFolder = QDir::home().filePath("bin") + "/";
    std::array<bool, MapPrograms::Count> expected{};
    expected[MapPrograms::GoogleMaps] = true;
    // An empty bin folder and no keys leave only the GoogleMaps entry true.
    EXPECT_EQ(PresentMapPrograms(), expected);
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap",
                     {{"Install Directory", "/opt/gm"}});
    // Only the key with an install directory is needed. /opt/gm itself is never created.
    expected[MapPrograms::GrandMap] = true;
    EXPECT_EQ(PresentMapPrograms(), expected);
}
