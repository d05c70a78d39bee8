/*
 * Checks the functions that start map programs from a search request; each finds its program
 * through a registry value and builds its own command line. writeRegistryKey sets the values,
 * makeProgramFile creates the program file, and ScriptedLauncher records each start and answers it
 * as scripted. The tests compare the full program and argument list, and check that an address
 * with spaces or dashes travels as a single argument.
 */
#include "links/maps/command_line_maps.h"

#include "tests/links/map_fixtures.h"
#include "tests/support/scripted_seams.h"

#include <gtest/gtest.h>

namespace {

// Positions are milliseconds of arc; each program below turns them into a unit of its own.
constexpr std::int32_t Latitude = 126'000'000;  // 35°
constexpr std::int32_t Longitude = 503'000'000; // 139.7222…°

// Starts the program on the request and answers what was started, program first.
template <typename Open> LaunchRequest startedBy(Open open, const TMapSearchParams& params) {
    ScriptedLauncher launcher;
    launcher.answerStart({true, 0});
    EXPECT_TRUE(open(params));
    EXPECT_EQ(launcher.started().size(), 1u);
    // When nothing started, an empty request comes back, so the caller's checks fail instead of
    // indexing an empty list.
    return launcher.started().empty() ? LaunchRequest{} : launcher.started()[0];
}

QStringList commandOf(const LaunchRequest& started) {
    return QStringList{started.program} + started.arguments;
}

} // namespace

TEST(EmapZ, StartsItsProgramWithTheSearchKindAndTheAddress) {
    const QString program = makeProgramFile("emap/Emapz.exe");
    // The value is padded with spaces, yet the started program is the bare path, so the lookup
    // trims the value first.
    writeRegistryKey(RegistryRoot::CurrentUser, "Software\\ZENRIN\\EmapZ\\InstallInfo",
                     {{"Directory", " " + program + " "}});
    const QString address = "東京都港区芝公園4-2-8";
    const LaunchRequest started = startedBy(OpenEmapZ, mapRequest(0, Latitude, Longitude, address));
    // Coordinates are divided by 100, longitude first: 503,000,000 becomes 5030000 and 126,000,000
    // becomes 1260000.
    EXPECT_EQ(commandOf(started),
              QStringList({program, "5030000", "1260000", "0", "0", "0", "0", "2", "0", address}));
    EXPECT_EQ(started.wait, LaunchWait::None);
    EXPECT_EQ(started.workFolder, "");

    // The address search, kind 1, is chosen when there is an address and Kind is 1 or either
    // coordinate is zero; otherwise kind is 0, and the address argument is always passed as given.
    const struct {
        TMapSearchParams params;
        QString kind, address;
    } cases[] = {
        {mapRequest(0, 0, 0, address), "1", address},        // no coordinates: the address
        {mapRequest(0, Latitude, 0, address), "1", address}, // one zero coordinate: none
        {mapRequest(0, 0, 0, ""), "0", ""},                  // nothing: an empty address
        {mapRequest(1, Latitude, Longitude, ""), "0", ""},   // no address: the coordinates
        {mapRequest(1, Latitude, Longitude, address), "1", address},
        {mapRequest(1, 0, 0, "a b -x"), "1", "a b -x"}, // the address stays one argument
    };
    for (const auto& c : cases) {
        const QStringList arguments = startedBy(OpenEmapZ, c.params).arguments;
        ASSERT_EQ(arguments.size(), 9);
        EXPECT_EQ(arguments[7], c.kind) << c.address.toStdString();
        EXPECT_EQ(arguments[8], c.address);
    }
}

TEST(EmapZ, WithoutItsInstallValueNothingStarts) {
    ScriptedLauncher launcher; // a start nobody answered fails the test
    EXPECT_FALSE(OpenEmapZ(mapRequest(0, Latitude, Longitude, "x")));
    // A value of spaces only counts as missing, just like no value at all.
    writeRegistryKey(RegistryRoot::CurrentUser, "Software\\ZENRIN\\EmapZ\\InstallInfo",
                     {{"Directory", "  "}});
    EXPECT_FALSE(OpenEmapZ(mapRequest(0, Latitude, Longitude, "x")));
}

TEST(ItsMoNavi, StartsByCoordinatesInSecondsOrByAddress) {
    const QString program = makeProgramFile("zmap/bin/its-moNavi.exe");
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\ZENRIN\\ZmapNet\\PC",
                     {{"InstallPath", QDir::home().filePath("zmap")}});
    // Coordinates go in seconds with two decimals, longitude first, so 503,000,000 becomes
    // 503000.00; without both coordinates the address is sent with mode 3, and a request with
    // neither still starts in mode 1.
    EXPECT_EQ(commandOf(startedBy(OpenItsMoNavi, mapRequest(1, Latitude, Longitude, ""))),
              QStringList({program, "1", "tokyo", "second", "503000.00/126000.00", "g", "1", "0"}));
    EXPECT_EQ(commandOf(startedBy(OpenItsMoNavi, mapRequest(0, 0, Longitude, "a b -x"))),
              QStringList({program, "3", "a b -x", "g", "1", "0"}));
    EXPECT_EQ(startedBy(OpenItsMoNavi, mapRequest(0, 0, 0, "")).arguments[0], "1");

    ScriptedLauncher launcher;
    EXPECT_FALSE(OpenItsMoNavi(mapRequest(2, Latitude, Longitude, "x"))); // no such Kind
    QFile::remove(program);
    EXPECT_FALSE(OpenItsMoNavi(mapRequest(0, Latitude, Longitude, "x"))); // the program is gone
}

TEST(GrandMap, StartsInItsFolderWithDegreesOrTheAddress) {
    const QString program = makeProgramFile("grandmap/GrandMap.exe");
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap",
                     {{"Install Directory", QDir::home().filePath("grandmap")}});
    const LaunchRequest started = startedBy(OpenGrandMap, mapRequest(0, Latitude, Longitude, "x"));
    // Degrees with six decimals, latitude first: 503,000,000 / 3,600,000 gives 139.722222; Kind 0
    // sends /M, Kind 1 sends the address after /A, and any other Kind only the trailing 2500.
    EXPECT_EQ(commandOf(started), QStringList({program, "/M", "35.000000", "139.722222", "2500"}));
    // The program starts in its install folder, not in the launcher's default.
    EXPECT_EQ(started.workFolder, QDir::home().filePath("grandmap"));
    EXPECT_EQ(started.wait, LaunchWait::None);
    EXPECT_EQ(startedBy(OpenGrandMap, mapRequest(1, Latitude, Longitude, "a b -x")).arguments,
              QStringList({"/A", "a b -x", "2500"}));
    EXPECT_EQ(startedBy(OpenGrandMap, mapRequest(5, Latitude, Longitude, "x")).arguments,
              QStringList({"2500"}));
}

TEST(GrandMap, OnlyTheMissingValueCountsAsNotInstalled) {
    ScriptedLauncher launcher;
    EXPECT_FALSE(OpenGrandMap(mapRequest(0, Latitude, Longitude, "")));
    // A key holding other values but not Install Directory still counts as not installed.
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap", {{"Version", "1"}});
    EXPECT_FALSE(OpenGrandMap(mapRequest(0, Latitude, Longitude, "")));
    // Whether the program is there is not looked at: a missing one simply does not start.
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap",
                     {{"Install Directory", QDir::home().filePath("nowhere")}});
    // The call reports success even though the launcher records no start for the missing program.
    EXPECT_TRUE(OpenGrandMap(mapRequest(0, Latitude, Longitude, "")));
    EXPECT_TRUE(launcher.started().empty());
}
