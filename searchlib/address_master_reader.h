#pragma once

#include "quarni17.h"
#include "searchlib/master_table.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Turns an 11-character address code (prefecture 2, city 3, town and aza 6) into its names,
// readings, postal code and position from the address master dbmtad.dat.
namespace quarni {

// One look-up: the tables, the code tree and the decoded town block live only inside Read.
class AddressMasterReader {
public:
    // Reads the code from the master that begins at the stream's current position: 0 found,
    // 4 bad code, 8 not found, 41 out of memory, 53 read failure.
    std::int32_t Read(std::string_view code, std::FILE* stream);
    void CopyTo(TAddressMasterRecord* record) const;

    static bool ValidateCode(std::string_view code);

private:
    // The kana and the name of one level.
    struct Names {
        std::string kana;
        std::string name;
    };

    std::int32_t ReadPrefecture(std::string_view code, DataFile* file);
    std::int32_t ReadCity(std::string_view code, DataFile* file);
    std::int32_t ReadTown(std::string_view code, DataFile* file);
    static std::int32_t ReadNames(DataFile* file, MasterSection section, std::int64_t offset,
                                  Names* names);

    Names prefecture_;
    Names city_;
    Names town_;
    Names aza_;
    std::int64_t groupBegin_ = 0;
    std::int64_t groupLength_ = 0;
    std::int64_t townBlockBegin_ = 0;
    std::int64_t townBlockLength_ = 0;
    std::string postalCode_;
    std::int32_t latitude_ = 0;
    std::int32_t longitude_ = 0;
};

// Reads the code from the master at the stream's current position into the record, which is
// written only when the code is found. Returns the reader's code.
std::int32_t ReadAddressMaster(std::string_view code, TAddressMasterRecord* record,
                               std::FILE* stream);

// Looks the code up in the dbmtad.dat of the folder (with or without its trailing separator).
// False when the folder is empty, the file does not open or the code is not found.
bool LookupAddressMaster(std::string_view code, TAddressMasterRecord* record,
                         std::string_view folder);

} // namespace quarni
