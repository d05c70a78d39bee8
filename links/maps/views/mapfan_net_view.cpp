/*
 * Hands a map request to an outside COM object. SetLocation stores the request in both units;
 * ShowMap, run from the hidden view's modal loop, creates the object and asks it to show the
 * address or the position, falling back to the other way. The two subclasses only choose the class
 * id and the product name.
 */
#include "links/maps/views/mapfan_net_view.h"

#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"

TMapFanComView::TMapFanComView(QWidget* owner, QString classId, QString productName)
    : THiddenMapView(owner), classId_(std::move(classId)), productName_(std::move(productName)) {}

TMapFanNetView::TMapFanNetView(QWidget* owner)
    : TMapFanComView(owner, MapFanNetClassId, QStringLiteral("MapFan.net")) {
    setObjectName(QStringLiteral("TMapFanNetView"));
}

TMapFanPLANView::TMapFanPLANView(QWidget* owner)
    : TMapFanComView(owner, MapFanPlannerClassId, QStringLiteral("MapFan PLANNER")) {
    setObjectName(QStringLiteral("TMapFanPLANView"));
}

int TMapFanComView::SetLocation(const TMapSearchParams& Request) {
    kind_ = Request.Kind;
    latitude_ = Request.Latitude;
    longitude_ = Request.Longitude;
    latitude256_ = MillisecondsToArc256(Request.Latitude);
    longitude256_ = MillisecondsToArc256(Request.Longitude);
    address_ = Request.Address;
    return ApplyLookupRule(kind_, Request.HasCoordinates(), !address_.isEmpty());
}

std::int32_t TMapFanComView::showAddress() const {
    // An empty address fails without calling the object, so the caller falls back to the position.
    if (address_.isEmpty())
        return ObjectResult::Fail;
    return link_->ShowAddress(address_);
}

std::int32_t TMapFanComView::showPosition() const {
    // A zero in either coordinate counts as no position.
    if (latitude_ == 0 || longitude_ == 0)
        return ObjectResult::Fail;
    return link_->ShowPosition(longitude256_, latitude256_, PositionScale);
}

void TMapFanComView::ShowMap() {
    link_ = createOutsideObjectAs<IMapFanLink>(classId_);
    // Without the object the message is shown and the view still closes as usual.
    if (!link_) {
        ShowInformation(QStringLiteral("%1 の連携オブジェクトが生成できませんでした\r\n一度 %1 "
                                       "を単体起動させてください")
                            .arg(productName_));
        return;
    }
    try {
        // The way asked first, the other one when the program rejects it.
        if (kind_ == 1) {
            if (showAddress() != ObjectResult::Ok)
                showPosition();
        } else if (showPosition() != ObjectResult::Ok) {
            showAddress();
        }
    } catch (const EOleError&) {
        ShowInformation(
            QStringLiteral("%1 が表示できませんでした\r\n%1 のインストール状況を確認してください")
                .arg(productName_));
    }
}
