#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads little-endian values from a byte buffer. Every read is bounded by what remains: a read
// past the end gives nothing and leaves the position where it was, so a short file is an error
// the caller sees, never a read beyond the buffer. Callers that read many fields in a row may
// check shortRead() once at the end instead of every value.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }
    // Whether any read or move so far asked for more than there was.
    bool shortRead() const { return shortRead_; }

    std::optional<std::int8_t> readInt8();
    std::optional<std::uint8_t> readUInt8();
    std::optional<std::int16_t> readInt16();
    std::optional<std::uint16_t> readUInt16();
    std::optional<std::int32_t> readInt32();
    std::optional<std::uint32_t> readUInt32();
    std::optional<std::int64_t> readInt64();
    std::optional<float> readFloat();
    std::optional<double> readDouble();
    // A view into the buffer, valid as long as the buffer.
    std::optional<std::string_view> readBytes(std::size_t count);

    // Moves on by count bytes; false (and no move) when fewer remain.
    bool skip(std::size_t count);
    // Moves to an absolute position; false (and no move) beyond the end.
    bool seek(std::size_t position);

private:
    std::optional<std::uint64_t> readUnsigned(std::size_t size);
    bool refuse();

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool shortRead_ = false;
};

// Appends little-endian values to a byte buffer.
class LittleEndianWriter {
public:
    void writeInt8(std::int8_t value);
    void writeUInt8(std::uint8_t value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt64(std::int64_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBytes(std::string_view bytes) { bytes_ += bytes; }
    // Reserved and padding bytes.
    void writeZeros(std::size_t count) { bytes_.append(count, '\0'); }

    // The offset the next value is written at; keep it to patch a value written before its
    // content was known (a length that follows a block, for example).
    std::size_t position() const { return bytes_.size(); }
    // Overwrites the four bytes at offset, which must lie wholly inside what was written;
    // std::out_of_range otherwise.
    void patchInt32(std::size_t offset, std::int32_t value);

    const std::string& bytes() const { return bytes_; }
    std::string takeBytes() { return std::move(bytes_); }

private:
    void writeUnsigned(std::uint64_t value, std::size_t size);

    std::string bytes_;
};
