/*
 * Words a load failure in the two shapes, and implements the shared binding. load counts a holder,
 * then loads only if the retry rule allows. loadLibrary resolves every entry into the atomic table
 * and sets published_ last. release drops a holder and unloads on the last one. unloadLibrary
 * clears published_ before the library goes, so entry() never hands out an address from an
 * unloaded file.
 */
#include "common/bindings/library_binding.h"

#include "common/app/app_message_box.h"

namespace {

// The second lines are UTF-8 literals, which is why secondLine decodes them with fromUtf8.
const char* const LoadErrorLine = "DLLのロードに失敗しました";
const char* const EntryErrorLine = "関数の割り当てに失敗しました";

QString secondLine(const LibraryLoadFailure& failure) {
    return QString::fromUtf8(failure.code == LibraryResult::EntryMissing ? EntryErrorLine
                                                                         : LoadErrorLine);
}

bool isEntryFailure(const LibraryLoadFailure& failure) {
    return failure.code == LibraryResult::EntryMissing;
}

} // namespace

QString libraryFailureText(const LibraryLoadFailure& failure) {
    // An entry failure names the missing entry, and any other failure names the file.
    const QString& subject = isEntryFailure(failure) ? failure.entryName : failure.libraryFileName;
    return subject + QStringLiteral("\r\n") + secondLine(failure);
}

QString libraryFailureCaption(const LibraryLoadFailure& failure) {
    return failure.libraryFileName + (isEntryFailure(failure)
                                          ? QStringLiteral(" GetProcAddress Error")
                                          : QStringLiteral(" LoadLibrary Error"));
}

QString libraryFailureMessage(const LibraryLoadFailure& failure) {
    const QString firstLine = isEntryFailure(failure)
                                  ? QStringLiteral("%1 (%2) GetProcAddress Error")
                                        .arg(failure.entryName, failure.libraryFileName)
                                  : failure.libraryFileName + QStringLiteral(" LoadLibrary Error");
    return firstLine + QStringLiteral("\r\n") + secondLine(failure);
}

void showLibraryFailure(const LibraryLoadFailure& failure) {
    ApplicationMessageBox(libraryFailureText(failure), libraryFailureCaption(failure),
                          MessageBoxFlags::Stop);
}

LibraryBinding::LibraryBinding(QString fileName, std::vector<std::string> entryNames, Retry retry)
    : fileName_(std::move(fileName)), entryNames_(std::move(entryNames)), retry_(retry),
      entries_(std::make_unique<std::atomic<void*>[]>(entryNames_.size())) {}

std::int32_t LibraryBinding::load(const QString& folder, const FailureHandler& onFailure) {
    ++holders_;
    // The count was just raised, so with FirstHolderOnly a value above 1 means an earlier holder
    // already tried, even if that load failed. A second load after a failed first one therefore
    // returns 0 and shows no second message. WhileNotLoaded tries again whenever nothing is
    // published.
    const bool tried = retry_ == Retry::FirstHolderOnly ? holders_ > 1 : library_.isLoaded();
    if (tried)
        return LibraryResult::Loaded;
    return loadLibrary(folder, onFailure);
}

std::int32_t LibraryBinding::loadLibrary(const QString& folder, const FailureHandler& onFailure) {
    // The failure starts as code 101. The entry path below changes it to 102 and adds the entry's
    // name.
    LibraryLoadFailure failure{LibraryResult::LibraryNotLoadable, fileName_, {}, {}};
    if (!library_.load(folder + fileName_)) {
        failure.loaderError = library_.errorString();
        if (onFailure)
            onFailure(failure);
        return failure.code;
    }
    // Entries are resolved in the constructor's order, so index i matches entryNames_[i]. The
    // relaxed stores become visible to other threads through the release store of published_ at
    // the end.
    for (std::size_t i = 0; i < entryNames_.size(); ++i) {
        void* const address = library_.resolve(entryNames_[i].c_str());
        entries_[i].store(address, std::memory_order_relaxed);
        if (!address) {
            failure.code = LibraryResult::EntryMissing;
            failure.entryName = QString::fromStdString(entryNames_[i]);
            failure.loaderError = library_.errorString();
            // A library without all its entries is never left loaded, whoever else holds it.
            unloadLibrary();
            // Drops the reference this call took, so after a 102 the holder count is back where it
            // was before the call.
            release();
            // The handler runs only after the binding's state is settled, so it may throw.
            if (onFailure)
                onFailure(failure);
            return failure.code;
        }
    }
    published_.store(true, std::memory_order_release);
    return LibraryResult::Loaded;
}

void LibraryBinding::release() {
    if (holders_ <= 0)
        return;
    if (--holders_ == 0)
        unloadLibrary();
}

void LibraryBinding::unloadLibrary() {
    // Cleared first, so a thread that sees it set is never handed an entry of a library being
    // unloaded.
    published_.store(false, std::memory_order_release);
    library_.unload();
    for (std::size_t i = 0; i < entryNames_.size(); ++i)
        entries_[i].store(nullptr, std::memory_order_relaxed);
}

void* LibraryBinding::entry(std::size_t index) const {
    // The acquire load in isLoaded() pairs with the release store in loadLibrary(). An
    // out-of-range index also gives nullptr.
    if (!isLoaded() || index >= entryNames_.size())
        return nullptr;
    return entries_[index].load(std::memory_order_relaxed);
}
