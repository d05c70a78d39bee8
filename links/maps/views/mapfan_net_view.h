#pragma once

#include "links/maps/map_controls.h"
#include "links/maps/map_programs.h"
#include "links/maps/views/hidden_map_view.h"
#include "links/outside_objects.h"

#include <memory>

// Map links 6 and 7: hand the request to the program's COM object and return at once; no
// position comes back. The twins differ only in the class id and the product's name.
class TMapFanComView : public THiddenMapView {
    Q_OBJECT
public:
    // Copies the request, converts its coordinates to 1/256 second and applies the look-up
    // rule with the address as the key; answers as the rule does.
    int SetLocation(const TMapSearchParams& Request);

    // The scale the position is shown at.
    static constexpr std::int32_t PositionScale = 1562;

protected:
    TMapFanComView(QWidget* owner, QString classId, QString productName);
    void ShowMap() override;

private:
    std::int32_t showAddress() const;
    std::int32_t showPosition() const;

    QString classId_;
    QString productName_;
    std::int32_t kind_ = 0;
    std::int32_t latitude_ = 0, longitude_ = 0;       // milliseconds of arc
    std::int32_t latitude256_ = 0, longitude256_ = 0; // 1/256 second of arc
    QString address_;
    std::unique_ptr<IMapFanLink> link_;
};

class TMapFanNetView : public TMapFanComView {
    Q_OBJECT
public:
    explicit TMapFanNetView(QWidget* owner);
};

class TMapFanPLANView : public TMapFanComView {
    Q_OBJECT
public:
    explicit TMapFanPLANView(QWidget* owner);
};
