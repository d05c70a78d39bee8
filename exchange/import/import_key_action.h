#pragma once

#include "common/controls/enter_moves_focus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// One key of a control of the import windows, taken by the window's own action instead of the
// control's and the dialog's: Insert and Delete in the grids, Left and Right in the mapping
// grid, Enter (Return or the keypad's) where it moves the focus.
class ImportKeyAction : public QObject {
public:
    ImportKeyAction(QObject* parent, int key, std::function<void()> action)
        : QObject(parent), key_(key), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const bool hit = key_ == Qt::Key_Return ? isEnterKeyPress(event)
                                                : static_cast<QKeyEvent*>(event)->key() == key_;
        if (!hit)
            return QObject::eventFilter(watched, event);
        action_();
        return true;
    }

private:
    int key_;
    std::function<void()> action_;
};
