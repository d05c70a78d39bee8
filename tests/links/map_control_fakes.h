/*
 * Provides widget fakes for the map controls a view embeds, plus an address look-up over a table.
 * FakeProAtlasControl and FakeMapFanControl each implement their interface on a QWidget. They
 * project positions linearly around a centre they keep, paint a grid and add a line to calls for
 * each command a test checks. FakeProAtlasControl works over FakeArea fixtures and a layer list,
 * moving centre and scale when an area is set, an address found or a layer shown.
 * FakeMapFanControl reports the pointer as N/E texts through its events.
 */
#pragma once

#include "links/maps/map_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <vector>

// Fakes of the map controls: widgets with a linear projection around the map's centre, over
// fixture areas, layers and scales. Both record what the view asked of them.

// One ProAtlas area: where it lies (milliseconds of arc), the addresses it finds and at which
// layer scale, and its layers.
struct FakeArea {
    QString title, code;
    QRect bounds; // x longitude, y latitude
    // The layer scale the area opens on; SetAreaCode copies it into layerScale.
    std::int32_t scale = 1000;
    QMap<QString, std::pair<std::int32_t, std::int32_t>> addresses; // latitude, longitude
    // The scale SearchMoveTo switches to once an address is found.
    std::int32_t addressScale = 500;
};

// Kantō and two Tokyo areas that show the same place at the same scale; Osaka finds the
// address "大阪市北区" in more detail than any area shows coordinates.
inline std::vector<FakeArea> FixtureAreas() {
    // Milliseconds of arc in a degree: 3,600 seconds times 1,000.
    constexpr std::int32_t Degree = 3'600'000;
    // QRect's right and bottom are inclusive, so kanto spans longitude 138° to 141° less one unit
    // and latitude 34° to 37° less one unit.
    const QRect kanto(138 * Degree, 34 * Degree, 3 * Degree, 3 * Degree);
    const QRect tokyo(139 * Degree, 35 * Degree, Degree, Degree);
    const QRect osaka(135 * Degree, 34 * Degree, Degree, Degree);
    // All three 東京都港区 points lie inside the Tokyo square, e.g. 128,100,000 / 3,600,000 ≈ 35.58°
    // latitude and 503,100,000 / 3,600,000 ≈ 139.75° longitude. Each area returns a different
    // point, so a test can tell which area answered.
    return {
        {"関東", "KANTO", kanto, 2000, {{"東京都港区", {128'000'000, 503'000'000}}}, 1000},
        {"東京", "TOKYO", tokyo, 500, {{"東京都港区", {128'100'000, 503'100'000}}}, 400},
        {"東京2", "TOKYO2", tokyo, 500, {{"東京都港区", {128'200'000, 503'200'000}}}, 400},
        {"大阪", "OSAKA", osaka, 800, {{"大阪市北区", {124'500'000, 487'500'000}}}, 300},
    };
}

class FakeProAtlasControl : public QWidget, public IProAtlasMapControl {
public:
    std::vector<FakeArea> areas;
    struct Layer {
        QString title;
        std::int32_t scale;
        std::int16_t id;
    };
    // Ordered widest first; LayerItemID hands these ids to the view, which passes them back
    // through ShowLayer.
    std::vector<Layer> layers = {{"広域", 5000, 1}, {"市街", 1000, 2}, {"詳細", 500, 3}};
    std::vector<std::pair<std::int32_t, QString>> menu; // command, caption (top first)
    // Lines for move, copy and layer commands, in call order.
    std::vector<QString> calls;
    QString areaCode;
    std::int32_t centreLatitude = 0, centreLongitude = 0;
    // The widest layer, until an area or a layer sets another.
    std::int32_t layerScale = 5000;
    std::int16_t layerId = 1;
    bool mouseScroll = true;
    // The last pointer position in widget pixels, kept on move and press.
    QPoint mouse;
    MapControlEvents events;

    // Mouse tracking lets mouseMoveEvent fire with no button held, so mouse follows the pointer.
    FakeProAtlasControl() {
        setMouseTracking(true);
        setMinimumSize(200, 150);
    }

    // What the user chose in the control's menu.
    void choose(std::int32_t command) { notify_(command); }
    // Milliseconds of arc per pixel at the current layer.
    std::int32_t msPerPixel() const { return std::max(layerScale / 10, 1); }

    QWidget* hWnd() override { return this; }
    void SetEvents(MapControlEvents e) override { events = std::move(e); }
    // An unknown code is still stored, but centre and scale stay as they were and every later
    // search fails.
    void SetAreaCode(const QString& code) override {
        areaCode = code;
        // A new area opens on its own default view.
        if (const FakeArea* area = current()) {
            layerScale = area->scale;
            centreLatitude = area->bounds.center().y();
            centreLongitude = area->bounds.center().x();
        }
    }
    std::int32_t LayerScale() override { return layerScale; }
    void SetLayerScale(std::int32_t scale) override { layerScale = scale; }
    std::int16_t LayerID() override { return layerId; }
    void SetLayerID(std::int16_t id) override { layerId = id; }
    void SetMouseScroll(bool scroll) override { mouseScroll = scroll; }
    std::int32_t AreaCount() override { return static_cast<std::int32_t>(areas.size()); }
    QString AreaTitle(std::int32_t i) override { return areas[static_cast<std::size_t>(i)].title; }
    QString AreaItemCode(std::int32_t i) override {
        return areas[static_cast<std::size_t>(i)].code;
    }
    // The arguments swap because bounds keeps longitude on the x axis.
    bool AreaInclude(std::int32_t i, std::int32_t latitude, std::int32_t longitude) override {
        return areas[static_cast<std::size_t>(i)].bounds.contains(longitude, latitude);
    }
    std::int32_t LayerCount() override { return static_cast<std::int32_t>(layers.size()); }
    QString LayerTitle(std::int32_t i) override {
        return layers[static_cast<std::size_t>(i)].title;
    }
    std::int32_t LayerItemScale(std::int32_t i) override {
        return layers[static_cast<std::size_t>(i)].scale;
    }
    std::int16_t LayerItemID(std::int32_t i) override {
        return layers[static_cast<std::size_t>(i)].id;
    }
    // Each item is inserted at the front, so the last one added is on top; flags equal to 2048
    // store -1 instead of the command.
    void AddMenuTop(std::int32_t flags, std::int32_t command, const QString& caption) override {
        menu.insert(menu.begin(), {flags == 2048 ? -1 : command, caption});
    }
    void SetNotifyWnd(std::function<void(std::int32_t)> notify) override {
        notify_ = std::move(notify);
    }
    void SearchClear() override { searchAddress_.clear(); }
    void SetSearchKind(std::int32_t) override {}
    void SetSearchAddress(const QString& address) override { searchAddress_ = address; }
    void SetSearchVisibleResult(bool) override {}
    // Returns 0 when the current area lists the address from SetSearchAddress, and 1 otherwise,
    // also when no area has areaCode.
    std::int32_t Search() override {
        const FakeArea* area = current();
        return area && area->addresses.contains(searchAddress_) ? 0 : 1;
    }
    // Used after Search returned 0: centres on the found address and takes the area's
    // addressScale, recording no call.
    void SearchMoveTo(std::int32_t) override {
        const FakeArea* area = current();
        const auto found = area->addresses.value(searchAddress_);
        centreLatitude = found.first;
        centreLongitude = found.second;
        layerScale = area->addressScale;
    }
    // The area code is recorded with the move so a test sees which area it went to; mode is only
    // recorded.
    void MoveMap(std::int32_t latitude, std::int32_t longitude, std::int32_t mode) override {
        calls.push_back(QStringLiteral("move %1 %2 %3 %4")
                            .arg(areaCode)
                            .arg(latitude)
                            .arg(longitude)
                            .arg(mode));
        centreLatitude = latitude;
        centreLongitude = longitude;
        update();
    }
    // Longitude comes before latitude here, matching MapPosition's parameter order.
    void MousePosition(std::int32_t& latitude, std::int32_t& longitude) override {
        MapPosition(mouse.x(), mouse.y(), longitude, latitude);
    }
    void MouseWindowPosition(std::int32_t& x, std::int32_t& y) override {
        x = mouse.x();
        y = mouse.y();
    }
    // Inverse of MapPosition. At scale 5000 (500 per pixel) in a 200×150 widget, a point 1,000
    // east and 1,000 north of the centre lands at (102, 73).
    QPoint WindowPosition(std::int32_t latitude, std::int32_t longitude) override {
        return {width() / 2 + (longitude - centreLongitude) / msPerPixel(),
                height() / 2 - (latitude - centreLatitude) / msPerPixel()};
    }
    // Pixel y grows downward, so latitude falls as y rises.
    void MapPosition(std::int32_t x, std::int32_t y, std::int32_t& longitude,
                     std::int32_t& latitude) override {
        longitude = centreLongitude + (x - width() / 2) * msPerPixel();
        latitude = centreLatitude - (y - height() / 2) * msPerPixel();
    }
    void CopyMap() override { CopyRect(0, 0, width(), height()); }
    void CopyRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override {
        calls.push_back(QStringLiteral("copy %1 %2 %3 %4").arg(x).arg(y).arg(w).arg(h));
        // Grabs the painted widget, so the clipboard holds an image of exactly the requested
        // rectangle.
        QApplication::clipboard()->setImage(grab(QRect(x, y, w, h)).toImage());
    }
    // Records the command, adopts the scale and id, then raises LayerChanged if a handler is set.
    void ShowLayer(std::int32_t scale, std::int16_t id) override {
        calls.push_back(QStringLiteral("layer %1 %2").arg(scale).arg(id));
        layerScale = scale;
        layerId = id;
        if (events.LayerChanged)
            events.LayerChanged();
    }
    // The user drags the map.
    void scrollBy(std::int32_t latitude, std::int32_t longitude) {
        // Moves the centre by the given offsets, then raises MapScrolled so the view reacts as to
        // a drag.
        centreLatitude += latitude;
        centreLongitude += longitude;
        if (events.MapScrolled)
            events.MapScrolled();
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override { mouse = event->position().toPoint(); }
    void mousePressEvent(QMouseEvent* event) override { mouse = event->position().toPoint(); }
    // Paints a 40-pixel grid with the area code and scale in the corner, so a grabbed image shows
    // which view was on.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xE8, 0xF0, 0xD8));
        painter.setPen(QColor(0xB0, 0xC0, 0xA0));
        for (int x = 0; x < width(); x += 40)
            painter.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 40)
            painter.drawLine(0, y, width(), y);
        painter.setPen(Qt::darkGreen);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1  1/%2").arg(areaCode).arg(layerScale));
    }

private:
    // Searches by code; duplicate codes resolve to the earlier area.
    const FakeArea* current() const {
        for (const FakeArea& area : areas) {
            if (area.code == areaCode)
                return &area;
        }
        return nullptr;
    }
    std::function<void(std::int32_t)> notify_;
    QString searchAddress_;
};

// The MapFan control: positions in 1/256 second, texts "N<value>" and "E<value>", 16 units
// to the pixel; the scales of `mask` are available everywhere.
class FakeMapFanControl : public QWidget, public IMapFanControl {
public:
    // Bit 0x40000 shifted by 0, 4 and 8 bits: 0x40000 | 0x400000 | 0x4000000 = 0x4440000.
    std::uint32_t mask = 0x40000u << 8 | 0x40000u << 4 | 0x40000u;
    std::int32_t centreLatitude = 0, centreLongitude = 0;
    std::vector<QString> calls;
    // Points from DrawPolygon as (longitude, latitude), kept until CloseMap.
    std::vector<std::pair<std::int32_t, std::int32_t>> polygon;
    QPoint doubleClicked; // where the last press was, which a double click follows
    MapControlEvents events;
    int* closes = nullptr; // counts the closes where the test can still read it

    FakeMapFanControl() {
        setMouseTracking(true);
        setMinimumSize(200, 150);
    }

    QWidget* hWnd() override { return this; }
    void SetEvents(MapControlEvents e) override { events = std::move(e); }
    // LatitudeFromText drops the leading letter, so "N1000" puts the centre latitude at 1000.
    void SetSzLatitude(const QString& text) override { centreLatitude = LatitudeFromText(text); }
    void SetSzLongitude(const QString& text) override { centreLongitude = LongitudeFromText(text); }
    void SetBContainerMenu(bool on) override { calls.push_back(QStringLiteral("menu %1").arg(on)); }
    void SetLineColor(std::uint32_t colour) override {
        calls.push_back(QStringLiteral("colour %1").arg(colour, 0, 16));
    }
    void SetLineWidth(std::int32_t width) override {
        calls.push_back(QStringLiteral("width %1").arg(width));
    }
    void SetNoMove(bool noMove) override {
        calls.push_back(QStringLiteral("nomove %1").arg(noMove));
    }
    void SetBDispSpot(bool spot) override { calls.push_back(QStringLiteral("spot %1").arg(spot)); }
    void OpenMap() override { calls.push_back("open"); }
    // Clears the drawn polygon along with the map.
    void CloseMap() override {
        calls.push_back("close");
        polygon.clear();
        if (closes)
            ++*closes;
    }
    QString LatitudeText(std::int32_t value) override { return "N" + QString::number(value); }
    QString LongitudeText(std::int32_t value) override { return "E" + QString::number(value); }
    std::int32_t LatitudeFromText(const QString& text) override { return text.mid(1).toInt(); }
    std::int32_t LongitudeFromText(const QString& text) override { return text.mid(1).toInt(); }
    void LastDoubleClick(std::int32_t& longitude, std::int32_t& latitude) override {
        longitude = longitudeAt(doubleClicked.x());
        latitude = latitudeAt(doubleClicked.y());
    }
    void CenterOn(std::int32_t longitude, std::int32_t latitude) override {
        calls.push_back(QStringLiteral("centre %1 %2").arg(longitude).arg(latitude));
        centreLongitude = longitude;
        centreLatitude = latitude;
    }
    std::uint32_t ScaleMask() override { return mask; }
    void ShowScale(std::uint32_t bit) override {
        calls.push_back(QStringLiteral("scale %1").arg(bit, 0, 16));
    }
    void DrawPolygon(const std::vector<std::pair<std::int32_t, std::int32_t>>& points) override {
        polygon = points;
    }
    void Refresh() override { calls.push_back("refresh"); }

    // 16 units per pixel: in a 200-wide widget, x = 110 gives the centre longitude plus 160.
    std::int32_t longitudeAt(int x) const { return centreLongitude + (x - width() / 2) * 16; }
    // Pixel y grows downward, so latitude falls as y rises.
    std::int32_t latitudeAt(int y) const { return centreLatitude - (y - height() / 2) * 16; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override { report(event->position().toPoint()); }
    void mousePressEvent(QMouseEvent* event) override {
        doubleClicked = event->position().toPoint();
        report(doubleClicked);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF4, 0xEE, 0xDC));
        painter.setPen(QColor(0xC8, 0xB8, 0x90));
        for (int x = 0; x < width(); x += 32)
            painter.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 32)
            painter.drawLine(0, y, width(), y);
        // Projects the polygon with the same 16-unit scale as longitudeAt and latitudeAt.
        if (!polygon.empty()) {
            painter.setPen(QPen(Qt::blue, 2));
            QPolygon outline;
            for (const auto& [longitude, latitude] : polygon)
                outline << QPoint(width() / 2 + (longitude - centreLongitude) / 16,
                                  height() / 2 - (latitude - centreLatitude) / 16);
            painter.drawPolygon(outline);
        }
    }

private:
    // Reports the pointer as the control's own texts, in the format LatitudeFromText and
    // LongitudeFromText parse back.
    void report(const QPoint& at) {
        if (events.MousePosition)
            events.MousePosition(LongitudeText(longitudeAt(at.x())),
                                 LatitudeText(latitudeAt(at.y())));
    }
};

// The MapFan address control over a table of addresses (1/256 second).
class FakeMapFanAddress : public IMapFanAddress {
public:
    explicit FakeMapFanAddress(const QMap<QString, std::pair<std::int32_t, std::int32_t>>& table)
        : table_(table) {}
    // An address missing from the table gives {0, 0}, since QMap::value returns a
    // default-constructed pair.
    void SetAddress(const QString& address) override { found_ = table_.value(address); }
    std::int32_t Latitude() override { return found_.first; }
    std::int32_t Longitude() override { return found_.second; }

private:
    QMap<QString, std::pair<std::int32_t, std::int32_t>> table_;
    std::pair<std::int32_t, std::int32_t> found_{};
};
