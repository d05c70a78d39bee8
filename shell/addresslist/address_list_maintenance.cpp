// The address-book window's table maintenance actions: the optimisation, the area-code and
// address conversions and the index repair, each a modal dialog after which the list shows
// the tables as they are now.

#include "shell/addresslist/address_list.h"

#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/data/open_book.h"
#include "exchange/maintenance/convert_adrs_pos.h"
#include "exchange/maintenance/convert_kykbn.h"
#include "exchange/maintenance/optimize_data.h"
#include "exchange/maintenance/repair_index.h"
#include "phonesearch/dictionaries/pos_search.h"
#include "shell/addresslist/address_list_view.h"

#include <functional>
#include <memory>

namespace {

// The postal-code look-up of the phone-book search, over the program folder's dictionary.
class PosSearchLookUp : public PostalCodeLookUp {
public:
    PosSearchLookUp()
        : search_(programState().ExeFolder, programState().ExeFolder + QStringLiteral("Dic/")) {}

    std::optional<int> FirstCityOffices(const AnsiString& code) override {
        if (search_.Search(code) != 0)
            return std::nullopt;
        return search_.GetCity(0).OfficeCount;
    }

private:
    TPosSearch search_;
};

// Creates the dialog centred over the window with the hourglass and shows it modally; the
// dialog when it closed with OK, else null.
template <typename Dialog>
std::unique_ptr<Dialog> runMaintenance(QWidget* owner,
                                       const std::function<std::unique_ptr<Dialog>()>& create) {
    std::unique_ptr<Dialog> dialog;
    {
        const WaitCursor wait;
        dialog = create();
        CenterFormOnOwner(dialog.get(), owner);
    }
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    return dialog;
}

} // namespace

void TAddressList::actOptimizeExecute() {
    if (runMaintenance<TOptimizeData>(this, [this] {
            return std::make_unique<TOptimizeData>(this, [this] { return CloseSubWindows(); });
        }))
        ShowMaintainedBook();
    lvAddress->setFocus();
}

void TAddressList::actConvertKykbnExecute() {
    if (runMaintenance<TConvertKykbn>(this, [this] {
            return std::make_unique<TConvertKykbn>(this, [this] { return CloseSubWindows(); });
        })) {
        ShowMaintainedBook();
        Book.LoadSenderList();
    }
    lvAddress->setFocus();
}

void TAddressList::actConvertAdrsPosExecute() {
    if (runMaintenance<TConvertAdrsPos>(this, [this] {
            return std::make_unique<TConvertAdrsPos>(
                this, [this] { return CloseSubWindows(); },
                [] { return std::make_unique<PosSearchLookUp>(); });
        }))
        ShowMaintainedBook();
    lvAddress->setFocus();
}

void TAddressList::actRepairIndexExecute() {
    const auto dialog = runMaintenance<TRepairIndex>(this, [this] {
        return std::make_unique<TRepairIndex>(this, [this] { return CloseSubWindows(); });
    });
    if (dialog && dialog->RepairedOpenBook())
        ShowMaintainedBook();
    lvAddress->setFocus();
}

void TAddressList::ShowMaintainedBook() {
    RefreshList(false, true, false);
    Book.SelectRow(0, false, false);
}
