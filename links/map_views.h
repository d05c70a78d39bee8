#pragma once

#include "links/map_location.h"
#include "links/map_programs.h"

#include <QDialog>

class QLabel;
class QSpinBox;

// The view of a map program over a request, shown modally by its caller. The desktop map
// programs do not exist for this platform: the view shows the request it was given and the
// position the map is on, which the user may move; views of programs that hand a position back
// keep the final one for their caller to read after the view closed.
class TMapProgramView : public QDialog {
    Q_OBJECT
public:
    void SetProgramFolder(const QString& Folder) { programFolder_ = Folder; }
    void SetOwnerWindow(QWidget* Window) { ownerWindow_ = Window; }
    // Shows the request after the look-up rule; answers as the rule does (2 to 4: nothing to
    // search with).
    int SetLocation(const TMapSearchParams& Location);
    void GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const;

    // What the view was given.
    const TMapSearchParams& Location() const { return location_; }
    const QString& ProgramFolder() const { return programFolder_; }
    QWidget* OwnerWindow() const { return ownerWindow_; }

    // The final map position, milliseconds of arc.
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;

    QLabel* lblRequest;
    QSpinBox* sedLatitude;
    QSpinBox* sedLongitude;

    void done(int result) override;

protected:
    TMapProgramView(int MapProgram, QWidget* owner);
    // What the program searches by when it does not search the coordinates.
    virtual bool HasKey(const TMapSearchParams& Location) const {
        return !Location.Address.isEmpty();
    }
    virtual LookupVariant Variant() const { return {}; }

private:
    TMapSearchParams location_;
    QString programFolder_;
    QWidget* ownerWindow_ = nullptr;
    bool bringsPositionBack_;
};

class TProAtlasView : public TMapProgramView {
public:
    explicit TProAtlasView(QWidget* owner);
};

class TMapFanView : public TMapProgramView {
public:
    explicit TMapFanView(QWidget* owner);
};
