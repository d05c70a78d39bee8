/*
 * Wraps the station library. The constructor names the entries one window needs, and Load binds
 * them once from the program folder. Each search looks its entry up by name, calls it with the
 * data folder in code-page bytes and appends the filled records to the caller's vector. List
 * entries are called twice, first for a count and then with a buffer, and every count is clamped
 * before anything is allocated.
 */
#include "links/routes/calvost_library.h"

#include "base/cp932_codec.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace {

using SearchFromPointFunction = std::int32_t (*)(std::int32_t, std::int32_t, TStationInfo*,
                                                 const char*);
using StationListFunction = std::int32_t (*)(const char*, std::int32_t*, TStationInfo*,
                                             const char*);
using LineListFunction = std::int32_t (*)(std::int32_t, std::int32_t*, TStationLineName*,
                                          const char*);

std::vector<std::string> entryNames(std::initializer_list<const char*> entries) {
    return {entries.begin(), entries.end()};
}

std::string folderBytes(const QString& folder) {
    return toAnsi(folder).bytes();
}

// A count answered by the library, bounded before anything is allocated on it.
std::size_t boundedCount(std::int32_t count, std::int32_t most) {
    // For example, a count of -5 gives 0, and 20 000 with most 10 000 gives 10 000.
    return static_cast<std::size_t>(std::clamp(count, 0, most));
}

// The two calls of a list entry: the count, then a buffer of that many records, of which the
// count the second call answers are kept.
template <typename Record, typename Call>
std::int32_t listRecords(std::int32_t most, std::vector<Record>& records, Call call) {
    std::int32_t count = 0;
    std::int32_t result = call(&count, nullptr);
    if (result != CalvostResult::Found)
        return result;
    std::vector<Record> buffer(boundedCount(count, most), Record{});
    // A count of zero or below ends here, with the first call's result and no second call.
    if (buffer.empty())
        return result;
    // The second call is told the buffer's size, so it fills at most that many records. Its
    // answered count is clamped again, and it may shrink the buffer but never grow it.
    count = static_cast<std::int32_t>(buffer.size());
    result = call(&count, buffer.data());
    if (result != CalvostResult::Found)
        return result;
    buffer.resize(std::min(buffer.size(), boundedCount(count, most)));
    // Records are appended, so what the vector held before is kept; a failed call adds nothing.
    records.insert(records.end(), buffer.begin(), buffer.end());
    return result;
}

} // namespace

// entries_ is declared before binding_, so the copied names exist when the binding is built from
// them.
CalvostLibrary::CalvostLibrary(std::initializer_list<const char*> entries)
    : entries_(entryNames(entries)),
      binding_(QString::fromLatin1(FileName), entries_, LibraryBinding::Retry::WhileNotLoaded) {}

CalvostLibrary::~CalvostLibrary() {
    // holding_ is set after every Load except one that failed for a missing entry, so the
    // binding's reference is released here once.
    if (holding_)
        binding_.release();
}

std::int32_t CalvostLibrary::Load(const QString& programFolder) {
    // Once a reference is held, later calls do not bind again.
    if (holding_)
        return LibraryResult::Loaded;
    const std::int32_t result = binding_.load(programFolder, [](const LibraryLoadFailure& failure) {
        // The message is not to be read under an hourglass.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        showLibraryFailure(failure);
        QGuiApplication::restoreOverrideCursor();
    });
    // A library that could not be opened keeps the reference taken; one without its entries
    // gave it back.
    holding_ = result != LibraryResult::EntryMissing;
    return result;
}

void* CalvostLibrary::entry(const char* name) const {
    const auto found = std::find(entries_.begin(), entries_.end(), name);
    // An entry not named at construction, or any entry while the library is not loaded, gives
    // null, which each caller answers with NotLoaded.
    if (found == entries_.end() || !binding_.isLoaded())
        return nullptr;
    // An entry's position in entries_ is its index in the binding, because the binding was built
    // from that same list.
    return binding_.entry(static_cast<std::size_t>(found - entries_.begin()));
}

std::int32_t CalvostLibrary::SearchFromPoint(std::int32_t latitude, std::int32_t longitude,
                                             const QString& dataFolder,
                                             std::vector<TStationInfo>& found) {
    const auto search = reinterpret_cast<SearchFromPointFunction>(entry(SearchFromPointEntry));
    if (!search)
        return LibraryResult::NotLoaded;
    // The records start zeroed, so slots the library leaves unfilled read as latitude 0.
    std::array<TStationInfo, NearStationSlots> records{};
    const std::int32_t result =
        search(latitude, longitude, records.data(), folderBytes(dataFolder).c_str());
    if (result != CalvostResult::Found)
        return result;
    // The last slot is never taken, and copying stops at the first slot with latitude 0.
    for (std::size_t i = 0; i + 1 < records.size() && records[i].Latitude != 0; ++i)
        found.push_back(records[i]);
    return result;
}

std::int32_t CalvostLibrary::ListStations(const AnsiString& key, const QString& dataFolder,
                                          std::vector<TStationInfo>& found) {
    const auto list = reinterpret_cast<StationListFunction>(entry(StationListEntry));
    if (!list)
        return LibraryResult::NotLoaded;
    const std::string folder = folderBytes(dataFolder);
    // The key and folder bytes live in locals, so the pointers passed to both calls stay valid.
    const std::string keyText = key.bytes();
    return listRecords(MaxListedStations, found, [&](std::int32_t* count, TStationInfo* records) {
        return list(keyText.c_str(), count, records, folder.c_str());
    });
}

std::int32_t CalvostLibrary::ListLines(std::int32_t through, const QString& dataFolder,
                                       std::vector<AnsiString>& lines) {
    const auto list = reinterpret_cast<LineListFunction>(entry(LineListEntry));
    if (!list)
        return LibraryResult::NotLoaded;
    const std::string folder = folderBytes(dataFolder);
    std::vector<TStationLineName> names;
    const std::int32_t result =
        listRecords(MaxLines, names, [&](std::int32_t* count, TStationLineName* records) {
            return list(through, count, records, folder.c_str());
        });
    // Each fixed-size name field is cut at its NUL and trimmed.
    for (const TStationLineName& name : names)
        lines.push_back(stationText(name.Name));
    return result;
}
