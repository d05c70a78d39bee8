#include "common/bindings/hyphen_library.h"

#include "base/date_time.h"
#include "common/bindings/library_binding.h"

#include <QFile>
#include <array>
#include <cstring>
#include <utility>

namespace {

// The Win32 SYSTEMTIME the library takes the current time in.
struct SystemTime {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek; // 0 Sunday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};
static_assert(sizeof(SystemTime) == 16);

using GetHyphenFunction = std::int32_t (*)(const char* number, char* output, const char* dicFolder,
                                           const SystemTime* now);
constexpr std::size_t GetHyphenEntry = 0;

constexpr std::size_t HyphenOutputSize = 14;

// The dictionary folder, with its name as the library takes it encoded once: a list
// hyphenates every row.
struct DictionaryFolder {
    QString path;
    QByteArray encoded;

    static DictionaryFolder of(const QString& path) { return {path, QFile::encodeName(path)}; }
};

// Process-wide state. The binding and the folder change on the GUI thread only; the binding
// publishes its entry after the folder is kept, so the search thread that sees the entry also
// sees the folder kept with it.
struct HyphenBinding {
    LibraryBinding library{
        QStringLiteral("Fennoro.dll"), {"GetHyphen"}, LibraryBinding::Retry::FirstHolderOnly};
    DictionaryFolder dicFolder;
};

HyphenBinding& binding() {
    static HyphenBinding state;
    return state;
}

// The library plans with today's numbering; the date comes from the program's clock, so the
// day an area code changes can be tried.
SystemTime currentUtcTime() {
    const QDateTime now = currentClockTimeUtc();
    const QDate date = now.date();
    const QTime time = now.time();
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    return {word(date.year()), word(date.month()),  word(date.dayOfWeek() % 7), word(date.day()),
            word(time.hour()), word(time.minute()), word(time.second()),        word(time.msec())};
}

std::uint8_t hyphenResult(std::int32_t result) {
    switch (result) {
    case LibraryResult::LibraryNotLoadable:
        return HyphenLoadResult::LibraryNotLoadable;
    case LibraryResult::EntryMissing:
        return HyphenLoadResult::EntryMissing;
    default:
        return HyphenLoadResult::Loaded;
    }
}

} // namespace

std::uint8_t LoadHyphenLibrary(const QString& Folder, const QString& DicFolder) {
    HyphenBinding& state = binding();
    // Only the load that tries the library keeps the folder, and before the entry is
    // published; a library that cannot be loaded at all leaves the folder kept before.
    if (state.library.holders() > 0)
        return hyphenResult(state.library.load(Folder, showLibraryFailure));
    DictionaryFolder keptBefore = std::exchange(state.dicFolder, DictionaryFolder::of(DicFolder));
    const std::int32_t result = state.library.load(Folder, showLibraryFailure);
    if (result == LibraryResult::LibraryNotLoadable)
        state.dicFolder = std::move(keptBefore);
    return hyphenResult(result);
}

void FreeHyphenLibrary() {
    binding().library.release();
}

std::int32_t HyphenatePhoneNumber(AnsiString& Number, const QString& DicFolder) {
    HyphenBinding& state = binding();
    const auto getHyphen = state.library.function<GetHyphenFunction>(GetHyphenEntry);
    if (!getHyphen)
        return HyphenLibraryNotLoaded;
    const QByteArray folder =
        DicFolder.isEmpty() ? state.dicFolder.encoded : QFile::encodeName(DicFolder);
    const SystemTime now = currentUtcTime();
    std::array<char, HyphenOutputSize> output{};
    const std::int32_t result = getHyphen(Number.data(), output.data(), folder.constData(), &now);
    // The library may fill all 14 bytes without a terminating NUL.
    if (result == 0)
        Number = AnsiString::fromBytes(output.data(), strnlen(output.data(), output.size()));
    return result;
}

AnsiString HyphenatePhoneText(const AnsiString& Text, const QString& DicFolder) {
    const AnsiString trimmed = Text.trimmed();
    if (trimmed.empty())
        return trimmed;
    AnsiString number = trimmed;
    if (HyphenatePhoneNumber(number, DicFolder) != 0)
        return trimmed;
    return number.trimmed();
}

int HyphenLoadCount() {
    return binding().library.holders();
}

bool IsHyphenLibraryLoaded() {
    return binding().library.isLoaded();
}

QString HyphenDicFolder() {
    return binding().dicFolder.path;
}
