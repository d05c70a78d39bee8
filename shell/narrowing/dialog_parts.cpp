/*
 * Creates a button with the given caption and object name, owned by the parent widget.
 */
#include "shell/narrowing/dialog_parts.h"

#include <QPushButton>

QPushButton* makeDialogButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
