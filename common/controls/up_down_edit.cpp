#include "common/controls/up_down_edit.h"

#include "common/controls/input_face.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

TUpDownEdit::TUpDownEdit(QWidget* parent, UpDownValue::Display display)
    : QWidget(parent), value_(0, 100, 0, display), edit_(new QLineEdit(this)),
      up_(makeArrow(Qt::UpArrow, this)), down_(makeArrow(Qt::DownArrow, this)) {
    setInputMethodOff(*edit_);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addLayout(arrows);

    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    showPosition();
}

void TUpDownEdit::SetPosition(int position) {
    value_.setPosition(position);
    showPosition();
}

void TUpDownEdit::SetRange(int minimum, int maximum) {
    value_.setRange(minimum, maximum);
    showPosition();
}

void TUpDownEdit::SetMaxLength(int characters) {
    edit_->setMaxLength(characters);
}

void TUpDownEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    edit_->setReadOnly(readOnly);
    QPalette colours = edit_->palette();
    colours.setColor(QPalette::Base, palette().color(readOnly ? QPalette::Button : QPalette::Base));
    edit_->setPalette(colours);
    up_->setEnabled(!readOnly);
    down_->setEnabled(!readOnly);
}

bool TUpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int delta = UpDownValue::keyStep(static_cast<QKeyEvent*>(event)->key());
        if (delta != 0) {
            if (!readOnly_)
                stepBy(delta);
            return true;
        }
    } else if (watched == edit_ && event->type() == QEvent::FocusOut) {
        TakeEditText();
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDownEdit::stepBy(int delta) {
    const int before = value_.position();
    value_.step(delta);
    showPosition();
    reportIfMoved(before);
}

void TUpDownEdit::TakeEditText() {
    const int before = value_.position();
    value_.takeText(edit_->text());
    showPosition();
    reportIfMoved(before);
}

void TUpDownEdit::showPosition() {
    edit_->setText(value_.text());
}

void TUpDownEdit::reportIfMoved(int before) {
    if (value_.position() != before)
        emit positionChanged(value_.position());
}
