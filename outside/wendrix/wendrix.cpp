// Stand-in of the maker's name dictionary library Wendrix.dll. Its dictionary "Wendrix.dic" in
// the dictionary folder holds the sample's name readings (write_dictionary.cmake): one line
// "<kind>\t<reading>\t<name>", kind 0 surname, 1 given name. A reading finds every name whose
// reading begins with it, in reading order and, for one reading, in file order. Answers: 0
// found, 8 none, 4 a missing argument. An entry named in "inject.tsv" answers the code there.

#include "outside/include/wendrix.h"

#include "base/cp932_codec.h"
#include "outside/standin/stand_in_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Name {
    AnsiString reading;
    AnsiString name;
};

struct Dictionary {
    std::vector<Name> kinds[2]; // surnames, given names
};

std::int32_t readDictionary(const std::string& folder, Dictionary& dictionary) {
    const std::int32_t result =
        standin::readDictionaryLines(folder + "Wendrix.dic", [&](const auto& fields) {
            if (fields.size() != 3 || (fields[0] != "0" && fields[0] != "1"))
                return false;
            dictionary.kinds[fields[0] == "1"].push_back(
                {ansiFromUtf8(fields[1]), ansiFromUtf8(fields[2])});
            return true;
        });
    if (result != 0)
        return result;
    for (auto& names : dictionary.kinds)
        std::stable_sort(names.begin(), names.end(),
                         [](const Name& a, const Name& b) { return a.reading < b.reading; });
    return 0;
}

// The names of a kind whose reading begins with reading, or the answer of a failed call.
std::int32_t namesOf(const char* entry, const char* reading, int kind, const char* folder,
                     std::vector<const Name*>& found) {
    if (!reading || !folder)
        return DictionaryResult::NotValid;
    if (const auto injected = standin::injectedResult(folder, entry))
        return *injected;
    std::shared_ptr<const Dictionary> dictionary;
    if (const std::int32_t result = standin::dictionaryOf(folder, dictionary, readDictionary))
        return result;
    const AnsiString wanted = AnsiString::fromBytes(reading);
    for (const Name& name : dictionary->kinds[kind])
        if (!wanted.empty() && name.reading.startsWith(wanted))
            found.push_back(&name);
    return found.empty() ? DictionaryResult::NotFound : DictionaryResult::Found;
}

std::int32_t count(const char* entry, const char* reading, int kind, std::int32_t* count,
                   const char* folder) {
    std::vector<const Name*> found;
    const std::int32_t result = namesOf(entry, reading, kind, folder, found);
    if (count)
        *count = static_cast<std::int32_t>(found.size());
    return result;
}

std::int32_t list(const char* entry, const char* reading, int kind, TNameDicCandidate* items,
                  std::int32_t count, const char* folder) {
    std::vector<const Name*> found;
    const std::int32_t result = namesOf(entry, reading, kind, folder, found);
    if (result != DictionaryResult::Found)
        return result;
    if (count < 0 || (count > 0 && !items))
        return DictionaryResult::NotValid;
    for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(count); ++i) {
        standin::putField(items[i].Reading, found[i]->reading);
        standin::putField(items[i].Name, found[i]->name);
    }
    return DictionaryResult::Found;
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t WNDXSeiCount(const char* reading, std::int32_t, std::int32_t* count,
                                         const char* dicFolder) {
    return ::count("WNDXSeiCount", reading, 0, count, dicFolder);
}
DICTIONARY_API std::int32_t WNDXMeiCount(const char* reading, std::int32_t, std::int32_t* count,
                                         const char* dicFolder) {
    return ::count("WNDXMeiCount", reading, 1, count, dicFolder);
}
DICTIONARY_API std::int32_t WNDXSeiList(const char* reading, std::int32_t, TNameDicCandidate* items,
                                        std::int32_t count, const char* dicFolder) {
    return ::list("WNDXSeiList", reading, 0, items, count, dicFolder);
}
DICTIONARY_API std::int32_t WNDXMeiList(const char* reading, std::int32_t, TNameDicCandidate* items,
                                        std::int32_t count, const char* dicFolder) {
    return ::list("WNDXMeiList", reading, 1, items, count, dicFolder);
}
}
