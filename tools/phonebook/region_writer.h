#pragma once

#include "tools/phonebook/data_set.h"

#include <filesystem>
#include <string>
#include <vector>

// Writes the phone-book files of a data set: a region folder's area, fax and number sets, and
// the dictionary folder's mask list, hyphenation tables and address master.
namespace phonebook {

struct WrittenFile {
    std::string name;
    std::uintmax_t bytes = 0;
    std::size_t blocks = 0; // master files only
};

// "Dt01" .. "Dt07".
std::string regionFolderName(int region);

// The listings of the region (1..7) into the folder, which must exist.
std::vector<WrittenFile> writeRegion(const DataSet& set, int region,
                                     const std::filesystem::path& folder);
std::vector<WrittenFile> writeDictionary(const DataSet& set, const std::filesystem::path& folder);

// Regions that have listings, ascending.
std::vector<int> regionsWithListings(const DataSet& set);

} // namespace phonebook
