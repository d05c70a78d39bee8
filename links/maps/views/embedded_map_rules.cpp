/*
 * Stateless helpers for the embedded map views: choosing between two area results, mapping MapFan
 * scale indexes to control bits, building the selection rectangle and outline, and writing the
 * corner lines of a copied map.
 */
#include "links/maps/views/embedded_map_rules.h"

#include <algorithm>
#include <cstdlib>

const std::array<const char*, MapFanScaleCount> MapFanScaleCaptions = {
    "全国図", "1/320万", "1/160万", "1/80万",  "1/40万", "1/20万",
    "1/10万", "1/50000", "1/25000", "1/12500", "1/6250", "詳細図"};

void KeepMoreDetailed(MapAreaResult& best, const MapAreaResult& candidate) {
    if (!candidate.found())
        return;
    if (!best.found() || candidate.scale < best.scale)
        best = candidate;
}

const MapAreaResult* PickMapArea(std::int32_t kind, const MapAreaResult& address,
                                 const MapAreaResult& coordinates) {
    // Any kind other than 1 prefers the coordinate result, not only kind 0.
    const MapAreaResult& first = kind == 1 ? address : coordinates;
    const MapAreaResult& second = kind == 1 ? coordinates : address;
    if (first.found())
        return &first;
    return second.found() ? &second : nullptr;
}

std::uint32_t MapFanScaleBit(int index) {
    // Index 0 gives 0x40000 and index 11 gives 0x20000000, so the bits rise with the index.
    return 0x40000u << index;
}

int MostDetailedScale(std::uint32_t mask) {
    // Scans from the highest index down, so the first set bit found is the most detailed scale; a
    // mask of 0xC0000 (indexes 0 and 1) gives 1.
    for (int index = MapFanScaleCount - 1; index >= 0; --index) {
        if ((mask & MapFanScaleBit(index)) != 0)
            return index;
    }
    return -1;
}

QRect SelectionRect(const QPoint& first, const QPoint& current) {
    // Corners (10, 20) and (4, 30) give left 4, top 20, width 6, height 10; equal corners give an
    // empty rectangle.
    return QRect(std::min(first.x(), current.x()), std::min(first.y(), current.y()),
                 std::abs(current.x() - first.x()), std::abs(current.y() - first.y()));
}

std::vector<std::pair<std::int32_t, std::int32_t>>
SelectionOutline(const std::pair<std::int32_t, std::int32_t>& first,
                 const std::pair<std::int32_t, std::int32_t>& current) {
    // The points go round the rectangle in turn, so joining them in order closes the outline.
    return {first, {current.first, first.second}, current, {first.first, current.second}};
}

namespace {

// 35度40分12.005秒: degrees as a plain number, minutes and seconds as two digits.
QString angleText(std::int32_t milliseconds) {
    // Widened before the absolute value so the lowest int32 does not overflow; the sign goes only
    // in front of the degrees.
    const long long value = std::abs(static_cast<long long>(milliseconds));
    const QString sign = milliseconds < 0 ? QStringLiteral("-") : QString();
    return sign + QString::asprintf("%lld度%.2lld分%.2lld.%.3lld秒", value / 3'600'000,
                                    value % 3'600'000 / 60'000, value % 60'000 / 1'000,
                                    value % 1'000);
}

} // namespace

QString MapCornerLine(const QString& corner, std::int32_t latitude, std::int32_t longitude) {
    return corner + QStringLiteral(" 北緯 : ") + angleText(latitude) + QStringLiteral("  東経 : ") +
           angleText(longitude) + QStringLiteral("\r\n");
}
