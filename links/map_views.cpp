/*
 * Implements the map-program view: the constructor lays out the request label, latitude and
 * longitude spin boxes, a note and a Close button that accepts. SetLocation stores the request,
 * runs the look-up rule and fills the widgets and the public position. done copies the spin boxes
 * into Latitude and Longitude when the program hands a position back, so GetLocation then gives
 * the user's final position, else the one the request gave.
 */
#include "links/map_views.h"

#include "common/app/program_state.h"
#include "links/close_button.h"
#include "links/map_detection.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Milliseconds of arc: a latitude within ±90°, a longitude within ±180°.
constexpr int MaxLatitude = 90 * 3600 * 1000;
// Example: 90° is 324,000,000 and 180° is 648,000,000 milliseconds of arc, both within the range
// of int.
constexpr int MaxLongitude = 180 * 3600 * 1000;

QSpinBox* positionBox(QWidget* parent, const char* name, int limit, bool editable) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-limit, limit);
    box->setSuffix(QStringLiteral(" ミリ秒"));
    // For programs that hand no position back the boxes are read-only, so they keep showing the
    // request's position.
    box->setReadOnly(!editable);
    return box;
}

QString requestText(const TMapSearchParams& location) {
    const QString kind =
        location.Kind == 0 ? QStringLiteral("座標から") : QStringLiteral("電話番号・住所から");
    return QStringLiteral("検索方法：%1\n電話番号：%2\n住所：%3")
        .arg(kind, location.Phone, location.Address);
}

} // namespace

TMapProgramView::TMapProgramView(int MapProgram, QWidget* owner)
    : QDialog(owner), bringsPositionBack_(MapProgramBringsPositionBack(MapProgram)) {
    setObjectName(QStringLiteral("TMapProgramView"));
    // at throws std::out_of_range for a program number past the end of the names.
    setWindowTitle(QString::fromUtf8(MapProgramNames.at(static_cast<std::size_t>(MapProgram))));
    lblRequest = new QLabel(this);
    lblRequest->setObjectName(QStringLiteral("lblRequest"));
    sedLatitude = positionBox(this, "sedLatitude", MaxLatitude, bringsPositionBack_);
    sedLongitude = positionBox(this, "sedLongitude", MaxLongitude, bringsPositionBack_);
    auto* position = new QFormLayout;
    position->addRow(QStringLiteral("緯度"), sedLatitude);
    position->addRow(QStringLiteral("経度"), sedLongitude);
    auto* note = new QLabel(bringsPositionBack_
                                ? QStringLiteral("地図の位置を決めて［閉じる］を押してください")
                                : QStringLiteral("この地図の位置は取り込めません"),
                            this);
    QDialogButtonBox* buttons = closeButtonBox(*this, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRequest);
    layout->addLayout(position);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

int TMapProgramView::SetLocation(const TMapSearchParams& Location) {
    location_ = Location;
    // The rule gets the stored Kind, whether the request has coordinates, the subclass's HasKey
    // and its Variant; the widgets are filled whatever it answers. The spin boxes clamp values
    // outside their range, while Latitude and Longitude keep the request's values until done.
    const int answer =
        ApplyLookupRule(location_.Kind, Location.HasCoordinates(), HasKey(Location), Variant());
    lblRequest->setText(requestText(location_));
    sedLatitude->setValue(Location.Latitude);
    sedLongitude->setValue(Location.Longitude);
    Latitude = Location.Latitude;
    Longitude = Location.Longitude;
    return answer;
}

void TMapProgramView::GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const {
    OutLatitude = Latitude;
    OutLongitude = Longitude;
}

// QDialog sends accept, reject and closing the window through done, so each way of closing reads
// the boxes.
void TMapProgramView::done(int result) {
    // However the view closes, the map's final position is the one it shows.
    if (bringsPositionBack_) {
        Latitude = sedLatitude->value();
        Longitude = sedLongitude->value();
    }
    QDialog::done(result);
}

// Each view fixes its program number, which fixes its title and whether the final position comes
// back.
TProAtlasView::TProAtlasView(QWidget* owner) : TMapProgramView(MapPrograms::ProAtlas2002, owner) {}
TMapFanView::TMapFanView(QWidget* owner) : TMapProgramView(MapPrograms::MapFan, owner) {}
