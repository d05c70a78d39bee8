#include "common/controls/record_range.h"
#include "common/controls/up_down_edit.h"
#include "exchange/listprint/list_print.h"
#include "exchange/listprint/list_print_preview.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/data/data_module.h"
#include "platform/ini_file.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/support/machine_settings.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Rows of a list as the address-book window would hand them over.
class ListRows : public TListPrintRows {
public:
    std::vector<std::int32_t> recNos;
    std::vector<bool> selected;
    std::vector<int> columns = {0, 1, 2, 10};

    int GetRowCount() const override { return static_cast<int>(recNos.size()); }
    int GetSelCount() const override {
        return static_cast<int>(std::count(selected.begin(), selected.end(), true));
    }
    bool IsRowSelected(int row) const override { return selected.at(row); }
    std::int32_t GetRowRecNo(int row) const override { return recNos.at(row); }
    int GetFirstSelectedRow() const override {
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                return static_cast<int>(i);
        return -1;
    }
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
        auto backend = std::make_unique<FakePrinterBackend>();
        PrinterDescription printer = FakePrinterBackend::describe("Fake");
        printer.defaultPaper = paper;
        backend->addPrinter(printer);
        backend->setDefaultPrinter("Fake");
        fake = backend.get();
        printers = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }
    void TearDown() override {
        window.reset();
        module.CloseAdrsTable();
        module.FreeAdrsTable();
        DMZelmot215 = nullptr;
    }

    // Records First to Last of the book, each a selected row of the list.
    void addRecords(int first, int last) {
        for (int i = first; i <= last; ++i) {
            TableCursor cursor(*module.AdrsTable);
            cursor.append();
            cursor.field("NameKanji").setString(EncodeWideText(QString("Name%1").arg(i)));
            cursor.post();
            rows.recNos.push_back(i);
            rows.selected.push_back(true);
        }
    }
    void open() {
        window = std::make_unique<TListPrint>(rows, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void setMyNumber(std::int32_t recNo, const AnsiString& stored) {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(recNo)}));
        cursor.edit();
        cursor.field("MyNumber").setString(stored);
        cursor.post();
    }
    void addColumn(const QString& name) {
        const QStringList available = lines(window->lbxSrc);
        window->lbxSrc->setCurrentRow(static_cast<int>(available.indexOf(name)));
        window->lbxDest->setCurrentRow(window->lbxDest->count() - 1);
        window->bbtnSetClick();
    }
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

    addColumn(QString::fromUtf8("＜空白＞"));
    addColumn(QString::fromUtf8("＜空白＞"));
    EXPECT_EQ(lines(window->lbxSrc).count(QString::fromUtf8("＜空白＞")), 1);
    addColumn(QString::fromUtf8("名前"));
    EXPECT_FALSE(lines(window->lbxSrc).contains(QString::fromUtf8("名前")));
    window->lbxDest->setCurrentRow(6);
    window->bbtnDeleteClick();
    EXPECT_TRUE(lines(window->lbxSrc).contains(QString::fromUtf8("名前")));
    EXPECT_EQ(window->lbxSrc->currentItem()->text(), QString::fromUtf8("名前"));
    // Insert in the available list sets its item; Delete in the print order takes it back.
    window->lbxSrc->setCurrentRow(1);
    QTest::keyClick(window->lbxSrc, Qt::Key_Insert);
    EXPECT_EQ(window->rules().printOrder().size(), 7u);
    window->lbxDest->setCurrentRow(0);
    QTest::keyClick(window->lbxDest, Qt::Key_Delete);
    EXPECT_EQ(window->rules().printOrder().size(), 6u);
    window->bbtnAllDeleteClick();
    EXPECT_FALSE(window->btnPrint->isEnabled());
    EXPECT_EQ(window->lbxSrc->count(), ListPrintItemCount);
}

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

TEST_F(ListPrintWindowTest, ProtectedColumnsAreRefusedOutsideTheAdministratorMode) {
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

class ListPrintOnPostcardTest : public ListPrintWindowTest {
protected:
    ListPrintOnPostcardTest() { paper = 43; }
};

TEST_F(ListPrintOnPostcardTest, ALayoutThatFitsNothingDisablesPrinting) {
    {
        IniFile ini(programSettingsFile());
        for (auto [key, value] : std::vector<std::pair<const char*, int>>{
                 {"FontSize", 23}, {"iRowCount", 2}, {"OffsetY", 500}})
            ini.WriteInteger(ListPrintSections::Layout, key, value);
        ini.WriteString(ListPrintSections::Layout, "Title", AnsiString::fromAscii("T"));
        ini.UpdateFile();
    }
    open();
    EXPECT_LE(window->RecordsPerPage, 0);
    EXPECT_EQ(window->PageCount, 0);
    EXPECT_FALSE(window->btnPrint->isEnabled());
    EXPECT_TRUE(window->lblSheets->text().contains(QString::fromUtf8("収まりません")));
}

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
        ini.UpdateFile();
    }
    open();
    EXPECT_EQ(window->RecordCount, 3);
    rows.recNos.resize(2);
    rows.selected.resize(2);
    window->UpdateDataCount(); // the list shrank: the range is refitted to it
    EXPECT_EQ(window->RecordCount, 2);
}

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
    for (const Step& step :
         {Step{5, Qt::Key_PageDown, 1}, Step{95, Qt::Key_PageUp, 100}, Step{1, Qt::Key_Down, 1},
          Step{100, Qt::Key_Up, 100}, Step{7, Qt::Key_Up, 8}}) {
        window->edtCopies->SetPosition(step.from);
        QTest::keyClick(window->edtCopies->edit(), step.key);
        EXPECT_EQ(window->edtCopies->Position(), step.to) << step.from;
    }
    window->edtCopies->SetPosition(3);
    QTest::keyClick(window->edtCopies->edit(), Qt::Key_Down); // 2 copies of one page
    EXPECT_EQ(window->lblSheets->text(), QString::fromUtf8("2 枚"));
    EXPECT_EQ(window->CollectLayout().Copies, 2);

    rows.recNos.clear();
    rows.selected.clear();
    window->UpdateDataCount();
    EXPECT_EQ(window->rangeBox->Rules().RangeBegin(), 0);
    EXPECT_EQ(window->rangeBox->Rules().RangeEnd(), 0);
    EXPECT_EQ(window->RecordCount, 0);
    EXPECT_FALSE(window->btnPrint->isEnabled());
}

TEST_F(ListPrintWindowTest, ThePreviewFollowsEveryChangeFromPageOneAtTheTopLeft) {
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

    window->chkIgnoreTdfkn->setChecked(true);
    EXPECT_EQ(preview->page().page, 1);
    EXPECT_EQ(preview->lblNowPage->text(), "1");
    EXPECT_EQ(preview->sbxPreview->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(preview->sbxPreview->verticalScrollBar()->value(), 0);
    EXPECT_EQ(preview->appliedZoom(), 1);

    preview->close();
    EXPECT_EQ(window->btnPreview->text(), QString::fromUtf8("プレビューを開く"));
    delete preview;
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger(TListPrintPreview::Section, "Zoom", -1),
              1);
}
