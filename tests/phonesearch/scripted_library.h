#pragma once

#include "quarni17.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The folders of the two builds of the scripted stand-in (tests/phonesearch/scripted_quarni.cpp),
// each holding a "Quarni17.dll", ending with "/".
QString scriptedLibraryFolder();
QString libraryWithoutAreaFolder();

// The test controls of the scripted stand-in while the binding holds it.
struct ScriptedLibrary {
    static void reset();
    static int calls(const char* entry);
    static int overlaps();
    static bool paused();
    // Waits until a call pauses; false after 5 seconds without one.
    static bool waitUntilPaused();
};

// A region folder below the test's temporary folder with the script the stand-in plays.
class ScriptedRegion {
public:
    ScriptedRegion(const char* name, const std::string& script);
    // A new search of the address code over the region, as the window builds it.
    TAreaSearchCondition condition(const char* code, std::int32_t capacity = 20) const;
    std::vector<TAreaSearchCondition> conditions(std::initializer_list<const char*> codes,
                                                 std::int32_t capacity = 20) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// Presses the stop button once the stand-in pauses in a call (or gives up after 5 seconds).
class StopWhenPaused {
public:
    StopWhenPaused();
    ~StopWhenPaused();
    StopWhenPaused(const StopWhenPaused&) = delete;
    StopWhenPaused& operator=(const StopWhenPaused&) = delete;

private:
    std::thread thread_;
};

// A text into a fixed field, NUL-terminated, the rest zeroed.
template <std::size_t N> void setField(char (&field)[N], const std::string& text) {
    std::fill(std::begin(field), std::end(field), '\0');
    text.copy(field, std::min(text.size(), N - 1));
}

// The display names of the items, "CODE-K".
std::vector<std::string> displayNames(const TAreaSearchItem* items, std::int32_t count);
// "CODE-first" .. "CODE-last".
std::vector<std::string> namesOf(const char* code, int first, int last);
