#pragma once

#include "tools/phonebook/data_set.h"
#include "tools/phonebook/file_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

// Readers of the written files, kept apart from the writer and following the layouts alone,
// so that a fault in the writer does not hide itself by being undone the same way.

phonebook::DataSet sampleDataSet();
std::vector<const phonebook::Listing*> listingsOfRegion(const phonebook::DataSet& set, int region);

// The 11 characters of a packed address code.
std::string unpackAddressCode(const std::uint8_t* bytes);

struct AreaRecord {
    std::size_t block = 0;
    int division = 0;
    std::uint32_t number = 0;
    std::string code;
    int subNumber = 0;
    int kind = 0;
    std::string listed;
    std::string text;
    std::string name;
};
// Every record of an area master, in file order.
std::vector<AreaRecord> readAreaMaster(const phonebook::Bytes& master);
// The master block the three index levels lead to for an address code.
std::size_t lookUpAreaIndex(const std::vector<phonebook::Bytes>& levels, const std::string& code);

struct NumberRecord {
    std::size_t block = 0;
    std::string code;
    std::uint32_t number = 0;
    int subNumber = 0;
    int kind = 0;
    int division = 0;
    std::string listed;
    std::string address;
    std::string name;
    std::string reading;
};
std::vector<NumberRecord> readNumberMaster(const phonebook::Bytes& master);
// The master block the two index levels lead to for a number.
std::size_t lookUpNumberIndex(const std::vector<phonebook::Bytes>& levels, std::uint32_t number);
