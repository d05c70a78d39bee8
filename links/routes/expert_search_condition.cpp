/*
 * Builds the route-condition dialog: one group of exclusive option buttons per condition plus a
 * ride-date picker. When shown, it fills them from the copy handed in, and it recolours a group
 * whenever one of its buttons toggles. On OK it reads the checked index of every group back into
 * the copy and saves it. A failed save keeps the dialog open.
 */
#include "links/routes/expert_search_condition.h"

#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/settings_save.h"
#include "common/controls/enter_moves_focus.h"
#include "links/routes/route_option_colours.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString DateFormat = QStringLiteral("yyyyMMdd");

} // namespace

TExpertSearchCondition::TExpertSearchCondition(QWidget* owner) : TRouteDialog(owner) {
    setObjectName(QStringLiteral("TExpertSearchCondition"));
    setWindowTitle(QStringLiteral("探索条件"));
    auto* grid = new QGridLayout;
    QList<QWidget*> enterMoves;
    for (std::size_t i = 0; i < TExpertConditions::Count; ++i) {
        const ExpertConditionKind& kind = ExpertConditionKinds[i];
        auto* group = new QGroupBox(QString::fromUtf8(kind.caption), this);
        auto* options = new QVBoxLayout(group);
        auto* exclusive = new QButtonGroup(group);
        // A condition's option list ends at its first null entry, so two-option conditions leave
        // rbOptions[i][2] null, which ColourGroup and btnOKClick test.
        for (std::size_t value = 0; value < kind.options.size() && kind.options[value]; ++value) {
            auto* option = new QRadioButton(QString::fromUtf8(kind.options[value]), group);
            option->setObjectName(QStringLiteral("rb%1_%2").arg(kind.key).arg(value));
            exclusive->addButton(option, static_cast<int>(value));
            options->addWidget(option);
            rbOptions[i][value] = option;
            enterMoves << option;
            // toggled fires for the button turning off and for the one turning on, so the group is
            // recoloured after every change of choice.
            connectHandler(option, &QRadioButton::toggled, this, [this, i] { ColourGroup(i); });
        }
        // Four groups go in each row, so condition 5 lands at row 1, column 1; the seven
        // conditions leave row 1, column 3 for the date group.
        grid->addWidget(group, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    auto* dateGroup = new QGroupBox(QStringLiteral(" 乗車日付： "), this);
    dtpRideDate = new QDateEdit(dateGroup);
    dtpRideDate->setObjectName(QStringLiteral("dtpRideDate"));
    dtpRideDate->setCalendarPopup(true);
    dtpRideDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    (new QVBoxLayout(dateGroup))->addWidget(dtpRideDate);
    grid->addWidget(dateGroup, 1, 3);
    enterMoves << dtpRideDate;
    btnOK = routeButton("btnOK", "OK");
    btnCancel = routeButton("btnCancel", "キャンセル");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({btnOK, btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    moveFocusOnEnter(enterMoves);

    connectHandler(btnOK, &QPushButton::clicked, this, &TExpertSearchCondition::btnOKClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExpertSearchCondition::FormShow() {
    for (std::size_t i = 0; i < TExpertConditions::Count; ++i) {
        const std::int32_t value = conditions_.Values[i];
        // A stored value outside the condition's options checks its first option instead, so every
        // group shows one choice.
        const bool known = value >= 0 && value <= ExpertConditionKinds[i].highest();
        rbOptions[i][known ? static_cast<std::size_t>(value) : 0]->setChecked(true);
        ColourGroup(i);
    }
    const AnsiString date = conditions_.RideDate.trimmed();
    // Only a trimmed date of exactly RideDateBytes characters that parses as yyyyMMdd is shown;
    // anything else shows today's date.
    const QDate day = date.size() == TExpertSettings::RideDateBytes
                          ? QDate::fromString(QString::fromLatin1(date.data(), 8), DateFormat)
                          : QDate();
    dtpRideDate->setDate(day.isValid() ? day : currentClockTime().date());
}

void TExpertSearchCondition::ColourGroup(std::size_t Condition) {
    const auto& options = rbOptions[Condition];
    if (options[2])
        colourCheckedOption({options[0], options[1], options[2]}, colors_);
    else
        colourCheckedOption({options[0], options[1]}, colors_);
}

void TExpertSearchCondition::btnOKClick() {
    // The checked button's index becomes the value; a group with nothing checked keeps its
    // previous value.
    for (std::size_t i = 0; i < TExpertConditions::Count; ++i)
        for (std::size_t value = 0; value < rbOptions[i].size(); ++value)
            if (rbOptions[i][value] && rbOptions[i][value]->isChecked())
                conditions_.Values[i] = static_cast<std::int32_t>(value);
    conditions_.RideDate =
        AnsiString::fromAscii(dtpRideDate->date().toString(DateFormat).toStdString());
    // conditions_ already holds the new values here, even when the save fails and the dialog stays
    // open.
    if (!TExpertSettings::SaveConditions(conditions_)) {
        AppMessageBox(this, SaveFailedMessage, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Stop);
        return;
    }
    accept();
}
