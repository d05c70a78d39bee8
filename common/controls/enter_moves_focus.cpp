/*
 * Makes Enter move the focus: a filter on each given control swallows Return and keypad Enter and
 * focuses the next tab stop. The filter first offers the key to offerToNameDictionary. The next
 * stop is found by walking the focus chain within the same window, skipping controls that Tab
 * would not stop on. A radio button counts only when it is checked or when no button it is
 * exclusive with is checked. Focus given this way puts a line edit's caret after its last
 * character.
 */
#include "common/controls/enter_moves_focus.h"

#include "common/controls/reading_capture_control.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

namespace {

// The buttons the radio button is exclusive with: its button group, or else the auto-exclusive
// buttons of its parent.
QList<QAbstractButton*> exclusiveGroupOf(const QRadioButton& radio) {
    // An explicit button group wins. Only without one do the auto-exclusive siblings count, and
    // siblings that belong to a group are left out.
    if (radio.group() != nullptr)
        return radio.group()->buttons();
    QList<QAbstractButton*> group;
    if (radio.autoExclusive() && radio.parentWidget() != nullptr) {
        for (auto* other :
             radio.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive() && other->group() == nullptr)
                group.append(other);
    }
    return group;
}

bool hasCheckedSibling(const QRadioButton& radio) {
    const auto group = exclusiveGroupOf(radio);
    return std::any_of(group.begin(), group.end(), [&](const QAbstractButton* other) {
        return other != &radio && other->isChecked();
    });
}

bool isTabStop(const QWidget& widget) {
    // Visibility is judged against the window, so a control on a hidden page fails even while the
    // window itself is not shown.
    if (!(widget.focusPolicy() & Qt::TabFocus) || !widget.isEnabled() ||
        !widget.isVisibleTo(widget.window()) || widget.focusProxy() != nullptr)
        return false;
    const auto* radio = qobject_cast<const QRadioButton*>(&widget);
    return radio == nullptr || radio->isChecked() || !hasCheckedSibling(*radio);
}

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (offerToNameDictionary(watched, *key))
            return true;
        if (QWidget* next = nextTabStop(static_cast<QWidget*>(watched)))
            focusAsByEnter(next);
        // Enter is eaten even when no other stop qualifies.
        return true;
    }
};

} // namespace

QWidget* nextTabStop(QWidget* from) {
    const QWidget* window = from->window();
    // The chain is circular, so the walk ends back at `from`; controls of other windows met in the
    // chain are passed over.
    for (QWidget* candidate = from->nextInFocusChain(); candidate != from;
         candidate = candidate->nextInFocusChain()) {
        if (candidate->window() == window && isTabStop(*candidate))
            return candidate;
    }
    return nullptr;
}

void focusAsByEnter(QWidget* control) {
    // Not the tab reason: an edit focused by Tab selects its whole text.
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->end(false);
}

void moveFocusOnEnter(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        control->installEventFilter(new EnterFilter(control));
}

bool isEnterKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
