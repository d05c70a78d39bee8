/*
 * Checks UpDownValue, a position held between a minimum and a maximum that moves by key steps and
 * by typed text. The text is read by its Display format or by a reader set on it. Out-of-range
 * text is clamped by default and refused under OutOfRange::Refuse.
 */
#include "common/controls/up_down_value.h"

#include <gtest/gtest.h>

TEST(UpDownValue, StepsStayInsideTheRange) {
    // Range 20..300, starting at 100.
    UpDownValue value(20, 300, 100);
    value.step(UpDownValue::keyStep(Qt::Key_PageUp));
    EXPECT_EQ(value.position(), 110);
    value.step(UpDownValue::keyStep(Qt::Key_Down));
    EXPECT_EQ(value.position(), 109);
    value.setPosition(295);
    // 295 + 10 stops at the maximum 300, and setting 5 is raised to the minimum 20.
    value.step(10);
    EXPECT_EQ(value.position(), 300);
    value.setPosition(5);
    EXPECT_EQ(value.position(), 20);
    // A key with no step gives 0.
    EXPECT_EQ(UpDownValue::keyStep(Qt::Key_Left), 0);
}

TEST(UpDownValue, LeavingTheEditTakesOnlyValidNumbers) {
    struct Case {
        UpDownValue::Display display;
        const char* text;
        bool taken;
        int position; // from 100 in 0..500
        const char* shown;
    };
    using D = UpDownValue::Display;
    // In Integer form, a number too large to hold still counts as a number and is clamped to 500,
    // and blanks around a number are dropped. A sign, letters, an empty text or a decimal point
    // are refused and leave 100. Tenths takes one decimal point only, never a comma.
    const Case cases[] = {
        {D::Integer, " 42 ", true, 42, "42"},
        {D::Integer, "900", true, 500, "500"},
        {D::Integer, "99999999999999999999", true, 500, "500"},
        {D::Integer, "-3", false, 100, "100"},
        {D::Integer, "4a", false, 100, "100"},
        {D::Integer, "", false, 100, "100"},
        {D::Integer, "1.5", false, 100, "100"},
        {D::Tenths, "12.34", true, 123, "12.3"},
        {D::Tenths, "0.05", true, 1, "0.1"}, // halves away from zero
        {D::Tenths, " 7 ", true, 70, "7.0"},
        {D::Tenths, "1.2.3", false, 100, "10.0"},
        {D::Tenths, "", false, 100, "10.0"},
        {D::Tenths, "1,5", false, 100, "10.0"},
        {D::Tenths, "-1", false, 100, "10.0"},
        {D::Tenths, "99999", true, 500, "50.0"},
    };
    for (const Case& c : cases) {
        UpDownValue value(0, 500, 100, c.display);
        EXPECT_EQ(value.takeText(c.text), c.taken) << c.text;
        EXPECT_EQ(value.position(), c.position) << c.text;
        EXPECT_EQ(value.text(), c.shown) << c.text;
    }
}

TEST(UpDownValue, ARefusingValueKeepsItsPositionForATypedValueBeyondTheRange) {
    struct Case {
        const char* text;
        bool taken;
        int position; // from 5 in 1..100
    };
    const Case cases[] = {
        {"100", true, 100},
        {"1", true, 1},
        {"101", false, 5},
        {"0", false, 5},
        {"99999999999999999999", false, 5},
        {"x", false, 5},
    };
    for (const Case& c : cases) {
        UpDownValue value(1, 100, 5);
        value.setOutOfRange(UpDownValue::OutOfRange::Refuse);
        EXPECT_EQ(value.takeText(c.text), c.taken) << c.text;
        EXPECT_EQ(value.position(), c.position) << c.text;
    }
    // Keys still stop at the bounds rather than being refused.
    UpDownValue copies(1, 100, 5);
    copies.setOutOfRange(UpDownValue::OutOfRange::Refuse);
    // PageDown from 5 would reach -5 and stops at 1 instead.
    copies.step(UpDownValue::keyStep(Qt::Key_PageDown));
    EXPECT_EQ(copies.position(), 1);
}

TEST(UpDownValue, AReaderOfItsOwnReplacesTheDisplaysFormat) {
    UpDownValue value(0, 500, 100, UpDownValue::Display::Tenths);
    // The reader replaces Tenths parsing entirely, so 12.3 is refused, while half gives 250, still
    // shown as 25.0.
    value.setTextReader([](const QString& text) -> std::optional<int> {
        return text == "half" ? std::optional(250) : std::nullopt;
    });
    EXPECT_FALSE(value.takeText("12.3"));
    EXPECT_TRUE(value.takeText("half"));
    EXPECT_EQ(value.text(), "25.0");
}
