#include "outside/standin/stand_in_support.h"

#include "base/tab_separated.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace standin {

namespace {
constexpr char InjectionName[] = "inject.tsv";
}

// The length must match exactly, so "0312" passes with length 4 and fails with 5; callers that
// pass text.size() check only that every character is a digit.
bool isDigits(const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void putField(char* field, std::size_t size, const AnsiString& text, bool terminated) {
    // With terminated, the cut keeps one byte back, so a 14-byte field takes at most 13 bytes of
    // text.
    const AnsiString cut = text.truncated(terminated ? size - 1 : size);
    std::memcpy(field, cut.data(), cut.size());
}

std::int32_t readDictionaryLines(const std::string& path,
                                 const std::function<bool(const std::vector<std::string>&)>& add) {
    std::ifstream file(path);
    if (!file)
        return NoDictionary;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        if (!add(splitTabSeparated(line)))
            return BadDictionary;
    }
    return 0;
}

std::optional<std::int32_t> injectedResult(const char* folder, const char* entry) {
    // The name is appended to folder as it stands, so folder must end with its separator; a
    // missing file yields no lines and nullopt.
    std::ifstream file(std::string(folder) + InjectionName);
    std::string line;
    while (std::getline(file, line)) {
        const auto fields = splitTabSeparated(line);
        if (fields.size() == 2 && fields[0] == entry)
            return static_cast<std::int32_t>(std::strtol(fields[1].c_str(), nullptr, 10));
    }
    return std::nullopt;
}

} // namespace standin
