/*
 * Binds the packing library once for the whole program through a single function-local binding
 * that the load, release, call and state functions all share. A load takes a reference and shows a
 * stop message when it fails, and a release drops one reference. The call looks up its entry each
 * time, so it answers NotLoaded instead of calling into a library that is not there.
 */
#include "exchange/fileexport/crypt_sfx_binding.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/bindings/library_binding.h"

namespace {

using DCSXCreateFunction = std::int32_t (*)(const std::uint8_t*, const std::uint8_t*, void*);
// The index of "DCSXCreate" in the entry list given to the binding below; the two must stay in
// step.
constexpr std::size_t DCSXCreateEntry = 0;

LibraryBinding& cryptSfx() {
    // DCSXCreate_TC is never called, but a library without it is not the one expected.
    static LibraryBinding binding(QStringLiteral("DrcCryptSFX.dll"),
                                  {"DCSXCreate", "DCSXCreate_TC"},
                                  LibraryBinding::Retry::WhileNotLoaded);
    return binding;
}

void showCryptSfxFailure(const LibraryLoadFailure& failure) {
    ApplicationMessageBox(libraryFailureMessage(failure), QString::fromUtf8(ProductTitle),
                          MessageBoxFlags::Stop);
}

} // namespace

std::int32_t LoadCryptSfxLibrary(const QString& folder) {
    return cryptSfx().load(folder, showCryptSfxFailure);
}

void ReleaseCryptSfxLibrary() {
    cryptSfx().release();
}

std::int32_t CallDCSXCreate(const CryptSfxParameterBlock& block, const CryptSfxNameBuffer& names,
                            void* ownerWindow) {
    // When the binding has no function for the entry, as while the library is not loaded, the call
    // returns NotLoaded and never reaches the library.
    const auto function = cryptSfx().function<DCSXCreateFunction>(DCSXCreateEntry);
    if (!function)
        return LibraryResult::NotLoaded;
    return function(block.data(), names.data(), ownerWindow);
}

int cryptSfxLibraryHolders() {
    return cryptSfx().holders();
}

bool cryptSfxLibraryLoaded() {
    return cryptSfx().isLoaded();
}
