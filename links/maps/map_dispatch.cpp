/*
 * Routes a map link request to its program. DispatchMapLink first tries the links that start a
 * program or page directly. For the others it runs the program's detection, which also refreshes
 * mapProgramsFound, and only then builds that program's view, runs it with exec and copies the
 * final position back into the request. When neither path succeeds the caller reports the missing
 * program. As a result, every false answer other than an out-of-range number or AtlasMate's
 * phone-number request has already been reported.
 */
#include "links/maps/map_dispatch.h"

#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "links/maps/command_line_maps.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"
#include "links/maps/views/atlas_mate_view.h"
#include "links/maps/views/mapfan_net_view.h"
#include "links/maps/views/mapfan_view.h"
#include "links/maps/views/mapple_view.h"
#include "links/maps/views/proatlas_view.h"
#include "links/maps/views/proatlas_w_view.h"
#include "links/maps/views/web_map.h"

#include <QWidget>
#include <array>
#include <optional>
#include <type_traits>

namespace {

template <typename View> void takePosition(const View& view, TMapSearchParams& request) {
    // GetLocation writes latitude and then longitude straight into the request, replacing what was
    // sent.
    view.GetLocation(request.Latitude, request.Longitude);
}

// A hidden view that loads its program's libraries from the program folder. Only AtlasMate
// acts on the look-up rule's answer: with nothing to search by, the caller asks for a number.
template <typename View> bool runLibraryView(TMapSearchParams& request, MapLinkCaller& caller) {
    QWidget& window = caller.MapCallerWindow();
    View view(&window);
    view.SetProgramFolder(programState().ExeFolder);
    view.SetOwnerWindow(&window);
    // SetLocation answers with a LookupResult. For AtlasMate, 2 or 3 means there is nothing to
    // search by, so the view is never shown and the answer is false.
    const int answer = view.SetLocation(request);
    if constexpr (std::is_same_v<View, TAtlasMateView>) {
        if (answer == LookupResult::NothingForCoordinates ||
            answer == LookupResult::NothingForKey) {
            caller.AskForPhoneNumber();
            return false;
        }
    }
    // exec returns only when the view closes; only then is the final position read back.
    view.exec();
    takePosition(view, request);
    return true;
}

// A visible map window centred over the caller under its help context.
template <typename View> bool runVisibleView(TMapSearchParams& request, MapLinkCaller& caller) {
    QWidget& window = caller.MapCallerWindow();
    View view(&window);
    CenterFormOnOwner(&view, &window);
    setHelpContext(view, caller.MapHelpContext());
    view.SetLocation(request);
    view.exec();
    takePosition(view, request);
    return true;
}

template <typename View> bool runMapFanCom(TMapSearchParams& request, MapLinkCaller& caller) {
    QWidget& window = caller.MapCallerWindow();
    View view(&window);
    view.SetOwnerWindow(&window);
    // The MapFan.net and PLANNER views give no position back, so the request keeps the coordinates
    // it was sent with.
    view.SetLocation(request);
    view.exec();
    return true;
}

bool runMapple(TMapSearchParams& request, MapLinkCaller& caller) {
    QWidget& window = caller.MapCallerWindow();
    request.MapClass = MappleMapClass;
    request.MapZoom = MappleMapZoom;
    const QRect bounds = window.frameGeometry();
    // The bounds are left, top, right, bottom, with right = left + width, one past the last pixel
    // (unlike QRect::right()). A frame at 100,50 sized 800×600 gives 100, 50, 900, 650.
    request.CallerBounds = {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                            bounds.top() + bounds.height()};
    TMappleView view(&window);
    view.SetOwnerWindow(&window);
    view.SetLocation(request);
    view.exec();
    // Mapple reports through FinalLatitude and FinalLongitude instead of GetLocation.
    request.Latitude = view.FinalLatitude;
    request.Longitude = view.FinalLongitude;
    return true;
}

// Whether the program of a link with a window of its own is there.
bool detected(int program) {
    // Detecting afresh on every dispatch means mapProgramsFound is current for the view that
    // follows.
    switch (program) {
    case MapPrograms::AtlasMate:
        return FindAtlasMate();
    case MapPrograms::ProAtlas2002:
        return FindProAtlas2002();
    case MapPrograms::ProAtlasW:
        return FindProAtlasW();
    case MapPrograms::MapFan:
        return FindMapFan();
    case MapPrograms::MapFanNet:
        return FindMapFanNet();
    case MapPrograms::MapFanPlanner:
        return FindMapFanPlanner();
    case MapPrograms::Mapple:
        return FindMapple();
    // The direct links fall here, but they never reach detection because openDirectly always
    // answers for them.
    default:
        return false;
    }
}

bool runView(int program, TMapSearchParams& request, MapLinkCaller& caller) {
    switch (program) {
    case MapPrograms::AtlasMate:
        return runLibraryView<TAtlasMateView>(request, caller);
    case MapPrograms::ProAtlas2002:
        return runVisibleView<TProAtlasView>(request, caller);
    case MapPrograms::ProAtlasW:
        // ProAtlas W is the only link that sets UseExitHook before its view runs.
        request.UseExitHook = 1;
        return runLibraryView<TProAtlasWView>(request, caller);
    case MapPrograms::MapFan:
        return runVisibleView<TMapFanView>(request, caller);
    case MapPrograms::MapFanNet:
        return runMapFanCom<TMapFanNetView>(request, caller);
    case MapPrograms::MapFanPlanner:
        return runMapFanCom<TMapFanPLANView>(request, caller);
    default:
        // detected answers true only for its seven named cases, so this default is reached only
        // for Mapple.
        return runMapple(request, caller);
    }
}

// The links that find their program as they open it; nothing for the others.
std::optional<bool> openDirectly(int program, TMapSearchParams& request, MapLinkCaller& caller) {
    // A direct link answers false when its program was not found or could not be called; nullopt
    // means the link needs detection instead.
    switch (program) {
    case MapPrograms::EmapZ:
        return OpenEmapZ(request);
    case MapPrograms::ItsMoNavi:
        return OpenItsMoNavi(request);
    case MapPrograms::GrandMap:
        return OpenGrandMap(request);
    case MapPrograms::GoogleMaps:
        return OpenGoogleMaps(request, &caller.MapCallerWindow());
    default:
        return std::nullopt;
    }
}

} // namespace

bool DispatchMapLink(int MapProgram, TMapSearchParams& Request, MapLinkCaller& Caller) {
    // An out-of-range number returns false without asking the caller to report anything.
    if (MapProgram < 0 || MapProgram >= MapPrograms::Count)
        return false;
    // A direct link that answers false falls through to the report below.
    if (const std::optional<bool> opened = openDirectly(MapProgram, Request, Caller)) {
        if (*opened)
            return true;
    } else if (detected(MapProgram)) {
        return runView(MapProgram, Request, Caller);
    }
    Caller.ReportMissingMapProgram(MapProgram);
    return false;
}

QString MissingMapProgramMessage(int MapProgram) {
    static const std::array<const char*, 11> messages = {
        "AtlasMate4/5のどちらのCD-ROMも見つかりません  ",
        "プロアトラス2002がインストールされていません  ",
        "プロアトラスＷ～Ｗ３/SV～SV7のいずれもインストールされていません  ",
        "電子地図帳Ｚ[zi]Ⅱ～５のいずれもインストールされていません  ",
        "いつもNAVIがインストールされていません  ",
        "MapFanⅣ/Ⅴのどちらもインストールされていません  ",
        "MapFan.netがインストールされていません  ",
        "MapFan PLANNER1/2がインストールされていません  ",
        "スーパーマップル・デジタル Ver.1～17のいずれもインストールされていません  ",
        "グランマップがインストールされていません  ",
        "Google マップが呼び出せません  "};
    // The program number is the index; an out-of-range number gives an empty message.
    if (MapProgram < 0 || MapProgram >= static_cast<int>(messages.size()))
        return {};
    // The literals are UTF-8 bytes, so they must be decoded as UTF-8.
    return QString::fromUtf8(messages[static_cast<std::size_t>(MapProgram)]);
}
