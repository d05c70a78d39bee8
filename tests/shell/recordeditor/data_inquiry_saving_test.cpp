/*
 * Drives the record editor on an address book opened by the record-editor fixture, through its
 * buttons, edits, keys and menus. It checks what reaches the stored table, the list window and the
 * clipboard. Tests open the editor with inquire(row) for a listed row or newEntry() for a blank
 * entry, change controls, click 登録, 変更 or 削除, and read records back by record number with
 * stored(n) and storedCount(). Message boxes are scripted in order, with their texts and answers,
 * by ScriptedMessageBoxes, and modal dialogs are answered by WhenModal. The last fixture runs with
 * no book open and destroys modeless windows itself.
 */
#include "shell/recordeditor/data_inquiry.h"

#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/modeless_windows.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/input_list.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/num_edit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/data/history_data.h"
#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "platform/ini_file.h"
#include "shell/books/group_edit.h"
#include "shell/recordeditor/copy_item_set.h"
#include "tests/shell/recordeditor/record_editor_fixture.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace {

class RecordEditorSaving : public RecordEditorFixture {};

// Splits one clipboard line with the project's own field splitter, which removes quotes, into at
// most 80 fields. Trailing empty fields are then dropped, so a count holds only when the last
// copied value is not empty.
QStringList csvFields(const QString& line) {
    std::array<AnsiString, 80> fields;
    fields[0] = toAnsi(line);
    // The whole line goes into the first slot; SplitFields spreads it over the array.
    SplitFields(fields, SplitMode::QuotedUnquote, AnsiString::fromAscii(","));
    QStringList result;
    for (const AnsiString& field : fields)
        result << toWide(field);
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

} // namespace

TEST_F(RecordEditorSaving, CtrlIShowsTheRowAndWalksTheList) {
    addNamedRecords(3);
    reload();
    TDataInquiry& editor = inquire(1);
    EXPECT_EQ(editor.windowTitle(), "アドレス帳情報照会");
    EXPECT_EQ(editor.edtCustomCode->text(), "C2");
    EXPECT_EQ(editor.nmedtCorpKanji->text(), "会社2");
    EXPECT_EQ(editor.lblNowRec->text(), "2");
    EXPECT_EQ(editor.lblTotalRec->text(), "3");
    EXPECT_EQ(window->actInquiry->shortcut(), QKeySequence("Ctrl+I"));
    // Moving also moves the list's current row and selection to the shown record.
    editor.sbtnMoveRecordClick(2);
    EXPECT_EQ(editor.edtCustomCode->text(), "C3");
    EXPECT_EQ(window->Book.CurrentRow(), 2);
    EXPECT_EQ(window->Book.SelectedRows(), QList<int>{2});
    // Ctrl+I on the row already shown only brings the editor forward.
    editor.edtAdrs3->setText("typed");
    EXPECT_EQ(&inquire(2), &editor);
    EXPECT_EQ(editor.edtAdrs3->text(), "typed");
    editor.sbtnMoveRecordClick(0);
    EXPECT_EQ(editor.edtCustomCode->text(), "C1");
}

// Registering stores trimmed values, with the postal code kept as its digits. The kanji name keeps
// its inner full-width space but loses its outer blanks, and My Number is stored encrypted with
// the field key. The note is stored as one entry per line, and the add time comes from the
// fixture's clock to the second. Afterwards 変更 writes only real changes, and 削除 asks with No as
// the default before removing the row.
TEST_F(RecordEditorSaving, RegisteringChangingAndDeletingPersist) {
    TDataInquiry& editor = newEntry();
    EXPECT_EQ(editor.windowTitle(), "アドレス帳情報登録");
    editor.edtCustomCode->setText("NEW-1");
    // Outer blanks of the telephone are dropped before storing.
    editor.edtTel->setText(" 03-1111-2222 ");
    editor.edtPos->setText("123-4567");
    editor.nmedtNameKanji->setText("  鈴木　一郎 ");
    editor.edtMyNumber->setText("123456789018");
    editor.mmoNote->setPlainText("一行目\n二行目");
    editor.AddExtLink("https://example.jp/");
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    std::optional<TAddressRecord> record = stored(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(toWide(record->CustomCode.text()), "NEW-1");
    EXPECT_EQ(toWide(record->Pos.text()), "1234567");
    EXPECT_EQ(DecodeWideText(record->NameKanji.text()), "鈴木　一郎");
    EXPECT_EQ(toWide(DecryptText(record->MyNumber.text(), FieldKeyText())), "123456789018");
    ASSERT_TRUE(record->Note);
    EXPECT_EQ(record->Note->size(), 2u);
    EXPECT_EQ(record->AddDateTime, TruncateToSeconds(dateTimeFromQDateTime(clock.now())));
    // Nothing to carry on with: the editor closed and the list selects the new row.
    EXPECT_EQ(TDataInquiry::Find(), nullptr);
    EXPECT_EQ(window->Book.GetRowCount(), 1);
    EXPECT_EQ(window->Book.SelectedRows(), QList<int>{0});

    TDataInquiry& shown = inquire(0);
    EXPECT_EQ(shown.edtPos->text(), "123-4567");
    const double firstUpdate = record->UpdDateTime;
    // "変更" on an unchanged record writes nothing.
    QTest::mouseClick(shown.btnUpdate, Qt::LeftButton);
    // The update time proves nothing was written.
    EXPECT_EQ(stored(1)->UpdDateTime, firstUpdate);
    // The later clock moves the update time on, while the add time stays the registration time
    // read from the fixture's clock.
    FixedClock later(QDateTime(QDate(2026, 1, 3), QTime(4, 5, 6)));
    shown.edtAdrs3->setText("ビル５階");
    QTest::mouseClick(shown.btnUpdate, Qt::LeftButton);
    record = stored(1);
    EXPECT_EQ(toWide(record->Adrs3.text()), "ビル５階");
    EXPECT_EQ(record->AddDateTime, TruncateToSeconds(dateTimeFromQDateTime(clock.now())));
    EXPECT_NE(record->UpdDateTime, firstUpdate);
    EXPECT_EQ(shown.CurrentRecord->UpdDateTime, record->UpdDateTime);
    EXPECT_FALSE(shown.IsModified());

    // Deleting after a Yes removes the stored record and the list row, and closes the editor.
    ScriptedMessageBoxes boxes;
    boxes.expect("このデータを削除します  \r\nよろしいですか？  ", MessageBoxResult::Yes);
    QTest::mouseClick(shown.btnDelete, Qt::LeftButton);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
    EXPECT_EQ(TDataInquiry::Find(), nullptr);
    EXPECT_EQ(window->Book.GetRowCount(), 0);
}

// A refused write shows its error as an application box and leaves both the typed value and the
// stored record unchanged.
TEST_F(RecordEditorSaving, ARefusedWriteKeepsTheEntryAndItsData) {
    addNamedRecords(1);
    reload();
    TDataInquiry& editor = inquire(0);
    editor.edtAdrs1->setText("変更後");
    // The table now refuses every write, so the update fails on purpose.
    DMZelmot215->AdrsTable->setPostsRefused(true);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("update error");
        QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
        EXPECT_TRUE(boxes.requests().at(0).applicationBox);
    }
    EXPECT_EQ(editor.edtAdrs1->text(), "変更後");
    EXPECT_EQ(toWide(stored(1)->Adrs1.text()), "");

    // The save question: a failed save answers 9 and the window stays open.
    programState().AutoSaveOnClose = true;
    // With both options on, closing asks the three-way question. Yes tries to save, the save
    // fails, and close returns false.
    programState().ConfirmBeforeSave = true;
    {
        ScriptedMessageBoxes boxes;
        boxes
            .expect(
                "照会中のデータが変更されています  \r\n\r\nアドレス帳に保存する場合は「はい」  \r\n"
                "破棄する場合は「いいえ」  \r\n中止する場合は「キャンセル」  \r\n\r\n"
                "を押してください  ",
                MessageBoxResult::Yes)
            .expect("update error");
        EXPECT_FALSE(editor.close());
    }
    EXPECT_EQ(TDataInquiry::Find(), &editor);
    EXPECT_EQ(editor.edtAdrs1->text(), "変更後");
    DMZelmot215->AdrsTable->setPostsRefused(false);
    {
        ScriptedMessageBoxes boxes;
        // Once writes are accepted again, the same question answered Yes saves the change, and the
        // window closes.
        boxes.expect(TDataInquiryRules::SaveQuestion(true), MessageBoxResult::Yes);
        EXPECT_TRUE(editor.close());
    }
    EXPECT_EQ(toWide(stored(1)->Adrs1.text()), "変更後");
}

// The checks run in this order, and each stops the save with its own box: a code used by another
// record, code characters, fax characters, postal code length, then postal code characters.
TEST_F(RecordEditorSaving, InputChecksStopTheSave) {
    addNamedRecords(2);
    reload();
    TDataInquiry& editor = inquire(1);
    // Its own unchanged code is not looked up; another record's code is in use.
    EXPECT_TRUE(editor.ValidateInput(false));
    // The code of the first record is now typed into the second.
    editor.edtCustomCode->setText("C1");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TDataInquiryRules::CustomCodeInUseMessage());
        EXPECT_FALSE(editor.ValidateInput(false));
        EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::Information);
    }
    editor.edtCustomCode->setText("ｶﾅ");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("顧客コードは、以下の半角文字で入力してください  \r\n　　英数字  \r\n"
                     "　　スペース  \r\n　　ハイフン（ - ）  \r\n　　スラッシュ（ / ）  ");
        EXPECT_FALSE(editor.ValidateInput(false));
    }
    editor.edtCustomCode->setText("C2");
    // The fax lies on the first page; a refused number brings the editor back to page 0.
    editor.pgctlData->setCurrentIndex(2);
    editor.edtFax->setText("(03)1234");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("FAX番号は半角数字かハイフンのみが有効です  ");
        EXPECT_FALSE(editor.ValidateInput(false));
    }
    EXPECT_EQ(editor.pgctlData->currentIndex(), 0);
    editor.edtFax->clear();
    // Four digits is not a length a postal code may have.
    editor.edtPos->setText("1234");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("正しい桁数の郵便番号を入力してください  ");
        EXPECT_FALSE(editor.ValidateInput(false));
    }
    // The right digit count with a character other than a hyphen between them is refused by the
    // character check.
    editor.edtPos->setText("123ー4567");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("正しい郵便番号を入力してください  ");
        EXPECT_FALSE(editor.ValidateInput(false));
    }
}

// The numbers are stored as their digits, eleven at most (a postal code seven): the edits take
// what is typed or pasted whole, and 登録 refuses a number its field cannot hold with the
// number's message, so nothing is stored cut short into someone else's number.
TEST_F(RecordEditorSaving, NumbersTheTableCannotHoldWholeAreRefusedNotCut) {
    // The loop uses both typing and pasting on several edits.
    TDataInquiry& editor = newEntry();
    QApplication::setActiveWindow(&editor);
    editor.nmedtNameKanji->setText("番号　太郎");
    struct Case {
        QLineEdit* edit;
        QString typed;
        bool pasted;
        QString message;
    };
    const Case cases[] = {
        {editor.edtPortable1, "0312345678901", false, "携帯番号は数字11桁までが有効です  "},
        {editor.edtTel, "010-1-212-555-0100", false, "電話番号は数字11桁までが有効です  "},
        {editor.edtFax, "03-1234-5678-90", true, "FAX番号は数字11桁までが有効です  "},
        {editor.edtPortable2, "090-1234-56789", true, "携帯番号は数字11桁までが有効です  "},
        {editor.edtPos, "123-45678", true, "正しい桁数の郵便番号を入力してください  "},
        // Digits the field holds that no number of Japan has, which the import would not bring
        // back as they were saved.
        {editor.edtTel, "03-1234-56789", false,
         "電話番号は03で始まる番号では数字10桁までが有効です  "},
        {editor.edtFax, "0120-123-4567", true,
         "FAX番号は01で始まる番号では数字10桁までが有効です  "},
        {editor.edtTel, "12345678901", false,
         "電話番号は市外局番の無い番号では数字8桁までが有効です  "},
        {editor.edtPortable1, "81312345678", true,
         "携帯番号は市外局番の無い番号では数字8桁までが有効です  "},
        {editor.edtPortable2, "001-123-4567", false, "携帯番号は国内の番号のみが有効です  "},
    };
    // Each number is typed or pasted into a cleared edit while another page is shown. 登録 must then
    // show exactly the one expected box, store nothing, return to page 0 and put focus on that
    // edit with its text unchanged.
    for (const Case& c : cases) {
        const std::string name = c.edit->objectName().toStdString();
        c.edit->clear();
        c.edit->setFocus();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            c.edit->paste();
        } else {
            QTest::keyClicks(c.edit, c.typed);
        }
        // The edit takes the whole number; no length limit cuts it before the check.
        EXPECT_EQ(c.edit->text(), c.typed) << name << ": taken whole";
        // A page other than the number's own is shown, so the return to page 0 can be seen.
        editor.pgctlData->setCurrentIndex(1);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
            EXPECT_EQ(boxes.requests().size(), 1u) << name;
        }
        EXPECT_EQ(storedCount(), 0) << name;
        EXPECT_EQ(editor.pgctlData->currentIndex(), 0) << name;
        EXPECT_EQ(QApplication::focusWidget(), c.edit) << name;
        EXPECT_EQ(c.edit->text(), c.typed) << name;
        c.edit->clear();
    }
    // Eleven digits fit, with end blanks and hyphens beyond the thirteen characters of old.
    editor.edtTel->setText(" 090-1234-5678 ");
    editor.edtPortable1->setText("0-9-0-1-2-3-4-5-6-7-8");
    editor.edtPos->setText("123-4567");
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    // Only the digits are stored: the trimmed telephone and the hyphenated portable each give 11
    // digits, and the postal code gives 7.
    EXPECT_EQ(stored(1)->Tel.text().bytes(), "09012345678");
    EXPECT_EQ(stored(1)->Portable1.text().bytes(), "09012345678");
    EXPECT_EQ(stored(1)->Pos.text().bytes(), "1234567");
}

// Earlier editors saved any digits the field holds: a record keeps such a number when its other
// fields are changed, rather than every later save being refused until the number is changed;
// a number the user changes is checked.
TEST_F(RecordEditorSaving, AStoredNumberTheCheckWouldRefuseIsKeptWhenOtherFieldsAreUpdated) {
    // Both stored numbers break today's rules: 11 digits with no area code, and 11 digits starting
    // with 03.
    addRecord([](TableCursor& c) {
        setText(c, AdrsField::Tel, "12345678901");
        setText(c, AdrsField::Fax, "03123456789");
    });
    reload();
    TDataInquiry& editor = inquire(0);
    editor.edtAdrs3->setText("ビル５階");
    QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
    EXPECT_EQ(toWide(stored(1)->Adrs3.text()), "ビル５階");
    EXPECT_EQ(stored(1)->Tel.text().bytes(), "12345678901");
    EXPECT_EQ(stored(1)->Fax.text().bytes(), "03123456789");

    // Ten digits without an area code is more than the 8 allowed. The number was changed, so it is
    // checked, and the stored one is kept.
    editor.edtTel->setText("1234567890");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("電話番号は市外局番の無い番号では数字8桁までが有効です  ");
        QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_EQ(stored(1)->Tel.text().bytes(), "12345678901");
}

// The typed numbers match the stored ones by digits, hyphens aside. One question is expected even
// though the portable number matches too, and it names the fax.
TEST_F(RecordEditorSaving, TheSameNumberQuestionNamesTheFax) {
    const std::int32_t existing = addRecord([](TableCursor& c) {
        setText(c, AdrsField::Fax, "0311112222");
        setText(c, AdrsField::Portable1, "09011112222");
    });
    reload();
    programState().CheckSameNumber = true;
    TDataInquiry& editor = newEntry();
    editor.edtFax->setText("03-1111-2222");
    editor.edtPortable1->setText("090-1111-2222");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("既に同一のFAX番号のデータが登録されています  \r\n登録しますか？  ",
                     MessageBoxResult::No);
        // Answering No stops the save, and SaveRecord returns 1.
        EXPECT_EQ(editor.SaveRecord(false), 1);
    }
    EXPECT_EQ(storedCount(), 1);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("既に同一のFAX番号のデータが登録されています  \r\n登録しますか？  ",
                     MessageBoxResult::Yes);
        std::int32_t recNo = 0;
        // Answering Yes saves, returns 0 and gives back the new record number, which here is one
        // past the existing record.
        EXPECT_EQ(editor.SaveRecord(false, &recNo), 0);
        EXPECT_EQ(recNo, existing + 1);
    }
    EXPECT_EQ(storedCount(), 2);
}

// IsModified compares by each field's own rule. Hyphens in a number, outer blanks of the code, and
// letter case of a link path are no change. A digit, the letter case of the code, a different My
// Number or a different print choice is a change.
TEST_F(RecordEditorSaving, ChangeCheckFollowsItsRules) {
    addRecord([](TableCursor& c) {
        setText(c, AdrsField::Tel, "0312345678");
        setText(c, AdrsField::CustomCode, "C1");
        adrsField(c, AdrsField::MyNumber)
            .setString(EncryptText(AnsiString::fromAscii("123456789018"), FieldKeyText()));
        adrsField(c, AdrsField::ExtLink).setString(AnsiString::fromAscii("/tmp/Report.pdf\r\n"));
        adrsField(c, AdrsField::PrintTarget).setInteger(1);
    });
    reload();
    TDataInquiry& editor = inquire(0);
    EXPECT_FALSE(editor.IsModified());
    struct Case {
        const char* what;
        std::function<void()> change;
        bool modified;
    } cases[] = {
        {"hyphens only", [&] { editor.edtTel->setText("031-234-5678"); }, false},
        {"another digit", [&] { editor.edtTel->setText("03-1234-5679"); }, true},
        {"outer blanks", [&] { editor.edtCustomCode->setText(" C1 "); }, false},
        {"letter case of the code", [&] { editor.edtCustomCode->setText("c1"); }, true},
        {"same My Number", [&] { editor.edtMyNumber->setText("123456789018"); }, false},
        {"My Number", [&] { editor.edtMyNumber->setText("123456789010"); }, true},
        {"link in other case", [&] { editor.extLinks->item(0, 1)->setText("/TMP/report.PDF"); },
         false},
        {"exclusion instead of print",
         [&] {
             editor.sbtnPrintTarget->setChecked(false);
             editor.sbtnPrintException->setChecked(true);
         },
         true},
        {"no print target", [&] { editor.sbtnPrintTarget->setChecked(false); }, true},
    };
    // The stored row is loaded again after each case, so every change is judged against the stored
    // record alone.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(editor.IsModified(), c.modified) << c.what;
        TAddressRecord record;
        ASSERT_TRUE(window->ReadRowRecord(0, record));
        editor.LoadRecord(record);
    }
}

// bbtnEditListClick(1) opens the input list on the post history, which shows the one entry added
// to it.
TEST_F(RecordEditorSaving, ListButtonsOpenTheListEditorOnTheirList) {
    DMZelmot215->PostHistory->Add(toAnsi(QStringLiteral("課長")), 0);
    TDataInquiry& editor = newEntry();
    QStringList shown;
    WhenModal<TInputList> list([&](TInputList& dialog) {
        for (int i = 0; i < dialog.lbxList->count(); ++i)
            shown << dialog.lbxList->item(i)->text();
        dialog.reject();
    });
    editor.bbtnEditListClick(1);
    EXPECT_EQ(shown, QStringList{"課長"});
}

// By the keyboard alone: Enter in the honorific moves on to 登録, one more Enter stores the entry
// once.
TEST_F(RecordEditorSaving, EnterReachesRegisterAndOneMoreEnterStoresTheEntryOnce) {
    // The walk counts Enters from the honorific field to the register button and the presses that
    // store; each is expected to be one.
    TDataInquiry& editor = newEntry();
    editor.nmedtNameKanji->setText("鈴木　一郎");
    const EnterWalk walk = walkByEnterToButton(editor, *editor.cbxHonor, *editor.btnAdd);
    EXPECT_EQ(walk.entersToButton, 1) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(DecodeWideText(stored(1)->NameKanji.text()), "鈴木　一郎");
}

// Using a history entry moves it to the front, keeps the count at 4 without a duplicate, and
// writes the file, as the reread copy shows.
TEST_F(RecordEditorSaving, HistoriesPutTheUsedTextFirst) {
    THistoryData& departments = *DMZelmot215->DptmntHistory;
    for (const char* name : {"総務部", "営業部", "経理部", "開発部"})
        departments.Add(toAnsi(QString::fromUtf8(name)), 0);
    ASSERT_TRUE(departments.Save());
    TDataInquiry& editor = newEntry();
    editor.sbtnCorp->click();
    editor.cbxDptmnt->setEditText("開発部");
    // The department text comes from the edited combo, here the last of the four entries.
    editor.AddToHistories();
    EXPECT_EQ(toWide(departments.GetItem(0)), "開発部");
    EXPECT_EQ(departments.GetCount(), 4);
    THistoryData reread(departments.FileName(), false, departments.ItemSize());
    reread.Load();
    EXPECT_EQ(toWide(reread.GetItem(0)), "開発部");
    EXPECT_EQ(editor.cbxDptmnt->itemText(0), "開発部");
    // Already first: the file is left alone.
    QFile::remove(departments.FileName());
    // The removed file stays absent, which shows nothing was written when the entry was already
    // first.
    editor.AddToHistories();
    EXPECT_FALSE(QFile::exists(departments.FileName()));
}

// An input list is written after the record is in the book: when its file cannot be written
// (here a plain file stands where its folder should be), the list's own message says so and the
// registration counts as done, so the user does not register the entry a second time.
TEST_F(RecordEditorSaving, AnInputListThatCannotBeWrittenLeavesTheRegistrationDone) {
    // The department history is pointed at a path whose folder is a plain file, so its save must
    // fail.
    QTemporaryDir folder;
    const QString plainFile = folder.filePath("plain");
    QFile plain(plainFile);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString listFile = plainFile + "/Dptmnt.mtd";
    auto unwritable = std::make_unique<THistoryData>(listFile, true, 100);
    unwritable->Load();
    std::swap(DMZelmot215->DptmntHistory, unwritable);
    // The deleter swaps the history back when the test ends, even when an ASSERT returns early;
    // `this` only gives the handle a non-null value and is never deleted.
    const std::unique_ptr<void, std::function<void(void*)>> restore(
        this, [&unwritable](void*) { std::swap(DMZelmot215->DptmntHistory, unwritable); });

    TDataInquiry& editor = newEntry();
    editor.sbtnCorp->click();
    editor.nmedtNameKanji->setText("鈴木　一郎");
    editor.cbxDptmnt->setEditText("開発部");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("データが書き込めませんでした\r\n" + listFile);
        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(TDataInquiry::Find(), nullptr);
    EXPECT_EQ(window->Book.GetRowCount(), 1);
}

// A batch change shows the changed values and the new update time. The editor still counts itself
// as unmodified afterwards.
TEST_F(RecordEditorSaving, ABatchChangeLeavesTheEntryUnchanged) {
    addNamedRecords(1);
    reload();
    TDataInquiry& editor = inquire(0);
    TAddressRecord values;
    values.Keyword[2] = toAnsi("新しい値");
    values.UpdDateTime = 46000.5;
    // Only flag 8 is set; the third keyword and the update time are expected to show the new
    // values.
    std::array<bool, 16> changed{};
    changed[8] = true;
    editor.ApplyBatchChange(values, changed);
    EXPECT_EQ(editor.edtKeyword[2]->text(), "新しい値");
    EXPECT_EQ(editor.edtUpdDateTime->text(), "2025/12/09 12:00:00");
    EXPECT_FALSE(editor.IsModified());
}

// Copies the shown record as one CSV line. Values are quoted where needed, note breaks become
// tabs, the add and update stamps are split into date and time fields, and My Number appears
// decrypted until the admin rules mask it.
TEST_F(RecordEditorSaving, ClipboardCopyOfTheShownEntry) {
    addRecord([](TableCursor& c) {
        setText(c, AdrsField::CorpKanji, "株式会社A,B");
        setText(c, AdrsField::Note, "一行目\r\n二行目\r\n");
        adrsField(c, AdrsField::MyNumber)
            .setString(EncryptText(AnsiString::fromAscii("123456789018"), FieldKeyText()));
        adrsField(c, AdrsField::UpdDateTime).setDateTime(46000.5);
        adrsField(c, AdrsField::AddDateTime).setDateTime(45000.25);
    });
    reload();
    TDataInquiry& editor = inquire(0);
    editor.btnCopyClick();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.endsWith("2025/12/09,12:00:00\r\n"));
    const QStringList fields = csvFields(text.chopped(2));
    // This count of 73 holds because the last value, the update time, is not empty.
    ASSERT_EQ(fields.size(), 73);
    EXPECT_EQ(fields[18], "株式会社A,B");
    // The note as shown, each line ended by its break, every break a TAB.
    EXPECT_EQ(fields[55], "一行目\t二行目\t");
    EXPECT_EQ(fields[17], "123456789018");
    EXPECT_EQ(fields[69], "2023/03/15");
    EXPECT_EQ(fields[70], "06:00:00");

    // With an admin password set and admin mode off, the protected My Number is masked with one
    // star per digit.
    programState().AdminPassword = AnsiString::fromAscii("admin");
    programState().AdminMode = false;
    editor.btnCopyClick();
    EXPECT_EQ(csvFields(QGuiApplication::clipboard()->text().chopped(2))[17], QString(12, '*'));

    // A new entry: the four date and time values are empty; 72 commas without quoted values.
    TDataInquiry& blank = newEntry();
    // A new entry has no stamps, so the line ends in empty fields and still holds 72 commas.
    blank.btnCopyClick();
    const QString empty = QGuiApplication::clipboard()->text();
    EXPECT_EQ(empty.count(','), 72);
    EXPECT_TRUE(empty.endsWith(",,,\r\n"));
}

// Characters outside Shift JIS are copied as ? and named in an information box, with their code
// points, in copy order. An item left out of the copy is not named, and nothing replaced means no
// box.
TEST_F(RecordEditorSaving, ClipboardCopyNamesTheItemsWhoseCharactersBecameQuestionMarks) {
    addRecord([](TableCursor& c) {
        adrsField(c, AdrsField::NameKanji).setString(EncodeWideText("𠮷田"));
        setText(c, AdrsField::CorpKanji, "会社");
    });
    reload();
    TDataInquiry& editor = inquire(0);
    editor.edtKeyword[0]->setText("😀メモ");
    // The box starts with this text, followed by one line per replaced character.
    const QString told =
        "クリップボードにコピーしました  \r\n\r\n次の項目の文字はシフトJISにないため、"
        "→の右の文字に置き換えてコピーしました  \r\n\r\n";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(
            told + "　　名前漢字：𠮷（U+20BB7）→「?」  \r\n　　キーワード１：😀（U+1F600）→「?」  ");
        editor.btnCopyClick();
        EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::Information);
    }
    // Fields 23 and 47 hold the kanji name and the first keyword; fields holding only Shift JIS
    // characters are untouched.
    const QStringList fields = csvFields(QGuiApplication::clipboard()->text().chopped(2));
    ASSERT_GT(fields.size(), 47);
    EXPECT_EQ(fields[23], "?田");
    EXPECT_EQ(fields[47], "?メモ");
    EXPECT_EQ(fields[18], "会社");

    // An item left out of the copy is not named.
    for (TCopyItemEntry& entry : editor.CopyItemOrder)
        entry.Copy = entry.TableIndex != 47;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(told + "　　名前漢字：𠮷（U+20BB7）→「?」  ");
        editor.btnCopyClick();
    }
    // Nothing to tell: no box.
    editor.nmedtNameKanji->setText("吉田");
    editor.btnCopyClick();
    EXPECT_EQ(csvFields(QGuiApplication::clipboard()->text().chopped(2))[23], "吉田");
}

// The copy-item dialog changes the editor's order and writes it to the DATA INQUIRY section of the
// program settings. It is refused with a box when no item is checked, and a rejected dialog leaves
// the order as it was.
TEST_F(RecordEditorSaving, CopyItemDialog) {
    TDataInquiry& editor = newEntry();
    // The label of the My Number item comes from program state.
    programState().MyNumberLabel = toAnsi("法人番号");
    {
        const WhenModal<TCopyItemSet> dialog([](TCopyItemSet& set) {
            set.lvCopyItem->setCurrentRow(3);
            EXPECT_EQ(set.lvCopyItem->item(3)->text(), "電話番号");
            // Here, argument 1 moved the marked row to the top: the saved order starts 3,0,1,2.
            set.bbtnItemUpClick(1);
            set.btnOkClick();
        });
        editor.bbtnCopySettingClick();
    }
    EXPECT_EQ(editor.CopyItemOrder[0].Id, 3);
    const IniFile ini(programSettingsFile());
    EXPECT_TRUE(
        toWide(ini.ReadString("DATA INQUIRY", "CopyItemIndex", {})).startsWith("3,0,1,2,4,"));
    {
        const WhenModal<TCopyItemSet> dialog([](TCopyItemSet& set) {
            EXPECT_EQ(set.lvCopyItem->item(0)->text(), "電話番号");
            EXPECT_EQ(set.lvCopyItem->item(3)->text(), "法人番号");
            set.lvCopyItem->item(5)->setCheckState(Qt::Unchecked);
            // Re-sorting restores the default order but keeps each item's check mark.
            set.bbtnReSortClick();
            EXPECT_EQ(set.lvCopyItem->item(3)->text(), "電話番号");
            EXPECT_EQ(set.lvCopyItem->item(5)->checkState(), Qt::Unchecked);
            EXPECT_EQ(set.lvCopyItem->item(4)->checkState(), Qt::Checked);
            for (int row = 0; row < set.lvCopyItem->count(); ++row)
                set.lvCopyItem->item(row)->setCheckState(Qt::Unchecked);
            ScriptedMessageBoxes boxes;
            boxes.expect("コピーする項目は１つ以上選択してください  ");
            // With every item unchecked, OK shows the box and the dialog stays open.
            set.btnOkClick();
            EXPECT_TRUE(set.isVisible());
            set.reject();
        });
        editor.bbtnCopySettingClick();
    }
    EXPECT_EQ(editor.CopyItemOrder[0].Id, 3);
}

// A phone search that finds one listing fills the entry from it without showing the dictionary. A
// search that finds a record of the book asks, and on Yes shows that record with the list on its
// row.
TEST_F(RecordEditorSaving, ANumberFoundOnceIsTakenWithoutShowingTheDictionary) {
    ProgramState& state = programState();
    state.ExeFolder = QString::fromStdString(programFolder());
    state.PhoneBookRoot = state.ExeFolder + "../disc";
    // Every region of the phone book is searched.
    state.RegionUse.fill(true);
    addNamedRecords(2);
    const std::int32_t recNo = addRecord([](TableCursor& c) {
        setText(c, AdrsField::CorpKanji, "見本商事");
        setText(c, AdrsField::Tel, "0355556666");
    });
    reload();
    TDataInquiry& editor = newEntry();
    // One listing of the phone book: the entry is filled from it.
    editor.edtTel->setText("03-7800-8732");
    // The listing fills the name, marks the entry as personal and fills the publication month and
    // area code; Loaded stays 0.
    editor.bbtnTelSch->click();
    EXPECT_EQ(editor.nmedtNameKanji->text(), "清水さくら");
    EXPECT_TRUE(editor.sbtnPriv->isChecked());
    EXPECT_EQ(editor.edtTel->text(), "03-7800-8732");
    EXPECT_EQ(editor.edtPubDate->text(), " 2015年02月");
    EXPECT_EQ(editor.edtJisCode->text(), "13101");
    EXPECT_EQ(editor.Loaded, 0);
    // One record of the book, taken on Yes: the record is shown from its row.
    editor.edtTel->setText("03-5555-6666");
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8(DicSearchRules::Text::AddressBookFound), MessageBoxResult::Yes);
    editor.bbtnTelSch->click();
    // The third record added is shown; row and position counted from 1 follow it.
    EXPECT_EQ(editor.GetCurrentRecNo(), recNo);
    EXPECT_EQ(editor.windowTitle(), "アドレス帳情報照会");
    EXPECT_EQ(editor.nmedtCorpKanji->text(), "見本商事");
    EXPECT_EQ(window->Book.CurrentRow(), 2);
    EXPECT_EQ(editor.lblNowRec->text(), "3");
}

// Protected values written under another key, or damaged, are shown as unreadable; visiting the
// record with "save on record change" and confirmation on asks nothing and writes nothing.
TEST_F(RecordEditorSaving, AnUnreadableProtectedMemoSurvivesAVisitWithSaveOnChange) {
    // Three stored values cannot be read: one encrypted with another key, one with characters that
    // are not hex, and one with broken blocks. A fourth is readable.
    const AnsiString otherKey =
        EncryptText(AnsiString::fromAscii("old memo"), AnsiString::fromAscii("Another key text"));
    const AnsiString badHex = AnsiString::fromAscii("0BZZ0123");
    const AnsiString badBlocks = AnsiString::fromAscii("05A1B2C3D4E5");
    addRecord([&](TableCursor& c) {
        setText(c, AdrsField::CustomCode, "C1");
        adrsField(c, AdrsField::ProtectMemo1).setString(otherKey);
        adrsField(c, AdrsField::ProtectMemo2).setString(badHex);
        adrsField(c, AdrsField::MyNumber).setString(badBlocks);
        adrsField(c, AdrsField::ProtectMemo3)
            .setString(EncryptText(AnsiString::fromAscii("readable"), FieldKeyText()));
    });
    addNamedRecords(1);
    reload();
    // The record as stored before the visit, compared byte for byte afterwards.
    const TAddressRecord before = *stored(1);
    programState().AutoSaveOnRecordChange = true;
    programState().ConfirmBeforeSave = true;
    // No box is expected for the rest of the test, so any question asked here would show up in its
    // requests.
    ScriptedMessageBoxes noQuestion;

    TDataInquiry& editor = inquire(0);
    EXPECT_EQ(editor.edtCustomCode->text(), "C1") << "the rest of the record loads";
    EXPECT_EQ(editor.edtProtectMemo[2]->text(), "readable");
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             editor.edtProtectMemo[0], editor.edtProtectMemo[1], editor.edtMyNumber}) {
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        // Unreadable values show empty, with the unreadable text as a placeholder.
        EXPECT_EQ(edit->placeholderText(), FormFieldBinding::unreadableText())
            << edit->objectName().toStdString();
    }
    EXPECT_FALSE(editor.IsModified());
    // Moving on with save-on-change and confirmation on asks nothing, because nothing changed.
    editor.sbtnMoveRecordClick(2);
    EXPECT_TRUE(noQuestion.requests().empty());
    EXPECT_EQ(*stored(1), before);

    // Another field changed and saved: the unreadable values still go back as they were.
    editor.sbtnMoveRecordClick(0);
    editor.edtAdrs3->setText("ビル");
    QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
    const TAddressRecord after = *stored(1);
    EXPECT_EQ(toWide(after.Adrs3.text()), "ビル");
    // After saving another field, the unreadable values are written back with their original
    // bytes, and the readable one keeps its stored value.
    EXPECT_EQ(after.ProtectMemo[0].text(), otherKey);
    EXPECT_EQ(after.ProtectMemo[1].text(), badHex);
    EXPECT_EQ(after.MyNumber.text(), badBlocks);
    EXPECT_EQ(after.ProtectMemo[2].text(), before.ProtectMemo[2].text());

    // Typed over, the new value replaces it.
    editor.edtProtectMemo[0]->setFocus();
    // Typing into the edit makes the record modified, and the save replaces the old bytes with the
    // new value encrypted under the field key.
    QTest::keyClicks(editor.edtProtectMemo[0], "new");
    EXPECT_TRUE(editor.IsModified());
    QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
    EXPECT_EQ(toWide(DecryptText(stored(1)->ProtectMemo[0].text(), FieldKeyText())), "new");
}

// Every row of the form's table is filled, read back and compared: a field added to the table
// cannot be forgotten by one of the three.
TEST_F(RecordEditorSaving, TheMappingTableDrivesFillReadAndCompare) {
    // For every row of the form's mapping table, a record holding a sample value of that row's
    // conversion is loaded. The form must then be unmodified, and reading the form back must give
    // the same value. Changing the row's control must make it modified.
    TDataInquiry& editor = *TDataInquiry::FindOrCreate();
    // Admin mode is on, so protected fields are shown and take part.
    programState().AdminMode = true;
    editor.ApplyAdminMode();
    for (const FieldMapping<TAddressRecord>& row : TDataInquiryRules::FormMapping()) {
        const std::string name = row.control.toStdString();
        TAddressRecord record;
        switch (row.conversion) {
        case FieldConversion::Text:
            row.setText(record, AnsiString::fromAscii("X7"));
            break;
        case FieldConversion::Digits:
            row.setText(record, AnsiString::fromAscii("201504"));
            break;
        case FieldConversion::Wide:
            row.setText(record, EncodeWideText(QStringLiteral("名7")));
            break;
        case FieldConversion::Protected:
            row.setText(record, EncryptText(AnsiString::fromAscii("p7"), FieldKeyText()));
            break;
        case FieldConversion::Flag:
            row.setFlag(record, true);
            break;
        }
        // Each record holds only the one field, so a control mapped wrongly shows up as a mismatch
        // or a missing change.
        editor.LoadRecord(record);
        EXPECT_FALSE(editor.IsModified()) << name;
        const TAddressRecord read = editor.RecordFromForm(true);
        if (row.conversion == FieldConversion::Flag)
            EXPECT_TRUE(row.flag(read)) << name;
        else
            EXPECT_EQ(row.text(read), row.text(record)) << name;
        // Flips a button, or puts a 9 in front of an edit, combo or label text, so every kind of
        // control gets a change the compare must see.
        QWidget& control = findMappedControl(editor, row.control);
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setChecked(!button->isChecked());
        else if (auto* edit = qobject_cast<QLineEdit*>(&control))
            edit->setText("9" + edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(&control))
            combo->setEditText("9" + combo->currentText());
        else if (auto* label = qobject_cast<QLabel*>(&control))
            label->setText("9" + label->text());
        EXPECT_TRUE(editor.IsModified()) << name;
    }
}

// With the list filtered to group 2, moving the shown record to another group and updating takes
// it out of the list and closes the editor.
TEST_F(RecordEditorSaving, ChangingARecordSoThatItLeavesTheGroupFilterClosesTheEditor) {
    for (int i = 0; i < 3; ++i)
        addRecord([i](TableCursor& c) {
            adrsField(c, AdrsField::Group).setInteger(2);
            setText(c, AdrsField::CustomCode, "G" + std::to_string(i + 1));
        });
    reload();
    window->cbxGroup->setCurrentIndex(3); // group 2
    window->cbxGroupClick();
    ASSERT_EQ(window->Book.GetRowCount(), 3);
    TDataInquiry& editor = inquire(1);
    // Combo index 1 stands for group 1 here, as the stored value checked below shows.
    editor.cbxGroup->setCurrentIndex(1);
    editor.cbxGroupClick();
    QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
    EXPECT_EQ(stored(2)->Group, 1);
    EXPECT_EQ(TDataInquiry::Find(), nullptr) << "no other record takes its place";
    EXPECT_EQ(window->Book.GetRowCount(), 2);
}

// Renaming the group from the editor's own button shows the new name in the editor's combo at the
// same index. The record stays unmodified, and the list keeps its selection.
TEST_F(RecordEditorSaving, AGroupRenamedWhileTheEditorIsOpenShowsTheNewNameThere) {
    addRecord([](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(1); });
    reload();
    TDataInquiry& editor = inquire(0);
    const WhenModal<TGruopEdit> rename([](TGruopEdit& dialog) {
        dialog.edtGroup[0]->setText("取引先");
        dialog.btnOk->click();
    });
    editor.bbtnEditGroupClick();
    EXPECT_TRUE(editor.cbxGroup->currentText().contains("取引先"))
        << editor.cbxGroup->currentText().toStdString();
    EXPECT_EQ(editor.cbxGroup->currentIndex(), 1);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(window->Book.SelectedRows(), QList<int>{0});
}

// What the editor opens through the address-book window belongs to the editor: the group-name
// dialog of its group button, and the message of a record it could not read on its way through
// the list. The window manager keeps the owner under the dialog and goes back to it afterwards,
// so the address-book window must not take the editor's place. The list's own group-name
// command still opens the dialog over the list.
TEST_F(RecordEditorSaving, WhatTheEditorOpensThroughTheListBelongsToTheEditor) {
    // The window handles and transient parents are compared, so both windows must already have
    // native handles.
    addNamedRecords(3);
    reload();
    TDataInquiry& editor = inquire(0);
    QApplication::setActiveWindow(&editor);
    // The dialog's owner and the window the window manager is told it belongs to.
    using Owners = std::pair<QWidget*, const QWindow*>;
    // Returns the dialog's parent and the window its handle is transient for; rejecting closes the
    // dialog.
    const auto groupDialogOwner = [](const std::function<void()>& open) {
        QWidget* owner = nullptr;
        const QWindow* transientFor = nullptr;
        const WhenModal<TGruopEdit> look([&](TGruopEdit& dialog) {
            owner = dialog.parentWidget();
            transientFor =
                dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
            dialog.reject();
        });
        open();
        return Owners(owner, transientFor);
    };
    // winId creates the native windows, so windowHandle is not null when it is compared.
    editor.winId();
    window->winId();
    EXPECT_EQ(groupDialogOwner([&] { QTest::mouseClick(editor.bbtnEditGroup, Qt::LeftButton); }),
              Owners(&editor, editor.windowHandle()));
    EXPECT_EQ(groupDialogOwner([&] { window->actEditGroup->trigger(); }),
              Owners(window.get(), window->windowHandle()));

    // The next record went from the table behind the list's back.
    {
        // Record key 2 is removed straight from the table, so the list still holds a row whose
        // record can no longer be read.
        TableCursor cursor(*DMZelmot215->AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(std::int32_t{2})}));
        cursor.deleteRecord();
    }
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8(TOpenBook::ReadFailedMessage));
    editor.sbtnMoveRecordClick(2);
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The read failure met while moving through the list is shown over the editor.
    EXPECT_EQ(boxes.requests()[0].owner, &editor);
}

// Leaving the note adds a final line break when the text has none. Loading a stored note already
// ends it with one, so leaving it is no change. Blanks alone are left as they are.
TEST_F(RecordEditorSaving, TheNoteEndsWithALineBreakWhenLeftAndThatIsNoChange) {
    addRecord([](TableCursor& c) {
        adrsField(c, AdrsField::Note).setString(AnsiString::fromAscii("one\r\ntwo\r\n"));
    });
    reload();
    TDataInquiry& editor = inquire(0);
    // Sends a focus-out event directly, without moving the focus.
    const auto leaveNote = [&] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(editor.mmoNote, &out);
    };
    leaveNote();
    EXPECT_TRUE(editor.mmoNote->toPlainText().endsWith('\n'));
    EXPECT_FALSE(editor.IsModified());
    struct Case {
        const char* typed;
        const char* left;
    };
    for (const Case& c : {Case{"abc", "abc\n"}, Case{"abc\n", "abc\n"}, Case{"  ", "  "}}) {
        editor.mmoNote->setPlainText(c.typed);
        leaveNote();
        EXPECT_EQ(editor.mmoNote->toPlainText(), c.left) << c.typed;
    }
}

// Return and Enter start new lines in both memos without moving focus. The note is stored as a
// list of lines and the protected note as CRLF-joined text. Shown again, the note ends with a
// break and the protected note does not, and neither counts as a change.
TEST_F(RecordEditorSaving, MemosTypedWithEnterKeepTheirLinesThroughSaveAndShow) {
    TDataInquiry& editor = newEntry();
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.nmedtNameKanji->setText("改行");
    // Shows the memo's page first, then types three lines separated once by Return and once by the
    // keypad Enter.
    const auto typeLines = [&](QPlainTextEdit* memo) {
        editor.pgctlData->setCurrentWidget(memo->parentWidget());
        memo->setFocus();
        QTest::keyClicks(memo, "one");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "two");
        QTest::keyClick(memo, Qt::Key_Enter);
        QTest::keyClicks(memo, "three");
        // Enter stays in the memo: it starts a new line and moves no focus.
        EXPECT_EQ(QApplication::focusWidget(), memo);
    };
    typeLines(editor.mmoNote);
    typeLines(editor.mmoProtectNote);
    EXPECT_EQ(editor.mmoProtectNote->toPlainText(), "one\ntwo\nthree");
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    std::optional<TAddressRecord> record = stored(1);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->Note);
    EXPECT_EQ(*record->Note,
              (AnsiStringList{AnsiString::fromAscii("one"), AnsiString::fromAscii("two"),
                              AnsiString::fromAscii("three")}));
    EXPECT_EQ(record->ProtectNote.text().bytes(), "one\r\ntwo\r\nthree");

    TDataInquiry& shown = inquire(0);
    for (QPlainTextEdit* memo : {shown.mmoNote, shown.mmoProtectNote}) {
        shown.pgctlData->setCurrentWidget(memo->parentWidget());
        saveScreenshot(shown, QStringLiteral("TDataInquiry_") + memo->objectName());
    }
    // The note shows its list's text, each line ended by its break.
    EXPECT_EQ(shown.mmoNote->toPlainText(), "one\ntwo\nthree\n");
    // The protected note shows exactly the text typed, with no final break.
    EXPECT_EQ(shown.mmoProtectNote->toPlainText(), "one\ntwo\nthree");
    EXPECT_FALSE(shown.IsModified());
    shown.close();
}

namespace {

// A fixture without the record-editor book; the editor is created directly, so modeless windows
// are destroyed before the base fixture tears the rest down.
class RecordEditorWithoutBook : public AddressListFixture {
protected:
    void TearDown() override {
        destroyModelessWindows();
        AddressListFixture::TearDown();
    }
};

} // namespace

// The book's data folder could not be connected: a typed entry is neither written into a
// table that is not open nor reported as saved, and the close question offers to discard it.
TEST_F(RecordEditorWithoutBook, RegisteringIsRefusedWithAMessageAndTheEntryStays) {
    // A damaged department history file makes the book fail to open.
    damageHistoryFile("Dptmnt.mtd");
    {
        ScriptedMessageBoxes connectFailure;
        // The box shown when opening the window fails is expected so that openWindow can go on.
        connectFailure.expect(QString());
        openWindow();
    }
    // No address table is open, so every save must stop before writing.
    ASSERT_FALSE(DMZelmot215->AdrsTable);
    TDataInquiry& editor = *TDataInquiry::FindOrCreate();
    editor.NewRecord();
    editor.edtCustomCode->setText("NEW-1");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TDataInquiryRules::NoBookMessage());
        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_EQ(TDataInquiry::Find(), &editor);
    EXPECT_EQ(editor.edtCustomCode->text(), "NEW-1");

    // With auto-save on close, closing offers to discard the entry. No keeps the window open and
    // close returns false; Yes discards and closes.
    programState().AutoSaveOnClose = true;
    programState().ConfirmBeforeSave = false;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TDataInquiryRules::NoBookDiscardQuestion(), MessageBoxResult::No);
        EXPECT_FALSE(editor.close());
        boxes.expect(TDataInquiryRules::NoBookDiscardQuestion(), MessageBoxResult::Yes);
        EXPECT_TRUE(editor.close());
    }
}
