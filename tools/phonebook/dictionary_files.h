#pragma once

#include "tools/phonebook/data_set.h"
#include "tools/phonebook/file_bytes.h"

// The files of the dictionary folder, as bytes.
namespace phonebook {

// The masked numbers, each once, as 32-bit big-endian values without the leading 0.
Bytes buildMaskList(const DataSet& set);
// The undated area-code prefixes as ranges of five-digit prefixes: each entry starts a range
// that runs to the next entry; a range no prefix covers has area-code length 0.
Bytes buildHyphenationTable(const DataSet& set);
// The dated prefixes, in the order of the data set.
Bytes buildHyphenationUpdates(const DataSet& set);
// The address master of every prefecture, municipality and town of the set.
Bytes buildAddressMaster(const DataSet& set);

} // namespace phonebook
