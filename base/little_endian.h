#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads little-endian values from a byte buffer. Every read is bounded by what remains: a read
// past the end gives nothing and leaves the position where it was, so a short file is an error
// the caller sees, never a read beyond the buffer.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - position_; }

    std::optional<std::uint8_t> readUInt8();
    std::optional<std::int32_t> readInt32();
    std::optional<double> readDouble();
    // A view into the buffer, valid as long as the buffer.
    std::optional<std::string_view> readBytes(std::size_t count);

private:
    std::optional<std::uint64_t> readUnsigned(std::size_t size);

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Appends little-endian values to a byte buffer.
class LittleEndianWriter {
public:
    void writeUInt8(std::uint8_t value);
    void writeInt32(std::int32_t value);
    void writeDouble(double value);
    void writeBytes(std::string_view bytes) { bytes_ += bytes; }

    const std::string& bytes() const { return bytes_; }

private:
    void writeUnsigned(std::uint64_t value, std::size_t size);

    std::string bytes_;
};
