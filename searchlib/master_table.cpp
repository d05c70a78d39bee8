/*
 * Reads the address master through a chain of tables. PrefectureTable yields a prefecture's kana,
 * its name and the range of its city records. CityTable bisects that range for a city code, giving
 * a name offset and a town block. TownTable decodes the block with the tree CodeSection reads,
 * then bisects it for a six-character key to get a postal code, a position and name offsets, and
 * NameTable reads one name at such an offset. The base reads the six-word header once and keeps
 * every load inside its section.
 */
#include "searchlib/master_table.h"

#include "searchlib/huffman_codec.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quarni {

namespace {

constexpr std::size_t HeaderSize = 24;
constexpr std::size_t PrefectureTextSize = 8;

std::uint32_t uint32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Little-endian; the top byte is widened to unsigned before its shift, since a byte of 0x80 or
    // more shifted 24 places would overflow int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::int32_t int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(uint32At(bytes, offset));
}

std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Little-endian, then narrowed so that bytes FF FF read as -1.
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Up to length characters of the bytes, ending early at a NUL.
std::string textOf(std::span<const std::uint8_t> bytes, std::size_t length) {
    bytes = bytes.first(std::min(length, bytes.size()));
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    return std::string(bytes.begin(), end);
}

// The value of a fixed-width decimal field: blanks, a sign, then digits up to the first other
// character.
std::int64_t decimalValue(std::span<const std::uint8_t> characters) {
    // Example: "  -0123x" skips two blanks, notes the sign and reads 123, giving -123; an empty or
    // all-blank field gives 0.
    std::size_t i = 0;
    while (i < characters.size() && characters[i] == ' ')
        ++i;
    bool negative = false;
    if (i < characters.size() && (characters[i] == '-' || characters[i] == '+'))
        negative = characters[i++] == '-';
    std::int64_t value = 0;
    for (; i < characters.size() && characters[i] >= '0' && characters[i] <= '9'; ++i)
        value = value * 10 + (characters[i] - '0');
    return negative ? -value : value;
}

} // namespace

MasterTable::MasterTable(DataFile* file, MasterSection section, std::size_t recordSize)
    : file_(file), section_(section), recordSize_(recordSize) {}

std::int32_t MasterTable::Parse() {
    return AddressNotFound;
}

int MasterTable::Compare(std::span<const std::uint8_t>) const {
    return -1;
}

bool MasterTable::ReadHeader() {
    // Only a successful read is cached; after a failure the next call tries again.
    if (headerRead_)
        return true;
    std::array<std::uint8_t, HeaderSize> bytes{};
    // Six little-endian words at the file's base, word i being where section i starts relative to
    // the base.
    if (!file_->Seek(file_->Base()) || file_->Read(bytes, HeaderSize, 1) != 1)
        return false;
    for (std::size_t i = 0; i < header_.size(); ++i)
        header_[i] = int32At(bytes, 4 * i);
    headerRead_ = true;
    return true;
}

bool MasterTable::SectionBounds(MasterSection section, std::int64_t* start, std::int64_t* size) {
    if (!ReadHeader())
        return false;
    const int index = static_cast<int>(section);
    *start = section == PrefectureSection ? HeaderSize : header_[index];
    const std::int64_t end = section == PrefectureSection ? header_[0]
                             : section == AzaNameSection  ? file_->Size() - file_->Base()
                                                          : header_[index + 1];
    // A section that overlaps the header or ends before it begins holds nothing.
    *size = *start >= static_cast<std::int64_t>(HeaderSize) && end > *start ? end - *start : 0;
    return true;
}

std::int64_t MasterTable::SectionSize(MasterSection section) {
    std::int64_t start = 0;
    std::int64_t size = 0;
    return SectionBounds(section, &start, &size) ? size : 0;
}

std::int32_t MasterTable::Load(std::int64_t offset, std::int64_t length) {
    std::int64_t start = 0;
    std::int64_t size = 0;
    // Offset is relative to the section's start; one at or past the section's end is refused
    // before any seek.
    if (offset < 0 || length <= 0 || !SectionBounds(section_, &start, &size) || offset >= size)
        return AddressReadFailure;
    const std::int64_t position = file_->Base() + start + offset;
    // Example: a 100-byte section read at offset 90 with length 22 yields 10 bytes.
    length = std::min({length, size - offset, file_->Size() - position});
    if (length <= 0 || !file_->Seek(position))
        return AddressReadFailure;
    try {
        slice_.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return AddressOutOfMemory;
    }
    // A short read shrinks the slice to the count Read reports, so Slice never exposes unread
    // zeros.
    slice_.resize(file_->Read(slice_, 1, slice_.size()));
    return slice_.empty() ? AddressReadFailure : AddressFound;
}

std::span<const std::uint8_t> MasterTable::Record(std::span<const std::uint8_t> records,
                                                  std::size_t index) const {
    // Bisect passes only indexes below RecordCount, so a trailing partial record is never visited.
    return records.subspan(index * recordSize_, recordSize_);
}

std::int32_t MasterTable::Bisect(std::span<const std::uint8_t> records, std::size_t* index) const {
    std::size_t low = 0;
    std::size_t high = RecordCount(records);
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const int order = Compare(Record(records, middle));
        if (order == 0) {
            *index = middle;
            return AddressFound;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return AddressNotFound;
}

std::int32_t PrefectureTable::Read(int prefecture) {
    if (prefecture < 1 || prefecture > Count)
        return AddressNotFound;
    // The next entry tells where this prefecture's group ends; the last one's runs to the end
    // of the city records.
    const std::size_t entries = prefecture < Count ? 2 : 1;
    // A 22-byte entry: kana length, name length, 8 bytes of kana at 2, 8 of name at 10, and the
    // group's start in the city section at 18.
    const std::int32_t code = Load(EntrySize * (prefecture - 1), EntrySize * entries);
    if (code != AddressFound)
        return code;
    const std::span<const std::uint8_t> entry = Slice();
    // Load cuts at the section end, so fewer bytes than asked for may arrive.
    if (entry.size() < EntrySize * entries)
        return AddressReadFailure;
    // Capping the length bytes at the 8-byte fields keeps one field from reading into the next.
    kana_ = textOf(entry.subspan(2), std::min<std::size_t>(entry[0], PrefectureTextSize));
    name_ = textOf(entry.subspan(10), std::min<std::size_t>(entry[1], PrefectureTextSize));
    groupBegin_ = int32At(entry, 18);
    if (entries == 2) {
        groupLength_ = int32At(entry, EntrySize + 18) - groupBegin_;
        return AddressFound;
    }
    groupLength_ = SectionSize(CitySection) - groupBegin_;
    return AddressFound;
}

std::int32_t CityTable::Find(std::int64_t groupBegin, std::int64_t groupLength, int cityCode) {
    cityCode_ = cityCode;
    const std::int32_t code = Load(groupBegin, groupLength);
    return code != AddressFound ? code : Parse();
}

int CityTable::Compare(std::span<const std::uint8_t> record) const {
    return int16At(record, 0) - cityCode_;
}

std::int32_t CityTable::Parse() {
    std::size_t index = 0;
    const std::int32_t code = Bisect(Slice(), &index);
    if (code != AddressFound)
        return code;
    const std::span<const std::uint8_t> record = Record(Slice(), index);
    // An 18-byte record holds the city code at 0, the name offset at 10 and the town block start
    // at 14.
    nameOffset_ = int32At(record, 10);
    townBlockBegin_ = int32At(record, 14);
    if (index + 1 < RecordCount(Slice())) {
        // The next record's block start ends this block: starts 500 and 740 give 240 bytes.
        townBlockLength_ = int32At(Record(Slice(), index + 1), 14) - townBlockBegin_;
        return AddressFound;
    }
    // The last city of its prefecture: its block runs to the end of the town blocks, and its
    // length word says how much of that is its own.
    townBlockLength_ = SectionSize(TownBlockSection) - townBlockBegin_;
    return AddressFound;
}

std::int32_t CodeSection::ReadTree(HuffmanCodec* codec) {
    // The tree is all of section 2; an empty section fails in Load.
    const std::int32_t code = Load(0, SectionSize(CodeTreeSection));
    if (code != AddressFound)
        return code;
    return codec->ReadTree(Slice()) ? AddressFound : AddressReadFailure;
}

std::int32_t TownTable::Find(std::int64_t blockBegin, std::int64_t blockLength,
                             std::string_view key) {
    // At most six key characters are kept, and Compare compares only as many as the key holds.
    key_ = key.substr(0, KeyLength);
    const std::int32_t code = Load(blockBegin, blockLength);
    return code != AddressFound ? code : Parse();
}

int TownTable::Compare(std::span<const std::uint8_t> record) const {
    return std::memcmp(record.data(), key_.data(), std::min(key_.size(), KeyLength));
}

std::int32_t TownTable::Parse() {
    HuffmanCodec codec;
    CodeSection tree(File());
    std::int32_t code = tree.ReadTree(&codec);
    if (code != AddressFound)
        return code;
    // The slice begins with a little-endian length word, checked against the limit before Decode
    // sees it.
    if (Slice().size() < 4 || uint32At(Slice(), 0) > MaxDecodedLength)
        return AddressReadFailure;
    switch (codec.Decode(Slice(), &towns_)) {
    case HuffmanCodec::Decoded:
        break;
    case HuffmanCodec::OutOfMemory:
        return AddressOutOfMemory;
    default:
        return AddressReadFailure;
    }
    std::size_t index = 0;
    code = Bisect(towns_, &index);
    if (code != AddressFound)
        return code;
    const std::span<const std::uint8_t> town = Record(towns_, index);
    // A 49-byte record: six key characters, a 7-character postal code at 6, latitude and longitude
    // as 10-character decimals at 13 and 23, and town and aza name offsets as 7-character decimals
    // at 33 and 40.
    postalCode_ = textOf(town.subspan(6), 7);
    latitude_ = static_cast<std::int32_t>(decimalValue(town.subspan(13, 10)));
    longitude_ = static_cast<std::int32_t>(decimalValue(town.subspan(23, 10)));
    townNameOffset_ = decimalValue(town.subspan(33, 7));
    azaNameOffset_ = decimalValue(town.subspan(40, 7));
    return AddressFound;
}

std::int32_t NameTable::Read(std::int64_t offset) {
    // The record is asked for at full width but cut at the section's end, so the last name may
    // come shorter.
    const std::int32_t code = Load(offset, static_cast<std::int64_t>(RecordBytes()));
    return code != AddressFound ? code : Parse();
}

std::int32_t NameTable::Parse() {
    const std::span<const std::uint8_t> record = Slice();
    if (record.size() < 2)
        return AddressReadFailure;
    const std::size_t kanaLength = record[0];
    // Example: kana length 4 and name length 6 need 12 bytes, with the kana at bytes 2..5 and the
    // name at 6..11.
    const std::size_t nameLength = record[1];
    // A record whose texts run past its section is damage.
    if (2 + kanaLength + nameLength > record.size())
        return AddressReadFailure;
    kana_ = textOf(record.subspan(2), kanaLength);
    name_ = textOf(record.subspan(2 + kanaLength), nameLength);
    return AddressFound;
}

} // namespace quarni
