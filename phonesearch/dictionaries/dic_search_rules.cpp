/*
 * Holds the dialog's rules that need no widgets: help topics, prompt text, checks on typed
 * numbers, the kana filter rows, and the choice of phone-book regions. It also reads and writes
 * the saved prefix setting. The lookups scan the address-book number indexes and query the search
 * library across regions, one region after another. Converters then turn prefix, address and
 * listing records into TDicSearchResult. The dialog calls these functions and keeps every piece of
 * state itself.
 */
#include "phonesearch/dictionaries/dic_search_rules.h"

#include "base/cp932_codec.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/coordinate_library.h"
#include "phonesearch/dictionaries/dictionary_library.h"
#include "phonesearch/dictionaries/hyphen_library_hold.h"
#include "phonesearch/search_library.h"
#include "platform/ini_file.h"
#include "platform/table/table_cursor.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace DicSearchRules {

namespace {

// Half-width katakana as single CP932 bytes. KanaLabel maps FirstKanaLetter..LastKanaLetter (44
// bytes) onto its 44-letter hiragana string by offset, so 0xB6 (ｶ) minus 0xB1 gives index 5, か.
constexpr unsigned char FirstKanaLetter = 0xB1; // ｱ
constexpr unsigned char LastKanaLetter = 0xDC;  // ﾜ
constexpr unsigned char KanaWo = 0xA6;          // ｦ
constexpr unsigned char KanaN = 0xDD;           // ﾝ

// The first letters of the filter rows あ行 ... わ行, and the end of わ行.
constexpr std::array<unsigned char, 11> RowStarts = {0xB1, 0xB6, 0xBB, 0xC0, 0xC5, 0xCA,
                                                     0xCF, 0xD4, 0xD7, 0xDC, 0xDD};

// The settings file and section where the number tab's prefix and its save flag persist.
const char* const KykbnFile = "Kykbn.dat";
constexpr std::string_view KykbnSection = "KYKBN";

// The address-book indexes of the number fields, tried in this order, and their labels.
struct NumberIndex {
    AdrsField field;
    const char* label;
};
// The order matters: FindAddressBookHits stops at the first index with any match, so a number
// found under TEL hides matches under FAX or the portables.
constexpr std::array<NumberIndex, 4> NumberIndexes = {{{AdrsField::Tel, "TEL"},
                                                       {AdrsField::Fax, "FAX"},
                                                       {AdrsField::Portable1, "携帯１"},
                                                       {AdrsField::Portable2, "携帯２"}}};

// A listing whose Kind equals this value counts as an individual; every other value is treated as
// a company.
constexpr std::int32_t IndividualKind = 99;

// Passes the fixed buffer's full size N, so recordFieldText never reads past a field that fills
// its whole array.
template <std::size_t N> AnsiString field(const char (&bytes)[N]) {
    return recordFieldText(bytes, N);
}

// Trims each part and concatenates them with no separator, so "東京都 " and "千代田区" give "東京都千代田区".
AnsiString joined(std::initializer_list<AnsiString> parts) {
    AnsiString text;
    for (const AnsiString& part : parts)
        text += part.trimmed();
    return text;
}

// Round-trips through wide text because ExpandCompanyTypes works on wide strings.
AnsiString expandedName(const AnsiString& name) {
    return toAnsi(ExpandCompanyTypes(toWide(name)));
}

// The texts every address result shares.
template <typename Address> TDicSearchResult addressResult(const Address& address) {
    // Fields shared by prefix and address records. The kana joins the three readings, and the
    // coordinates are copied unconverted, unlike in ResultFromListing.
    TDicSearchResult result;
    result.PostalCode = field(address.PostalCode);
    result.Prefecture = field(address.PrefectureName);
    result.City = field(address.CityName);
    result.Town = field(address.TownName);
    result.AddressKana =
        joined({field(address.PrefectureKana), field(address.CityKana), field(address.TownKana)});
    result.JisCode = field(address.JisCode);
    result.TownCode = field(address.TownCode);
    result.Latitude = address.Latitude;
    result.Longitude = address.Longitude;
    return result;
}

} // namespace

// The number tab and any unlisted mode fall through to the number-search topic.
HelpTopic SearchHelpContext(Mode tab) {
    switch (tab) {
    case PostalTab:
        return HelpTopic::PostalCodeSearch;
    case AddressTab:
        return HelpTopic::AddressSearch;
    default:
        return HelpTopic::NumberSearch;
    }
}

// After a failed phone-book search, the prompt first says why: masked listing or not found.
QString PrefixTownPrompt(bool phoneBookSearched, bool masked) {
    const QString choose = QString::fromUtf8(Text::ChoosePrefixTown);
    if (!phoneBookSearched)
        return choose;
    return QString::fromUtf8(masked ? Text::Masked : Text::NotFound) + choose;
}

// Checks run in order: empty, then non-number characters, then hyphens only. So " -- " trims to
// "--", passes the character test, and has 2 hyphens out of 2 characters, giving HyphensOnly.
InputCheck CheckNumberInput(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return InputCheck::Empty;
    const bool numberChars = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-';
    });
    if (!numberChars)
        return InputCheck::InvalidChars;
    if (trimmed.count(u'-') == trimmed.size())
        return InputCheck::HyphensOnly;
    return InputCheck::Ok;
}

// Returns empty when the text holds no digit at all, so a hyphen-only start text is dropped.
// Otherwise it keeps digits and hyphens only.
QString StartNumberText(const QString& text) {
    const AnsiString ansi = toAnsi(text);
    if (FilterNumberChars(ansi, NumberChars::Digits).empty())
        return {};
    return toWide(FilterNumberChars(ansi, NumberChars::Digits | NumberChars::Hyphen));
}

// Index 0 is "no filter"; index r matches the bytes from RowStarts[r-1] up to, but not including,
// RowStarts[r] in KanaInRow.
const std::array<const char*, 11>& KanaFilterRows() {
    static const std::array<const char*, 11> rows = {
        "すべて", "あ行", "か行", "さ行", "た行", "な行", "は行", "ま行", "や行", "ら行", "わ行"};
    return rows;
}

// Row 10 (わ行) spans [0xDC, 0xDD), so only ﾜ. ｦ and ﾝ fall in no row and show only under row 0.
// Rows above 10, or an empty initial, match nothing.
bool KanaInRow(int row, const AnsiString& initial) {
    if (row <= 0)
        return true;
    if (row > static_cast<int>(RowStarts.size()) - 1 || initial.empty())
        return false;
    const unsigned char byte = initial.byteAt(0);
    const auto index = static_cast<std::size_t>(row - 1);
    return byte >= RowStarts[index] && byte < RowStarts[index + 1];
}

// Only a one-byte initial is mapped to hiragana; anything longer, or outside the kana bytes, is
// shown as converted text.
QString KanaLabel(const AnsiString& initial) {
    static const QString hiragana = QStringLiteral(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ"
        "らりるれろわ");
    if (initial.size() == 1) {
        const unsigned char byte = initial.byteAt(0);
        if (byte >= FirstKanaLetter && byte <= LastKanaLetter)
            return hiragana.mid(byte - FirstKanaLetter, 1);
        if (byte == KanaWo)
            return QStringLiteral("を");
        if (byte == KanaN)
            return QStringLiteral("ん");
    }
    return toWide(initial);
}

QString TownPostalCode(const AnsiString& digits) {
    return toWide(formatPostalCode(digits.trimmed()));
}

// The digit is the number's second digit. It selects candidate region indexes in the order they
// are tried, and regions switched off in regionUse are dropped. For example, digit 2 with region 3
// off yields {1, 0}; digit 0 yields none.
std::vector<int> SelectRegionsForNumber(int digit, const std::array<bool, RegionCount>& regionUse) {
    static const std::array<std::vector<int>, 10> regions = {
        {{}, {0}, {1, 3, 0}, {2}, {2, 1, 3}, {3, 4}, {4}, {4, 3}, {5}, {6}}};
    std::vector<int> used;
    if (digit < 0 || digit > 9)
        return used;
    for (const int region : regions[static_cast<std::size_t>(digit)])
        if (regionUse[static_cast<std::size_t>(region)])
            used.push_back(region);
    return used;
}

// Regions copied to a local disk are read from their own folder; the rest come from under the
// phone-book root.
QString RegionDataFolder(const ProgramState& state, int region) {
    const auto index = static_cast<std::size_t>(region);
    const QString folder = QString::fromLatin1(RegionFolders.at(index));
    if (state.AreaOnHdd.at(index))
        return state.AreaHddFolder.at(index) + folder;
    return state.PhoneBookRoot + QStringLiteral("/Zelmot215/") + folder;
}

// A missing file or key gives save = false and an empty number.
SavedPrefix ReadSavedPrefix(const QString& settingsFolder) {
    const IniFile file(settingsFolder + KykbnFile);
    return {file.ReadBool(KykbnSection, "Save", false), file.ReadString(KykbnSection, "Tel", {})};
}

void WriteSavedPrefix(const QString& settingsFolder, const SavedPrefix& prefix) {
    IniFile file(settingsFolder + KykbnFile);
    file.WriteBool(KykbnSection, "Save", prefix.save);
    file.WriteString(KykbnSection, "Tel", prefix.tel);
}

// Takes the text before the first hyphen: "03-1234-5678" gives "03". With no hyphen, or a leading
// one as in "-123", the whole text comes back.
AnsiString AreaCodeOf(const AnsiString& hyphenated) {
    const std::size_t hyphen = hyphenated.find(AnsiString::fromAscii("-"));
    if (hyphen == std::string::npos || hyphen == 0)
        return hyphenated;
    return hyphenated.mid(0, hyphen);
}

// For corporate hits, name is the company and secondName the person. Label stays empty when no
// index matched.
AddressBookHits FindAddressBookHits(Table& table, const AnsiString& digits) {
    AddressBookHits found;
    TableCursor cursor(table);
    for (const NumberIndex& index : NumberIndexes) {
        cursor.setIndexName(AdrsFieldName(index.field));
        cursor.findNearest({TableValue(digits)});
        // findNearest lands on the first key at or after digits, so when nothing equals digits
        // this loop ends at once.
        while (!cursor.eof() && adrsField(cursor, index.field).asString().trimmed() == digits) {
            AddressBookHit hit;
            hit.individual = adrsField(cursor, AdrsField::PrivCorp).asBoolean();
            const AnsiString person = adrsField(cursor, AdrsField::NameKanji).asString().trimmed();
            hit.name = hit.individual
                           ? person
                           : adrsField(cursor, AdrsField::CorpKanji).asString().trimmed();
            if (!hit.individual)
                hit.secondName = person;
            hit.recNo = adrsField(cursor, AdrsField::RecNo).asInteger();
            found.hits.push_back(std::move(hit));
            cursor.next();
        }
        if (!found.hits.empty()) {
            found.label = QString::fromUtf8(index.label);
            break;
        }
    }
    return found;
}

// With fewer than 2 digits, or no enabled region, the default answer returns without loading the
// library. Result and count describe the last region tried. A failing region moves on to the next
// one, and a successful one with hits ends the loop.
PhoneBookAnswer SearchPhoneBookListings(const AnsiString& digits, const ProgramState& state) {
    PhoneBookAnswer answer;
    const std::vector<int> regions =
        digits.size() < 2 ? std::vector<int>{}
                          : SelectRegionsForNumber(digits.byteAt(1) - '0', state.RegionUse);
    if (regions.empty())
        return answer;
    const QString dicFolder = state.ExeFolder + QStringLiteral("Dic/");
    // Held for the whole loop, since HyphenatePhoneNumber below uses the dictionary folder.
    const HyphenLibraryHold hyphenation(state.ExeFolder, dicFolder);
    LoadSearchLibrary(state.ExeFolder);
    for (const int region : regions) {
        TTelSearchRequest request{};
        // Each copy keeps one byte spare, and the zero-initialised request leaves it as the
        // terminator.
        std::memcpy(request.Number, digits.data(),
                    std::min(digits.size(), sizeof request.Number - 1));
        request.FormatNames = 1;
        const QByteArray dataFolder = QFile::encodeName(RegionDataFolder(state, region));
        const QByteArray dictionaryFolder = QFile::encodeName(dicFolder);
        std::memcpy(request.RegionFolder, dataFolder.constData(),
                    std::min<std::size_t>(dataFolder.size(), sizeof request.RegionFolder - 1));
        std::memcpy(
            request.DictionaryFolder, dictionaryFolder.constData(),
            std::min<std::size_t>(dictionaryFolder.size(), sizeof request.DictionaryFolder - 1));
        answer.result = SearchLibraryTel(request, answer.listings.data(), answer.count);
        if (answer.result != QuarniSuccess)
            continue;
        // Zeroing before copying keeps a hyphenated number that is shorter than the old one
        // terminated. The length cap leaves the last byte zero.
        for (TListingDetail& listing : answer.listings) {
            AnsiString number = field(listing.Number);
            HyphenatePhoneNumber(number, dicFolder);
            std::memset(listing.Number, 0, sizeof listing.Number);
            std::memcpy(listing.Number, number.data(),
                        std::min(number.size(), sizeof listing.Number - 1));
        }
        if (answer.count > 0)
            break;
    }
    UnloadSearchLibrary();
    return answer;
}

// Prefix results carry no name and are always marked individual.
TDicSearchResult ResultFromPrefix(const TKykbnResult& prefix) {
    TDicSearchResult result = addressResult(prefix);
    result.Individual = true;
    result.Number = field(prefix.Number);
    return result;
}

// An empty office name makes the result individual with an empty name. Otherwise the company types
// in the name are expanded.
TDicSearchResult ResultFromAddress(const TDicAddressResult& address) {
    TDicSearchResult result = addressResult(address);
    const AnsiString office = field(address.OfficeName);
    result.Individual = office.empty();
    result.Name = result.Individual ? office : expandedName(office);
    result.NameKana = field(address.OfficeKana);
    return result;
}

bool IsIndividualListing(const TListingDetail& listing) {
    return listing.Kind == IndividualKind;
}

// AddressCode splits into the first 5 characters (JisCode) and up to 6 more (TownCode):
// "13101001000" gives "13101" and "001000". Town joins town, aza and the address text, and raw
// coordinates go through CoordinateMilliseconds.
TDicSearchResult ResultFromListing(const TListingDetail& listing) {
    TDicSearchResult result;
    result.Individual = IsIndividualListing(listing);
    result.Number = field(listing.Number);
    result.Division = listing.Division;
    result.PostalCode = formatPostalCode(field(listing.PostalCode));
    result.Prefecture = field(listing.PrefectureName);
    result.City = field(listing.CityName);
    result.Town =
        joined({field(listing.TownName), field(listing.AzaName), field(listing.AddressText)});
    result.AddressKana = joined({field(listing.PrefectureKana), field(listing.CityKana),
                                 field(listing.TownKana), field(listing.AzaKana)});
    const AnsiString code = field(listing.AddressCode);
    result.JisCode = code.mid(0, 5);
    result.TownCode = code.size() > 5 ? code.mid(5, 6) : AnsiString();
    const AnsiString name = field(listing.Name);
    result.Name = result.Individual ? name : expandedName(name);
    result.NameKana = field(listing.Reading);
    result.FirstListed = field(listing.Listed);
    result.Latitude = CoordinateMilliseconds(static_cast<std::uint32_t>(listing.Latitude));
    result.Longitude = CoordinateMilliseconds(static_cast<std::uint32_t>(listing.Longitude));
    return result;
}

} // namespace DicSearchRules
