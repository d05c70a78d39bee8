/*
 * Packs whole records into zeroed fixed-size blocks held in one growing buffer, and builds the
 * page files of a multi-level index over the blocks' first keys. A caller asks hasRoomFor, calls
 * startBlock with the new block's key when the answer is no, then calls append. The keys must be
 * read before takeScrambledFile, which runs quarni::DescrambleBlock over every block and moves the
 * buffer out.
 */
#include "tools/phonebook/master_block_writer.h"

#include "searchlib/block_scrambler.h"

#include <stdexcept>

namespace phonebook {

bool MasterBlockWriter::hasRoomFor(std::size_t size) const {
    // False before any startBlock since keys_ is empty, so the first record always opens a block.
    return !keys_.empty() && used_ + size <= blockSize_;
}

void MasterBlockWriter::startBlock(Bytes firstKey) {
    data_.resize(data_.size() + blockSize_, 0);
    used_ = 0;
    keys_.push_back(std::move(firstKey));
}

void MasterBlockWriter::append(std::span<const std::uint8_t> record) {
    if (!hasRoomFor(record.size()))
        throw std::logic_error("a record does not fit its master block");
    // The last block ends at data_.end(), so stepping back over its blockSize_ - used_ free bytes
    // lands on the first free byte; e.g. blockSize 4096 and used 100 gives the start of the last
    // block plus 100.
    std::copy(record.begin(), record.end(), data_.end() - static_cast<long>(blockSize_ - used_));
    used_ += record.size();
}

Bytes MasterBlockWriter::takeScrambledFile() {
    // An empty writer still yields one zeroed block.
    if (data_.empty())
        data_.resize(blockSize_, 0);
    for (std::size_t offset = 0; offset < data_.size(); offset += blockSize_)
        quarni::DescrambleBlock(data_.data() + offset, blockSize_);
    return std::move(data_);
}

std::vector<Bytes> buildLevelIndex(const std::vector<Bytes>& blockKeys, std::size_t entrySize,
                                   std::size_t fanout, int levels) {
    // fanout^levels is the most blocks the index can name, e.g. 128^3 = 2097152 for three levels
    // of 128.
    std::size_t reach = 1; // blocks under one level-1 page
    for (int level = 0; level < levels; ++level)
        reach *= fanout;
    if (blockKeys.size() > reach)
        throw std::runtime_error("more master blocks than the index can reach");
    std::vector<Bytes> files;
    std::size_t stride = reach / fanout; // blocks under one entry of the level
    for (int level = 1; level <= levels; ++level, stride /= fanout) {
        const std::size_t pageSpan = stride * fanout;
        // Level 1 has pageSpan equal to reach, so exactly one page. E.g. fanout 1024, two levels
        // and 3000 blocks: level 1 names blocks 0, 1024 and 2048 and leaves the rest zero, and
        // level 2 has stride 1 and ceil(3000/1024) = 3 pages.
        const std::size_t pages =
            std::max<std::size_t>(1, (blockKeys.size() + pageSpan - 1) / pageSpan);
        Bytes file(pages * fanout * entrySize, 0);
        for (std::size_t entry = 0; entry < pages * fanout; ++entry) {
            const std::size_t block = entry * stride;
            if (block < blockKeys.size())
                std::copy(blockKeys[block].begin(), blockKeys[block].end(),
                          file.begin() + static_cast<long>(entry * entrySize));
        }
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace phonebook
