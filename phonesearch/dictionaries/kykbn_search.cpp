/*
 * Finds where a telephone number is from in three steps. Search keeps the number's digits and
 * reads its prefix and city list. SearchTowns pages through the towns of one city of that list.
 * GetResult builds an address from the current city and, optionally, one of its towns. Between
 * calls the state lives in number_, the city list, currentCity_ and towns_; a successful Search
 * resets the current city, so SearchTowns must follow it before GetResult. Any result code a call
 * does not expect raises ESapphelError, naming the entry.
 */
#include "phonesearch/dictionaries/kykbn_search.h"

#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/coordinate_library.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/hyphen_library_hold.h"

#include <algorithm>

namespace {

// The order must match the Entry enumeration, because entries are resolved and looked up by index.
const char* const SapphelEntryNames[] = {"SPHLPrefix",     "SPHLCity2",     "SPHLTown2First",
                                         "SPHLTown2Close", "SPHLTown2Next", "SPHLTown2Prev"};

// The length of the JIS code at the start of an address code.
constexpr std::size_t JisCodeLength = 5;

} // namespace

TKykbnSearch::TKykbnSearch(const QString& libraryFolder, const QString& dataFolder)
    : library_(QStringLiteral("Sapphel.dll"),
               {std::begin(SapphelEntryNames), std::end(SapphelEntryNames)}, libraryFolder,
               dataFolder, raiseLoadFailureAs<ESapphelError>) {}

void TKykbnSearch::fail(Entry entry, std::int32_t code) const {
    throw ESapphelError(library_.callErrorMessage(entry, code));
}

AnsiString TKykbnSearch::hyphenatedNumber() const {
    // The hyphenation library is held only for this call. It is released when hold leaves scope,
    // also when hyphenation throws.
    const HyphenLibraryHold hold(library_.libraryFolder(), library_.dataFolder());
    return HyphenatePhoneText(number_, library_.dataFolder());
}

std::int32_t TKykbnSearch::Search(const AnsiString& number, char* hyphenated) {
    // Only digits are kept, so "03-1234" is searched as "031234". A text without digits raises
    // before the library is called.
    number_ = FilterNumberChars(number, NumberChars::Digits);
    if (number_.empty())
        throw EKykbnSearchError(QStringLiteral("検索電話番号が未入力です"));
    char buffer[14] = {};
    std::int16_t count = 0;
    const std::int32_t result = library_.function<decltype(&SPHLPrefix)>(Prefix)(
        number_.data(), buffer, &count, library_.dataFolderPath());
    // NotValid and NotFound return before fillCities, so the previous cities and towns stay valid.
    if (result == DictionaryResult::NotValid || result == DictionaryResult::NotFound)
        return result;
    if (result != DictionaryResult::Found)
        fail(Prefix, result);
    // The caller's buffer is written with the size of TKykbnResult::Number, which is 14 bytes.
    if (hyphenated)
        setResultField(hyphenated, sizeof(TKykbnResult::Number), hyphenatedNumber());
    fillCities(count);
    return DictionaryResult::Found;
}

void TKykbnSearch::fillCities(std::int16_t count) {
    // Resetting currentCity_ to -1 makes the next SearchTowns load its towns, even for an index
    // the old list had cached.
    currentCity_ = -1;
    towns_.clear();
    cities_.assign(MaxCities, TKykbnCityItem{});
    const std::int32_t result = library_.function<decltype(&SPHLCity2)>(City2)(
        number_.data(), cities_.data(), library_.dataFolderPath());
    if (result != DictionaryResult::Found)
        fail(City2, result);
    // The list has room for MaxCities; a larger count answered by the library is cut to it.
    cities_.resize(static_cast<std::size_t>(std::clamp<int>(count, 0, MaxCities)));
}

std::int32_t TKykbnSearch::SearchTowns(int cityIndex) {
    if (cityIndex == currentCity_)
        return DictionaryResult::Found;
    // GetCity raises for a bad index before currentCity_ or towns_ change, so a failed call leaves
    // the cached city as it was.
    const TKykbnCityItem& city = GetCity(cityIndex);
    currentCity_ = cityIndex;
    towns_.clear();
    if (city.TownCount <= 0)
        return DictionaryResult::NotFound;
    const auto townCount = static_cast<std::size_t>(city.TownCount);
    std::vector<TKykbnTownItem> page(SapphelTownPage);
    std::int32_t status = 0;
    townHandle_ = library_.function<decltype(&SPHLTown2First)>(Town2First)(
        number_.data(), &city, page.data(), &status, library_.dataFolderPath());
    // When the library reports no towns, the look-up ends as NotFound with towns_ empty.
    if (status == SapphelStatus::NoTowns)
        return DictionaryResult::NotFound;
    // Whatever happens from here, the look-up is closed.
    try {
        readTownPages(page, status, townCount);
    } catch (...) {
        closeTownLookUp();
        throw;
    }
    closeTownLookUp();
    // status is LastPage here, because readTownPages returns only on it.
    return status;
}

void TKykbnSearch::readTownPages(std::vector<TKykbnTownItem>& page, std::int32_t& status,
                                 std::size_t townCount) {
    Entry entry = Town2First;
    for (;;) {
        // Only LastPage and MorePages are read. Any other status, from the first page or a later
        // one, raises and names the entry that gave it.
        if (status != SapphelStatus::LastPage && status != SapphelStatus::MorePages)
            fail(entry, status);
        // A page gives its 20 towns, the last one those still missing; never past the count.
        const std::size_t wanted =
            status == SapphelStatus::MorePages ? page.size() : townCount - towns_.size();
        // Example with 45 towns: two MorePages pages take 20 each, and the LastPage takes 45 - 40
        // = 5. The third bound stops any page from going past the city's count.
        const std::size_t taken = std::min({wanted, page.size(), townCount - towns_.size()});
        towns_.insert(towns_.end(), page.begin(), page.begin() + std::ptrdiff_t(taken));
        if (status == SapphelStatus::LastPage)
            return;
        // The page is zeroed before each Next call, so it never carries items from the previous
        // page.
        page.assign(SapphelTownPage, TKykbnTownItem{});
        entry = Town2Next;
        status = library_.function<decltype(&SPHLTown2Next)>(Town2Next)(townHandle_, page.data());
    }
}

void TKykbnSearch::closeTownLookUp() {
    // A zero handle means no look-up is open, so the close call is skipped. Setting it back to
    // zero makes a repeated close skip the call too.
    if (townHandle_ != 0)
        library_.function<decltype(&SPHLTown2Close)>(Town2Close)(townHandle_);
    townHandle_ = 0;
}

const TKykbnCityItem& TKykbnSearch::GetCity(int index) const {
    return dictionaryItem<EKykbnSearchError>(cities_, index, "市区郡町村検索の結果がありません");
}

const TKykbnTownItem& TKykbnSearch::GetTown(int index) const {
    return dictionaryItem<EKykbnSearchError>(towns_, index, "町大字検索の結果がありません");
}

const TKykbnResult& TKykbnSearch::GetResult(int townIndex, bool refine) {
    // The result is rebuilt from zero on each call, so fields from an earlier town do not linger
    // when townIndex is -1.
    result_ = TKykbnResult{};
    setResultField(result_.Number, hyphenatedNumber());
    // With no city chosen since the last Search, currentCity_ is -1 and GetCity raises.
    const TKykbnCityItem& city = GetCity(currentCity_);
    const TKykbnTownItem* const town = townIndex < 0 ? nullptr : &GetTown(townIndex);
    if (town)
        setResultField(result_.PostalCode, formatPostalCode(recordFieldText(town->PostalCode)));
    AnsiString prefecture;
    AnsiString rest;
    // The city's name includes its prefecture, which SplitPrefecture separates into the two
    // fields.
    SplitPrefecture(recordFieldText(city.Name), prefecture, rest);
    setResultField(result_.PrefectureName, prefecture);
    setResultField(result_.CityName, rest);
    setResultField(result_.JisCode, recordFieldText(city.JisCode));
    if (!town)
        return result_;
    setResultField(result_.TownName, recordFieldText(town->Name));
    // The address code starts with the five-character JIS code and the rest is the town code. For
    // example, an eleven-character code leaves its last six characters.
    setResultField(result_.TownCode, recordFieldText(town->AddressCode).mid(JisCodeLength));
    // Kana and position are filled in only for a town, and only when refine is set.
    if (refine)
        refineWithCoordinateLibrary(result_, library_.libraryFolder(), library_.dataFolder(), true);
    return result_;
}
