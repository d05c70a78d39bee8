/*
 * Reads an area set: it bisects index pages for an address code, chains three index levels into a
 * master block number, reads and descrambles whole master blocks, and parses their records one at
 * a time. LookUpAreaIndex gives the first block to read, AreaMasterFile::Read fills a block, and
 * an AreaBlockParser over that block yields records until the block ends or proves damaged. Each
 * record's address text is rebuilt from the one before it in the parser's own buffer, so the
 * records of a block must be read in order.
 */
#include "searchlib/area_set.h"

#include "searchlib/block_scrambler.h"

#include <bit>
#include <cstring>

namespace quarni {

namespace {

constexpr int PrefectureCount = 47;
// A shared count of this value keeps the previous record's address text whole and reads no count
// or added characters.
constexpr std::uint8_t WholeTextRepeated = 255;
constexpr std::size_t RecordHeaderSize = 15; // number, code, sub-number and kind, date, P
// A page holds 1024 / 8 = 128 entries and 2^7 = 128, so seven halvings narrow the search from the
// whole page to one entry.
constexpr int BisectionPasses = 7;

// The 47 prefecture names in JIS X 0401 code order, CP932.
constexpr std::string_view PrefectureNames[PrefectureCount] = {
    "\x96\x6b\x8a\x43\x93\xb9",         // 北海道
    "\x90\xc2\x90\x58\x8c\xa7",         // 青森県
    "\x8a\xe2\x8e\xe8\x8c\xa7",         // 岩手県
    "\x8b\x7b\x8f\xe9\x8c\xa7",         // 宮城県
    "\x8f\x48\x93\x63\x8c\xa7",         // 秋田県
    "\x8e\x52\x8c\x60\x8c\xa7",         // 山形県
    "\x95\x9f\x93\x87\x8c\xa7",         // 福島県
    "\x88\xef\x8f\xe9\x8c\xa7",         // 茨城県
    "\x93\xc8\x96\xd8\x8c\xa7",         // 栃木県
    "\x8c\x51\x94\x6e\x8c\xa7",         // 群馬県
    "\x8d\xe9\x8b\xca\x8c\xa7",         // 埼玉県
    "\x90\xe7\x97\x74\x8c\xa7",         // 千葉県
    "\x93\x8c\x8b\x9e\x93\x73",         // 東京都
    "\x90\x5f\x93\xde\x90\xec\x8c\xa7", // 神奈川県
    "\x90\x56\x8a\x83\x8c\xa7",         // 新潟県
    "\x95\x78\x8e\x52\x8c\xa7",         // 富山県
    "\x90\xce\x90\xec\x8c\xa7",         // 石川県
    "\x95\x9f\x88\xe4\x8c\xa7",         // 福井県
    "\x8e\x52\x97\x9c\x8c\xa7",         // 山梨県
    "\x92\xb7\x96\xec\x8c\xa7",         // 長野県
    "\x8a\xf2\x95\x8c\x8c\xa7",         // 岐阜県
    "\x90\xc3\x89\xaa\x8c\xa7",         // 静岡県
    "\x88\xa4\x92\x6d\x8c\xa7",         // 愛知県
    "\x8e\x4f\x8f\x64\x8c\xa7",         // 三重県
    "\x8e\xa0\x89\xea\x8c\xa7",         // 滋賀県
    "\x8b\x9e\x93\x73\x95\x7b",         // 京都府
    "\x91\xe5\x8d\xe3\x95\x7b",         // 大阪府
    "\x95\xba\x8c\xc9\x8c\xa7",         // 兵庫県
    "\x93\xde\x97\xc7\x8c\xa7",         // 奈良県
    "\x98\x61\x89\xcc\x8e\x52\x8c\xa7", // 和歌山県
    "\x92\xb9\x8e\xe6\x8c\xa7",         // 鳥取県
    "\x93\x87\x8d\xaa\x8c\xa7",         // 島根県
    "\x89\xaa\x8e\x52\x8c\xa7",         // 岡山県
    "\x8d\x4c\x93\x87\x8c\xa7",         // 広島県
    "\x8e\x52\x8c\xfb\x8c\xa7",         // 山口県
    "\x93\xbf\x93\x87\x8c\xa7",         // 徳島県
    "\x8d\x81\x90\xec\x8c\xa7",         // 香川県
    "\x88\xa4\x95\x51\x8c\xa7",         // 愛媛県
    "\x8d\x82\x92\x6d\x8c\xa7",         // 高知県
    "\x95\x9f\x89\xaa\x8c\xa7",         // 福岡県
    "\x8d\xb2\x89\xea\x8c\xa7",         // 佐賀県
    "\x92\xb7\x8d\xe8\x8c\xa7",         // 長崎県
    "\x8c\x46\x96\x7b\x8c\xa7",         // 熊本県
    "\x91\xe5\x95\xaa\x8c\xa7",         // 大分県
    "\x8b\x7b\x8d\xe8\x8c\xa7",         // 宮崎県
    "\x8e\xad\x8e\x99\x93\x87\x8c\xa7", // 鹿児島県
    "\x89\xab\x93\xea\x8c\xa7",         // 沖縄県
};

// The 11-character key of an index entry: characters 1-5 come back from a 16-bit number as five
// digits (real codes begin at prefecture 01, so a value below 1000 is never written).
std::array<char, AddressCodeLength> entryKey(const std::uint8_t* entry) {
    // Example: bytes 0x03 0xE9 give 1001, written as "01001", and the remaining characters are
    // copied as stored.
    std::array<char, AddressCodeLength> key{};
    unsigned value = unsigned(entry[0]) << 8 | entry[1];
    for (int i = 4; i >= 0; --i, value /= 10)
        key[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    std::memcpy(key.data() + 5, entry + 2, AddressCodeLength - 5);
    return key;
}

// Negative when the key sorts before the entry; an empty entry sorts after every key.
int compareWithEntry(std::string_view key, const std::uint8_t* entry) {
    // Returning -1 makes an empty entry compare greater than any key, so the bisection moves left
    // over it; the key must hold at least AddressCodeLength characters, since memcmp reads that
    // many.
    if (entry[0] == 0)
        return -1;
    const std::array<char, AddressCodeLength> entryText = entryKey(entry);
    return std::memcmp(key.data(), entryText.data(), AddressCodeLength);
}

// The first two digits of the address code form the prefecture code: "13..." gives 13.
int prefectureCode(const AddressCodeText& code) {
    return (code[0] - '0') * 10 + (code[1] - '0');
}

// The keystream restarts with every block, so every block is exclusive-or'ed with the same
// words: they are worked out once.
using BlockKeystream = std::array<std::uint32_t, AreaBlockSize / 4>;

// Built on first use in a function-local static, whose initialisation C++ runs once even when
// several threads call this.
const BlockKeystream& blockKeystream() {
    static const BlockKeystream words = [] {
        BlockKeystream keys{};
        ScrambleKeystream stream;
        for (std::uint32_t& key : keys)
            key = stream.next();
        return keys;
    }();
    return words;
}

void descramble(AreaMasterFile::Block* block) {
    // On a little-endian machine a word copied from four block bytes holds the first byte in its
    // low eight bits, the order DescrambleBlock uses with key >> (8 * i), so one exclusive-or per
    // word gives the same bytes; other machines use that routine.
    if constexpr (std::endian::native == std::endian::little) {
        BlockKeystream words;
        // Copying through memcpy avoids reading the byte array through a uint32_t pointer.
        std::memcpy(words.data(), block->data(), block->size());
        const BlockKeystream& keys = blockKeystream();
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] ^= keys[i];
        std::memcpy(block->data(), words.data(), block->size());
    } else {
        DescrambleBlock(block->data(), block->size());
    }
}

} // namespace

// Works in byte offsets from 0 and 1024; since 1024 halves to 8 in seven passes, every middle is a
// multiple of the 8-byte entry size. Passes one to six keep middle as low when the key is greater,
// else as high. The last pass keeps middle when the key is greater, else steps back one entry;
// high - low is then 16, so middle is at least 8 and never drops below entry 0. Example: a key
// below every entry ends with middle 8, steps back to 0 and returns entry 0.
std::size_t FindIndexEntry(const AreaIndexPage& page, std::string_view key) {
    std::size_t low = 0;
    std::size_t high = AreaIndexPageSize;
    std::size_t middle = 0;
    for (int pass = 1; pass <= BisectionPasses; ++pass) {
        middle = (low + high) / 2;
        const int order = compareWithEntry(key, page.data() + middle);
        if (pass < BisectionPasses) {
            if (order > 0)
                low = middle;
            else
                high = middle;
        } else if (order <= 0) {
            middle -= AreaIndexEntrySize;
        }
    }
    return middle / AreaIndexEntrySize;
}

// Each level's entry picks the next level's page: entries 2, 5 and 9 read the second level's page
// 2, the third level's page 2 * 128 + 5 = 261, and give block 261 * 128 + 9 = 33417.
std::int32_t LookUpAreaIndex(const AreaFileSet& files, std::string_view regionFolder,
                             std::string_view key, std::int32_t* block) {
    const struct {
        const char* name;
        std::int32_t code;
    } levels[] = {{files.index1, files.index1Code},
                  {files.index2, files.index2Code},
                  {files.index3, files.index3Code}};
    std::size_t page = 0;
    std::size_t entry = 0;
    for (const auto& level : levels) {
        page = page * AreaIndexFanout + entry;
        AreaIndexPage bytes;
        // A page that cannot be opened, reached or read whole ends the walk with that level's
        // code, leaving *block unwritten.
        if (!ReadPageInFolder(regionFolder, level.name, page, bytes))
            return level.code;
        entry = FindIndexEntry(bytes, key);
    }
    *block = static_cast<std::int32_t>(page * AreaIndexFanout + entry);
    return QuarniSuccess;
}

std::string_view PrefectureNameOf(int code) {
    return code >= 1 && code <= PrefectureCount ? PrefectureNames[code - 1] : std::string_view();
}

AreaBlockParser::Outcome AreaBlockParser::Next(AreaRecord* record) {
    // A 0 byte where a record would begin ends the block as surely as running out of bytes does.
    if (offset_ >= block_.size() || block_[offset_] == 0)
        return Outcome::EndOfBlock;
    std::size_t at = offset_;
    // take hands out the next length bytes only when they lie inside the block; at never exceeds
    // the block size, so the subtraction cannot wrap.
    const auto take = [&](std::size_t length) -> const std::uint8_t* {
        if (length > block_.size() - at)
            return nullptr;
        const std::uint8_t* bytes = block_.data() + at;
        at += length;
        return bytes;
    };

    const std::uint8_t* header = take(RecordHeaderSize);
    if (!header)
        return Outcome::Damaged;
    // The header holds a big-endian word whose top two bits are the division and low 30 bits the
    // number, the packed address code from byte 4, sub-number and kind in the high and low nibbles
    // of byte 10, the listing month from byte 11 and the shared count in byte 14.
    const std::uint32_t word = ReadBigEndian32(header);
    record->division = static_cast<std::int32_t>(word >> 30);
    record->number = word & 0x3FFFFFFF;
    record->code = UnpackAddressCode(header + 4);
    record->subNumber = header[10] >> 4;
    record->kind = header[10] & 15;
    record->listed = UnpackMonth(header + 11);

    const std::uint8_t shared = header[14];
    // Counts are in two-byte characters. Example: after a 20-byte text, shared 6 and count 3 keep
    // its first 12 bytes and add 6, giving 18. Sharing more than the previous text had, or a
    // result over the 105-byte buffer, is damage. The length is updated even when the text is not
    // kept, so later records are checked alike.
    if (shared != WholeTextRepeated) {
        const std::uint8_t* count = take(1);
        if (!count || 2u * shared > textLength_ || 2u * (shared + *count) > text_.size())
            return Outcome::Damaged;
        const std::size_t added = 2u * *count;
        const std::uint8_t* characters = take(added);
        if (!characters)
            return Outcome::Damaged;
        if (keepText_)
            std::memcpy(text_.data() + 2u * shared, characters, added);
        textLength_ = 2u * shared + added;
    }
    const std::uint8_t* nameLength = take(1);
    // A name may take at most 99 bytes, that is 49 two-byte characters.
    if (!nameLength || 2u * *nameLength > MaxListingNameBytes)
        return Outcome::Damaged;
    const std::uint8_t* name = take(2u * *nameLength);
    if (!name)
        return Outcome::Damaged;

    record->prefectureName = PrefectureNameOf(prefectureCode(record->code));
    // The prefecture name and the address text together must fit MaxListingAddressBytes.
    if (record->prefectureName.size() + textLength_ > MaxListingAddressBytes)
        return Outcome::Damaged;
    record->text = keepText_ ? std::string_view(text_.data(), textLength_) : std::string_view();
    record->name = std::string_view(reinterpret_cast<const char*>(name), 2u * *nameLength);
    // offset_ moves only once a whole record has been read, so after damage the parser still
    // stands at that record's start.
    offset_ = at;
    return Outcome::Record;
}

bool AreaBlockParser::RestHoldsListing(std::uint32_t number, std::int32_t subNumber) const {
    // The copy carries the offset and the rebuilt text, so front-coding continues correctly while
    // this parser does not move.
    AreaBlockParser rest = *this;
    AreaRecord record;
    while (rest.Next(&record) == Outcome::Record) {
        if (record.IsListing(number, subNumber))
            return true;
    }
    return false;
}

bool AreaMasterFile::Open(std::string_view regionFolder, const char* name) {
    // A freshly opened stream stands at offset 0, which lets a first read of block 0 skip the
    // seek.
    file_ = OpenInFolder(regionFolder, name);
    position_ = 0;
    return file_ != nullptr;
}

AreaMasterFile::BlockRead AreaMasterFile::Read(std::int32_t blockNumber, Block* block) {
    if (!file_ || blockNumber < 0)
        return BlockRead::Failed;
    // Computed in 64 bits so that block number times block size cannot overflow.
    const std::int64_t offset = std::int64_t(blockNumber) * std::int64_t(AreaBlockSize);
    // Blocks are mostly read one after the other: a seek would throw the stream's buffer away.
    if (offset != position_ && ::fseeko(file_.get(), offset, SEEK_SET) != 0) {
        // An unknown position forces a seek before the next read.
        position_ = -1;
        return BlockRead::Failed;
    }
    const std::size_t read = std::fread(block->data(), 1, block->size(), file_.get());
    // The position follows what was actually read, so the next call seeks correctly after a short
    // read.
    position_ = offset + static_cast<std::int64_t>(read);
    if (read == block->size()) {
        descramble(block);
        return BlockRead::Whole;
    }
    // Only a read that gets no bytes at end-of-file counts as the end; a short block is a failure
    // and is never descrambled.
    return read == 0 && std::feof(file_.get()) ? BlockRead::EndOfFile : BlockRead::Failed;
}

} // namespace quarni
