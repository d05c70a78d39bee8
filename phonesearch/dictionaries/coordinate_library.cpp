/*
 * Keeps one binding of Pernide.dll for the whole program in a function-local static, and builds on
 * it the counted load and release, the holder count, the look-up through PRNDAdrs, a scoped holder
 * and two conversions for address master data. Every function reaches the same binding, so loads
 * and releases from any caller share one reference count, and CallCoordinateLookup answers
 * NotLoaded outside a load.
 */
#include "phonesearch/dictionaries/coordinate_library.h"

#include "common/bindings/library_binding.h"
#include "common/text/text_helpers.h"
#include "outside/include/pernide.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t AddressCodeLength = 11;

// Constructed on the first call of any function here; later calls get the same object.
LibraryBinding& coordinateLibrary() {
    static LibraryBinding binding(QStringLiteral("Pernide.dll"), {"PRNDAdrs"},
                                  LibraryBinding::Retry::FirstHolderOnly);
    return binding;
}

} // namespace

std::int32_t LoadCoordinateLibrary(const QString& Folder) {
    return coordinateLibrary().load(Folder, showLibraryFailure);
}

void FreeCoordinateLibrary() {
    coordinateLibrary().release();
}

int CoordinateLibraryReferences() {
    return coordinateLibrary().holders();
}

std::int32_t CallCoordinateLookup(const AnsiString& AddressCode, TAddressMasterRecord& Record,
                                  const QString& DataFolder) {
    // Index 0 is PRNDAdrs, the only entry named for the binding.
    const auto lookUp = coordinateLibrary().function<decltype(&PRNDAdrs)>(0);
    if (!lookUp)
        return LibraryResult::NotLoaded;
    Record = TAddressMasterRecord{};
    const std::string code = AddressCode.bytes();
    return lookUp(code.c_str(), &Record, QFile::encodeName(DataFolder).constData());
}

CoordinateLibraryHold::CoordinateLibraryHold(const QString& folder)
    : loadResult_(LoadCoordinateLibrary(folder)) {}

CoordinateLibraryHold::~CoordinateLibraryHold() {
    // A load that found PRNDAdrs missing dropped its reference already; dropping another here
    // would take one from another holder.
    if (loadResult_ != LibraryResult::EntryMissing)
        FreeCoordinateLibrary();
}

AnsiString CoordinateAddressCode(const AnsiString& jisCode, const AnsiString& townCode) {
    // Example: "13101" and "000" join to "13101000", which is padded to "13101000000"; a joined
    // text over 11 characters keeps only its first 11.
    std::string code = (jisCode + townCode).truncated(AddressCodeLength).bytes();
    code.resize(AddressCodeLength, '0');
    return AnsiString::fromBytes(std::move(code));
}

std::int32_t CoordinateMilliseconds(std::uint32_t masterValue) {
    // Example: 256 gives 1000, and 1 gives 3.90625, which is rounded to 4; long double keeps the
    // product of a large unsigned value from overflowing.
    const std::int64_t milliseconds = RoundHalfAway(masterValue * 1000.0L / 256);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max()));
}
