#pragma once

#include "links/maps/map_programs.h"
#include "links/maps/views/atlas_mate_libraries.h"
#include "links/maps/views/hidden_map_view.h"

// Map link 0: AtlasMate's own map window, opened through its libraries at the request's
// position or at the place its telephone look-up finds; the map's final position comes back.
class TAtlasMateView : public THiddenMapView {
    Q_OBJECT
public:
    explicit TAtlasMateView(QWidget* owner);
    ~TAtlasMateView() override;

    // The folder the libraries are loaded from, ending with "/".
    void SetProgramFolder(const QString& Folder) { programFolder_ = Folder; }
    // Copies the request with the telephone number as the key; answers as the look-up rule.
    int SetLocation(const TMapSearchParams& Request);
    // The final position: the map's when it was shown, else the request's.
    void GetLocation(std::int32_t& Latitude, std::int32_t& Longitude) const;

protected:
    void ShowMap() override;

private:
    bool bindLibraries();
    std::optional<TAtlasMesh> startMesh();

    QString programFolder_;
    std::int32_t kind_ = 0;
    std::int32_t latitude_ = 0, longitude_ = 0;
    QString phone_;
    std::int32_t finalLatitude_ = 0, finalLongitude_ = 0;
    AtlasMateLibraries libraries_;
};
