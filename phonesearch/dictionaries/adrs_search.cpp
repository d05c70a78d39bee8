/*
 * Searches addresses through Tirabo.dll, whose six entries are resolved by name and called by the
 * index of the Entry enum. Search counts the municipalities that match the text and then lists
 * them. SearchTowns counts and lists the towns of one municipality, or in office mode the towns
 * and the large offices side by side. GetResult assembles an address from the current municipality
 * and a town. Each call passes text_ again, and accepted turns any code outside the allowed set
 * into ETiraboError.
 */
#include "phonesearch/dictionaries/adrs_search.h"

#include "common/text/japanese_text.h"
#include "phonesearch/dictionaries/coordinate_library.h"

#include <algorithm>

namespace {

// The order of these names must match the Entry enum, because the enum values index the resolved
// entries.
const char* const TiraboEntryNames[] = {"TIRABOJisCount", "TIRABOJisList",    "TIRABOTownCount",
                                        "TIRABOTownList", "TIRABOLargeCount", "TIRABOLargeList"};

// These mode values are kept in currentMode_, where -1 means no towns have been read.
constexpr int TiraboTownMode = 0;
constexpr int TiraboOfficeMode = 1;

// Count calls accept these three codes. List calls accept only Found.
const std::initializer_list<std::int32_t> CountCodes = {
    DictionaryResult::Found, DictionaryResult::NotValid, DictionaryResult::NotFound};

// A negative count gives an empty list; for example, -3 gives 0.
std::size_t listSize(std::int32_t count) {
    return static_cast<std::size_t>(std::max(count, 0));
}

} // namespace

TAdrsSearch::TAdrsSearch(const QString& libraryFolder, const QString& dataFolder)
    : library_(QStringLiteral("Tirabo.dll"),
               {std::begin(TiraboEntryNames), std::end(TiraboEntryNames)}, libraryFolder,
               dataFolder, raiseLoadFailureAs<ETiraboError>) {}

TAdrsSearch::~TAdrsSearch() = default;

// Returns the code unchanged when it is in codes. Any other code raises ETiraboError with a
// message built from the entry and the code.
std::int32_t TAdrsSearch::accepted(Entry entry, std::int32_t code,
                                   std::initializer_list<std::int32_t> codes) const {
    if (!DictionaryLibrary::isAccepted(code, codes))
        throw ETiraboError(library_.callErrorMessage(entry, code));
    return code;
}

std::int32_t TAdrsSearch::Search(const AnsiString& text) {
    // text_ is replaced before the empty check, so a refused text still overwrites the previous
    // one.
    text_ = ToFullWidth(text.trimmed()).truncated(MaxTextBytes);
    if (text_.empty())
        throw EAdrsSearchError(QStringLiteral("検索住所が未入力です"));
    std::int32_t count = 0;
    const auto call = library_.function<decltype(&TIRABOJisCount)>(JisCountEntry);
    const std::int32_t result =
        accepted(JisCountEntry, call(text_.data(), &count, library_.dataFolderPath()), CountCodes);
    if (result != DictionaryResult::Found)
        return result;
    // The list is read only after the count call answers Found.
    fillMunicipalities(count);
    return DictionaryResult::Found;
}

// The current municipality and mode are reset so that the next SearchTowns call cannot answer from
// the old town lists.
void TAdrsSearch::fillMunicipalities(std::int32_t count) {
    currentMunicipality_ = -1;
    currentMode_ = -1;
    towns_.clear();
    offices_.clear();
    // The list must be sized before the call, because JisCount() passes its size as the capacity.
    municipalities_.assign(listSize(count), TAdrsJisItem{});
    const auto call = library_.function<decltype(&TIRABOJisList)>(JisList);
    accepted(JisList,
             call(text_.data(), municipalities_.data(), JisCount(), library_.dataFolderPath()),
             {DictionaryResult::Found});
}

// The same index and mode answer Found without calling the library. For example, calling
// SearchTowns(2, false) twice reads the towns only once.
std::int32_t TAdrsSearch::SearchTowns(int municipalityIndex, bool officeMode) {
    const int mode = officeMode ? TiraboOfficeMode : TiraboTownMode;
    if (municipalityIndex == currentMunicipality_ && mode == currentMode_)
        return DictionaryResult::Found;
    currentMunicipality_ = municipalityIndex;
    currentMode_ = mode;
    towns_.clear();
    offices_.clear();
    const TAdrsJisItem& municipality = GetJis(municipalityIndex);
    // Office mode counts with the large-office entry. The call goes through the same function type
    // as the town count.
    const Entry entry = officeMode ? LargeCount : TownCountEntry;
    std::int32_t count = 0;
    const auto call = library_.function<decltype(&TIRABOTownCount)>(entry);
    const std::int32_t result = accepted(
        entry, call(text_.data(), &municipality, &count, library_.dataFolderPath()), CountCodes);
    if (result != DictionaryResult::Found)
        return result;
    return fillTowns(municipality, officeMode, count);
}

// towns_ is sized in both modes. In office mode, the town and the office at the same index belong
// together.
std::int32_t TAdrsSearch::fillTowns(const TAdrsJisItem& municipality, bool officeMode,
                                    std::int32_t count) {
    towns_.assign(listSize(count), TAdrsTownItem{});
    if (!officeMode) {
        const auto call = library_.function<decltype(&TIRABOTownList)>(TownList);
        return accepted(TownList,
                        call(text_.data(), &municipality, towns_.data(), TownCount(),
                             library_.dataFolderPath()),
                        {DictionaryResult::Found});
    }
    offices_.assign(listSize(count), TLargeOfficeItem{});
    const auto call = library_.function<decltype(&TIRABOLargeList)>(LargeList);
    return accepted(LargeList,
                    call(text_.data(), &municipality, towns_.data(), offices_.data(), TownCount(),
                         library_.dataFolderPath()),
                    {DictionaryResult::Found});
}

const TAdrsJisItem& TAdrsSearch::GetJis(int index) const {
    return dictionaryItem<EAdrsSearchError>(municipalities_, index,
                                            "市区郡町村検索の結果がありません");
}

const TAdrsTownItem& TAdrsSearch::GetTown(int index) const {
    return dictionaryItem<EAdrsSearchError>(towns_, index, "町大字検索の結果がありません");
}

const TLargeOfficeItem& TAdrsSearch::GetOffice(int index) const {
    return dictionaryItem<EAdrsSearchError>(offices_, index, "大口事業所検索の結果がありません");
}

// After Search, the current municipality is -1, so GetJis raises until SearchTowns has chosen a
// municipality.
const TDicAddressResult& TAdrsSearch::GetResult(int townIndex, bool refine) {
    result_ = TDicAddressResult{};
    const TAdrsJisItem& municipality = GetJis(currentMunicipality_);
    setResultField(result_.PrefectureKana, recordFieldText(municipality.PrefectureKana));
    setResultField(result_.PrefectureName, recordFieldText(municipality.PrefectureName));
    setResultField(result_.CityKana, recordFieldText(municipality.CityKana));
    setResultField(result_.CityName, recordFieldText(municipality.CityName));
    setResultField(result_.JisCode, recordFieldText(municipality.JisCode));
    if (townIndex < 0)
        return result_;
    const TAdrsTownItem& town = GetTown(townIndex);
    const bool officeMode = currentMode_ == TiraboOfficeMode;
    // The office is read at the town's index, because the two lists are filled side by side.
    setResultTown(result_, town, officeMode ? &GetOffice(townIndex) : nullptr);
    // An office keeps its own texts and takes only the position.
    if (refine)
        refineWithCoordinateLibrary(result_, library_.libraryFolder(), library_.dataFolder(),
                                    !officeMode);
    return result_;
}
