/*
 * Builds and opens the encrypted payload and the trailer that locates it. sealPayload writes a
 * 42-byte header of magic, version, scrypt costs and a random salt and nonce, derives a 32-byte
 * key from the password with scrypt, feeds the header to AES-256-GCM as authenticated data, then
 * appends the ciphertext of the plain record and the 16-byte tag. openPayload checks the header
 * with parseHeader, derives the key the same way, decrypts and verifies the tag, and only then
 * parses the record. The Header passed between these steps points into the payload buffer, so that
 * buffer must stay alive and unresized while the Header is used.
 */
#include "outside/cryptsfx/sfx_payload.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace sfx {
namespace {

// Header offsets: magic at 0, version at 4, log2 N at 5, r at 6, p at 10, salt at 14, nonce at 30,
// ciphertext from 42.
constexpr char Magic[4] = {'Z', 'S', 'F', 'X'};
// Eight bytes with the final NUL, so the trailer is 8 offset bytes plus these, TrailerSize 16.
constexpr char EndMagic[8] = {'Z', 'S', 'F', 'X', 'E', 'N', 'D', '\0'};
// The key size AES-256 needs.
constexpr std::size_t KeySize = 32;
// The key derivation needs 128 * N * r bytes (128 MiB here); libcrypto refuses more than
// 32 MiB unless told otherwise.
constexpr std::uint64_t ScryptMemoryLimit = 256ull << 20;

// Least significant byte first: 0x0102 with size 2 appends 02 01.
void putLe(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t getLe(const std::uint8_t* in, int size) {
    std::uint64_t value = 0;
    // Builds the value from the last byte back, so in[0] ends up lowest.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// Cost values and pointers to the salt and nonce inside a payload buffer; the pointers stay valid
// only while that buffer is neither freed nor resized.
struct Header {
    std::uint8_t log2N = ScryptLog2N;
    std::uint32_t r = ScryptR;
    std::uint32_t p = ScryptP;
    const std::uint8_t* salt = nullptr;
    const std::uint8_t* nonce = nullptr;
};

std::optional<Bytes> deriveKey(const std::string& password, const Header& header) {
    Bytes key(KeySize);
    // N = 2^17 = 131072 with r = 8 needs 128 × 131072 × 8 bytes = 128 MiB, within the 256 MiB
    // limit passed here.
    if (EVP_PBE_scrypt(password.data(), password.size(), header.salt, SaltSize,
                       std::uint64_t{1} << header.log2N, header.r, header.p, ScryptMemoryLimit,
                       key.data(), key.size()) != 1)
        return std::nullopt;
    return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

bool startCipher(EVP_CIPHER_CTX* context, bool encrypt, const Bytes& key, const std::uint8_t* nonce,
                 const std::uint8_t* header) {
    int ignored = 0;
    // The cipher and direction are set first, then the nonce length, then key and nonce; the
    // header is fed with no output buffer, so it is authenticated but not encrypted, and a changed
    // header fails the tag check.
    return context &&
           EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr,
                             encrypt ? 1 : 0) == 1 &&
           EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
           EVP_CipherInit_ex(context, nullptr, nullptr, key.data(), nonce, encrypt ? 1 : 0) == 1 &&
           EVP_CipherUpdate(context, nullptr, &ignored, header, HeaderSize) == 1;
}

// The cipher takes int lengths; the text is fed in pieces so any size fits.
bool runCipher(EVP_CIPHER_CTX* context, const std::uint8_t* in, std::size_t size,
               std::uint8_t* out) {
    // Pieces of 1 MiB: a 2.5 MiB text goes in as 1, 1 and 0.5 MiB.
    constexpr std::size_t Piece = 1 << 20;
    for (std::size_t done = 0; done < size;) {
        const int piece = static_cast<int>(std::min(Piece, size - done));
        int written = 0;
        // GCM outputs exactly as many bytes as it takes, so any other count is treated as failure.
        if (EVP_CipherUpdate(context, out + done, &written, in + done, piece) != 1 ||
            written != piece)
            return false;
        done += static_cast<std::size_t>(piece);
    }
    return true;
}

Bytes plainRecord(const Contents& contents) {
    Bytes plain;
    // Name length in 2 bytes, text length in 8: name "a.txt" with a 3-byte text gives 2 + 5 + 8 +
    // 3 = 18 bytes.
    putLe(plain, contents.name.size(), 2);
    plain.insert(plain.end(), contents.name.begin(), contents.name.end());
    putLe(plain, contents.text.size(), 8);
    plain.insert(plain.end(), contents.text.begin(), contents.text.end());
    return plain;
}

std::optional<Contents> parsePlainRecord(const Bytes& plain) {
    if (plain.size() < 2)
        return std::nullopt;
    const std::size_t nameSize = getLe(plain.data(), 2);
    if (nameSize > MaxNameSize || plain.size() < 2 + nameSize + 8)
        return std::nullopt;
    const std::uint64_t textSize = getLe(plain.data() + 2 + nameSize, 8);
    // The stored text length must account for every remaining byte, so trailing or missing bytes
    // are refused.
    if (textSize != plain.size() - 2 - nameSize - 8)
        return std::nullopt;
    Contents contents;
    contents.name.assign(reinterpret_cast<const char*>(plain.data()) + 2, nameSize);
    contents.text.assign(plain.begin() + static_cast<std::ptrdiff_t>(2 + nameSize + 8),
                         plain.end());
    return contents;
}

std::optional<Header> parseHeader(const Bytes& payload) {
    // 58 bytes, the 42-byte header plus the tag, is the least any payload has; only FormatVersion
    // is accepted.
    if (payload.size() < HeaderSize + TagSize ||
        std::memcmp(payload.data(), Magic, sizeof Magic) != 0 || payload[4] != FormatVersion)
        return std::nullopt;
    Header header;
    header.log2N = payload[5];
    header.r = static_cast<std::uint32_t>(getLe(payload.data() + 6, 4));
    header.p = static_cast<std::uint32_t>(getLe(payload.data() + 10, 4));
    // Only the costs this format writes are accepted: anything else is damage, not a
    // reason to spend more memory or time.
    if (header.log2N != ScryptLog2N || header.r != ScryptR || header.p != ScryptP)
        return std::nullopt;
    header.salt = payload.data() + 14;
    header.nonce = header.salt + SaltSize;
    return header;
}

} // namespace

std::optional<Bytes> sealPayload(const std::string& password, const Contents& contents) {
    if (contents.name.size() > MaxNameSize)
        return std::nullopt;
    Bytes payload(Magic, Magic + sizeof Magic);
    payload.push_back(FormatVersion);
    payload.push_back(ScryptLog2N);
    putLe(payload, ScryptR, 4);
    putLe(payload, ScryptP, 4);
    // Grows to 42 bytes; salt and nonce stay zero until RAND_bytes fills all 28 of them.
    payload.resize(HeaderSize);
    Header header;
    header.salt = payload.data() + 14;
    header.nonce = header.salt + SaltSize;
    if (RAND_bytes(payload.data() + 14, SaltSize + NonceSize) != 1)
        return std::nullopt;
    const auto key = deriveKey(password, header);
    const CipherContext context = newContext();
    if (!key || !startCipher(context.get(), true, *key, header.nonce, payload.data()))
        return std::nullopt;
    const Bytes plain = plainRecord(contents);
    // Room for ciphertext the size of the plain record plus the tag; the header pointers are not
    // used after this resize.
    payload.resize(HeaderSize + plain.size() + TagSize);
    int ignored = 0;
    std::uint8_t* const cipherText = payload.data() + HeaderSize;
    // GCM's final step writes no bytes, so the tag is then stored at that same place, right after
    // the ciphertext.
    if (!runCipher(context.get(), plain.data(), plain.size(), cipherText) ||
        EVP_CipherFinal_ex(context.get(), cipherText + plain.size(), &ignored) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize,
                            cipherText + plain.size()) != 1)
        return std::nullopt;
    return payload;
}

Opened openPayload(const std::string& password, const Bytes& payload) {
    Opened opened;
    const auto header = parseHeader(payload);
    if (!header)
        return opened;
    // The Opened default, Damaged, covers a bad header; from here every failure is reported as
    // wrong password or tampering, since GCM cannot tell them apart.
    opened.status = OpenStatus::WrongPasswordOrTampered;
    const auto key = deriveKey(password, *header);
    const CipherContext context = newContext();
    if (!key || !startCipher(context.get(), false, *key, header->nonce, payload.data()))
        return opened;
    // parseHeader has ensured at least 58 bytes, so this size cannot go below zero.
    const std::size_t cipherSize = payload.size() - HeaderSize - TagSize;
    const std::uint8_t* const cipherText = payload.data() + HeaderSize;
    Bytes tag(cipherText + cipherSize, cipherText + cipherSize + TagSize);
    Bytes plain(cipherSize);
    int ignored = 0;
    // The expected tag must be set before the final step, which checks it and fails on any
    // mismatch.
    if (!runCipher(context.get(), cipherText, cipherSize, plain.data()) ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_CipherFinal_ex(context.get(), plain.data() + cipherSize, &ignored) != 1)
        return opened;
    // Authentic but not of this shape: written by something else, so damaged.
    auto contents = parsePlainRecord(plain);
    if (!contents) {
        opened.status = OpenStatus::Damaged;
        return opened;
    }
    opened.status = OpenStatus::Opened;
    opened.contents = std::move(*contents);
    return opened;
}

Bytes makeTrailer(std::uint64_t payloadOffset) {
    Bytes trailer;
    // 16 bytes: the offset, then EndMagic.
    putLe(trailer, payloadOffset, 8);
    trailer.insert(trailer.end(), EndMagic, EndMagic + sizeof EndMagic);
    return trailer;
}

std::optional<std::uint64_t> payloadOffsetFromTrailer(const std::uint8_t* trailer,
                                                      std::uint64_t fileSize) {
    if (fileSize < TrailerSize || std::memcmp(trailer + 8, EndMagic, sizeof EndMagic) != 0)
        return std::nullopt;
    const std::uint64_t offset = getLe(trailer, 8);
    // The offset may be at most fileSize - 16, so the payload between it and the trailer never has
    // a negative size; an empty payload passes here and openPayload then reports it as damaged.
    if (offset > fileSize - TrailerSize)
        return std::nullopt;
    return offset;
}

} // namespace sfx
