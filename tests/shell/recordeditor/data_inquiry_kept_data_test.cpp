// What the record editor stores is what its fields showed and what the book's files carry back:
// unchanged records keep their bytes, characters that CP932 cannot hold are never turned into
// "?" without a word, pasted breaks and TABs become blanks, the protected free memo takes no
// more than it keeps, and a blank entry's carried-over group is no input.
#include "shell/recordeditor/data_inquiry.h"

#include "common/app/app_message_box.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/text/ansi_fit.h"
#include "common/text/japanese_text.h"
#include "tests/shell/recordeditor/record_editor_fixture.h"
#include "tests/support/scripted_seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

namespace {

// Helpers for the editor tests: raw stored bytes, save questions switched on, a new entry with its
// look-up cancelled, and pastes through the clipboard.
class RecordEditorKeptData : public RecordEditorFixture {
protected:
    // The stored bytes of one field, read past the record mapper.
    AnsiString storedBytes(std::int32_t recNo, AdrsField field) {
        // Reads the field from AdrsTable by record number, so the check sees the bytes the file
        // carries rather than what TAddressRecord decodes from them.
        TableCursor cursor(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(cursor.findKey({TableValue(recNo)}));
        return adrsField(cursor, field).asString();
    }

    // Every save question is answered by the user on the spot.
    static void askBeforeEverySave() {
        // Tests pair this with ScriptedMessageBoxes that expect nothing, so a save the editor
        // tried on its own would have to ask.
        programState().AutoSaveOnClose = true;
        programState().AutoSaveOnRecordChange = true;
        programState().ConfirmBeforeSave = true;
    }

    // "新規登録", its number look-up cancelled.
    static void pressNew(TDataInquiry& editor) {
        // Armed before the click, so the modal TDicSearch the click raises is rejected while the
        // click is still running.
        const WhenModal<TDicSearch> cancel([](TDicSearch& dialog) { dialog.reject(); });
        QTest::mouseClick(editor.bbtnNew, Qt::LeftButton);
    }

    static void paste(QWidget* control, const QString& text) {
        // Ctrl+V on the clipboard runs the control's own paste handling, which setText would
        // bypass.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    }
};

// Joins the stored note lines with LF, the form QPlainTextEdit shows; a Note with no value gives
// an empty string.
QString noteText(const TAddressRecord& record) {
    QStringList lines;
    for (const AnsiString& line : record.Note.value_or(AnsiStringList()))
        lines << toWide(line);
    return lines.join('\n');
}

} // namespace

// Each note mixes trailing and doubled CRLF breaks, and the protected note mixes a bare LF with
// CRLF, so any normalising on save would show in the bytes.
TEST_F(RecordEditorKeptData, ARecordSavedUnchangedFiveTimesKeepsEveryByte) {
    askBeforeEverySave();
    for (const char* note :
         {"末尾空行\r\n\r\n\r\n", "\r\n\r\n", "一\r\n\r\n二\r\n\r\n", "一\r\n"}) {
        const std::int32_t recNo = addRecord([&](TableCursor& c) {
            setText(c, AdrsField::CorpKanji, "空行の会社");
            setText(c, AdrsField::Note, note);
            // Older data breaks a line with a bare LF.
            setText(c, AdrsField::ProtectNote, "保護\n\r\n");
        });
        // Reloaded so the editor opens the record as read back from the table, not as written.
        reload();
        const TAddressRecord before = *stored(recNo);
        TDataInquiry& editor = inquire(window->Book.FindRowByRecNo(recNo));
        // Only showing the record must not count as a change, whatever breaks it holds.
        EXPECT_FALSE(editor.IsModified()) << note;
        // Five saves of the unchanged record: afterwards the note bytes must still match what was
        // written, so no round trip may add or drop a CRLF.
        for (int save = 0; save < 5; ++save)
            QTest::mouseClick(editor.btnUpdate, Qt::LeftButton);
        EXPECT_EQ(storedBytes(recNo, AdrsField::Note), ansiFromUtf8(note)) << note;
        EXPECT_EQ(*stored(recNo), before) << note;
        {
            // Only shown, then left for a new entry or closed: nothing to ask.
            ScriptedMessageBoxes none;
            pressNew(editor);
            inquire(window->Book.FindRowByRecNo(recNo));
            EXPECT_TRUE(editor.close());
        }
        // A change elsewhere is saved with the note as it was.
        TDataInquiry& changed = inquire(window->Book.FindRowByRecNo(recNo));
        // Only Adrs3 changes; both notes must come back byte for byte, the LF-only protected note
        // included.
        changed.edtAdrs3->setText("三階");
        ScriptedMessageBoxes none;
        QTest::mouseClick(changed.btnUpdate, Qt::LeftButton);
        EXPECT_EQ(toWide(stored(recNo)->Adrs3.text()), "三階");
        EXPECT_EQ(storedBytes(recNo, AdrsField::Note), ansiFromUtf8(note)) << note;
        EXPECT_EQ(storedBytes(recNo, AdrsField::ProtectNote), ansiFromUtf8("保護\n\r\n"));
        EXPECT_TRUE(changed.close());
    }
}

TEST_F(RecordEditorKeptData, CharactersTheBookCannotKeepAreNamedAndStoredOnlyWhenTheUserSaysSo) {
    // The captions set here are the names the question must use for 分類, 趣味 and 口座.
    programState().KeywordCaptions[0] = toAnsi("分類");
    programState().KeywordCaptions[5] = toAnsi("趣味");
    programState().ProtectMemoCaptions[0] = toAnsi("口座");
    // Each row says how to type into one field, which widget holds it, and how to read it back
    // from the stored record.
    struct Field {
        const char* caption;
        std::function<void(TDataInquiry&, const QString&)> enter;
        std::function<QWidget*(TDataInquiry&)> control;
        std::function<QString(const TAddressRecord&)> stored;
    };
    // The combo cbxKeyword[0] is stored as Keyword[5], which is why its caption is
    // KeywordCaptions[5].
    const std::vector<Field> fields = {
        {"町域・番地", [](TDataInquiry& e, const QString& t) { e.edtAdrs2->setText(t); },
         [](TDataInquiry& e) { return e.edtAdrs2; },
         [](const TAddressRecord& r) { return toWide(r.Adrs2.text()); }},
        {"氏名フリガナ", [](TDataInquiry& e, const QString& t) { e.nmedtNameKana->setText(t); },
         [](TDataInquiry& e) { return e.nmedtNameKana; },
         [](const TAddressRecord& r) { return toWide(r.NameKana.text()); }},
        {"分類", [](TDataInquiry& e, const QString& t) { e.edtKeyword[0]->setText(t); },
         [](TDataInquiry& e) { return e.edtKeyword[0]; },
         [](const TAddressRecord& r) { return toWide(r.Keyword[0].text()); }},
        {"趣味", [](TDataInquiry& e, const QString& t) { e.cbxKeyword[0]->setEditText(t); },
         [](TDataInquiry& e) { return e.cbxKeyword[0]; },
         [](const TAddressRecord& r) { return toWide(r.Keyword[5].text()); }},
        {"メモ", [](TDataInquiry& e, const QString& t) { e.mmoNote->setPlainText(t); },
         [](TDataInquiry& e) { return e.mmoNote; }, noteText},
        {"口座", [](TDataInquiry& e, const QString& t) { e.edtProtectMemo[0]->setText(t); },
         [](TDataInquiry& e) { return e.edtProtectMemo[0]; },
         [](const TAddressRecord& r) {
             // 口座 is stored encrypted, so it is read back through DecryptText with the field key.
             return toWide(DecryptText(r.ProtectMemo[0].text(), FieldKeyText()));
         }},
        {"保護フリーメモ",
         [](TDataInquiry& e, const QString& t) { e.mmoProtectNote->setPlainText(t); },
         [](TDataInquiry& e) { return e.mmoProtectNote; },
         [](const TAddressRecord& r) { return toWide(r.ProtectNote.text()); }},
        {"外部リンク", [](TDataInquiry& e, const QString& t) { e.AddExtLink("/tmp/" + t); },
         [](TDataInquiry& e) { return e.lvExtLink; },
         [](const TAddressRecord& r) {
             // at(0) throws when no link was stored, so a missing link fails the test.
             return toWide(r.ExtLink.value_or(AnsiStringList{}).at(0));
         }},
    };
    // A surrogate pair, a Latin-1 letter, and letters of other scripts and signs.
    std::int32_t recNo = 0;
    // Each with its code point, as the question names it.
    for (const auto& [character, code] :
         {std::pair{QStringLiteral("😀"), "1F600"}, std::pair{QStringLiteral("é"), "00E9"},
          std::pair{QStringLiteral("한"), "D55C"}, std::pair{QStringLiteral("€"), "20AC"}}) {
        TDataInquiry& editor = newEntry();
        // The character sits between two kanji, so the stored value shows where it went: 前😀後 is
        // expected back as 前?後.
        const QString typed = "前" + character + "後";
        // The kanji name holds the character too but is not named in the question, because it is
        // stored as wide text.
        editor.nmedtNameKanji->setText("名" + character);
        for (const Field& field : fields)
            field.enter(editor, typed);
        // The expected question lists every field in table order as caption, character, code point
        // and the ? it becomes; the double blanks and CRLFs belong to the exact text.
        QString question = "次の項目に、アドレス帳にそのまま保存できない文字があります  \r\n\r\n";
        for (const Field& field : fields)
            question += QString("　　") + field.caption + "：" + character + "（U+" + code +
                        "）→「?」  \r\n";
        question +=
            "\r\n→の右の文字に置き換えて保存する場合は「はい」  \r\n入力し直す場合は「いいえ」  "
            "\r\n\r\nを押してください  ";
        {
            // いいえ: nothing stored, back at the first field with the character marked.
            ScriptedMessageBoxes boxes;
            boxes.expect(question, MessageBoxResult::No);
            QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
            // The question defaults to No, so a hurried Enter stores nothing.
            EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
        }
        // recNo counts the records stored so far, so an unchanged count proves No stored nothing.
        EXPECT_EQ(storedCount(), recNo);
        EXPECT_EQ(editor.pgctlData->currentIndex(), 0);
        // After No, the editor is on page 0 with the character selected in edtAdrs2, the first
        // field of the list.
        EXPECT_EQ(editor.edtAdrs2->selectedText(), character);
        EXPECT_EQ(editor.edtAdrs2->text(), typed);
        {
            ScriptedMessageBoxes boxes;
            // The same question answered Yes stores the entry with every such character replaced.
            boxes.expect(question, MessageBoxResult::Yes);
            QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        }
        ASSERT_EQ(storedCount(), ++recNo);
        const TAddressRecord record = *stored(recNo);
        // Every field reads back 前?後; the external link keeps its /tmp/ prefix.
        for (const Field& field : fields)
            EXPECT_EQ(field.stored(record), field.caption == std::string("外部リンク")
                                                ? QString("/tmp/前?後")
                                                : QString("前?後"))
                << field.caption;
        // The name is kept as wide text, character and all.
        EXPECT_EQ(DecodeWideText(record.NameKanji.text()), "名" + character);
    }
    // いいえ goes back to the field that holds the character, on its page.
    for (const Field& field : fields) {
        // Each field alone holds the emoji, so the editor must go to that field's page and mark
        // the emoji there.
        TDataInquiry& editor = newEntry();
        field.enter(editor, "前😀後");
        ScriptedMessageBoxes boxes;
        boxes.expect(QString(), MessageBoxResult::No);
        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        QWidget* control = field.control(editor);
        EXPECT_TRUE(editor.pgctlData->currentWidget()->isAncestorOf(control)) << field.caption;
        // Only this field's line of the question is checked here; the full wording was checked
        // above.
        EXPECT_TRUE(boxes.requests().at(0).text.contains(QString("　　") + field.caption + "：😀"))
            << field.caption;
        // Memos select through their cursor, the link list by its current row, combos through
        // their line edit, and the rest as plain line edits.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            EXPECT_EQ(memo->textCursor().selectedText(), "😀") << field.caption;
        else if (control == editor.lvExtLink)
            EXPECT_EQ(editor.lvExtLink->currentIndex().row(), 0);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            EXPECT_EQ(combo->lineEdit()->selectedText(), "😀") << field.caption;
        else
            EXPECT_EQ(static_cast<QLineEdit*>(control)->selectedText(), "😀") << field.caption;
        EXPECT_EQ(storedCount(), recNo);
        // SetSkipConfirm lets the unsaved entry close without another question.
        editor.SetSkipConfirm(true);
        editor.close();
    }
}

TEST_F(RecordEditorKeptData, PastedLineBreaksAndTabsBecomeTheBlanksTheFieldsShow) {
    TDataInquiry& editor = newEntry();
    // The one-line set covers a plain edit, a keyword, a combo's edit, a protected memo and the
    // name.
    const std::vector<QLineEdit*> oneLine = {editor.edtAdrs2, editor.edtKeyword[0],
                                             editor.cbxKeyword[0]->lineEdit(),
                                             editor.edtProtectMemo[0], editor.nmedtNameKanji};
    struct Case {
        const char* pasted;
        const char* oneLine;
        const char* memo;
    };
    // A one-line field turns each CRLF, LF or CR into one blank and keeps TAB; a memo turns each
    // break into LF and each TAB into a blank. For 前\r\n\r\n後\t a field shows 前, two blanks, 後,
    // TAB; a memo shows 前, two LFs, 後, blank.
    const Case cases[] = {
        {"前\r\n後", "前 後", "前\n後"},
        {"前\n後", "前 後", "前\n後"},
        {"前\r後", "前 後", "前\n後"},
        {"前\t後", "前\t後", "前 後"},
        {"前\r\n\r\n後\t", "前  後\t", "前\n\n後 "},
    };
    for (const Case& c : cases) {
        for (QLineEdit* edit : oneLine) {
            edit->clear();
            paste(edit, QString::fromUtf8(c.pasted));
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.oneLine))
                << edit->objectName().toStdString() << " " << c.pasted;
        }
        for (QPlainTextEdit* memo : {editor.mmoNote, editor.mmoProtectNote}) {
            memo->clear();
            paste(memo, QString::fromUtf8(c.pasted));
            EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(c.memo))
                << memo->objectName().toStdString() << " " << c.pasted;
        }
    }
    // The Tab key moves on from a memo, as from every other field.
    editor.mmoNote->setPlainText("メモ");
    // Tab leaves the memo instead of typing into it, so the text stays as set.
    QTest::keyClick(editor.mmoNote, Qt::Key_Tab);
    EXPECT_EQ(editor.mmoNote->toPlainText(), "メモ");

    for (QLineEdit* edit : oneLine) {
        edit->clear();
        paste(edit, "一行\r\n二行");
    }
    for (QPlainTextEdit* memo : {editor.mmoNote, editor.mmoProtectNote}) {
        memo->clear();
        paste(memo, "一\t二\r\n三");
    }
    // Each one-line field then holds 一行 二行, and each memo holds 一 二, a break and 三.
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    const TAddressRecord record = *stored(1);
    EXPECT_EQ(toWide(record.Adrs2.text()), "一行 二行");
    EXPECT_EQ(toWide(record.Keyword[0].text()), "一行 二行");
    EXPECT_EQ(toWide(record.Keyword[5].text()), "一行 二行");
    EXPECT_EQ(toWide(DecryptText(record.ProtectMemo[0].text(), FieldKeyText())), "一行 二行");
    EXPECT_EQ(DecodeWideText(record.NameKanji.text()), "一行 二行");
    // The note is stored with CRLF and one extra trailing CRLF, the protected note with CRLF and
    // none: 一 二\r\n三\r\n against 一 二\r\n三.
    EXPECT_EQ(storedBytes(1, AdrsField::Note), ansiFromUtf8("一 二\r\n三\r\n"));
    EXPECT_EQ(record.ProtectNote.text(), ansiFromUtf8("一 二\r\n三"));
}

TEST_F(RecordEditorKeptData, TheProtectedNoteTakesNoMoreThanItKeepsAndSaysSoOnAPaste) {
    // Ten hiragana repeated and cut give 105607 characters of two bytes each, far over the limit.
    const QString hiragana = "あいうえおかきくけこ";
    QString longText;
    while (longText.size() < 105607)
        longText += hiragana;
    longText.truncate(105607);
    struct Case {
        const char* what;
        QString before;
        bool selectAll;
        QString pasted;
        QString after;
        bool told;
    };
    // The limit is 1000 stored bytes. 500 hiragana fill it; after a, only 499 fit. Each ab with
    // CRLF takes four bytes, so 250 of 300 lines fit. An emoji counts as its one-byte ?, so two
    // fit after 998 x; after 999 x a two-byte あ cannot.
    const Case cases[] = {
        {"a long paste keeps its first 1000 bytes", {}, false, longText, longText.left(500), true},
        {"never half a character", {}, false, "a" + longText, "a" + longText.left(499), true},
        {"line breaks take two bytes",
         {},
         false,
         QString("ab\r\n").repeated(300),
         QString("ab\n").repeated(250),
         true},
        {"emoji count as the ? they are stored as", QString(998, 'x'), false, "😀😀😀",
         QString(998, 'x') + "😀😀", true},
        {"nothing fits", QString(999, 'x'), false, "あ", QString(999, 'x'), true},
        {"a selection makes room", QString(1000, 'x'), true, QString(1000, 'y'), QString(1000, 'y'),
         false},
        {"a paste that fits", "前", false, "後", "前後", false},
    };
    TDataInquiry& editor = newEntry();
    for (const Case& c : cases) {
        editor.mmoProtectNote->setPlainText(c.before);
        QTextCursor cursor = editor.mmoProtectNote->textCursor();
        cursor.movePosition(QTextCursor::End);
        // With selectAll the anchor stays at the end and the cursor goes to the start, so the
        // paste replaces all 1000 x and 1000 y fit without a message.
        if (c.selectAll)
            cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        editor.mmoProtectNote->setTextCursor(cursor);
        ScriptedMessageBoxes boxes;
        if (c.told)
            boxes.expect(TDataInquiryRules::ProtectNoteFullMessage());
        paste(editor.mmoProtectNote, c.pasted);
        // Delivering posted MetaCall events lets work the paste queued run before the text and
        // message count are checked.
        QCoreApplication::sendPostedEvents(editor.mmoProtectNote, QEvent::MetaCall);
        EXPECT_EQ(editor.mmoProtectNote->toPlainText(), c.after) << c.what;
        EXPECT_EQ(boxes.requests().size(), c.told ? 1u : 0u) << c.what;
    }
    // Typing stops at the limit too: a single byte fits in the last one, a double byte does not.
    editor.mmoProtectNote->setPlainText(QString(999, 'x'));
    editor.mmoProtectNote->moveCursor(QTextCursor::End);
    // あ is sent as a key event carrying text; with 999 bytes used its two bytes do not fit, and
    // Return, a two-byte break, is refused too.
    QKeyEvent doubleByte(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "あ");
    QApplication::sendEvent(editor.mmoProtectNote, &doubleByte);
    QTest::keyClick(editor.mmoProtectNote, Qt::Key_Return);
    EXPECT_EQ(editor.mmoProtectNote->toPlainText(), QString(999, 'x'));
    // y takes the last byte and z is refused.
    QTest::keyClicks(editor.mmoProtectNote, "yz");
    EXPECT_EQ(editor.mmoProtectNote->toPlainText(), QString(999, 'x') + "y");

    // 500 hiragana, exactly 1000 bytes, are stored whole.
    editor.mmoProtectNote->setPlainText(longText.left(500));
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(stored(1)->ProtectNote.text(), toAnsi(longText.left(500)));
}

// A key goes into the protected memo only when its text fits whole in the stored bytes, whatever
// kind of character it types: a private-use character (外字, stored as two bytes), an emoji or a
// format character (stored as "?") is refused by the full memo as a printable one is, and never
// cut off later by the save. Keys that type nothing still work there.
TEST_F(RecordEditorKeptData, TheProtectedNoteTakesAKeyOfAnyKindOnlyWhenItFitsWhole) {
    // full is the 1000-byte limit of one-byte x; almost leaves one byte free.
    const QString full(1000, 'x');
    const QString almost(999, 'x');
    const QString privateUse(QChar(0xE000));
    const QString joiner(QChar(0x200D));
    const QString byteOrderMark(QChar(0xFEFF));
    const QString emoji = QString::fromUtf8("😀");
    struct Case {
        const char* what;
        QString before;
        QString typed;
        Qt::KeyboardModifiers modifiers;
        QString after;
    };
    // A private-use character needs two bytes, so it fits after 998 x but not after 999; an emoji
    // or joiner needs one, so each fits after 999.
    const Case cases[] = {
        {"a private-use character", full, privateUse, Qt::NoModifier, full},
        {"an emoji's surrogate pair", full, emoji, Qt::NoModifier, full},
        {"a zero-width joiner", full, joiner, Qt::NoModifier, full},
        {"a joiner typed with Ctrl+Shift", full, joiner, Qt::ControlModifier | Qt::ShiftModifier,
         full},
        {"a byte order mark", full, byteOrderMark, Qt::NoModifier, full},
        {"a private-use character needs two bytes", almost, privateUse, Qt::NoModifier, almost},
        {"an emoji takes the byte of its ?", almost, emoji, Qt::NoModifier, almost + emoji},
        {"a joiner takes one byte", almost, joiner, Qt::NoModifier, almost + joiner},
        {"a private-use character that fits", QString(998, 'x'), privateUse, Qt::NoModifier,
         QString(998, 'x') + privateUse},
    };
    TDataInquiry& editor = newEntry();
    QPlainTextEdit* memo = editor.mmoProtectNote;
    for (const Case& c : cases) {
        memo->setPlainText(c.before);
        memo->moveCursor(QTextCursor::End);
        // Key_unknown with text makes acceptance depend on the text's bytes alone; the Ctrl+Shift
        // case shows modifiers do not let a joiner through.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, c.modifiers, c.typed);
        QApplication::sendEvent(memo, &key);
        EXPECT_TRUE(memo->toPlainText() == c.after)
            << c.what << ": " << StoredMemoBytes(memo->toPlainText()) << " bytes";
        // By StoredMemoBytes' count, no case may leave the memo above ProtectNoteBytes.
        EXPECT_LE(StoredMemoBytes(memo->toPlainText()), TDataInquiryRules::ProtectNoteBytes)
            << c.what;
    }

    // On the full memo the keys that type nothing still move, delete and paste.
    memo->setPlainText(full);
    memo->moveCursor(QTextCursor::End);
    // From the end, Left then Backspace and Delete remove the x on each side of the cursor: 998
    // remain, with the cursor at 998.
    QTest::keyClick(memo, Qt::Key_Left);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText(), QString(998, 'x'));
    EXPECT_EQ(memo->textCursor().position(), 998);
    memo->setPlainText(full);
    memo->moveCursor(QTextCursor::End);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TDataInquiryRules::ProtectNoteFullMessage());
        paste(memo, "あ");
        QCoreApplication::sendPostedEvents(memo, QEvent::MetaCall);
        EXPECT_EQ(boxes.requests().size(), 1u) << "Ctrl+V pastes, and the cut is told";
    }
    EXPECT_EQ(memo->toPlainText(), full);

    // A refused private-use key before saving: the stored note is exactly the 1000 x, nothing
    // added or cut.
    QKeyEvent privateKey(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, privateUse);
    QApplication::sendEvent(memo, &privateKey);
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(stored(1)->ProtectNote.text(), toAnsi(full));
}

TEST_F(RecordEditorKeptData, ABlankEntryHoldingOnlyTheCarriedGroupIsNoInput) {
    askBeforeEverySave();
    TDataInquiry& editor = newEntry();
    // Group 2 with continual add on: after registering, the editor opens a blank entry that keeps
    // the group.
    editor.cbxGroup->setCurrentIndex(2);
    editor.cbxGroupClick();
    editor.chkContinualAdd->setChecked(true);
    editor.nmedtNameKanji->setText("連続一");
    {
        // The look-up raised on registering is cancelled so btnAdd returns.
        const WhenModal<TDicSearch> cancel([](TDicSearch& dialog) { dialog.reject(); });
        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    }
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(stored(1)->Group, 2);
    // The blank entry that follows keeps the group; that alone is nothing to save.
    EXPECT_EQ(editor.cbxGroup->currentIndex(), 2);
    EXPECT_EQ(editor.nmedtNameKanji->text(), "");
    // The carried group alone leaves the entry unmodified, so closing asks nothing and stores
    // nothing.
    EXPECT_FALSE(editor.IsModified());
    {
        ScriptedMessageBoxes none;
        EXPECT_TRUE(editor.close());
    }
    EXPECT_EQ(storedCount(), 1);

    // A group the user chooses on the blank entry is input.
    TDataInquiry& again = newEntry();
    // Choosing group 3 is input, so closing asks SaveQuestion(false), here answered No.
    again.cbxGroup->setCurrentIndex(3);
    again.cbxGroupClick();
    EXPECT_TRUE(again.IsModified());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(TDataInquiryRules::SaveQuestion(false), MessageBoxResult::No);
        EXPECT_TRUE(again.close());
    }
    // The group of a record shown before "新規登録" is carried over too.
    TDataInquiry& shown = inquire(0);
    // Row 0 is the record stored with group 2, and New carries that group to the blank entry.
    pressNew(shown);
    EXPECT_EQ(shown.cbxGroup->currentIndex(), 2);
    {
        ScriptedMessageBoxes none;
        EXPECT_TRUE(shown.close());
    }
    EXPECT_EQ(storedCount(), 1);
}

// A text field holds a fixed number of bytes. What is pasted beyond them stays whole in the
// edit, and 登録 refuses it with the field's name and limit, on the field's page, with the part
// that does not fit selected, storing nothing; shortened, it is stored as shown.
TEST_F(RecordEditorKeptData, ATextOverItsFieldIsRefusedWholeOnRegisteringNotCut) {
    TDataInquiry& editor = newEntry();
    // The editor is made active so the focus checks below can see which field was focused.
    QApplication::setActiveWindow(&editor);
    // A name is set so only the tested field is over its limit.
    editor.nmedtNameKanji->setText("長文　太郎");
    struct Case {
        QLineEdit* edit;
        int page;
        std::size_t limit;
    };
    // limit is in bytes; the message gives limit/2 full-width and limit half-width characters, for
    // example １６ and ３２ for a 32-byte field.
    const Case cases[] = {
        {editor.edtAdrs1, 0, 32},          {editor.cbxHonor->lineEdit(), 0, 10},
        {editor.nmedtNameKana, 0, 25},     {editor.edtEMail1, 1, 64},
        {editor.edtKeyword[0], 2, 100},    {editor.cbxKeyword[2]->lineEdit(), 2, 100},
        {editor.edtProtectMemo[0], 3, 60},
    };
    // The leading blank takes no room, so the 60 区 need 120 bytes, over every limit here; for a
    // 32-byte field the first 16 fit and the last 44 are selected.
    const QString over = " " + QString(60, u'区');
    for (const Case& c : cases) {
        const std::string name = c.edit->objectName().toStdString();
        // For a combo's line edit, the label buddy and the focused widget are the combo itself.
        QWidget* field = qobject_cast<QComboBox*>(c.edit->parentWidget())
                             ? c.edit->parentWidget()
                             : static_cast<QWidget*>(c.edit);
        QString caption;
        // The caption is taken from the label buddied to the field, so the expected message uses
        // the form's own wording.
        for (const QLabel* label : editor.findChildren<QLabel*>())
            if (label->buddy() == field)
                caption = label->text();
        ASSERT_FALSE(caption.isEmpty()) << name;
        editor.pgctlData->setCurrentIndex(c.page);
        c.edit->setFocus();
        paste(c.edit, over);
        EXPECT_EQ(c.edit->text(), over) << name << ": pasted whole";
        // Another page is shown before registering, so returning to the field's page is a real
        // move.
        editor.pgctlData->setCurrentIndex(c.page == 0 ? 4 : 0);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(caption + QString("の長さは全角で%1文字分（半角で%2文字）までです  ")
                                       .arg(ToFullWidthW(QString::number(c.limit / 2)),
                                            ToFullWidthW(QString::number(c.limit))));
            QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
            EXPECT_EQ(boxes.requests().size(), 1u) << name;
        }
        EXPECT_EQ(storedCount(), 0) << name;
        EXPECT_EQ(editor.pgctlData->currentIndex(), c.page) << name;
        EXPECT_EQ(QApplication::focusWidget(), field) << name;
        EXPECT_EQ(c.edit->text(), over) << name;
        EXPECT_EQ(c.edit->selectedText(), QString(60 - c.limit / 2, u'区')) << name;
        c.edit->clear();
    }
    // 50 kanji fill a keyword; blanks at either end take no room.
    editor.edtKeyword[0]->setText(" " + QString(50, u'区') + " ");
    // 100 of the character 0xFF71 fill the 100-byte keyword, so each takes one byte.
    editor.cbxKeyword[2]->setEditText(QString(100, QChar(0xFF71)));
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(toWide(stored(1)->Keyword[0].text()), QString(50, u'区'));
    // cbxKeyword[2] is stored as Keyword[7].
    EXPECT_EQ(toWide(stored(1)->Keyword[7].text()), QString(100, QChar(0xFF71)));
}

// A name field holds a fixed number of characters. A longer name pasted stays whole, and 登録
// refuses it with the field's name and limit, on its page, with the characters that do not fit
// selected (a character of two units whole); blanks at either end take no room.
TEST_F(RecordEditorKeptData, ANameOverItsCharactersIsRefusedWholeOnRegisteringNotCut) {
    TDataInquiry& editor = newEntry();
    QApplication::setActiveWindow(&editor);
    struct Case {
        QLineEdit* edit;
        int page;
        QString pasted;
        QString message;
        QString beyond;
    };
    // Limits count UTF-16 units: 15 for the name, 11 for a joint name. 20 名 leave 5 beyond; 30 連
    // leave 19. The leading full-width blank takes no room, but 𠮷 is two units, so 14 名 and 𠮷 make
    // 16 and the pair is selected whole.
    const Case cases[] = {
        {editor.nmedtNameKanji, 0, QString(20, u'名'), "氏名の長さは１５文字までです  ",
         QString(5, u'名')},
        {editor.nmedtNameKanji, 0, "　" + QString(14, u'名') + "𠮷",
         "氏名の長さは１５文字までです  ", "𠮷"},
        {editor.nmedtJoint[0], 1, QString(12, u'連'), "連名１の長さは１１文字までです  ",
         QString(1, u'連')},
        {editor.nmedtJoint[4], 1, QString(30, u'連'), "連名５の長さは１１文字までです  ",
         QString(19, u'連')},
    };
    for (const Case& c : cases) {
        const std::string name = c.edit->objectName().toStdString();
        // The name is reset each time because the first two cases overwrite it.
        editor.nmedtNameKanji->setText("長文　太郎");
        c.edit->clear();
        editor.pgctlData->setCurrentIndex(c.page);
        c.edit->setFocus();
        paste(c.edit, c.pasted);
        EXPECT_EQ(c.edit->text(), c.pasted) << name << ": pasted whole";
        // Page 4 is shown so returning to the field's page is checked.
        editor.pgctlData->setCurrentIndex(4);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
            EXPECT_EQ(boxes.requests().size(), 1u) << name;
        }
        EXPECT_EQ(storedCount(), 0) << name;
        EXPECT_EQ(editor.pgctlData->currentIndex(), c.page) << name;
        EXPECT_EQ(QApplication::focusWidget(), c.edit) << name;
        EXPECT_EQ(c.edit->text(), c.pasted) << name;
        EXPECT_EQ(c.edit->selectedText(), c.beyond) << name;
        c.edit->clear();
    }
    // A full-width blank in front and a blank behind are trimmed, so 15 名 and 11 連 are stored at
    // their limits.
    editor.nmedtNameKanji->setText("　" + QString(15, u'名') + " ");
    editor.nmedtJoint[4]->setText(QString(11, u'連'));
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(DecodeWideText(stored(1)->NameKanji.text()), QString(15, u'名'));
    EXPECT_EQ(DecodeWideText(stored(1)->Joint[4].text()), QString(11, u'連'));
}
