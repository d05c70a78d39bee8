/*
 * Provides the shared benchmark helpers. It writes a synthetic region and its dictionary from the
 * sample data once per folder, opens the built search library a single time to look up entries by
 * name, and times work as the best of several runs after an untimed warming run.
 */
#include "tests/searchlib/benchmark_region.h"

#include "tools/phonebook/data_set.h"
#include "tools/phonebook/region_writer.h"
#include "tools/phonebook/synthetic_region.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

void prepareBenchmarkRegion(const fs::path& folder, std::size_t listings) {
    // Generation is skipped when dba17am already exists in the region folder; no other file is
    // checked.
    if (fs::exists(benchmarkRegionFolder(folder) / "dba17am"))
        return;
    std::printf("generating %zu listings into %s ...\n", listings, folder.c_str());
    const fs::path sample = ZELMOT_SAMPLE_DIR;
    const phonebook::DataSet set = phonebook::generateSyntheticRegion(
        phonebook::readDataSet(sample), sample, BenchmarkRegion, listings, 1);
    fs::create_directories(benchmarkRegionFolder(folder));
    fs::create_directories(benchmarkDictionaryFolder(folder));
    phonebook::writeRegion(set, BenchmarkRegion, benchmarkRegionFolder(folder));
    phonebook::writeDictionary(set, benchmarkDictionaryFolder(folder));
}

fs::path benchmarkRegionFolder(const fs::path& folder) {
    return folder / phonebook::regionFolderName(BenchmarkRegion);
}

fs::path benchmarkDictionaryFolder(const fs::path& folder) {
    return folder / "Dic";
}

void* builtLibraryEntry(const char* name) {
    // The static library handle is opened on the first call and reused by every later one. dlerror
    // is consulted only when the open itself failed.
    static void* const library = dlopen(QUARNI17_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    void* entry = library ? dlsym(library, name) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "%s: %s\n", name, library ? "missing" : dlerror());
        std::exit(1);
    }
    return entry;
}

double bestMilliseconds(const std::function<void()>& work, int runs) {
    using Clock = std::chrono::steady_clock;
    // The warming run is not timed. best starts far above any real time, so the first timed run
    // always replaces it, and with runs at 0 that starting value is what is returned.
    work();
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}
