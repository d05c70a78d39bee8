/*
 * Builds file paths in fixed PathBuffers, opens and reads files in a folder, wraps a stdio stream
 * in DataFile with seek, tell, size and a base offset, and packs or unpacks decimal digits two to
 * a byte. Path builders leave an empty string and return 0 or false when the result would not fit,
 * and the file helpers then fail rather than open a cut-short path.
 */
#include "searchlib/data_file.h"

#include "searchlib/record_text.h"

#include <cstring>
#include <sys/stat.h>

namespace quarni {

namespace {

// Strictly less than the buffer size, so the terminating NUL always fits.
bool fits(std::size_t length) {
    return length < PathBuffer().size();
}

void writePath(PathBuffer* output, std::string_view first, std::string_view second,
               std::string_view third) {
    char* out = output->data();
    for (std::string_view part : {first, second, third}) {
        if (part.empty()) // an empty view may have no data at all
            continue;
        std::memcpy(out, part.data(), part.size());
        out += part.size();
    }
    *out = '\0';
}

} // namespace

std::size_t JoinPath(PathBuffer* output, std::string_view folder, std::string_view name) {
    if (!output || name.empty())
        return 0;
    // Example: folder "data" and name "a.bin" give "data/a.bin" (10); folder "data/" gives the
    // same path without a second separator; an empty folder gives the name alone.
    const bool needsSeparator = !folder.empty() && folder.back() != PathSeparator;
    const std::string_view separator = needsSeparator ? std::string_view("/", 1) : "";
    const std::size_t length = folder.size() + separator.size() + name.size();
    // A path that would not fit leaves an empty string and returns 0, as a null output or an empty
    // name does.
    if (!fits(length)) {
        (*output)[0] = '\0';
        return 0;
    }
    writePath(output, folder, separator, name);
    return length;
}

bool AppendFileName(PathBuffer* output, std::string_view folder, std::string_view name) {
    // No separator is inserted, so the folder must already end in one.
    if (!fits(folder.size() + name.size())) {
        (*output)[0] = '\0';
        return false;
    }
    writePath(output, folder, "", name);
    return true;
}

UniqueFile OpenInFolder(std::string_view folder, std::string_view name) {
    PathBuffer path;
    return UniqueFile(AppendFileName(&path, folder, name) ? std::fopen(path.data(), "rb")
                                                          : nullptr);
}

// The file is opened for this one page, and the page must be read whole, so a page past or across
// the end of the file returns false.
bool ReadPageInFolder(std::string_view folder, std::string_view name, std::size_t page,
                      std::span<std::uint8_t> bytes) {
    const UniqueFile file = OpenInFolder(folder, name);
    return file && ::fseeko(file.get(), static_cast<off_t>(page * bytes.size()), SEEK_SET) == 0 &&
           std::fread(bytes.data(), bytes.size(), 1, file.get()) == 1;
}

// Only a regular file counts; a directory or an over-long path gives false.
bool FileExistsIn(std::string_view name, std::string_view folder) {
    PathBuffer path;
    struct stat info {};
    return JoinPath(&path, folder, name) > 0 && ::stat(path.data(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

std::int64_t FileSizeIn(std::string_view name, std::string_view folder) {
    PathBuffer path;
    struct stat info {};
    if (JoinPath(&path, folder, name) == 0 || ::stat(path.data(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

// A stream is closed here only when Open created it.
DataFile::~DataFile() {
    if (owned_)
        Close();
}

bool DataFile::Open(std::string_view name, std::string_view folder) {
    PathBuffer path;
    // The path is built before Close, so an over-long path leaves the current stream open and
    // untouched.
    if (JoinPath(&path, folder, name) == 0)
        return false;
    Close();
    stream_ = std::fopen(path.data(), "rb");
    owned_ = stream_ != nullptr;
    return stream_ != nullptr;
}

void DataFile::Close() {
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
    owned_ = false;
}

std::size_t DataFile::Read(std::span<std::uint8_t> buffer, std::size_t itemSize,
                           std::size_t count) {
    // A zero item size returns 0 before the division below.
    if (!stream_ || itemSize == 0)
        return 0;
    // The count is capped to whole items that fit the buffer: 100 bytes of 8-byte items allow at
    // most 12.
    const std::size_t fitting = buffer.size() / itemSize;
    return std::fread(buffer.data(), itemSize, count < fitting ? count : fitting, stream_);
}

bool DataFile::Seek(std::int64_t offset) {
    return stream_ && offset >= 0 && ::fseeko(stream_, offset, SEEK_SET) == 0;
}

std::int64_t DataFile::Tell() const {
    return stream_ ? ::ftello(stream_) : -1;
}

// Taken from the descriptor with fstat, so the stream position is unchanged.
std::int64_t DataFile::Size() const {
    struct stat info {};
    if (!stream_ || ::fstat(::fileno(stream_), &info) != 0)
        return -1;
    return info.st_size;
}

void DataFile::SetBase(std::int64_t offset) {
    // A negative offset takes the current stream position as the base.
    base_ = offset < 0 ? Tell() : offset;
}

// Two digits per byte, the first in the high nibble, from the low four bits of each character; an
// odd count pads the last low nibble with 0. One output byte is kept for a terminating 0, so
// "12345" into four bytes gives 0x12 0x34 0x50 0x00 and returns 3.
std::size_t PackDigits(std::string_view digits, std::span<std::uint8_t> output) {
    if (output.empty())
        return 0;
    const std::size_t room = output.size() - 1;
    std::size_t packed = 0;
    for (std::size_t i = 0; i < digits.size() && packed < room; i += 2, ++packed) {
        const unsigned high = static_cast<unsigned char>(digits[i]) & 0x0F;
        const unsigned low =
            i + 1 < digits.size() ? static_cast<unsigned char>(digits[i + 1]) & 0x0F : 0;
        output[packed] = static_cast<std::uint8_t>(high << 4 | low);
    }
    output[packed] = 0;
    return packed;
}

std::size_t UnpackDigits(std::span<const std::uint8_t> packed, std::span<char> output,
                         std::size_t count) {
    if (output.empty())
        return 0;
    std::size_t written = 0;
    // Stops while room remains for the NUL: a five-byte output takes two packed bytes, writes four
    // digits and puts the NUL at index 4.
    for (std::size_t i = 0; i < count && i < packed.size() && written + 2 < output.size(); ++i) {
        output[written++] = static_cast<char>('0' + (packed[i] >> 4));
        output[written++] = static_cast<char>('0' + (packed[i] & 0x0F));
    }
    output[written] = '\0';
    return written;
}

std::size_t FilterDigits(std::span<char> output, std::string_view text, std::size_t limit) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size() && written <= limit && written < output.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A NUL ends the text even inside the view.
        if (byte == 0)
            break;
        // Both bytes of a double-byte character are skipped, so a trail byte in the digit range is
        // never taken as a digit.
        if (isLeadByte(byte)) {
            i += 2;
            continue;
        }
        if (byte >= '0' && byte <= '9')
            output[written++] = static_cast<char>(byte);
        ++i;
    }
    return written;
}

} // namespace quarni
