/*
 * Hosts an embedded map control in a dialog and keeps the chosen position in 1/256 second of arc,
 * while requests and answers use milliseconds of arc. SetLocation stores the request; ShowMap then
 * picks the opening point through requestedPosition, from the coordinates or a separate address
 * object, and selects the most detailed scale the control reports. SelectScale keeps the scale
 * menu, the combo box and scale_ in step. The control's mouse-position event feeds lastMouse_,
 * which the centre-on-mouse entry and rectangle selection read. A double click makes the control's
 * last double-click point the chosen position, and pictures are grabbed from the map window.
 */
#include "links/maps/views/mapfan_view.h"

#include "links/maps/map_location.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace {

// Blue, as the control's Windows colour value 0x00BBGGRR.
constexpr std::uint32_t OutlineColour = 0xFF0000;
constexpr std::int32_t OutlineWidth = 2;

} // namespace

// Creates the control by its class id and delegates. If creation fails, the other constructor gets
// a null control and builds only the toolbar and the menu.
TMapFanView::TMapFanView(QWidget* owner)
    : TMapFanView(owner, createOutsideObjectAs<IMapFanControl>(MapFanControlClassId)) {}

// The base is given the raw pointer before map_ takes ownership. Base classes are initialised
// before members, so control still holds the object when get() runs.
TMapFanView::TMapFanView(QWidget* owner, std::unique_ptr<IMapFanControl> control)
    : TEmbeddedMapView(owner, control.get(), QStringLiteral("MapFanⅣ/Ⅴ")),
      map_(std::move(control)) {
    setObjectName(QStringLiteral("TMapFanView"));
    cbxScale = new QComboBox(this);
    cbxScale->setObjectName(QStringLiteral("cbxScale"));
    // The captions go in index order, so a combo box row is the same number as the scale index
    // SelectScale takes.
    for (const char* caption : MapFanScaleCaptions)
        cbxScale->addItem(QString::fromUtf8(caption));
    AddToolBarWidget(new QLabel(QStringLiteral("地図縮尺"), this));
    AddToolBarWidget(cbxScale);
    buildMenu();
    // QComboBox::activated fires only on a user choice, so SelectScale's own setCurrentIndex does
    // not call back into it.
    connect(cbxScale, &QComboBox::activated, this, &TMapFanView::SelectScale);
    // Without a control, the dialog keeps its toolbar and menu and skips all control setup.
    if (!map_)
        return;
    resize(640, 480);
    map_->OpenMap();
    map_->SetBContainerMenu(true);
    map_->SetLineColor(OutlineColour);
    map_->SetLineWidth(OutlineWidth);
    MapControlEvents events;
    // The control reports the mouse as text; mousePosition turns it into 1/256 second, longitude
    // first.
    events.MousePosition = [this](const QString& longitude, const QString& latitude) {
        mousePosition(longitude, latitude);
    };
    map_->SetEvents(std::move(events));
}

// The view is detached from the control first. The map is then closed while map_ still owns the
// control, which is destroyed after this body.
TMapFanView::~TMapFanView() {
    DetachControl();
    if (map_)
        map_->CloseMap();
}

void TMapFanView::buildMenu() {
    pmnMap = new QMenu(this);
    pmnMap->setObjectName(QStringLiteral("pmnMap"));
    mnuCentreOnChosen = pmnMap->addAction(QStringLiteral("中心を選択位置にする"));
    mnuMouseToCentre = pmnMap->addAction(QStringLiteral("マウス位置を中心にする"));
    pmnMap->addSeparator();
    // Each item captures its own index, and mnuScales[index] holds the item for the same scale as
    // combo box row index.
    for (int index = 0; index < MapFanScaleCount; ++index) {
        QAction* item = pmnMap->addAction(
            QString::fromUtf8(MapFanScaleCaptions[static_cast<std::size_t>(index)]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, index] { SelectScale(index); });
        mnuScales[static_cast<std::size_t>(index)] = item;
    }
    // Both entries read the fields when triggered, so they use the position chosen or the mouse
    // seen at that moment.
    connect(mnuCentreOnChosen, &QAction::triggered, this,
            [this] { map_->CenterOn(chosenLongitude256_, chosenLatitude256_); });
    connect(mnuMouseToCentre, &QAction::triggered, this,
            [this] { map_->CenterOn(lastMouse_.first, lastMouse_.second); });
}

// Both the request copy and the chosen position get the converted values, so GetLocation answers
// the request's own coordinates when the user chooses nothing.
int TMapFanView::SetLocation(const TMapSearchParams& Request) {
    kind_ = Request.Kind;
    latitude256_ = chosenLatitude256_ = MillisecondsToArc256(Request.Latitude);
    longitude256_ = chosenLongitude256_ = MillisecondsToArc256(Request.Longitude);
    address_ = Request.Address;
    return ApplyLookupRule(kind_, Request.HasCoordinates(), !address_.isEmpty());
}

void TMapFanView::GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const {
    OutLatitude = Arc256ToMilliseconds(chosenLatitude256_);
    OutLongitude = Arc256ToMilliseconds(chosenLongitude256_);
}

// Returns {0, 0} when the address object cannot be created; requestedPosition and ShowMap treat a
// zero coordinate as no position.
TMapFanView::MapPoint TMapFanView::addressPosition() {
    const std::unique_ptr<IMapFanAddress> control =
        createOutsideObjectAs<IMapFanAddress>(MapFanAddressClassId);
    if (!control)
        return {};
    control->SetAddress(address_.trimmed());
    return {control->Longitude(), control->Latitude()};
}

// Where the map opens, in 1/256 second: the coordinates or the address, in the order the
// request asks for.
TMapFanView::MapPoint TMapFanView::requestedPosition() {
    // Both values must be nonzero: latitude 0 with any longitude counts as no coordinates.
    const bool hasCoordinates = latitude256_ != 0 && longitude256_ != 0;
    const MapPoint coordinates{longitude256_, latitude256_};
    // Kind 0 tries the coordinates first and takes the address answer as it comes. Other kinds try
    // the address first and keep it only if both values are positive. For example, an address
    // answer of (0, 123) is dropped and the coordinates are used.
    if (kind_ == 0) {
        if (hasCoordinates)
            return coordinates;
        return address_.isEmpty() ? MapPoint() : addressPosition();
    }
    if (!address_.isEmpty()) {
        const MapPoint found = addressPosition();
        if (found.first > 0 && found.second > 0)
            return found;
    }
    return hasCoordinates ? coordinates : MapPoint();
}

void TMapFanView::ShowMap() {
    const MapPoint position = requestedPosition();
    // A zero in either value leaves the control's own view and the chosen position as they are.
    if (position.first != 0 && position.second != 0) {
        map_->SetSzLatitude(map_->LatitudeText(position.second));
        map_->SetSzLongitude(map_->LongitudeText(position.first));
        chosenLongitude256_ = position.first;
        chosenLatitude256_ = position.second;
    }
    // The reset makes SelectScale treat the next choice as the first, so no earlier menu item is
    // unchecked.
    scale_ = -1;
    // A negative index, when the mask has no scale, leaves the scale unselected.
    const int index = MostDetailedScale(map_->ScaleMask());
    if (index >= 0)
        SelectScale(index);
}

void TMapFanView::SelectScale(int index) {
    if (!map_ || index < 0 || index >= MapFanScaleCount)
        return;
    // The earlier item is unchecked before the new one is checked, so one item at most stays
    // checked.
    if (scale_ >= 0)
        mnuScales[static_cast<std::size_t>(scale_)]->setChecked(false);
    mnuScales[static_cast<std::size_t>(index)]->setChecked(true);
    cbxScale->setCurrentIndex(index);
    scale_ = index;
    // The control takes the scale as its mask bit, not as the index.
    map_->ShowScale(MapFanScaleBit(index));
    update();
}

void TMapFanView::mousePosition(const QString& longitude, const QString& latitude) {
    lastMouse_ = {map_->LongitudeFromText(longitude), map_->LatitudeFromText(latitude)};
}

void TMapFanView::MapDoubleClicked() {
    map_->LastDoubleClick(chosenLongitude256_, chosenLatitude256_);
    map_->CenterOn(chosenLongitude256_, chosenLatitude256_);
}

bool TMapFanView::eventFilter(QObject* watched, QEvent* event) {
    // Only a context menu on the control's window is taken; returning true keeps the event from
    // going further.
    if (map_ && watched == MapWindow() && event->type() == QEvent::ContextMenu) {
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return TEmbeddedMapView::eventFilter(watched, event);
}

// Only the scales the map has at this place can be chosen.
void TMapFanView::showMenu(const QPoint& globalPosition) {
    // The mask is read each time the menu opens, because the available scales change with the
    // place shown.
    const std::uint32_t mask = map_->ScaleMask();
    for (int index = 0; index < MapFanScaleCount; ++index)
        mnuScales[static_cast<std::size_t>(index)]->setEnabled((mask & MapFanScaleBit(index)) != 0);
    pmnMap->popup(globalPosition);
}

void TMapFanView::SetSelectionMode(bool down) {
    map_->SetNoMove(down);
}

// Both corners start as the last mouse position in map units. The pixel position is returned
// unchanged for the base's rubber band.
QPoint TMapFanView::SelectionStart(const QPoint& eventPosition) {
    firstCorner_ = currentCorner_ = lastMouse_;
    return eventPosition;
}

// The control draws the finished outline through the corners' map positions.
void TMapFanView::SelectionFinished() {
    // The second corner is the mouse position at release. The view does not draw the finished
    // selection itself, so the control's polygon is the outline shown.
    currentCorner_ = lastMouse_;
    map_->DrawPolygon(SelectionOutline(firstCorner_, currentCorner_));
    cbxScale->setFocus();
}

void TMapFanView::SelectionDropped() {
    map_->CloseMap();
}

// The map's window as it shows, without the control's spot over a selection, with the
// attribution at its top-left corner.
QImage TMapFanView::MapPicture() {
    QWidget* window = MapWindow();
    QImage picture;
    if (HasSelection()) {
        // The spot is hidden and the map refreshed before grabbing, then shown and refreshed
        // again, so only the grabbed picture lacks it.
        map_->SetBDispSpot(false);
        map_->Refresh();
        picture = window->grab(Selection()).toImage();
        map_->SetBDispSpot(true);
        map_->Refresh();
    } else {
        picture = window->grab().toImage();
    }
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The baseline sits at ascent + 1, so the text's top is about one pixel below the image's top
    // and two pixels from its left.
    painter.drawText(QPoint(2, painter.fontMetrics().ascent() + 1),
                     QStringLiteral("(c) Increment P Corporation."));
    return picture;
}

void TMapFanView::CopyToClipboard() {
    const QImage picture = MapPicture();
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is emptied before the image is set, so no earlier formats stay beside it.
    clipboard->clear();
    clipboard->setImage(picture);
}

QString TMapFanView::PrintTitle() const {
    return QStringLiteral("MapFan 地図");
}
