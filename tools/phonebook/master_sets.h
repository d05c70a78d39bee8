#pragma once

#include "tools/phonebook/data_set.h"
#include "tools/phonebook/file_bytes.h"

#include <vector>

// The master and index files of the area set (and the fax set, which has the same form) and of
// the number set, as bytes. Each takes the listings it is to hold, in any order.
namespace phonebook {

struct MasterSet {
    std::vector<Bytes> indexFiles; // level 1 first
    Bytes master;
    std::size_t blocks = 0;
};

MasterSet buildAreaSet(const DataSet& set, const std::vector<const Listing*>& listings);
MasterSet buildNumberSet(const std::vector<const Listing*>& listings);

// One area master record as it stands in a block after previousText (the address text of the
// record before it in the block, empty at the start of a block).
Bytes encodeAreaRecord(const Listing& listing, const std::string& text,
                       const std::string& previousText);
// One number master record.
Bytes encodeNumberRecord(const Listing& listing);

} // namespace phonebook
