#include "outside/postal/postal_dictionary.h"

#include "base/cp932_codec.h"
#include "base/tab_separated.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace postal {
namespace {

constexpr char DictionaryName[] = "Postal.dic";
constexpr std::size_t CityCodeLength = 5;

struct Prefecture {
    std::string code;
    AnsiString name;
    AnsiString kana;
};

struct Reading {
    std::vector<Prefecture> prefectures;
    Dictionary dictionary;
};

// A reading as postal data writes it: half-width small kana written large ("ﾄｳｷﾖｳﾄ").
AnsiString postalKana(const std::string& utf8) {
    static constexpr unsigned char Large[] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xD4, 0xD5, 0xD6, 0xC2};
    std::string bytes = ansiFromUtf8(utf8).bytes();
    const AnsiString original = AnsiString::fromBytes(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (original.isLeadByteAt(i))
            ++i;
        else if (byte >= 0xA7 && byte <= 0xAF)
            bytes[i] = static_cast<char>(Large[byte - 0xA7]);
    }
    return AnsiString::fromBytes(std::move(bytes));
}

bool isDigits(const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

City* cityOf(Dictionary& dictionary, const std::string& code) {
    const auto found = std::find_if(dictionary.cities.begin(), dictionary.cities.end(),
                                    [&](const City& city) { return city.code == code; });
    return found == dictionary.cities.end() ? nullptr : &*found;
}

bool addPrefecture(Reading& reading, const std::vector<std::string>& fields) {
    if (fields.size() != 4 || !isDigits(fields[1], 2))
        return false;
    reading.prefectures.push_back({fields[1], ansiFromUtf8(fields[2]), postalKana(fields[3])});
    return true;
}

bool addCity(Reading& reading, const std::vector<std::string>& fields) {
    if (fields.size() != 4 || !isDigits(fields[1], CityCodeLength))
        return false;
    const auto prefecture =
        std::find_if(reading.prefectures.begin(), reading.prefectures.end(),
                     [&](const Prefecture& p) { return p.code == fields[1].substr(0, 2); });
    if (prefecture == reading.prefectures.end())
        return false;
    reading.dictionary.cities.push_back({fields[1],
                                         prefecture->name,
                                         prefecture->kana,
                                         ansiFromUtf8(fields[2]),
                                         postalKana(fields[3]),
                                         {},
                                         {}});
    return true;
}

// A town ("T") or a large-volume office ("O") line.
bool addTown(Reading& reading, const std::vector<std::string>& fields, bool office) {
    if (fields.size() != (office ? 7u : 5u) || !isDigits(fields[1], 11) || !isDigits(fields[2], 7))
        return false;
    City* const city = cityOf(reading.dictionary, fields[1].substr(0, CityCodeLength));
    if (!city)
        return false;
    Town town{fields[2],
              ansiFromUtf8(fields[3]),
              postalKana(fields[4]),
              fields[1].substr(CityCodeLength),
              {},
              {}};
    if (office) {
        town.officeName = ansiFromUtf8(fields[5]);
        town.officeKana = postalKana(fields[6]);
    }
    (office ? city->offices : city->towns).push_back(std::move(town));
    return true;
}

std::int32_t readDictionary(const std::string& folder, Dictionary& dictionary) {
    std::ifstream file(folder + DictionaryName);
    if (!file)
        return NoDictionary;
    Reading reading;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        const auto fields = splitTabSeparated(line);
        const std::string& kind = fields.front();
        const bool added = (kind == "P" && addPrefecture(reading, fields)) ||
                           (kind == "C" && addCity(reading, fields)) ||
                           ((kind == "T" || kind == "O") && addTown(reading, fields, kind == "O"));
        if (!added)
            return BadDictionary;
    }
    dictionary = std::move(reading.dictionary);
    return 0;
}

} // namespace

std::int32_t dictionaryOf(const char* folder, std::shared_ptr<const Dictionary>& dictionary) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Dictionary>> cache;
    const std::lock_guard lock(mutex);
    auto& cached = cache[folder];
    if (!cached) {
        auto read = std::make_shared<Dictionary>();
        if (const std::int32_t result = readDictionary(folder, *read); result != 0) {
            cache.erase(folder);
            return result;
        }
        cached = std::move(read);
    }
    dictionary = cached;
    return 0;
}

void putField(char* field, std::size_t size, const AnsiString& text) {
    const AnsiString cut = text.truncated(size - 1);
    std::memcpy(field, cut.data(), cut.size());
}

const City* cityOfField(const Dictionary& dictionary, const char* codeField) {
    const std::string code(codeField, CityCodeLength);
    const auto found = std::find_if(dictionary.cities.begin(), dictionary.cities.end(),
                                    [&](const City& city) { return city.code == code; });
    return found == dictionary.cities.end() ? nullptr : &*found;
}

} // namespace postal
