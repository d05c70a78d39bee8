#include "base/ansi_word_sieve.h"

#include "base/cp932_codec.h"

#include <algorithm>

namespace {

// A few characters tell most texts apart; each more costs a look through every text.
constexpr std::size_t SievedUnits = 4;

// The word's distinct units outside ASCII, then its ASCII ones, at most SievedUnits of them.
std::vector<char16_t> sievedUnits(const QString& word) {
    std::vector<char16_t> units;
    for (const bool ascii : {false, true}) {
        for (const QChar c : word) {
            const char16_t unit = c.unicode();
            if ((unit < 0x80) != ascii ||
                std::find(units.begin(), units.end(), unit) != units.end())
                continue;
            if (units.size() == SievedUnits)
                return units;
            units.push_back(unit);
        }
    }
    return units;
}

} // namespace

AnsiWordSieve::AnsiWordSieve(const QString& word) {
    for (const char16_t unit : sievedUnits(word)) {
        // U+FFFD stands for any byte that is no character: it says nothing about the bytes.
        if (std::optional<std::vector<std::string>> spellings = ansiSpellingsOf(unit))
            spellings_.push_back(std::move(*spellings));
    }
}

bool AnsiWordSieve::mayHold(std::string_view bytes) const {
    return std::all_of(
        spellings_.begin(), spellings_.end(), [&](const std::vector<std::string>& spellings) {
            return std::any_of(spellings.begin(), spellings.end(),
                               [&](const std::string& spelling) {
                                   return bytes.find(spelling) != std::string_view::npos;
                               });
        });
}
