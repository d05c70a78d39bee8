#pragma once

#include <QString>

// The position of an up-down control paired with an edit, and how the edit's text reads: the
// arrows and keys move it by steps, always within its range, and a text the user leaves behind
// is taken only when it is a valid number; otherwise the edit shows the position again.
class UpDownValue {
public:
    // Integer: the edit shows the position ("%d"). Tenths: the position counts 0.1 mm and the
    // edit shows "%.1f" of position / 10.
    enum class Display { Integer, Tenths };

    UpDownValue(int minimum, int maximum, int position, Display display = Display::Integer);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    Display display() const { return display_; }

    void setRange(int minimum, int maximum);
    // Kept within the range.
    void setPosition(int position);
    void step(int delta) { setPosition(position_ + delta); }

    // Leaving the edit with `text`: true when the text was taken (the position may have been
    // limited to the range), false when the edit falls back to the position.
    bool takeText(const QString& text);

    // What the edit shows.
    QString text() const;

    // The step of a key in the edit: Up +1, Down -1, Page Up +10, Page Down -10, else 0.
    static int keyStep(int key);

private:
    int minimum_;
    int maximum_;
    int position_;
    Display display_;
};
