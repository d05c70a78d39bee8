/*
 * Tests AES-128 on single blocks, the encryption and decryption key schedules, and the stream
 * functions. The stream functions read a count of bytes from a QIODevice, encipher or decipher
 * them 16 bytes at a time, and write the result at the destination's position. A count of 0 means
 * the whole source from its start, and any other count is cut to what remains. Encryption pads the
 * last block with zero bytes. Decryption refuses a count that is not a whole number of blocks
 * before writing anything. Read and write failures raise EStreamError.
 */
#include "common/codecs/aes.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Reads N two-digit hex pairs from the start of hex, so hex must hold at least 2*N digits.
template <std::size_t N> std::array<std::uint8_t, N> fromHex(std::string_view hex) {
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] =
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return bytes;
}

AesKey testKey() {
    return fromHex<16>("000102030405060708090a0b0c0d0e0f");
}

// A buffer of size bytes, opened for reading at its start.
struct Source {
    // bytes is declared before device, so it exists by the time the buffer is given its address.
    explicit Source(qsizetype size, char fill = 'x') : bytes(size, fill), device(&bytes) {
        device.open(QIODevice::ReadOnly);
    }
    QByteArray bytes;
    QBuffer device;
};

struct Destination {
    Destination() : device(&bytes) { device.open(QIODevice::WriteOnly); }
    QByteArray bytes;
    QBuffer device;
};

} // namespace

// FIPS-197 appendix B (the cipher example) and C.1 (the AES-128 example vector).
TEST(Aes, EnciphersAndDeciphersTheFips197Examples) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"2b3f4c92420bce57e3989dce43c2c7c5", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
    };
    for (const auto& [key, plain, cipher] : vectors) {
        const AesKey aesKey = fromHex<16>(key);
        // Encryption and decryption each take their own expanded key, built from the same 16-byte
        // key.
        EXPECT_EQ(AesEncryptBlock(fromHex<16>(plain), AesExpandKey(aesKey)), fromHex<16>(cipher))
            << key;
        EXPECT_EQ(AesDecryptBlock(fromHex<16>(cipher), AesExpandDecryptKey(aesKey)),
                  fromHex<16>(plain))
            << key;
    }
}

// Appendix A.1: the last word of the schedule, and the decryption schedule's shared ends.
TEST(Aes, ExpandsTheKeyScheduleOfFips197) {
    const AesKey key = fromHex<16>("2b3f4c92420bce57e3989dce43c2c7c5");
    const AesExpandedKey encrypt = AesExpandKey(key);
    // Index 4 is the first word of the first round key after the cipher key. Index 43 is the last
    // of the 44 words that 11 round keys of 4 words make.
    EXPECT_EQ(encrypt[4], 0xa0fafe17u);
    EXPECT_EQ(encrypt[43], 0xb6630ca6u);
    const AesExpandedKey decrypt = AesExpandDecryptKey(key);
    EXPECT_EQ(decrypt[0], encrypt[0]);
    EXPECT_EQ(decrypt[43], encrypt[43]);
    // The two schedules share their first and last round keys but differ in the middle.
    EXPECT_NE(decrypt[4], encrypt[4]);
}

TEST(Aes, EncryptStreamPadsToWholeBlocksAndDecryptsBack) {
    const struct {
        qsizetype size;
        qsizetype written;
    } cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {100, 112}};
    for (const auto& [size, written] : cases) {
        Source plain(size);
        Destination cipher;
        AesEncryptStream(plain.device, size, testKey(), cipher.device);
        ASSERT_EQ(cipher.bytes.size(), written) << size;

        Source cipherSource(0);
        // The buffer reads through a pointer to bytes, so replacing the array changes what it
        // reads from position 0.
        cipherSource.bytes = cipher.bytes;
        Destination back;
        AesDecryptStream(cipherSource.device, written, testKey(), back.device);
        // Decryption gives back the padding too: for 17 bytes, the 'x's plus 15 zero bytes.
        EXPECT_EQ(back.bytes, plain.bytes + QByteArray(written - size, '\0')) << size;
    }
}

TEST(Aes, DecryptStreamRefusesPartialBlocksWithoutWriting) {
    Source cipher(17);
    Destination plain;
    try {
        // 17 is no whole number of 16-byte blocks.
        AesDecryptStream(cipher.device, 17, testKey(), plain.device);
        FAIL() << "no error";
    } catch (const EAESError& error) {
        EXPECT_EQ(error.message(), "Invalid buffer size for decryption");
    }
    // The size is checked before any block is written.
    EXPECT_TRUE(plain.bytes.isEmpty());
}

TEST(Aes, StreamCountZeroRewindsAndOtherCountsStartAtThePosition) {
    Source plain(48);
    plain.device.seek(40);
    Destination whole;
    // Count 0 ignores position 40 and enciphers all 48 bytes from the start.
    AesEncryptStream(plain.device, 0, testKey(), whole.device);
    EXPECT_EQ(whole.bytes.size(), 48);

    // From position 16, a count of 100 is cut to the 32 bytes left.
    plain.device.seek(16);
    Destination tail;
    AesEncryptStream(plain.device, 100, testKey(), tail.device);
    // Every source byte is 'x', so the tail's two blocks match the last two of the whole.
    EXPECT_EQ(tail.bytes, whole.bytes.mid(16));

    // At the end a non-zero count is cut to nothing: nothing written, nothing raised, even
    // for a count that is no whole block.
    Destination nothing;
    // The encryption above read up to the end at 48, so the count is cut to 0.
    AesDecryptStream(plain.device, 5, testKey(), nothing.device);
    AesEncryptStream(plain.device, 5, testKey(), nothing.device);
    EXPECT_TRUE(nothing.bytes.isEmpty());
}

TEST(Aes, DestinationIsWrittenFromItsCurrentPosition) {
    Source plain(16);
    QByteArray bytes("head");
    QBuffer destination(&bytes);
    // Append puts the device at the end of "head", so the 16 cipher bytes follow it: 4 + 16 = 20.
    destination.open(QIODevice::ReadWrite | QIODevice::Append);
    AesEncryptStream(plain.device, 16, testKey(), destination);
    EXPECT_EQ(bytes.size(), 20);
    EXPECT_TRUE(bytes.startsWith("head"));
}

TEST(Aes, ShortReadsAndWritesRaiseStreamErrors) {
    // A source that reports bytes it cannot deliver.
    QByteArray sourceBytes(32, 'x');
    QBuffer unreadable(&sourceBytes);
    // Opened write-only, the buffer still reports 32 bytes but cannot read them.
    unreadable.open(QIODevice::WriteOnly);
    Destination cipher;
    try {
        // Count 0 asks for all 32 bytes from the start, and the first read fails.
        AesEncryptStream(unreadable, 0, testKey(), cipher.device);
        FAIL() << "no error";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.message(), "Stream read error");
    }

    Source plain(20);
    QByteArray targetBytes;
    QBuffer unwritable(&targetBytes);
    unwritable.open(QIODevice::ReadOnly);
    // Both functions share one signature, so each fits the same function pointer. 16 bytes is a
    // whole block, so decryption passes its size check and fails only on writing.
    for (const auto operation : {AesEncryptStream, AesDecryptStream}) {
        // The previous pass read the first 16 bytes, so the position goes back to 0.
        plain.device.seek(0);
        try {
            operation(plain.device, 16, testKey(), unwritable);
            FAIL() << "no error";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.message(), "Stream write error");
        }
    }
}
