/*
 * Implements the route-program forms. The base dialog refreshes its two labels each time it is
 * shown and asks the current route-program host whether its program exists. Each subclass formats
 * its own start point through pointText, in the unit of its coordinates.
 */
#include "links/route_forms.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "links/close_button.h"
#include "links/route_programs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString pointText(std::int64_t latitude, std::int64_t longitude, const QString& unit) {
    // Both coordinates zero means no start point was given; a single zero coordinate is still
    // shown as a point.
    if (latitude == 0 && longitude == 0)
        return QStringLiteral("出発地：指定なし");
    return QStringLiteral("出発地：緯度 %1　経度 %2（%3）").arg(latitude).arg(longitude).arg(unit);
}

} // namespace

TRouteForm::TRouteForm(int RouteProgram, QWidget* owner)
    : QDialog(owner), routeProgram_(RouteProgram) {
    setObjectName(QStringLiteral("TRouteForm"));
    // The program number is the index into RouteProgramNames, in the RoutePrograms order.
    setWindowTitle(QString::fromUtf8(RouteProgramNames.at(static_cast<std::size_t>(RouteProgram))));
    lblStart = new QLabel(this);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    lblProgram = new QLabel(this);
    lblProgram->setObjectName(QStringLiteral("lblProgram"));
    QDialogButtonBox* buttons = closeButtonBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(lblProgram);
    layout->addWidget(buttons);
}

void TRouteForm::showEvent(QShowEvent* event) {
    // The labels are filled here rather than in the constructor, so a start point or host set
    // after construction still shows.
    lblStart->setText(StartText());
    lblProgram->setText(routeProgramHost().routeProgramInstalled(routeProgram_)
                            ? QStringLiteral("出発地から経路を探します")
                            : QStringLiteral("経路を探すプログラムがこのパソコンにありません"));
    QDialog::showEvent(event);
}

TExpertMain::TExpertMain(QWidget* owner) : TRouteForm(RoutePrograms::Expert, owner) {}

void TExpertMain::SetFolders(const QString& Program, const QString& Dictionary) {
    ProgramFolder = Program;
    DictionaryFolder = Dictionary;
}

QString TExpertMain::StartText() const {
    return pointText(StartLatitude, StartLongitude, QStringLiteral("1/256秒"));
}

TNorikaeMain::TNorikaeMain(QWidget* owner) : TRouteForm(RoutePrograms::Norikae, owner) {}

bool TNorikaeMain::ConnectRailServer() {
    // When the program is installed there is nothing further to connect to. Otherwise the message
    // box is owned by the parent widget and the caller gets false.
    if (routeProgramHost().routeProgramInstalled(RoutePrograms::Norikae))
        return true;
    AppMessageBox(parentWidget(), QStringLiteral("乗換案内がインストールされていません"),
                  QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    return false;
}

QString TNorikaeMain::StartText() const {
    return pointText(StartLatitude, StartLongitude, QStringLiteral("1/1000秒"));
}
