/*
 * The 駅選択 dialog connects to the route program's candidate service, lists the candidates for the
 * text in edName, and returns the row chosen through Station(). Three objects form a chain: annai_
 * makes kouho_, which makes candidates_. Only candidates_ is used after connecting, and the
 * destructor releases them in reverse order. ConnectCandidates has to return true before the
 * dialog is shown, since Search and btnOKClick call candidates_ directly. station_ starts as the
 * caller's copy: FormShow repeats its search and reselects its row, and btnOKClick overwrites it
 * only when the station text could be read.
 */
#include "links/routes/norikae_select_station.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "links/routes/route_lists.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int MaxNameLength = 22;

} // namespace

// Both route windows use this after a failed call to the route program.
void ShowNorikaeFailure() {
    ApplicationMessageBox(QStringLiteral("乗換案内が起動できませんでした  "),
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

TNorikaeSelectStation::TNorikaeSelectStation(QWidget* owner) : TRouteDialog(owner) {
    setObjectName(QStringLiteral("TNorikaeSelectStation"));
    setWindowTitle(QStringLiteral("駅選択"));
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(MaxNameLength);
    lvStation = makeRouteList(this, "lvStation", {{"駅名", 220}});
    btnOK = routeButton("btnOK", "OK");
    btnCancel = routeButton("btnCancel", "キャンセル");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(" 駅検索： "), this));
    layout->addWidget(edName);
    layout->addWidget(new QLabel(QStringLiteral("一覧："), this));
    layout->addWidget(lvStation);
    layout->addLayout(buttonRow({btnOK, btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edName->installEventFilter(this);
    lvStation->installEventFilter(this);
    connectHandler(lvStation, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedRouteListRow(lvStation) >= 0)
            btnOK->click();
    });
    connectHandler(btnOK, &QPushButton::clicked, this, &TNorikaeSelectStation::btnOKClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The candidate objects go before the service that made them.
TNorikaeSelectStation::~TNorikaeSelectStation() {
    candidates_.reset();
    kouho_.reset();
}

bool TNorikaeSelectStation::ConnectCandidates() {
    try {
        annai_ = createOutsideObjectAs<INorikaeAnnai>(QString::fromLatin1(NorikaeAnnaiProgId));
        // A negative Init answer leaves candidates_ empty, so the failure message follows.
        if (annai_ && annai_->Init(QString(), QStringLiteral("9.99"), QString()) >= 0) {
            kouho_ = annai_->EkiKouho();
            if (kouho_)
                candidates_ = kouho_->EkiHenkan();
        }
    } catch (const EOleError&) {
        // A failure partway through leaves candidates_ empty and so returns false, even where
        // annai_ or kouho_ were made.
        candidates_.reset();
    }
    if (!candidates_)
        ShowNorikaeFailure();
    return candidates_ != nullptr;
}

void TNorikaeSelectStation::FormShow() {
    // With no saved search text there is nothing to repeat, and the list stays empty.
    if (station_.Name.isEmpty())
        return;
    edName->setText(station_.Name);
    Search();
    const int rows = lvStation->topLevelItemCount();
    if (rows == 0)
        return;
    // The saved row is reselected while the new result still has it, otherwise the first row is.
    // For example, Index 5 with 3 rows selects row 0.
    selectRouteListRow(lvStation,
                       station_.Index >= 0 && station_.Index < rows ? station_.Index : 0);
    lvStation->setFocus();
}

void TNorikaeSelectStation::Search() {
    lvStation->clear();
    try {
        candidates_->GetEkiKouho(edName->text());
        const std::int32_t count =
            std::clamp(candidates_->EkiKouhoCount(), 0, TNorikaeMainRules::MaxCandidates);
        for (std::int32_t row = 0; row < count; ++row)
            addRouteListRow(lvStation, {candidates_->EkiKouhoList(row).trimmed()});
    } catch (const EOleError&) {
        // Rows added before the failure stay in the list.
        ShowNorikaeFailure();
        return;
    }
    if (lvStation->topLevelItemCount() == 0)
        return;
    selectRouteListRow(lvStation, 0);
    lvStation->setFocus();
}

void TNorikaeSelectStation::btnOKClick() {
    const int row = selectedRouteListRow(lvStation);
    // OK with no row selected closes the dialog as cancelled.
    if (row < 0) {
        reject();
        return;
    }
    try {
        // The station text is asked of the service again by row rather than taken from the list
        // item.
        station_.Station = candidates_->EkiKouhoList(row).trimmed();
    } catch (const EOleError&) {
        ShowNorikaeFailure();
        return;
    }
    station_.Name = edName->text().trimmed();
    station_.Index = row;
    accept();
}

bool TNorikaeSelectStation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)->key()))
        return QDialog::eventFilter(watched, event);
    if (watched == edName) {
        // Enter on blank text moves to Cancel without searching.
        if (edName->text().trimmed().isEmpty()) {
            btnCancel->setFocus();
            return true;
        }
        // Enter in the text box runs the search and moves to the list only when it has rows. Enter
        // in the list, the other watched widget, moves to OK when a row is selected and to Cancel
        // otherwise.
        Search();
        if (lvStation->topLevelItemCount() > 0)
            lvStation->setFocus();
    } else {
        (selectedRouteListRow(lvStation) >= 0 ? btnOK : btnCancel)->setFocus();
    }
    return true;
}
