/*
 * Reads three levels of kana address lists through one dictionary library: prefectures, cities and
 * oaza. Each Search call first sizes its list, then lets the library fill it in place, with the
 * data folder path as the last argument. accepted checks the returned code, so a caller only ever
 * gets Found or NotFound; any other code raises EMorvaneError. A prefecture search empties the
 * city and oaza lists, and a city search empties the oaza list. The getters read whatever the
 * current lists hold through dictionaryItem.
 */
#include "phonesearch/dictionaries/kana_adrs_search.h"

namespace {

// These names are in the order of the Entry enumeration, because each entry is looked up by its
// index in this list.
const char* const MorvaneEntryNames[] = {"MORVANETdfkn",          "MORVANETdfknPart",
                                         "MORVANECityAll",        "MORVANEOhazaAll",
                                         "MORVANEOhazaAll_Chome", "MORVANEAzaAll"};

[[noreturn]] void raise(const char* text) {
    throw EKanaAdrsSearchError(QString::fromUtf8(text));
}

} // namespace

const std::array<QString, 6> TKanaAdrsSearch::AreaNames = {
    QStringLiteral("北海道・東北"), QStringLiteral("関東"),       QStringLiteral("中部"),
    QStringLiteral("近畿"),         QStringLiteral("中国・四国"), QStringLiteral("九州・沖縄")};

TKanaAdrsSearch::TKanaAdrsSearch(const QString& libraryFolder, const QString& dataFolder)
    : library_(QStringLiteral("Morvane.dll"),
               {std::begin(MorvaneEntryNames), std::end(MorvaneEntryNames)}, libraryFolder,
               dataFolder, raiseLoadFailureAs<EMorvaneError>) {}

TKanaAdrsSearch::~TKanaAdrsSearch() = default;

// The code is returned unchanged so callers can tell Found from NotFound. Every other code throws
// a message that names the entry that gave it.
std::int32_t TKanaAdrsSearch::accepted(Entry entry, std::int32_t code) const {
    if (!DictionaryLibrary::isAccepted(code, {DictionaryResult::Found, DictionaryResult::NotFound}))
        throw EMorvaneError(library_.callErrorMessage(entry, code));
    return code;
}

void TKanaAdrsSearch::clearBelowPrefectures() {
    cities_.clear();
    oazas_.clear();
}

std::int32_t TKanaAdrsSearch::SearchPrefectures(unsigned area) {
    const bool all = area == AllAreas;
    // Area 99 skips the range check. Any other value must index AreaNames, so 6 or more (other
    // than 99) raises before any list changes.
    if (!all && area >= AreaNames.size())
        raise("検索地域が範囲外です");
    clearBelowPrefectures();
    if (all) {
        // The list is sized to the library's full count before the call, because the library
        // writes into it directly.
        prefectures_.assign(MorvaneAllPrefectures, TKanaPrefItem{});
        const auto call = library_.function<decltype(&MORVANETdfkn)>(Tdfkn);
        return accepted(Tdfkn, call(prefectures_.data(), library_.dataFolderPath()));
    }
    prefectures_.assign(MorvaneAreaPrefectures, TKanaPrefItem{});
    const auto call = library_.function<decltype(&MORVANETdfknPart)>(TdfknPart);
    const std::int32_t result =
        accepted(TdfknPart, call(static_cast<std::int32_t>(area), prefectures_.data(),
                                 library_.dataFolderPath()));
    // Only a found result is cut. On NotFound the list keeps MorvaneAreaPrefectures zeroed items.
    if (result == DictionaryResult::Found)
        cutAfterLastNamedPrefecture();
    return result;
}

// An area has fewer prefectures than the list holds; the blank ones at its end go. A list
// without any name keeps its length.
void TKanaAdrsSearch::cutAfterLastNamedPrefecture() {
    // Walks back from the end. For example, with 10 slots of which the area names 7, count drops
    // from 10 to 7 and the list is resized to 7.
    for (std::size_t count = prefectures_.size(); count > 0; --count) {
        if (!recordFieldText(prefectures_[count - 1].Name).empty()) {
            prefectures_.resize(count);
            return;
        }
    }
}

std::int32_t TKanaAdrsSearch::SearchCities(int prefectureCode, std::uint16_t capacity) {
    // A code outside 1-47 raises before the city or oaza lists are touched.
    if (prefectureCode < 1 || prefectureCode > 47)
        raise("検索都道府県が範囲外です");
    oazas_.clear();
    cities_.assign(capacity, TKanaCityItem{});
    const auto call = library_.function<decltype(&MORVANECityAll)>(CityAll);
    return accepted(CityAll,
                    call(prefectureCode, cities_.data(), capacity, library_.dataFolderPath()));
}

std::int32_t TKanaAdrsSearch::SearchOazas(const AnsiString& cityCode, std::uint16_t capacity,
                                          bool withChome) {
    if (cityCode.size() != 5)
        raise("検索住所コードの桁数が違います");
    oazas_.assign(capacity, TKanaOazaItem{});
    // Both oaza entries share one signature, so the chome variant is called through the same
    // function type.
    const Entry entry = withChome ? OhazaAllChome : OhazaAll;
    const auto call = library_.function<decltype(&MORVANEOhazaAll)>(entry);
    return accepted(entry,
                    call(cityCode.data(), oazas_.data(), capacity, library_.dataFolderPath()));
}

const TKanaPrefItem& TKanaAdrsSearch::GetPrefecture(int index) const {
    return dictionaryItem<EKanaAdrsSearchError>(prefectures_, index,
                                                "都道府県検索の結果がありません");
}

const TKanaCityItem& TKanaAdrsSearch::GetCity(int index) const {
    return dictionaryItem<EKanaAdrsSearchError>(cities_, index, "市区郡町村検索の結果がありません");
}

const TKanaOazaItem& TKanaAdrsSearch::GetOaza(int index) const {
    return dictionaryItem<EKanaAdrsSearchError>(oazas_, index, "大字検索の結果がありません");
}
