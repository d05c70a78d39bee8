/*
 * Routes an unmodified F1 press on any widget to a callback, with the help context of the focused
 * widget or, when nothing has focus, of the widget that got the key. One filter lives at a time in
 * a file-scope owner: installing removes any previous one first, and removal detaches the filter
 * from the application before freeing it.
 */
#include "shell/startup/help_filter.h"

#include "common/app/help_context.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

namespace {

class HelpFilter : public QObject {
public:
    explicit HelpFilter(std::function<bool(int)> showTopic) : showTopic_(std::move(showTopic)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F1, Ctrl+F1 and the like fail this test and reach the widgets as usual.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QWidget* focus = QApplication::focusWidget();
        showTopic_(helpContextFor(focus ? focus : static_cast<QWidget*>(watched)));
        // The F1 is consumed whatever the callback returns, so no widget handles it too.
        return true;
    }

private:
    std::function<bool(int)> showTopic_;
};

std::unique_ptr<HelpFilter> installedFilter;

} // namespace

void installHelpFilter(std::function<bool(int)> showTopic) {
    removeHelpFilter();
    installedFilter = std::make_unique<HelpFilter>(std::move(showTopic));
    QCoreApplication::instance()->installEventFilter(installedFilter.get());
}

void removeHelpFilter() {
    if (installedFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(installedFilter.get());
    installedFilter.reset();
}
