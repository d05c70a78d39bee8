// phonebook_writer: builds phone-book files from the sample data set or a generated one.
//
//   phonebook_writer sample <sample folder> <disc root> <dictionary folder>
//       every region that has listings into <disc root>/Zelmot215/DtNN/, and the dictionary
//       files into <dictionary folder>
//   phonebook_writer synthetic <listings> <output folder> [<region> [<seed>]]
//       a generated region (default 3, seed 1) into <output folder>/DtNN/ and its dictionary
//       files into <output folder>/Dic/, with sizes, block counts and the time taken

#include "tools/phonebook/data_set.h"
#include "tools/phonebook/region_writer.h"
#include "tools/phonebook/synthetic_region.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace phonebook;

namespace {

// Prints the folder, then one line per file. Only files with a nonzero block count (the masters)
// show blocks, so index and dictionary files get the shorter line.
void printFiles(const std::filesystem::path& folder, const std::vector<WrittenFile>& files) {
    std::printf("%s\n", folder.string().c_str());
    for (const WrittenFile& file : files) {
        if (file.blocks > 0)
            std::printf("  %-10s %12ju bytes %9zu blocks\n", file.name.c_str(), file.bytes,
                        file.blocks);
        else
            std::printf("  %-10s %12ju bytes\n", file.name.c_str(), file.bytes);
    }
}

// create_directories succeeds when the folder already exists and throws
// std::filesystem::filesystem_error on failure, which main turns into exit code 1.
std::filesystem::path preparedFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

int writeSample(const std::filesystem::path& sampleFolder, const std::filesystem::path& discRoot,
                const std::filesystem::path& dictionaryFolder) {
    // The whole sample is read once and shared by every region and by the dictionary.
    const DataSet set = readDataSet(sampleFolder);
    // Only regions with at least one listing get a DtNN folder. Each region is validated and
    // written before the next, so an invalid listing stops the run after earlier regions are
    // already on disk.
    for (int region : regionsWithListings(set)) {
        const auto folder = preparedFolder(discRoot / "Zelmot215" / regionFolderName(region));
        printFiles(folder, writeRegion(set, region, folder));
    }
    // The dictionary is built from the whole set and written once, after all regions.
    printFiles(dictionaryFolder, writeDictionary(set, preparedFolder(dictionaryFolder)));
    return 0;
}

int writeSynthetic(std::size_t count, const std::filesystem::path& output, int region,
                   std::uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    // Synthetic mode always starts from the sample folder fixed by the ZELMOT_SAMPLE_DIR macro,
    // not from any command-line path.
    const std::filesystem::path sampleFolder = ZELMOT_SAMPLE_DIR;
    const DataSet set =
        generateSyntheticRegion(readDataSet(sampleFolder), sampleFolder, region, count, seed);
    // The generation time includes reading the sample; the writing time covers both the region and
    // the dictionary.
    const auto generated = std::chrono::steady_clock::now();
    const auto folder = preparedFolder(output / regionFolderName(region));
    printFiles(folder, writeRegion(set, region, folder));
    printFiles(output / "Dic", writeDictionary(set, preparedFolder(output / "Dic")));
    const auto written = std::chrono::steady_clock::now();
    using std::chrono::duration;
    std::printf("%zu listings: generated in %.1f s, written in %.1f s\n", set.listings.size(),
                duration<double>(generated - start).count(),
                duration<double>(written - generated).count());
    return 0;
}

// Exit code 2 marks a usage error, apart from 1 for a run that failed.
int usage() {
    std::fprintf(stderr, "usage: phonebook_writer sample <sample folder> <disc root> "
                         "<dictionary folder>\n"
                         "       phonebook_writer synthetic <listings> <output folder> "
                         "[<region> [<seed>]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drops argv[0], so args[0] is the mode word.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "sample")
            return writeSample(args[1], args[2], args[3]);
        // Three to five arguments: mode, count and folder, then an optional region (default 3) and
        // seed (default 1).
        if (args.size() >= 3 && args.size() <= 5 && args[0] == "synthetic")
            return writeSynthetic(std::stoul(args[1]), args[2],
                                  args.size() > 3 ? std::stoi(args[3]) : 3,
                                  args.size() > 4 ? std::stoull(args[4]) : 1);
        return usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "phonebook_writer: %s\n", error.what());
        return 1;
    }
}
