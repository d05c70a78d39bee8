/*
 * Wraps the phone-book dictionary searches behind the import's address parser and the conversion's
 * postal-code look-up. Each wrapper owns its search object, built from the program folder and its
 * Dic/ subfolder, and the factories hand that object over as a unique_ptr.
 */
#include "shell/phonesearchlink/address_lookups_link.h"

#include "common/app/program_state.h"
#include "phonesearch/dictionaries/continual_adrs_search.h"
#include "phonesearch/dictionaries/pos_search.h"

namespace {

QString dictionaryFolder() {
    return programState().ExeFolder + QStringLiteral("Dic/");
}

class ContinualAddressParser : public ImportAddressParser {
public:
    ContinualAddressParser() : search_(programState().ExeFolder, dictionaryFolder()) {}

    bool parse(const AnsiString& address, CompletedAddress& result) override {
        // A nonzero return from Parse counts as failure and leaves result untouched.
        if (search_.Parse(address) != 0)
            return false;
        const TParsedAddress& parsed = search_.GetAddressRecord(true);
        // The parsed codes are taken over as byte strings.
        result.PostalCode = AnsiString::fromBytes(std::string(parsed.PostalCode));
        result.JisCode = AnsiString::fromBytes(std::string(parsed.JisCode));
        result.KajoCode = AnsiString::fromBytes(std::string(parsed.TownCode));
        result.Latitude = parsed.Latitude;
        result.Longitude = parsed.Longitude;
        return true;
    }

private:
    TContinualAdrsSearch search_;
};

class PosSearchLookUp : public PostalCodeLookUp {
public:
    PosSearchLookUp() : search_(programState().ExeFolder, dictionaryFolder()) {}

    std::optional<int> FirstCityOffices(const AnsiString& code) override {
        // Only the first city found is used; a nonzero Search result gives no count.
        if (search_.Search(code) != 0)
            return std::nullopt;
        return search_.GetCity(0).OfficeCount;
    }

private:
    TPosSearch search_;
};

} // namespace

std::unique_ptr<ImportAddressParser> MakeContinualAddressParser() {
    return std::make_unique<ContinualAddressParser>();
}

std::unique_ptr<PostalCodeLookUp> MakePosSearchLookUp() {
    return std::make_unique<PosSearchLookUp>();
}
