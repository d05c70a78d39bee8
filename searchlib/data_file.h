#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

// How the engines find and read the data files of the region and dictionary folders, and the
// digit packing kept beside them.
namespace quarni {

// The files of a region folder and of the dictionary folder.
namespace files {
inline constexpr const char* AreaIndex1 = "dba17ai1";
inline constexpr const char* AreaIndex2 = "dba17ai2";
inline constexpr const char* AreaIndex3 = "dba17ai3";
inline constexpr const char* AreaMaster = "dba17am";
inline constexpr const char* FaxIndex1 = "dba17afi1";
inline constexpr const char* FaxIndex2 = "dba17afi2";
inline constexpr const char* FaxIndex3 = "dba17afi3";
inline constexpr const char* FaxMaster = "dba17afm";
inline constexpr const char* TelIndex1 = "dba17ti1";
inline constexpr const char* TelIndex2 = "dba17ti2";
inline constexpr const char* TelMaster = "dba17tm";
inline constexpr const char* MaskList = "Dbpupmsk";
inline constexpr const char* Hyphenation = "DBHYP";
inline constexpr const char* HyphenationUpdates = "DBHYPADD";
inline constexpr const char* AddressMaster = "dbmtad.dat";
} // namespace files

// Block sizes of the two master files.
inline constexpr std::size_t AreaBlockSize = 2048;
inline constexpr std::size_t TelBlockSize = 4096;

// Every path is formed in one of these; folder and file name together stay within 255 bytes.
using PathBuffer = std::array<char, 256>;

inline constexpr char PathSeparator = '/';

// Folder and name joined with a separator unless the folder already ends with one; an empty
// folder gives the name alone. Returns the length of the path, or 0 (and an empty path) when
// there is no output, no name, or the path would not fit.
std::size_t JoinPath(PathBuffer* output, std::string_view folder, std::string_view name);

// Folder text followed directly by the name, as the engines form their paths (their folders
// end with a separator). Returns false (and an empty path) when the path would not fit.
bool AppendFileName(PathBuffer* output, std::string_view folder, std::string_view name);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens folder text followed directly by the name read-only ("rb"); none when the path does not
// fit or the file does not open.
UniqueFile OpenInFolder(std::string_view folder, std::string_view name);

// Reads page number `page` (pages of bytes.size() bytes from the start) of the file named as
// OpenInFolder names it; false when the file does not open or the page is not there whole.
bool ReadPageInFolder(std::string_view folder, std::string_view name, std::size_t page,
                      std::span<std::uint8_t> bytes);

bool FileExistsIn(std::string_view name, std::string_view folder);
// Size of the file in bytes, or -1 when it cannot be examined.
std::int64_t FileSizeIn(std::string_view name, std::string_view folder);

// A read-only file stream with a base offset. A stream handed in stays the caller's to close;
// a stream opened by Open is closed by Close or at the latest when the wrapper goes.
class DataFile {
public:
    DataFile() = default;
    explicit DataFile(std::FILE* stream) : stream_(stream) {}
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool Open(std::string_view name, std::string_view folder);
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }

    // Reads up to count items of itemSize bytes, never more than the buffer holds; returns
    // the number of whole items read.
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t itemSize, std::size_t count);
    bool Seek(std::int64_t offset);
    std::int64_t Tell() const;
    std::int64_t Size() const;
    // A negative offset takes the current position.
    void SetBase(std::int64_t offset);
    std::int64_t Base() const { return base_; }

private:
    std::FILE* stream_ = nullptr;
    bool owned_ = false;
    std::int64_t base_ = 0;
};

// Two digits a byte, the first in the high nibble; an odd last digit leaves the low nibble 0.
// A NUL follows the packed bytes. Packs only what fits; returns the number of packed bytes.
std::size_t PackDigits(std::string_view digits, std::span<std::uint8_t> output);
// Two characters per packed byte ('0' + nibble, high first), then a NUL; returns the number
// of characters written.
std::size_t UnpackDigits(std::span<const std::uint8_t> packed, std::span<char> output,
                         std::size_t count);
// Copies the single-byte digits of a CP932 text until the output holds more than limit
// characters or is full; double-byte characters (full-width digits included) are passed over.
// Writes no NUL; returns the number of digits written.
std::size_t FilterDigits(std::span<char> output, std::string_view text, std::size_t limit);

// Of a telephone number text only this many characters are read, hyphens included.
inline constexpr std::size_t NumberCharactersRead = 14;

// The 32-bit big-endian value the index and master files keep numbers in.
inline std::uint32_t ReadBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

inline constexpr std::size_t AddressCodeLength = 11;
using AddressCodeText = std::array<char, AddressCodeLength>;

// Both are unpacked for every record a scan reads: they stay here, where the scans can inline
// them.
inline char PackedDigit(unsigned value) {
    return static_cast<char>('0' + value);
}

// The 11 characters of an address code as both masters pack it in six bytes b0..b5: characters
// 1-5 from the nibbles of b0, b1 and b2's high nibble; character 6 from b2's low nibble and bits
// 3-2 of b5 (so it may go beyond '9'); 7-10 from b3 and b4; 11 from b5's high nibble.
inline AddressCodeText UnpackAddressCode(const std::uint8_t* b) {
    return {PackedDigit(b[0] >> 4), PackedDigit(b[0] & 15),
            PackedDigit(b[1] >> 4), PackedDigit(b[1] & 15),
            PackedDigit(b[2] >> 4), PackedDigit((b[2] & 15) + 16 * ((b[5] >> 2) & 3)),
            PackedDigit(b[3] >> 4), PackedDigit(b[3] & 15),
            PackedDigit(b[4] >> 4), PackedDigit(b[4] & 15),
            PackedDigit(b[5] >> 4)};
}

// The first-listed month, YYYYMM, from the three BCD bytes both masters keep it in.
inline std::array<char, 6> UnpackMonth(const std::uint8_t* packed) {
    return {PackedDigit(packed[0] >> 4), PackedDigit(packed[0] & 15), PackedDigit(packed[1] >> 4),
            PackedDigit(packed[1] & 15), PackedDigit(packed[2] >> 4), PackedDigit(packed[2] & 15)};
}

} // namespace quarni
