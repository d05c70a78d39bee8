/*
 * Implements AES-128 with tables built at compile time. The S-box and its inverse come from field
 * inversion followed by an affine step. Four 256-word tables per direction fold SubBytes,
 * ShiftRows and MixColumns (or their inverses) into look-ups. A block is loaded as four column
 * words, takes the round-0 key, nine table rounds and a final round that only substitutes and
 * shifts, and is stored back column by column. Decryption runs the equivalent inverse cipher, so
 * it needs the schedule from AesExpandDecryptKey; the stream functions work through the source in
 * 16-byte blocks and write each result at once.
 */
#include "common/codecs/aes.h"

#include <algorithm>

namespace {

using Word = std::uint32_t;
using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<Word, 256>;

constexpr std::uint8_t xtime(std::uint8_t value) {
    // Doubling in the field: shift left, and when the top bit falls out reduce by the low byte of
    // the modulus, e.g. 0x80 gives 0x00 ^ 0x1B = 0x1B.
    return static_cast<std::uint8_t>((value << 1) ^ ((value & 0x80) ? 0x1B : 0x00));
}

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t gfMultiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    // Shift-and-add: each set bit of b adds the current a, and a doubles once per bit, e.g. 0x57
    // times 0x02 is one doubling, 0xAE.
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if (b & 1)
            product ^= a;
    }
    return product;
}

// Square and multiply: few enough steps for any compiler's budget of constant evaluation.
constexpr std::uint8_t gfPower(std::uint8_t base, int exponent) {
    std::uint8_t result = 1;
    // Exponent bits are taken lowest first while the base squares, so 254 needs eight passes.
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1)
            result = gfMultiply(result, base);
        base = gfMultiply(base, base);
    }
    return result;
}

// Zero has no inverse; mapping it to 0 gives S-box entry 0 its defined value.
constexpr std::uint8_t gfInverse(std::uint8_t value) {
    // value^254 is the inverse in a field of 256 elements.
    return value == 0 ? 0 : gfPower(value, 254);
}

constexpr std::uint8_t rotateLeft8(std::uint8_t value, int shift) {
    return static_cast<std::uint8_t>((value << shift) | (value >> (8 - shift)));
}

constexpr ByteTable makeSBox() {
    ByteTable box{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t b = gfInverse(static_cast<std::uint8_t>(x));
        // Each entry is the inverse XORed with its four left rotations and 0x63, so x = 0 (inverse
        // 0) gives 0x63, which the static_assert below checks.
        box[x] = b ^ rotateLeft8(b, 1) ^ rotateLeft8(b, 2) ^ rotateLeft8(b, 3) ^ rotateLeft8(b, 4) ^
                 0x63;
    }
    return box;
}

constexpr ByteTable SBox = makeSBox();

constexpr ByteTable makeInverseSBox() {
    ByteTable box{};
    for (int x = 0; x < 256; ++x)
        box[SBox[x]] = static_cast<std::uint8_t>(x);
    return box;
}

constexpr ByteTable InverseSBox = makeInverseSBox();

constexpr Word packWord(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (Word(b0) << 24) | (Word(b1) << 16) | (Word(b2) << 8) | Word(b3);
}

constexpr std::uint8_t byteOf(Word word, int index) {
    // Index 0 is the high byte, the same order packWord and the expanded key use.
    return static_cast<std::uint8_t>(word >> (24 - 8 * index));
}

constexpr Word rotateRight(Word word, int shift) {
    // Shift 0 is handled apart because shifting a 32-bit word by 32 is undefined.
    return shift == 0 ? word : (word >> shift) | (word << (32 - shift));
}

// One column of MixColumns (or InvMixColumns) applied to a single byte in row 0; the tables
// for rows 1 to 3 are the same words rotated.
constexpr WordTable makeRoundTable(const ByteTable& box, std::array<std::uint8_t, 4> column,
                                   int row) {
    WordTable table{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = box[x];
        // Entry x holds S(x) times each coefficient packed as a column, rotated by the row so that
        // tables[r] gives the share of the byte in row r.
        table[x] = rotateRight(packWord(gfMultiply(s, column[0]), gfMultiply(s, column[1]),
                                        gfMultiply(s, column[2]), gfMultiply(s, column[3])),
                               8 * row);
    }
    return table;
}

constexpr std::array<std::uint8_t, 4> MixColumn = {0x02, 0x01, 0x01, 0x03};
constexpr std::array<std::uint8_t, 4> InverseMixColumn = {0x0E, 0x09, 0x0D, 0x0B};

constexpr std::array<WordTable, 4> makeRoundTables(const ByteTable& box,
                                                   std::array<std::uint8_t, 4> column) {
    return {makeRoundTable(box, column, 0), makeRoundTable(box, column, 1),
            makeRoundTable(box, column, 2), makeRoundTable(box, column, 3)};
}

// Encryption pairs the forward box with MixColumns coefficients, and decryption pairs the inverse
// box with InvMixColumns.
constexpr std::array<WordTable, 4> EncryptTables = makeRoundTables(SBox, MixColumn);
constexpr std::array<WordTable, 4> DecryptTables = makeRoundTables(InverseSBox, InverseMixColumn);

constexpr std::array<std::uint8_t, 10> makeRoundConstants() {
    std::array<std::uint8_t, 10> constants{};
    // Successive doublings: 1, 2, 4 up to 0x80, then xtime wraps to 0x1B and 0x36.
    std::uint8_t value = 1;
    for (auto& constant : constants) {
        constant = value;
        value = xtime(value);
    }
    return constants;
}

constexpr std::array<std::uint8_t, 10> RoundConstants = makeRoundConstants();

// Spot checks of generated entries, so a broken generator fails the build instead of enciphering
// wrongly.
static_assert(SBox[0x00] == 0x63 && SBox[0x53] == 0xED && SBox[0xFF] == 0x16);
static_assert(InverseSBox[0x63] == 0x00 && RoundConstants[9] == 0x36);

Word subWord(Word word) {
    return packWord(SBox[byteOf(word, 0)], SBox[byteOf(word, 1)], SBox[byteOf(word, 2)],
                    SBox[byteOf(word, 3)]);
}

Word inverseMixColumn(Word word) {
    // Row r's byte times each InvMixColumns coefficient, rotated into place: the column product
    // tableRound applies, without the S-box.
    const auto row = [word](int r) {
        return packWord(gfMultiply(byteOf(word, r), InverseMixColumn[0]),
                        gfMultiply(byteOf(word, r), InverseMixColumn[1]),
                        gfMultiply(byteOf(word, r), InverseMixColumn[2]),
                        gfMultiply(byteOf(word, r), InverseMixColumn[3]));
    };
    return row(0) ^ rotateRight(row(1), 8) ^ rotateRight(row(2), 16) ^ rotateRight(row(3), 24);
}

using State = std::array<Word, 4>;

// state[c] is column c: block bytes 4c to 4c+3, the first in the high byte.
State loadState(const AesBlock& block) {
    State state{};
    for (int c = 0; c < 4; ++c)
        state[c] = packWord(block[4 * c], block[4 * c + 1], block[4 * c + 2], block[4 * c + 3]);
    return state;
}

AesBlock storeState(const State& state) {
    AesBlock block{};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            block[4 * c + r] = byteOf(state[c], r);
    }
    return block;
}

// Round key r is expanded words 4r to 4r+3.
void addRoundKey(State& state, const AesExpandedKey& key, int round) {
    for (int c = 0; c < 4; ++c)
        state[c] ^= key[4 * round + c];
}

// Row r of column c comes from column c + r (encryption) or c - r (decryption): ShiftRows and
// InvShiftRows folded into the table look-ups.
constexpr int shiftedColumn(int column, int row, int direction) {
    // The +4 keeps the left operand non-negative for direction -1, since % keeps a negative sign
    // in C++: column 0, row 3 gives (0 - 3 + 4) % 4 = 1.
    return (column + direction * row + 4) % 4;
}

State tableRound(const State& in, const std::array<WordTable, 4>& tables, int direction) {
    State out{};
    for (int c = 0; c < 4; ++c) {
        out[c] = 0;
        for (int r = 0; r < 4; ++r)
            out[c] ^= tables[r][byteOf(in[shiftedColumn(c, r, direction)], r)];
    }
    return out;
}

State finalRound(const State& in, const ByteTable& box, int direction) {
    State out{};
    for (int c = 0; c < 4; ++c) {
        // The last round has no column mixing, so plain box bytes go straight into their rows.
        out[c] = packWord(box[byteOf(in[shiftedColumn(c, 0, direction)], 0)],
                          box[byteOf(in[shiftedColumn(c, 1, direction)], 1)],
                          box[byteOf(in[shiftedColumn(c, 2, direction)], 2)],
                          box[byteOf(in[shiftedColumn(c, 3, direction)], 3)]);
    }
    return out;
}

constexpr int Rounds = 10;
constexpr qint64 BlockSize = 16;

// The bytes a stream operation handles, positioning the source for count 0.
qint64 streamByteCount(QIODevice& source, qint64 count) {
    // A count of 0 rewinds the source and takes its whole size; any other count is clamped to what
    // remains and never goes below 0.
    if (count == 0) {
        source.seek(0);
        return source.size();
    }
    return std::max<qint64>(0, std::min(count, source.size() - source.pos()));
}

AesBlock readBlock(QIODevice& source, qint64 bytes) {
    AesBlock block{}; // a short last block keeps its zero padding
    // A short read raises rather than enciphering a partly filled block.
    if (source.read(reinterpret_cast<char*>(block.data()), bytes) != bytes)
        throw EStreamError(QStringLiteral("Stream read error"));
    return block;
}

void writeBlock(QIODevice& destination, const AesBlock& block) {
    if (destination.write(reinterpret_cast<const char*>(block.data()), BlockSize) != BlockSize)
        throw EStreamError(QStringLiteral("Stream write error"));
}

} // namespace

AesExpandedKey AesExpandKey(const AesKey& key) {
    AesExpandedKey expanded{};
    for (int i = 0; i < 4; ++i)
        expanded[i] = packWord(key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]);
    // Words 4 to 43: every fourth word is rotated one byte left (rotateRight by 24), substituted,
    // and XORed with the round constant in its high byte; word 4 uses RoundConstants[0].
    for (int i = 4; i < 44; ++i) {
        Word temp = expanded[i - 1];
        if (i % 4 == 0)
            temp = subWord(rotateRight(temp, 24)) ^ (Word(RoundConstants[i / 4 - 1]) << 24);
        expanded[i] = expanded[i - 4] ^ temp;
    }
    return expanded;
}

AesExpandedKey AesExpandDecryptKey(const AesKey& key) {
    AesExpandedKey expanded = AesExpandKey(key);
    // Words 0-3 and 40-43 (round keys 0 and 10) stay unmixed because the inverse cipher adds them
    // outside the mixed rounds.
    for (int i = 4; i < 4 * Rounds; ++i)
        expanded[i] = inverseMixColumn(expanded[i]);
    return expanded;
}

AesBlock AesEncryptBlock(const AesBlock& input, const AesExpandedKey& encryptKey) {
    State state = loadState(input);
    addRoundKey(state, encryptKey, 0);
    for (int round = 1; round < Rounds; ++round) {
        state = tableRound(state, EncryptTables, +1);
        addRoundKey(state, encryptKey, round);
    }
    state = finalRound(state, SBox, +1);
    addRoundKey(state, encryptKey, Rounds);
    return storeState(state);
}

AesBlock AesDecryptBlock(const AesBlock& input, const AesExpandedKey& decryptKey) {
    State state = loadState(input);
    // The equivalent inverse cipher walks the schedule backwards, from round key 10 down to 0.
    addRoundKey(state, decryptKey, Rounds);
    for (int round = Rounds - 1; round > 0; --round) {
        state = tableRound(state, DecryptTables, -1);
        addRoundKey(state, decryptKey, round);
    }
    state = finalRound(state, InverseSBox, -1);
    addRoundKey(state, decryptKey, 0);
    return storeState(state);
}

void AesEncryptStream(QIODevice& source, qint64 count, const AesKey& key, QIODevice& destination) {
    const AesExpandedKey expanded = AesExpandKey(key);
    // The last partial block is read at its real length and zero-padded, e.g. 20 bytes give blocks
    // of 16 and 4 and 32 bytes of output.
    for (qint64 left = streamByteCount(source, count); left > 0; left -= BlockSize) {
        const AesBlock plain = readBlock(source, std::min(left, BlockSize));
        writeBlock(destination, AesEncryptBlock(plain, expanded));
    }
}

void AesDecryptStream(QIODevice& source, qint64 count, const AesKey& key, QIODevice& destination) {
    qint64 left = streamByteCount(source, count);
    // The size is checked before any write, so a broken size leaves the destination untouched.
    if (left % BlockSize != 0)
        throw EAESError(QStringLiteral("Invalid buffer size for decryption"));
    const AesExpandedKey expanded = AesExpandDecryptKey(key);
    for (; left > 0; left -= BlockSize)
        writeBlock(destination, AesDecryptBlock(readBlock(source, BlockSize), expanded));
}
