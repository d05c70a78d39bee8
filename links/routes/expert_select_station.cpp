/*
 * Runs the station choice dialog. A name typed in the edit box, or a kana row picked from the
 * list, is searched in the station library loaded from the program folder, and the matches fill
 * both found_ and the list. OK stores the picked station in choice_ together with the search
 * state. Checking a radio button is what starts a search, so the combo box and the Enter handling
 * work by checking it or by searching again. found_ and the list rows stay in step because OK
 * reads found_ by the selected row.
 */
#include "links/routes/expert_select_station.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "links/routes/expert_select_station_rules.h"
#include "links/routes/route_lists.h"
#include "links/routes/route_option_colours.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int MaxNameLength = 22;

} // namespace

TExpertSelectStation::TExpertSelectStation(QWidget* owner)
    : TRouteDialog(owner), library_({CalvostLibrary::StationListEntry}) {
    setObjectName(QStringLiteral("TExpertSelectStation"));
    setWindowTitle(QStringLiteral("駅選択"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    rbName = new QRadioButton(QStringLiteral("駅名："), this);
    rbName->setObjectName(QStringLiteral("rbName"));
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(MaxNameLength);
    rbKana = new QRadioButton(QStringLiteral("カナ："), this);
    rbKana->setObjectName(QStringLiteral("rbKana"));
    cbxKana = new QComboBox(this);
    cbxKana->setObjectName(QStringLiteral("cbxKana"));
    for (const char* row : TExpertSelectStationRules::KanaRows)
        cbxKana->addItem(QString::fromUtf8(row));
    lvStation = makeRouteList(this, "lvStation", {{"駅名", 150}, {"カナ", 150}});
    btnOK = routeButton("btnOK", "OK");
    btnCancel = routeButton("btnCancel", "キャンセル");

    auto* searchGroup = new QGroupBox(QStringLiteral(" 駅検索： "), this);
    auto* searchGrid = new QGridLayout(searchGroup);
    searchGrid->addWidget(rbName, 0, 0);
    searchGrid->addWidget(edName, 0, 1);
    searchGrid->addWidget(rbKana, 1, 0);
    searchGrid->addWidget(cbxKana, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchGroup);
    layout->addWidget(new QLabel(QStringLiteral("一覧："), this));
    layout->addWidget(lvStation);
    layout->addLayout(buttonRow({btnOK, btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in these controls is handled in eventFilter instead of reaching the dialog.
    for (QWidget* control :
         std::initializer_list<QWidget*>{edName, rbName, rbKana, cbxKana, lvStation})
        control->installEventFilter(this);
    // Only the button turning on searches; the one turning off also emits toggled and is ignored.
    connectHandler(rbName, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonClick(0);
    });
    connectHandler(rbKana, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonClick(1);
    });
    connectHandler(cbxKana, &QComboBox::activated, this, &TExpertSelectStation::cbxKanaClick);
    connectHandler(lvStation, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedRouteListRow(lvStation) >= 0)
            btnOK->click();
    });
    connectHandler(btnOK, &QPushButton::clicked, this, &TExpertSelectStation::btnOKClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExpertSelectStation::SetFolders(const QString& Program, const QString& Dictionary) {
    programFolder_ = Program;
    dataFolder_ = Dictionary;
}

void TExpertSelectStation::FormShow() {
    // The library is loaded again each time the dialog is shown; the searches below return early
    // when it is not loaded.
    library_.Load(programFolder_);
    edName->setText(toWide(choice_.Kana.trimmed()));
    // A stored kana row outside the list falls back to the first row.
    searchedKanaRow_ =
        choice_.KanaIndex >= 0 && choice_.KanaIndex < TExpertSelectStationRules::KanaRowCount
            ? choice_.KanaIndex
            : 0;
    cbxKana->setCurrentIndex(searchedKanaRow_);
    (edName->text().isEmpty() ? rbKana : rbName)->setChecked(true);
    // The remembered list row is selected only when the list already holds that many rows.
    if (choice_.ListIndex >= 0 && choice_.ListIndex < lvStation->topLevelItemCount()) {
        selectRouteListRow(lvStation, choice_.ListIndex);
        lvStation->setFocus();
    }
}

void TExpertSelectStation::NameSearch() {
    // Both are emptied first, so an empty key or an unloaded library leaves an empty list and
    // nothing for OK to pick.
    lvStation->clear();
    found_.clear();
    const AnsiString key = toAnsi(edName->text()).trimmed();
    if (key.empty() || !library_.IsLoaded())
        return;
    ShowStations(library_.ListStations(key, dataFolder_, found_));
}

void TExpertSelectStation::KanaSearch() {
    lvStation->clear();
    found_.clear();
    if (!library_.IsLoaded())
        return;
    // Each character of the row is searched in turn and all matches collect in found_; the result
    // is that of the last call.
    const std::int32_t result = TExpertSelectStationRules::KanaSearch(
        searchedKanaRow_,
        [this](const AnsiString& key, std::vector<TStationInfo>& found) {
            return library_.ListStations(key, dataFolder_, found);
        },
        found_);
    ShowStations(result);
}

void TExpertSelectStation::ShowStations(std::int32_t result) {
    // Found and NotFound are both normal ends. Any other code empties found_ so that no row refers
    // to it, and the code is reported.
    if (result != CalvostResult::Found && result != CalvostResult::NotFound) {
        found_.clear();
        ApplicationMessageBox(QStringLiteral("%1 (Calvost.dll) Call Error\r\nRC = %2")
                                  .arg(QLatin1String(CalvostLibrary::StationListEntry))
                                  .arg(result),
                              QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
        return;
    }
    for (const TStationInfo& station : found_)
        addRouteListRow(lvStation, {toWide(stationText(station.StNameKj)),
                                    toWide(stationText(station.StNameKn))});
    if (!found_.empty()) {
        selectRouteListRow(lvStation, 0);
        lvStation->setFocus();
    }
}

void TExpertSelectStation::cbxKanaClick(int Row) {
    // Picking the row already searched while the kana button is checked does nothing, which avoids
    // a repeated search.
    if (Row == searchedKanaRow_ && rbKana->isChecked())
        return;
    // The row is stored first because checking rbKana starts KanaSearch through its toggled
    // handler, which reads searchedKanaRow_.
    searchedKanaRow_ = Row;
    if (rbKana->isChecked())
        KanaSearch();
    else
        rbKana->setChecked(true);
}

void TExpertSelectStation::RadioButtonClick(int Tag) {
    if (Tag == 1)
        KanaSearch();
    else
        NameSearch();
    colourCheckedOption({rbName, rbKana}, colors_);
}

void TExpertSelectStation::btnOKClick() {
    const int row = selectedRouteListRow(lvStation);
    // OK with nothing selected closes as Cancel, leaving choice_ unchanged.
    if (row < 0) {
        reject();
        return;
    }
    choice_.Station = found_[static_cast<std::size_t>(row)];
    // The kana row, list row and trimmed name are kept so that the next FormShow can restore the
    // search.
    choice_.KanaIndex = searchedKanaRow_;
    choice_.ListIndex = row;
    choice_.Kana = toAnsi(edName->text()).trimmed();
    accept();
}

bool TExpertSelectStation::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter is handled here; every other event goes to the dialog's default filter.
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)->key()))
        return QDialog::eventFilter(watched, event);
    if (watched == edName) {
        // Enter in an empty name box does not search: it moves focus to the kana button when that
        // is checked, otherwise to the kana list.
        if (edName->text().isEmpty()) {
            (rbKana->isChecked() ? static_cast<QWidget*>(rbKana) : cbxKana)->setFocus();
            return true;
        }
        // With a name present, the search runs directly if the name button is already checked,
        // otherwise by checking it.
        if (rbName->isChecked())
            NameSearch();
        else
            rbName->setChecked(true);
        if (lvStation->topLevelItemCount() > 0)
            lvStation->setFocus();
    } else if (watched == lvStation) {
        (selectedRouteListRow(lvStation) >= 0 ? btnOK : btnCancel)->setFocus();
    } else {
        focusNextChild();
    }
    // Enter is always consumed here, so it goes no further.
    return true;
}
