/*
 * Builds the print menu: three radio choices in a group box, a check box for showing the menu next
 * time, and OK and Cancel, laid out at a fixed size. A click on a choice repaints the captions of
 * all three through paintChosenOption, and a click on the check box repaints its caption through
 * paintCheckCaption. FormCreate ticks the check box while the dialog is built. The caller then
 * adapts the captions with SetKind, preselects with SetChoice, and reads GetChoice and
 * GetShowNextTime once the dialog has closed.
 */
#include "printdialogs/printmenu/print_menu_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "printdialogs/printdata/print_data_kind.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic StartMenuHelpContext = HelpTopic::PrintMenu;

} // namespace

TPrintMenuDialog::TPrintMenuDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("印刷　メニュー"));
    gbxMenu = named<QGroupBox>("gbxMenu", this);
    rbNew = named<QRadioButton>("rbNew", gbxMenu, QStringLiteral("新規に作成する"));
    rbOpen = named<QRadioButton>("rbOpen", gbxMenu, QStringLiteral("既存のファイルを開く"));
    rbContinue =
        named<QRadioButton>("rbContinue", gbxMenu, QStringLiteral("前回編集したファイルを開く"));
    ckbShowMenu = named<QCheckBox>("ckbShowMenu", this, QStringLiteral("次回もこの画面を表示する"));
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);

    auto* choices = new QVBoxLayout(gbxMenu);
    for (QRadioButton* choice : {rbNew, rbOpen, rbContinue})
        choices->addWidget(choice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbxMenu);
    layout->addWidget(ckbShowMenu);
    layout->addLayout(buttons);
    // With a fixed size constraint, the dialog takes its layout's size hint and follows it, so a
    // longer "new" caption set by SetKind widens the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QRadioButton* choice : {rbNew, rbOpen, rbContinue})
        connectHandler(choice, &QRadioButton::clicked, this,
                       [this, choice] { rbMenuClick(choice); });
    connectHandler(ckbShowMenu, &QCheckBox::clicked, this, &TPrintMenuDialog::ckbShowMenuClick);
    connectHandler(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    moveFocusOnEnter({rbNew, rbOpen, rbContinue, ckbShowMenu});
    FormCreate();
}

void TPrintMenuDialog::FormCreate() {
    ckbShowMenu->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to paint the caption for
    // the ticked state.
    ckbShowMenuClick();
}

void TPrintMenuDialog::SetKind(TPrintDataKind Kind) {
    setHelpContext(*this, StartMenuHelpContext);
    const TPrintDataKindInfo& info = printDataKindInfo(Kind);
    // The prefix goes before the current title, so each call adds it again.
    setWindowTitle(QString::fromUtf8(info.CaptionPrefix) + windowTitle());
    rbNew->setText(QStringLiteral("新規に%1を作成する").arg(QString::fromUtf8(info.NewWord)));
}

void TPrintMenuDialog::SetChoice(int Choice) {
    const QList<QRadioButton*> choices{rbNew, rbOpen, rbContinue};
    // An out-of-range Choice leaves the checked button and its painting unchanged.
    if (Choice >= 0 && Choice < choices.size()) {
        choices[Choice]->setChecked(true);
        rbMenuClick(choices[Choice]);
    }
    // Example: SetChoice(1) checks rbOpen, and rbContinue is disabled; only SetChoice(2) leaves it
    // enabled.
    rbContinue->setEnabled(rbContinue->isChecked());
}

int TPrintMenuDialog::GetChoice() const {
    if (rbNew->isChecked())
        return 0;
    // Any state other than new or open, including no checked button, reads as 2.
    return rbOpen->isChecked() ? 1 : 2;
}

bool TPrintMenuDialog::GetShowNextTime() const {
    return ckbShowMenu->isChecked();
}

void TPrintMenuDialog::rbMenuClick(QRadioButton* clicked) {
    paintChosenOption(*clicked, {rbNew, rbOpen, rbContinue});
}

void TPrintMenuDialog::ckbShowMenuClick() {
    paintCheckCaption(*ckbShowMenu);
}
