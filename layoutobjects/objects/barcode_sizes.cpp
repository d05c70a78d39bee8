/*
 * Picks the largest size that fits by walking the ascending length table until a bar is too long.
 */
#include "layoutobjects/objects/barcode_sizes.h"

bool ChooseBarcodeSize(std::int32_t MaxLength, std::uint8_t& SizeIndex) {
    int fitting = -1;
    // E.g. MaxLength 800: 682 and 744 pass, 806 stops the walk, giving index 1.
    for (std::size_t i = 0; i < BarcodeBarLengths.size() && BarcodeBarLengths[i] < MaxLength; ++i)
        fitting = static_cast<int>(i);
    if (fitting < 0)
        return false;
    SizeIndex = static_cast<std::uint8_t>(fitting);
    return true;
}
