#include "common/text/area_code_numbers.h"

#include "base/date_time.h"

#include <QDate>
#include <array>
#include <string_view>

namespace {

// Old mobile and PHS prefixes and the prefix their numbers now begin with; the second digit of
// the old prefix follows it.
struct MobileRule {
    std::array<std::string_view, 5> oldPrefixes;
    std::string_view newPrefix;
};
constexpr std::array<MobileRule, 2> MobileRules{{
    {{"010", "020", "030", "040", "080"}, "090"},
    {{"050", "060", "", "", ""}, "070"},
}};

// The lengths of the numbers the rules are made for, besides the old mobile numbers'. A number of
// another length beginning with the same digits is none of them (a short number, a number with an
// extension or with the digits of another country after "010"), and rewriting it would make it dial
// someone else.
constexpr std::size_t OldOsakaLength = 9;
constexpr std::size_t Exchange0720Length = 10;

bool beginsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

} // namespace

AnsiString ConvertKykbnNumber(const AnsiString& Number) {
    const std::string_view n = Number.view();
    if (n.size() == OldMobileNumberDigits) {
        for (const MobileRule& rule : MobileRules) {
            for (const std::string_view prefix : rule.oldPrefixes) {
                if (beginsWith(n, prefix))
                    return AnsiString::fromAscii(rule.newPrefix)
                        .append(n.substr(1, 1))
                        .append(n.substr(3));
            }
        }
    }
    if (n.size() == OldOsakaLength && beginsWith(n, "06"))
        return AnsiString::fromAscii("066").append(n.substr(2));
    return Number;
}

AnsiString ConvertKykbn0720(const AnsiString& Number) {
    static constexpr std::string_view OldExchange = "0720";
    const std::string_view n = Number.view();
    // The clock is read last: reading it costs a look at the time zone, and an import asks
    // this of every number it takes.
    if (n.size() != Exchange0720Length || !beginsWith(n, OldExchange) ||
        currentClockTime().date() < QDate(2000, 1, 1))
        return Number;
    return AnsiString::fromAscii("0728").append(n.substr(OldExchange.size()));
}
