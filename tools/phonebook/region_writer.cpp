/*
 * Writes the files of one region and of the dictionary. writeRegion picks the region's listings,
 * validates each with checkListing before writing anything, and collects the fax subset. It then
 * builds and writes the area, fax and number master sets, each as its index levels followed by its
 * master, and returns the files in that order with their sizes. regionsWithListings tells the
 * caller which regions to write.
 */
#include "tools/phonebook/region_writer.h"

#include "searchlib/data_file.h"
#include "tools/phonebook/dictionary_files.h"
#include "tools/phonebook/listing_rules.h"
#include "tools/phonebook/master_sets.h"

#include <cstdio>
#include <stdexcept>

namespace phonebook {

namespace {

bool takesFax(const Listing& listing) {
    // Only divisions 1 and 2 go into the fax set.
    return listing.division == 1 || listing.division == 2;
}

WrittenFile writeFile(const std::filesystem::path& folder, const char* name, const Bytes& bytes,
                      std::size_t blocks = 0) {
    writeWholeFile(folder / name, bytes);
    return {name, bytes.size(), blocks};
}

void writeMasterSet(const std::filesystem::path& folder, const MasterSet& set,
                    const std::vector<const char*>& indexNames, const char* masterName,
                    std::vector<WrittenFile>& written) {
    for (std::size_t level = 0; level < indexNames.size(); ++level)
        written.push_back(writeFile(folder, indexNames[level], set.indexFiles.at(level)));
    written.push_back(writeFile(folder, masterName, set.master, set.blocks));
}

} // namespace

std::string regionFolderName(int region) {
    char name[8];
    // E.g. 3 gives "Dt03".
    std::snprintf(name, sizeof name, "Dt%02d", region);
    return name;
}

std::vector<WrittenFile> writeRegion(const DataSet& set, int region,
                                     const std::filesystem::path& folder) {
    std::vector<const Listing*> listings;
    std::vector<const Listing*> faxListings;
    for (const Listing& listing : set.listings) {
        if (set.regionOf(listing) != region)
            continue;
        // The first invalid listing throws with its number, before any file of the region is
        // written.
        if (const std::string error = checkListing(set, listing); !error.empty())
            throw std::runtime_error("listing " + numberText(listing.number) + ": " + error);
        listings.push_back(&listing);
        if (takesFax(listing))
            faxListings.push_back(&listing);
    }
    using namespace quarni::files;
    std::vector<WrittenFile> written;
    writeMasterSet(folder, buildAreaSet(set, listings), {AreaIndex1, AreaIndex2, AreaIndex3},
                   AreaMaster, written);
    // The fax set is written even when no listing takes fax; it then holds one empty block.
    writeMasterSet(folder, buildAreaSet(set, faxListings), {FaxIndex1, FaxIndex2, FaxIndex3},
                   FaxMaster, written);
    writeMasterSet(folder, buildNumberSet(listings), {TelIndex1, TelIndex2}, TelMaster, written);
    return written;
}

std::vector<WrittenFile> writeDictionary(const DataSet& set, const std::filesystem::path& folder) {
    using namespace quarni::files;
    return {writeFile(folder, MaskList, buildMaskList(set)),
            writeFile(folder, Hyphenation, buildHyphenationTable(set)),
            writeFile(folder, HyphenationUpdates, buildHyphenationUpdates(set)),
            writeFile(folder, AddressMaster, buildAddressMaster(set))};
}

std::vector<int> regionsWithListings(const DataSet& set) {
    // Indexed by region number, with slot 0 unused; regionOf must give a value from 0 to
    // RegionCount.
    std::vector<bool> used(RegionCount + 1, false);
    for (const Listing& listing : set.listings)
        used[static_cast<std::size_t>(set.regionOf(listing))] = true;
    std::vector<int> regions;
    for (int region = 1; region <= RegionCount; ++region) {
        if (used[static_cast<std::size_t>(region)])
            regions.push_back(region);
    }
    return regions;
}

} // namespace phonebook
