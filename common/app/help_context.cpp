/*
 * Keeps a widget's help topic in a dynamic property and finds it on the widget itself or on its
 * nearest ancestor.
 */
#include "common/app/help_context.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* HelpContextProperty = "HelpContext";
}

void setHelpContext(QWidget& window, HelpTopic topic) {
    window.setProperty(HelpContextProperty, static_cast<int>(topic));
}

int helpContext(const QWidget& window) {
    return window.property(HelpContextProperty).toInt();
}

int helpContextFor(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant context = widget->property(HelpContextProperty);
        // This tests isValid rather than nonzero, so a context set to 0 still stops the walk.
        if (context.isValid())
            return context.toInt();
    }
    return 0;
}
