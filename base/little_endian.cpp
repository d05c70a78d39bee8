#include "base/little_endian.h"

#include <bit>

std::optional<std::uint64_t> LittleEndianReader::readUnsigned(std::size_t size) {
    if (remaining() < size)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes_[position_ + i])} << (8 * i);
    position_ += size;
    return value;
}

std::optional<std::uint8_t> LittleEndianReader::readUInt8() {
    const auto value = readUnsigned(1);
    return value ? std::optional(static_cast<std::uint8_t>(*value)) : std::nullopt;
}

std::optional<std::int32_t> LittleEndianReader::readInt32() {
    const auto value = readUnsigned(4);
    return value ? std::optional(static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)))
                 : std::nullopt;
}

std::optional<double> LittleEndianReader::readDouble() {
    const auto value = readUnsigned(8);
    return value ? std::optional(std::bit_cast<double>(*value)) : std::nullopt;
}

std::optional<std::string_view> LittleEndianReader::readBytes(std::size_t count) {
    if (remaining() < count)
        return std::nullopt;
    const std::string_view bytes = bytes_.substr(position_, count);
    position_ += count;
    return bytes;
}

void LittleEndianWriter::writeUnsigned(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void LittleEndianWriter::writeUInt8(std::uint8_t value) {
    writeUnsigned(value, 1);
}

void LittleEndianWriter::writeInt32(std::int32_t value) {
    writeUnsigned(static_cast<std::uint32_t>(value), 4);
}

void LittleEndianWriter::writeDouble(double value) {
    writeUnsigned(std::bit_cast<std::uint64_t>(value), 8);
}
