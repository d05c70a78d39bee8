// Shows an embedded map view over the fake of its map control, to look at it and click
// through it with the mouse and the keyboard (not run by ctest):
//
//   map_views_look proatlas|mapfan
//
// The view opens on 東京都港区 by address first; the chosen position is printed when it closes.
// With LOOK_SHOTS set to a folder, the view is saved there as <view>-<n>.png after each click
// and key, to see what the user saw without a screen grabber.

#include "links/maps/views/mapfan_view.h"
#include "links/maps/views/proatlas_view.h"
#include "tests/links/map_control_fakes.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

TMapSearchParams request() {
    TMapSearchParams params;
    params.Kind = 1;
    params.Latitude = 126'000'000;
    params.Longitude = 503'000'000;
    params.Address = QStringLiteral("東京都港区");
    return params;
}

// Saves the view a moment after each mouse button or key is let go.
class ShotTaker : public QObject {
public:
    ShotTaker(QWidget& view, QString prefix) : view_(view), prefix_(std::move(prefix)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease)
            QTimer::singleShot(150, this, [this] { save(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void save() {
        const QString folder = qEnvironmentVariable("LOOK_SHOTS");
        if (!folder.isEmpty() && view_.isVisible())
            view_.grab().save(QDir(folder).filePath(prefix_ + QString::number(++count_) + ".png"));
    }
    QWidget& view_;
    QString prefix_;
    int count_ = 0;
};

template <typename View> int show(const QString& name) {
    View view(nullptr);
    ShotTaker shots(view, name + "-");
    qApp->installEventFilter(&shots);
    QTimer::singleShot(500, &shots, [&view, name] {
        const QString folder = qEnvironmentVariable("LOOK_SHOTS");
        if (!folder.isEmpty())
            view.grab().save(QDir(folder).filePath(name + "-0.png"));
    });
    view.SetLocation(request());
    view.exec();
    std::int32_t latitude = 0, longitude = 0;
    view.GetLocation(latitude, longitude);
    std::printf("%d %d\n", latitude, longitude);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const OutsideObjectRegistration proAtlas(ProAtlasControlClassId, [] {
        auto control = std::make_unique<FakeProAtlasControl>();
        control->areas = FixtureAreas();
        return control;
    });
    const OutsideObjectRegistration mapFan(MapFanControlClassId,
                                           [] { return std::make_unique<FakeMapFanControl>(); });
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (which == QLatin1String("proatlas"))
        return show<TProAtlasView>(which);
    if (which == QLatin1String("mapfan"))
        return show<TMapFanView>(which);
    std::fprintf(stderr, "map_views_look proatlas|mapfan\n");
    return 2;
}
