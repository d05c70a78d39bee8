/*
 * Builds a number edit from a QLineEdit and a TSpinArrows in a row with no margins, while
 * UpDownValue holds the position. Every change goes to value_ first. showPosition then rewrites
 * the edit, and reportIfMoved compares against the position from before the change, emitting
 * positionChanged only when they differ. The event filter on the edit turns step keys into stepBy,
 * takes the text when focus leaves, and offers Enter to takeEnter.
 */
#include "common/controls/up_down_edit.h"

#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/spin_arrows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPalette>
#include <QToolButton>

// value_ starts with the range 0..100 at 0 until SetRange. The focus proxy sends focus given to
// this widget on to the edit.
TUpDownEdit::TUpDownEdit(QWidget* parent, UpDownValue::Display display)
    : QWidget(parent), value_(0, 100, 0, display), edit_(new QLineEdit(this)),
      arrows_(new TSpinArrows(this)) {
    setInputMethodOff(*edit_);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(arrows_);

    connect(arrows_, &TSpinArrows::arrowClicked, this, [this](bool up) { stepBy(up ? 1 : -1); });
    showPosition();
}

void TUpDownEdit::SetPosition(int position) {
    // Emits nothing, and a position beyond the range is clamped before it is shown.
    value_.setPosition(position);
    showPosition();
}

void TUpDownEdit::SetRange(int minimum, int maximum) {
    // A narrower range may move the position silently, with no positionChanged.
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
    // The edit's base takes this widget's Button colour when read-only, so it looks like a face
    // rather than an entry.
    colours.setColor(QPalette::Base, palette().color(readOnly ? QPalette::Button : QPalette::Base));
    edit_->setPalette(colours);
    arrows_->up()->setEnabled(!readOnly);
    arrows_->down()->setEnabled(!readOnly);
}

bool TUpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        // A step key is swallowed even when read-only, so Up, Down, Page Up and Page Down never
        // reach the line edit.
        const int delta = UpDownValue::keyStep(static_cast<QKeyEvent*>(event)->key());
        if (delta != 0) {
            if (!readOnly_)
                stepBy(delta);
            return true;
        }
        // When no slot is connected, Enter is not consumed and goes on to the edit as usual.
        if (isEnterKeyPress(event) && takeEnter())
            return true;
    } else if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // The event is not consumed and still reaches the base handler below.
        TakeEditText();
    }
    return QWidget::eventFilter(watched, event);
}

bool TUpDownEdit::takeEnter() {
    if (!isSignalConnected(QMetaMethod::fromSignal(&TUpDownEdit::enterPressed)))
        return false;
    // TakeEditText runs before the emit, so positionChanged fires first when the value moved, and
    // the slot then sees the new position.
    emit enterPressed(TakeEditText());
    return true;
}

void TUpDownEdit::stepBy(int delta) {
    const int before = value_.position();
    value_.step(delta);
    showPosition();
    if (edit_->hasFocus())
        edit_->selectAll();
    reportIfMoved(before);
}

bool TUpDownEdit::TakeEditText() {
    const int before = value_.position();
    // A refused text leaves the position alone, and showPosition then writes it back, so typing
    // "abc" over 5 shows 5 again.
    value_.takeText(edit_->text());
    showPosition();
    return reportIfMoved(before);
}

void TUpDownEdit::showPosition() {
    edit_->setText(value_.text());
}

bool TUpDownEdit::reportIfMoved(int before) {
    if (value_.position() == before)
        return false;
    emit positionChanged(value_.position());
    return true;
}
