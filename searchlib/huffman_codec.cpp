/*
 * Reads and writes the library's Huffman code trees and coded blocks. BitReader reads bits most
 * significant first and fails at the end of its bytes; BitWriter appends bits the same way.
 * ReadTree rebuilds inner_ and root_ from the stored pre-order bits, and Decode walks that tree
 * once per output byte. BuildTree merges byte frequencies into a tree and fills codes_ through
 * collectCodes; Encode relies on codes_, which only BuildTree fills. TreeBytes writes the tree in
 * the pre-order that ReadTree reads.
 */
#include "searchlib/huffman_codec.h"

#include <array>
#include <functional>
#include <new>
#include <queue>
#include <tuple>

namespace quarni {

namespace {

// Bits most significant first, never past the end of the bytes.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool read(int* bit) {
        if (position_ >= bytes_.size() * 8)
            return false;
        *bit = (bytes_[position_ / 8] >> (7 - position_ % 8)) & 1;
        ++position_;
        return true;
    }
    bool readByte(int* value) {
        *value = 0;
        for (int i = 0; i < 8; ++i) {
            int bit = 0;
            if (!read(&bit))
                return false;
            *value = *value << 1 | bit;
        }
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class BitWriter {
public:
    void write(bool bit) {
        // A new zero byte is started at every multiple of 8 bits, so only set bits need writing.
        if (count_ % 8 == 0)
            bytes_.push_back(0);
        if (bit)
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (count_ % 8));
        ++count_;
    }
    void writeByte(int value) {
        for (int i = 7; i >= 0; --i)
            write((value >> i) & 1);
    }
    // The last byte is completed with zero bits.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
};

// Little-endian, the order Decode reads the count back in.
void writeInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

bool HuffmanCodec::ReadTree(std::span<const std::uint8_t> section) {
    inner_.clear();
    BitReader bits(section);
    // Each node reads its left subtree before its right one, as the tree was written.
    std::function<bool(int*)> readNode = [&](int* node) {
        int bit = 0;
        if (!bits.read(&bit))
            return false;
        if (bit == 0)
            return bits.readByte(node);
        // Inner nodes are numbered from 256 so that one int holds either a leaf byte (0..255) or
        // an inner node. Numbers are given in pre-order. Past 510 the node becomes leaf 0 and its
        // subtrees are not read.
        const int number = FirstInnerNode + static_cast<int>(inner_.size());
        if (number > LastInnerNode) {
            *node = 0;
            return true;
        }
        // The slot is reserved before recursing, and filled afterwards by index, because the
        // recursion may grow inner_ and move its elements.
        inner_.emplace_back();
        int left = 0;
        int right = 0;
        if (!readNode(&left) || !readNode(&right))
            return false;
        inner_[number - FirstInnerNode] = {left, right};
        *node = number;
        return true;
    };
    return readNode(&root_);
}

HuffmanCodec::Result HuffmanCodec::Decode(std::span<const std::uint8_t> block,
                                          std::vector<std::uint8_t>* output) const {
    if (block.size() < 4)
        return ReadFailure;
    // Bytes 05 00 00 00 give a count of 5.
    const std::uint32_t count =
        block[0] | block[1] << 8 | block[2] << 16 | static_cast<std::uint32_t>(block[3]) << 24;
    // Every coded byte takes at least one bit unless the tree is a single leaf.
    if (isInner(root_) && count > (block.size() - 4) * 8)
        return ReadFailure;
    // A large count can make assign throw; that becomes OutOfMemory, not an exception.
    try {
        output->assign(count, 0);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    BitReader bits(block.subspan(4));
    for (std::uint32_t i = 0; i < count; ++i) {
        int node = root_;
        while (isInner(node)) {
            int bit = 0;
            if (!bits.read(&bit))
                return ReadFailure;
            // Bit 1 goes right and bit 0 goes left, matching collectCodes.
            node = bit ? inner(node).right : inner(node).left;
        }
        (*output)[i] = static_cast<std::uint8_t>(node);
    }
    return Decoded;
}

void HuffmanCodec::BuildTree(std::span<const std::uint8_t> data) {
    std::array<std::uint64_t, 256> frequency{};
    // Zero is never counted, so it gets no leaf; Encode writes no bits for it.
    for (std::uint8_t byte : data) {
        if (byte != 0)
            ++frequency[byte];
    }
    // Least frequent first; among equals, the node made first.
    using Entry = std::tuple<std::uint64_t, int, int>; // frequency, order, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    int order = 0;
    for (int value = 1; value < 256; ++value) {
        if (frequency[value] > 0)
            heap.emplace(frequency[value], order++, value);
    }
    inner_.clear();
    if (heap.empty()) {
        root_ = 0;
    } else {
        // With frequencies 1, 1 and 2 for bytes a < b < c, a and b (orders 0, 1) become node 256
        // with count 2 and order 3. c (order 2) is popped before it, giving root 257 with codes
        // c=0, a=10, b=11.
        while (heap.size() > 1) {
            const auto [leftCount, leftOrder, left] = heap.top();
            heap.pop();
            const auto [rightCount, rightOrder, right] = heap.top();
            heap.pop();
            inner_.push_back({left, right});
            heap.emplace(leftCount + rightCount, order++,
                         FirstInnerNode + static_cast<int>(inner_.size()) - 1);
        }
        // With one distinct byte the root is that leaf with an empty code, so Encode writes only
        // the count.
        root_ = std::get<2>(heap.top());
    }
    codes_.assign(256, {});
    std::vector<bool> path;
    collectCodes(root_, path);
}

void HuffmanCodec::collectCodes(int node, std::vector<bool>& path) {
    if (!isInner(node)) {
        codes_[node] = path;
        return;
    }
    path.push_back(false);
    collectCodes(inner(node).left, path);
    // The last step flips from left to right; pop_back restores the caller's path.
    path.back() = true;
    collectCodes(inner(node).right, path);
    path.pop_back();
}

std::vector<std::uint8_t> HuffmanCodec::TreeBytes() const {
    BitWriter bits;
    std::function<void(int)> writeNode = [&](int node) {
        if (!isInner(node)) {
            bits.write(false);
            bits.writeByte(node);
            return;
        }
        bits.write(true);
        writeNode(inner(node).left);
        writeNode(inner(node).right);
    };
    writeNode(root_);
    return bits.take();
}

std::vector<std::uint8_t> HuffmanCodec::Encode(std::span<const std::uint8_t> data) const {
    std::vector<std::uint8_t> block;
    writeInt32(block, static_cast<std::uint32_t>(data.size()));
    BitWriter bits;
    for (std::uint8_t byte : data) {
        for (bool bit : codes_[byte])
            bits.write(bit);
    }
    // Padding bits in the last byte are never read, because Decode stops after count bytes.
    const std::vector<std::uint8_t> coded = bits.take();
    block.insert(block.end(), coded.begin(), coded.end());
    return block;
}

} // namespace quarni
