#pragma once

#include "tools/phonebook/data_set.h"

#include <cstdint>
#include <filesystem>

namespace phonebook {

// A large region for measuring the library: the sample's prefectures, the municipalities of
// the region with many generated towns, and count generated listings whose names come from the
// sample's name readings and business listings. The same arguments give the same data set.
DataSet generateSyntheticRegion(const DataSet& sample, const std::filesystem::path& sampleFolder,
                                int region, std::size_t count, std::uint64_t seed);

} // namespace phonebook
