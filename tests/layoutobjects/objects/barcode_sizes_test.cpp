#include "layoutobjects/objects/barcode_sizes.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(BarcodeSizes, ChoosesTheLargestSizeShorterThanTheLength) {
    struct Case {
        std::int32_t length;
        bool fits;
        std::uint8_t index;
    };
    const Case cases[] = {{1000, true, 3}, {931, true, 3}, {930, true, 2},  {800, true, 1},
                          {745, true, 1},  {683, true, 0}, {682, false, 7}, {0, false, 7}};
    for (const Case& c : cases) {
        std::uint8_t index = 7;
        EXPECT_EQ(ChooseBarcodeSize(c.length, index), c.fits) << c.length;
        EXPECT_EQ(index, c.index) << c.length;
    }
}

// The tables follow from the point sizes: height = points at 96 dpi rounded, length = height
// times the ratio rounded, and the length in 0.1 mm rounded up.
TEST(BarcodeSizes, TablesFollowFromThePointSizes) {
    for (std::size_t i = 0; i < BarcodePointSizes.size(); ++i) {
        SCOPED_TRACE(BarcodePointSizes[i]);
        const double height = std::round(BarcodePointSizes[i] * 96.0 / 72.0);
        EXPECT_EQ(BarcodeBarHeights[i], height);
        EXPECT_EQ(BarcodeDesignLengths[i], std::round(height * BarcodeLengthRatio));
        EXPECT_EQ(BarcodeBarLengths[i], std::ceil(height / 96.0 * 254.0 * BarcodeLengthRatio));
    }
}
