#include "layoutobjects/objects/barcode_sizes.h"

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
