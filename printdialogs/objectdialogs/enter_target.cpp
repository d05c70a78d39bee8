/*
 * Makes Enter in a control move the focus to a widget chosen by a callback at the moment of the
 * key press.
 */
#include "printdialogs/objectdialogs/enter_target.h"

#include "common/controls/enter_moves_focus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterTarget : public QObject {
public:
    // The filter is parented to the control, so it is destroyed along with it.
    EnterTarget(QWidget* control, std::function<QWidget*()> target)
        : QObject(control), target_(std::move(target)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Enter is consumed even when the target callback returns null, so it never reaches the
        // control or a default button.
        if (QWidget* next = target_())
            focusAsByEnter(next);
        return true;
    }

private:
    std::function<QWidget*()> target_;
};

} // namespace

void focusOnEnter(QWidget* control, std::function<QWidget*()> target) {
    control->installEventFilter(new EnterTarget(control, std::move(target)));
}
