#include "outside/fennoro/fennoro.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t OutputSize = 14;
// Longer texts are no telephone numbers; the limit also bounds the read of a text whose
// terminating NUL is missing.
constexpr std::size_t MaxNumberText = 20;
constexpr char DictionaryName[] = "Fennoro.dic";
// A dictionary holds one entry per prefix of at most five digits, some of them dated: more
// entries, or a longer line, is no dictionary of this library.
constexpr std::size_t MaxEntries = 200000;
constexpr std::size_t MaxLineLength = 64;
// Bounds what one line, a comment too, can take before its length is known.
constexpr std::uintmax_t MaxFileSize = 16U << 20;

struct AreaCodeEntry {
    std::string prefix;
    int areaCodeLength = 0;
    int since = 0; // YYYYMMDD, 0 for always
};

struct Dictionary {
    std::vector<AreaCodeEntry> entries;
    std::int32_t error = FennoroResult::Hyphenated;
};

bool isDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number's digits with its hyphens removed, or nothing when it holds anything else.
std::optional<std::string> digitsOf(const char* number) {
    const std::size_t length = strnlen(number, MaxNumberText + 1);
    if (length > MaxNumberText)
        return std::nullopt;
    std::string digits;
    for (const char c : std::string_view(number, length)) {
        if (c == '-')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        digits += c;
    }
    return digits;
}

std::optional<AreaCodeEntry> parseEntry(const std::string& line) {
    std::istringstream fields(line);
    AreaCodeEntry entry;
    std::string since;
    std::string rest;
    if (!(fields >> entry.prefix >> entry.areaCodeLength >> since) || (fields >> rest))
        return std::nullopt;
    if (entry.prefix.empty() || entry.prefix.size() > 5 || !isDigits(entry.prefix))
        return std::nullopt;
    if (entry.areaCodeLength < 2 || entry.areaCodeLength > 6)
        return std::nullopt;
    if (since.size() > 8 || !isDigits(since))
        return std::nullopt;
    entry.since = std::stoi(since);
    return entry;
}

Dictionary readDictionary(const std::string& dicFolder) {
    Dictionary dictionary;
    const std::string path = dicFolder + DictionaryName;
    std::error_code sizeUnknown;
    if (std::filesystem::file_size(path, sizeUnknown) > MaxFileSize && !sizeUnknown) {
        dictionary.error = FennoroResult::BadDictionary;
        return dictionary;
    }
    std::ifstream file(path);
    if (!file) {
        dictionary.error = FennoroResult::NoDictionary;
        return dictionary;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        const auto entry = line.size() <= MaxLineLength ? parseEntry(line) : std::nullopt;
        if (!entry || dictionary.entries.size() == MaxEntries) {
            dictionary.entries.clear();
            dictionary.error = FennoroResult::BadDictionary;
            return dictionary;
        }
        dictionary.entries.push_back(*entry);
    }
    return dictionary;
}

// The time to the second, as one number that grows with it.
std::uint64_t secondOf(const FennoroSystemTime& time) {
    const std::uint64_t day = time.wYear * 10000ULL + time.wMonth * 100ULL + time.wDay;
    return day * 100000ULL + time.wHour * 3600ULL + time.wMinute * 60ULL + time.wSecond;
}

// The dictionary last read, shared by every calling thread. A list of numbers hyphenates one
// number after another: the file is read again only when the folder differs or the caller's
// time has moved on to another second, so a changed dictionary is used from the next second on.
class KeptDictionary {
public:
    template <typename Use> void use(const char* dicFolder, const FennoroSystemTime& now, Use use) {
        const std::lock_guard lock(mutex_);
        const std::uint64_t second = secondOf(now);
        if (!read_ || second != second_ || folder_ != dicFolder) {
            folder_ = dicFolder;
            dictionary_ = readDictionary(folder_);
            second_ = second;
            read_ = true;
        }
        use(std::as_const(dictionary_));
    }

private:
    std::mutex mutex_;
    bool read_ = false;
    std::string folder_;
    std::uint64_t second_ = 0;
    Dictionary dictionary_;
};

KeptDictionary& keptDictionary() {
    static KeptDictionary kept;
    return kept;
}

int dateOf(const FennoroSystemTime& time) {
    return time.wYear * 10000 + time.wMonth * 100 + time.wDay;
}

// Area-code length for a key of digits after the leading 0: the first dated entry in force,
// else the longest matching undated prefix; 0 when none matches.
int areaCodeLength(const std::vector<AreaCodeEntry>& entries, std::string_view key, int today) {
    for (const auto& entry : entries) {
        if (entry.since != 0 && entry.since <= today && key.starts_with(entry.prefix))
            return entry.areaCodeLength;
    }
    std::size_t longest = 0;
    int length = 0;
    for (const auto& entry : entries) {
        if (entry.since == 0 && entry.prefix.size() > longest && key.starts_with(entry.prefix)) {
            longest = entry.prefix.size();
            length = entry.areaCodeLength;
        }
    }
    return length;
}

// Nine digits after the leading 0 as 0 + area code - local exchange - subscriber; an area code
// of six digits leaves no exchange part.
std::string formatKey(std::string_view key, int length) {
    const auto areaDigits = static_cast<std::size_t>(length - 1);
    std::string text = "0";
    text += key.substr(0, areaDigits);
    text += '-';
    if (areaDigits < 5) {
        text += key.substr(areaDigits, 5 - areaDigits);
        text += '-';
    }
    text += key.substr(5, 4);
    return text;
}

std::string splitDigits(std::string_view digits, std::initializer_list<std::size_t> parts) {
    std::string text;
    std::size_t pos = 0;
    for (const std::size_t part : parts) {
        if (!text.empty())
            text += '-';
        text += digits.substr(pos, part);
        pos += part;
    }
    return text;
}

// Numbers whose shape the numbering plan fixes by their first digits alone: mobile and IP
// telephones (11 digits), free dial, navi dial and the other service numbers.
std::optional<std::string> fixedShape(std::string_view digits) {
    if (digits.size() == 11)
        return digits.starts_with("0800") ? splitDigits(digits, {4, 7})
                                          : splitDigits(digits, {3, 4, 4});
    if (digits.size() == 10) {
        if (digits.starts_with("0120"))
            return splitDigits(digits, {4, 6});
        if (digits.starts_with("0990"))
            return splitDigits(digits, {4, 1, 5});
        if (digits.starts_with("0180") || digits.starts_with("0570"))
            return splitDigits(digits, {4, 2, 4});
    }
    return std::nullopt;
}

std::int32_t hyphenate(std::string_view digits, const char* dicFolder, const FennoroSystemTime& now,
                       std::string& text) {
    if (auto shape = fixedShape(digits)) {
        text = std::move(*shape);
        return FennoroResult::Hyphenated;
    }
    // A full number gives all nine digits after its 0; a short number (0 and five digits, as
    // the phone book lists the first part of some numbers) is padded and cut back afterwards.
    const bool shortNumber = digits.size() == 6;
    if ((digits.size() != 10 && !shortNumber) || digits.front() != '0')
        return FennoroResult::NotANumber;
    const std::string key = std::string(digits.substr(1)) + (shortNumber ? "0000" : "");

    std::int32_t error = FennoroResult::Hyphenated;
    int length = 0;
    keptDictionary().use(dicFolder, now, [&](const Dictionary& dictionary) {
        error = dictionary.error;
        length = areaCodeLength(dictionary.entries, key, dateOf(now));
    });
    if (error != FennoroResult::Hyphenated)
        return error;
    if (length == 0)
        return FennoroResult::NoAreaCode;
    text = formatKey(key, length);
    if (shortNumber)
        text.resize(text.size() - 5);
    return FennoroResult::Hyphenated;
}

} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t
GetHyphen(const char* number, char* output, const char* dicFolder,
          const FennoroSystemTime* now) noexcept {
    if (!number || !output || !dicFolder || !now)
        return FennoroResult::BadArgument;
    const auto digits = digitsOf(number);
    if (!digits || digits->empty())
        return FennoroResult::NotANumber;
    std::string text;
    const std::int32_t result = hyphenate(*digits, dicFolder, *now, text);
    if (result != FennoroResult::Hyphenated)
        return result;
    if (text.size() >= OutputSize)
        return FennoroResult::NotANumber;
    std::memcpy(output, text.c_str(), text.size() + 1);
    return FennoroResult::Hyphenated;
}
