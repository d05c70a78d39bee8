#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The outside packing library DrcCryptSFX.dll, bound program-wide with a reference count.
// Its one call packs a text under a password into a self-extracting program.

inline constexpr std::size_t CryptSfxParameterBlockSize = 344;
inline constexpr std::size_t CryptSfxNameBufferSize = 256;
using CryptSfxParameterBlock = std::array<std::uint8_t, CryptSfxParameterBlockSize>;
using CryptSfxNameBuffer = std::array<std::uint8_t, CryptSfxNameBufferSize>;

// Result codes of DCSXCreate that the export tells apart.
namespace CryptSfxResult {
constexpr std::int32_t Packed = 0;
constexpr std::int32_t DiskFull = 11;
} // namespace CryptSfxResult

// Takes a reference whatever follows; folder ends with "/". 0 loaded (or already loaded),
// 101 not loadable (the reference stays until its release), 102 an entry missing (the
// reference dropped again). A failure shows the application's stop-icon message.
std::int32_t LoadCryptSfxLibrary(const QString& folder);
// Drops one reference; the last one unloads the library.
void ReleaseCryptSfxLibrary();
// The library's result, or 103 while it is not loaded.
std::int32_t CallDCSXCreate(const CryptSfxParameterBlock& block, const CryptSfxNameBuffer& names,
                            void* ownerWindow);

// The binding's state, for the export to check that every load was released.
int cryptSfxLibraryHolders();
bool cryptSfxLibraryLoaded();
