// A stand-in of the search library for the tests of its binding and of the search worker. It
// exports the seven entries and plays a script read at every call from "script.txt" in the
// request's region folder, one directive a line ('#' starts a comment):
//
//   area CODE hits=N [end=late] [rc=R] [first=F] [division=D] [address=TEXT]
//       the condition whose address code is CODE has N hits, numbered "03" + 8 digits from F,
//       named "CODE-1" .. "CODE-N"; end=late reports the end of a page that is exactly full
//       only with a further call that finds nothing; rc=R answers every call with R
//   pause CALL AFTER
//       the CALL-th area call of the process (quarni_area and quarni_area_count, from 1) stops
//       after AFTER hits and asks the progress callback every millisecond until it answers 0
//       (the call then ends with 100) or 5 seconds pass
//   tel [rc=R] [delay=MS]
//       the number searches answer R (default 0: one listing, kind 99, the number as asked)
//       after MS milliseconds
//
// Each hit stands for the `every` records between two progress calls: the callback is asked
// after every hit. Besides the seven entries, a few more let a test reset the counters, read
// how often each entry ran, whether two number searches ever overlapped, and whether a call is
// paused.

#include "quarni17.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define SCRIPTED_API extern "C" __attribute__((visibility("default")))

namespace {

struct Directive {
    std::string name;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    int number(const std::string& key, int fallback) const {
        const auto found = options.find(key);
        return found == options.end() ? fallback : std::stoi(found->second);
    }
    std::string text(const std::string& key) const {
        const auto found = options.find(key);
        return found == options.end() ? std::string() : found->second;
    }
};

std::vector<Directive> readScript(const char* folder) {
    std::vector<Directive> script;
    std::ifstream file(std::string(folder) + "script.txt");
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Directive directive;
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            if (directive.name.empty())
                directive.name = word;
            else if (equals == std::string::npos)
                directive.words.push_back(word);
            else
                directive.options[word.substr(0, equals)] = word.substr(equals + 1);
        }
        if (!directive.name.empty())
            script.push_back(directive);
    }
    return script;
}

std::optional<Directive> findDirective(const std::vector<Directive>& script,
                                       const std::string& name, const std::string& word = {}) {
    for (const Directive& directive : script)
        if (directive.name == name &&
            (word.empty() || (!directive.words.empty() && directive.words[0] == word)))
            return directive;
    return std::nullopt;
}

std::mutex countersLock;
std::map<std::string, int> calls;
std::atomic<int> areaCalls{0};
std::atomic<int> numberSearchesRunning{0};
std::atomic<int> overlaps{0};
std::atomic<int> paused{0};

void countCall(const char* entry) {
    const std::lock_guard hold(countersLock);
    ++calls[entry];
}

template <std::size_t N> void setText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Whether the call goes on after `produced` hits: the pause of the script, then the callback.
bool goOn(int call, int produced, const std::vector<Directive>& script,
          SearchProgressCallback callback) {
    if (!callback)
        return true;
    for (const Directive& directive : script) {
        if (directive.name != "pause" || directive.words.size() < 2 ||
            std::stoi(directive.words[0]) != call || std::stoi(directive.words[1]) != produced)
            continue;
        paused = 1;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool stopped = false;
        while (!stopped && std::chrono::steady_clock::now() < until) {
            stopped = callback(produced, produced) == 0;
            if (!stopped)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        paused = 0;
        return !stopped;
    }
    return callback(produced, produced) != 0;
}

[[maybe_unused]] TAreaSearchItem hit(const Directive& area, int index) {
    TAreaSearchItem item{};
    char number[16];
    std::snprintf(number, sizeof number, "03%08d", area.number("first", 0) + index);
    setText(item.Number, number);
    item.Division = area.number("division", 0);
    setText(item.DisplayName, area.words[0] + "-" + std::to_string(index + 1));
    setText(item.Address, area.text("address"));
    setText(item.Listed, "201504");
    return item;
}

std::int32_t runNumberSearch(const TTelSearchRequest* request, TListingDetail* listing,
                             std::int32_t subNumber) {
    if (numberSearchesRunning.fetch_add(1) > 0)
        ++overlaps;
    const auto script = readScript(request->RegionFolder);
    const Directive tel = findDirective(script, "tel").value_or(Directive{});
    std::this_thread::sleep_for(std::chrono::milliseconds(tel.number("delay", 0)));
    const std::int32_t result = tel.number("rc", 0);
    std::memset(static_cast<void*>(listing), 0, sizeof *listing);
    if (result == 0) {
        setText(listing->Number, std::string(request->Number, strnlen(request->Number, 14)));
        listing->SubNumber = subNumber;
        setText(listing->Name, "detail " + std::string(listing->Number));
        listing->Kind = 99;
        setText(listing->Listed, "201504");
    }
    --numberSearchesRunning;
    return result;
}

} // namespace

SCRIPTED_API std::int32_t quarni_tel(const TTelSearchRequest* request, TListingDetail* listings,
                                     std::int32_t* count) {
    countCall("quarni_tel");
    std::memset(static_cast<void*>(listings), 0, sizeof(TListingDetail) * QuarniTelSlotCount);
    const std::int32_t result = runNumberSearch(request, listings, 0);
    *count = result == 0 ? 1 : 0;
    return result;
}

SCRIPTED_API std::int32_t quarni_tel_one(const TTelSearchRequest* request, TListingDetail* listing,
                                         std::int32_t subNumber) {
    countCall("quarni_tel_one");
    return runNumberSearch(request, listing, subNumber);
}

#if !defined(SCRIPTED_WITHOUT_AREA)
SCRIPTED_API std::int32_t quarni_area(const TAreaSearchCondition* condition, TAreaSearchItem* items,
                                      std::int32_t* count, TAreaSearchState* state, std::int32_t,
                                      SearchProgressCallback callback) {
    countCall("quarni_area");
    const int call = ++areaCalls;
    const std::int32_t capacity = condition->PageCapacity;
    const auto zeroAll = [&] {
        std::memset(static_cast<void*>(items), 0, sizeof(TAreaSearchItem) * std::size_t(capacity));
        *count = 0;
        *state = TAreaSearchState{};
    };
    const auto script = readScript(condition->RegionFolder);
    const auto area = findDirective(script, "area", condition->AddressCode);
    if (!area || area->number("rc", 0) != 0) {
        zeroAll();
        return area ? area->number("rc", 0) : QuarniNothingFound;
    }
    const int hits = area->number("hits", 0);
    int start = 0;
    if (condition->PagingMode == 1)
        start = state->AtEnd ? hits : state->NextNumber;
    else if (condition->PagingMode == 2)
        start = std::max(0, state->PageStartNumber - capacity);
    if (start >= hits) {
        zeroAll();
        return QuarniNothingFound;
    }
    std::memset(static_cast<void*>(items), 0, sizeof(TAreaSearchItem) * std::size_t(capacity));
    int produced = 0;
    bool stopped = false;
    while (produced < capacity && start + produced < hits && !stopped) {
        items[produced] = hit(*area, start + produced);
        ++produced;
        stopped = !goOn(call, produced, script, callback);
    }
    const int next = start + produced;
    const bool lateEnd = area->text("end") == "late" && produced == capacity;
    *count = produced;
    *state = TAreaSearchState{};
    state->PageStartNumber = start;
    state->NextNumber = next;
    state->OnFirstPage = start == 0 ? 1 : 0;
    state->AtEnd = !stopped && next >= hits && !lateEnd ? 1 : 0;
    return stopped ? QuarniStoppedByCallback : QuarniSuccess;
}
#endif

SCRIPTED_API std::int32_t quarni_area_count(const TAreaSearchCondition* condition,
                                            std::int32_t* count, std::int32_t,
                                            SearchProgressCallback callback) {
    countCall("quarni_area_count");
    const int call = ++areaCalls;
    *count = 0;
    const auto script = readScript(condition->RegionFolder);
    const auto area = findDirective(script, "area", condition->AddressCode);
    if (!area)
        return QuarniNothingFound;
    if (area->number("rc", 0) != 0)
        return area->number("rc", 0);
    const int hits = area->number("hits", 0);
    for (int produced = 1; produced <= hits; ++produced)
        if (!goOn(call, produced, script, callback))
            return QuarniStoppedByCallback;
    *count = hits;
    return hits > 0 ? QuarniSuccess : QuarniNothingFound;
}

SCRIPTED_API std::int32_t pup_tel_mask(const char*, const char*) {
    countCall("pup_tel_mask");
    return 0;
}

SCRIPTED_API std::int32_t quarni_area_fax(const TAreaSearchCondition*, TAreaSearchItem*,
                                          std::int32_t* count, TAreaSearchState* state,
                                          std::int32_t, SearchProgressCallback) {
    countCall("quarni_area_fax");
    *count = 0;
    *state = TAreaSearchState{};
    return QuarniNothingFound;
}

SCRIPTED_API std::int32_t quarni_area_count_fax(const TAreaSearchCondition*, std::int32_t* count,
                                                std::int32_t, SearchProgressCallback) {
    countCall("quarni_area_count_fax");
    *count = 0;
    return QuarniNothingFound;
}

// The test controls.
SCRIPTED_API void scripted_reset() {
    const std::lock_guard hold(countersLock);
    calls.clear();
    areaCalls = 0;
    overlaps = 0;
}

SCRIPTED_API int scripted_calls(const char* entry) {
    const std::lock_guard hold(countersLock);
    const auto found = calls.find(entry);
    return found == calls.end() ? 0 : found->second;
}

SCRIPTED_API int scripted_overlaps() {
    return overlaps;
}

SCRIPTED_API int scripted_paused() {
    return paused;
}
