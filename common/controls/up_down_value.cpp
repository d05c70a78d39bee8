/*
 * Keeps a position within [minimum, maximum], where the maximum is never below the minimum, and
 * converts it to and from the edit's text. takeText reads through a custom reader when one is set,
 * or else by the display: whole numbers, or decimal text as tenths. A reader gives nothing for
 * invalid text. Under Refuse a value outside the range is rejected, and under Limit it is clamped
 * by setPosition.
 */
#include "common/controls/up_down_value.h"

#include "common/text/text_helpers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <qnamespace.h>

namespace {

// A text that is a non-negative whole number, read as one; larger than an int reads as the
// largest int, which the range then limits.
std::optional<int> readWholeNumber(const QString& text) {
    // After trimming, only ASCII digits pass, so a sign, a space inside the number or fullwidth
    // digits are refused.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = trimmed.toULongLong(&ok);
    // With digits only, toULongLong fails only past 64 bits, so a 25-digit text reads as the
    // largest int.
    if (!ok)
        return std::numeric_limits<int>::max();
    // For example, "99999999999" reads as 2147483647, and the range then clamps it.
    return static_cast<int>(std::min<qulonglong>(value, std::numeric_limits<int>::max()));
}

// A text of digits with at most one point, as tenths, limited to 32767.
std::optional<int> readTenths(const QString& text) {
    const QString trimmed = text.trimmed();
    // "1.2.3" is refused by the count of points, and "-1" by the character check.
    if (trimmed.isEmpty() || trimmed.count(u'.') > 1 ||
        !std::all_of(trimmed.begin(), trimmed.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // For example, "2.25" becomes 22.5 and rounds half away to 23, that is 2.3. "5000" would be
    // 50000 and is capped at 32767.
    return static_cast<int>(std::min<long double>(RoundHalfAway(value * 10.0L), 32767));
}

} // namespace

// position_ starts at the minimum so setPosition clamps from a defined state. A maximum below the
// minimum collapses the range, so (10, 5) gives 10..10.
UpDownValue::UpDownValue(int minimum, int maximum, int position, Display display)
    : minimum_(minimum), maximum_(std::max(minimum, maximum)), position_(minimum),
      display_(display) {
    setPosition(position);
}

void UpDownValue::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDownValue::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

bool UpDownValue::takeText(const QString& text) {
    // A reader set by setTextReader replaces both built-in readings, whatever the display.
    const std::optional<int> value = reader_                        ? reader_(text)
                                     : display_ == Display::Integer ? readWholeNumber(text)
                                                                    : readTenths(text);
    // With the range 0..100, "150" is refused under Refuse and the position stays put; under Limit
    // it is taken and becomes 100.
    if (!value || (outOfRange_ == OutOfRange::Refuse && (*value < minimum_ || *value > maximum_)))
        return false;
    setPosition(*value);
    return true;
}

QString UpDownValue::text() const {
    // Tenths shows one decimal, so 123 shows as "12.3" and -5 as "-0.5".
    return display_ == Display::Integer ? QString::number(position_)
                                        : QString::asprintf("%.1f", position_ / 10.0);
}

int UpDownValue::keyStep(int key) {
    switch (key) {
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    case Qt::Key_PageUp:
        return 10;
    case Qt::Key_PageDown:
        return -10;
    default:
        return 0;
    }
}
