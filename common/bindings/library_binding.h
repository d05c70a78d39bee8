#pragma once

#include "platform/dynamic_library.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The result codes of the bindings of outside libraries.
namespace LibraryResult {
constexpr std::int32_t Loaded = 0;
constexpr std::int32_t LibraryNotLoadable = 101;
constexpr std::int32_t EntryMissing = 102; // the library is unloaded again
constexpr std::int32_t NotLoaded = 103;    // a call made while the library is not loaded
} // namespace LibraryResult

// Why a load failed, for the binding to report in its own words.
struct LibraryLoadFailure {
    std::int32_t code = LibraryResult::LibraryNotLoadable; // 101 or 102
    QString libraryFileName;                               // "Fennoro.dll"
    QString entryName;                                     // the first missing entry (102)
    QString loaderError;                                   // what the system loader said
};

// The two shapes in which the bindings word a failure. Text and caption apart:
// "Fennoro.dll" / "Fennoro.dll LoadLibrary Error", "GetHyphen" / "Fennoro.dll GetProcAddress
// Error", each text followed by CR LF and "DLLのロードに失敗しました" or
// "関数の割り当てに失敗しました".
QString libraryFailureText(const LibraryLoadFailure& failure);
QString libraryFailureCaption(const LibraryLoadFailure& failure);
// One message: "Morvane.dll LoadLibrary Error" or "MORVANETdfkn (Morvane.dll) GetProcAddress
// Error", CR LF and the same second line.
QString libraryFailureMessage(const LibraryLoadFailure& failure);
// The report most bindings make: the application's own message box with the first shape and
// the stop icon.
void showLibraryFailure(const LibraryLoadFailure& failure);

// A binding's failure raised as the library's own error:
//     library_(name, entries, libraryFolder, dataFolder, raiseLoadFailureAs<EQuendorError>)
template <typename Error> [[noreturn]] void raiseLoadFailureAs(const LibraryLoadFailure& failure) {
    throw Error(libraryFailureMessage(failure));
}

// One outside library bound at run time: loaded by full path from a folder, every entry
// resolved by name in a fixed order (every entry is required, also one never called), shared
// by reference-counted holders. Load and release run on the GUI thread; entry() may be called
// from any thread while a holder keeps the library loaded.
class LibraryBinding {
public:
    // When a load is tried: only by the first holder (a failed first load is not retried while
    // any holder remains, so its message shows once), or by every holder while the library is
    // not loaded.
    enum class Retry { FirstHolderOnly, WhileNotLoaded };
    // Called once per failed load, after the binding is back in a consistent state, so it may
    // show a message or throw.
    using FailureHandler = std::function<void(const LibraryLoadFailure&)>;

    LibraryBinding(QString fileName, std::vector<std::string> entryNames, Retry retry);
    LibraryBinding(const LibraryBinding&) = delete;
    LibraryBinding& operator=(const LibraryBinding&) = delete;

    // Takes a reference, whatever follows; folder ends with "/". 0 when the library is loaded
    // (or, for FirstHolderOnly, a holder came first), 101 when the file cannot be loaded (the
    // reference stays taken: the caller releases it as usual), 102 when an entry is missing
    // (the library is unloaded and this reference dropped again).
    std::int32_t load(const QString& folder, const FailureHandler& onFailure = {});
    // Drops one reference; the last one unloads the library. Without references, nothing.
    void release();

    const QString& fileName() const { return fileName_; }
    int holders() const { return holders_; }
    bool isLoaded() const { return published_.load(std::memory_order_acquire); }

    // The address of entry index (in the order given), or nullptr while the library is not
    // loaded.
    void* entry(std::size_t index) const;
    template <typename Function> Function function(std::size_t index) const {
        return reinterpret_cast<Function>(entry(index));
    }

private:
    std::int32_t loadLibrary(const QString& folder, const FailureHandler& onFailure);
    void unloadLibrary();

    QString fileName_;
    std::vector<std::string> entryNames_;
    Retry retry_;
    int holders_ = 0;
    DynamicLibrary library_;
    std::unique_ptr<std::atomic<void*>[]> entries_;
    // Set after every entry is resolved and cleared before the library goes, so another
    // thread that sees it set also sees the entries.
    std::atomic<bool> published_{false};
};
