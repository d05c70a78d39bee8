/*
 * Checks that COLORREF keeps red in the low byte, then green, then blue, and that conversion to
 * and from QColor round-trips and drops the high byte and alpha.
 */
#include "base/colorref.h"

#include <gtest/gtest.h>

TEST(ColorRef, RedIsTheLowByte) {
    struct Case {
        COLORREF value;
        QColor color;
    } const cases[] = {
        {0x000000FF, QColor(255, 0, 0)}, {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)}, {14680047, QColor(239, 255, 223)},
        {0x00000000, QColor(0, 0, 0)},
    };
    for (const auto& [value, color] : cases) {
        EXPECT_EQ(colorFromColorRef(value), color) << value;
        EXPECT_EQ(colorRefFromColor(color), value) << value;
    }
    EXPECT_EQ(makeColorRef(239, 255, 223), 14680047u);
}

TEST(ColorRef, IgnoresTheHighByteAndAlpha) {
    // The top byte 0x12 is dropped.
    EXPECT_EQ(colorFromColorRef(0x12345678), QColor(0x78, 0x56, 0x34));
    EXPECT_EQ(colorRefFromColor(QColor(1, 2, 3, 4)), makeColorRef(1, 2, 3));
    EXPECT_EQ(colorRefFromColor(QColor::fromHsv(0, 255, 255)), makeColorRef(255, 0, 0));
}
