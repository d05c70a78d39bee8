/*
 * Reads and writes fixed-size integers and IEEE floats as little-endian bytes. Every read goes
 * through readUnsigned, which gathers up to eight bytes into a 64-bit value, and the template as
 * turns those bits into the asked type. A read past the end calls refuse, which sets the lasting
 * shortRead flag, and the position does not move. The writer mirrors this: each write hands the
 * value's bits to writeUnsigned, which appends them lowest byte first, and patchInt32 overwrites
 * four bytes already written.
 */
#include "base/little_endian.h"

#include <bit>
#include <stdexcept>
#include <type_traits>

namespace {

// A missing value stays nullopt. Floating types take the bits unchanged through bit_cast from an
// unsigned of their own size. Integers go through their unsigned type, so the byte 0xFF read as
// int8 gives -1.
template <typename Value> std::optional<Value> as(std::optional<std::uint64_t> bits) {
    if (!bits)
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Value>) {
        using Bits = std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<Value>(static_cast<Bits>(*bits));
    } else {
        using Unsigned = std::make_unsigned_t<Value>;
        return static_cast<Value>(static_cast<Unsigned>(*bits));
    }
}

} // namespace

// The flag is never cleared, and the false result lets a bounds check return this call directly.
bool LittleEndianReader::refuse() {
    shortRead_ = true;
    return false;
}

std::optional<std::uint64_t> LittleEndianReader::readUnsigned(std::size_t size) {
    if (remaining() < size) {
        refuse();
        return std::nullopt;
    }
    std::uint64_t value = 0;
    // Byte i lands at bit 8*i, so bytes 0x34 0x12 read with size 2 give 0x1234. The unsigned char
    // cast keeps a byte above 0x7F from spreading sign bits upward.
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes_[position_ + i])} << (8 * i);
    position_ += size;
    return value;
}

std::optional<std::int8_t> LittleEndianReader::readInt8() {
    return as<std::int8_t>(readUnsigned(1));
}

std::optional<std::uint8_t> LittleEndianReader::readUInt8() {
    return as<std::uint8_t>(readUnsigned(1));
}

std::optional<std::int16_t> LittleEndianReader::readInt16() {
    return as<std::int16_t>(readUnsigned(2));
}

std::optional<std::uint16_t> LittleEndianReader::readUInt16() {
    return as<std::uint16_t>(readUnsigned(2));
}

std::optional<std::int32_t> LittleEndianReader::readInt32() {
    return as<std::int32_t>(readUnsigned(4));
}

std::optional<std::uint32_t> LittleEndianReader::readUInt32() {
    return as<std::uint32_t>(readUnsigned(4));
}

std::optional<std::int64_t> LittleEndianReader::readInt64() {
    return as<std::int64_t>(readUnsigned(8));
}

std::optional<float> LittleEndianReader::readFloat() {
    return as<float>(readUnsigned(4));
}

std::optional<double> LittleEndianReader::readDouble() {
    return as<double>(readUnsigned(8));
}

std::optional<std::string_view> LittleEndianReader::readBytes(std::size_t count) {
    if (remaining() < count) {
        refuse();
        return std::nullopt;
    }
    const std::string_view bytes = bytes_.substr(position_, count);
    position_ += count;
    return bytes;
}

bool LittleEndianReader::skip(std::size_t count) {
    if (remaining() < count)
        return refuse();
    position_ += count;
    return true;
}

bool LittleEndianReader::seek(std::size_t position) {
    // A position equal to the size is allowed; it is the end itself.
    if (position > bytes_.size())
        return refuse();
    position_ = position;
    return true;
}

void LittleEndianWriter::writeUnsigned(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void LittleEndianWriter::writeInt8(std::int8_t value) {
    writeUnsigned(static_cast<std::uint8_t>(value), 1);
}

void LittleEndianWriter::writeUInt8(std::uint8_t value) {
    writeUnsigned(value, 1);
}

void LittleEndianWriter::writeInt16(std::int16_t value) {
    writeUnsigned(static_cast<std::uint16_t>(value), 2);
}

void LittleEndianWriter::writeUInt16(std::uint16_t value) {
    writeUnsigned(value, 2);
}

void LittleEndianWriter::writeInt32(std::int32_t value) {
    writeUnsigned(static_cast<std::uint32_t>(value), 4);
}

void LittleEndianWriter::writeUInt32(std::uint32_t value) {
    writeUnsigned(value, 4);
}

void LittleEndianWriter::writeInt64(std::int64_t value) {
    writeUnsigned(static_cast<std::uint64_t>(value), 8);
}

void LittleEndianWriter::writeFloat(float value) {
    writeUnsigned(std::bit_cast<std::uint32_t>(value), 4);
}

void LittleEndianWriter::writeDouble(double value) {
    writeUnsigned(std::bit_cast<std::uint64_t>(value), 8);
}

void LittleEndianWriter::patchInt32(std::size_t offset, std::int32_t value) {
    // Two tests so that offset + 4 cannot overflow; offset 6 in 8 written bytes is refused, as
    // only 2 remain.
    if (offset > bytes_.size() || bytes_.size() - offset < 4)
        throw std::out_of_range("patchInt32 outside the bytes written");
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
