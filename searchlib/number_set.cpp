/*
 * Looks up a number in a two-level index of big-endian 32-bit entries and parses the listing
 * records of a descrambled master block. FindNumberIndexEntry bisects one 4096-byte page by byte
 * offset and returns an entry index. NumberBlockParser keeps an offset into its block, and each
 * Next call checks a whole record against the block and the field limits before it fills the
 * record and moves past it.
 */
#include "searchlib/number_set.h"

#include <limits>

namespace quarni {

namespace {

constexpr std::size_t IndexEntrySize = 4;
// An entry is four bytes wide, so a page holds 1024 = 2^10 entries. Ten halvings of 4096 bytes
// leave the two-entry span that the last pass decides.
constexpr int BisectionPasses = 10;
constexpr std::size_t RecordHeaderSize = 18; // code, a spare byte, number, kinds, date, lengths

// An empty entry reads as the largest value, so the bisection always moves to the left of trailing
// empty slots.
std::uint32_t entryAt(const NumberIndexPage& page, std::size_t offset) {
    const std::uint32_t value = ReadBigEndian32(page.data() + offset);
    return value == 0 ? std::numeric_limits<std::uint32_t>::max() : value;
}

std::string_view textAt(const std::uint8_t* bytes, std::size_t length) {
    return {reinterpret_cast<const char*>(bytes), length};
}

} // namespace

std::size_t FindNumberIndexEntry(const NumberIndexPage& page, std::uint32_t number) {
    std::size_t low = 0;
    std::size_t high = NumberIndexPageSize;
    std::size_t middle = 0;
    for (int pass = 1; pass <= BisectionPasses; ++pass) {
        // low and high are byte offsets that stay multiples of the current span, so middle always
        // lands on an entry start: 2048, then 1024 or 3072, and so on.
        middle = (low + high) / 2;
        const std::uint32_t entry = entryAt(page, middle);
        if (pass == BisectionPasses) {
            // Low and high are two entries apart here, so this never goes below entry 0.
            if (number < entry)
                middle -= IndexEntrySize;
            break;
        }
        if (entry == number)
            break;
        if (number < entry)
            high = middle;
        else
            low = middle;
    }
    return middle / IndexEntrySize;
}

// Header bytes read: 7-10 the number; 11 the sub-number (high nibble) and the kind (low nibble);
// 12 the division (top two bits) and the address length in two-byte units (low six bits); 13
// onward the month; 16 the name length in two-byte units; 17 the reading length in bytes. Example:
// byte 12 = 0x45 gives division 1 and 10 address bytes.
NumberBlockParser::Outcome NumberBlockParser::Next(NumberRecord* record) {
    if (offset_ >= block_.size() || block_[offset_] == 0)
        return Outcome::EndOfBlock;
    const std::size_t remaining = block_.size() - offset_;
    if (remaining < RecordHeaderSize)
        return Outcome::Damaged;
    const std::uint8_t* header = block_.data() + offset_;
    const std::size_t addressBytes = 2u * (header[12] & 0x3F);
    const std::size_t nameBytes = 2u * header[16];
    const std::size_t readingBytes = header[17];
    const std::size_t length = RecordHeaderSize + addressBytes + nameBytes + readingBytes;
    const std::int32_t subNumber = header[11] >> 4;
    // Every check comes before any field is written, so a Damaged record leaves *record and the
    // offset as they were.
    if (length > remaining || addressBytes > MaxNumberAddressBytes ||
        nameBytes > MaxNumberNameBytes || readingBytes > MaxNumberReadingBytes ||
        subNumber >= MaxListingsPerNumber)
        return Outcome::Damaged;

    record->code = UnpackAddressCode(header);
    record->number = ReadBigEndian32(header + 7);
    record->subNumber = subNumber;
    record->kind = header[11] & 15;
    record->division = header[12] >> 6;
    record->listed = UnpackMonth(header + 13);
    const std::uint8_t* texts = header + RecordHeaderSize;
    record->address = textAt(texts, addressBytes);
    record->name = textAt(texts + addressBytes, nameBytes);
    record->reading = textAt(texts + addressBytes + nameBytes, readingBytes);
    offset_ += length;
    return Outcome::Record;
}

} // namespace quarni
