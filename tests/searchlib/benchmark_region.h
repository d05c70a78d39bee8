#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

// What the search benchmarks share: the generated region they measure, the built library they
// call, and how they time a piece of work.

inline constexpr int BenchmarkRegion = 3;

// The folder's generated region (its DtNN/ and Dic/), written by the phone-book writer first
// when it is not there yet.
void prepareBenchmarkRegion(const std::filesystem::path& folder, std::size_t listings);
std::filesystem::path benchmarkRegionFolder(const std::filesystem::path& folder);
std::filesystem::path benchmarkDictionaryFolder(const std::filesystem::path& folder);

// An entry of the built library; ends the program when the library or the entry is missing.
void* builtLibraryEntry(const char* name);
template <typename Function> Function libraryEntry(const char* name) {
    return reinterpret_cast<Function>(builtLibraryEntry(name));
}

// The best of several runs after a warming run, in milliseconds.
double bestMilliseconds(const std::function<void()>& work, int runs = 5);
