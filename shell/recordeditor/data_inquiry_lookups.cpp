// The record editor's dictionary look-ups and municipality code.
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/data/address_fields.h"
#include "phonesearch/dictionaries/continual_adrs_search.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "shell/recordeditor/look_up_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

namespace {

// The dictionary's answer for the record editor: all three tabs, the address book first.
constexpr std::uint8_t AllTabs = 15;

// Reads at most `size` bytes of a fixed-size code field and stops at the first NUL, so a code that
// fills the whole field with no terminator is still read. It is then trimmed and widened; the
// municipality code reads JisCode as 6 bytes and TownCode as 7.
QString codeText(const char* code, std::size_t size) {
    return toWide(AnsiString::fromBytes(code, strnlen(code, size)).trimmed());
}

// The four address edits joined as they stand.
QString typedAddress(const TDataInquiry& form) {
    // The parts are joined untrimmed. The result serves both as the text an address look-up starts
    // from and as the typed address that FillFromDictionary compares with the answer.
    return form.edtTdfkn->text() + form.edtAdrs1->text() + form.edtAdrs2->text() +
           form.edtAdrs3->text();
}

} // namespace

// Tag picks both the search text and the edit that gets the focus back. The number look-up takes
// the first non-empty of phone, fax, portable 1 and portable 2, falling back to the empty phone
// edit. For example, an empty phone and a fax of "0312345678" searches the fax and returns to it.
void TDataInquiry::bbtnDicSchClick(int Tag) {
    QLineEdit* target = edtTel;
    QString text;
    if (Tag == DicSearchRules::NumberTab) {
        for (QLineEdit* number : {edtTel, edtFax, edtPortable1, edtPortable2})
            if (!number->text().isEmpty()) {
                target = number;
                break;
            }
        text = target->text();
    } else if (Tag == DicSearchRules::PostalTab) {
        target = edtPos;
        text = edtPos->text();
    } else {
        target = edtTdfkn;
        text = typedAddress(*this);
    }
    RunDictionarySearch(Tag, text, false);
    // The dialog may have rewritten this edit's text, so the caret goes to its end before the
    // focus comes back.
    target->end(false);
    target->setFocus();
}

// A false result from the look-up leaves the form untouched. An address-book choice loads that
// record in place of filling the form; every other mode fills the form from the answer.
void TDataInquiry::RunDictionarySearch(int Kind, const QString& Text, bool ShowSavePrefix) {
    TDicSearch dialog(this);
    if (!RunDictionaryLookUp(dialog, this, AllTabs, true, ShowSavePrefix, Kind, Text))
        return;
    if (dialog.Mode() == DicSearchRules::AddressBookMode) {
        ShowAddressBookRecord(dialog.SelectedRecNo());
        return;
    }
    TDicSearchResult answer;
    dialog.GetResult(answer);
    FillFromDictionary(dialog.Mode(), answer);
}

// A record with no row in the open book is read by its number instead. Without rows, or when the
// read fails, the editor keeps what it shows. The source is set to 1 before loading, and the local
// record is cleared once loaded.
void TDataInquiry::ShowAddressBookRecord(std::int32_t RecNo) {
    AddressRows* rows = addressRows();
    if (!rows)
        return;
    TAddressRecord record;
    const int row = rows->FindRowByRecNo(RecNo);
    const bool read =
        row == -1 ? rows->ReadRecord(RecNo, record) : rows->ReadRowRecord(row, record);
    if (!read)
        return;
    SetSource(1);
    LoadRecord(record);
    ClearAddressRecord(&record);
}

// Division decides where the number goes: 1 puts it in the fax only, 2 in both phone and fax, and
// any other value in the phone only. Latitude and longitude are always taken from the answer.
void TDataInquiry::FillFromDictionary(int Kind, const TDicSearchResult& Answer) {
    const bool listing = Kind == DicSearchRules::NumberTab || Kind == DicSearchRules::PhoneBookMode;
    if (listing) {
        const QString number = toWide(Answer.Number.text()).trimmed();
        if (Answer.Division != 1)
            edtTel->setText(number);
        if (Answer.Division == 1 || Answer.Division == 2)
            edtFax->setText(number);
    }
    // This is set for every kind, so any answer whose division is not 3 clears the main-number
    // mark.
    chkMainNumber->setChecked(Answer.Division == 3);
    edtPubDate->setText(TDataInquiryRules::PubDateText(Answer.FirstListed.text()));
    edtPos->setText(toWide(Answer.PostalCode.text()));
    const QString found = TDataInquiryRules::FoundAddress(
        toWide(Answer.Prefecture.text()), toWide(Answer.City.text()), toWide(Answer.Town.text()),
        toWide(Answer.Address3.text()));
    // The typed address is overwritten only when KeepsTyped rejects it against the found one; the
    // reading below follows the same rule.
    if (!TDataInquiryRules::KeepsTyped(typedAddress(*this), found)) {
        edtTdfkn->setText(toWide(Answer.Prefecture.text()));
        edtAdrs1->setText(toWide(Answer.City.text()));
        edtAdrs2->setText(toWide(Answer.Town.text()));
        edtAdrs3->setText(toWide(Answer.Address3.text()));
    }
    const QString reading = toWide(Answer.AddressKana.text());
    if (!TDataInquiryRules::KeepsTyped(edtAdrsKana->text(), reading))
        edtAdrsKana->setText(reading);
    edtJisCode->setText(toWide(Answer.JisCode.text()));
    lblKajoCode->setText(toWide(Answer.TownCode.text()));
    Latitude = Answer.Latitude;
    Longitude = Answer.Longitude;
    // A company answer fills the company name whatever the kind. A personal name is written only
    // in phone-book mode, and each case switches the private/company buttons when they differ.
    if (!Answer.Individual) {
        nmedtCorpKanji->setText(toWide(Answer.Name.text()));
        edtCorpKana->setText(toWide(Answer.NameKana.text()));
        if (!sbtnCorp->isChecked())
            SetPrivCorp(false);
    } else if (Kind == DicSearchRules::PhoneBookMode) {
        nmedtNameKanji->setText(toWide(Answer.Name.text()));
        nmedtNameKana->setText(toWide(Answer.NameKana.text()));
        if (!sbtnPriv->isChecked())
            SetPrivCorp(true);
    }
    // The SkipSearchedData setting decides whether a snapshot of the filled form is taken.
    TakeSnapshot(programState().SkipSearchedData);
}

void TDataInquiry::bbtnGetJisCodeClick() {
    const QString address = edtTdfkn->text().trimmed() + edtAdrs1->text().trimmed() +
                            edtAdrs2->text().trimmed() + edtAdrs3->text().trimmed();
    // An empty address clears both codes instead of parsing.
    if (address.isEmpty()) {
        edtJisCode->clear();
        lblKajoCode->clear();
        return;
    }
    // Errors of the parser (its library missing, a failed call) reach the application's handler.
    const ProgramState& state = programState();
    TContinualAdrsSearch parser(state.ExeFolder, state.ExeFolder + "Dic/");
    // A parse failure leaves both codes as they were.
    if (parser.Parse(toAnsi(address)) != 0)
        return;
    const TParsedAddress& parsed = parser.GetAddressRecord(false);
    edtJisCode->setText(codeText(parsed.JisCode, 6));
    lblKajoCode->setText(codeText(parsed.TownCode, 7));
}

void TDataInquiry::HookNameDictionary() {
    NameDic = new NameDicPopup(this);
    NameDic->Hook(nmedtNameKanji, 0);
    NameDic->Hook(nmedtNameKana, 1);
    for (int i = 0; i < 5; ++i)
        NameDic->Hook(nmedtJoint[i], i + 2);
    NameDic->SetKindRule(
        [this](int Tag, TNameDicKind Kind) { return nmedtNameConvertKind(Tag, Kind); });
}

// Joint names (tags 2 to 6) are always looked up as given names. The name and its reading keep the
// kind they were given and only change which edit receives the reading.
TNameDicKind TDataInquiry::nmedtNameConvertKind(int Tag, TNameDicKind Kind) {
    if (Tag >= 2)
        return TNameDicKind::nkFirst;
    // A given name always takes its reading; a surname typed into the reading edit over a
    // reading already there leaves the name's reading alone.
    if (Kind == TNameDicKind::nkFirst)
        nmedtNameKanji->SetAssociate(nmedtNameKana);
    else if (Tag == 1)
        nmedtNameKanji->SetAssociate(nmedtNameKana->text().trimmed().isEmpty() ? nmedtNameKana
                                                                               : nullptr);
    return Kind;
}
