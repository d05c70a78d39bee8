#pragma once

#include "links/maps/views/embedded_map_view.h"

#include <array>
#include <memory>

class QComboBox;
class QMenu;

// Map link 5: the MapFan map control in a dialog. The map opens on the request's coordinates
// or the address control's position at the most detailed scale there; the user chooses a
// position by double click, centres the map from the view's menu, changes the scale, and
// closes; the chosen position goes back.
class TMapFanView : public TEmbeddedMapView {
    Q_OBJECT
public:
    explicit TMapFanView(QWidget* owner);
    ~TMapFanView() override;

    // Copies the request and its coordinates in 1/256 second; the chosen position starts as
    // them. Answers as the look-up rule with the address as the key.
    int SetLocation(const TMapSearchParams& Request);
    // The chosen position in milliseconds of arc.
    void GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const;

    // Shows scale `index` (0 to 11) and checks it in the menu and the combo box.
    void SelectScale(int index);
    // The scale shown, -1 before the first.
    int ScaleIndex() const { return scale_; }

    QComboBox* cbxScale;
    QMenu* pmnMap;
    QAction* mnuCentreOnChosen;
    QAction* mnuMouseToCentre;
    std::array<QAction*, MapFanScaleCount> mnuScales{};

protected:
    void ShowMap() override;
    void SetSelectionMode(bool down) override;
    QPoint SelectionStart(const QPoint& eventPosition) override;
    void SelectionFinished() override;
    void SelectionDropped() override;
    bool DrawsFinishedSelection() const override { return false; }
    QImage MapPicture() override;
    void CopyToClipboard() override;
    QString PrintTitle() const override;
    void MapDoubleClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using MapPoint = std::pair<std::int32_t, std::int32_t>; // longitude, latitude, 1/256 s

    TMapFanView(QWidget* owner, std::unique_ptr<IMapFanControl> control);
    void buildMenu();
    void showMenu(const QPoint& globalPosition);
    MapPoint requestedPosition();
    MapPoint addressPosition();
    void mousePosition(const QString& longitude, const QString& latitude);

    std::unique_ptr<IMapFanControl> map_;
    std::int32_t kind_ = 0;
    std::int32_t latitude256_ = 0, longitude256_ = 0;
    QString address_;
    std::int32_t chosenLatitude256_ = 0, chosenLongitude256_ = 0;
    int scale_ = -1;
    MapPoint lastMouse_{};
    MapPoint firstCorner_{}, currentCorner_{};
};
