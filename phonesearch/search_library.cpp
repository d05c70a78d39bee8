/*
 * Binds the phone-book search library through one function-local static binding, built on first
 * use and shared by every wrapper, and reports load failures in a message box. Each wrapper looks
 * up its entry and returns NotLoaded when it is absent, leaving its outputs untouched. Otherwise
 * it zeroes the outputs, completes the request's two folder fields and calls the entry. Only the
 * two number searches hold a shared mutex around their call.
 */
#include "phonesearch/search_library.h"

#include "base/ansi_string.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/bindings/library_binding.h"

#include <cstring>
#include <mutex>

namespace {

// The entries in the order they are bound; only the first four are called.
enum Entry : std::size_t {
    QuarniTel,
    QuarniTelOne,
    QuarniArea,
    QuarniAreaCount,
    QuarniAreaFax,
    QuarniAreaCountFax,
    PupTelMask
};

LibraryBinding& binding() {
    static LibraryBinding library(QStringLiteral("Quarni17.dll"),
                                  {"quarni_tel", "quarni_tel_one", "quarni_area",
                                   "quarni_area_count", "quarni_area_fax", "quarni_area_count_fax",
                                   "pup_tel_mask"},
                                  LibraryBinding::Retry::WhileNotLoaded);
    return library;
}

// Taken only by SearchLibraryTel and SearchLibraryTelOne; the area wrappers never lock it.
std::mutex& numberSearchLock() {
    static std::mutex lock;
    return lock;
}

// "Quarni17.dll LoadLibrary Error  " or "quarni_area (Quarni17.dll) GetProcAddress Error  ",
// then the reason line, each with its two trailing blanks, under the product title.
void showSearchLibraryFailure(const LibraryLoadFailure& failure) {
    // Only EntryMissing names the entry with its library; every other failure code gets the
    // LoadLibrary line.
    const QString firstLine =
        failure.code == LibraryResult::EntryMissing
            ? QStringLiteral("%1 (%2) GetProcAddress Error  ")
                  .arg(failure.entryName, failure.libraryFileName)
            : failure.libraryFileName + QStringLiteral(" LoadLibrary Error  ");
    const char* const secondLine = failure.code == LibraryResult::EntryMissing
                                       ? "関数の割り当てに失敗しました  "
                                       : "DLLのロードに失敗しました  ";
    ApplicationMessageBox(firstLine + QStringLiteral("\r\n") + QString::fromUtf8(secondLine),
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

// The index is a position in the name list given in binding(), so the enum and that list must keep
// the same order.
template <typename Function> Function entry(Entry index) {
    return binding().function<Function>(index);
}

// Both folder fields of a request, completed together or not at all.
template <typename Request> bool completeFolders(Request& request) {
    // Works on a copy so that a failure on DictionaryFolder leaves an already completed
    // RegionFolder unchanged in the request.
    Request completed = request;
    if (!CompleteFolderField(completed.RegionFolder) ||
        !CompleteFolderField(completed.DictionaryFolder))
        return false;
    std::memcpy(request.RegionFolder, completed.RegionFolder, sizeof request.RegionFolder);
    std::memcpy(request.DictionaryFolder, completed.DictionaryFolder,
                sizeof request.DictionaryFolder);
    return true;
}

// A capacity of zero or less writes nothing.
void zeroItems(TAreaSearchItem* items, std::int32_t capacity) {
    if (capacity > 0)
        std::memset(static_cast<void*>(items), 0, sizeof(TAreaSearchItem) * std::size_t(capacity));
}

} // namespace

bool CompleteFolderField(char (&field)[256]) {
    const std::size_t length = strnlen(field, sizeof field);
    // strnlen stops at 256, so a length of 256 means the field holds no NUL.
    if (length == sizeof field)
        return false; // no NUL: the text may already have been cut
    AnsiString folder = AnsiString::fromBytes(field, length).trimmed();
    if (folder.empty())
        return false;
    if (folder.view().back() != '/')
        folder.append("/");
    // The appended "/" counts here: a 255-byte text without a trailing "/" grows to 256 bytes and
    // needs 257 with its NUL, so it is refused.
    if (folder.size() + 1 > sizeof field)
        return false;
    // The whole field is cleared first, so no bytes of the longer old text remain after the new
    // NUL.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, folder.data(), folder.size());
    return true;
}

std::int32_t LoadSearchLibrary(const QString& folder) {
    return binding().load(folder, showSearchLibraryFailure);
}

void UnloadSearchLibrary() {
    binding().release();
}

std::int32_t SearchLibraryTel(TTelSearchRequest& request, TListingDetail* listings,
                              std::int32_t& count) {
    const auto call = entry<QuarniTelFunction>(QuarniTel);
    if (!call)
        return LibraryResult::NotLoaded;
    // The listings are zeroed and count reset before the folder check, so a BadFolder result still
    // leaves empty output.
    std::memset(static_cast<void*>(listings), 0, sizeof(TListingDetail) * QuarniTelSlotCount);
    count = 0;
    if (!completeFolders(request))
        return SearchLibraryBadFolder;
    // The lock covers the library call only, not the zeroing or the folder completion.
    const std::lock_guard hold(numberSearchLock());
    return call(&request, listings, &count);
}

std::int32_t SearchLibraryTelOne(TTelSearchRequest& request, TListingDetail& listing,
                                 std::int32_t subNumber) {
    const auto call = entry<QuarniTelOneFunction>(QuarniTelOne);
    if (!call)
        return LibraryResult::NotLoaded;
    std::memset(static_cast<void*>(&listing), 0, sizeof listing);
    if (!completeFolders(request))
        return SearchLibraryBadFolder;
    const std::lock_guard hold(numberSearchLock());
    return call(&request, &listing, subNumber);
}

std::int32_t SearchLibraryArea(TAreaSearchCondition& condition, TAreaSearchItem* items,
                               std::int32_t& count, TAreaSearchState& state, std::int32_t every,
                               SearchProgressCallback callback) {
    const auto call = entry<QuarniAreaFunction>(QuarniArea);
    if (!call)
        return LibraryResult::NotLoaded;
    // Zeroes PageCapacity items, so the caller's buffer must hold at least that many.
    zeroItems(items, condition.PageCapacity);
    count = 0;
    if (!completeFolders(condition))
        return SearchLibraryBadFolder;
    // Called without the number-search lock, so an area scan never waits on a number look-up.
    return call(&condition, items, &count, &state, every, callback);
}

std::int32_t SearchLibraryAreaCount(TAreaSearchCondition& condition, std::int32_t& count,
                                    std::int32_t every, SearchProgressCallback callback) {
    const auto call = entry<QuarniAreaCountFunction>(QuarniAreaCount);
    if (!call)
        return LibraryResult::NotLoaded;
    count = 0;
    if (!completeFolders(condition))
        return SearchLibraryBadFolder;
    return call(&condition, &count, every, callback);
}

int SearchLibraryHolders() {
    return binding().holders();
}

bool IsSearchLibraryLoaded() {
    return binding().isLoaded();
}
