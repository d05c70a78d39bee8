#pragma once

#include "base/exceptions.h"

#include <QIODevice>
#include <array>
#include <cstdint>

// AES-128 (FIPS-197) for the protected values of the address book: the two key schedules,
// one-block encryption and decryption, and ECB stream operations with zero padding.
// The padding cannot be told apart from enciphered zero bytes, so whoever stores a
// ciphertext keeps the real length beside it.

using AesKey = std::array<std::uint8_t, 16>;
using AesBlock = std::array<std::uint8_t, 16>;
// 11 round keys of four words each; a word holds four state bytes, the first in the high byte.
using AesExpandedKey = std::array<std::uint32_t, 44>;

// The cipher's own error: a ciphertext that is not a whole number of blocks.
class EAESError : public Exception {
public:
    using Exception::Exception;
};

AesExpandedKey AesExpandKey(const AesKey& key);
// The schedule of the equivalent inverse cipher: round keys 1 to 9 pass through
// InvMixColumns; round key 10 is used first.
AesExpandedKey AesExpandDecryptKey(const AesKey& key);

AesBlock AesEncryptBlock(const AesBlock& input, const AesExpandedKey& encryptKey);
AesBlock AesDecryptBlock(const AesBlock& input, const AesExpandedKey& decryptKey);

// Both stream operations work from the current positions of both devices. A count of 0 means
// the whole source from its start; any other count is cut to what is left in the source.
// Reading or writing fewer bytes than asked raises EStreamError; what was already written
// stays written.

// Enciphers count bytes; a last partial block is filled with zero bytes, so the output is
// the count rounded up to whole blocks.
void AesEncryptStream(QIODevice& source, qint64 count, const AesKey& key, QIODevice& destination);
// Deciphers count bytes, which must be whole blocks (EAESError otherwise, nothing written).
// The padding stays in the output.
void AesDecryptStream(QIODevice& source, qint64 count, const AesKey& key, QIODevice& destination);
