// Stand-in of the maker's customer barcode library: draws the postal service's 4-state customer
// barcode of a postal code and an address as a 1-bit bitmap file, reading the towns of the postal
// code from the postal dictionary in the dictionary folder.
#include "outside/bitmaps/mono_bitmap_file.h"
#include "outside/lumoria/customer_barcode.h"
#include "outside/lumoria/postal_code_towns.h"

#include <cmath>
#include <cstdint>

namespace {

// The picture's short side; the long side is 7612 / 325 times it.
constexpr int ShortSide = 65;
constexpr double LengthRatio = 7612.0 / 325.0;
constexpr int PictureResolution = 600;

// Results other than 0.
constexpr std::int32_t BadArguments = 1;
constexpr std::int32_t BadPostalCode = 2;
constexpr std::int32_t NotWritten = 3;

// Rows [top, bottom) of a bar across a short side of Side.
std::pair<int, int> barRows(customer_barcode::Bar bar, int side) {
    const int third = static_cast<int>(std::lround(side / 3.0));
    switch (bar) {
    case customer_barcode::Bar::Long:
        return {0, side};
    case customer_barcode::Bar::Ascender:
        return {0, side - third};
    case customer_barcode::Bar::Descender:
        return {third, side};
    case customer_barcode::Bar::Timing:
        break;
    }
    return {third, side - third};
}

// Bars along the long side, from the left (direction 0) or from the top (direction 1, the
// horizontal picture turned a quarter to the right).
MonoPicture drawBars(const std::vector<customer_barcode::Bar>& bars, bool vertical) {
    const int length = static_cast<int>(std::lround(ShortSide * LengthRatio));
    MonoPicture picture(vertical ? ShortSide : length, vertical ? length : ShortSide);
    const double pitch = static_cast<double>(length) / static_cast<double>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int from = static_cast<int>(std::lround(static_cast<double>(i) * pitch));
        const int to = static_cast<int>(std::lround((static_cast<double>(i) + 0.5) * pitch));
        const auto [top, bottom] = barRows(bars[i], ShortSide);
        for (int along = from; along < to; ++along)
            for (int across = top; across < bottom; ++across) {
                if (vertical)
                    picture.at(ShortSide - 1 - across, along) = 1;
                else
                    picture.at(along, across) = 1;
            }
    }
    return picture;
}

} // namespace

// The test variant without the entry exports it under another name.
#ifdef LUMORIA_WITHOUT_ENTRY
#define LUMORIA_ENTRY CreateAdrsBarMissing
#else
#define LUMORIA_ENTRY CreateAdrsBar
#endif

extern "C" __attribute__((visibility("default"))) std::int32_t
LUMORIA_ENTRY(const char* postalCode, const char* address, std::int32_t direction, void* work,
              const char* exeFolder, const char* dicFolder, const char* bmpPath) {
    if (postalCode == nullptr || address == nullptr || work == nullptr || exeFolder == nullptr ||
        dicFolder == nullptr || bmpPath == nullptr || (direction != 0 && direction != 1))
        return BadArguments;
    const auto characters = customer_barcode::EncodeCharacters(
        postalCode, address, customer_barcode::PostalCodeTownsOf(dicFolder, postalCode));
    if (!characters)
        return BadPostalCode;
    const MonoPicture picture = drawBars(customer_barcode::Bars(*characters), direction == 1);
    return WriteMonoBitmapFile(bmpPath, picture, PictureResolution) ? 0 : NotWritten;
}
