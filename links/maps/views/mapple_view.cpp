/*
 * Passes a map request to an outside map program and reads back where the user left it.
 * SetLocation stores the request and may drop the address, depending on the detected program
 * version. ShowMap either runs the launcher with arguments from launcherArguments (version 2 and
 * later) or drives the automation document and follows it with PollPosition. FinalLatitude and
 * FinalLongitude start as the request's coordinates and change only after a successful poll.
 */
#include "links/maps/views/mapple_view.h"

#include "common/app/process_helpers.h"
#include "common/app/program_state.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"

namespace {

const QString MappleNotShownMessage =
    QStringLiteral("スーパーマップル・デジタルが表示できませんでした\r\n"
                   "スーパーマップル・デジタルのインストール状況を確認してください");
const QString MappleNoClassMessage =
    QStringLiteral("スーパーマップル・デジタルのクラスが生成できませんでした\r\n"
                   "一度スーパーマップル・デジタルを単体起動させてください");

} // namespace

TMappleView::TMappleView(QWidget* owner) : THiddenMapView(owner) {
    setObjectName(QStringLiteral("TMappleView"));
}

TMappleView::~TMappleView() = default;

int TMappleView::SetLocation(const TMapSearchParams& Request) {
    kind_ = Request.Kind;
    latitude_ = Request.Latitude;
    longitude_ = Request.Longitude;
    address_ = Request.Address;
    mapClass_ = Request.MapClass;
    mapZoom_ = Request.MapZoom;
    callerBounds_ = Request.CallerBounds;
    FinalLatitude = Request.Latitude;
    FinalLongitude = Request.Longitude;
    const std::int32_t version = mapProgramsFound().MappleVersion;
    // Versions below 4 set the first flag and version 1 the second; for example, version 3 gives
    // {true, false}.
    const LookupVariant variant{version < 4, version == 1};
    // Without an address search the address asked first is not sent at all.
    if (kind_ == 1 && variant.dropKeyWhenKeyFirst)
        address_.clear();
    return ApplyLookupRule(kind_, hasCoordinates(), !address_.isEmpty(), variant);
}

void TMappleView::ShowMap() {
    if (mapProgramsFound().MappleVersion < 2)
        ShowByAutomation();
    else
        ShowByCommandLine();
}

// Kind 1 sends the address first and falls back to coordinates; other kinds do the reverse.
// Coordinates are printed as unsigned, so -1 becomes 4294967295. With neither, the list is empty.
QStringList TMappleView::launcherArguments() const {
    const QStringList byAddress = {QStringLiteral("/ADDRESS=") + address_};
    const QStringList byCoordinates = {
        QStringLiteral("/LAT=") + QString::number(static_cast<std::uint32_t>(latitude_)),
        QStringLiteral("/LON=") + QString::number(static_cast<std::uint32_t>(longitude_))};
    if (kind_ == 1) {
        if (!address_.isEmpty())
            return byAddress;
        return hasCoordinates() ? byCoordinates : QStringList();
    }
    if (hasCoordinates())
        return byCoordinates;
    return address_.isEmpty() ? QStringList() : byAddress;
}

void TMappleView::ShowByCommandLine() {
    const QString folder = programState().ExeFolder;
    // A nonzero result from the launcher run counts as a failure to show the map.
    if (RunProgramAndWait(folder + MappleLauncherName, launcherArguments(), folder, false) != 0)
        ShowInformation(MappleNotShownMessage);
}

void TMappleView::ShowByAutomation() {
    document_ = createOutsideObjectAs<IMappleDocument>(MappleDocumentProgId);
    if (!document_) {
        ShowInformation(MappleNoClassMessage);
        return;
    }
    try {
        document_->SetVisible(true);
        // Kind 1 counts the address as found only when MoveAddress answers more than 0. Other
        // kinds use Move's result and fall back to the address.
        if (kind_ == 1) {
            const bool found = !address_.isEmpty() && document_->MoveAddress(address_) > 0;
            if (!found && hasCoordinates())
                document_->Move(longitude_, latitude_);
        } else {
            const bool moved = hasCoordinates() && document_->Move(longitude_, latitude_);
            if (!moved && !address_.isEmpty())
                document_->MoveAddress(address_);
        }
        document_->SetMapClass(mapClass_);
        document_->SetZoom(mapZoom_);
    } catch (const EOleError&) {
        ShowInformation(MappleNotShownMessage);
        return;
    }
    FollowProgram([this] { return PollPosition(); });
}

// Both values are read before either is stored, so a failure on the second call leaves the last
// pair whole. False answers a failed call.
bool TMappleView::PollPosition() {
    try {
        const std::int32_t latitude = document_->GetLat();
        const std::int32_t longitude = document_->GetLon();
        FinalLatitude = latitude;
        FinalLongitude = longitude;
        return true;
    } catch (const EOleError&) {
        return false;
    }
}
