#pragma once

#include <array>
#include <cstdint>

// The four sizes of the customer barcode: index 0 to 3 = 8, 9, 10, 11 pt.
inline constexpr std::array<int, 4> BarcodePointSizes = {8, 9, 10, 11};

// The bar length of each size in 0.1 mm, as the size chooser compares it.
inline constexpr std::array<std::int32_t, 4> BarcodeBarLengths = {682, 744, 806, 930};

// The barcode is 7612 / 325 times as long as it is high.
inline constexpr double BarcodeLengthRatio = 23.421538461538461539;

// Bar height and length of each size in design pixels (96 dpi): the points at 96 dpi, and that
// height times the ratio, both rounded.
inline constexpr std::array<std::int32_t, 4> BarcodeBarHeights = {11, 12, 13, 15};
inline constexpr std::array<std::int32_t, 4> BarcodeDesignLengths = {258, 281, 304, 351};

// The largest barcode size whose bars are shorter than MaxLength (0.1 mm). False when even the
// smallest is not shorter; SizeIndex is then left as it was.
bool ChooseBarcodeSize(std::int32_t MaxLength, std::uint8_t& SizeIndex);
