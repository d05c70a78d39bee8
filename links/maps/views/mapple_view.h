#pragma once

#include "links/maps/map_programs.h"
#include "links/maps/views/hidden_map_view.h"
#include "links/outside_objects.h"

#include <array>
#include <memory>

// The automation object "Mapple.Document" of Super Mapple Digital version 1. A failing call
// (the program has been closed) raises EOleError.
class IMappleDocument : public OutsideObject {
public:
    virtual void SetVisible(bool Visible) = 0;
    // Greater than 0 when the address was found.
    virtual std::int32_t MoveAddress(const QString& Address) = 0;
    // Milliseconds of arc.
    virtual bool Move(std::int32_t& Longitude, std::int32_t& Latitude) = 0;
    virtual void SetMapClass(std::int32_t& MapClass) = 0;
    virtual void SetZoom(std::int32_t& Zoom) = 0;
    virtual std::int32_t GetLat() = 0;
    virtual std::int32_t GetLon() = 0;
};

inline const QString MappleDocumentProgId = QStringLiteral("Mapple.Document");

// Map link 8: the launcher's command line (versions 2 and later), or the version 1 automation
// object followed until the program closes, whose final position comes back.
class TMappleView : public THiddenMapView {
    Q_OBJECT
public:
    explicit TMappleView(QWidget* owner);
    ~TMappleView() override;

    // Copies the request; the final position starts as its coordinates. Versions before 4 have
    // no address search when the key is asked first.
    int SetLocation(const TMapSearchParams& Request);

    // The map's final position, milliseconds of arc.
    std::int32_t FinalLatitude = 0;
    std::int32_t FinalLongitude = 0;

protected:
    void ShowMap() override;

private:
    void ShowByCommandLine();
    void ShowByAutomation();
    bool PollPosition();
    QStringList launcherArguments() const;
    bool hasCoordinates() const { return latitude_ != 0 && longitude_ != 0; }

    std::int32_t kind_ = 0;
    std::int32_t latitude_ = 0, longitude_ = 0;
    QString address_;
    std::int32_t mapClass_ = 0;
    std::int32_t mapZoom_ = 100;
    std::array<std::int32_t, 4> callerBounds_{};
    std::unique_ptr<IMappleDocument> document_;
};
