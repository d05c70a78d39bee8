/*
 * Low-level helpers that append integers, text and packed digit codes to a Bytes vector, patch a
 * 32-bit value in place, and write a vector to disk.
 */
#include "tools/phonebook/file_bytes.h"

#include "searchlib/data_file.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace phonebook {

void appendBigEndian16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void appendBigEndian32(Bytes& bytes, std::uint32_t value) {
    // Writing the high half first gives big-endian order, so 0x12345678 becomes 12 34 56 78.
    appendBigEndian16(bytes, static_cast<std::uint16_t>(value >> 16));
    appendBigEndian16(bytes, static_cast<std::uint16_t>(value));
}

void appendLittleEndian16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendLittleEndian32(Bytes& bytes, std::uint32_t value) {
    // Writing the low half first gives 0x12345678 as 78 56 34 12.
    appendLittleEndian16(bytes, static_cast<std::uint16_t>(value));
    appendLittleEndian16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void appendText(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void putLittleEndian32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

void appendPackedAddressCode(Bytes& bytes, const std::string& code) {
    // code.at throws on a code shorter than 11 characters. digit(5) may exceed 9 for a non-digit:
    // 'A' gives 17, which puts low nibble 1 among the digits and (17 >> 4) & 3 = 1 as 0x04 in the
    // last byte.
    auto digit = [&](std::size_t index) { return static_cast<unsigned>(code.at(index) - '0'); };
    // Characters 1-5 and 7-10 are plain nibbles; character 6 keeps its low nibble beside
    // character 5 and its upper bits in bits 3-2 of the last byte, behind character 11.
    std::array<std::uint8_t, 6> packed{};
    std::string nibbles = code.substr(0, 5);
    nibbles += static_cast<char>('0' + (digit(5) & 0x0F));
    nibbles += code.substr(6, 4);
    quarni::PackDigits(nibbles, packed);
    // Assigned after PackDigits, so this byte holds only character 11 and the upper bits of
    // character 6.
    packed[5] = static_cast<std::uint8_t>(digit(10) << 4 | ((digit(5) >> 4) & 0x03) << 2);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
}

void appendBcdMonth(Bytes& bytes, const std::string& listed) {
    std::array<std::uint8_t, 4> packed{};
    quarni::PackDigits(listed.substr(0, 6), packed);
    // Only the first three bytes, holding the six digits, are kept.
    bytes.insert(bytes.end(), packed.begin(), packed.begin() + 3);
}

void writeWholeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also fails flush, so an open error throws here as well.
    if (!file.flush())
        throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace phonebook
