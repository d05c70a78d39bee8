/*
 * Serves the sender editor's look-ups: runs the dictionary search dialog on the pages SenderTabs
 * selects and converts its result to wide strings, trimming only the name and the number.
 */
#include "shell/phonesearchlink/sender_lookups_link.h"

#include "base/cp932_codec.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "shell/recordeditor/look_up_dialogs.h"

namespace {

// The number, postal-code and address pages only.
constexpr std::uint8_t SenderTabs = 13;

} // namespace

std::optional<TSenderLookUpAnswer> SenderLookupsLink::Search(QWidget* owner, int Kind,
                                                             const QString& Text) {
    TDicSearch dialog(owner);
    // A false return gives no answer and leaves the dialog's result unread.
    if (!RunDictionaryLookUp(dialog, owner, SenderTabs, false, false, Kind, Text))
        return std::nullopt;
    TDicSearchResult result;
    dialog.GetResult(result);
    TSenderLookUpAnswer answer;
    answer.Individual = result.Individual;
    answer.Name = toWide(result.Name.text()).trimmed();
    answer.Number = toWide(result.Number.text()).trimmed();
    answer.Division = result.Division;
    answer.PostalCode = toWide(result.PostalCode.text());
    answer.Prefecture = toWide(result.Prefecture.text());
    answer.City = toWide(result.City.text());
    answer.Town = toWide(result.Town.text());
    answer.Address3 = toWide(result.Address3.text());
    return answer;
}

std::optional<std::uint8_t> SenderLookupsLink::EditCandidateLists(QWidget* owner, int List) {
    // The leading :: selects the free function; written unqualified, the name would find this
    // member and call itself.
    return ::EditCandidateLists(owner, List);
}
