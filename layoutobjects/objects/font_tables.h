#pragma once

#include <array>
#include <cstdint>

// The font tables of the text objects, shared with the print editors and the font dialogs.

// Size index to points: 0 automatic, 1 to 24 are 7 to 30 points, then 36, 48 and 72.
inline constexpr std::array<std::int32_t, 28> FontSizePoints = {
    0,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 36, 48, 72};

// Ratio index to tenths: 1.0 down to 0.5.
inline constexpr std::array<std::int32_t, 6> SizeRatioTenths = {10, 9, 8, 7, 6, 5};

// Base font heights in design pixels for a page whose longer side is 148 mm, by size class 1
// (smallest) to 5 at index class - 1. The sender row serves stand-alone sender objects; a member
// of the sender block takes the recipient row.
enum HeightRow { RecipientRow = 0, SenderRow = 1 };
inline HeightRow HeightRowOf(std::uint8_t Sender, std::uint8_t SenderBlockMember) {
    return Sender && !SenderBlockMember ? SenderRow : RecipientRow;
}
using SizeClassHeights = std::array<std::int32_t, 5>;
inline constexpr std::int32_t DefaultSizeClass = 3;

// The base height of size class 1 to 5 in a row of a height table.
inline std::int32_t SizeClassHeight(const SizeClassHeights& Row, std::int32_t SizeClass) {
    return Row[static_cast<std::size_t>(SizeClass - 1)];
}

inline constexpr std::array<std::int32_t, 2> PostalCodeHeights = {-24, -19};
inline constexpr std::array<SizeClassHeights, 2> AddressHeights = {{
    {-18, -23, -28, -34, -40},
    {-15, -18, -21, -25, -30},
}};
// The name block and the organisation line.
inline constexpr std::array<SizeClassHeights, 2> NameHeights = {{
    {-20, -30, -40, -47, -55},
    {-18, -23, -29, -35, -40},
}};
inline constexpr SizeClassHeights AdditionHeights = {-14, -17, -21, -25, -28};
