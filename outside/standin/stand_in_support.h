#pragma once

// What the stand-ins of the maker's dictionary libraries share: their dictionaries, read once
// per dictionary folder and kept; the fixed record fields they fill; the answers a test can
// inject; and the probe through which the tests see the calls made.

#include "base/ansi_string.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Answers of a stand-in whose dictionary is missing or cannot be read.
constexpr std::int32_t NoDictionary = 6;
constexpr std::int32_t BadDictionary = 52;

bool isDigits(const std::string& text, std::size_t length);

// Copies text into a fixed field without splitting a double-byte character; with terminated,
// one byte stays for the NUL.
void putField(char* field, std::size_t size, const AnsiString& text, bool terminated = true);
template <std::size_t N>
void putField(char (&field)[N], const AnsiString& text, bool terminated = true) {
    putField(field, N, text, terminated);
}

// Reads a dictionary file: every line but blank ones and "#" comments, split at its tabs, goes
// to add, which answers whether it took the line. 0, NoDictionary for a file that cannot be
// read, BadDictionary at the first line add refuses.
std::int32_t readDictionaryLines(const std::string& path,
                                 const std::function<bool(const std::vector<std::string>&)>& add);

// A fixed code an entry answers instead of its own, from the optional "inject.tsv" in the
// dictionary folder: one line per entry, "<entry name><TAB><code>". It is read at every call,
// so a test can write it at any time; an entry it names fills nothing.
std::optional<std::int32_t> injectedResult(const char* folder, const char* entry);

// The dictionary of a folder, read by read (0 or an answer above) at its first use and kept
// for the life of the library; any number of threads may ask at once.
template <typename Dictionary>
std::int32_t dictionaryOf(const char* folder, std::shared_ptr<const Dictionary>& dictionary,
                          std::int32_t (*read)(const std::string& folder, Dictionary& into)) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Dictionary>> cache;
    const std::lock_guard lock(mutex);
    auto& cached = cache[folder];
    if (!cached) {
        auto fresh = std::make_shared<Dictionary>();
        if (const std::int32_t result = read(folder, *fresh); result != 0) {
            cache.erase(folder);
            return result;
        }
        cached = std::move(fresh);
    }
    dictionary = cached;
    return 0;
}

// What a stand-in records for the tests: the number of entry calls and the last text an
// entry was given. The tests reach it through entries of the stand-in named for it
// (QuendorStandInCalls, ...).
class StandInProbe {
public:
    void record(const char* input) {
        const std::lock_guard lock(mutex_);
        ++calls_;
        if (input)
            lastInput_ = input;
    }
    std::int32_t calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // Valid until the next call.
    const char* lastInput() const {
        const std::lock_guard lock(mutex_);
        return lastInput_.c_str();
    }

private:
    mutable std::mutex mutex_;
    std::int32_t calls_ = 0;
    std::string lastInput_;
};

} // namespace standin
