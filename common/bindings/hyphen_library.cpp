#include "common/bindings/hyphen_library.h"

#include "common/app/app_message_box.h"
#include "platform/dynamic_library.h"

#include <QDateTime>
#include <QFile>
#include <array>
#include <atomic>
#include <cstring>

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

constexpr std::size_t HyphenOutputSize = 14;

// Process-wide state. The count, the library and the folder change on the GUI thread only; the
// entry is published last (and withdrawn first), so the search thread that sees it also sees
// the folder kept with it.
struct HyphenBinding {
    int loadCount = 0;
    DynamicLibrary library;
    QString dicFolder;
    std::atomic<GetHyphenFunction> getHyphen{nullptr};
};

HyphenBinding& binding() {
    static HyphenBinding state;
    return state;
}

SystemTime currentUtcTime() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate date = now.date();
    const QTime time = now.time();
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    return {word(date.year()), word(date.month()),  word(date.dayOfWeek() % 7), word(date.day()),
            word(time.hour()), word(time.minute()), word(time.second()),        word(time.msec())};
}

void reportLoadFailure(const char* what, const char* message, const char* caption) {
    ApplicationMessageBox(QString::fromUtf8(what) + QStringLiteral("\r\n") +
                              QString::fromUtf8(message),
                          QString::fromUtf8(caption), MessageBoxFlags::Stop);
}

} // namespace

std::uint8_t LoadHyphenLibrary(const QString& Folder, const QString& DicFolder) {
    HyphenBinding& state = binding();
    // Only the first request loads; a failed first load is not retried, so its message shows
    // once per run.
    if (++state.loadCount > 1)
        return HyphenLoadResult::Loaded;
    if (!state.library.load(Folder + QStringLiteral("Fennoro.dll"))) {
        reportLoadFailure("Fennoro.dll", "DLLのロードに失敗しました",
                          "Fennoro.dll LoadLibrary Error");
        return HyphenLoadResult::LibraryNotLoadable;
    }
    state.dicFolder = DicFolder;
    const auto getHyphen = state.library.resolveFunction<GetHyphenFunction>("GetHyphen");
    if (!getHyphen) {
        reportLoadFailure("GetHyphen", "関数の割り当てに失敗しました",
                          "Fennoro.dll GetProcAddress Error");
        FreeHyphenLibrary();
        return HyphenLoadResult::EntryMissing;
    }
    state.getHyphen.store(getHyphen, std::memory_order_release);
    return HyphenLoadResult::Loaded;
}

void FreeHyphenLibrary() {
    HyphenBinding& state = binding();
    if (state.loadCount <= 0)
        return;
    if (--state.loadCount == 0 && state.library.isLoaded()) {
        state.getHyphen.store(nullptr, std::memory_order_release);
        state.library.unload();
    }
}

std::int32_t HyphenatePhoneNumber(AnsiString& Number, const QString& DicFolder) {
    HyphenBinding& state = binding();
    const GetHyphenFunction getHyphen = state.getHyphen.load(std::memory_order_acquire);
    if (!getHyphen)
        return HyphenLibraryNotLoaded;
    const QByteArray folder = QFile::encodeName(DicFolder.isEmpty() ? state.dicFolder : DicFolder);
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
    return binding().loadCount;
}

bool IsHyphenLibraryLoaded() {
    return binding().library.isLoaded();
}

QString HyphenDicFolder() {
    return binding().dicFolder;
}
