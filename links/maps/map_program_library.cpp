/*
 * Opens one library by full path from a folder and releases its reference at most once. Load opens
 * it and shows failure messages over the owner window. It also records whether a reference is
 * held, which both IsBound and the entry lookups require. Unload and the destructor give that
 * reference back.
 */
#include "links/maps/map_program_library.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"

#include <QFileInfo>
#include <utility>

MapProgramLibrary::MapProgramLibrary(const char* fileName, std::vector<std::string> entries)
    : binding_(QString::fromLatin1(fileName), std::move(entries),
               LibraryBinding::Retry::WhileNotLoaded) {}

MapProgramLibrary::~MapProgramLibrary() {
    Unload();
}

std::int32_t MapProgramLibrary::Load(const QString& folder, QWidget* owner) {
    if (IsBound())
        return LibraryResult::Loaded;
    // Drops a reference still held from an earlier failed open before the new attempt.
    Unload();
    if (!QFileInfo(folder + binding_.fileName()).isFile())
        return MapLibraryResult::FileMissing;
    const QPointer<QWidget> messageOwner(owner);
    const std::int32_t result =
        binding_.load(folder, [&messageOwner](const LibraryLoadFailure& failure) {
            AppMessageBox(messageOwner, libraryFailureMessage(failure),
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
        });
    // A library without its entries gave its reference back; one that could not be opened
    // keeps it until it is unbound.
    holding_ = result != LibraryResult::EntryMissing;
    return result;
}

void MapProgramLibrary::Unload() {
    // std::exchange makes a later Unload, such as the destructor's after an explicit one, release
    // nothing.
    if (std::exchange(holding_, false))
        binding_.release();
}
