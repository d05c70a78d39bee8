#pragma once

#include <functional>

// The property of a form that names its page in the operation guide.
inline constexpr const char* HelpContextProperty = "helpContext";

// Sends every F1 of every window to `showTopic` with the help context of the focused control's
// form (the nearest widget up from the focus with a helpContext property; 0 when none has).
void installHelpFilter(std::function<bool(int)> showTopic);
void removeHelpFilter();
