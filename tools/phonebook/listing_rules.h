#pragma once

#include "tools/phonebook/data_set.h"

#include <string>

// What the file formats allow of the data. Each check returns an empty text when the entry
// fits, else what is wrong with it; the reader of the sample files and the writer both ask.
namespace phonebook {

inline constexpr std::size_t MaxNameBytes = 98;         // two-byte characters, both masters
inline constexpr std::size_t MaxReadingBytes = 61;      // number master
inline constexpr std::size_t MaxAddressBytes = 80;      // the part after the aza
inline constexpr std::size_t MaxAreaAddressBytes = 105; // prefecture name and area address
inline constexpr int MaxListingsPerNumber = 8;

// Every character is a double-byte CP932 character.
bool isDoubleByteText(const std::string& text);

// What the area master keeps as a listing's address: city, town and aza names, then the
// listing's own address. Empty when the code is not in the set.
std::string areaAddressText(const DataSet& set, const Listing& listing);

std::string checkPrefecture(const Prefecture& prefecture);
std::string checkMunicipality(const DataSet& set, const Municipality& municipality);
std::string checkTown(const DataSet& set, const Town& town);
std::string checkAreaCodePrefix(const AreaCodePrefix& prefix);
// Needs the sub-numbers assigned.
std::string checkListing(const DataSet& set, const Listing& listing);

} // namespace phonebook
