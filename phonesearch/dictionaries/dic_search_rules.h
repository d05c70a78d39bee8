#pragma once

#include "base/ansi_string.h"
#include "base/fixed_text.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"
#include "phonesearch/dictionaries/kykbn_search.h"

#include "quarni17.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class Table;

// The answer of the dictionary search dialog, copied whole to the caller: texts trimmed and cut
// to their maximum length without splitting a character.
struct TDicSearchResult {
    bool Individual = false; // a private person
    ShortText<13> Number;    // hyphenated (number modes only)
    std::int32_t Division = 0;
    ShortText<8> PostalCode;
    ShortText<8> Prefecture;
    ShortText<32> City;
    ShortText<100> Town;
    ShortText<116> Address3; // always empty
    ShortText<146> AddressKana;
    ShortText<5> JisCode;
    ShortText<6> TownCode;
    ShortText<120> Name;
    ShortText<62> NameKana;
    ShortText<6> FirstListed;  // "YYYYMM"
    std::int32_t Latitude = 0; // milliseconds of arc
    std::int32_t Longitude = 0;
};

// What the number look-up and the dictionary dialog decide without widgets.
namespace DicSearchRules {

// The tabs of the dialog, also its modes 0-2; 8 and 9 are the modes of address-book and
// phone-book hits.
enum Mode : std::int32_t {
    NumberTab = 0,
    PostalTab = 1,
    AddressTab = 2,
    AddressBookMode = 8,
    PhoneBookMode = 9
};
// Configure's tab bits.
namespace TabBits {
constexpr std::uint8_t NumberWithPhoneBook = 1;
constexpr std::uint8_t NumberWithoutPhoneBook = 2;
constexpr std::uint8_t Postal = 4;
constexpr std::uint8_t Address = 8;
} // namespace TabBits
// The help contexts of the three tabs.
HelpTopic SearchHelpContext(Mode tab);

// The prompts and messages, as the dialog shows them.
namespace Text {
inline const char* const EnterNumber = "検索する電話番号を入力してください。";
inline const char* const EnterPostalCode = "検索する郵便番号を入力してください。";
inline const char* const EnterAddress = "検索する住所を入力してください。";
inline const char* const InvalidChars = "半角の数字とハイフン以外は無効です。";
inline const char* const HyphensOnly = "ハイフンのみは無効です。";
inline const char* const NoAddress = "該当する住所は見つかりませんでした。";
inline const char* const BadPostalCode = "入力した郵便番号に誤りがあります。";
inline const char* const BadAddress = "入力した住所に誤りがあります。";
inline const char* const BadPrefix = "入力した局番に誤りがあります。";
inline const char* const NoPrefix = "該当する局番は見つかりませんでした。";
inline const char* const ChoosePrefixTown = "局番検索結果から住所を選択してください。";
inline const char* const Masked = "該当するデータは表示できません。";
inline const char* const NotFound = "該当するデータは見つかりませんでした。";
inline const char* const ChoosePostalTown = "郵便番号検索結果から住所を選択してください。";
inline const char* const ChooseAddressTown = "住所検索結果から住所を選択してください。";
inline const char* const AddressBookFound =
    "アドレス帳の中に該当するデータが見つかりました  \r\nこのデータを照会しますか？  \r\n\r\n"
    "照会しない場合はDVDを検索します  \r\n\r\nキャンセルすると検索を中止します  ";
inline const char* const AddressBookMany = "アドレス帳に複数のデータが見つかりました。";
inline const char* const PhoneBookMany = "電話帳データに複数のデータが見つかりました。";
} // namespace Text

// The prompt of the number tab's town list once it has rows.
QString PrefixTownPrompt(bool phoneBookSearched, bool masked);

// The input checks of the number and postal tabs.
enum class InputCheck { Ok, Empty, InvalidChars, HyphensOnly };
InputCheck CheckNumberInput(const QString& text);
// What StartSearch puts into the number and postal edits: digits and hyphens when the text has
// a digit, else nothing.
QString StartNumberText(const QString& text);

// The kana filter rows of the combos ("すべて", "あ行" ... "わ行").
const std::array<const char*, 11>& KanaFilterRows();
// Whether a kana initial (its first byte, half-width katakana) lies in the filter row; row 0
// admits everything.
bool KanaInRow(int row, const AnsiString& initial);
// The heading of a kana initial: the hiragana of a half-width letter, any other text itself.
QString KanaLabel(const AnsiString& initial);
// A postal code as the town lists show it: "-" after the third digit when 5 or 7 long.
QString TownPostalCode(const AnsiString& digits);

// One town of a look-up as the town lists show it.
struct TownRow {
    AnsiString initial; // kana initial
    AnsiString postalCode;
    AnsiString name;
    AnsiString office; // office view only
};
// The towns, or in office view the towns and offices side by side, of a postal-code or
// address look-up (TPosSearch, TAdrsSearch).
template <typename Search> std::vector<TownRow> TownRowsOf(const Search& search) {
    std::vector<TownRow> rows;
    for (int i = 0; i < search.TownCount(); ++i) {
        const auto& town = search.GetTown(i);
        rows.push_back(
            {recordFieldText(town.Kana).truncated(1), recordFieldText(town.PostalCode),
             recordFieldText(town.Name),
             i < search.OfficeCount() ? recordFieldText(search.GetOffice(i).Name) : AnsiString()});
    }
    return rows;
}

// The regions to try for a number's second digit, in order, each only when in use.
std::vector<int> SelectRegionsForNumber(int digit, const std::array<bool, RegionCount>& regionUse);
// The phone-book data folder of a region: its hard-disk copy or the disc's.
QString RegionDataFolder(const ProgramState& state, int region);

// Kykbn.dat in the settings folder: [KYKBN] Save and Tel.
struct SavedPrefix {
    bool save = false;
    AnsiString tel;
};
SavedPrefix ReadSavedPrefix(const QString& settingsFolder);
void WriteSavedPrefix(const QString& settingsFolder, const SavedPrefix& prefix);
// The area code kept of a hyphenated number: up to its first "-" (the whole text when it has
// none or begins with one).
AnsiString AreaCodeOf(const AnsiString& hyphenated);

// Hits of a number among the address book's records, by the indexes of its number fields.
struct AddressBookHit {
    bool individual = false;
    AnsiString name;
    AnsiString secondName;
    std::int32_t recNo = 0;
};
struct AddressBookHits {
    std::vector<AddressBookHit> hits;
    QString label; // "TEL", "FAX", "携帯１" or "携帯２"
};
// Reads through a cursor of its own, so no other user's position moves; the digits travel
// only as a key value.
AddressBookHits FindAddressBookHits(Table& table, const AnsiString& digits);

// The listings of a number in the phone-book data of the regions its second digit names.
struct PhoneBookAnswer {
    std::int32_t result = 1; // the search library's code; 1 when nothing was tried
    std::array<TListingDetail, QuarniTelSlotCount> listings{};
    std::int32_t count = 0;
};
PhoneBookAnswer SearchPhoneBookListings(const AnsiString& digits, const ProgramState& state);

// The answers built from a look-up's result.
TDicSearchResult ResultFromPrefix(const TKykbnResult& result);
TDicSearchResult ResultFromAddress(const TDicAddressResult& result);
TDicSearchResult ResultFromListing(const TListingDetail& listing);
// Whether a listing is a private person's.
bool IsIndividualListing(const TListingDetail& listing);

} // namespace DicSearchRules
