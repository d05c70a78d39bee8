#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The position of an up-down control paired with an edit, and how the edit's text reads: the
// arrows and keys move it by steps, always within its range, and a text the user leaves behind
// is taken only when it is a valid number; otherwise the edit shows the position again.
class UpDownValue {
public:
    // Integer: the edit shows the position ("%d"). Tenths: the position counts 0.1 mm and the
    // edit shows "%.1f" of position / 10.
    enum class Display { Integer, Tenths };

    // How a typed value beyond the range is taken: limited to the range, or refused like a
    // text that is no number.
    enum class OutOfRange { Limit, Refuse };
    // Reads a text the user leaves behind; nothing when it is no valid entry.
    using TextReader = std::function<std::optional<int>(const QString&)>;

    UpDownValue(int minimum, int maximum, int position, Display display = Display::Integer);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    Display display() const { return display_; }

    void setRange(int minimum, int maximum);
    // Kept within the range.
    void setPosition(int position);
    void step(int delta) { setPosition(position_ + delta); }
    void setOutOfRange(OutOfRange policy) { outOfRange_ = policy; }
    // Replaces the reading of the display (a form with a stricter format of its own).
    void setTextReader(TextReader reader) { reader_ = std::move(reader); }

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
    OutOfRange outOfRange_ = OutOfRange::Limit;
    TextReader reader_;
};
