#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarni {

// The library's own Huffman code of the address master's town blocks. The reader side turns a
// stored code tree and a coded block back into bytes; the writer side, which only the file
// writer uses, builds the tree from byte frequencies and codes blocks with it. Zero bytes are
// never coded: the coded data holds none.
class HuffmanCodec {
public:
    enum Result { Decoded = 0, OutOfMemory = 41, ReadFailure = 53 };

    // Reads the tree stored in pre-order: bit 1 an inner node with its left and right
    // subtrees, bit 0 a leaf with its 8-bit value. False when the bits run out.
    bool ReadTree(std::span<const std::uint8_t> section);
    // Decodes a block: the int32 count of bytes, then their codes. Never reads beyond the
    // block; a block too short for its count is a read failure.
    Result Decode(std::span<const std::uint8_t> block, std::vector<std::uint8_t>* output) const;

    // Builds the tree from the frequencies of the non-zero bytes of data.
    void BuildTree(std::span<const std::uint8_t> data);
    // The tree in its stored form, completed to whole bytes.
    std::vector<std::uint8_t> TreeBytes() const;
    // Codes data (which must hold no zero byte and only bytes of the tree) as a block.
    std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data) const;

private:
    static constexpr int FirstInnerNode = 256;
    static constexpr int LastInnerNode = 510;

    struct InnerNode {
        int left = 0;
        int right = 0;
    };

    bool isInner(int node) const { return node >= FirstInnerNode; }
    const InnerNode& inner(int node) const { return inner_[node - FirstInnerNode]; }
    void collectCodes(int node, std::vector<bool>& path);

    std::vector<InnerNode> inner_;
    int root_ = 0;
    std::vector<std::vector<bool>> codes_ = std::vector<std::vector<bool>>(256);
};

} // namespace quarni
