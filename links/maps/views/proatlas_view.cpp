/*
 * Hosts an embedded map control whose maps come in areas, each with layers of different scale, and
 * keeps the chosen position in milliseconds of arc in Latitude and Longitude. Construction lists
 * the areas and adds two commands to the control's own menu, whose notifications reach
 * menuCommand. ShowMap tries every area against the address search and the request's coordinates,
 * keeps the most detailed answer of each kind, lets PickMapArea choose by the request's kind, and
 * lists that area's layers. Layer changes always drop a selection, and scrolling drops it when the
 * window centre has moved. Pictures travel through the clipboard because the control copies its
 * map there.
 */
#include "links/maps/views/proatlas_view.h"

#include "links/maps/map_location.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <algorithm>

namespace {

// Passed as the first argument of AddMenuTop for separator entries, which carry no command and no
// text.
constexpr std::int32_t MenuSeparator = 2048;
// The control's moves: the view's own, and those of its menu commands.
constexpr std::int32_t OwnMove = 3;
constexpr std::int32_t MenuMove = 4;

// Keeps a count the control answers within 0 to MaxItems; for example, -3 gives 0 and 5000 gives
// 1000.
std::int32_t bounded(std::int32_t count) {
    return std::clamp(count, 0, TProAtlasView::MaxItems);
}

} // namespace

TProAtlasView::TProAtlasView(QWidget* owner)
    : TProAtlasView(owner, createOutsideObjectAs<IProAtlasMapControl>(ProAtlasControlClassId)) {}

// The base is given the raw pointer before map_ takes ownership, which is sound because bases are
// initialised before members.
TProAtlasView::TProAtlasView(QWidget* owner, std::unique_ptr<IProAtlasMapControl> control)
    : TEmbeddedMapView(owner, control.get(), QStringLiteral("プロアトラス2002")),
      map_(std::move(control)) {
    setObjectName(QStringLiteral("TProAtlasView"));
    cbxArea = new QComboBox(this);
    cbxArea->setObjectName(QStringLiteral("cbxArea"));
    cbxLayer = new QComboBox(this);
    cbxLayer->setObjectName(QStringLiteral("cbxLayer"));
    AddToolBarWidget(new QLabel(QStringLiteral("地域"), this));
    AddToolBarWidget(cbxArea);
    AddToolBarWidget(new QLabel(QStringLiteral("地図階層"), this));
    AddToolBarWidget(cbxLayer);
    // activated fires only on a user choice, so the view's own setCurrentIndex calls do not run
    // these handlers.
    connect(cbxArea, &QComboBox::activated, this, &TProAtlasView::cbxAreaChange);
    connect(cbxLayer, &QComboBox::activated, this, &TProAtlasView::cbxLayerChange);
    if (!map_)
        return;
    resize(640, 480);
    MapControlEvents events;
    events.LayerChanged = [this] { DropSelection(); };
    events.MapScrolled = [this] { mapScrolled(); };
    map_->SetEvents(std::move(events));
    // areaCodes_[i] is filled alongside combo box row i, which selectArea and cbxAreaChange depend
    // on.
    fillAreas();
    addMenuEntries();
}

// The control goes before the dialog frees its children.
TProAtlasView::~TProAtlasView() {
    DetachControl();
}

void TProAtlasView::fillAreas() {
    const std::int32_t count = bounded(map_->AreaCount());
    for (std::int32_t index = 0; index < count; ++index) {
        cbxArea->addItem(map_->AreaTitle(index));
        areaCodes_.push_back(map_->AreaItemCode(index));
    }
}

// Each entry goes on top, so the menu starts with "中心を選択位置にする".
void TProAtlasView::addMenuEntries() {
    map_->AddMenuTop(MenuSeparator, 0, QString());
    map_->AddMenuTop(0, ChooseMousePositionCommand, QStringLiteral("マウス位置を中心にする"));
    map_->AddMenuTop(MenuSeparator, 0, QString());
    map_->AddMenuTop(0, CentreOnChosenCommand, QStringLiteral("中心を選択位置にする"));
    // Every command from the control's menu reaches menuCommand, which acts only on the two added
    // here.
    map_->SetNotifyWnd([this](std::int32_t command) { menuCommand(command); });
}

int TProAtlasView::SetLocation(const TMapSearchParams& Request) {
    kind_ = Request.Kind;
    // The request's coordinates are kept apart, because ShowMap overwrites the chosen position
    // with what it finds.
    requestLatitude_ = Latitude = Request.Latitude;
    requestLongitude_ = Longitude = Request.Longitude;
    address_ = Request.Address;
    return ApplyLookupRule(kind_, Request.HasCoordinates(), !address_.isEmpty());
}

void TProAtlasView::GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const {
    OutLatitude = Latitude;
    OutLongitude = Longitude;
}

// Asks the control for the map position at the window's centre pixel; a 640 × 480 window asks
// about (320, 240). The pair is latitude first.
std::pair<std::int32_t, std::int32_t> TProAtlasView::centrePosition() {
    const QRect area = MapWindow()->rect();
    std::int32_t latitude = 0, longitude = 0;
    map_->MapPosition(area.width() / 2, area.height() / 2, longitude, latitude);
    return {latitude, longitude};
}

// The area's answer to the address: the place the search found, at the window's centre.
MapAreaResult TProAtlasView::addressResult(int area) {
    // The search is cleared and its results kept hidden for each area, so no earlier answer
    // carries over and nothing is drawn on the map.
    map_->SearchClear();
    map_->SetSearchKind(0);
    map_->SetSearchAddress(address_);
    map_->SetSearchVisibleResult(false);
    const std::int32_t code = map_->Search();
    // Codes 0 and 7 are taken as found; any other code gives an empty result, which
    // KeepMoreDetailed is given like any other.
    if (code != 0 && code != 7)
        return {};
    // Moving to the first hit puts it at the window's centre, so centrePosition reads the found
    // place.
    map_->SearchMoveTo(0);
    const auto [latitude, longitude] = centrePosition();
    return {area, map_->LayerScale(), latitude, longitude};
}

void TProAtlasView::ShowMap() {
    MapAreaResult byAddress, byCoordinates;
    // With no address and no coordinates the loop is skipped, nothing is picked, and the first
    // area opens.
    if (!address_.isEmpty() || (requestLatitude_ != 0 && requestLongitude_ != 0)) {
        for (int area = 0; area < areaCodes_.size(); ++area) {
            // The area must be set before both the address search and the coordinate test, since
            // each answers for the current area.
            map_->SetAreaCode(areaCodes_[area]);
            if (!address_.isEmpty())
                KeepMoreDetailed(byAddress, addressResult(area));
            // Coordinates the area includes are moved to, so LayerScale reports the scale that
            // area shows them at.
            if (map_->AreaInclude(area, requestLatitude_, requestLongitude_)) {
                map_->MoveMap(requestLatitude_, requestLongitude_, OwnMove);
                KeepMoreDetailed(byCoordinates,
                                 {area, map_->LayerScale(), requestLatitude_, requestLongitude_});
            }
        }
    }
    if (const MapAreaResult* picked = PickMapArea(kind_, byAddress, byCoordinates)) {
        selectArea(picked->area);
        // The picked scale is set before the move, so the move lands at the remembered detail.
        map_->SetLayerScale(picked->scale);
        Latitude = picked->latitude;
        Longitude = picked->longitude;
        map_->MoveMap(Latitude, Longitude, OwnMove);
    } else {
        // Nothing found: the first area's own view.
        selectArea(0);
        // The chosen position becomes whatever the first area shows at its centre.
        std::tie(Latitude, Longitude) = centrePosition();
    }
    // Layers are listed after the area is final, because each area has its own layers.
    FillLayers();
    RepaintOverlay();
}

void TProAtlasView::selectArea(int index) {
    if (index < 0 || index >= areaCodes_.size())
        return;
    cbxArea->setCurrentIndex(index);
    map_->SetAreaCode(areaCodes_[index]);
}

// Rebuilds the layer list for the current area and selects the row whose scale and id both match
// the control's current layer. With no match, the first layer is applied to the control; with no
// layers, nothing is selected.
void TProAtlasView::FillLayers() {
    cbxLayer->clear();
    layerScales_.clear();
    layerIds_.clear();
    const std::int32_t count = bounded(map_->LayerCount());
    for (std::int32_t index = 0; index < count; ++index) {
        cbxLayer->addItem(map_->LayerTitle(index));
        layerScales_.push_back(map_->LayerItemScale(index));
        layerIds_.push_back(map_->LayerItemID(index));
    }
    const std::int32_t scale = map_->LayerScale();
    const std::int16_t id = map_->LayerID();
    for (std::size_t index = 0; index < layerScales_.size(); ++index) {
        if (layerScales_[index] == scale && layerIds_[index] == id) {
            cbxLayer->setCurrentIndex(static_cast<int>(index));
            return;
        }
    }
    if (layerScales_.empty())
        return;
    cbxLayer->setCurrentIndex(0);
    map_->SetLayerScale(layerScales_[0]);
    map_->SetLayerID(layerIds_[0]);
}

// The new area is moved to the chosen position and its layers listed, so the position survives an
// area change.
void TProAtlasView::cbxAreaChange(int index) {
    if (!map_ || index < 0 || index >= areaCodes_.size())
        return;
    map_->SetAreaCode(areaCodes_[index]);
    map_->MoveMap(Latitude, Longitude, OwnMove);
    FillLayers();
}

void TProAtlasView::cbxLayerChange(int index) {
    if (!map_ || index < 0 || static_cast<std::size_t>(index) >= layerScales_.size())
        return;
    map_->ShowLayer(layerScales_[static_cast<std::size_t>(index)],
                    layerIds_[static_cast<std::size_t>(index)]);
}

// The mouse command first makes the mouse position the chosen one; both commands then centre on
// the chosen position. For example, 1001 chooses and centres, while 1000 only centres.
void TProAtlasView::menuCommand(std::int32_t command) {
    if (command == ChooseMousePositionCommand)
        chooseMousePosition();
    else if (command != CentreOnChosenCommand)
        return;
    map_->MoveMap(Latitude, Longitude, MenuMove);
    RepaintOverlay();
}

void TProAtlasView::chooseMousePosition() {
    // The chosen position is written straight into Latitude and Longitude.
    map_->MousePosition(Latitude, Longitude);
}

void TProAtlasView::MapDoubleClicked() {
    chooseMousePosition();
}

std::optional<QPoint> TProAtlasView::ChosenPixel() {
    // Latitude 0 is taken as no chosen position, so no pixel is reported.
    if (Latitude == 0)
        return std::nullopt;
    return map_->WindowPosition(Latitude, Longitude);
}

void TProAtlasView::mapScrolled() {
    // The selection is kept only while the window centre equals the one recorded when it was
    // finished.
    if (HasSelection() && centrePosition() != selectionCentre_)
        DropSelection();
    else
        RepaintOverlay();
}

void TProAtlasView::SetSelectionMode(bool down) {
    // The control's mouse scrolling is turned off while the button is down, so dragging draws a
    // selection instead of moving the map.
    map_->SetMouseScroll(!down);
}

// The event position is ignored; the start comes from the control's own mouse position in window
// pixels.
QPoint TProAtlasView::SelectionStart(const QPoint&) {
    std::int32_t x = 0, y = 0;
    map_->MouseWindowPosition(x, y);
    return {x, y};
}

void TProAtlasView::SelectionFinished() {
    // The centre is recorded so mapScrolled can tell whether the map under the selection has
    // moved.
    selectionCentre_ = centrePosition();
}

QRect TProAtlasView::copiedRect() const {
    return HasSelection() ? Selection() : MapWindow()->rect();
}

// The map's picture goes through the clipboard, which is left empty.
QImage TProAtlasView::MapPicture() {
    if (HasSelection()) {
        const QRect rect = copiedRect();
        map_->CopyRect(rect.x(), rect.y(), rect.width(), rect.height());
    } else {
        map_->CopyMap();
    }
    QClipboard* clipboard = QApplication::clipboard();
    const QImage picture = clipboard->image();
    clipboard->clear();
    return picture;
}

// The bitmap with the map positions of its corners as text.
void TProAtlasView::CopyToClipboard() {
    // The bottom-right corner is the last pixel inside the rectangle; a rectangle at (10, 20)
    // sized 100 × 50 reports (10, 20) and (109, 69).
    const QRect rect = copiedRect();
    map_->CopyRect(rect.x(), rect.y(), rect.width(), rect.height());
    std::int32_t topLatitude = 0, leftLongitude = 0, bottomLatitude = 0, rightLongitude = 0;
    map_->MapPosition(rect.x(), rect.y(), leftLongitude, topLatitude);
    map_->MapPosition(rect.x() + rect.width() - 1, rect.y() + rect.height() - 1, rightLongitude,
                      bottomLatitude);
    QClipboard* clipboard = QApplication::clipboard();
    // The control's bitmap is read from the clipboard before setMimeData replaces it; the
    // clipboard takes ownership of data.
    auto* data = new QMimeData;
    data->setImageData(clipboard->image());
    data->setText(MapCornerLine(QStringLiteral("左上"), topLatitude, leftLongitude) +
                  MapCornerLine(QStringLiteral("右下"), bottomLatitude, rightLongitude));
    clipboard->setMimeData(data);
}

QString TProAtlasView::PrintTitle() const {
    return QStringLiteral("プロアトラス地図");
}
