#pragma once

#include "links/maps/views/embedded_map_view.h"

#include <QStringList>
#include <memory>
#include <vector>

class QComboBox;

// Map link 1: the ProAtlas 2002 map control in a dialog. The map opens on the area that shows
// the request's address or coordinates in the most detail; the user chooses a position by
// double click or from the control's menu, changes the area or the layer, and closes; the
// chosen position goes back.
class TProAtlasView : public TEmbeddedMapView {
    Q_OBJECT
public:
    explicit TProAtlasView(QWidget* owner);
    ~TProAtlasView() override;

    // Copies the request; the chosen position starts as its coordinates. Answers as the
    // look-up rule with the address as the key.
    int SetLocation(const TMapSearchParams& Request);
    void GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const;

    // The chosen position, milliseconds of arc.
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;

    QComboBox* cbxArea;
    QComboBox* cbxLayer;

    // The commands the view adds to the control's menu.
    static constexpr std::int32_t CentreOnChosenCommand = 1000;
    static constexpr std::int32_t ChooseMousePositionCommand = 1001;
    // The most areas and layers the view lists; a control answering more is not believed.
    static constexpr std::int32_t MaxItems = 1000;

    void FillLayers();

protected:
    void ShowMap() override;
    void SetSelectionMode(bool down) override;
    QPoint SelectionStart(const QPoint& eventPosition) override;
    void SelectionFinished() override;
    QImage MapPicture() override;
    void CopyToClipboard() override;
    QString PrintTitle() const override;
    void MapDoubleClicked() override;
    std::optional<QPoint> ChosenPixel() override;

private:
    TProAtlasView(QWidget* owner, std::unique_ptr<IProAtlasMapControl> control);
    void fillAreas();
    void addMenuEntries();
    void menuCommand(std::int32_t command);
    void cbxAreaChange(int index);
    void cbxLayerChange(int index);
    void mapScrolled();
    void selectArea(int index);
    void chooseMousePosition();
    MapAreaResult addressResult(int area);
    std::pair<std::int32_t, std::int32_t> centrePosition();
    QRect copiedRect() const;

    std::unique_ptr<IProAtlasMapControl> map_;
    std::int32_t kind_ = 0;
    std::int32_t requestLatitude_ = 0, requestLongitude_ = 0;
    QString address_;
    QStringList areaCodes_;
    std::vector<std::int32_t> layerScales_;
    std::vector<std::int16_t> layerIds_;
    std::pair<std::int32_t, std::int32_t> selectionCentre_{};
};
