#pragma once

#include <functional>

// Sends every F1 of every window to `showTopic` with the help context of the focused control's
// form (helpContextFor the focused widget).
void installHelpFilter(std::function<bool(int)> showTopic);
void removeHelpFilter();
