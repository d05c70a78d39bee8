#include "links/maps/views/atlas_mate_view.h"

#include "common/app/window_helpers.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"

TAtlasMateView::TAtlasMateView(QWidget* owner) : THiddenMapView(owner) {
    setObjectName(QStringLiteral("TAtlasMateView"));
}

// The libraries go with the view.
TAtlasMateView::~TAtlasMateView() = default;

int TAtlasMateView::SetLocation(const TMapSearchParams& Request) {
    kind_ = Request.Kind;
    latitude_ = finalLatitude_ = Request.Latitude;
    longitude_ = finalLongitude_ = Request.Longitude;
    phone_ = Request.Phone;
    return ApplyLookupRule(kind_, Request.HasCoordinates(), !phone_.isEmpty());
}

void TAtlasMateView::GetLocation(std::int32_t& Latitude, std::int32_t& Longitude) const {
    Latitude = finalLatitude_;
    Longitude = finalLongitude_;
}

bool TAtlasMateView::bindLibraries() {
    libraries_.SetProgramFolder(programFolder_);
    libraries_.SetOwnerWindow(OwnerWindow());
    return libraries_.LoadAtlasLibrary() == LibraryResult::Loaded &&
           libraries_.LoadAddressLibrary() == LibraryResult::Loaded;
}

// Where the map opens: the request's position, or what the look-up finds for the number
// (approximate places after their message); none when there is nothing to show.
std::optional<TAtlasMesh> TAtlasMateView::startMesh() {
    if (kind_ == 0)
        return libraries_.MeshFromPosition(latitude_, longitude_);
    TAtlasMesh mesh{};
    const std::int32_t code =
        libraries_.FindByPhone(phone_, mapProgramsFound().AtlasMateDataFolder, mesh);
    if (code != 0 && code != 1)
        return std::nullopt;
    return mesh;
}

void TAtlasMateView::ShowMap() {
    if (bindLibraries()) {
        if (std::optional<TAtlasMesh> mesh = startMesh();
            mesh && libraries_.CreateMapWindow(this, *mesh) == 0)
            libraries_.PositionFromMesh(*mesh, finalLatitude_, finalLongitude_);
    }
    // The program comes back to the front once the map window has closed.
    if (QWidget* owner = OwnerWindow())
        ForceForegroundWindow(owner->window());
}
