#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Byte-level pieces shared by the file writers.
namespace phonebook {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian16(Bytes& bytes, std::uint16_t value);
void appendBigEndian32(Bytes& bytes, std::uint32_t value);
void appendLittleEndian16(Bytes& bytes, std::uint16_t value);
void appendLittleEndian32(Bytes& bytes, std::uint32_t value);
void appendText(Bytes& bytes, std::string_view text);
void putLittleEndian32(Bytes& bytes, std::size_t offset, std::uint32_t value);

// The 11-character address code in the six bytes both masters keep it in.
void appendPackedAddressCode(Bytes& bytes, const std::string& code);
// YYYYMM as three bytes of two BCD digits each.
void appendBcdMonth(Bytes& bytes, const std::string& listed);

// Writes the whole file; throws std::runtime_error when it cannot.
void writeWholeFile(const std::filesystem::path& path, const Bytes& bytes);

} // namespace phonebook
