#pragma once

#include <optional>

// How the guide window turns its pages, without its widgets. Pages count from 0.
class TGuideViewerRules {
public:
    // The page a key turns to: Page Down, Down, Right and Space the next page, Page Up, Up,
    // Left and Backspace the previous one, Home the first, End the last. Nothing for another
    // key; the page stays at the first or last page rather than run past it.
    static std::optional<int> PageAfterKey(int key, int current, int count);

    // Wheel turns: one notch (120 eighths of a degree) away from the reader turns back one
    // page, towards the reader on by one. `pending` keeps what a touchpad sends in smaller
    // steps until it makes a notch.
    static int PageAfterWheel(int angleDelta, int& pending, int current, int count);

    static constexpr int WheelNotch = 120;
};
