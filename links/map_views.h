#pragma once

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
    // Shows the request. 0 shown; 2 or 3: not enough to search with.
    int SetLocation(const TMapLocation& Location);
    void GetLocation(std::int32_t& OutLatitude, std::int32_t& OutLongitude) const;

    // What the view was given.
    const TMapLocation& Location() const { return location_; }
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
    // 0 when the request can be shown, else the answer of SetLocation.
    virtual int CheckLocation(const TMapLocation&) const { return 0; }

private:
    TMapLocation location_;
    QString programFolder_;
    QWidget* ownerWindow_ = nullptr;
    bool bringsPositionBack_;
};

// AtlasMate searches by telephone number: a request that gives it none to start from is
// answered 2 (searching by number) or 3 (by coordinates, without a position).
class TAtlasMateView : public TMapProgramView {
public:
    explicit TAtlasMateView(QWidget* owner);

protected:
    int CheckLocation(const TMapLocation& Location) const override;
};

class TProAtlasView : public TMapProgramView {
public:
    explicit TProAtlasView(QWidget* owner);
};

class TProAtlasWView : public TMapProgramView {
public:
    explicit TProAtlasWView(QWidget* owner);
};

class TMapFanView : public TMapProgramView {
public:
    explicit TMapFanView(QWidget* owner);
};

class TMapFanNetView : public TMapProgramView {
public:
    explicit TMapFanNetView(QWidget* owner);
};

class TMapFanPLANView : public TMapProgramView {
public:
    explicit TMapFanPLANView(QWidget* owner);
};

class TMappleView : public TMapProgramView {
public:
    explicit TMappleView(QWidget* owner);
};
