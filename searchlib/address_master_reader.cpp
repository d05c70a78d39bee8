/*
 * Resolves an address code in three steps. The first two characters pick a prefecture, the next
 * three pick a city within that prefecture's group, and the last six pick a town within the city's
 * town block. Each step leaves in the members the names and the range that bound the next step, so
 * the steps must run in this order and stop at the first result other than AddressFound. CopyTo
 * then writes the gathered fields into the caller's record.
 */
#include "searchlib/address_master_reader.h"

#include "searchlib/record_text.h"

#include <algorithm>
#include <memory>
#include <new>

namespace quarni {

namespace {

// Prefecture 2 plus city 3 plus town and aza 6, matching the substrings taken below.
constexpr std::size_t CodeLength = 11;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The value of the digits a part of the code begins with; codes may hold letters, which end
// the number as they end it for the C library's atoi.
int leadingNumber(std::string_view characters) {
    // For "1A" the loop stops at 'A' and gives 1; a part that starts with a letter gives 0.
    int value = 0;
    for (std::size_t i = 0; i < characters.size() && isDigit(characters[i]); ++i)
        value = value * 10 + (characters[i] - '0');
    return value;
}

} // namespace

// Exactly 11 characters, each an ASCII digit or letter, so an empty code fails here before the
// stream is touched.
bool AddressMasterReader::ValidateCode(std::string_view code) {
    return code.size() == CodeLength && std::all_of(code.begin(), code.end(), [](char c) {
               return isDigit(c) || isAsciiLetter(c);
           });
}

std::int32_t AddressMasterReader::Read(std::string_view code, std::FILE* stream) {
    if (!ValidateCode(code))
        return AddressBadCode;
    DataFile file(stream);
    file.SetBase(-1);
    if (file.Base() < 0)
        return AddressReadFailure;
    std::int32_t result = ReadPrefecture(code, &file);
    if (result == AddressFound)
        result = ReadCity(code, &file);
    if (result == AddressFound)
        result = ReadTown(code, &file);
    return result;
}

std::int32_t AddressMasterReader::ReadPrefecture(std::string_view code, DataFile* file) {
    PrefectureTable prefectures(file);
    // The prefecture number is the leading digits of characters 1 and 2; for example, "13" gives
    // 13.
    const std::int32_t result = prefectures.Read(leadingNumber(code.substr(0, 2)));
    if (result != AddressFound)
        return result;
    prefecture_ = {prefectures.Kana(), prefectures.Name()};
    groupBegin_ = prefectures.GroupBegin();
    groupLength_ = prefectures.GroupLength();
    return AddressFound;
}

std::int32_t AddressMasterReader::ReadCity(std::string_view code, DataFile* file) {
    CityTable cities(file);
    const std::int32_t result =
        cities.Find(groupBegin_, groupLength_, leadingNumber(code.substr(2, 3)));
    if (result != AddressFound)
        return result;
    townBlockBegin_ = cities.TownBlockBegin();
    townBlockLength_ = cities.TownBlockLength();
    return ReadNames(file, CityNameSection, cities.NameOffset(), &city_);
}

std::int32_t AddressMasterReader::ReadTown(std::string_view code, DataFile* file) {
    TownTable towns(file);
    // The town is matched by the six-character rest of the code as text, not as a number.
    std::int32_t result = towns.Find(townBlockBegin_, townBlockLength_, code.substr(5));
    if (result != AddressFound)
        return result;
    postalCode_ = towns.PostalCode();
    latitude_ = towns.Latitude();
    longitude_ = towns.Longitude();
    result = ReadNames(file, TownNameSection, towns.TownNameOffset(), &town_);
    // The aza names are read only after the town names were found; the first failing result is
    // returned.
    return result != AddressFound ? result
                                  : ReadNames(file, AzaNameSection, towns.AzaNameOffset(), &aza_);
}

// The names are overwritten only on success, so a failure leaves their earlier values.
std::int32_t AddressMasterReader::ReadNames(DataFile* file, MasterSection section,
                                            std::int64_t offset, Names* names) {
    NameTable table(file, section);
    const std::int32_t result = table.Read(offset);
    if (result == AddressFound)
        *names = {table.Kana(), table.Name()};
    return result;
}

void AddressMasterReader::CopyTo(TAddressMasterRecord* record) const {
    record->Latitude = latitude_;
    record->Longitude = longitude_;
    setFieldText(record->PostalCode, postalCode_);
    setFieldText(record->PrefectureKana, prefecture_.kana);
    setFieldText(record->PrefectureName, prefecture_.name);
    setFieldText(record->CityKana, city_.kana);
    setFieldText(record->CityName, city_.name);
    setFieldText(record->TownKana, town_.kana);
    setFieldText(record->TownName, town_.name);
    setFieldText(record->AzaKana, aza_.kana);
    setFieldText(record->AzaName, aza_.name);
}

std::int32_t ReadAddressMaster(std::string_view code, TAddressMasterRecord* record,
                               std::FILE* stream) {
    // Only allocation failure becomes a result code; any other exception reaches the caller.
    try {
        AddressMasterReader reader;
        const std::int32_t result = reader.Read(code, stream);
        if (result == AddressFound)
            reader.CopyTo(record);
        return result;
    } catch (const std::bad_alloc&) {
        return AddressOutOfMemory;
    }
}

bool LookupAddressMaster(std::string_view code, TAddressMasterRecord* record,
                         std::string_view folder) {
    PathBuffer path;
    if (folder.empty() || JoinPath(&path, folder, files::AddressMaster) == 0)
        return false;
    // The unique_ptr closes the file on every return, and a failed fopen leaves it empty so the
    // lookup gives false.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(std::fopen(path.data(), "rb"),
                                                                    &std::fclose);
    return stream && ReadAddressMaster(code, record, stream.get()) == AddressFound;
}

} // namespace quarni
