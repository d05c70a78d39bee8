#pragma once

#include "base/colorref.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;

// The form of a route program, shown modally by its caller with a start point. The route
// programs do not exist for this platform: the form shows what it was given and whether the
// program is there to search with.
class TRouteForm : public QDialog {
    Q_OBJECT
public:
    QLabel* lblStart;
    QLabel* lblProgram;

protected:
    TRouteForm(int RouteProgram, QWidget* owner);
    void showEvent(QShowEvent* event) override;
    // The start point as the form shows it.
    virtual QString StartText() const = 0;

private:
    int routeProgram_;
};

// 駅すぱあと: folders, the colours and help contexts its own dialogs take, and the start point
// in 1/256 second of arc (both 0: none).
class TExpertMain : public TRouteForm {
    Q_OBJECT
public:
    explicit TExpertMain(QWidget* owner);
    void SetFolders(const QString& Program, const QString& Dictionary);

    QString ProgramFolder, DictionaryFolder;
    std::array<COLORREF, 2> OptionColors{};
    std::int32_t StationHelpContext = 0;
    std::int32_t ConditionHelpContext = 0;
    std::array<std::int32_t, 2> MapHelpContexts{};
    std::int64_t StartLatitude = 0;
    std::int64_t StartLongitude = 0;

protected:
    QString StartText() const override;
};

// 乗換案内: it needs its rail server, which it connects to before it is shown; the start point
// is in milliseconds of arc.
class TNorikaeMain : public TRouteForm {
    Q_OBJECT
public:
    explicit TNorikaeMain(QWidget* owner);
    // False after its own message when the program is not installed.
    bool ConnectRailServer();
    void SetProgramFolder(const QString& Folder) { ProgramFolder = Folder; }

    QString ProgramFolder;
    std::array<std::int32_t, 3> SubHelpContexts{};
    std::int32_t StartLatitude = 0;
    std::int32_t StartLongitude = 0;

protected:
    QString StartText() const override;
};
