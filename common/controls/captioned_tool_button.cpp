/*
 * Runs a default action but shows a caption of its own, written back each time that action
 * changes.
 */
#include "common/controls/captioned_tool_button.h"

#include <QAction>
#include <QActionEvent>

CaptionedToolButton::CaptionedToolButton(QAction* action, const QString& caption, QWidget* parent)
    : QToolButton(parent), caption_(caption) {
    setDefaultAction(action);
    setText(caption_);
}

void CaptionedToolButton::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    // Only after the base handler, which takes the action's text back; changes to other actions
    // are left alone.
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        setText(caption_);
}
