// The address-book window's import of comma-separated text: the import window over the open
// book, after which the list shows the book as it is now.

#include "shell/addresslist/address_list.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/data/open_book.h"
#include "exchange/import/file_import.h"
#include "phonesearch/dictionaries/continual_adrs_search.h"

#include <memory>

namespace {

// The phone-book search's free-text address parser, as the import completes added records.
class ContinualAddressParser : public ImportAddressParser {
public:
    ContinualAddressParser()
        : search_(programState().ExeFolder, programState().ExeFolder + QStringLiteral("Dic/")) {}

    bool parse(const AnsiString& address, CompletedAddress& result) override {
        if (search_.Parse(address) != 0)
            return false;
        const TParsedAddress& parsed = search_.GetAddressRecord(true);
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

} // namespace

void TAddressList::actImportFileExecute() {
    if (!CloseSubWindows())
        return;
    FileImportLinks links;
    for (int index = 0; index < Book.GetSenderCount(); ++index)
        links.Senders.push_back({toAnsi(Book.GetSenderTitle(index)), Book.GetSenderRecNo(index)});
    links.MakeAddressParser = [] { return std::make_unique<ContinualAddressParser>(); };
    std::unique_ptr<TFileImport> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TFileImport>(this, std::move(links));
    }
    if (dialog->exec() == QDialog::Accepted)
        ShowMaintainedBook();
    lvAddress->setFocus();
}
