#pragma once

#include <cstddef>
#include <cstdint>

// The master files keep every block exclusive-or'ed with a keystream that restarts per block.
// Exclusive-or is its own inverse, so the one routine both scrambles and descrambles.
namespace quarni {

// The keystream: a linear congruential generator kept below 2^31.
class ScrambleKeystream {
public:
    static constexpr std::uint32_t Seed = 7481;
    static constexpr std::uint32_t Reseed = 8147;

    explicit ScrambleKeystream(std::uint32_t state = Seed) : state_(state) {}

    std::uint32_t next() {
        if (state_ == 0)
            state_ = Reseed;
        state_ = state_ * 69637u + 393213u;
        if (state_ >= 0x80000000u)
            state_ -= 0x80000000u;
        return state_;
    }

private:
    std::uint32_t state_;
};

// Undoes (or applies) the scrambling of one block in place; a length that is not a multiple
// of four changes exactly length bytes.
void DescrambleBlock(std::uint8_t* buffer, std::size_t length);

} // namespace quarni
