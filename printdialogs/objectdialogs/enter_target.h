#pragma once

#include <functional>

class QWidget;

// Enter in Control is swallowed and gives the focus to the control Target names at that moment
// (as Enter does: an edit's caret after its last character); nothing when it names none.
void focusOnEnter(QWidget* control, std::function<QWidget*()> target);
