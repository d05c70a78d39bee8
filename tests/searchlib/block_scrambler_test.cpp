#include "searchlib/block_scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using quarni::DescrambleBlock;
using quarni::ScrambleKeystream;

namespace {

// The first four keystream words, worked out by hand from the generator's definition:
// 7481 x 69637 + 393213 = 521347610 = 0x1F13221A, and so on, each written little-endian.
constexpr std::array<std::uint8_t, 16> FirstKeystreamBytes = {
    0x1A, 0x22, 0x13, 0x1F, 0x7F, 0x4A, 0xA1, 0x6F, 0x78, 0x64, 0x53, 0x0D, 0x55, 0x76, 0x66, 0x5D};
// The 512th word, the last one of an area master block.
constexpr std::uint32_t LastWordOfAreaBlock = 0x30599B39;

std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

} // namespace

TEST(BlockScrambler, KeystreamOnZeroBlockMatchesHandComputedWords) {
    std::vector<std::uint8_t> block(2048, 0);
    DescrambleBlock(block.data(), block.size());
    EXPECT_TRUE(std::equal(FirstKeystreamBytes.begin(), FirstKeystreamBytes.end(), block.begin()));
    EXPECT_EQ(wordAt(block, 2044), LastWordOfAreaBlock);
    // Every word stays below 2^31.
    for (std::size_t offset = 0; offset < block.size(); offset += 4)
        ASSERT_LT(wordAt(block, offset), 0x80000000u) << offset;
}

TEST(BlockScrambler, DescramblingTwiceGivesTheInputBack) {
    for (std::size_t length : {2048u, 4096u, 13u}) {
        std::vector<std::uint8_t> block(length);
        for (std::size_t i = 0; i < length; ++i)
            block[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const auto original = block;
        DescrambleBlock(block.data(), block.size());
        EXPECT_NE(block, original);
        DescrambleBlock(block.data(), block.size());
        EXPECT_EQ(block, original) << length;
    }
}

TEST(BlockScrambler, ShortLengthChangesExactlyThoseBytes) {
    std::vector<std::uint8_t> buffer(32, 0xAA);
    DescrambleBlock(buffer.data() + 8, 7);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (i < 8 || i >= 15) {
            EXPECT_EQ(buffer[i], 0xAA) << i;
        }
    }
    // The last, shortened step uses the low-order bytes of the second word.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(buffer[8 + i], 0xAA ^ FirstKeystreamBytes[i]) << i;
}

TEST(BlockScrambler, ZeroStateTakesTheReseedValue) {
    // 1658173031 x 69637 + 393213 is 0 modulo 2^32 (worked out with the modular inverse).
    ScrambleKeystream keystream(1658173031u);
    EXPECT_EQ(keystream.next(), 0u);
    // 8147 x 69637 + 393213 = 567725852.
    EXPECT_EQ(keystream.next(), 567725852u);
}
