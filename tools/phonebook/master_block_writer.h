#pragma once

#include "tools/phonebook/file_bytes.h"

#include <span>

namespace phonebook {

// Fills fixed-size master blocks with whole records from byte 0; the unused end of a block
// stays zero, which ends the block for the reader. Remembers the index key of each block's
// first record and scrambles every block when the file is taken.
class MasterBlockWriter {
public:
    explicit MasterBlockWriter(std::size_t blockSize) : blockSize_(blockSize) {}

    // Whether the current block has room for so many more bytes (false before the first).
    bool hasRoomFor(std::size_t size) const;
    void startBlock(Bytes firstKey);
    void append(std::span<const std::uint8_t> record);

    std::size_t blockCount() const { return keys_.size(); }
    const std::vector<Bytes>& blockKeys() const { return keys_; }
    // The scrambled file: at least one block, so that an empty set still reads as one.
    Bytes takeScrambledFile();

private:
    std::size_t blockSize_;
    Bytes data_;
    std::size_t used_ = 0;
    std::vector<Bytes> keys_;
};

// The files of a multi-level index over block keys: level 1 is one page, and entry e of page p
// on level k names the block (p x fanout + e) x fanout^(levels - k), the first one under it.
// Entries past the last block stay zero (empty).
std::vector<Bytes> buildLevelIndex(const std::vector<Bytes>& blockKeys, std::size_t entrySize,
                                   std::size_t fanout, int levels);

} // namespace phonebook
