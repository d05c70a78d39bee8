/*
 * Builds the command lines of three map programs that are started separately and left running,
 * then starts them. Each ...Command function finds its program through the registry, turns the
 * request's position or address into that program's arguments, and returns nothing when the
 * program cannot be found. For its-mo Navi it also checks that the folder and the program file
 * exist. Each Open... function passes that result to start, which runs it and reports only whether
 * there was a command. A command can therefore be built and inspected without starting anything.
 */
#include "links/maps/command_line_maps.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/process_helpers.h"
#include "links/maps/map_location.h"
#include "platform/machine_registry.h"

#include <QFileInfo>

namespace {

QString unsignedText(std::uint32_t value) {
    return QString::number(value);
}

// The search kind e-map Z and GrandMap are given: 0 coordinates, 1 address; another Kind
// goes as it is.
std::int32_t addressOrCoordinates(const TMapSearchParams& request) {
    if (request.Kind != 0 && request.Kind != 1)
        return request.Kind;
    // A Kind of 0 or 1 is replaced by whatever SearchesByCoordinates decides, so the requested
    // kind itself is not what gets sent.
    return SearchesByCoordinates(request) ? 0 : 1;
}

bool start(const std::optional<MapCommand>& command) {
    // An empty optional means the program was not found: nothing is started and the caller gets
    // false.
    if (!command)
        return false;
    // The program runs on its own; whether it came up is not the caller's concern.
    RunProgramAndWait(command->program, command->arguments, command->workFolder, true);
    return true;
}

} // namespace

std::optional<MapCommand> EmapZCommand(const TMapSearchParams& Request) {
    // The registry value is used as the program path itself; only an empty value is rejected, and
    // the file is not checked.
    const QString program =
        toWide(readRegistryText(RegistryRoot::CurrentUser, "Software\\ZENRIN\\EmapZ\\InstallInfo",
                                "Directory")
                   .trimmed());
    if (program.isEmpty())
        return std::nullopt;
    // Longitude comes before latitude, both in tenths of a second: 502,920,000 ms gives "5029200".
    // The address is sent whichever kind is chosen.
    const QStringList arguments = {unsignedText(TenthsOfSecond(Request.Longitude)),
                                   unsignedText(TenthsOfSecond(Request.Latitude)),
                                   QStringLiteral("0"),
                                   QStringLiteral("0"),
                                   QStringLiteral("0"),
                                   QStringLiteral("0"),
                                   QStringLiteral("2"),
                                   QString::number(addressOrCoordinates(Request)),
                                   Request.Address};
    return MapCommand{program, arguments, {}};
}

std::optional<MapCommand> ItsMoNaviCommand(const TMapSearchParams& Request) {
    const QString folder = toWide(
        readRegistryText(RegistryRoot::LocalMachine, "SOFTWARE\\ZENRIN\\ZmapNet\\PC", "InstallPath")
            .trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const QString program = withTrailingSlash(folder) + QStringLiteral("bin/its-moNavi.exe");
    if (!QFileInfo(program).isFile())
        return std::nullopt;
    // Unlike the other two programs, its-mo Navi rejects any Kind but 0 or 1 instead of passing it
    // on.
    if (Request.Kind != 0 && Request.Kind != 1)
        return std::nullopt;
    const bool byCoordinates = SearchesByCoordinates(Request);
    const QStringList tail = {QStringLiteral("g"), QStringLiteral("1"), QStringLiteral("0")};
    QStringList arguments;
    // By coordinates the position is one argument, longitude "/" latitude in seconds with two
    // decimals: 502,920,000 and 128,520,000 ms give "502920.00/128520.00".
    if (byCoordinates)
        arguments =
            QStringList{QStringLiteral("1"), QStringLiteral("tokyo"), QStringLiteral("second"),
                        SecondsText(Request.Longitude) + QLatin1Char('/') +
                            SecondsText(Request.Latitude)} +
            tail;
    else
        arguments = QStringList{QStringLiteral("3"), Request.Address} + tail;
    return MapCommand{program, arguments, {}};
}

std::optional<MapCommand> GrandMapCommand(const TMapSearchParams& Request) {
    const std::optional<RegistryKey> key =
        RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap");
    const std::optional<AnsiString> folder =
        key ? key->readValue("Install Directory") : std::nullopt;
    // A missing key and a missing value both end here; the folder itself is not checked for
    // existence.
    if (!folder)
        return std::nullopt;
    const QString program =
        withTrailingSlash(toWide(folder->trimmed())) + QStringLiteral("GrandMap.exe");
    QStringList arguments;
    const std::int32_t kind = addressOrCoordinates(Request);
    // Here latitude comes first, in degrees with six decimals; a Kind other than 0 or 1 leaves
    // only the final "2500" argument.
    if (kind == 1)
        arguments = {QStringLiteral("/A"), Request.Address};
    else if (kind == 0)
        arguments = {QStringLiteral("/M"), DegreesText(MillisecondsToDegrees(Request.Latitude)),
                     DegreesText(MillisecondsToDegrees(Request.Longitude))};
    arguments.append(QStringLiteral("2500"));
    // The program finds its data beside itself: it starts in its own folder.
    return MapCommand{program, arguments, QFileInfo(program).path()};
}

bool OpenEmapZ(const TMapSearchParams& Request) {
    return start(EmapZCommand(Request));
}

bool OpenItsMoNavi(const TMapSearchParams& Request) {
    return start(ItsMoNaviCommand(Request));
}

bool OpenGrandMap(const TMapSearchParams& Request) {
    return start(GrandMapCommand(Request));
}
