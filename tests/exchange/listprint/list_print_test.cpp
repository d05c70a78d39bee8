/*
 * Tests the list-print window TListPrint and its preview against a real address table in a
 * temporary data folder, printing to a fake, PDF or private CUPS backend. SetUp installs the
 * shipped machine settings, points the program state at temporary folders, opens a book with five
 * records and registers a fake default printer; TearDown drops the window before closing the
 * table. ListRows stands in for the address-book list, giving the window record numbers, selection
 * and visible column ids. Message boxes, colour dialogs and the PDF file choice go through seams
 * the tests script or record, so each text, flag and answer is checked in order.
 */
#include "common/controls/record_range.h"
#include "common/controls/unkept_characters.h"
#include "common/controls/up_down_edit.h"
#include "exchange/listprint/list_print.h"
#include "exchange/listprint/list_print_format_page.h"
#include "exchange/listprint/list_print_info_box.h"
#include "exchange/listprint/list_print_line_color_page.h"
#include "exchange/listprint/list_print_page.h"
#include "exchange/listprint/list_print_preview.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/color_dialog.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/app/settings_save.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/paint_panel.h"
#include "common/data/address_fields.h"
#include "common/data/data_module.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/printer/printer_info.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/ini_file.h"
#include "platform/printing/cups_printer_backend.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_driver.h"
#include "platform/printing/printer_service.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/machine_settings.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/private_cups_scheduler.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"
#include "tests/support/unwritable_pdf_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// Rows of a list as the address-book window would hand them over.
class ListRows : public TListPrintRows {
public:
    // Parallel vectors: row i has record number recNos[i] and selection selected[i]; tests that
    // resize one resize the other.
    std::vector<std::int32_t> recNos;
    std::vector<bool> selected;
    // Default visible list columns; through the column-to-item mapping they give items 1, 2, 3 and
    // 11, the four print-order lines a first start shows.
    std::vector<int> columns = {0, 1, 2, 10};

    int GetRowCount() const override { return static_cast<int>(recNos.size()); }
    int GetSelCount() const override {
        return static_cast<int>(std::count(selected.begin(), selected.end(), true));
    }
    // at() throws for a row outside the vectors, so an out-of-range request from the window fails
    // the test at once.
    bool IsRowSelected(int row) const override { return selected.at(row); }
    std::int32_t GetRowRecNo(int row) const override { return recNos.at(row); }
    // Scans from the front; -1 when no row is selected.
    int GetFirstSelectedRow() const override {
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                return static_cast<int>(i);
        return -1;
    }
    // Scans from the back; -1 when no row is selected.
    int GetLastSelectedRow() const override {
        for (std::size_t i = selected.size(); i > 0; --i)
            if (selected[i - 1])
                return static_cast<int>(i - 1);
        return -1;
    }
    std::vector<int> VisibleColumnIds() const override { return columns; }
};

QStringList lines(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class ListPrintWindowTest : public testing::Test {
protected:
    // The settings and data folders are created before the table, and DMZelmot215 points at the
    // fixture's module so code reaching the data module through that global finds this book.
    void SetUp() override {
        installShippedMachineSettings();
        ProgramState& state = programState();
        state.ExeFolder = QString::fromStdString(programFolder());
        state.SettingsFolder = dir.path() + "/Settings/";
        QDir().mkpath(state.SettingsFolder);
        state.setDataFolder(dir.path() + "/Data/");
        QDir().mkpath(state.AdrsFolder + "Book");
        DMZelmot215 = &module;
        module.CreateAdrsTable(AnsiString::fromAscii("Book"));
        ASSERT_TRUE(module.OpenAdrsTable());
        addRecords(1, 5);
        // The fake printer's default paper is the fixture's paper field, which a subclass sets in
        // its constructor before SetUp runs.
        auto backend = std::make_unique<FakePrinterBackend>();
        PrinterDescription printer = FakePrinterBackend::describe("Fake");
        printer.defaultPaper = paper;
        backend->addPrinter(printer);
        backend->setDefaultPrinter("Fake");
        // fake is read only while the fake backend is installed; ownership passes to
        // ScopedPrinterBackends, and tests that swap in another backend never read fake.
        fake = backend.get();
        printers = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }
    // The window goes first so it is gone before the table it shows is closed and freed.
    void TearDown() override {
        window.reset();
        module.CloseAdrsTable();
        module.FreeAdrsTable();
        DMZelmot215 = nullptr;
    }

    // Records First to Last of the book, each a selected row of the list.
    void addRecords(int first, int last) {
        // Each new record gets NameKanji "Name<i>" and i as its row's record number, so calls
        // continue the sequence: SetUp adds 1 to 5, later calls start at 6.
        for (int i = first; i <= last; ++i) {
            TableCursor cursor(*module.AdrsTable);
            cursor.append();
            cursor.field("NameKanji").setString(EncodeWideText(QString("Name%1").arg(i)));
            cursor.post();
            rows.recNos.push_back(i);
            rows.selected.push_back(true);
        }
    }
    // WA_DeleteOnClose is cleared so closing the window never deletes the object the unique_ptr
    // owns.
    void open() {
        window = std::make_unique<TListPrint>(rows, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Stores the given bytes as they are; a caller that wants a readable value encrypts it first.
    void setMyNumber(std::int32_t recNo, const AnsiString& stored) {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(recNo)}));
        cursor.edit();
        cursor.field("MyNumber").setString(stored);
        cursor.post();
    }
    // Selects the named available item, puts the cursor on the last print-order row (the empty one
    // after the items) and presses the set button, so the item is added at the end; an unknown
    // name gives index -1, which clears the selection.
    void addColumn(const QString& name) {
        const QStringList available = lines(window->lbxSrc);
        window->lbxSrc->setCurrentRow(static_cast<int>(available.indexOf(name)));
        window->lbxDest->setCurrentRow(window->lbxDest->count() - 1);
        window->bbtnSetClick();
    }
    // nullopt means no print order was saved in the settings file.
    std::optional<TListPrintOrder> savedOrder() const {
        return ReadPrintOrder(IniFile(programSettingsFile()), ListPrintSections::Layout);
    }

    QTemporaryDir dir;
    TDMZelmot215 module;
    ListRows rows;
    std::int16_t paper = 9;
    FakePrinterBackend* fake = nullptr;
    std::unique_ptr<ScopedPrinterBackends> printers;
    std::unique_ptr<TListPrint> window;
};

} // namespace

// With no settings the window opens on the custom kind and the address-list layout built from the
// rows' columns, counts the five selected records and allows printing.
TEST_F(ListPrintWindowTest, AFirstStartShowsTheAddressListLayoutAndKeepsTheSpacerAvailable) {
    open();
    EXPECT_EQ(window->cbxTemplateType->currentText(), QString::fromUtf8("カスタム"));
    EXPECT_EQ(window->cbxTemplateType->count(), 2);
    EXPECT_EQ(window->cbxTemplateName->currentText(),
              QString::fromUtf8("アドレス帳一覧のレイアウト"));
    EXPECT_EQ(lines(window->lbxDest),
              (QStringList{QString::fromUtf8("＜通番＞"), QString::fromUtf8("グループ"),
                           QString::fromUtf8("顧客コード"), QString::fromUtf8("住所"), ""}));
    EXPECT_EQ(window->RecordCount, 5);
    EXPECT_TRUE(window->btnPrint->isEnabled());
    window->show();
    saveScreenshot(*window, "list_print");

    // Two spacers added still leave one spacer in the available list, while a real item leaves it
    // once set.
    addColumn(QString::fromUtf8("＜空白＞"));
    addColumn(QString::fromUtf8("＜空白＞"));
    EXPECT_EQ(lines(window->lbxSrc).count(QString::fromUtf8("＜空白＞")), 1);
    addColumn(QString::fromUtf8("名前"));
    EXPECT_FALSE(lines(window->lbxSrc).contains(QString::fromUtf8("名前")));
    // Row 6 is 名前: four starting items, two spacers, then 名前.
    window->lbxDest->setCurrentRow(6);
    window->bbtnDeleteClick();
    EXPECT_TRUE(lines(window->lbxSrc).contains(QString::fromUtf8("名前")));
    // The returned item becomes the current one in the available list.
    EXPECT_EQ(window->lbxSrc->currentItem()->text(), QString::fromUtf8("名前"));
    // Insert in the available list sets its item; Delete in the print order takes it back.
    window->lbxSrc->setCurrentRow(1);
    QTest::keyClick(window->lbxSrc, Qt::Key_Insert);
    EXPECT_EQ(window->rules().printOrder().size(), 7u);
    window->lbxDest->setCurrentRow(0);
    QTest::keyClick(window->lbxDest, Qt::Key_Delete);
    EXPECT_EQ(window->rules().printOrder().size(), 6u);
    // Deleting all empties the order, so printing turns off and every item is available again.
    window->bbtnAllDeleteClick();
    EXPECT_FALSE(window->btnPrint->isEnabled());
    EXPECT_EQ(window->lbxSrc->count(), ListPrintItemCount);
}

// With Yes to each box, printing five records makes one job of one page; the first box is the
// print question, the second the completion, and the four-column order is stored.
TEST_F(ListPrintWindowTest, APrintSavesTheLayoutAndReportsItsEnd) {
    open();
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    ASSERT_EQ(fake->jobs().size(), 1u);
    EXPECT_EQ(fake->jobs()[0].pages.size(), 1u);
    ASSERT_EQ(boxes.requests.size(), 2u);
    EXPECT_EQ(boxes.requests[1].text, QString::fromUtf8(TListPrint::DoneMessage));
    ASSERT_TRUE(savedOrder());
    EXPECT_EQ(savedOrder()->size(), 4u);
}

// A title with a character CP932 cannot hold: 設定保存 and 印刷 ask first. いいえ stores and
// prints nothing and goes back to the title on the first page with the character selected; はい
// stores and prints the title with "?" in its place, as every other stored text.
TEST_F(ListPrintWindowTest, ATitleCp932CannotHoldIsStoredAndPrintedOnlyWhenAsked) {
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<PdfPrinterBackend>());
    const QString pdf = dir.path() + "/list.pdf";
    FixedPdfOutputFile output(pdf);
    const SeamGuard<setPdfOutputFileChooser> chooser(&output);
    // The question names the unkept character under タイトル, the same text in both cases.
    const QString question = UnkeptCharactersQuestion({{"タイトル", {"𠮷"}}}, "一覧表印刷の設定");
    const auto storedTitle = [] {
        return toWide(IniFile(programSettingsFile())
                          .ReadString(ListPrintSections::Layout, "Title", toAnsi("(none)")));
    };
    struct Case {
        const char* what;
        bool print;
    } cases[] = {{"設定保存", false}, {"印刷", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(programSettingsFile());
        open();
        window->show();
        // The title edit lives on the content page; starting from the range page checks that No
        // brings the content page back.
        window->sbtnPageChangeClick(TListPrint::RangePrinter);
        window->infoBox->edtTitle->setText("顧客一覧𠮷");
        const auto act = [&] { c.print ? window->btnPrintClick() : window->btnSaveClick(); };
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(question, MessageBoxResult::No);
            act();
            // The question's default button is No.
            EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
        }
        // After No, the settings file was removed before this case and is still without title and
        // order, and no PDF exists.
        EXPECT_EQ(storedTitle(), "(none)");
        EXPECT_FALSE(savedOrder());
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(window->shownPage(), TListPrint::Content);
        EXPECT_EQ(window->focusWidget(), window->infoBox->edtTitle);
        EXPECT_EQ(window->infoBox->edtTitle->selectedText(), "𠮷");

        {
            ScriptedMessageBoxes boxes;
            boxes.expect(question, MessageBoxResult::Yes);
            if (c.print)
                boxes.expect(TListPrint::PrintQuestion, MessageBoxResult::Yes)
                    .expect(TListPrint::DoneMessage);
            act();
        }
        // After Yes the stored title holds "?" in place of the character, and in the print case
        // the PDF text shows the same.
        EXPECT_EQ(storedTitle(), "顧客一覧?");
        QPdfDocument document;
        ASSERT_EQ(document.load(pdf) == QPdfDocument::Error::None, c.print);
        if (c.print)
            EXPECT_TRUE(document.getAllText(0).text().contains("顧客一覧?"));
        // Each case starts with no settings file and a new window.
        window.reset();
    }
}

// A template name with a character CP932 cannot hold: いいえ saves nothing and goes back to the
// name with the character selected; はい saves the template under the name with "?" in its
// place, as the template file holds it.
TEST_F(ListPrintWindowTest, ATemplateNameCp932CannotHoldIsSavedOnlyWhenAsked) {
    open();
    window->show();
    const QString customFile = programState().DataFolder + CustomTemplateFile;
    // Both 〜 and 𠮷 are named in the question as characters the name cannot keep.
    const QString question =
        UnkeptCharactersQuestion({{"テンプレート名", {"〜", "𠮷"}}}, "テンプレート");
    window->cbxTemplateName->setEditText("〜テンプレ𠮷");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        window->bbtnSaveTemplateClick();
    }
    EXPECT_FALSE(QFile::exists(customFile));
    EXPECT_EQ(window->focusWidget(), window->cbxTemplateName);
    // The first unkept character of the name is selected.
    EXPECT_EQ(window->cbxTemplateName->lineEdit()->selectedText(), "〜");

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        window->bbtnSaveTemplateClick();
    }
    const std::vector<TListPrintTemplate> saved = ReadTemplateFile(customFile);
    ASSERT_EQ(saved.size(), 1u);
    // 〜 comes back as ～ while 𠮷 becomes "?"; the combo box shows the name as the file holds it.
    EXPECT_EQ(toWide(saved[0].Name), "～テンプレ?");
    EXPECT_EQ(window->cbxTemplateName->currentText(), "～テンプレ?");
}

// 設定保存 whose files cannot be written (a full disc) says so, and the settings file keeps
// what it held.
TEST_F(ListPrintWindowTest, ASettingsSaveThatCannotBeWrittenIsTold) {
    {
        // Seeds the settings with a title so the failed save has a file to keep.
        IniFile ini(programSettingsFile());
        ini.WriteString(ListPrintSections::Layout, "Title", AnsiString::fromAscii("Old"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    const auto settingsBytes = [] {
        QFile file(programSettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = settingsBytes();
    open();
    window->infoBox->edtTitle->setText("New");
    ScriptedMessageBoxes boxes;
    boxes.expect(SaveFailedMessage);
    {
        // The limit holds only inside this block, so reading the bytes afterwards is not affected.
        const FileSizeLimit full(16);
        window->btnSaveClick();
    }
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    // The failed save leaves the old file byte for byte.
    EXPECT_EQ(settingsBytes(), before);
}

// A print order wider than the paper: the print asks first, naming the column the page's edge
// cuts and the columns it drops; No prints nothing and shows the first of them in the print
// order, Yes prints without asking again. The preview notes the same columns while they stand.
TEST_F(ListPrintWindowTest, ColumnsThePageDoesNotHoldAreNamedBeforeThePrint) {
    open();
    // Four more columns after the four defaults, enough to run past the fake printer's paper
    // width.
    for (const char* name : {"会社名", "部署", "名前", "メールアドレス２"})
        addColumn(QString::fromUtf8(name));
    window->sbtnPageChangeClick(TListPrint::RangePrinter);
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        window->btnPrintClick();
        ASSERT_EQ(boxes.requests.size(), 1u);
        const QString& question = boxes.requests[0].text;
        // The box lists the dropped columns first, then the one the edge cuts, each name indented
        // by full-width spaces and lines ending in two spaces and CRLF.
        EXPECT_TRUE(question.startsWith(
            QString::fromUtf8("次の項目は用紙の幅に収まらないため印刷されません  \r\n\r\n"
                              "　　部署  \r\n　　名前  \r\n　　メールアドレス２  \r\n\r\n"
                              "次の項目は用紙の右端で切れるため、項目幅より狭く印刷されます  "
                              "\r\n\r\n　　会社名  \r\n")))
            << question.toStdString();
        EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::YesNoDefaultNo);
        EXPECT_TRUE(fake->jobs().empty());
        // No returns to the content page with the cut column current and its width 50 in the size
        // edit.
        EXPECT_EQ(window->shownPage(), TListPrint::Content);
        EXPECT_EQ(window->lbxDest->currentItem()->text(), QString::fromUtf8("会社名"));
        EXPECT_EQ(window->edtSize->Position(), 50);
    }
    {
        MessageBoxRecorder boxes(MessageBoxResult::Yes);
        window->btnPrintClick();
        // Yes prints without asking about the columns again: the second box is the completion.
        EXPECT_EQ(fake->jobs().size(), 1u);
        ASSERT_EQ(boxes.requests.size(), 2u);
        EXPECT_EQ(boxes.requests[1].text, QString::fromUtf8(TListPrint::DoneMessage));
    }
    window->btnPreviewClick();
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_EQ(window->preview()->lblColumnFit->text(),
              QString::fromUtf8("印刷されない項目：部署、名前、メールアドレス２　"
                                "右端で切れる項目：会社名"));
    // With only 名前 left everything fits, so the preview note clears and the print asks only the
    // plain question.
    window->bbtnAllDeleteClick();
    addColumn(QString::fromUtf8("名前"));
    EXPECT_EQ(window->preview()->lblColumnFit->text(), QString());
    {
        MessageBoxRecorder boxes(MessageBoxResult::No);
        window->btnPrintClick();
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(TListPrint::PrintQuestion));
    }
}

// By the keyboard alone: Enter moves on from the range to プレビュー, one more Enter opens the
// preview once; Escape closes the window.
TEST_F(ListPrintWindowTest, EnterReachesThePreviewAndOneMoreEnterOpensItOnce) {
    open();
    const EnterWalk walk =
        walkByEnterToButton(*window, *window->rangeBox->rbAll, *window->btnPreview);
    // One Enter from the range button reaches プレビュー and one press opens the preview.
    EXPECT_EQ(walk.entersToButton, 1) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_EQ(window->btnPreview->text(), QString::fromUtf8("プレビューを閉じる"));
    window->btnPreview->click();
    EXPECT_TRUE(escapeCloses(*window));
}

TEST_F(ListPrintWindowTest, ProtectedColumnsAreRefusedOutsideTheAdministratorMode) {
    // A password is set but the mode is off, so the protected column is refused with an
    // exclamation box and no job; the password is cleared at the end so later tests start without
    // one.
    programState().AdminPassword = AnsiString::fromAscii("secret");
    programState().AdminMode = false;
    open();
    addColumn(QString::fromUtf8("マイナンバー"));
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(TListPrint::ProtectedMessage));
    EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Exclamation);
    EXPECT_TRUE(fake->jobs().empty());
    programState().AdminPassword = AnsiString();
}

TEST_F(ListPrintWindowTest, AnUndecryptableValueIsNamedAndNothingIsPrintedOrSaved) {
    // Record 2 holds a value encrypted with the field key and record 4 a value that does not
    // decrypt; the print stops with a Stop box naming record 4, and no order is saved.
    setMyNumber(2, EncryptText(AnsiString::fromAscii("123456789018"), FieldKeyText()));
    setMyNumber(4, AnsiString::fromAscii("0C00112233445566778899AABBCCDDEEFF"));
    open();
    addColumn(QString::fromUtf8("マイナンバー"));
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    EXPECT_TRUE(fake->jobs().empty());
    ASSERT_EQ(boxes.requests.size(), 2u);
    EXPECT_TRUE(boxes.requests[1].text.contains(QString::fromUtf8("レコード番号：4")));
    EXPECT_EQ(boxes.requests[1].flags, MessageBoxFlags::Stop);
    EXPECT_FALSE(savedOrder());
}

// Same fixture on paper 43; the constructor sets it before SetUp hands it to the fake printer.
class ListPrintOnPostcardTest : public ListPrintWindowTest {
protected:
    ListPrintOnPostcardTest() { paper = 43; }
};

// Stored settings with a large font, two rows per record, a top offset of 500 tenths and a title
// leave no room for a record: no pages, printing off and the sheet label says nothing fits.
TEST_F(ListPrintOnPostcardTest, ALayoutThatFitsNothingDisablesPrinting) {
    {
        IniFile ini(programSettingsFile());
        for (auto [key, value] : std::vector<std::pair<const char*, int>>{
                 {"FontSize", 23}, {"iRowCount", 2}, {"OffsetY", 500}})
            ini.WriteInteger(ListPrintSections::Layout, key, value);
        ini.WriteString(ListPrintSections::Layout, "Title", AnsiString::fromAscii("T"));
        EXPECT_TRUE(ini.UpdateFile());
    }
    open();
    EXPECT_LE(window->RecordsPerPage, 0);
    EXPECT_EQ(window->PageCount, 0);
    EXPECT_FALSE(window->btnPrint->isEnabled());
    EXPECT_TRUE(window->lblSheets->text().contains(QString::fromUtf8("収まりません")));
}

// Only selected rows count by default; a stored range then counts records 2 to 4.
TEST_F(ListPrintWindowTest, TheStoredRangeChoosesTheRecordsCounted) {
    rows.selected = {true, false, true, false, false};
    open();
    EXPECT_EQ(window->RecordCount, 2); // the unselected row between them is left out
    window.reset();
    {
        IniFile ini(programSettingsFile());
        ini.WriteInteger(ListPrintSections::Window, "DataSelect", 1);
        ini.WriteInteger(ListPrintSections::Window, "BeginPos", 2);
        ini.WriteInteger(ListPrintSections::Window, "EndPos", 4);
        EXPECT_TRUE(ini.UpdateFile());
    }
    open();
    // The range 2..4 counts three records.
    EXPECT_EQ(window->RecordCount, 3);
    rows.recNos.resize(2);
    rows.selected.resize(2);
    window->UpdateDataCount(); // the list shrank: the range is refitted to it
    EXPECT_EQ(window->RecordCount, 2);
}

// Choosing the range radio button and setting both ends counts two records and labels them.
TEST_F(ListPrintWindowTest, TheRangeGroupAndTheCopiesFeedTheCounts) {
    open();
    window->rangeBox->rbRange->click();
    window->rangeBox->SetRangeBegin(2);
    window->rangeBox->SetRangeEnd(3);
    EXPECT_EQ(window->RecordCount, 2);
    EXPECT_EQ(window->lblRecordCount->text(), QString::fromUtf8("2 件"));
    window->rangeBox->SetRangeBegin(5); // above the end: the end follows
    EXPECT_EQ(window->rangeBox->Rules().RangeEnd(), 5);
    EXPECT_EQ(window->RecordCount, 1);

    struct Step {
        int from;
        Qt::Key key;
        int to;
    };
    // Arrows step by one and page keys farther, all clamped to 1..100: 5 with PageDown gives 1, 95
    // with PageUp gives 100, and 7 with Up gives 8.
    for (const Step& step :
         {Step{5, Qt::Key_PageDown, 1}, Step{95, Qt::Key_PageUp, 100}, Step{1, Qt::Key_Down, 1},
          Step{100, Qt::Key_Up, 100}, Step{7, Qt::Key_Up, 8}}) {
        window->edtCopies->SetPosition(step.from);
        QTest::keyClick(window->edtCopies->edit(), step.key);
        EXPECT_EQ(window->edtCopies->Position(), step.to) << step.from;
    }
    window->edtCopies->SetPosition(3);
    // Five records fit on one page, so 2 copies make 2 sheets, and CollectLayout carries the
    // copies.
    QTest::keyClick(window->edtCopies->edit(), Qt::Key_Down); // 2 copies of one page
    EXPECT_EQ(window->lblSheets->text(), QString::fromUtf8("2 枚"));
    EXPECT_EQ(window->CollectLayout().Copies, 2);

    // An empty list makes the range 0..0 and the count 0, which turns printing off.
    rows.recNos.clear();
    rows.selected.clear();
    window->UpdateDataCount();
    EXPECT_EQ(window->rangeBox->Rules().RangeBegin(), 0);
    EXPECT_EQ(window->rangeBox->Rules().RangeEnd(), 0);
    EXPECT_EQ(window->RecordCount, 0);
    EXPECT_FALSE(window->btnPrint->isEnabled());
}

TEST_F(ListPrintWindowTest, ThePreviewFollowsEveryChangeFromPageOneAtTheTopLeft) {
    // 150 records so the preview has at least two pages.
    addRecords(6, 150);
    open();
    window->show();
    window->btnPreviewClick();
    TListPrintPreview* preview = window->preview();
    ASSERT_NE(preview, nullptr);
    preview->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(window->btnPreview->text(), QString::fromUtf8("プレビューを閉じる"));
    EXPECT_EQ(preview->windowTitle(), QString::fromUtf8("印刷プレビュー"));
    ASSERT_GE(preview->page().pageCount, 2);
    EXPECT_EQ(preview->page().page, 1);
    EXPECT_FALSE(preview->sbtnPrior->isEnabled());

    // The expected image size and its margin of at least 20 pixels check that the page sits at the
    // top left with room around it.
    preview->chooseZoom(7); // 50 % of A4
    EXPECT_EQ(preview->pnlImage->size(), QSize(397, 562));
    EXPECT_GE(preview->pnlImage->x(), 20);
    EXPECT_GE(preview->pnlImage->y(), 20);
    preview->movePage(2);
    EXPECT_EQ(preview->lblNowPage->text(), "2");
    EXPECT_TRUE(preview->sbtnFirst->isEnabled());
    saveScreenshot(*preview, "list_print_preview_page2");
    preview->chooseZoom(1); // 200 %: both bars can move
    preview->sbxPreview->horizontalScrollBar()->setValue(100);
    preview->sbxPreview->verticalScrollBar()->setValue(100);
    ASSERT_EQ(preview->sbxPreview->verticalScrollBar()->value(), 100);

    // A change in the window rebuilds the preview at page 1 with both scroll bars back at 0,
    // keeping the chosen zoom.
    window->chkIgnoreTdfkn->setChecked(true);
    EXPECT_EQ(preview->page().page, 1);
    EXPECT_EQ(preview->lblNowPage->text(), "1");
    EXPECT_EQ(preview->sbxPreview->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(preview->sbxPreview->verticalScrollBar()->value(), 0);
    EXPECT_EQ(preview->appliedZoom(), 1);
    // The controls of the other pages rebuild it as well.
    preview->movePage(2);
    window->lineColorPage->sbtnOuter->click();
    EXPECT_EQ(preview->page().page, 1);
    preview->movePage(2);
    window->formatPage->edtOffsetX->SetPosition(0);
    QTest::keyClick(window->formatPage->edtOffsetX->edit(), Qt::Key_Up);
    EXPECT_EQ(preview->page().page, 1);

    // Return in the zoom box moves focus to the close button.
    QApplication::setActiveWindow(preview);
    preview->cbxZoom->setFocus();
    QTest::keyClick(preview->cbxZoom, Qt::Key_Return);
    EXPECT_TRUE(preview->btnClose->hasFocus());

    // Closing the preview flips the button text back and stores the zoom entry under the preview's
    // own section.
    preview->close();
    EXPECT_EQ(window->btnPreview->text(), QString::fromUtf8("プレビューを開く"));
    delete preview;
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger(TListPrintPreview::Section, "Zoom", -1),
              1);
}

namespace {

// Types Text into the edit and presses Enter.
void enter(TUpDownEdit* edit, const QString& text) {
    edit->edit()->setText(text);
    QTest::keyClick(edit->edit(), Qt::Key_Return);
}

} // namespace

TEST_F(ListPrintWindowTest, TheOffsetEditsTakeTenthsOfAMillimetreOrBringBackTheLastValue) {
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    window->sbtnFormat->click();
    TUpDownEdit* left = window->formatPage->edtOffsetX;
    struct Case {
        const char* typed;
        int tenths;
        const char* shown;
    };
    // Typed text is in millimetres with at most one decimal and within range; two decimals, two
    // dots, letters, 60 beyond the range and empty text all put back the last accepted value,
    // 12.0. 50.0 is still accepted.
    const Case cases[] = {{"5", 50, "5.0"},       {"12.", 120, "12.0"}, {"5.25", 120, "12.0"},
                          {"1.2.3", 120, "12.0"}, {"ab", 120, "12.0"},  {"60", 120, "12.0"},
                          {"", 120, "12.0"},      {"4.5", 45, "4.5"},   {"50.0", 500, "50.0"}};
    for (const Case& c : cases) {
        enter(left, QString::fromUtf8(c.typed));
        EXPECT_EQ(window->CollectLayout().OffsetX, c.tenths) << c.typed;
        EXPECT_EQ(left->edit()->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Enter that changes nothing moves on: from the top offset to the page of the rules.
    window->formatPage->edtOffsetY->edit()->setFocus();
    // "2" changes the value, so Enter stays on the format page; "2.0" is the same value, so Enter
    // moves to the rules page and its line-type grid.
    enter(window->formatPage->edtOffsetY, "2");
    EXPECT_EQ(window->shownPage(), TListPrint::Format);
    enter(window->formatPage->edtOffsetY, "2.0");
    EXPECT_EQ(window->shownPage(), TListPrint::LineColor);
    EXPECT_TRUE(window->lineColorPage->dgLineType->hasFocus());
    // The offsets are saved with the layout.
    window->btnSaveClick();
    const TListPrintLayout saved = LoadListPrintLayout(IniFile(programSettingsFile()));
    // The offsets are saved in tenths: 50.0 as 500 and 2.0 as 20.
    EXPECT_EQ(saved.OffsetX, 500);
    EXPECT_EQ(saved.OffsetY, 20);
}

TEST_F(ListPrintWindowTest, AnArrowOnTheTopOffsetCountsThePageWithTheNewOffset) {
    {
        IniFile ini(programSettingsFile());
        // FontSize is stored as an offset from MinFontPoints, so this gives 30 points, few records
        // per page and a count that one millimetre can change.
        ini.WriteInteger(ListPrintSections::Layout, "FontSize", 30 - MinFontPoints);
        EXPECT_TRUE(ini.UpdateFile());
    }
    open();
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    // Counts the records of a page for the window's layout at the given top offset, measured as
    // the window would.
    const auto countAt = [&](int offsetY) {
        TListPrintLayout layout = window->CollectLayout();
        layout.OffsetY = static_cast<std::int16_t>(offsetY);
        return ListPrintRecordsPerPage(layout, device, &measure);
    };
    // An offset one millimetre below which a record less fits.
    int before = 0;
    // Searches upward one tenth at a time for an offset where ten tenths more drop a record; the
    // assertion below fails if none is found below 490.
    while (before < 490 && countAt(before) == countAt(before + 10))
        ++before;
    ASSERT_LT(before, 490);
    window->formatPage->edtOffsetY->SetPosition(before);
    window->UpdatePageCounts();
    ASSERT_EQ(window->RecordsPerPage, countAt(before));

    // PageUp raises the top offset by ten tenths; posted events are delivered so the count
    // reflects the new offset.
    QTest::keyClick(window->formatPage->edtOffsetY->edit(), Qt::Key_PageUp);
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(window->RecordsPerPage, countAt(before + 10));
    EXPECT_EQ(window->lblRecordsPerPage->text(),
              QString::number(countAt(before + 10)) + QString::fromUtf8(" 件"));
}

TEST_F(ListPrintWindowTest, TheRuleButtonsSwitchTheRulesAndTheSampleFollows) {
    open();
    window->show();
    window->sbtnLineColor->click();
    TListPrintLineColorPage* page = window->lineColorPage;
    // The sample's top rule lies on the frame six pixels inside the panel's lowered edge.
    const auto sampleTopIsBlack = [&] {
        const QImage sample = page->pnlLinePreview->grab().toImage();
        return sample.pixelColor(sample.width() / 2, 7) == QColor(Qt::black);
    };
    ASSERT_FALSE(sampleTopIsBlack());
    // True when all four outer rules match on and, if on, the line type, and the inner horizontal
    // rule is off.
    const auto outer = [&](bool on, int type) {
        const TListPrintLayout layout = window->CollectLayout();
        for (int position :
             {RulePosition::Top, RulePosition::Bottom, RulePosition::Left, RulePosition::Right})
            if (layout.Line[position] != on || (on && layout.LineType[position] != type))
                return false;
        return !layout.Line[RulePosition::InnerHorizontal];
    };
    // The outer button toggles: on with the current type, then off again, and the left position
    // button and the sample follow.
    page->sbtnOuter->click();
    EXPECT_TRUE(outer(true, 0));
    EXPECT_TRUE(page->sbtnPosition[RulePosition::Left]->isChecked());
    EXPECT_TRUE(sampleTopIsBlack());
    page->sbtnOuter->click();
    EXPECT_TRUE(outer(false, 0));
    EXPECT_FALSE(page->sbtnPosition[RulePosition::Left]->isChecked());
    EXPECT_FALSE(sampleTopIsBlack());
    // Row 2 of the type grid becomes the type the outer button applies.
    page->dgLineType->setCurrentRow(2);
    page->sbtnOuter->click();
    EXPECT_TRUE(outer(true, 2));
    saveScreenshot(*window, "list_print_rules");
    // None turns the outer rules off; outer ignores the type when off, so the 2 below is only
    // carried along.
    page->sbtnNone->click();
    EXPECT_TRUE(outer(false, 2));
}

TEST_F(ListPrintWindowTest, RowColoursStopAtTenAndADragExchangesTwo) {
    open();
    window->show();
    window->sbtnLineColor->click();
    TListPrintLineColorPage* page = window->lineColorPage;
    ScriptedColorDialogs dialogs;
    // Custom colour 15 is set to check that the dialog's custom colours are stored and handed to
    // the next dialog.
    CustomColors custom{};
    custom[15] = makeColorRef(1, 2, 3);
    for (int i = 0; i < 10; ++i)
        dialogs.answer({makeColorRef(10 * i, 0, 0), custom});
    // Eleven clicks and ten answers: after ten colours the button turns off and the eleventh click
    // opens no dialog.
    for (int i = 0; i < 11; ++i)
        page->bbtnDataColor->click();
    EXPECT_EQ(dialogs.requests().size(), 10u); // the 11th is not even asked
    EXPECT_FALSE(page->bbtnDataColor->isEnabled());
    ASSERT_EQ(window->CollectLayout().Color.size(), 10u);
    // The custom colours went to the settings folder and come back to the next dialog.
    EXPECT_EQ(readCustomColors(programState().SettingsFolder), custom);
    EXPECT_EQ(dialogs.requests().back().customColors, custom);

    QWidget* viewport = page->lbxColor->viewport();
    const QPoint first = page->lbxColor->visualItemRect(page->lbxColor->item(0)).center();
    const QPoint third = page->lbxColor->visualItemRect(page->lbxColor->item(2)).center();
    // Dragging row 0 onto row 2 exchanges them: colour (20,0,0) moves to the front and (0,0,0) to
    // the third place, while row 1 keeps (10,0,0).
    QTest::mousePress(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, third);
    const std::vector<COLORREF> colors = window->CollectLayout().Color;
    EXPECT_EQ(colors[0], makeColorRef(20, 0, 0));
    EXPECT_EQ(colors[2], makeColorRef(0, 0, 0));
    EXPECT_EQ(colors[1], makeColorRef(10, 0, 0));

    saveScreenshot(*window, "list_print_colours");
    // Deleting one colour makes room, so adding turns back on.
    page->bbtnDeleteDataColor->click();
    EXPECT_EQ(window->CollectLayout().Color.size(), 9u);
    EXPECT_TRUE(page->bbtnDataColor->isEnabled());
    // A header colour sets HeaderColorExists and blanks the panel caption; clearing it restores
    // "なし".
    dialogs.answer({makeColorRef(0, 0, 200), custom});
    page->bbtnHeaderColor->click();
    EXPECT_TRUE(window->CollectLayout().HeaderColorExists);
    EXPECT_TRUE(page->pnlHeaderColor->Caption().isEmpty());
    page->bbtnClearHeaderColor->click();
    EXPECT_FALSE(window->CollectLayout().HeaderColorExists);
    EXPECT_EQ(page->pnlHeaderColor->Caption(), QString::fromUtf8("なし"));
}

TEST_F(ListPrintWindowTest, TheAdditionalInformationAndTheFontFeedTheLayoutAndItsSettings) {
    open();
    TListPrintInfoBox* info = window->infoBox;
    EXPECT_EQ(info->dtpViewDate->date(), currentClockTime().date());
    info->dtpViewDate->setDate(QDate(2026, 4, 1));
    info->chkViewDate->setChecked(false);
    EXPECT_FALSE(info->dtpViewDate->isEnabled());
    info->chkViewDate->setChecked(true);
    EXPECT_EQ(info->dtpViewDate->date(), QDate(2026, 4, 1)); // switching off keeps the date
    // The title is trimmed when collected.
    info->edtTitle->setText(QString::fromUtf8("  社員名簿 "));
    info->cbxPageType->setCurrentIndex(4);
    TListPrintFormatPage* format = window->formatPage;
    format->cbxFontSize->setCurrentIndex(format->cbxFontSize->findText("12"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to take the size.
    emit format->cbxFontSize->activated(format->cbxFontSize->currentIndex());
    format->chkBold->setChecked(true);
    format->cbxRows->setCurrentIndex(1);

    const TListPrintLayout layout = window->CollectLayout();
    EXPECT_EQ(toWide(layout.Title), QString::fromUtf8("社員名簿"));
    EXPECT_EQ(layout.PrintDate, dateTimeFromQDateTime(QDate(2026, 4, 1).startOfDay()));
    EXPECT_EQ(layout.PageType, 4);
    EXPECT_EQ(layout.FontSize, 12);
    EXPECT_EQ(layout.FontStyle, FontStyleBits::Bold);
    EXPECT_EQ(layout.RowCount, 2);
    EXPECT_FALSE(layout.FontName.startsWith(u'@'));
    window->btnSaveClick();
    window.reset();

    // After saving and reopening, title, font size, bold, rows and font come back, while the date
    // goes back to today.
    open();
    EXPECT_EQ(window->infoBox->edtTitle->text(), QString::fromUtf8("社員名簿"));
    EXPECT_EQ(window->infoBox->dtpViewDate->date(), currentClockTime().date());
    EXPECT_EQ(window->formatPage->cbxFontSize->currentText(), "12");
    EXPECT_TRUE(window->formatPage->chkBold->isChecked());
    EXPECT_EQ(window->formatPage->cbxRows->currentIndex(), 1);
    EXPECT_EQ(window->formatPage->lbxFontName->currentItem()->text(), layout.FontName);
}

// A layout saved under another locale, or written by hand, may name its face in any of the
// family's languages or letter cases, or by the Windows face the layout has by default: the list
// selects the family that draws it by the one name it gives it.
TEST_F(ListPrintWindowTest, AFaceStoredUnderAnyOfItsNamesIsSelected) {
    // Each stored face name, with the family name expected in the list for it.
    const struct {
        QString stored;
        QString listed;
    } cases[] = {
        {u"IPA Pゴシック"_qs, u"IPAPGothic"_qs},
        {u"IPA明朝"_qs, u"IPAMincho"_qs},
        {u"ipagothic"_qs, u"IPAGothic"_qs},
        {u"ＭＳ ゴシック"_qs, u"IPAGothic"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        {
            IniFile ini(programSettingsFile());
            ini.WriteString(ListPrintSections::Layout, "FontName", toAnsi(c.stored));
            ASSERT_TRUE(ini.UpdateFile());
        }
        open();
        ASSERT_TRUE(window->formatPage->lbxFontName->currentItem());
        EXPECT_EQ(window->formatPage->lbxFontName->currentItem()->text(), c.listed);
        EXPECT_EQ(window->CollectLayout().FontName, c.listed);
        window.reset();
    }
}

TEST_F(ListPrintWindowTest, ThePageButtonsShowOnePageAndEnterWalksThroughThem) {
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(window->shownPage(), TListPrint::Content);
    EXPECT_TRUE(window->sbtnContent->isChecked());
    window->sbtnContent->click(); // the shown page's button stays down
    EXPECT_TRUE(window->sbtnContent->isChecked());
    window->sbtnRangePrinter->click();
    EXPECT_EQ(window->shownPage(), TListPrint::RangePrinter);
    EXPECT_FALSE(window->sbtnContent->isChecked());
    EXPECT_TRUE(window->rangeBox->rbList->hasFocus());
    // The range page has its own help context.
    EXPECT_EQ(helpContext(*window), 129);

    // The copies refuse what is typed beyond their range; Enter without a change goes on.
    window->edtCopies->edit()->setFocus();
    // 150 is beyond 1..100, so the edit stays at 1; the value did not change, so Enter goes on to
    // the print button.
    enter(window->edtCopies, "150");
    EXPECT_EQ(window->edtCopies->Position(), 1);
    EXPECT_TRUE(window->btnPrint->hasFocus());
    // Typed range edits: a start above the end moves the end.
    window->rangeBox->rbRange->click();
    // End 2, then begin 4: the end follows up to 4, leaving one record.
    window->rangeBox->edtRangeEnd->setText("2");
    QTest::keyClick(window->rangeBox->edtRangeEnd, Qt::Key_Return);
    window->rangeBox->edtRangeBegin->setText("4");
    QTest::keyClick(window->rangeBox->edtRangeBegin, Qt::Key_Return);
    EXPECT_EQ(window->rangeBox->Rules().RangeEnd(), 4);
    EXPECT_EQ(window->RecordCount, 1);
    saveScreenshot(*window, "list_print_range");

    window->sbtnContent->click();
    window->infoBox->chkViewDate->setChecked(false);
    window->infoBox->chkViewPage->setChecked(false);
    // With both check boxes off, Enter walks from the date box to the page box and then to the
    // format page's font list.
    window->infoBox->chkViewDate->setFocus();
    QTest::keyClick(window->infoBox->chkViewDate, Qt::Key_Return);
    EXPECT_TRUE(window->infoBox->chkViewPage->hasFocus());
    QTest::keyClick(window->infoBox->chkViewPage, Qt::Key_Return);
    EXPECT_EQ(window->shownPage(), TListPrint::Format);
    EXPECT_TRUE(window->formatPage->lbxFontName->hasFocus());
    saveScreenshot(*window, "list_print_format");
}

TEST_F(ListPrintWindowTest, ThePagesSettingsReachThePrintedPdf) {
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<PdfPrinterBackend>());
    addRecords(6, 60);
    open();
    window->infoBox->edtTitle->setText(QString::fromUtf8("得意先一覧"));
    window->infoBox->cbxPageType->setCurrentIndex(3); // "Page. *** / [total]"
    window->lineColorPage->dgLineType->setCurrentRow(1);
    window->lineColorPage->sbtnOuter->click();
    window->lineColorPage->sbtnInner->click();
    ScriptedColorDialogs dialogs;
    // The three answers are taken in order: the header colour, then two row colours.
    dialogs.answer({makeColorRef(0xC0, 0xE0, 0xFF), {}})
        .answer({makeColorRef(0xFF, 0xFF, 0xE0), {}})
        .answer({makeColorRef(0xE0, 0xFF, 0xE0), {}});
    window->lineColorPage->bbtnHeaderColorClick();
    window->lineColorPage->bbtnDataColorClick();
    window->lineColorPage->bbtnDataColorClick();
    // A left offset of 10 mm, typed and confirmed.
    enter(window->formatPage->edtOffsetX, "10");
    ASSERT_GE(window->PageCount, 2);

    const QString path = dir.path() + "/list.pdf";
    FixedPdfOutputFile output(path);
    const SeamGuard<setPdfOutputFileChooser> chooser(&output);
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), window->PageCount);
    EXPECT_TRUE(document.getAllText(0).text().contains(
        QStringLiteral("Page. 1 / %1").arg(window->PageCount)));
    // The header and the first two rows carry their colours.
    const QImage page = document.render(0, QSize(595, 842));
    // Searches every pixel for an exact match of the colour.
    const auto shows = [&](COLORREF color) {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) == colorFromColorRef(color))
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(makeColorRef(0xC0, 0xE0, 0xFF)));
    EXPECT_TRUE(shows(makeColorRef(0xFF, 0xFF, 0xE0)));
    EXPECT_TRUE(shows(makeColorRef(0xE0, 0xFF, 0xE0)));
    // Setting the environment variable keeps a copy of the printed sample.
    if (const char* keep = std::getenv("ZELMOT_LIST_PRINT_SAMPLE"))
        QFile::copy(path, QString::fromLocal8Bit(keep));
}

// A PDF file the print cannot write whole is told with its name in place of the completion; no
// empty file is left, and an older file of that name stays as it was.
TEST_F(ListPrintWindowTest, APdfFileThatCannotBeWrittenIsToldInsteadOfTheCompletion) {
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<PdfPrinterBackend>());
    open();
    const UnwritablePdfFiles files(dir.path() + "/out", QString::fromUtf8("一覧表データ.pdf"));
    // Each case is printed through UnwritablePdfFiles; the second box must name the file in place
    // of the completion, and the files around it must stay untouched.
    for (const UnwritablePdfFiles::Case& c : files.cases()) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder boxes(MessageBoxResult::Yes);
        UnwritablePdfFiles::print(c, [&] { window->btnPrintClick(); });
        ASSERT_EQ(boxes.requests.size(), 2u);
        EXPECT_EQ(boxes.requests[1].text,
                  UnwritablePdfFiles::failure(c, "一覧表を印刷できませんでした  "));
        EXPECT_EQ(boxes.requests[1].flags, MessageBoxFlags::Stop);
        files.expectUntouched();
    }
}

// One word of a PDF page as pdftotext reads it, with its box in points from the top left.
struct PdfWord {
    QRectF box;
    QString text;
};

// The words of each page of a PDF file, read back by pdftotext; nothing when it cannot run.
std::optional<std::vector<std::vector<PdfWord>>> pdfWords(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A run that does not finish within 60 seconds or exits nonzero gives nullopt, and the caller
    // skips.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(
        QString::fromLatin1("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                            "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> pages;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        // A word before any page tag means the output is not what the scan expects.
        if (pages.empty())
            return std::nullopt;
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.back().push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                                text});
    }
    return pages;
}

// A new user's first list print, with the address-book list layout of the list's default
// columns (the address squeezed to 21 half-widths on A4) and one line per record, shows every
// 40-character address whole inside its cell, and the printed document holds no address text
// beyond what the page shows: each word read back from the PDF lies inside the address cell of
// its own record.
TEST_F(ListPrintWindowTest, TheDefaultListPrintShowsEachLongAddressWholeInsideItsCell) {
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<PdfPrinterBackend>());
    // The default visible columns of the address list, as a new user has them.
    rows.columns.clear();
    for (const ListColumn& column : ListColumns)
        if (column.Visible)
            rows.columns.push_back(column.Id);
    const std::vector<std::array<const char*, 4>> addresses = {
        {"福岡県", "福岡市博多区博多駅前四丁目", "二十一番三十二号",
         "架空博多駅前ビルディング北館五階"},
        {"北海道", "札幌市中央区北一条西二十八丁目", "三番十四号",
         "見本札幌中央ビルヂング南棟二十二階"},
        {"和歌山県", "東牟婁郡那智勝浦町大字見本", "千二百三十四番地",
         "架空那智勝浦荘新別館三十三号室"},
    };
    QStringList expected;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(static_cast<std::int32_t>(i + 1))}));
        cursor.edit();
        const char* const fields[] = {"Tdfkn", "Adrs1", "Adrs2", "Adrs3"};
        for (std::size_t f = 0; f < 4; ++f)
            cursor.field(fields[f]).setString(ansiFromUtf8(addresses[i][f]));
        cursor.post();
        expected << QString::fromUtf8(addresses[i][0]) + QString::fromUtf8(addresses[i][1]) +
                        QString::fromUtf8(addresses[i][2]) + QString::fromUtf8(addresses[i][3]);
        // Each address joins to exactly 40 characters, checked before printing.
        ASSERT_EQ(expected.back().size(), 40);
    }
    open();
    ASSERT_EQ(window->cbxTemplateName->currentText(),
              QString::fromUtf8("アドレス帳一覧のレイアウト"));
    const TListPrintOrder& order = window->rules().printOrder();
    const auto address = std::find_if(order.begin(), order.end(), [](const TListPrintItem& item) {
        return item.ItemNo == 11; // the address
    });
    ASSERT_NE(address, order.end());
    // The address-list layout gives the address width 21, and each record takes one line.
    EXPECT_EQ(address->ItemSize, 21);
    ASSERT_EQ(window->CollectLayout().RowCount, 1) << "one line per record";

    const QString path = dir.path() + "/addresses.pdf";
    FixedPdfOutputFile output(path);
    const SeamGuard<setPdfOutputFileChooser> chooser(&output);
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    const auto pages = pdfWords(path);
    if (!pages)
        GTEST_SKIP() << "pdftotext cannot read the printed document";
    ASSERT_EQ(pages->size(), 1u);
    const std::vector<PdfWord>& words = pages->front();

    // Where the page puts each record's address cell, in points on the sheet.
    const DeviceMetrics metrics = printerService().metrics();
    const TListPrintDevice device = TListPrintDevice::fromMetrics(metrics);
    const auto column = static_cast<std::size_t>(address - order.begin());
    std::vector<std::vector<QString>> cells(rows.recNos.size(), std::vector<QString>(order.size()));
    for (qsizetype k = 0; k < expected.size(); ++k)
        cells[static_cast<std::size_t>(k)][column] = expected[k];
    TListPrintTextMeasure measure(device);
    const TListPrintItemTable items = BuildListPrintItemTable({}, {});
    const TListPrintLayout layout = window->CollectLayout();
    const TListPrintPagePlan plan =
        PlanListPrintPage({layout, order, items, 1, 1, cells}, device, measure);
    // Converts a device rectangle to points on the sheet: add the printer's offsets, then scale by
    // 72 / dpi; at 600 dpi a 600-pixel width becomes 72 points.
    const auto onSheet = [&](const QRect& r) {
        return QRectF(QPointF((metrics.offsetX + r.left()) * 72.0 / device.dpiX,
                              (metrics.offsetY + r.top()) * 72.0 / device.dpiY),
                      QSizeF(r.width() * 72.0 / device.dpiX, r.height() * 72.0 / device.dpiY));
    };
    std::vector<QRectF> cellRects;
    // Keeps the rectangles of the text operations whose text is one of the three addresses, in
    // plan order.
    for (const TListPrintOperation& operation : plan.operations)
        if (const auto* text = std::get_if<TListPrintText>(&operation))
            if (expected.contains(text->text))
                cellRects.push_back(onSheet(text->rect));
    ASSERT_EQ(cellRects.size(), addresses.size());

    // Each word that starts in the address column below its header belongs to the record whose
    // cell is nearest, and lies inside that cell.
    const double slack = 0.25; // points of rounding between the page and the text read back
    QStringList shown;
    for (qsizetype k = 0; k < expected.size(); ++k)
        shown << QString();
    // Skips words left of the address column, starting at or beyond its right edge, or above the
    // first cell by more than plan.g converted to points.
    for (const PdfWord& word : words) {
        if (word.box.left() < cellRects.front().left() - slack ||
            word.box.left() >= cellRects.front().right() ||
            word.box.top() < cellRects.front().top() - plan.g * 72.0 / device.dpiY)
            continue;
        // The cell whose vertical centre is nearest the word's centre is taken as the word's
        // record.
        const auto nearest = std::min_element(
            cellRects.begin(), cellRects.end(), [&](const QRectF& a, const QRectF& b) {
                return std::abs(a.center().y() - word.box.center().y()) <
                       std::abs(b.center().y() - word.box.center().y());
            });
        EXPECT_TRUE(nearest->adjusted(-slack, -slack, slack, slack).contains(word.box))
            << word.text.toStdString() << " stands outside its cell";
        shown[nearest - cellRects.begin()] += word.text;
    }
    // Joined per record, the words must give each address exactly, so nothing is cut, moved or
    // doubled.
    EXPECT_EQ(shown, expected);
    if (const char* keep = std::getenv("ZELMOT_LIST_PRINT_ADDRESSES"))
        QFile::copy(path, QString::fromLocal8Bit(keep));
}

// Printed as a user prints: on the default queue of a CUPS scheduler of the test's own, right
// after the address layout editor left that queue on postcards, with no list print settings
// yet. The list keeps the queue's own paper, and the document the queue writes holds every
// page with its text and its fonts.
TEST_F(ListPrintWindowTest, AListPrintReachesTheQueueOnItsOwnPaperAfterPostcards) {
    QString why;
    const std::unique_ptr<PrivateCupsScheduler> scheduler = PrivateCupsScheduler::start(why);
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<CupsPrinterBackend>());
    {
        // Leaves the layout editor's printer info on paper 43 before the window opens, with no
        // list print settings yet.
        TPrinterInfo postcards(programState().SettingsFolder +
                               QString::fromLatin1(PrinterInfoFiles::Layout));
        SetPrinterPaper(43, OrientationPortrait, 1000, 1480);
        postcards.UpdateFromPrinter();
        ASSERT_EQ(postcards.DevMode.paperSize(), 43);
    }
    // The columns a new user's address list shows, 名前 among them.
    rows.columns.clear();
    for (const ListColumn& column : ListColumns) {
        if (column.Visible)
            rows.columns.push_back(column.Id);
    }
    addRecords(6, 60);
    open();
    // The window shows the private queue and its own A4 paper, not the paper the layout editor
    // left.
    EXPECT_EQ(window->lblPrinterName->text(), QString::fromUtf8(PrivateCupsScheduler::QueueName));
    EXPECT_EQ(window->lblPaperName->text(), QStringLiteral("A4"));
    ASSERT_GE(window->PageCount, 2);

    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    const SeamGuard<setMessageBoxResponder> responder(&boxes);
    window->btnPrintClick();
    // Waits for the scheduler to finish the one job and give the document it wrote.
    const std::optional<QString> document = scheduler->waitForCompletedJobs(1);
    ASSERT_TRUE(document);
    EXPECT_EQ(scheduler->receivedJobs(), QStringList({QString::fromUtf8("1: 一覧表データ")}));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(*document), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), window->PageCount);
    // An A4 page in points, about 595.3 by 841.9.
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595.3, 1.0);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), 841.9, 1.0);
    const QString firstPage = pdf.getAllText(0).text();
    EXPECT_TRUE(firstPage.contains(QString::fromUtf8("名前")));
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Name1")));
    QFile bytes(*document);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bytes.readAll().contains("/FontFile")); // the fonts travel with the job
    if (const char* keep = std::getenv("ZELMOT_LIST_PRINT_QUEUE_SAMPLE"))
        QFile::copy(*document, QString::fromLocal8Bit(keep));
}

// A queue that refuses the job, as one an administrator closed: the print names the queue and
// says the list was not printed, in place of the completion; the settings wait for a print that
// reached a printer.
TEST_F(ListPrintWindowTest, AJobTheQueueRefusesIsToldInsteadOfTheCompletion) {
    QString why;
    const std::unique_ptr<PrivateCupsScheduler> scheduler =
        PrivateCupsScheduler::start(why, PrivateCupsScheduler::QueueState::Refusing);
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    printers = std::make_unique<ScopedPrinterBackends>(std::make_unique<CupsPrinterBackend>());
    open();
    ASSERT_EQ(window->lblPrinterName->text(), QString::fromUtf8(PrivateCupsScheduler::QueueName));

    // No responder seam is set, so the recorder alone answers both boxes.
    MessageBoxRecorder boxes(MessageBoxResult::Yes);
    window->btnPrintClick();
    ASSERT_EQ(boxes.requests.size(), 2u); // the question, then what became of the print
    EXPECT_EQ(boxes.requests[1].text,
              PrivateCupsScheduler::refusal("一覧表を印刷できませんでした  "));
    EXPECT_EQ(boxes.requests[1].flags, MessageBoxFlags::Stop);
    // The refused job reaches no queue, and no print order is saved.
    EXPECT_TRUE(scheduler->receivedJobs().isEmpty());
    EXPECT_FALSE(savedOrder());
}
