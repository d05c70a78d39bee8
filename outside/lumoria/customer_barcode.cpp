#include "outside/lumoria/customer_barcode.h"

#include <cstdint>

namespace customer_barcode {

namespace {

using B = Bar;

// The three bars of each character value.
constexpr std::array<std::array<Bar, 3>, 19> CharacterBars = {{
    {B::Long, B::Timing, B::Timing},        // 0
    {B::Long, B::Long, B::Timing},          // 1
    {B::Long, B::Descender, B::Ascender},   // 2
    {B::Descender, B::Long, B::Ascender},   // 3
    {B::Long, B::Ascender, B::Descender},   // 4
    {B::Long, B::Timing, B::Long},          // 5
    {B::Descender, B::Ascender, B::Long},   // 6
    {B::Ascender, B::Long, B::Descender},   // 7
    {B::Ascender, B::Descender, B::Long},   // 8
    {B::Timing, B::Long, B::Long},          // 9
    {B::Timing, B::Long, B::Timing},        // -
    {B::Descender, B::Ascender, B::Timing}, // CC1
    {B::Descender, B::Timing, B::Ascender}, // CC2
    {B::Ascender, B::Descender, B::Timing}, // CC3
    {B::Timing, B::Descender, B::Ascender}, // CC4
    {B::Ascender, B::Timing, B::Descender}, // CC5
    {B::Timing, B::Ascender, B::Descender}, // CC6
    {B::Timing, B::Timing, B::Long},        // CC7
    {B::Long, B::Long, B::Long},            // CC8
}};

constexpr std::size_t MaxAddressNumber = 13;

// The digit at Pos (ASCII, or the full-width digits 82 4F to 82 58) and its length in bytes;
// -1 for anything else.
int digitAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
    if (!lead || pos + 1 >= text.size())
        return -1;
    length = 2;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (byte == 0x82 && trail >= 0x4F && trail <= 0x58)
        return trail - 0x4F;
    return -1;
}

} // namespace

std::vector<int> AddressNumber(std::string_view address) {
    std::vector<int> number;
    bool inRun = false;
    for (std::size_t pos = 0; pos < address.size();) {
        std::size_t length = 1;
        const int digit = digitAt(address, pos, length);
        if (digit >= 0) {
            if (!inRun && !number.empty())
                number.push_back(Hyphen);
            number.push_back(digit);
        }
        inRun = digit >= 0;
        pos += length;
    }
    if (number.size() > MaxAddressNumber)
        number.resize(MaxAddressNumber);
    if (!number.empty() && number.back() == Hyphen)
        number.pop_back();
    return number;
}

int CheckValue(const std::vector<int>& data) {
    int sum = 0;
    for (const int value : data)
        sum += value;
    return (19 - sum % 19) % 19;
}

std::optional<std::vector<int>> EncodeCharacters(std::string_view postalCode,
                                                 std::string_view address) {
    std::vector<int> data;
    for (const char c : postalCode) {
        if (c == '-')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        data.push_back(c - '0');
    }
    if (data.size() != 7)
        return std::nullopt;
    for (const int value : AddressNumber(address))
        data.push_back(value);
    data.resize(DataCharacters, Filler);
    data.push_back(CheckValue(data));
    return data;
}

std::vector<Bar> Bars(const std::vector<int>& characters) {
    std::vector<Bar> bars = {Bar::Long, Bar::Descender};
    for (const int value : characters)
        for (const Bar bar : CharacterBars[static_cast<std::size_t>(value)])
            bars.push_back(bar);
    bars.push_back(Bar::Descender);
    bars.push_back(Bar::Long);
    return bars;
}

} // namespace customer_barcode
