// area_search_benchmark: times the area search over a generated region of 1,000,000 listings
// through the library's own entries, single-threaded, with the files in the page cache.
//
//   area_search_benchmark <folder> [<listings>]
//
// The region is generated into <folder> (its Dt03/ and Dic/) by the phone-book writer when it
// is not there yet. Every figure is the best of several runs after a warming run. The count of
// the whole region prints its ratio to its floor: reading every block of the area master once
// and descrambling it, which any count must do (target: at most 3).

#include "quarni17.h"
#include "tests/searchlib/area_search_fixture.h"
#include "tests/searchlib/benchmark_region.h"

#include "base/cp932_codec.h"
#include "searchlib/block_scrambler.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PagesEachWay = 50;

std::int32_t keepGoing(std::int32_t, std::int32_t) {
    return 1;
}

constexpr std::size_t BlockSize = 2048;

// Reads the master block by block and descrambles each with the keystream worked out once; the
// exclusive-or of all words comes back so that no block can be left unread.
std::uint32_t readAndDescramble(const std::filesystem::path& master) {
    static const auto keys = [] {
        std::array<std::uint32_t, BlockSize / 4> words{};
        quarni::ScrambleKeystream stream;
        for (std::uint32_t& word : words)
            word = stream.next();
        return words;
    }();
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(master.c_str(), "rb"),
                                                                  &std::fclose);
    std::array<std::uint32_t, BlockSize / 4> block{};
    std::uint32_t sum = 0;
    while (file && std::fread(block.data(), 1, BlockSize, file.get()) == BlockSize) {
        for (std::size_t i = 0; i < block.size(); ++i)
            sum ^= block[i] ^ keys[i];
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: area_search_benchmark <folder> [<listings>]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t listings = argc > 2 ? std::stoul(argv[2]) : 1'000'000;
    prepareBenchmarkRegion(folder, listings);
    const std::filesystem::path regionFolder = benchmarkRegionFolder(folder);
    std::printf("area master: %ju bytes, %ju blocks\n",
                std::filesystem::file_size(regionFolder / "dba17am"),
                std::filesystem::file_size(regionFolder / "dba17am") / 2048);

    const auto area = libraryEntry<QuarniAreaFunction>("quarni_area");
    const auto count = libraryEntry<QuarniAreaCountFunction>("quarni_area_count");
    TAreaSearchCondition base{};
    base.Category = 2;
    setField(base.RegionFolder, regionFolder.string() + "/");
    setField(base.DictionaryFolder, benchmarkDictionaryFolder(folder).string() + "/");

    // Every listing of the region, with the application's progress callback interval.
    std::int32_t total = 0;
    const double countTime = bestMilliseconds([&] {
        if (count(&base, &total, 10000, keepGoing) != QuarniSuccess)
            std::printf("count failed\n");
    });
    volatile std::uint32_t read = 0;
    const double floorTime =
        bestMilliseconds([&] { read = readAndDescramble(regionFolder / "dba17am"); });
    std::printf("count of the whole region: %d listings in %.1f ms, floor %.1f ms, ratio %.1f\n",
                total, countTime, floorTime, floorTime > 0 ? countTime / floorTime : 0.0);

    // The first page of a name search in one municipality.
    TAreaSearchCondition byName = base;
    setField(byName.AddressCode, "13104");
    setField(byName.NameKey, ansiFromUtf8("佐藤").bytes());
    byName.MatchMode = 0;
    byName.PageCapacity = 50;
    std::vector<TAreaSearchItem> items(200);
    std::int32_t found = 0;
    TAreaSearchState state{};
    std::int32_t nameTotal = 0;
    count(&byName, &nameTotal, 10000, keepGoing);
    const double firstPage = bestMilliseconds([&] {
        state = TAreaSearchState{};
        area(&byName, items.data(), &found, &state, 10000, keepGoing);
    });
    std::printf("first page of a name search in 13104 (%d of %d matches): %.2f ms\n", found,
                nameTotal, firstPage);
    // A name that no listing holds: the page can only end at the end of the municipality.
    setField(byName.NameKey, ansiFromUtf8("該当無").bytes());
    byName.MatchMode = 1;
    const double emptyPage = bestMilliseconds([&] {
        state = TAreaSearchState{};
        area(&byName, items.data(), &found, &state, 10000, keepGoing);
    });
    std::printf("a name search in 13104 that finds nothing (the whole municipality): %.2f ms\n",
                emptyPage);

    // Fifty pages forward and fifty back through the municipality.
    TAreaSearchCondition paged = base;
    setField(paged.AddressCode, "13104");
    paged.PageCapacity = 50;
    TAreaSearchState start{};
    const double pageOne = bestMilliseconds([&] {
        start = TAreaSearchState{};
        area(&paged, items.data(), &found, &start, 10000, keepGoing);
    });
    double slowestForward = 0;
    double slowestBackward = 0;
    state = start;
    for (int mode : {1, 2}) {
        paged.PagingMode = mode;
        for (int page = 0; page < PagesEachWay; ++page) {
            TAreaSearchState next = state;
            const double time = bestMilliseconds([&] {
                next = state;
                if (area(&paged, items.data(), &found, &next, 10000, keepGoing) != QuarniSuccess)
                    std::printf("page %d (mode %d) failed\n", page, mode);
            });
            (mode == 1 ? slowestForward : slowestBackward) =
                std::max(mode == 1 ? slowestForward : slowestBackward, time);
            state = next;
        }
    }
    std::printf("pages of 50 in 13104: first %.3f ms, slowest of %d forward %.3f ms, slowest of "
                "%d back %.3f ms (back at the first page: %s)\n",
                pageOne, PagesEachWay, slowestForward, PagesEachWay, slowestBackward,
                state.OnFirstPage == 1 ? "yes" : "no");
    return 0;
}
