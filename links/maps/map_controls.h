#pragma once

#include "links/outside_objects.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

// The map controls the embedded map views host. They belong to the map programs and are made
// by the outside-object factory under their class ids; the program registers none, so on a
// machine without the program a view cannot make its control. Each control is a widget: the
// views read its mouse, double-click, context-menu and paint events from that widget, and the
// control reports what only it knows through MapControlEvents.

// What a control reports besides its widget's events.
struct MapControlEvents {
    std::function<void()> LayerChanged; // ProAtlas 2002
    std::function<void()> MapScrolled;  // ProAtlas 2002
    // The map position under the mouse, as the control's texts of longitude and latitude.
    std::function<void(const QString& Longitude, const QString& Latitude)> MousePosition; // MapFan
};

class MapControl : public OutsideObject {
public:
    // The control's window, which the view places in its layout.
    virtual QWidget* hWnd() = 0;
    virtual void SetEvents(MapControlEvents Events) = 0;
};

// The ProAtlas 2002 map control. Positions are milliseconds of arc.
class IProAtlasMapControl : public MapControl {
public:
    virtual void SetAreaCode(const QString& Code) = 0;
    // A smaller value is a more detailed layer.
    virtual std::int32_t LayerScale() = 0;
    virtual void SetLayerScale(std::int32_t Scale) = 0;
    virtual std::int16_t LayerID() = 0;
    virtual void SetLayerID(std::int16_t Id) = 0;
    virtual void SetMouseScroll(bool Scroll) = 0;

    // The area collection (dispatch property 2).
    virtual std::int32_t AreaCount() = 0;
    virtual QString AreaTitle(std::int32_t Index) = 0;
    virtual QString AreaItemCode(std::int32_t Index) = 0;
    virtual bool AreaInclude(std::int32_t Index, std::int32_t Latitude, std::int32_t Longitude) = 0;
    // The layer collection (dispatch property 3).
    virtual std::int32_t LayerCount() = 0;
    virtual QString LayerTitle(std::int32_t Index) = 0;
    virtual std::int32_t LayerItemScale(std::int32_t Index) = 0;
    virtual std::int16_t LayerItemID(std::int32_t Index) = 0;

    // The control's context menu (dispatch property 7): an entry inserted at the top, and
    // where the commands of added entries go.
    virtual void AddMenuTop(std::int32_t Flags, std::int32_t CommandId, const QString& Caption) = 0;
    virtual void SetNotifyWnd(std::function<void(std::int32_t CommandId)> Notify) = 0;

    // The address search (dispatch property 25): Search gives 0 or 7 when found.
    virtual void SearchClear() = 0;
    virtual void SetSearchKind(std::int32_t Kind) = 0;
    virtual void SetSearchAddress(const QString& Address) = 0;
    virtual void SetSearchVisibleResult(bool Visible) = 0;
    virtual std::int32_t Search() = 0;
    virtual void SearchMoveTo(std::int32_t Index) = 0;

    // DispID 101: mode 3 for the view's own moves, 4 for its context-menu commands.
    virtual void MoveMap(std::int32_t Latitude, std::int32_t Longitude, std::int32_t Mode) = 0;
    // DispID 104: the map position under the mouse.
    virtual void MousePosition(std::int32_t& Latitude, std::int32_t& Longitude) = 0;
    // DispID 107: the window position of the mouse.
    virtual void MouseWindowPosition(std::int32_t& X, std::int32_t& Y) = 0;
    // DispID 108 and 109: window position of a map position, and back.
    virtual QPoint WindowPosition(std::int32_t Latitude, std::int32_t Longitude) = 0;
    virtual void MapPosition(std::int32_t X, std::int32_t Y, std::int32_t& Longitude,
                             std::int32_t& Latitude) = 0;
    // DispID 129 and 130: the whole map, or a rectangle of it, to the clipboard as a bitmap.
    virtual void CopyMap() = 0;
    virtual void CopyRect(std::int32_t X, std::int32_t Y, std::int32_t Width,
                          std::int32_t Height) = 0;
    // DispID 147.
    virtual void ShowLayer(std::int32_t Scale, std::int16_t Id) = 0;
};

// The MapFan map control. Positions are 1/256 second of arc.
class IMapFanControl : public MapControl {
public:
    virtual void SetSzLatitude(const QString& Latitude) = 0;
    virtual void SetSzLongitude(const QString& Longitude) = 0;
    virtual void SetBContainerMenu(bool ContainerMenu) = 0;
    // A Windows colour value 0x00BBGGRR.
    virtual void SetLineColor(std::uint32_t Colour) = 0;
    virtual void SetLineWidth(std::int32_t Width) = 0;
    virtual void SetNoMove(bool NoMove) = 0;
    virtual void SetBDispSpot(bool DispSpot) = 0;
    // DispID 130 opens the map; DispID 26 closes it and clears a drawn polygon.
    virtual void OpenMap() = 0;
    virtual void CloseMap() = 0;
    // DispID 40, 39: a latitude, longitude to its text form; DispID 21, 20: back.
    virtual QString LatitudeText(std::int32_t Latitude) = 0;
    virtual QString LongitudeText(std::int32_t Longitude) = 0;
    virtual std::int32_t LatitudeFromText(const QString& Text) = 0;
    virtual std::int32_t LongitudeFromText(const QString& Text) = 0;
    // DispID 45: the position of the last double click.
    virtual void LastDoubleClick(std::int32_t& Longitude, std::int32_t& Latitude) = 0;
    // DispID 47.
    virtual void CenterOn(std::int32_t Longitude, std::int32_t Latitude) = 0;
    // DispID 48: the scale bits available at the current position; DispID 49 shows one.
    virtual std::uint32_t ScaleMask() = 0;
    virtual void ShowScale(std::uint32_t ScaleBit) = 0;
    // DispID 23: a closed outline through (longitude, latitude) pairs.
    virtual void DrawPolygon(const std::vector<std::pair<std::int32_t, std::int32_t>>& Points) = 0;
    // DispID -550.
    virtual void Refresh() = 0;
};

// The hidden MapFan address control: the position of an address, 1/256 second of arc.
class IMapFanAddress : public OutsideObject {
public:
    virtual void SetAddress(const QString& Address) = 0;
    virtual std::int32_t Latitude() = 0;
    virtual std::int32_t Longitude() = 0;
};

inline const QString ProAtlasControlClassId =
    QStringLiteral("{82CDC803-8597-11D2-9F9D-00A0C93D6D15}");
inline const QString MapFanControlClassId =
    QStringLiteral("{35F8BEAB-F1E6-11CF-B92C-008029E4B5DD}");
inline const QString MapFanAddressClassId =
    QStringLiteral("{495043C3-17B2-11D0-B9E8-00C04FD62D80}");

// The custom interface of the MapFan.net and MapFan PLANNER COM objects: each method answers
// an HRESULT (ObjectResult::Ok on success) and raises EOleError when the call itself fails.
class IMapFanLink : public OutsideObject {
public:
    // Shows a position in 1/256 second of arc at the given scale.
    virtual std::int32_t ShowPosition(std::int32_t Longitude, std::int32_t Latitude,
                                      std::int32_t Scale) = 0;
    virtual std::int32_t ShowAddress(const QString& Address) = 0;
    virtual std::int32_t IsAvailable(bool& Available) = 0;
};
