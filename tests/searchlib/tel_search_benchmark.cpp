// tel_search_benchmark: times the number search and the mask list over a generated region of
// 1,000,000 listings, single-threaded, with the files in the page cache. Targets: a number
// look-up through quarni_tel under 1 ms, a mask check of a loaded list under 10 microseconds.
//
//   tel_search_benchmark <folder> [<listings>]
//
// The region is generated into <folder> (its Dt03/ and Dic/) by the phone-book writer when it
// is not there yet. The first call of each kind is left out of the figures (cold process).

#include "quarni17.h"
#include "searchlib/block_scrambler.h"
#include "searchlib/mask_list.h"
#include "searchlib/number_set.h"
#include "tests/searchlib/area_search_fixture.h"
#include "tests/searchlib/benchmark_region.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t SampledNumbers = 20'000;

using Clock = std::chrono::steady_clock;

// Every number the master holds, in file order.
std::vector<std::uint32_t> listedNumbers(const fs::path& master) {
    std::ifstream file(master, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
    std::vector<std::uint32_t> numbers;
    for (std::size_t at = 0; at + quarni::TelBlockSize <= bytes.size();
         at += quarni::TelBlockSize) {
        quarni::DescrambleBlock(bytes.data() + at, quarni::TelBlockSize);
        quarni::NumberBlockParser parser({bytes.data() + at, quarni::TelBlockSize});
        quarni::NumberRecord record;
        while (parser.Next(&record) == quarni::NumberBlockParser::Outcome::Record) {
            if (numbers.empty() || numbers.back() != record.number)
                numbers.push_back(record.number);
        }
    }
    return numbers;
}

std::vector<std::string> sampledTexts(const std::vector<std::uint32_t>& numbers) {
    std::vector<std::string> texts;
    const std::size_t stride = std::max<std::size_t>(1, numbers.size() / SampledNumbers);
    for (std::size_t i = 0; i < numbers.size(); i += stride)
        texts.push_back("0" + std::to_string(numbers[i]));
    return texts;
}

// Per-call times in microseconds; the slowest calls on a busy machine are mostly the scheduler's,
// so the middle and the 99th percentile are shown beside the mean.
struct Timing {
    std::vector<double> times;
    std::size_t failures = 0;

    double mean() const {
        double total = 0;
        for (double time : times)
            total += time;
        return total / double(times.size());
    }
    double percentile(double share) const {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, std::size_t(share * double(sorted.size())))];
    }
};

// One call per text after a warming call; a call answering other than expected counts as a
// failure.
Timing timeEach(const std::vector<std::string>& texts,
                const std::function<bool(const std::string&)>& call) {
    call(texts.front());
    Timing timing;
    for (const std::string& text : texts) {
        const auto start = Clock::now();
        if (!call(text))
            ++timing.failures;
        timing.times.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return timing;
}

void print(const char* what, const Timing& timing) {
    std::printf("%-44s %6zu calls: mean %8.3f us, median %8.3f us, 99%% within %8.3f us%s\n", what,
                timing.times.size(), timing.mean(), timing.percentile(0.5), timing.percentile(0.99),
                timing.failures ? " (UNEXPECTED ANSWERS)" : "");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tel_search_benchmark <folder> [<listings>]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    prepareBenchmarkRegion(folder, argc > 2 ? std::stoul(argv[2]) : 1'000'000);
    const fs::path regionFolder = benchmarkRegionFolder(folder);
    const std::string dictionaryFolder = benchmarkDictionaryFolder(folder).string() + "/";
    const fs::path master = regionFolder / quarni::files::TelMaster;
    const std::vector<std::uint32_t> numbers = listedNumbers(master);
    std::printf("number master: %ju bytes, %ju blocks, %zu numbers\n", fs::file_size(master),
                fs::file_size(master) / quarni::TelBlockSize, numbers.size());
    const std::vector<std::string> texts = sampledTexts(numbers);

    const auto tel = libraryEntry<QuarniTelFunction>("quarni_tel");
    const auto telOne = libraryEntry<QuarniTelOneFunction>("quarni_tel_one");
    const auto telMask = libraryEntry<PupTelMaskFunction>("pup_tel_mask");
    TTelSearchRequest request{};
    request.FormatNames = 1;
    setField(request.RegionFolder, regionFolder.string() + "/");
    setField(request.DictionaryFolder, dictionaryFolder);
    TListingDetail slots[QuarniTelSlotCount];
    std::int32_t count = 0;

    // A listed number is found, unless it is masked.
    const auto found = [](std::int32_t code) {
        return code == QuarniSuccess || code == QuarniNumberMasked;
    };
    print("quarni_tel, listed numbers", timeEach(texts, [&](const std::string& t) {
              setField(request.Number, t);
              return found(tel(&request, slots, &count));
          }));
    print("quarni_tel_one, listed numbers, sub-number 0",
          timeEach(texts, [&](const std::string& t) {
              setField(request.Number, t);
              return found(telOne(&request, slots, 0));
          }));
    std::vector<std::string> unlisted;
    for (std::size_t i = 0; i + 1 < numbers.size() && unlisted.size() < texts.size(); i += 50) {
        if (numbers[i + 1] > numbers[i] + 1)
            unlisted.push_back("0" + std::to_string(numbers[i] + 1));
    }
    print("quarni_tel, unlisted numbers", timeEach(unlisted, [&](const std::string& t) {
              setField(request.Number, t);
              return tel(&request, slots, &count) == QuarniNothingFound;
          }));
    print("pup_tel_mask (reads the list each call)", timeEach(texts, [&](const std::string& t) {
              telMask(t.c_str(), dictionaryFolder.c_str());
              return true;
          }));

    quarni::MaskList list;
    const double openTime = bestMilliseconds([&] { list.Open(dictionaryFolder); });
    std::printf("mask list loaded in %.3f ms\n", openTime);
    std::size_t masked = 0;
    print("MaskList::Contains, loaded list", timeEach(texts, [&](const std::string& t) {
              masked += list.Contains(t);
              return true;
          }));
    // The area scans ask for every listing they examine: all of them, timed as one batch.
    const auto start = Clock::now();
    for (std::uint32_t number : numbers)
        masked += list.ContainsStoredNumber(number);
    std::printf("%-44s %6zu calls: mean %8.3f us\n", "MaskList::ContainsStoredNumber, loaded list",
                numbers.size(),
                std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                    double(numbers.size()));
    std::printf("(%zu masked numbers met)\n", masked);
    return 0;
}
