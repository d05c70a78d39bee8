#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The payload of a self-extracting file and the trailer that finds it. The file is the stub
// program, then the payload, then the trailer:
//   payload: "ZSFX", version (u8), log2 of the scrypt cost N (u8), r (u32), p (u32), salt (16),
//            nonce (12), AES-256-GCM ciphertext of [u16 name length][name][u64 length][text],
//            tag (16); everything before the ciphertext is authenticated as well;
//   trailer: u64 offset of the payload from the start of the file, "ZSFXEND\0".
// Integers are little-endian.
namespace sfx {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t FormatVersion = 1;
inline constexpr std::uint8_t ScryptLog2N = 17; // N = 2^17, about 128 MiB with r = 8
inline constexpr std::uint32_t ScryptR = 8;
inline constexpr std::uint32_t ScryptP = 1;
inline constexpr std::size_t SaltSize = 16;
inline constexpr std::size_t NonceSize = 12;
inline constexpr std::size_t TagSize = 16;
inline constexpr std::size_t HeaderSize = 4 + 1 + 1 + 4 + 4 + SaltSize + NonceSize;
inline constexpr std::size_t TrailerSize = 16;
inline constexpr std::size_t MaxNameSize = 255;

enum class OpenStatus { Opened, WrongPasswordOrTampered, Damaged };

struct Contents {
    std::string name; // the stored file name, as packed
    Bytes text;
};

struct Opened {
    OpenStatus status = OpenStatus::Damaged;
    Contents contents;
};

// Encrypts name and text under password with a fresh salt and nonce. Empty when the name is
// too long or the cipher fails.
std::optional<Bytes> sealPayload(const std::string& password, const Contents& contents);
// Decrypts a payload. The cost parameters are taken from the payload only within the bounds
// this format writes, so a damaged header cannot make the key derivation run away.
Opened openPayload(const std::string& password, const Bytes& payload);

Bytes makeTrailer(std::uint64_t payloadOffset);
// The payload's offset in a file of fileSize bytes whose last TrailerSize bytes are trailer;
// empty when the trailer is missing or points outside the file.
std::optional<std::uint64_t> payloadOffsetFromTrailer(const std::uint8_t* trailer,
                                                      std::uint64_t fileSize);

} // namespace sfx
