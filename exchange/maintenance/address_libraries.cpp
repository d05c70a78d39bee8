/*
 * Binds the two address libraries at run time, each through a LibraryBinding created on first use
 * and kept for the program's life. Loading goes to the binding with showLibraryFailure as its
 * failure report. Unloading releases until no holder is left. Each Call function looks up its
 * entry by its index in the binding's name list, then calls it through a typed function pointer.
 */
#include "exchange/maintenance/address_libraries.h"

#include "common/bindings/library_binding.h"

#include <cstring>

namespace {

using CvtAdrsFunction = std::int32_t (*)(const TNerabelInput*, TNerabelOutput*, std::int32_t*);
using YAdrsToFunction = std::int32_t (*)(const TGasveltInput*, TGasveltOutput*, std::int32_t*);

// These are indices into each binding's list of entry names. CvtAdrs is Nerabel's only entry and
// YAdrsTo is Gasvelt's second, so these must change if either list is reordered.
constexpr std::size_t CvtAdrsEntry = 0;
constexpr std::size_t YAdrsToEntry = 1;

LibraryBinding& nerabel() {
    static LibraryBinding binding(QStringLiteral("Nerabel.dll"), {"CvtAdrs"},
                                  LibraryBinding::Retry::WhileNotLoaded);
    return binding;
}

LibraryBinding& gasvelt() {
    static LibraryBinding binding(QStringLiteral("Gasvelt.dll"),
                                  {"YZipTo", "YAdrsTo", "YJis2To", "YJis5To", "YJgZipTo",
                                   "YJgNameTo", "YJgJis5To", "YJgZipToEx"},
                                  LibraryBinding::Retry::WhileNotLoaded);
    return binding;
}

// Releases once per holder, so a single unload frees the library however many loads came before
// it.
void unload(LibraryBinding& binding) {
    while (binding.holders() > 0)
        binding.release();
}

// The libraries answer in the low byte of their result.
template <typename Function, typename In, typename Out>
bool call(const LibraryBinding& binding, std::size_t entry, const In& input, Out& output,
          std::int32_t& resultCode) {
    const auto function = binding.function<Function>(entry);
    if (!function) {
        resultCode = LibraryResult::NotLoaded;
        return false;
    }
    // The output is zeroed and the result code reset before every call, so any field the library
    // leaves unwritten reads as empty text.
    std::memset(&output, 0, sizeof output);
    resultCode = 0;
    // Only the low byte decides the answer. For example, a return of 0x100 counts as failure and
    // 0x101 as success.
    return (function(&input, &output, &resultCode) & 0xFF) != 0;
}

} // namespace

std::int32_t LoadNerabel(const QString& folder) {
    return nerabel().load(folder, showLibraryFailure);
}

void UnloadNerabel() {
    unload(nerabel());
}

bool CallCvtAdrs(const TNerabelInput& In, TNerabelOutput& Out, std::int32_t& Rc) {
    return call<CvtAdrsFunction>(nerabel(), CvtAdrsEntry, In, Out, Rc);
}

std::int32_t LoadGasvelt(const QString& folder) {
    return gasvelt().load(folder, showLibraryFailure);
}

void UnloadGasvelt() {
    unload(gasvelt());
}

bool CallYAdrsTo(const TGasveltInput& In, TGasveltOutput& Out, std::int32_t& Rc) {
    return call<YAdrsToFunction>(gasvelt(), YAdrsToEntry, In, Out, Rc);
}
