#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The decisions of the embedded map views that need no control: which area's result the map
// shows, which MapFan scale is chosen, the selection rectangle and the texts of a copy.

// One area's answer to the request: the area, its layer scale and the position it shows.
struct MapAreaResult {
    int area = -1; // none
    std::int32_t scale = 0;
    std::int32_t latitude = 0, longitude = 0;
    bool found() const { return area >= 0; }
};

// Keeps the candidate when it is the first or more detailed (a smaller scale) than the best so
// far; on a tie the earlier area stays. A candidate that found nothing changes nothing.
void KeepMoreDetailed(MapAreaResult& best, const MapAreaResult& candidate);

// The result the map shows: with Kind 1 the address result when there is one, else the
// coordinate result; with Kind 0 the other way round. Nullptr when neither was found.
const MapAreaResult* PickMapArea(std::int32_t kind, const MapAreaResult& address,
                                 const MapAreaResult& coordinates);

// The twelve MapFan scales, by index: the caption and the control's scale bit.
inline constexpr int MapFanScaleCount = 12;
extern const std::array<const char*, MapFanScaleCount> MapFanScaleCaptions;
std::uint32_t MapFanScaleBit(int index);
// The most detailed scale whose bit is in the mask, or -1 when none is.
int MostDetailedScale(std::uint32_t mask);

// The rectangle between two corners: left and top the smaller, width and height the
// differences.
QRect SelectionRect(const QPoint& first, const QPoint& current);

// The four corners of a selection outline as (longitude, latitude) pairs: the first corner,
// (current longitude, first latitude), the current corner, (first longitude, current latitude).
std::vector<std::pair<std::int32_t, std::int32_t>>
SelectionOutline(const std::pair<std::int32_t, std::int32_t>& first,
                 const std::pair<std::int32_t, std::int32_t>& current);

// One line of a copied map's corner text, ending with CR LF: corner ("左上", "右下"), then
// " 北緯 : 35度40分12.005秒  東経 : 139度45分30.250秒" (positions in milliseconds of arc).
QString MapCornerLine(const QString& corner, std::int32_t latitude, std::int32_t longitude);
