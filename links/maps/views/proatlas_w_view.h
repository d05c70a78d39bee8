#pragma once

#include "links/maps/map_program_library.h"
#include "links/maps/map_programs.h"
#include "links/maps/views/hidden_map_view.h"
#include "links/outside_objects.h"

#include <QPointer>
#include <array>
#include <memory>

// The automation object of ProAtlas W/SV, late-bound by name. A call that fails (the program
// is not ready, or has been closed) raises EOleError.
class IProAtlasWMap : public OutsideObject {
public:
    // The program's main window; gone once the program has closed.
    virtual QPointer<QWidget> hwndMain() = 0;
    // Degree texts (FormatDegMinSec).
    virtual void MoveTo(const QString& Latitude, const QString& Longitude) = 0;
    virtual bool AddressSearch(const QString& Address) = 0;
    virtual std::int32_t NumLayer() = 0;
    virtual QString LayerName(std::int32_t Index) = 0;
    virtual bool ChangeLayer(const QString& Name) = 0;
    virtual void SetEnableAddedText(bool Enable) = 0;
    virtual void SetEnableMark(bool Enable) = 0;
    // The program posts an event of type Message to Window when the user sets a mark.
    virtual void SetEventWindow(QObject* Window, int Message) = 0;
    // Degree texts of the last mark.
    virtual QString MarkLatitude() = 0;
    virtual QString MarkLongitude() = 0;
    // The map's position, milliseconds of arc.
    virtual std::int32_t LatitudeOfMap() = 0;
    virtual std::int32_t LongitudeOfMap() = 0;
};

// The program ids of the five products, by ProAtlasWProduct (1 to 5).
inline const std::array<QString, 5> ProAtlasWProgIds = {
    QStringLiteral("ProAtlasW.Map"), QStringLiteral("ProAtlasW2.Map"),
    QStringLiteral("ProAtlasW3.Map"), QStringLiteral("ProAtlasSV.Map"),
    QStringLiteral("ProAtlasSV2.Map")};

// Map link 2: the request is handed to ProAtlas W/SV through its automation object, then the
// view follows the program until it closes. Products 1 and 2 give back the last mark the user
// set, products 3 to 5 the map's last position.
class TProAtlasWView : public THiddenMapView {
    Q_OBJECT
public:
    explicit TProAtlasWView(QWidget* owner);
    ~TProAtlasWView() override;

    // The folder the exit-hook library is loaded from, ending with "/".
    void SetProgramFolder(const QString& Folder) { programFolder_ = Folder; }
    // Copies the request; ProAtlas W (product 1) has no address search when the key is asked
    // first. Answers as the look-up rule.
    int SetLocation(const TMapSearchParams& Request);
    // The mark's position (products 1, 2) or the polled one (3 to 5); the request's until then.
    void GetLocation(std::int32_t& Latitude, std::int32_t& Longitude) const;

    // The most layers the view tries; a program answering more is not believed.
    static constexpr std::int32_t MaxLayers = 1000;

protected:
    void ShowMap() override;
    void customEvent(QEvent* event) override;

private:
    bool waitForMainWindow();
    void showPosition();
    void chooseLayer();
    bool PollPosition();
    void beginExitHook();
    void endExitHook();
    bool hasCoordinates() const { return !latitudeText_.isEmpty() && !longitudeText_.isEmpty(); }

    QString programFolder_;
    std::int32_t product_ = 0;
    std::int32_t kind_ = 0;
    std::int32_t latitude_ = 0, longitude_ = 0;
    QString latitudeText_, longitudeText_;
    QString address_;
    bool exitHookRequested_ = false;
    QString markLatitude_, markLongitude_;
    std::int32_t polledLatitude_ = 0, polledLongitude_ = 0;
    std::unique_ptr<IProAtlasWMap> map_;
    QPointer<QWidget> mainWindow_;
    MapProgramLibrary exitHook_;
    bool hookActive_ = false;
};
