// The record editor's change check, input checks, saving, deletion and clipboard copy.
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/num_edit.h"
#include "common/controls/number_entry.h"
#include "common/controls/sort_list_view.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/address_fields.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "shell/recordeditor/copy_item_set.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

namespace {

// Keeps only the digit characters, the form SaveRecord uses to search the phone indexes.
AnsiString digitsOf(const AnsiString& text) {
    return FilterNumberChars(text, NumberChars::Digits);
}

// A record with no stored link list matches only an empty shown list.
bool linksEqual(const std::optional<AnsiStringList>& stored, const QStringList& shown) {
    if (!stored)
        return shown.isEmpty();
    if (static_cast<qsizetype>(stored->size()) != shown.size())
        return false;
    // Entries are compared in order and without regard to case on the CP932 bytes, so reordering
    // counts as a change but a change of case does not.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (!equalsAnsiNoCase((*stored)[i].view(), toAnsi(shown[i]).view()))
            return false;
    return true;
}

// Whether the book's table is open, so an entry can be written into it.
bool bookOpen() {
    // All three must hold, and the test stops at the first null.
    return DMZelmot215 && DMZelmot215->AdrsTable && DMZelmot215->AdrsTable->isOpen();
}

void showPlainMessage(const char* text) {
    ApplicationMessageBox(QString::fromUtf8(text), ProductTitle, 0);
}

// Zero means the time was never set and gives an empty part.
QString stampPart(double dateTime, const char* format) {
    return dateTime == 0 ? QString() : qDateTimeFromDateTime(dateTime).toString(format);
}

} // namespace

// The record the form is compared with: the shown record when one is loaded, else the snapshot
// taken for a registration, else a blank record that carries a new form's defaults.
TAddressRecord TDataInquiry::ChangeReference() const {
    if (CurrentRecord)
        return *CurrentRecord;
    if (RegistrationSnapshot)
        return *RegistrationSnapshot;
    // The blank mirrors a fresh form: BlankGroup, the private/company button as it now stands,
    // joint print on and the default symbol color. CompareWithRecord compares each of these, so a
    // mismatch here would make an untouched form count as modified.
    TAddressRecord blank;
    blank.Group = BlankGroup;
    blank.PrivCorp = sbtnPriv->isChecked();
    blank.JointPrint = true;
    blank.SymbolColor = static_cast<std::int32_t>(TDataInquiryRules::DefaultSymbolColor);
    return blank;
}

// True when the form differs from ChangeReference in any field it shows.
bool TDataInquiry::IsModified() {
    return CompareWithRecord(ChangeReference());
}

bool TDataInquiry::CompareWithRecord(const TAddressRecord& R) {
    // The mapped controls are compared first through the shared table; the checks that follow
    // cover what the table leaves to the form.
    if (formMapping_->differs(R))
        return true;
    if (CurrentGroup != R.Group || Latitude != R.Latitude || Longitude != R.Longitude ||
        sbtnPriv->isChecked() != R.PrivCorp || JointOwner != R.JointOwner ||
        SenderRecNo != R.Sender)
        return true;
    // A checked button with PrintTarget 0, or PrintTarget 1 or 2 without its own button checked,
    // counts as a change.
    const bool anyTarget = sbtnPrintTarget->isChecked() || sbtnPrintException->isChecked();
    if ((anyTarget && R.PrintTarget == 0) ||
        (!sbtnPrintTarget->isChecked() && R.PrintTarget == 1) ||
        (!sbtnPrintException->isChecked() && R.PrintTarget == 2))
        return true;
    const QString note = mmoNote->toPlainText();
    // The note is compared as lines, so the final line break that MemoText adds is no change, and
    // a record with no stored note equals an empty memo.
    if (TDataInquiryRules::MemoLines(note) != R.Note.value_or(AnsiStringList()))
        return true;
    // Compared as shown: a memo stored with bare LF breaks by older data is no change.
    if (mmoProtectNote->toPlainText() != TDataInquiryRules::ProtectNoteText(R.ProtectNote.text()))
        return true;
    if (!linksEqual(R.ExtLink, ExtLinks()))
        return true;
    // An empty stored mark matches only the first combo entry; otherwise the shown text's CP932
    // bytes must equal the stored mark.
    if (R.SymbolMark.empty() ? cbxSymbolMark->currentIndex() != 0
                             : toAnsi(cbxSymbolMark->currentText()) != R.SymbolMark.text())
        return true;
    // The color check is the last one and decides the result.
    return symbolColor_ != static_cast<COLORREF>(R.SymbolColor);
}

// Returns 1 when the caller may go on without saving, 0 after a save and 9 when the caller must
// stay. Closing picks which auto-save setting applies, and Reselect asks for the saved row to be
// reselected in the list.
int TDataInquiry::QuerySaveChanges(bool Closing, bool Reselect) {
    // SkipConfirm lets exactly one call through and is then cleared.
    if (SkipConfirm) {
        SkipConfirm = false;
        return 1;
    }
    const ProgramState& state = programState();
    // With the matching auto-save setting off, or with nothing changed, the caller goes on and the
    // changes are not saved.
    if (!(Closing ? state.AutoSaveOnClose : state.AutoSaveOnRecordChange) || !IsModified())
        return 1;
    // With no book open nothing can be saved: Yes discards the entry (1), and No or any other
    // answer keeps the editor open (9).
    if (!bookOpen())
        return AppMessageBox(this, TDataInquiryRules::NoBookDiscardQuestion(), ProductTitle,
                             MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::Yes
                   ? 1
                   : 9;
    // The question is asked only when the setting is on; otherwise a modified entry is validated
    // and saved at once.
    if (state.ConfirmBeforeSave) {
        const int answer = AppMessageBox(this, TDataInquiryRules::SaveQuestion(bool(CurrentRecord)),
                                         ProductTitle, MessageBoxFlags::YesNoCancel);
        if (answer == MessageBoxResult::Cancel)
            return 9;
        if (answer == MessageBoxResult::No)
            return 1;
    }
    if (!ValidateInput(!CurrentRecord))
        return 9;
    // SaveRecord returns 1 when it refused and showed its own message, and 9 when writing failed,
    // which gets the update error here.
    const int saved = SaveRecord(bool(CurrentRecord));
    if (saved == 9)
        showPlainMessage(TDataInquiryRules::UpdateError);
    // A save that was refused or failed keeps the entry on screen, so its data stays.
    if (saved != 0)
        return 9;
    AddressRows* rows = addressRows();
    if (Reselect && rows) {
        // For a new entry, the table's last record in natural order is taken as the one just
        // added.
        std::int32_t recNo = CurrentRecord ? CurrentRecord->RecNo : -1;
        if (!CurrentRecord && DMZelmot215 && DMZelmot215->AdrsTable) {
            TableCursor cursor(*DMZelmot215->AdrsTable);
            cursor.last();
            recNo = adrsField(cursor, AdrsField::RecNo).asInteger();
        }
        rows->RefreshList(false, true, true);
        rows->SelectRow(rows->FindRowByRecNo(recNo), false, true);
    }
    // Other views are told of an update only for an existing record.
    if (CurrentRecord && rows)
        rows->NotifyRecordsChanged({CurrentRecord->RecNo});
    return 0;
}

// The message is shown, then the first page is made current so the edit can be seen, then the edit
// gets focus with its text selected or the cursor at its end.
void TDataInquiry::ShowInputError(const QString& Message, QLineEdit* Edit, bool SelectAll) {
    AppMessageBox(this, Message, ProductTitle, MessageBoxFlags::Information);
    pgctlData->setCurrentIndex(0);
    Edit->setFocus();
    if (SelectAll)
        Edit->selectAll();
    else
        Edit->setCursorPosition(static_cast<int>(Edit->text().size()));
}

bool TDataInquiry::ValidateInput(bool IsNew) {
    // The code is trimmed before both checks, so outer blanks neither fail the character test nor
    // affect the uniqueness search.
    const QString code = edtCustomCode->text().trimmed();
    if (!code.isEmpty()) {
        if (!TDataInquiryRules::CustomCodeCharactersValid(code)) {
            ShowInputError(TDataInquiryRules::CustomCodeCharactersMessage(), edtCustomCode, true);
            return false;
        }
        const AnsiString key = toAnsi(code);
        // The search runs for a new entry or a changed code, so a record keeping its own code does
        // not find itself.
        if ((IsNew || !CurrentRecord || key != CurrentRecord->CustomCode.text()) && DMZelmot215 &&
            DMZelmot215->AdrsTable) {
            TableCursor cursor(*DMZelmot215->AdrsTable);
            cursor.setIndexName("CustomCode");
            if (cursor.findKey({TableValue(key)})) {
                ShowInputError(TDataInquiryRules::CustomCodeInUseMessage(), edtCustomCode, true);
                return false;
            }
        }
    }
    // The four numbers are checked in PhoneRefusal's order 0..3, and the first refusal stops the
    // check.
    const std::array<QLineEdit*, 4> phones = {edtTel, edtFax, edtPortable1, edtPortable2};
    for (int i = 0; i < 4; ++i) {
        // A new entry passes no stored record, so even an unchanged number is judged.
        const QString refusal = TDataInquiryRules::PhoneRefusal(
            i, phones[i]->text(), IsNew ? nullptr : CurrentRecord.get());
        if (!refusal.isEmpty()) {
            ShowInputError(refusal, phones[i], true);
            return false;
        }
    }
    // A postal code error leaves the text unselected, with the cursor at the end.
    const QString postalRefusal = PostalCodeMessage(CheckPostalCode(edtPos->text()));
    if (!postalRefusal.isEmpty()) {
        ShowInputError(postalRefusal, edtPos, false);
        return false;
    }
    // Length limits are checked before characters, so an overlong field is reported first.
    if (!RefuseOverlongTexts())
        return false;
    return ConfirmKeptCharacters();
}

// The caption comes from a label whose buddy is the control. A joint honorific is named after its
// joint name's caption, and anything else falls back to its page's tab text.
QString TDataInquiry::FieldCaption(const QWidget* Control) const {
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == Control && !label->text().isEmpty())
            return label->text();
    for (std::size_t i = 0; i < cbxJointHonor.size(); ++i)
        if (Control == cbxJointHonor[i])
            return FieldCaption(nmedtJoint[i]) + "の敬称";
    // PageOf gives -1 for a control on no page, and tabText gives an empty string for that index.
    return pgctlData->tabText(PageOf(Control));
}

int TDataInquiry::PageOf(const QWidget* Control) const {
    for (int page = 0; page < pgctlData->count(); ++page)
        if (pgctlData->widget(page)->isAncestorOf(Control))
            return page;
    return -1;
}

// Collects each text stored in CP932 with its control and, for links, its row; withNames also adds
// the Wide name rows.
std::vector<TDataInquiry::StoredText> TDataInquiry::StoredTexts(bool withNames) const {
    std::vector<StoredText> texts;
    // The mapped fields kept as CP932; numbers keep only their digits and names their wide text.
    for (const FieldMapping<TAddressRecord>& row : formMapping_->rows()) {
        if (row.conversion != FieldConversion::Text &&
            row.conversion != FieldConversion::Protected &&
            !(withNames && row.conversion == FieldConversion::Wide))
            continue;
        // A control that is neither a line edit nor a combo box adds nothing.
        auto* control = findChild<QWidget*>(row.control);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            texts.push_back({control, -1, edit->text()});
        else if (const auto* combo = qobject_cast<const QComboBox*>(control))
            texts.push_back({control, -1, combo->currentText()});
    }
    // The memos and link rows are not in the mapping table, so they are added here.
    texts.push_back({mmoNote, -1, mmoNote->toPlainText()});
    texts.push_back({mmoProtectNote, -1, mmoProtectNote->toPlainText()});
    const QStringList links = ExtLinks();
    for (qsizetype row = 0; row < links.size(); ++row)
        texts.push_back({lvExtLink, static_cast<int>(row), links[row]});
    // In the order of the pages, so a message names the fields as the user meets them.
    std::stable_sort(texts.begin(), texts.end(), [this](const StoredText& a, const StoredText& b) {
        // stable_sort keeps the table's order within each page, and a control on no page gets -1
        // and sorts first.
        return PageOf(a.control) < PageOf(b.control);
    });
    return texts;
}

bool TDataInquiry::RefuseOverlongTexts() {
    // Stops at the first field over its limit, in page order.
    for (const StoredText& text : StoredTexts(true)) {
        // Texts whose control gives no line edit are not checked for length here.
        QLineEdit* edit = lineEditOf(*text.control);
        if (!edit)
            continue;
        // A non-zero character limit is tested before the byte limit.
        if (const std::size_t characters = storedCharacterLimit(*edit);
            characters > 0 && StoredNameCharacters(text.text) > characters) {
            refuseOverlong(text, CharacterLimitMessage(FieldCaption(text.control), characters));
            SelectBeyondCharacterLimit(*edit, characters);
            return false;
        }
        const std::size_t limit = storedByteLimit(*text.control);
        // A protected memo is stored as typed, blanks and all; other texts without their outer
        // blanks.
        const bool whole =
            std::find(edtProtectMemo.begin(), edtProtectMemo.end(), edit) != edtProtectMemo.end();
        const std::size_t bytes = whole ? toAnsi(text.text).size() : StoredLineBytes(text.text);
        // A limit of 0 means the field has no byte limit.
        if (limit == 0 || bytes <= limit)
            continue;
        refuseOverlong(text, ByteLimitMessage(FieldCaption(text.control), limit));
        SelectBeyondByteLimit(*edit, limit);
        return false;
    }
    return true;
}

void TDataInquiry::refuseOverlong(const StoredText& text, const QString& message) {
    AppMessageBox(this, message, ProductTitle, MessageBoxFlags::Information);
    // The page is switched after the message so the selection made next can be seen.
    pgctlData->setCurrentIndex(PageOf(text.control));
}

// Each text is checked under its caption, and a refusal's index points back into texts so its
// character can be selected.
bool TDataInquiry::ConfirmKeptCharacters() {
    const std::vector<StoredText> texts = StoredTexts();
    std::vector<TypedText> typed;
    for (const StoredText& text : texts)
        typed.push_back({FieldCaption(text.control), text.text});
    // The leading :: calls the free function of the same name, not this member.
    const std::optional<UnkeptText> refused = ::ConfirmKeptCharacters(this, typed);
    if (!refused)
        return true;
    ShowUnkeptCharacter(texts[refused->index], refused->found);
    return false;
}

void TDataInquiry::ShowUnkeptCharacter(const StoredText& Field, const UnkeptCharacter& Found) {
    pgctlData->setCurrentIndex(PageOf(Field.control));
    // A link row has no text to select, so its row is made current instead.
    if (Field.control == lvExtLink) {
        lvExtLink->setCurrentIndex(extLinks->index(Field.row, 0));
        lvExtLink->setFocus();
        return;
    }
    SelectUnkeptCharacter(Field.control, Found);
}

// Returns 0 once written, 1 when refused after its own message and 9 when writing failed;
// NewRecNo, when given, receives the added record's number.
int TDataInquiry::SaveRecord(bool Update, std::int32_t* NewRecNo) {
    if (!bookOpen()) {
        AppMessageBox(this, TDataInquiryRules::NoBookMessage(), ProductTitle,
                      MessageBoxFlags::Stop);
        return 1;
    }
    try {
        TableCursor cursor(*DMZelmot215->AdrsTable);
        // A new record's add time is cut to whole seconds, and an update replaces it with the
        // stored add time below.
        double added = TruncateToSeconds(currentDateTime());
        if (!Update) {
            // The table's records count, not the rows a narrowed list shows.
            if (TDataInquiryRules::RecordLimitReached(DMZelmot215->AdrsTable->recordCount())) {
                AppMessageBox(this, TDataInquiryRules::LimitMessage(), ProductTitle,
                              MessageBoxFlags::Information);
                return 1;
            }
            // Each non-empty number is looked up by its digits in its own index. The first match
            // asks once: No cancels the save, and Yes skips the remaining numbers.
            if (programState().CheckSameNumber) {
                static constexpr std::array<const char*, 4> indexes = {"Tel", "Fax", "Portable1",
                                                                       "Portable2"};
                const std::array<QLineEdit*, 4> numbers = {edtTel, edtFax, edtPortable1,
                                                           edtPortable2};
                for (int i = 0; i < 4; ++i) {
                    const AnsiString digits = digitsOf(toAnsi(numbers[i]->text()));
                    if (digits.empty())
                        continue;
                    cursor.setIndexName(indexes[i]);
                    if (!cursor.findKey({TableValue(digits)}))
                        continue;
                    if (AppMessageBox(this, TDataInquiryRules::SameNumberQuestion(i), ProductTitle,
                                      MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
                        return 1;
                    break;
                }
            }
            // The index is cleared so the record is appended in natural order.
            cursor.setIndexName("");
            cursor.append();
        } else {
            cursor.setIndexName("");
            // An update finds the record by RecNo in natural order; when it is not found the save
            // is refused with its own message.
            if (!cursor.findKey({TableValue(CurrentRecord->RecNo)})) {
                AppMessageBox(this, TDataInquiryRules::RecordGoneMessage(), ProductTitle,
                              MessageBoxFlags::Stop);
                return 1;
            }
            added = adrsField(cursor, AdrsField::AddDateTime).asDateTime();
            cursor.edit();
        }
        TAddressRecord record = RecordFromForm(true);
        record.AddDateTime = added;
        record.UpdDateTime = currentDateTime();
        // The three codes are not form fields, so a loaded record's codes are carried over, while
        // a new entry keeps those RecordFromForm gives.
        if (CurrentRecord) {
            record.CodeMain = CurrentRecord->CodeMain;
            record.CodeSub = CurrentRecord->CodeSub;
            record.CodeGenre = CurrentRecord->CodeGenre;
        }
        WriteAddressRecord(record, cursor);
        try {
            cursor.post();
        } catch (...) {
            // A refused write is cancelled and reported as a failed save: nothing counts as
            // saved that the book does not hold.
            cursor.cancel();
            return 9;
        }
        TDMZelmot215::FlushAfterPost(cursor);
        if (NewRecNo) {
            // The new record's number is read as the last record in natural order.
            cursor.setIndexName("");
            cursor.last();
            *NewRecNo = adrsField(cursor, AdrsField::RecNo).asInteger();
        }
        // The record is in the book: an input list that cannot be written is told by itself and
        // leaves the save done, so the entry is not taken for unsaved and registered twice.
        TZelmotApplication::RunReporting([this] { AddToHistories(); });
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

// Moves each typed department, post, honorific and keyword to the top of its history, and refills
// only the lists that changed.
void TDataInquiry::AddToHistories() {
    if (!DMZelmot215)
        return;
    struct Entry {
        QComboBox* control;
        THistoryData* history;
        int list; // 0 department, 1 post, 2 honorifics, 3..5 keywords 6..8
    };
    std::vector<Entry> entries = {{cbxDptmnt, DMZelmot215->DptmntHistory.get(), 0},
                                  {cbxPost, DMZelmot215->PostHistory.get(), 1},
                                  {cbxHonor, DMZelmot215->HonorHistory.get(), 2}};
    // Every joint honorific feeds the same honorific history and list 2.
    for (QComboBox* honor : cbxJointHonor)
        entries.push_back({honor, DMZelmot215->HonorHistory.get(), 2});
    for (int k = 0; k < 3; ++k)
        entries.push_back({cbxKeyword[k], DMZelmot215->KeywordHistory[k].get(), 3 + k});
    std::array<bool, 6> changed{};
    for (const Entry& entry : entries) {
        const AnsiString text = toAnsi(entry.control->currentText());
        // Empty text, a missing history or text already at the top is skipped, so saving unchanged
        // values writes nothing.
        if (!entry.history || text.empty() ||
            (entry.history->GetCount() > 0 && entry.history->GetItem(0) == text))
            continue;
        // An earlier copy is removed first so the text appears once, at the top.
        const std::int32_t found = entry.history->IndexOf(text);
        if (found >= 0)
            entry.history->Delete(found);
        entry.history->Insert(0, text, 0);
        entry.history->Save();
        changed[entry.list] = true;
    }
    if (changed[0])
        FillDptmntList();
    if (changed[1])
        FillPostList();
    if (changed[2])
        FillHonorLists();
    for (int k = 0; k < 3; ++k)
        if (changed[3 + k])
            FillKeywordList(k);
}

// Loads the record at Row; when there is no such row, the editor closes without asking.
void TDataInquiry::ReloadAfterSave(int Row) {
    AddressRows* rows = addressRows();
    TAddressRecord record;
    if (rows && rows->ReadRowRecord(Row, record)) {
        LoadRecord(record);
        return;
    }
    SkipConfirm = true;
    close();
}

void TDataInquiry::btnAddClick() {
    const WaitCursor wait;
    // Validation runs as for a new entry even when a record is shown, so the phone numbers are
    // judged without a stored record.
    if (!ValidateInput(true))
        return;
    std::int32_t newRecNo = -1;
    const int answer = SaveRecord(false, &newRecNo);
    if (answer == 9)
        showPlainMessage(TDataInquiryRules::AddError);
    if (answer != 0)
        return;
    AddressRows* rows = addressRows();
    int row = -1;
    if (rows) {
        rows->RefreshList(false, true, true);
        row = rows->FindRowByRecNo(newRecNo);
        rows->SelectRow(row, false, true);
    }
    // After adding: continual add opens a fresh form, a shown record is reloaded, a phone-book
    // result in use takes a new snapshot, and otherwise the editor closes.
    if (!CurrentRecord && chkContinualAdd->isChecked()) {
        SkipConfirm = true;
        bbtnNewClick();
    } else if (CurrentRecord) {
        ReloadAfterSave(row);
    } else if (PhoneBookResults* results = phoneBookResults();
               results && results->CurrentResult() >= 0) {
        TakeSnapshot(true);
    } else {
        SkipConfirm = true;
        close();
    }
}

void TDataInquiry::btnUpdateClick() {
    const WaitCursor wait;
    // Validation runs before the change check, and an unchanged form is not saved.
    if (!CurrentRecord || !ValidateInput(false) || !IsModified())
        return;
    const int answer = SaveRecord(true);
    if (answer == 9)
        showPlainMessage(TDataInquiryRules::UpdateError);
    if (answer != 0)
        return;
    AddressRows* rows = addressRows();
    if (!rows) {
        SkipConfirm = true;
        close();
        return;
    }
    const int old = rows->CurrentRow();
    rows->RefreshList(false, true, true);
    int row = rows->CurrentRow();
    // When the refreshed list has no current row, the old row is used, or the last row if the list
    // became shorter; an empty list gives -1.
    if (row == -1)
        row = old < rows->GetRowCount() ? old : rows->GetRowCount() - 1;
    rows->SelectRow(row, false, true);
    rows->NotifyRecordsChanged({CurrentRecord->RecNo});
    // A record that no longer passes the list's filter has no row to show: the editor closes
    // rather than show the record that took its place.
    ReloadAfterSave(rows->CurrentRow());
}

void TDataInquiry::btnDeleteClick() {
    // The question defaults to No, and nothing is done unless the answer is Yes.
    if (!CurrentRecord || AppMessageBox(this, TDataInquiryRules::DeleteQuestion(), ProductTitle,
                                        MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return;
    const WaitCursor wait;
    const std::int32_t recNo = CurrentRecord->RecNo;
    bool deleted = false;
    try {
        TableCursor cursor(*DMZelmot215->AdrsTable);
        cursor.setIndexName("");
        if (cursor.findKey({TableValue(recNo)})) {
            try {
                // A delete that throws is cancelled and reported below, and the flush still runs.
                cursor.deleteRecord();
                deleted = true;
            } catch (...) {
                cursor.cancel();
            }
            TDMZelmot215::FlushAfterPost(cursor);
        }
    } catch (const std::exception&) {
        deleted = false;
    }
    if (!deleted) {
        // The record is still in the book: say so and keep it on screen.
        AppMessageBox(this, TDataInquiryRules::DeleteFailedMessage(), ProductTitle,
                      MessageBoxFlags::Stop);
        return;
    }
    if (AddressRows* rows = addressRows()) {
        // The same row position is selected again after the refresh.
        const int row = rows->CurrentRow();
        rows->RefreshList(false, true, true);
        rows->SelectRow(row, false, true);
        rows->NotifyRecordsDeleted({recNo});
    }
    SkipConfirm = true;
    close();
}

// Applies a batch change to the shown record. Each Changed flag updates both the control and
// CurrentRecord, so the change check finds no difference afterwards. The slots are: 0 group, 1
// codes, 2 private or company, 3 ignore name, 4 print target, 5 sender, 6..13 keywords, 14 mark
// and 15 color.
void TDataInquiry::ApplyBatchChange(const TAddressRecord& Values,
                                    const std::array<bool, 16>& Changed) {
    if (!CurrentRecord)
        return;
    TAddressRecord& R = *CurrentRecord;
    if (Changed[0]) {
        cbxGroup->setCurrentIndex(Values.Group);
        CurrentGroup = R.Group = Values.Group;
    }
    if (Changed[1]) {
        edtJisCode->setText(toWide(Values.JisCode.text()));
        lblKajoCode->setText(toWide(Values.KajoCode.text()));
        R.JisCode = Values.JisCode;
        R.KajoCode = Values.KajoCode;
    }
    if (Changed[2]) {
        (Values.PrivCorp ? sbtnPriv : sbtnCorp)->setChecked(true);
        UpdatePrivCorpState();
        R.PrivCorp = Values.PrivCorp;
    }
    if (Changed[3]) {
        chkIgnoreName->setChecked(Values.IgnoreName);
        R.IgnoreName = Values.IgnoreName;
    }
    if (Changed[4]) {
        sbtnPrintTarget->setChecked(Values.PrintTarget == 1);
        sbtnPrintException->setChecked(Values.PrintTarget == 2);
        R.PrintTarget = Values.PrintTarget;
    }
    if (Changed[5]) {
        // A sender missing from the combo leaves the combo and SenderRecNo as they were, while the
        // record still takes the new value.
        const int index = cbxSender->findData(Values.Sender);
        if (index >= 0) {
            cbxSender->setCurrentIndex(index);
            SenderRecNo = Values.Sender;
        }
        R.Sender = Values.Sender;
    }
    for (int k = 0; k < 8; ++k) {
        if (!Changed[6 + k])
            continue;
        const QString text = toWide(Values.Keyword[k].text());
        // Keywords 0..4 go to the edits, and keywords 5..7 to combos 0..2.
        if (k < 5)
            edtKeyword[k]->setText(text);
        else
            cbxKeyword[k - 5]->setEditText(text);
        R.Keyword[k] = Values.Keyword[k];
    }
    if (Changed[14]) {
        // Index 0 is the empty entry: a mark found at SymbolMarks i is entry i+1, and an unknown
        // mark falls back to 0.
        int index = 0;
        for (std::size_t i = 0; i < SymbolMarks.size() && !Values.SymbolMark.empty(); ++i)
            if (ansiFromUtf8(SymbolMarks[i]) == Values.SymbolMark.text())
                index = static_cast<int>(i) + 1;
        cbxSymbolMark->setCurrentIndex(index);
        R.SymbolMark = Values.SymbolMark;
    }
    if (Changed[15]) {
        SetSymbolColor(static_cast<COLORREF>(Values.SymbolColor));
        R.SymbolColor = Values.SymbolColor;
    }
    // The update time is set on every call, with StampText's leading blank dropped.
    edtUpdDateTime->setText(TDataInquiryRules::StampText(Values.UpdDateTime).mid(1));
    R.UpdDateTime = Values.UpdDateTime;
}

// Texts indexed by copy-item id; slot 0 stays empty here and CopyValues fills it.
std::array<QString, CopyItemCount> TDataInquiry::CopyTexts() const {
    const auto memo = [](const QPlainTextEdit* edit) {
        // Line breaks in the memos become tabs so each memo stays within one clipboard line.
        return edit->toPlainText().replace('\n', '\t');
    };
    std::array<QString, CopyItemCount> v;
    v[1] = TrimBlanks(edtCustomCode->text());
    v[2] = TrimBlanks(edtEnvMyNumber->text());
    v[3] = TrimBlanks(edtTel->text());
    v[4] = chkMainNumber->isChecked() ? QString("代表") : QString();
    v[5] = TrimBlanks(edtFax->text());
    v[6] = TrimBlanks(edtPubDate->text());
    v[7] = TrimBlanks(edtPortable1->text());
    v[8] = TrimBlanks(edtPortable2->text());
    v[9] = TrimBlanks(edtPos->text());
    v[10] = TrimBlanks(edtTdfkn->text());
    v[11] = TrimBlanks(edtAdrs1->text());
    v[12] = TrimBlanks(edtAdrs2->text());
    v[13] = TrimBlanks(edtAdrs3->text());
    // The full address joins the four trimmed parts with no separator.
    v[14] = v[10] + v[11] + v[12] + v[13];
    v[15] = TrimBlanks(edtAdrsKana->text());
    v[16] = TrimBlanks(edtJisCode->text());
    v[17] = TrimBlanks(edtMyNumber->text());
    v[18] = TrimBlanks(nmedtCorpKanji->text());
    v[19] = TrimBlanks(edtCorpKana->text());
    v[20] = TrimBlanks(cbxDptmnt->currentText());
    v[21] = TrimBlanks(cbxPost->currentText());
    v[22] = TrimBlanks(edtEmployeeNo->text());
    v[23] = TrimBlanks(nmedtNameKanji->text());
    v[24] = TrimBlanks(nmedtNameKana->text());
    v[25] = TrimBlanks(cbxHonor->currentText());
    v[26] = TrimBlanks(edtURL->text());
    v[27] = TrimBlanks(edtEMail1->text());
    v[28] = TrimBlanks(edtEMail2->text());
    for (int i = 0; i < 5; ++i) {
        v[29 + i] = TrimBlanks(nmedtJoint[i]->text());
        v[34 + i] = TrimBlanks(cbxJointHonor[i]->currentText());
        v[39 + i] = TrimBlanks(edtJointMyNumber[i]->text());
    }
    v[44] = cbxJointOwner->currentText();
    v[45] = sbtnPrintTarget->isChecked()      ? "印刷対象"
            : sbtnPrintException->isChecked() ? "印刷除外"
                                              : "指定なし";
    v[46] = cbxSender->currentText();
    for (int i = 0; i < 5; ++i)
        v[47 + i] = TrimBlanks(edtKeyword[i]->text());
    for (int i = 0; i < 3; ++i)
        v[52 + i] = TrimBlanks(cbxKeyword[i]->currentText());
    v[55] = memo(mmoNote);
    for (int i = 0; i < 10; ++i)
        v[56 + i] = TrimBlanks(edtProtectMemo[i]->text());
    v[66] = memo(mmoProtectNote);
    v[67] = ExtLinks().join('\t');
    v[68] = cbxSymbolMark->currentIndex() > 0 ? cbxSymbolMark->currentText() : QString();
    // The time stamp items stay empty for a new entry.
    if (CurrentRecord) {
        v[69] = stampPart(CurrentRecord->AddDateTime, "yyyy/MM/dd");
        v[70] = stampPart(CurrentRecord->AddDateTime, "HH:mm:ss");
        v[71] = stampPart(CurrentRecord->UpdDateTime, "yyyy/MM/dd");
        v[72] = stampPart(CurrentRecord->UpdDateTime, "HH:mm:ss");
    }
    return v;
}

std::array<AnsiString, CopyItemCount> TDataInquiry::CopyValues() const {
    const ProgramState& state = programState();
    const std::array<QString, CopyItemCount> texts = CopyTexts();
    std::array<AnsiString, CopyItemCount> v;
    for (int id = 0; id < CopyItemCount; ++id)
        v[id] = toAnsi(texts[id]);
    // The group's name is copied as the book stores it.
    v[0] = CurrentGroup > 0 ? state.GroupNames.at(CurrentGroup) : AnsiString();
    // Without protected access, protected items become asterisks, one per byte.
    if (!state.ProtectedDataAccessible())
        for (int id = 0; id < CopyItemCount; ++id)
            if (TDataInquiryRules::IsProtectedCopyItem(id))
                v[id] = TDataInquiryRules::MaskedValue(v[id]);
    return v;
}

std::vector<UnkeptField> TDataInquiry::CopiedUnkeptCharacters() const {
    const std::array<QString, CopyItemCount> texts = CopyTexts();
    const bool masked = !programState().ProtectedDataAccessible();
    std::vector<UnkeptField> fields;
    // Only ticked items are checked, in the copy order.
    for (const TCopyItemEntry& entry : CopyItemOrder) {
        if (!entry.Copy || (masked && TDataInquiryRules::IsProtectedCopyItem(entry.TableIndex)))
            continue;
        if (std::optional<UnkeptField> field =
                UnkeptFieldOf(QString::fromUtf8(CopyItems.at(entry.TableIndex).Caption),
                              texts.at(entry.TableIndex)))
            fields.push_back(std::move(*field));
    }
    return fields;
}

void TDataInquiry::btnCopyClick() {
    {
        // The wait cursor's scope ends before the message, so the message box shows the normal
        // cursor.
        const WaitCursor wait;
        const AnsiString text =
            TDataInquiryRules::CopyText(CopyValues(), CopyItemOrder, LastReturn);
        // The CP932 text is widened again for the clipboard, so characters CP932 could not hold
        // arrive replaced, and the message below lists them.
        QGuiApplication::clipboard()->setText(toWide(text));
    }
    const std::vector<UnkeptField> unkept = CopiedUnkeptCharacters();
    if (!unkept.empty())
        AppMessageBox(this, TDataInquiryRules::CopiedUnkeptMessage(UnkeptFieldLines(unkept)),
                      ProductTitle, MessageBoxFlags::Information);
}

void TDataInquiry::bbtnCopySettingClick() {
    TCopyItemSet dialog(this);
    {
        const WaitCursor wait;
        CenterFormOnOwner(&dialog, this);
        // The items are set while the wait cursor shows, and the dialog runs after it ends.
        dialog.SetItems(CopyItemOrder, LastReturn);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog changes the order and the line-break setting.
    dialog.GetItems(CopyItemOrder, LastReturn);
    SaveCopyItemSettings();
}

void TDataInquiry::SaveCopyItemSettings() {
    // Three keys are written under Section, and ReadCopyItems reads the first two back.
    IniFile ini(programSettingsFile());
    ini.WriteString(TDataInquiryRules::Section, "CopyItemIndex",
                    TDataInquiryRules::CopyItemIndexText(CopyItemOrder));
    ini.WriteString(TDataInquiryRules::Section, "CopyItemCopy",
                    TDataInquiryRules::CopyItemCopyText(CopyItemOrder));
    ini.WriteBool(TDataInquiryRules::Section, "LastReturn", LastReturn);
}
