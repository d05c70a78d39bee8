/*
 * Exclusive-ors each four-byte group with the next keystream word, low byte first, restarting the
 * keystream on every call.
 */
#include "searchlib/block_scrambler.h"

namespace quarni {

void DescrambleBlock(std::uint8_t* buffer, std::size_t length) {
    ScrambleKeystream keystream;
    for (std::size_t position = 0; position < length; position += 4) {
        const std::uint32_t key = keystream.next();
        // Example: length 10 gives groups at 0, 4 and 8, the last using only the key's two low
        // bytes.
        const std::size_t count = length - position < 4 ? length - position : 4;
        for (std::size_t i = 0; i < count; ++i)
            buffer[position + i] ^= static_cast<std::uint8_t>(key >> (8 * i));
    }
}

} // namespace quarni
