/*
 * Binds QRControl.dll through one shared LibraryBinding and wraps a single library-side object
 * whose handle lives in the singleton. Acquire takes a library reference and creates the object if
 * none exists yet. Release destroys the object only when the last holder leaves, then drops the
 * reference. Each member fetches its entry on every call. With no entry or no handle it makes no
 * call, returning -1 or 0 where a value is expected.
 */
#include "common/bindings/qr_control.h"

#include "common/bindings/library_binding.h"

#include <QFile>

namespace {

// These values index the name list in library(), so both must keep the same order.
enum Entry : std::size_t {
    Create,
    Destroy,
    SetCellUnit,
    SetCellPitch,
    SetForeBColor,
    SetForeWColor,
    SetData,
    Refresh,
    SavePicture,
    ImageHeight,
    ImageWidth,
};

LibraryBinding& library() {
    static LibraryBinding binding(QStringLiteral("QRControl.dll"),
                                  {"QrCreate", "QrDestroy", "QrSetCellUnit", "QrSetCellPitch",
                                   "QrSetForeBColor", "QrSetForeWColor", "QrSetData", "QrRefresh",
                                   "QrSavePicture", "QrImageHeight", "QrImageWidth"},
                                  LibraryBinding::Retry::FirstHolderOnly);
    return binding;
}

template <typename Function> Function entry(Entry index) {
    return library().function<Function>(index);
}

using ShortSetter = void (*)(void*, std::int16_t);
using ColorSetter = void (*)(void*, std::uint32_t);
using SingleGetter = float (*)(void*);

} // namespace

QRControl& QRControl::Instance() {
    static QRControl control;
    return control;
}

bool QRControl::Acquire(const QString& Folder) {
    // Only 102 gives false. After a 101 the reference is still taken, although nothing is loaded,
    // so the caller must still Release.
    const bool taken = library().load(Folder, showLibraryFailure) != LibraryResult::EntryMissing;
    QRControl& control = Instance();
    // When the load failed, entry() returns nullptr, and the handle stays null.
    if (control.handle_ == nullptr)
        if (const auto create = entry<void* (*)()>(Create))
            control.handle_ = create();
    return taken;
}

void QRControl::Release() {
    // With no holders, Release does nothing at all, so the handle is left as it is.
    if (library().holders() == 0)
        return;
    QRControl& control = Instance();
    // The object is destroyed only by the release that will unload. With 2 holders the handle is
    // kept; with 1 it is destroyed, and release then unloads the library.
    if (library().holders() == 1 && control.handle_ != nullptr) {
        if (const auto destroy = entry<void (*)(void*)>(Destroy))
            destroy(control.handle_);
        control.handle_ = nullptr;
    }
    library().release();
}

int QRControl::Holders() {
    return library().holders();
}

void QRControl::SetCellUnit(std::int16_t Value) {
    if (const auto set = entry<ShortSetter>(Entry::SetCellUnit); set && handle_)
        set(handle_, Value);
}

void QRControl::SetCellPitch(std::int16_t Value) {
    if (const auto set = entry<ShortSetter>(Entry::SetCellPitch); set && handle_)
        set(handle_, Value);
}

void QRControl::SetForeBColor(COLORREF Value) {
    if (const auto set = entry<ColorSetter>(Entry::SetForeBColor); set && handle_)
        set(handle_, Value);
}

void QRControl::SetForeWColor(COLORREF Value) {
    if (const auto set = entry<ColorSetter>(Entry::SetForeWColor); set && handle_)
        set(handle_, Value);
}

void QRControl::SetData(const AnsiString& Value) {
    using DataSetter = void (*)(void*, const char*, std::int32_t);
    if (const auto set = entry<DataSetter>(Entry::SetData); set && handle_)
        set(handle_, Value.data(), static_cast<std::int32_t>(Value.size()));
}

void QRControl::Refresh() {
    if (const auto refresh = entry<void (*)(void*)>(Entry::Refresh); refresh && handle_)
        refresh(handle_);
}

std::int16_t QRControl::SavePicture(std::int32_t Kind, const QString& Path, std::int16_t Format) {
    using Saver = std::int16_t (*)(void*, std::int32_t, const char*, std::int16_t);
    const auto save = entry<Saver>(Entry::SavePicture);
    // -1 means no call was made.
    if (save == nullptr || handle_ == nullptr)
        return -1;
    // The encoded temporary lives until the end of the full expression, so the pointer stays valid
    // during the call.
    return save(handle_, Kind, QFile::encodeName(Path).constData(), Format);
}

float QRControl::ImageHeight() {
    const auto get = entry<SingleGetter>(Entry::ImageHeight);
    // 0.0 when there is nothing to ask.
    return get && handle_ ? get(handle_) : 0.0F;
}

float QRControl::ImageWidth() {
    const auto get = entry<SingleGetter>(Entry::ImageWidth);
    return get && handle_ ? get(handle_) : 0.0F;
}
