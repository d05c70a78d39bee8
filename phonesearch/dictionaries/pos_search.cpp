/*
 * Wraps the postal-code look-up of Quendor.dll. Search filters a code to its digits, opens a
 * look-up handle in the library and reads that code's municipalities. SearchTowns then reads the
 * towns, or the towns and large-volume offices, of one city through the same handle. GetResult
 * assembles an address from the city and a town. So the order is Search, then SearchTowns, then
 * GetResult. Each library result code passes through accepted, which raises EQuendorError for a
 * code that the call does not allow.
 */
#include "phonesearch/dictionaries/pos_search.h"

#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/coordinate_library.h"

#include <algorithm>

namespace {

// The Entry values index this list when entries are fetched, so its order must match the enum.
const char* const QuendorEntryNames[] = {"QUENDORFirst",      "QUENDORCityList", "QUENDORTownList",
                                         "QUENDORLgTownList", "QUENDORClose",    "QUENDORPost"};

// Stored in currentMode_, where -1 means no town list has been read yet.
constexpr int QuendorTownMode = 0;
constexpr int QuendorOfficeMode = 1;

} // namespace

TPosSearch::TPosSearch(const QString& libraryFolder, const QString& dataFolder)
    : library_(QStringLiteral("Quendor.dll"),
               {std::begin(QuendorEntryNames), std::end(QuendorEntryNames)}, libraryFolder,
               dataFolder, raiseLoadFailureAs<EQuendorError>) {}

TPosSearch::~TPosSearch() {
    closeLookUp();
}

// Returns the code unchanged, so the caller can both check it and branch on it.
std::int32_t TPosSearch::accepted(Entry entry, std::int32_t code,
                                  std::initializer_list<std::int32_t> codes) const {
    if (!DictionaryLibrary::isAccepted(code, codes))
        throw EQuendorError(library_.callErrorMessage(entry, code));
    return code;
}

void TPosSearch::closeLookUp() {
    // A handle of 0 means no look-up is open. Resetting it afterwards keeps the destructor and the
    // next Search from closing it twice.
    if (handle_ == 0)
        return;
    library_.function<decltype(&QUENDORClose)>(Close)(handle_);
    handle_ = 0;
}

std::int32_t TPosSearch::Search(const AnsiString& code, char* formatted) {
    // Separators are dropped, so "123-4567" becomes "1234567". A code with no digits raises before
    // any library call.
    code_ = FilterNumberChars(code, NumberChars::Digits);
    if (code_.empty())
        throw EPosSearchError(QStringLiteral("検索郵便番号が未入力です"));
    // The previous look-up is closed before handle_ is overwritten by the new one.
    closeLookUp();
    std::int32_t count = 0;
    std::int16_t status = 0;
    handle_ = library_.function<decltype(&QUENDORFirst)>(First)(code_.data(), &count, &status,
                                                                library_.dataFolderPath());
    // NotValid and NotFound go back to the caller as the status. Any other code raises.
    if (accepted(First, status,
                 {DictionaryResult::Found, DictionaryResult::NotValid,
                  DictionaryResult::NotFound}) != DictionaryResult::Found)
        return status;
    // The formatted code is written only when the search found something.
    if (formatted)
        setResultField(formatted, sizeof(TDicAddressResult::PostalCode), formatPostalCode(code_));
    fillCities(count);
    return DictionaryResult::Found;
}

void TPosSearch::fillCities(std::int32_t count) {
    // Clearing the cache keys keeps SearchTowns from treating a city index of the old list as
    // already read.
    currentCity_ = -1;
    currentMode_ = -1;
    towns_.clear();
    offices_.clear();
    // A negative count gives an empty list. The buffer's size is then passed as the count to read,
    // starting at index 0.
    cities_.assign(static_cast<std::size_t>(std::max(count, 0)), TPosCityItem{});
    const auto call = library_.function<decltype(&QUENDORCityList)>(CityList);
    accepted(CityList, call(handle_, cities_.data(), 0, CityCount()), {DictionaryResult::Found});
}

std::int32_t TPosSearch::SearchTowns(int cityIndex, bool officeMode) {
    const int mode = officeMode ? QuendorOfficeMode : QuendorTownMode;
    // The same city and mode again returns Found without calling the library, and the lists from
    // the earlier call stay.
    if (cityIndex == currentCity_ && mode == currentMode_)
        return DictionaryResult::Found;
    currentCity_ = cityIndex;
    currentMode_ = mode;
    towns_.clear();
    offices_.clear();
    const TPosCityItem& city = GetCity(cityIndex);
    // The number of entries to read comes from the city record itself.
    const int count = officeMode ? city.OfficeCount : city.TownCount;
    if (count <= 0)
        return DictionaryResult::NotFound;
    towns_.assign(static_cast<std::size_t>(count), TPosTownItem{});
    const std::initializer_list<std::int32_t> codes{DictionaryResult::Found,
                                                    DictionaryResult::NotFound};
    if (!officeMode) {
        const auto call = library_.function<decltype(&QUENDORTownList)>(TownList);
        return accepted(TownList, call(handle_, &city, towns_.data(), 0, count), codes);
    }
    // In office mode towns_ and offices_ are filled side by side with the same count. Index i of
    // each belongs to the same entry, which is why GetResult uses townIndex for both.
    offices_.assign(static_cast<std::size_t>(count), TLargeOfficeItem{});
    const auto call = library_.function<decltype(&QUENDORLgTownList)>(LgTownList);
    return accepted(LgTownList, call(handle_, &city, towns_.data(), offices_.data(), 0, count),
                    codes);
}

const TPosCityItem& TPosSearch::GetCity(int index) const {
    return dictionaryItem<EPosSearchError>(cities_, index, "市区郡町村検索の結果がありません");
}

const TPosTownItem& TPosSearch::GetTown(int index) const {
    return dictionaryItem<EPosSearchError>(towns_, index, "町大字検索の結果がありません");
}

const TLargeOfficeItem& TPosSearch::GetOffice(int index) const {
    return dictionaryItem<EPosSearchError>(offices_, index, "大口事業所検索の結果がありません");
}

const TDicAddressResult& TPosSearch::GetResult(int townIndex, bool refine) {
    // Cleared first, so fields from an earlier town cannot survive into this result.
    result_ = TDicAddressResult{};
    const TPosCityItem& city = GetCity(currentCity_);
    AnsiString prefecture;
    AnsiString rest;
    // Both the kana and the kanji city names are split into a prefecture part and the rest of the
    // name.
    SplitPrefectureKana(recordFieldText(city.Kana), prefecture, rest);
    setResultField(result_.PrefectureKana, prefecture);
    setResultField(result_.CityKana, rest);
    SplitPrefecture(recordFieldText(city.Name), prefecture, rest);
    setResultField(result_.PrefectureName, prefecture);
    setResultField(result_.CityName, rest);
    setResultField(result_.JisCode, recordFieldText(city.JisCode));
    if (townIndex < 0)
        return result_;
    const TPosTownItem& town = GetTown(townIndex);
    // The mode is the one of the last SearchTowns call, not a parameter.
    const bool officeMode = currentMode_ == QuendorOfficeMode;
    setResultTown(result_, town, officeMode ? &GetOffice(townIndex) : nullptr);
    // An office keeps its own texts and takes only the position.
    if (refine)
        refineWithCoordinateLibrary(result_, library_.libraryFolder(), library_.dataFolder(),
                                    !officeMode);
    return result_;
}

bool IsLargeOfficeCode(const QString& libraryFolder, const QString& dataFolder,
                       const AnsiString& code) {
    try {
        // A fresh search object is built on each call, so the library is loaded and released each
        // time. Its destructor closes the look-up.
        TPosSearch search(libraryFolder, dataFolder);
        // The length check comes first, so a code that is not 7 digits never reaches the library
        // search. Only the first city is inspected.
        return FilterNumberChars(code, NumberChars::Digits).size() == 7 &&
               search.Search(code) == DictionaryResult::Found && search.GetCity(0).OfficeCount > 0;
    } catch (...) {
        return false;
    }
}
