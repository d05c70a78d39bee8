/*
 * Builds the picture direction page: a mirror group and a turn group of radio buttons, each laid
 * out with its own run button. Accessors turn the checked options into codes. The first checks are
 * painted directly because the click handlers repaint only on later clicks. The MirrorOrder
 * argument changes only where the two mirror options appear.
 */
#include "printdialogs/objectdialogs/picture_direction_page.h"

#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "layoutobjects/imaging/bitmap_transforms.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each click paints the group's chosen option.
void paintChoiceOnClick(const QList<QAbstractButton*>& group) {
    // Each lambda keeps its own copy of the group list. The button is the connection's context, so
    // the connection ends when the button is destroyed.
    for (QAbstractButton* button : group)
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button, group] { paintChosenOption(*button, group); });
}

QGroupBox* groupWith(QGroupBox* box, const QList<QRadioButton*>& options, QPushButton* run) {
    // The options are added in the order given, with the run button last and aligned right.
    makeRadioGroup(box, options);
    auto* layout = new QVBoxLayout(box);
    for (QRadioButton* option : options)
        layout->addWidget(option);
    layout->addWidget(run, 0, Qt::AlignRight);
    return box;
}

} // namespace

TPictureDirectionPage::TPictureDirectionPage(MirrorOrder order, QWidget* parent) : QWidget(parent) {
    gbxReverse = named<QGroupBox>("gbxReverse", this, QStringLiteral("反転"));
    rbHorz = named<QRadioButton>("rbHorz", gbxReverse, QStringLiteral("左右に反転"));
    rbVert = named<QRadioButton>("rbVert", gbxReverse, QStringLiteral("上下に反転"));
    bbtnReverse = named<QPushButton>("bbtnReverse", gbxReverse, QStringLiteral("実行(&R)"));
    // Only the on-screen order of the two mirror options depends on order; their names and the
    // default check below do not.
    groupWith(gbxReverse,
              order == MirrorOrder::LeftRightFirst ? QList{rbHorz, rbVert} : QList{rbVert, rbHorz},
              bbtnReverse);

    gbxRotate = named<QGroupBox>("gbxRotate", this, QStringLiteral("回転"));
    rbL90 = named<QRadioButton>("rbL90", gbxRotate, QStringLiteral("左90°"));
    rbR90 = named<QRadioButton>("rbR90", gbxRotate, QStringLiteral("右90°"));
    rb180 = named<QRadioButton>("rb180", gbxRotate, QStringLiteral("180°"));
    bbtnRotate = named<QPushButton>("bbtnRotate", gbxRotate, QStringLiteral("実行(&T)"));
    groupWith(gbxRotate, {rbL90, rbR90, rb180}, bbtnRotate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbxReverse);
    layout->addWidget(gbxRotate);
    layout->addStretch();

    // setChecked emits no clicked signal, so the first choices are painted explicitly below.
    rbVert->setChecked(true);
    rbL90->setChecked(true);
    const QList<QAbstractButton*> mirrors{rbHorz, rbVert};
    const QList<QAbstractButton*> turns{rbL90, rbR90, rb180};
    paintChosenOption(*rbVert, mirrors);
    paintChosenOption(*rbL90, turns);
    paintChoiceOnClick(mirrors);
    paintChoiceOnClick(turns);
}

std::uint8_t TPictureDirectionPage::ChosenFlip() const {
    // Any state with rbVert unchecked counts as left-right.
    return rbVert->isChecked() ? 0 : 1;
}

std::uint8_t TPictureDirectionPage::ChosenTurn() const {
    // Falls back to Half whenever neither quarter turn is checked, the same fallback as
    // CheckedTurnButton.
    return static_cast<std::uint8_t>(rbL90->isChecked()   ? BitmapTurn::Left
                                     : rbR90->isChecked() ? BitmapTurn::Right
                                                          : BitmapTurn::Half);
}

QRadioButton* TPictureDirectionPage::CheckedTurnButton() const {
    return rbL90->isChecked() ? rbL90 : rbR90->isChecked() ? rbR90 : rb180;
}
