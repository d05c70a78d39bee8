/*
 * Drives the address-book record editor window through its widgets and public handlers, with a
 * fake row source in place of the address-book list. The fixture installs the shipped machine
 * settings, points the settings folder at the test root, seeds three sample records and two
 * senders into FakeRows, and hands that object to setAddressRows through a SeamGuard member. The
 * editor window is created lazily by FindOrCreate on first use. loadRow reads a row, sets the
 * source to 1 and loads the record. Scripted launchers, message boxes, file and colour dialogs and
 * WhenModal hooks answer the editor's modal steps, so each test checks only what the form shows or
 * records afterwards.
 */
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/app/window_helpers.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/num_edit.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/sort_list_view.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/data/address_fields.h"
#include "links/maps/views/web_map.h"
#include "links/web/add_ext_url.h"
#include "links/web/web_search.h"
#include "phonesearch/dictionaries/dic_search.h"
#include "platform/ini_file.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The address-book window's rows as the editor walks them.
class FakeRows : public AddressRows {
public:
    // Rows in list order, where a row number is the vector index. RecNo lookups search this vector
    // before the hidden one.
    std::vector<TAddressRecord> records;
    std::vector<TAddressRecord> hidden; // records the list filters out
    // -1 means no current row. SetCurrentRow accepts -1 up to the last index and ignores anything
    // else, so an out-of-range request leaves the previous row current.
    int current = -1;
    // Title and RecNo pairs that back the sender accessors. The fixture seeds two of them, which
    // the editor lists after its own first item.
    std::vector<std::pair<QString, std::int32_t>> senders;
    // Counts RefreshList calls; the three flags passed to it are ignored.
    int refreshes = 0;

    QWidget* Window() override { return nullptr; }
    int GetRowCount() override { return static_cast<int>(records.size()); }
    int CurrentRow() override { return current; }
    void SetCurrentRow(int Row) override {
        if (Row >= -1 && Row < GetRowCount())
            current = Row;
    }
    // Reading a row also makes it current, and the navigation reads below move through rows this
    // way. An out-of-range row returns false and leaves current and Record untouched.
    bool ReadRowRecord(int Row, TAddressRecord& Record) override {
        if (Row < 0 || Row >= GetRowCount())
            return false;
        Record = records[Row];
        current = Row;
        return true;
    }
    void RefreshList(bool, bool, bool) override { ++refreshes; }
    void SelectRow(int, bool, bool) override {}
    // Searches the listed records and then the hidden ones. A record the list filters out can
    // therefore still be read by RecNo, while FindRowByRecNo returns -1 for it.
    bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record) override {
        for (const TAddressRecord& record : records)
            if (record.RecNo == RecNo) {
                Record = record;
                return true;
            }
        for (const TAddressRecord& record : hidden)
            if (record.RecNo == RecNo) {
                Record = record;
                return true;
            }
        return false;
    }
    int FindRowByRecNo(std::int32_t RecNo) override {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].RecNo == RecNo)
                return static_cast<int>(i);
        return -1;
    }
    void NotifyRecordsChanged(const QVector<std::int32_t>&) override {}
    void NotifyRecordsDeleted(const QVector<std::int32_t>&) override {}
    void UpdateListColor() override {}
    int GetSenderCount() override { return static_cast<int>(senders.size()); }
    QString GetSenderTitle(int Index) override { return senders[Index].first; }
    std::int32_t GetSenderRecNo(int Index) override { return senders[Index].second; }
    void EditGroupNames(QWidget*) override {}
    // An empty list counts as both the first and the last row, and current -1 counts as first.
    // Example with three rows and current -1: Prior fails, but IsAtLastRow is false (-1 >= 2
    // fails), so Next reads row 0.
    bool IsAtFirstRow() override { return records.empty() || current <= 0; }
    bool IsAtLastRow() override { return records.empty() || current >= GetRowCount() - 1; }
    bool ReadFirstRecord(TAddressRecord& Record) override { return ReadRowRecord(0, Record); }
    bool ReadPriorRecord(TAddressRecord& Record) override {
        return !IsAtFirstRow() && ReadRowRecord(current - 1, Record);
    }
    bool ReadNextRecord(TAddressRecord& Record) override {
        return !IsAtLastRow() && ReadRowRecord(current + 1, Record);
    }
    // On an empty list this asks for row -1, which ReadRowRecord rejects, so the call returns
    // false.
    bool ReadLastRecord(TAddressRecord& Record) override {
        return ReadRowRecord(GetRowCount() - 1, Record);
    }
};

AnsiString ansi(const QString& text) {
    return toAnsi(text);
}

// Fills every field the load test checks. Only RecNo and the CustomCode built from it ("C-1" for
// 1) differ between calls, so the custom code shows which row the editor holds.
TAddressRecord sampleRecord(std::int32_t recNo) {
    TAddressRecord record;
    record.RecNo = recNo;
    record.Group = 2;
    record.CustomCode = AnsiString::fromAscii("C-" + std::to_string(recNo));
    record.Tel = AnsiString::fromAscii("03-1234-5678");
    record.TelDiv = 3;
    record.PubDate = AnsiString::fromAscii("201504");
    record.Pos = AnsiString::fromAscii("1234567");
    record.Tdfkn = ansi("東京都");
    record.Adrs1 = ansi("千代田区");
    record.Adrs2 = ansi("千代田１－１");
    record.PrivCorp = true;
    // Stored encrypted under FieldKeyText. The editor decrypts it and shows the twelve digits in
    // plain text when no administrator password is set.
    record.MyNumber = EncryptText(AnsiString::fromAscii("123456789018"), FieldKeyText());
    record.NameKanji = EncodeWideText("山田　太郎");
    record.NameKana = ansi("ﾔﾏﾀﾞ ﾀﾛｳ");
    record.Honor = ansi("様");
    record.Joint[1] = EncodeWideText("花子");
    record.JointOwner = 2;
    record.JointPrint = true;
    record.JointPrints[1] = true;
    record.PrintTarget = 1;
    record.Keyword[0] = ansi("取引先");
    record.Note = AnsiStringList{ansi("一行目"), ansi("二行目")};
    record.ExtLink = AnsiStringList{AnsiString::fromAscii("https://example.jp/")};
    // Taken from SymbolMarks entry 2. The load test expects the symbol combo at index 3, one past
    // the table index.
    record.SymbolMark = ansi(QString::fromUtf8(SymbolMarks[2].data(), SymbolMarks[2].size()));
    record.SymbolColor = 255;
    // A day count with a fractional day. 42109.5 shows as " 2015/04/15 12:00:00" and 42110.25 as "
    // 2015/04/16 06:00:00", since .5 is noon and .25 is six o'clock.
    record.AddDateTime = 42109.5;
    record.UpdDateTime = 42110.25;
    return record;
}

// Copies the CP932 bytes into a fixed char field, cutting at N and writing no terminator. Callers
// rely on the zero-initialised struct (detail{}) for the bytes after the text.
template <std::size_t N> void put(char (&field)[N], const QString& text) {
    const AnsiString bytes = toAnsi(text);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

class DataInquiryForm : public testing::Test {
protected:
    // The settings folder gets a trailing slash because code and tests append file names such as
    // CstmClr.ini to it directly.
    DataInquiryForm() {
        installShippedMachineSettings();
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/";
        for (int i = 0; i < 3; ++i)
            rows.records.push_back(sampleRecord(i + 1));
        rows.senders = {{"本社", 7}, {"支店", 9}};
    }

    // The window is created on the first call and cached. Because FindOrCreate returns any window
    // already open, every call in a test refers to the same form.
    TDataInquiry& editor() {
        if (!editor_)
            editor_ = TDataInquiry::FindOrCreate();
        return *editor_;
    }
    // Records a non-fatal failure naming the child when it is absent, so the returned pointer may
    // be null.
    template <typename T> T* child(const QString& name) {
        T* found = editor().findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test goes on
    // after a failed read. SetSource(1) is the same source value that ShowAddressBookRecord leaves
    // behind.
    void loadRow(int row) {
        TAddressRecord record;
        ASSERT_TRUE(rows.ReadRowRecord(row, record));
        editor().SetSource(1);
        editor().LoadRecord(record);
    }

    FakeRows rows;
    // Declared after rows, so the guard is built after the fake exists and destroyed before it.
    SeamGuard<setAddressRows> rowsGuard{&rows};
    TDataInquiry* editor_ = nullptr;
};

} // namespace

// Checks the single-window rule and the static layout: FindOrCreate and Find both return the open
// form, the window has no parent and a fixed size with no maximise button, and closing it clears
// Find.
TEST_F(DataInquiryForm, IsOneTopLevelWindowOfFixedSize) {
    TDataInquiry& form = editor();
    EXPECT_EQ(TDataInquiry::FindOrCreate(), &form);
    EXPECT_EQ(TDataInquiry::Find(), &form);
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.pgctlData->count(), 5);
    const QStringList pages = {"メイン", "サブ", "メモ", "保護メモ", "その他"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.pgctlData->tabText(i), pages[i]);
    // The group combo holds 11 entries, led by "指定しない". The sender combo starts with "標準" and then
    // lists the fixture's two senders, so index 2 is the second one.
    EXPECT_EQ(form.cbxGroup->count(), 11);
    EXPECT_EQ(form.cbxGroup->itemText(0), "指定しない");
    EXPECT_EQ(form.cbxSender->itemText(0), "標準");
    EXPECT_EQ(form.cbxSender->itemText(2), "支店");
    EXPECT_EQ(form.cbxSymbolMark->count(), 7);
    EXPECT_EQ(form.SymbolColor(), 8380223u);
    // Byte limits count CP932 bytes and character limits count characters; the custom code takes
    // 20 bytes and the kanji name 15 characters.
    EXPECT_EQ(storedByteLimit(*form.edtCustomCode), 20u);
    EXPECT_EQ(storedCharacterLimit(*form.nmedtNameKanji), 15u);
    EXPECT_EQ(storedCharacterLimit(*form.nmedtJoint[0]), 11u);
    EXPECT_EQ(storedByteLimit(*form.edtJisCode), 5u);
    form.close();
    EXPECT_EQ(TDataInquiry::Find(), nullptr);
}

// A byte-limited edit takes what is typed beyond its field whole; 登録 refuses it, told.
TEST_F(DataInquiryForm, ByteLimitedEditsKeepWhatIsTypedBeyondTheirBytes) {
    // The text starts at 30 of 32 bytes, leaving 2 bytes free.
    QLineEdit* adrs1 = editor().edtAdrs1; // 32 bytes
    EXPECT_EQ(storedByteLimit(*adrs1), 32u);
    adrs1->setText(QString(15, QChar(0x3042))); // 30 bytes
    adrs1->setCursorPosition(15);
    QInputMethodEvent committed;
    // The committed input is two double-byte characters (4 bytes). It overshoots the free 2 bytes,
    // yet both characters are kept whole rather than one being dropped.
    committed.setCommitString("あい");
    QCoreApplication::sendEvent(adrs1, &committed);
    EXPECT_EQ(adrs1->text(), QString(16, QChar(0x3042)) + "い");
    // A keystroke after the limit is also kept, so the edit never trims while text is entered.
    QTest::keyClicks(adrs1, "x");
    EXPECT_EQ(adrs1->text(), QString(16, QChar(0x3042)) + "いx");
}

TEST_F(DataInquiryForm, LoadRecordShowsEveryField) {
    // Loads row 0, so every expectation below traces a field of sampleRecord(1) to its control.
    loadRow(0);
    TDataInquiry& form = editor();
    EXPECT_EQ(form.windowTitle(), "アドレス帳情報照会");
    EXPECT_EQ(form.cbxGroup->currentIndex(), 2);
    EXPECT_EQ(form.CurrentGroup, 2);
    EXPECT_EQ(form.edtCustomCode->text(), "C-1");
    EXPECT_EQ(form.edtTel->text(), "03-1234-5678");
    // TelDiv 3 ticks the main-number box, the same division that ticks it for dictionary answers.
    EXPECT_TRUE(form.chkMainNumber->isChecked());
    // The stored "201504" shows as year and month with a leading space; the Pos "1234567" shows
    // split 3-4.
    EXPECT_EQ(form.edtPubDate->text(), " 2015年04月");
    EXPECT_EQ(form.edtPos->text(), "123-4567");
    // PrivCorp true presses the private button and disables the company name field.
    EXPECT_TRUE(form.sbtnPriv->isChecked());
    EXPECT_FALSE(form.nmedtCorpKanji->isEnabled());
    EXPECT_EQ(form.edtMyNumber->text(), "123456789018");
    EXPECT_EQ(glyphOf(*form.imgMyNumberStatus), "MYNUMBERPRIV");
    EXPECT_EQ(form.nmedtNameKanji->text(), "山田　太郎");
    EXPECT_EQ(form.nmedtNameKana->text(), "ﾔﾏﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(form.cbxHonor->currentText(), "様");
    EXPECT_EQ(form.nmedtJoint[1]->text(), "花子");
    // The owner combo holds the principal and the one filled joint. JointOwner 2 names Joint[1],
    // because joint numbers start at 1 and 0 stands for the principal.
    EXPECT_EQ(form.cbxJointOwner->count(), 2);
    EXPECT_EQ(form.cbxJointOwner->currentText(), "花子");
    EXPECT_EQ(form.JointOwner, 2);
    EXPECT_TRUE(form.sbtnJointPrint[1]->isChecked());
    EXPECT_EQ(glyphOf(*form.sbtnJointPrint[1]), "PRINTER");
    EXPECT_EQ(glyphOf(*form.sbtnJointPrint[0]), "NOPRINT");
    // PrintTarget 1 presses the print-target button and leaves the exception button up.
    EXPECT_TRUE(form.sbtnPrintTarget->isChecked());
    EXPECT_FALSE(form.sbtnPrintException->isChecked());
    EXPECT_EQ(form.edtKeyword[0]->text(), "取引先");
    // Each stored note line comes back followed by a newline, including the last.
    EXPECT_EQ(form.mmoNote->toPlainText(), "一行目\n二行目\n");
    EXPECT_EQ(form.ExtLinks(), QStringList{"https://example.jp/"});
    EXPECT_EQ(form.cbxSymbolMark->currentIndex(), 3);
    EXPECT_EQ(form.SymbolColor(), 255u);
    EXPECT_EQ(form.edtAddDateTime->text(), " 2015/04/15 12:00:00");
    EXPECT_EQ(form.edtUpdDateTime->text(), " 2015/04/16 06:00:00");
    // When an existing record is shown, continual add is disabled and update and delete are
    // enabled.
    EXPECT_FALSE(form.chkContinualAdd->isEnabled());
    EXPECT_TRUE(form.btnUpdate->isEnabled());
    EXPECT_TRUE(form.btnDelete->isEnabled());
    ASSERT_TRUE(form.CurrentRecord);
    // The editor keeps its own copy of the loaded record, equal to the row it came from, and
    // Loaded becomes 1.
    EXPECT_EQ(*form.CurrentRecord, rows.records[0]);
    EXPECT_EQ(form.Loaded, 1);
}

TEST_F(DataInquiryForm, PostalCodesAndSendersAsLoaded) {
    struct Case {
        const char* pos;
        QString shown;
    } cases[] = {{"1234567", "123-4567"}, {"12345", "123-45"}, {"123", "123"}};
    // Postal codes are split after three digits: seven digits go 3-4, five go 3-2, and three are
    // shown as they are.
    for (const Case& c : cases) {
        TAddressRecord record = sampleRecord(1);
        record.Pos = AnsiString::fromAscii(c.pos);
        editor().LoadRecord(record);
        EXPECT_EQ(editor().edtPos->text(), c.shown) << c.pos;
    }
    // A sender of the book is chosen; one deleted from the sender table shows "標準" and
    // counts as no change: the kept copy has sender 0 too.
    TAddressRecord known = sampleRecord(1);
    // Sender 9 is the second fixture sender, so the combo shows its title and SenderRecNo keeps
    // the RecNo.
    known.Sender = 9;
    editor().LoadRecord(known);
    EXPECT_EQ(editor().cbxSender->currentText(), "支店");
    EXPECT_EQ(editor().SenderRecNo, 9);
    TAddressRecord vanished = sampleRecord(1);
    vanished.Sender = 42;
    // A sender RecNo missing from the table falls back to "標準" with SenderRecNo 0. LoadRecord
    // writes that 0 back into the caller's record as well as into its kept copy.
    editor().LoadRecord(vanished);
    EXPECT_EQ(editor().cbxSender->currentText(), "標準");
    EXPECT_EQ(editor().SenderRecNo, 0);
    EXPECT_EQ(vanished.Sender, 0);
    EXPECT_EQ(editor().CurrentRecord->Sender, 0);
}

TEST_F(DataInquiryForm, NavigationWalksTheRows) {
    loadRow(1);
    TDataInquiry& form = editor();
    // The position label counts from 1, so row 1 shows "2" out of "3".
    EXPECT_EQ(form.lblNowRec->text(), "2");
    EXPECT_EQ(form.lblTotalRec->text(), "3");
    EXPECT_TRUE(form.sbtnFirst->isEnabled());
    EXPECT_TRUE(form.sbtnLast->isEnabled());
    QTest::mouseClick(form.sbtnNext, Qt::LeftButton);
    EXPECT_EQ(form.edtCustomCode->text(), "C-3");
    EXPECT_EQ(form.lblNowRec->text(), "3");
    EXPECT_FALSE(form.sbtnNext->isEnabled());
    EXPECT_FALSE(form.sbtnLast->isEnabled());
    EXPECT_TRUE(form.sbtnPrior->isEnabled());
    // sbtnMoveRecordClick takes 0 for first, 1 for prior and 3 for last, as traced here: from row
    // 2, code 1 lands on row 1 ("C-2"). The fake's current row follows each read.
    form.sbtnMoveRecordClick(0);
    EXPECT_EQ(form.edtCustomCode->text(), "C-1");
    EXPECT_FALSE(form.sbtnFirst->isEnabled());
    form.sbtnMoveRecordClick(3);
    EXPECT_EQ(form.edtCustomCode->text(), "C-3");
    form.sbtnMoveRecordClick(1);
    EXPECT_EQ(form.edtCustomCode->text(), "C-2");
    EXPECT_EQ(rows.current, 1);

    // With no current row the position shows "---" while the total stays. An empty list shows
    // "---" for both, and source -1 disables the navigation buttons.
    rows.current = -1;
    form.UpdateNavigation();
    EXPECT_EQ(form.lblNowRec->text(), "---");
    EXPECT_EQ(form.lblTotalRec->text(), "3");
    rows.records.clear();
    form.UpdateNavigation();
    EXPECT_EQ(form.lblNowRec->text(), "---");
    EXPECT_EQ(form.lblTotalRec->text(), "---");
    form.SetSource(-1);
    form.UpdateNavigation();
    EXPECT_FALSE(form.sbtnFirst->isEnabled());
    EXPECT_FALSE(form.sbtnNext->isEnabled());
}

TEST_F(DataInquiryForm, PhoneBookListingStartsARegistration) {
    loadRow(0);
    // A zero-initialised listing, so the fields written by put and memcpy need no terminator of
    // their own.
    TListingDetail detail{};
    std::memcpy(detail.Number, "06-6123-4567", 12);
    detail.Division = 2;
    put(detail.Name, "（株）ゼルモット");
    put(detail.Reading, "ｾﾞﾙﾓｯﾄ");
    put(detail.PrefectureName, "大阪府");
    put(detail.CityName, "大阪市北区");
    std::memcpy(detail.PostalCode, "53000", 5);
    detail.Kind = 1;
    std::memcpy(detail.Listed, "199912", 6);
    editor().chkContinualAdd->setChecked(true);
    // Ticking continual add first shows that a phone-book load unticks and disables it again.
    editor().LoadFromPhoneBook(detail);
    TDataInquiry& form = editor();
    // A phone-book listing starts a registration: the title changes, the kept record is dropped
    // and the list loses its current row.
    EXPECT_EQ(form.windowTitle(), "アドレス帳情報登録");
    EXPECT_FALSE(form.CurrentRecord);
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(form.edtTel->text(), "06-6123-4567");
    // Division 2 puts the number in both the phone and the fax field, as the dictionary cases
    // show.
    EXPECT_EQ(form.edtFax->text(), "06-6123-4567");
    EXPECT_EQ(form.edtPos->text(), "530-00");
    EXPECT_EQ(form.edtPubDate->text(), " 1999年12月");
    EXPECT_TRUE(form.sbtnCorp->isChecked());
    EXPECT_TRUE(form.nmedtCorpKanji->isEnabled());
    // The listing's name abbreviation "（株）" is written out in full in the company field, and Kind
    // 1 presses the company button.
    EXPECT_EQ(form.nmedtCorpKanji->text(), "株式会社ゼルモット");
    EXPECT_EQ(form.edtCorpKana->text(), "ｾﾞﾙﾓｯﾄ");
    EXPECT_EQ(form.edtCustomCode->text(), "");
    EXPECT_EQ(form.ExtLinks(), QStringList{});
    EXPECT_FALSE(form.chkContinualAdd->isEnabled());
    EXPECT_FALSE(form.chkContinualAdd->isChecked());
    EXPECT_FALSE(form.btnUpdate->isEnabled());
    EXPECT_FALSE(form.RegistrationSnapshot);

    // With SkipSearchedData set, a second load keeps a registration snapshot. Its postal code and
    // listing date hold the raw digits rather than the shown forms, and PrivCorp is false.
    programState().SkipSearchedData = true;
    form.LoadFromPhoneBook(detail);
    ASSERT_TRUE(form.RegistrationSnapshot);
    EXPECT_EQ(toWide(form.RegistrationSnapshot->Pos.text()), "53000");
    EXPECT_EQ(toWide(form.RegistrationSnapshot->PubDate.text()), "199912");
    EXPECT_FALSE(form.RegistrationSnapshot->PrivCorp);
}

TEST_F(DataInquiryForm, MyNumberStatusFollowsTheTypedDigits) {
    TDataInquiry& form = editor();
    // The form is shown because isVisible on the count label can only be true inside a visible
    // window.
    form.show();
    TNumEdit* edit = form.edtMyNumber;
    const QColor lightRed(255, 223, 223);
    const QColor window = form.palette().color(QPalette::Base);
    struct Case {
        QString typed;
        QColor color;
        QString image;
        bool countShown;
        QString count;
    } cases[] = {{"123456789010", lightRed, "", true, "12桁"},
                 {"123456789018", window, "MYNUMBERPRIV", false, "12桁"},
                 {"12345678901", lightRed, "", true, "11桁"},
                 {"8700110005901", window, "MYNUMBERCORP", false, "13桁"},
                 {"", window, "", false, ""}};
    for (const Case& c : cases) {
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->palette().color(QPalette::Base), c.color) << c.typed.toStdString();
        EXPECT_EQ(glyphOf(*form.imgMyNumberStatus), c.image) << c.typed.toStdString();
        EXPECT_EQ(form.lblMyNumberCount->isVisible(), c.countShown) << c.typed.toStdString();
        EXPECT_EQ(form.lblMyNumberCount->text(), c.count) << c.typed.toStdString();
    }
    // setText alone triggers the same check on a joint's field: five digits turn it light red and
    // show "5桁".
    form.edtJointMyNumber[2]->setText("12345");
    EXPECT_EQ(form.edtJointMyNumber[2]->palette().color(QPalette::Base), lightRed);
    EXPECT_EQ(form.lblJointMyNumberCount[2]->text(), "5桁");
    form.close();
}

TEST_F(DataInquiryForm, ProtectedDataNeedsTheAdministrator) {
    // With an administrator password set and administrator mode off, the protected fields are
    // masked and read-only. ApplyMyNumberSetting runs before ApplyAdminMode, which then applies
    // the mode to them.
    programState().AdminPassword = AnsiString::fromAscii("admin");
    programState().AdminMode = false;
    programState().CommonMyNumber =
        EncryptText(AnsiString::fromAscii("123456789018"), FieldKeyText());
    loadRow(0);
    TDataInquiry& form = editor();
    form.ApplyMyNumberSetting();
    form.ApplyAdminMode();
    for (QLineEdit* edit : {static_cast<QLineEdit*>(form.edtMyNumber),
                            static_cast<QLineEdit*>(form.edtEnvMyNumber), form.edtProtectMemo[0]}) {
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(edit->isReadOnly());
    }
    // The masked field displays one asterisk per stored digit, and the protected note stays
    // disabled under its covering panel.
    EXPECT_EQ(form.edtMyNumber->displayText(), QString(12, '*'));
    EXPECT_EQ(form.lblEnvMyNumber->text(), "共通マイナンバー");
    EXPECT_FALSE(form.mmoProtectNote->isEnabled());
    EXPECT_FALSE(form.pnlProtectNoteMask->isHidden());
    EXPECT_EQ(form.pnlProtectNoteMask->text(), "閲覧・編集できません");

    // In administrator mode the fields become plain and editable, except the shared My Number
    // field. That field stays read-only but shows the decrypted common number.
    programState().AdminMode = true;
    form.ApplyAdminMode();
    EXPECT_EQ(form.edtMyNumber->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(form.edtMyNumber->isReadOnly());
    EXPECT_TRUE(form.edtEnvMyNumber->isReadOnly());
    EXPECT_EQ(form.edtEnvMyNumber->text(), "123456789018");
    EXPECT_TRUE(form.mmoProtectNote->isEnabled());
    EXPECT_TRUE(form.pnlProtectNoteMask->isHidden());
}

TEST_F(DataInquiryForm, JointNamesAndTheirHead) {
    TDataInquiry& form = editor();
    // Sets a joint's name and then runs its exit handler, which rebuilds the owner list and the
    // joint's controls.
    const auto fill = [&](int n, const QString& text) {
        form.nmedtJoint[n - 1]->setText(text);
        form.nmedtJointExit(n);
    };
    const auto owners = [&] {
        QStringList items;
        for (int i = 0; i < form.cbxJointOwner->count(); ++i)
            items << form.cbxJointOwner->itemText(i);
        return items;
    };
    // Joints are filled out of order, yet the owner list follows joint order after the principal.
    // Only filled joints get an enabled honorific box.
    fill(3, "三郎");
    fill(1, "一郎");
    EXPECT_EQ(owners(), (QStringList{"本人", "一郎", "三郎"}));
    EXPECT_TRUE(form.cbxJointHonor[2]->isEnabled());
    EXPECT_FALSE(form.cbxJointHonor[1]->isEnabled());

    // Joint 3 becomes the head; clearing it falls back to "本人".
    form.cbxJointOwner->setCurrentIndex(2);
    // Owner item 2 is "三郎", which is joint 3, so JointOwner becomes 3 and that joint's print
    // button is pressed.
    form.cbxJointOwnerClick();
    EXPECT_EQ(form.JointOwner, 3);
    EXPECT_TRUE(form.sbtnJointPrint[2]->isChecked());
    form.cbxJointHonor[2]->setEditText("様");
    // Clearing the head resets JointOwner to 0 and the combo to the principal. The joint's
    // honorific is emptied and disabled and its print button is released.
    fill(3, "");
    EXPECT_EQ(form.JointOwner, 0);
    EXPECT_EQ(form.cbxJointOwner->currentText(), "本人");
    EXPECT_EQ(owners(), (QStringList{"本人", "一郎"}));
    EXPECT_EQ(form.cbxJointHonor[2]->currentText(), "");
    EXPECT_FALSE(form.cbxJointHonor[2]->isEnabled());
    EXPECT_FALSE(form.sbtnJointPrint[2]->isChecked());
    EXPECT_EQ(glyphOf(*form.sbtnJointPrint[2]), "NOPRINT");

    // An empty joint's print button stays up; the head's stays down.
    QTest::mouseClick(form.sbtnJointPrint[4], Qt::LeftButton);
    EXPECT_FALSE(form.sbtnJointPrint[4]->isChecked());
    QTest::mouseClick(form.sbtnJointPrintM, Qt::LeftButton);
    EXPECT_TRUE(form.sbtnJointPrintM->isChecked());
    QTest::mouseClick(form.sbtnJointPrint[0], Qt::LeftButton);
    EXPECT_TRUE(form.sbtnJointPrint[0]->isChecked());
    EXPECT_EQ(glyphOf(*form.sbtnJointPrint[0]), "PRINTER");
    QTest::mouseClick(form.sbtnJointPrint[0], Qt::LeftButton);
    EXPECT_FALSE(form.sbtnJointPrint[0]->isChecked());

    // Renaming the head renames its owner item.
    form.cbxJointOwner->setCurrentIndex(1);
    // Owner item 1 is joint 1. setText alone, without the exit handler, renames that joint's item
    // in the owner combo.
    form.cbxJointOwnerClick();
    form.nmedtJoint[0]->setText("一朗");
    EXPECT_EQ(form.cbxJointOwner->currentText(), "一朗");
}

TEST_F(DataInquiryForm, ExternalLinks) {
    TDataInquiry& form = editor();
    const QString folder = QString::fromStdString(testRootFolder());
    // The second and third adds are dropped: the same path is refused even when only its letter
    // case differs.
    form.AddExtLink(folder + "/Report.pdf");
    form.AddExtLink(folder + "/Report.pdf");
    form.AddExtLink(folder + "/REPORT.PDF");
    EXPECT_EQ(form.ExtLinks().size(), 1);
    EXPECT_TRUE(form.bbtnDelExtLink->isEnabled());
    // Nine more links make ten, and at ten the add button is disabled.
    for (int i = 2; i <= 10; ++i)
        form.AddExtLink(QString("https://example.jp/%1").arg(i));
    EXPECT_EQ(form.ExtLinks().size(), 10);
    EXPECT_FALSE(form.bbtnAddExtLink->isEnabled());
    form.lvExtLink->setCurrentIndex(form.extLinks->index(0, 0));
    // Deleting row 0 re-enables adding. The number column is renumbered from 1, and the selection
    // stays on row 0.
    form.bbtnDelExtLinkClick();
    EXPECT_TRUE(form.bbtnAddExtLink->isEnabled());
    EXPECT_EQ(form.extLinks->item(0, 0)->text(), "1");
    EXPECT_EQ(form.extLinks->item(0, 1)->text(), "https://example.jp/2");
    EXPECT_EQ(form.lvExtLink->currentIndex().row(), 0);

    // A web address opens through the desktop; a program is refused with a message.
    ScriptedLauncher launcher;
    // The launcher accepts one open, and the selected link goes to the desktop as a URL.
    launcher.answerOpen(true);
    form.bbtnOpenExtLinkClick();
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0], QUrl("https://example.jp/2"));

    // An owner-executable file that begins with the ELF header is refused with RefusedLinkMessage,
    // and the launcher gets no second call.
    QFile program(folder + "/tool");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("\x7f"
                  "ELF");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // Source -1 before LoadRecord loads the link list without tying the form to a list row.
    form.SetSource(-1);
    TAddressRecord record;
    record.ExtLink = AnsiStringList{toAnsi(program.fileName())};
    form.LoadRecord(record);
    form.lvExtLink->setCurrentIndex(form.extLinks->index(0, 0));
    ScriptedMessageBoxes boxes;
    boxes.expect(TDataInquiryRules::RefusedLinkMessage());
    form.bbtnOpenExtLinkClick();
    EXPECT_TRUE(launcher.opened().size() == 1u);

    // A file chosen in the open dialog becomes a link.
    ScriptedFileDialogs files;
    // The chosen file is appended as a link. The dialog is asked for a pipe-separated "all files"
    // filter and for a file that already exists.
    files.answer(FileDialogAnswer{folder + "/Plan.txt", 1});
    form.pmiExtFileClick();
    EXPECT_EQ(form.ExtLinks().last(), folder + "/Plan.txt");
    EXPECT_EQ(files.requests()[0].filter, "すべてのファイル (*.*)|*.*");
    EXPECT_TRUE(files.requests()[0].fileMustExist);
}

TEST_F(DataInquiryForm, UrlDialogAddsTheTrimmedAddressAndWebSearchGetsTheCompanyName) {
    TDataInquiry& form = editor();
    {
        // Surrounding spaces are trimmed before the URL is added. An address that is blank after
        // trimming adds nothing, so one link remains.
        WhenModal<TAddExtURL> typed([](TAddExtURL& dialog) {
            dialog.edtURL->setText("  https://example.jp/shop  ");
            dialog.accept();
        });
        form.pmiExtURLClick();
    }
    {
        WhenModal<TAddExtURL> blank([](TAddExtURL& dialog) {
            dialog.edtURL->setText("   ");
            dialog.accept();
        });
        form.pmiExtURLClick();
    }
    EXPECT_EQ(form.ExtLinks(), QStringList{"https://example.jp/shop"});

    // The web search is seeded with the company name only while that field is enabled. Disabled,
    // it gets an empty word even though the text is still there.
    form.nmedtCorpKanji->setEnabled(true);
    form.nmedtCorpKanji->setText("見本商事");
    QString word;
    {
        WhenModal<TWebSearch> search([&](TWebSearch& dialog) {
            word = dialog.edtWord->text();
            dialog.reject();
        });
        form.bbtnWebSearchClick();
    }
    EXPECT_EQ(word, "見本商事");
    form.nmedtCorpKanji->setEnabled(false);
    {
        WhenModal<TWebSearch> search([&](TWebSearch& dialog) {
            word = dialog.edtWord->text();
            dialog.reject();
        });
        form.bbtnWebSearchClick();
    }
    EXPECT_EQ(word, "");
}

TEST_F(DataInquiryForm, SymbolColourKeepsTheCustomColours) {
    TDataInquiry& form = editor();
    ScriptedColorDialogs colors;
    CustomColors custom{};
    custom[0] = 0x123456;
    custom[15] = 0xABCDEF;
    // A cancelled dialog (no colour chosen) keeps the colour and writes no custom-colour file,
    // even though the custom colours changed.
    colors.answer(ColorDialogAnswer{std::nullopt, custom});
    form.bbtnSymbolColorClick();
    EXPECT_EQ(form.SymbolColor(), 8380223u);
    EXPECT_FALSE(QFile::exists(programState().SettingsFolder + "CstmClr.ini"));
    // An accepted colour is applied and the custom colours are saved. The second request opened on
    // the colour in force before it.
    colors.answer(ColorDialogAnswer{COLORREF{0x0000FF}, custom});
    form.bbtnSymbolColorClick();
    EXPECT_EQ(form.SymbolColor(), 0x0000FFu);
    EXPECT_EQ(colors.requests()[1].color, 8380223u);
    EXPECT_EQ(readCustomColors(programState().SettingsFolder), custom);
}

TEST_F(DataInquiryForm, SettingsAreReadAtCreationAndPlacementKept) {
    // The settings are written before editor() is first called, because the form reads them when
    // it is created.
    IniFile ini(programState().SettingsFolder + "Zelmot215.ini");
    QStringList ids;
    // Seventy-three ids in reverse order, so the first order entry becomes Id 72.
    for (int i = 0; i < 73; ++i)
        ids << QString::number(72 - i);
    ini.WriteString("DATA INQUIRY", "CopyItemIndex", toAnsi(ids.join(',')));
    ini.WriteString("DATA INQUIRY", "CopyItemCopy", AnsiString::fromAscii("1,0,1"));
    ini.WriteBool("DATA INQUIRY", "ContinualAdd", true);
    ini.WriteBool("DATA INQUIRY", "LastReturn", false);
    ini.WriteInteger("DATA INQUIRY", "Left", 40);
    ini.WriteInteger("DATA INQUIRY", "Top", 30);
    TDataInquiry& form = editor();
    EXPECT_EQ(form.CopyItemOrder[0].Id, 72);
    EXPECT_TRUE(form.CopyItemOrder[1].Copy);
    EXPECT_TRUE(form.chkContinualAdd->isChecked());
    EXPECT_FALSE(form.LastReturn);
    EXPECT_EQ(form.pos(), QPoint(40, 30));
    form.move(50, 60);
    form.chkContinualAdd->setChecked(false);
    form.close();
    // Deferred deletes are flushed before the file is read back, so whatever the window writes on
    // close or destruction is on disk.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const IniFile written(programState().SettingsFolder + "Zelmot215.ini");
    EXPECT_EQ(written.ReadInteger("DATA INQUIRY", "Left", 0), 50);
    EXPECT_EQ(written.ReadInteger("DATA INQUIRY", "Top", 0), 60);
    EXPECT_FALSE(written.ReadBool("DATA INQUIRY", "ContinualAdd", true));
}

TEST_F(DataInquiryForm, OpensCentredOnTheScreenAndCentresItsDictionaryOnItself) {
    TDataInquiry& form = editor();
    form.show();
    const QRect area = workAreaOf(form);
    // Centred in the work area, give or take the rounding through 96-dpi units.
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - area.center().x()), 2);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - area.center().y()), 2);
    EXPECT_GT(form.x(), area.left());

    QPoint dialogCentre;
    {
        const WhenModal<TDicSearch> cancel([&](TDicSearch& dialog) {
            dialogCentre = dialog.frameGeometry().center();
            dialog.reject();
        });
        // The dictionary opened from the phone search is centred on the editor, within four
        // pixels.
        form.bbtnTelSch->click();
    }
    // Give or take the window frame, which is not known before a window's first show.
    EXPECT_LE(std::abs(dialogCentre.x() - form.frameGeometry().center().x()), 4);
    EXPECT_LE(std::abs(dialogCentre.y() - form.frameGeometry().center().y()), 4);

    // The colour dialog opens near the editor's corner, inside the work area even when the
    // editor stands at the screen's far corner.
    ScriptedColorDialogs colors;
    // The first colour dialog opens 15 pixels right of and below the editor's corner. With the
    // editor 20 pixels from the far corner, the position is pulled back so that position plus 199
    // on each axis lies in the work area.
    colors.answer(ColorDialogAnswer{}).answer(ColorDialogAnswer{});
    form.bbtnSymbolColorClick();
    EXPECT_EQ(colors.requests()[0].position, form.pos() + QPoint(15, 15));
    form.move(area.right() - 20, area.bottom() - 20);
    form.bbtnSymbolColorClick();
    EXPECT_TRUE(area.contains(colors.requests()[1].position.value_or(QPoint()) + QPoint(199, 199)));
}

TEST_F(DataInquiryForm, NewEntryClearsAllButTheGroup) {
    loadRow(0);
    TDataInquiry& form = editor();
    form.show();
    {
        // A new entry starts with the number look-up, its save box shown; a cancel leaves
        // the blank entry at the group.
        const WhenModal<TDicSearch> cancel([&](TDicSearch& dialog) {
            // The new entry clears the form first and then opens the number look-up on tab 0 with
            // its save box shown.
            EXPECT_EQ(dialog.pgctlDicType->currentIndex(), 0);
            EXPECT_FALSE(dialog.chkSaveTel->isHidden());
            EXPECT_EQ(form.edtTel->text(), ""); // the form is cleared before it opens
            saveScreenshot(dialog, "TDataInquiry-newentry");
            dialog.reject();
        });
        QTest::mouseClick(form.bbtnNew, Qt::LeftButton);
    }
    // After the cancel, focus goes to the group combo. The group index 2 from the loaded record is
    // kept while every other field returns to its blank state, with Loaded 0 and no current row.
    EXPECT_EQ(form.focusWidget(), form.cbxGroup);
    EXPECT_EQ(form.windowTitle(), "アドレス帳情報登録");
    EXPECT_EQ(form.Loaded, 0);
    EXPECT_FALSE(form.CurrentRecord);
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(form.cbxGroup->currentIndex(), 2);
    EXPECT_EQ(form.edtTel->text(), "");
    EXPECT_EQ(form.nmedtJoint[1]->text(), "");
    // Only the principal remains in the owner combo, and its print button is pressed again.
    EXPECT_EQ(form.cbxJointOwner->count(), 1);
    EXPECT_TRUE(form.sbtnJointPrintM->isChecked());
    EXPECT_FALSE(form.sbtnPrintTarget->isChecked());
    EXPECT_EQ(form.ExtLinks(), QStringList{});
    EXPECT_TRUE(form.bbtnAddExtLink->isEnabled());
    EXPECT_EQ(form.SymbolColor(), 8380223u);
    EXPECT_TRUE(form.chkContinualAdd->isEnabled());
    EXPECT_FALSE(form.btnUpdate->isEnabled());
    EXPECT_EQ(form.lblNowRec->text(), "---");
    form.close();
}

TEST_F(DataInquiryForm, Screenshots) {
    // The captions are set and applied before the record loads, so the group combo and both
    // caption labels show the custom names.
    programState().GroupNames[2] = toAnsi("取引先");
    programState().KeywordCaptions[0] = toAnsi("分類");
    programState().ProtectMemoCaptions[0] = toAnsi("口座番号");
    TDataInquiry& form = editor();
    form.ApplyGroupNames();
    form.ApplyKeywordCaptions();
    form.ApplyProtectMemoCaptions();
    loadRow(0);
    form.show();
    const QStringList names = {"TDataInquiry", "TDataInquiry-sub", "TDataInquiry-memo",
                               "TDataInquiry-protect", "TDataInquiry-other"};
    ASSERT_EQ(form.pgctlData->count(), names.size());
    EXPECT_TRUE(form.cbxGroup->currentText().endsWith("取引先"));
    EXPECT_EQ(form.nmedtNameKanji->text(), "山田　太郎");
    // Each caption shows, with the name the user gave it, on its own page.
    const std::pair<QLabel*, const char*> captions[] = {{form.lblKeyword[0], "分類"},
                                                        {form.lblProtectMemo[0], "口座番号"}};
    // Each caption label must be visible on the page that contains it. The total of 2 shows that
    // every label lies on some page.
    int captionsSeen = 0;
    for (int page = 0; page < form.pgctlData->count(); ++page) {
        SCOPED_TRACE(names[page].toStdString());
        form.pgctlData->setCurrentIndex(page);
        EXPECT_TRUE(form.pgctlData->widget(page)->isVisible());
        for (const auto& [label, caption] : captions) {
            if (!form.pgctlData->widget(page)->isAncestorOf(label))
                continue;
            EXPECT_TRUE(label->isVisible()) << caption;
            EXPECT_TRUE(label->text().contains(QString::fromUtf8(caption))) << caption;
            ++captionsSeen;
        }
        saveScreenshot(form, names[page]);
    }
    EXPECT_EQ(captionsSeen, 2) << "a caption lies on no page";
    form.close();
}

TEST_F(DataInquiryForm, BrowserAndMailButtonsHandOnlySafeAddresses) {
    TDataInquiry& form = editor();
    ScriptedLauncher launcher;
    {
        // Empty address and mail fields each give a prompt and launch nothing.
        ScriptedMessageBoxes boxes;
        boxes.expect("ホームページURLを入力してください  ")
            .expect("メールアドレスを入力してください  ");
        form.bbtnOpenURLClick();
        form.bbtnEMailClick(1);
    }
    form.edtURL->setText("www.example.com");
    form.edtEMail1->setText("a@b.example");
    form.edtEMail2->setText("a@b.example?attach=/etc/passwd");
    launcher.answerOpen(true).answerOpen(false);
    form.bbtnOpenURLClick();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("メールソフトが起動できませんでした  \r\nResult = 0  ")
            .expect(TDataInquiryRules::RefusedAddressMessage());
        // Mail field 1 holds a query part and is refused with RefusedAddressMessage before any
        // launch. The launcher therefore records two opens and starts no program.
        form.bbtnEMailClick(0);
        form.bbtnEMailClick(1);
    }
    ASSERT_EQ(launcher.opened().size(), 2u);
    EXPECT_EQ(launcher.opened()[0], QUrl("http://www.example.com"));
    EXPECT_EQ(launcher.opened()[1], QUrl("mailto:a@b.example"));
    EXPECT_TRUE(launcher.started().empty());
    {
        // A page the desktop cannot open: the user is told which address it was.
        launcher.answerOpen(false);
        // A page the desktop refuses is reported with the full address, including the added
        // scheme.
        ScriptedMessageBoxes boxes;
        boxes.expect(UrlNotOpenedMessage("http://www.example.com"));
        form.bbtnOpenURLClick();
    }

    // The URL button copies the clipboard text into the address field unchanged.
    QGuiApplication::clipboard()->setText("https://example.jp/page");
    form.bbtnGetURLClick();
    EXPECT_EQ(form.edtURL->text(), "https://example.jp/page");
}

TEST_F(DataInquiryForm, EnterMovesThroughTheEntry) {
    TDataInquiry& form = editor();
    form.show();
    QApplication::setActiveWindow(&form);
    // Switches to the control's page, assuming its direct parent is the page widget, and sends
    // Return to the combo's line edit where it has one. Returns the widget that ends up with
    // focus.
    const auto enterIn = [&](QWidget* control) {
        form.pgctlData->setCurrentWidget(control->parentWidget());
        control->setFocus();
        QWidget* receiver = control;
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            receiver = combo->lineEdit();
        QTest::keyClick(receiver, Qt::Key_Return);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enterIn(form.cbxGroup), form.edtCustomCode);
    EXPECT_EQ(enterIn(form.edtAdrs1), form.edtAdrs2);
    // After Return the cursor lands at the end of the next field's text.
    EXPECT_EQ(form.edtAdrs2->cursorPosition(), form.edtAdrs2->text().size());
    EXPECT_EQ(enterIn(form.edtAdrsKana), form.edtMyNumber);
    EXPECT_EQ(enterIn(form.edtMyNumber), form.nmedtNameKanji);
    // On a new entry the honorific's Return goes to the add button.
    EXPECT_EQ(enterIn(form.cbxHonor), form.btnAdd);
    form.edtTdfkn->setText("東京都");
    // With a prefecture filled, Return on the phone goes to the main-number box and on the postal
    // code to the prefecture. With the prefecture empty it goes to the matching look-up button.
    EXPECT_EQ(enterIn(form.edtTel), form.chkMainNumber);
    EXPECT_EQ(enterIn(form.edtPos), form.edtTdfkn);
    form.edtTdfkn->clear();
    EXPECT_EQ(enterIn(form.edtTel), form.bbtnTelSch);
    EXPECT_EQ(enterIn(form.edtPos), form.bbtnPosSch);
    form.edtTdfkn->setText("東京都");
    EXPECT_EQ(enterIn(form.cbxKeyword[2]), form.mmoNote);
    loadRow(0);
    // With a record loaded, the sender's Return goes to the update button.
    EXPECT_EQ(enterIn(form.cbxSender), form.btnUpdate);
    // Without the administrator the My Number is passed over.
    programState().AdminPassword = AnsiString::fromAscii("admin");
    form.ApplyAdminMode();
    form.sbtnCorp->click();
    EXPECT_EQ(enterIn(form.edtAdrsKana), form.nmedtCorpKanji);
    EXPECT_EQ(enterIn(form.cbxHonor), form.chkIgnoreName);
    EXPECT_EQ(enterIn(form.cbxDptmnt), form.cbxPost);
    form.close();
}

TEST_F(DataInquiryForm, WheelOverTheTabsTurnsThePagesRound) {
    TDataInquiry& form = editor();
    form.show();
    QTabBar* tabs = form.pgctlData->tabBar();
    // Sends a vertical wheel step over the first tab.
    const auto wheel = [&](int delta) {
        const QPointF at = tabs->tabRect(0).center();
        QWheelEvent event(at, tabs->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tabs, &event);
    };
    // The pages wrap round: one step down from the last page reaches the first, and one step up
    // from the first returns to the last.
    form.pgctlData->setCurrentIndex(4);
    wheel(-120);
    EXPECT_EQ(form.pgctlData->currentIndex(), 0);
    wheel(120);
    EXPECT_EQ(form.pgctlData->currentIndex(), 4);
    EXPECT_EQ(helpContext(form), 48);
    form.close();
}

TEST_F(DataInquiryForm, TheProtectedNoteIsCutWithoutSplittingACharacter) {
    TDataInquiry& form = editor();
    // 999 single bytes, then a double-byte character at bytes 1000-1001.
    form.mmoProtectNote->setPlainText(QString(999, 'a') + "あ");
    form.mmoProtectNoteExit();
    EXPECT_EQ(form.mmoProtectNote->toPlainText(), QString(999, 'a'));
    // With single bytes only, the text is cut at exactly 1000 characters.
    form.mmoProtectNote->setPlainText(QString(1001, 'b'));
    form.mmoProtectNoteExit();
    EXPECT_EQ(form.mmoProtectNote->toPlainText().size(), 1000);
}

namespace {

TDicSearchResult dictionaryAnswer(const QString& town, std::int32_t division) {
    TDicSearchResult answer;
    // The trailing space must not reach the form, which shows the number without it.
    answer.Number = AnsiString::fromAscii("03-3211-0001 ");
    answer.Division = division;
    answer.PostalCode = AnsiString::fromAscii("100-0005");
    answer.Prefecture = toAnsi("東京都");
    answer.City = toAnsi("千代田区");
    answer.Town = toAnsi(town);
    answer.AddressKana = toAnsi("ﾄｳｷｮｳﾄ");
    answer.JisCode = AnsiString::fromAscii("13101");
    answer.TownCode = AnsiString::fromAscii("001001");
    answer.Name = toAnsi("丸の内商事");
    answer.NameKana = toAnsi("ﾏﾙﾉｳﾁｼｮｳｼﾞ");
    answer.FirstListed = AnsiString::fromAscii("201604");
    answer.Latitude = 128000;
    answer.Longitude = 502000;
    return answer;
}

} // namespace

TEST_F(DataInquiryForm, DictionaryAnswersFillTheNumbersByDivision) {
    TDataInquiry& form = editor();
    struct Case {
        int kind;
        std::int32_t division;
        QString tel, fax;
        bool main;
    };
    // For kind 0, division 1 fills only the fax, 2 fills both numbers, and 0 fills only the phone.
    // Division 3 fills the phone and ticks main. Kind 1 leaves the numbers alone: the box is
    // cleared for division 0 and stays ticked for 3.
    const Case cases[] = {
        {0, 1, "", "03-3211-0001", false}, {0, 2, "03-3211-0001", "03-3211-0001", false},
        {9, 3, "03-3211-0001", "", true},  {0, 0, "03-3211-0001", "", false},
        {1, 0, "090-1", "", false}, // a postal-code answer leaves the numbers, clears 代表
        {1, 3, "090-1", "", true},
    };
    for (const Case& c : cases) {
        form.ClearForm();
        // A prefilled phone and a ticked box show what kind 1 leaves in place.
        if (c.kind == 1) {
            form.edtTel->setText("090-1");
            form.chkMainNumber->setChecked(true);
        }
        form.FillFromDictionary(c.kind, dictionaryAnswer("丸の内", c.division));
        EXPECT_EQ(form.edtTel->text(), c.tel) << c.kind << "/" << c.division;
        EXPECT_EQ(form.edtFax->text(), c.fax) << c.kind << "/" << c.division;
        EXPECT_EQ(form.chkMainNumber->isChecked(), c.main) << c.kind << "/" << c.division;
    }
    // The last answer also filled the listing date, postal code, municipality and town codes and
    // coordinates.
    EXPECT_EQ(form.edtPubDate->text(), " 2016年04月");
    EXPECT_EQ(form.edtPos->text(), "100-0005");
    EXPECT_EQ(form.edtJisCode->text(), "13101");
    EXPECT_EQ(form.lblKajoCode->text(), "001001");
    EXPECT_EQ(form.Latitude, 128000);
    EXPECT_EQ(form.Longitude, 502000);
    // An answer with no first-listed date clears the date field.
    TDicSearchResult unlisted = dictionaryAnswer("丸の内", 0);
    unlisted.FirstListed = AnsiString();
    form.FillFromDictionary(0, unlisted);
    EXPECT_EQ(form.edtPubDate->text(), "");
}

TEST_F(DataInquiryForm, ATypedAddressStaysForTheSameTownOnly) {
    TDataInquiry& form = editor();
    const auto typed = [&] {
        form.edtTdfkn->setText("東京都");
        form.edtAdrs1->setText("千代田区");
        form.edtAdrs2->setText("丸の内1-1");
        form.edtAdrs3->clear();
        form.edtAdrsKana->setText("ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ");
    };
    typed();
    // The answer's town equals the typed one, so the typed address and reading stay.
    form.FillFromDictionary(1, dictionaryAnswer("丸の内", 0));
    EXPECT_EQ(form.edtAdrs2->text(), "丸の内1-1");
    EXPECT_EQ(form.edtAdrsKana->text(), "ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ");
    typed();
    // Another town keeps the prefecture and city but replaces the street field with the answer's
    // town.
    form.FillFromDictionary(1, dictionaryAnswer("大手町", 0));
    EXPECT_EQ(form.edtTdfkn->text(), "東京都");
    EXPECT_EQ(form.edtAdrs1->text(), "千代田区");
    EXPECT_EQ(form.edtAdrs2->text(), "大手町");
    EXPECT_EQ(form.edtAdrsKana->text(),
              "ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ"); // the reading still begins with the answer's
    // FoundAddress joins its parts with no separator. KeepsTyped is false for a blank typed value
    // and for the same reading in a different kana script.
    EXPECT_EQ(TDataInquiryRules::FoundAddress("東京都", "千代田区", "丸の内", "一"),
              "東京都千代田区丸の内一");
    EXPECT_FALSE(TDataInquiryRules::KeepsTyped("   ", ""));
    EXPECT_FALSE(TDataInquiryRules::KeepsTyped("とうきょう", "トウキョウ"));
}

TEST_F(DataInquiryForm, APersonListingPressesPrivateAndACompanyAnswerFillsTheCompany) {
    TDataInquiry& form = editor();
    form.ClearForm();
    // The private button is pressed first, so the company answer shows it being switched to
    // company.
    form.sbtnPriv->setChecked(true);
    form.UpdatePrivCorpState();
    form.FillFromDictionary(1, dictionaryAnswer("丸の内", 0));
    EXPECT_TRUE(form.sbtnCorp->isChecked());
    EXPECT_EQ(form.nmedtCorpKanji->text(), "丸の内商事");
    EXPECT_EQ(form.edtCorpKana->text(), "ﾏﾙﾉｳﾁｼｮｳｼﾞ");
    TDicSearchResult person = dictionaryAnswer("丸の内", 0);
    // An individual answer of kind 9 presses private and fills the personal name and reading.
    person.Individual = true;
    person.Name = toAnsi("山田　花子");
    person.NameKana = toAnsi("ﾔﾏﾀﾞ ﾊﾅｺ");
    form.FillFromDictionary(9, person);
    EXPECT_TRUE(form.sbtnPriv->isChecked());
    EXPECT_EQ(form.nmedtNameKanji->text(), "山田　花子");
    EXPECT_EQ(form.nmedtNameKana->text(), "ﾔﾏﾀﾞ ﾊﾅｺ");
    // A private answer of another kind (a postal code) names nobody.
    form.nmedtNameKanji->clear();
    form.FillFromDictionary(1, person);
    EXPECT_EQ(form.nmedtNameKanji->text(), "");
}

TEST_F(DataInquiryForm, AnAddressBookAnswerIsReadByRecNoWhenTheListFiltersItOut) {
    TDataInquiry& form = editor();
    // This record is only in the hidden list, so it can be read by RecNo but has no row.
    TAddressRecord filtered = sampleRecord(40);
    filtered.CustomCode = AnsiString::fromAscii("HIDDEN");
    rows.hidden.push_back(filtered);
    // Starting from source 0, showing an address-book record switches the source to 1.
    form.SetSource(0);
    form.ShowAddressBookRecord(40);
    EXPECT_EQ(form.Source, 1);
    EXPECT_EQ(form.GetCurrentRecNo(), 40);
    EXPECT_EQ(form.edtCustomCode->text(), "HIDDEN");
    // RecNo 2 is listed at row 1, which becomes the fake's current row.
    form.ShowAddressBookRecord(2);
    EXPECT_EQ(form.GetCurrentRecNo(), 2);
    EXPECT_EQ(rows.current, 1);     // a shown record's row becomes the current one
    form.ShowAddressBookRecord(99); // unreadable: the form stays
    EXPECT_EQ(form.GetCurrentRecNo(), 2);
}

TEST_F(DataInquiryForm, MunicipalityCodeFromTheTypedAddress) {
    TDataInquiry& form = editor();
    // Blank address: both codes cleared, no parser (its library folder is not even set).
    programState().ExeFolder = "/nonexistent/";
    form.edtJisCode->setText("99999");
    form.lblKajoCode->setText("1");
    form.bbtnGetJisCode->click();
    EXPECT_EQ(form.edtJisCode->text(), "");
    EXPECT_EQ(form.lblKajoCode->text(), "");
    // The parser's library missing: its message reaches the application's handler.
    form.edtTdfkn->setText(" 東京都 ");
    form.edtAdrs1->setText("千代田区");
    form.edtAdrs2->setText("丸の内一丁目");
    EXPECT_ANY_THROW(form.bbtnGetJisCodeClick());
    programState().ExeFolder = QString::fromStdString(programFolder());
    // Surrounding spaces in the prefecture are accepted once the library folder is real.
    form.bbtnGetJisCode->click();
    EXPECT_EQ(form.edtJisCode->text(), "13101");
    EXPECT_EQ(form.lblKajoCode->text(), "001001");
    // An unknown municipality changes nothing.
    form.edtAdrs1->setText("架空市");
    form.bbtnGetJisCode->click();
    EXPECT_EQ(form.edtJisCode->text(), "13101");
    EXPECT_EQ(form.lblKajoCode->text(), "001001");
}

TEST_F(DataInquiryForm, LookUpButtonsOpenTheDictionaryOnTheirTabAndACancelChangesNothing) {
    TDataInquiry& form = editor();
    form.show();
    struct Case {
        QPushButton* button;
        int tab;
        QLineEdit* target;
    };
    // The phone search opens the dictionary on tab 0 and the postal search on tab 1, and both hide
    // the save box.
    const Case cases[] = {{form.bbtnTelSch, 0, form.edtTel}, {form.bbtnPosSch, 1, form.edtPos}};
    for (const Case& c : cases) {
        form.ClearForm();
        form.edtAdrs1->setText("千代田区");
        const WhenModal<TDicSearch> cancel([&](TDicSearch& dialog) {
            EXPECT_EQ(dialog.pgctlDicType->currentIndex(), c.tab);
            EXPECT_TRUE(dialog.chkSaveTel->isHidden());
            // The global DicSearch points at the dialog while it is open and is null again after
            // it closes.
            EXPECT_EQ(DicSearch, &dialog);
            dialog.reject();
        });
        c.button->click();
        EXPECT_EQ(DicSearch, nullptr);
        // A cancel leaves the address and codes as they were. Focus returns to the searched field
        // with the cursor at the end of its text.
        EXPECT_EQ(form.edtAdrs1->text(), "千代田区");
        EXPECT_EQ(form.edtJisCode->text(), "");
        EXPECT_EQ(form.focusWidget(), c.target) << c.tab;
        EXPECT_EQ(c.target->cursorPosition(), c.target->text().size());
    }
    saveScreenshot(form, "TDataInquiryLookUps");
}
