/*
 * Parses a whole address text in one call to the single entry of Halvico.dll, keeping the raw
 * answer in answer_. Parse resets the cached record flags, and GetAddressRecord builds the record
 * from answer_ only when the cache cannot serve the request. Refining loads the coordinate library
 * at most once per object, and the destructor frees it only if the load succeeded.
 */
#include "phonesearch/dictionaries/continual_adrs_search.h"

#include "phonesearch/dictionaries/coordinate_library.h"
#include "phonesearch/dictionaries/dic_address_result.h"

namespace {

const char* const HalvicoEntryNames[] = {"HLVCAdrs"};
// This is the index of the entry in HalvicoEntryNames.
constexpr std::size_t HlvcAdrs = 0;

} // namespace

TContinualAdrsSearch::TContinualAdrsSearch(const QString& libraryFolder, const QString& dataFolder)
    : library_(QStringLiteral("Halvico.dll"),
               {std::begin(HalvicoEntryNames), std::end(HalvicoEntryNames)}, libraryFolder,
               dataFolder, raiseLoadFailureAs<EHalvicoErro>) {}

TContinualAdrsSearch::~TContinualAdrsSearch() {
    if (coordinateLibraryHeld_)
        FreeCoordinateLibrary();
}

std::int32_t TContinualAdrsSearch::Parse(const AnsiString& text) {
    // Clearing both flags makes the next GetAddressRecord rebuild the record from the new answer.
    recordBuilt_ = false;
    recordRefined_ = false;
    // The answer of an earlier parse goes first, so a refused text leaves no record behind.
    answer_ = TAddressParseAnswer{};
    text_ = text.trimmed();
    if (text_.empty())
        throw EContinualAdrsSearchError(QStringLiteral("検索住所が未入力です"));
    const std::int32_t result = library_.function<decltype(&HLVCAdrs)>(HlvcAdrs)(
        text_.bytes().c_str(), &answer_, library_.dataFolderPath());
    // Any code outside these four raises EHalvicoErro. The four accepted codes are returned to the
    // caller.
    if (!DictionaryLibrary::isAccepted(result,
                                       {DictionaryResult::Found, HalvicoResult::Ambiguous,
                                        DictionaryResult::NotValid, DictionaryResult::NotFound}))
        throw EHalvicoErro(library_.callErrorMessage(HlvcAdrs, result));
    return result;
}

// For example, a call with false and then one with true rebuilds and refines the record. A call
// with true and then one with false returns the refined record from the cache.
const TParsedAddress& TContinualAdrsSearch::GetAddressRecord(bool refine) {
    if (recordBuilt_ && (!refine || recordRefined_))
        return record_;
    buildRecord();
    if (refine)
        refineRecord();
    recordBuilt_ = true;
    return record_;
}

// The record starts empty, so no field from an earlier parse remains.
void TContinualAdrsSearch::buildRecord() {
    record_ = TParsedAddress{};
    setResultField(record_.PostalCode, formatPostalCode(recordFieldText(answer_.PostalCode)));
    setResultField(record_.PrefectureKana, recordFieldText(answer_.PrefectureKana));
    setResultField(record_.PrefectureName, recordFieldText(answer_.PrefectureName));
    setResultField(record_.CityKana, recordFieldText(answer_.CityKana));
    setResultField(record_.CityName, recordFieldText(answer_.CityName));
    setResultField(record_.TownKana, recordFieldText(answer_.TownKana));
    setResultField(record_.TownName, recordFieldText(answer_.TownName));
    setResultField(record_.JisCode, recordFieldText(answer_.JisCode));
    setResultField(record_.TownCode, recordFieldText(answer_.TownCode));
}

void TContinualAdrsSearch::refineRecord() {
    // The flag is set before the load is tried, so a failed load is not retried for this record.
    recordRefined_ = true;
    // The reference is kept to the end of the object; a failed load shows its message once and
    // keeps the count raised, so later loads anywhere answer 0 without a message and the look-up
    // answers 103.
    if (!coordinateLibraryHeld_)
        coordinateLibraryHeld_ =
            LoadCoordinateLibrary(library_.libraryFolder()) == LibraryResult::Loaded;
    if (coordinateLibraryHeld_)
        refineFromAddressMaster(record_, library_.dataFolder(), true);
}
