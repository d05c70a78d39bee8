#include "common/app/popup_takes_escape.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

bool isPlainEscape(const QKeyEvent& key) {
    return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier;
}

// Before Qt looks up a shortcut for a key, it asks the control that has the focus whether it
// takes the key itself (a shortcut override); while a pop-up is open, the answer for Escape is
// yes, and the key then reaches the pop-up as an ordinary key press.
class PopupTakesEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
            QApplication::activePopupWidget() == nullptr ||
            !isPlainEscape(*static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

void letPopupsTakeEscape(QCoreApplication& application) {
    application.installEventFilter(new PopupTakesEscape(&application));
}
