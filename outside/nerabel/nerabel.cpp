// Stand-in of the maker's address conversion library Nerabel.dll over the address conversion
// data of its folder: the postal dictionary and the merger table (outside/nerabel/). An address
// that begins with the old name of a merged municipality comes out with the prefecture and the
// name of the municipality it now belongs to, the merger's prefix and the rest as it was; any
// other address is not converted.

#include "outside/include/nerabel.h"

#include "base/cp932_codec.h"
#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char MergersName[] = "Mergers.dic";

struct Merger {
    AnsiString oldAddress;
    std::string newCode;
    AnsiString newPrefix;
};

struct Mergers {
    std::vector<Merger> list;
};

// M old_address new_code new_prefix
std::int32_t readMergers(const std::string& folder, Mergers& mergers) {
    return standin::readDictionaryLines(folder + MergersName, [&](const auto& fields) {
        if (fields.size() != 4 || fields[0] != "M" || fields[1].empty() ||
            !standin::isDigits(fields[2], 5))
            return false;
        mergers.list.push_back({ansiFromUtf8(fields[1]), fields[2], ansiFromUtf8(fields[3])});
        return true;
    });
}

std::int32_t mergersOf(const char* folder, std::shared_ptr<const Mergers>& mergers) {
    return standin::dictionaryOf(folder, mergers, readMergers);
}

std::string fieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

} // namespace

extern "C" DICTIONARY_API std::int32_t CvtAdrs(const TNerabelInput* input, TNerabelOutput* output,
                                               std::int32_t* resultCode) {
    if (!input || !output)
        return 0;
    const std::string folder = fieldText(input->DataFolder, sizeof input->DataFolder);
    std::shared_ptr<const Mergers> mergers;
    std::shared_ptr<const postal::Dictionary> dictionary;
    if (mergersOf(folder.c_str(), mergers) != 0 ||
        postal::dictionaryOf(folder.c_str(), dictionary) != 0)
        return 0;
    const AnsiString address =
        AnsiString::fromBytes(fieldText(input->Address, NerabelAddressBytes));
    const auto merger =
        std::find_if(mergers->list.begin(), mergers->list.end(),
                     [&](const Merger& m) { return address.startsWith(m.oldAddress); });
    if (merger == mergers->list.end())
        return 0;
    const postal::City* city = postal::cityOfField(*dictionary, merger->newCode.c_str());
    if (!city)
        return 0;
    const AnsiString rest = merger->newPrefix + address.mid(merger->oldAddress.size());
    standin::putField(output->Address, city->prefectureName + city->name + rest);
    standin::putField(output->Prefecture, city->prefectureName);
    standin::putField(output->City, city->name);
    standin::putField(output->Rest, rest);
    if (resultCode)
        *resultCode = 0;
    return 1;
}
