/*
 * Builds two small arrow buttons stacked with no margin or gap, and turns their clicks into one
 * signal carrying the direction.
 */
#include "common/controls/spin_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* arrow(Qt::ArrowType type, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    // Auto-repeat keeps emitting clicks while a button is held, and taking no focus leaves
    // keyboard focus where it was.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

TSpinArrows::TSpinArrows(QWidget* parent)
    : QWidget(parent), up_(arrow(Qt::UpArrow, this)), down_(arrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { emit arrowClicked(true); });
    connect(down_, &QToolButton::clicked, this, [this] { emit arrowClicked(false); });
}
