/*
 * Drives the address book's phone-book search end to end against the sample disc. SetUp points the
 * program state at the program folder and the disc beside it, then loads the hyphen library;
 * TearDown destroys the modeless windows before freeing that library. The test opens the search
 * from the address list and picks an area and a ward. It searches a surname, waits for the job and
 * opens the first hit in the record editor. It then registers the hit and walks the results from
 * the editor. Closing the search must leave the editor's Next button disabled.
 */
#include "shell/phonesearchlink/search_window_link.h"

#include "common/app/modeless_windows.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/record_number_model.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/data/address_record.h"
#include "phonesearch/searchwindow/name_adrs_search.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/recordeditor/record_editor_sources.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The user's road: the address book open, the phone-book search on the sample disc with the
// program's own search library, a name in one ward, a hit opened in the record editor.
class SearchWindowLink : public AddressListFixture {
protected:
    // PhoneBookRoot and the Dic/ folder are built by plain concatenation, so both rely on
    // ExeFolder ending with a separator.
    void SetUp() override {
        AddressListFixture::SetUp();
        ProgramState& state = programState();
        state.ExeFolder = QString::fromStdString(programFolder());
        state.HistoryCount = 10;
        state.RegionUse.fill(true);
        state.PhoneBookRoot = state.ExeFolder + "../disc";
        LoadHyphenLibrary(state.ExeFolder, state.ExeFolder + "Dic/");
    }
    // TearDown undoes SetUp in reverse order: windows first, then the library, then the fixture.
    void TearDown() override {
        destroyModelessWindows();
        FreeHyphenLibrary();
        AddressListFixture::TearDown();
    }

    // A job counts as finished once Stop is disabled. Events are pumped in 10 ms slices until then
    // or for at most 10 seconds, and false on timeout lets the caller's ASSERT end the test.
    static bool waitForJob(TNameAdrsSearch& window) {
        QElapsedTimer timer;
        timer.start();
        while (window.bbtnStop->isEnabled() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !window.bbtnStop->isEnabled();
    }
    // Only the text after the last TAB is compared, so a row such as "x\t千代田区" matches the ward
    // name; -1 means no row matched.
    static int rowOf(QListWidget* list, const QString& name) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().section('\t', -1) == name)
                return row;
        }
        return -1;
    }
};

TEST_F(SearchWindowLink, AHitOfTheSampleDiscOpensInTheRecordEditor) {
    TAddressList& list = openWindow();
    list.actNameAdrsSearch->trigger();
    auto* search = findModelessWindow<TNameAdrsSearch>(TNameAdrsSearch::WindowName);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(phoneBookResults());

    // findData(3) picks the area entry whose item data is 3, and cbxAreaClick is called directly
    // so the ward list is filled before rowOf searches it.
    search->cbxArea->setCurrentIndex(search->cbxArea->findData(3));
    search->cbxAreaClick();
    const int ward = rowOf(search->lbxCity, "千代田区");
    ASSERT_GT(ward, 0);
    // A real click on the item's centre selects the ward through the list's own mouse handling.
    QTest::mouseClick(search->lbxCity->viewport(), Qt::LeftButton, {},
                      search->lbxCity->visualItemRect(search->lbxCity->item(ward)).center());
    search->nmcbxName->lineEdit()->insert("清水");
    search->bbtnSearch->click();
    ASSERT_TRUE(waitForJob(*search));
    // The count is read only after waitForJob has seen the job end.
    ASSERT_EQ(search->ResultCount(), 4);
    EXPECT_EQ(search->pnlAdrs->text(), "東京都千代田区");
    saveScreenshot(*search, "MainRoad1_SearchResults");

    search->sbtnInquiry->click();
    TDataInquiry* editor = TDataInquiry::Find();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->GetSource(), 0);
    EXPECT_EQ(editor->windowTitle(), "アドレス帳情報登録");
    EXPECT_TRUE(editor->edtTel->text().startsWith("03-")) << editor->edtTel->text().toStdString();
    // Opening the editor leaves the search window on its first hit, index 0.
    EXPECT_EQ(search->CurrentResult(), 0);
    saveScreenshot(*editor, "MainRoad2_RecordEditor");

    // Registered, the hit is the address book's new row, selected.
    editor->btnAdd->click();
    // One row after registering means the book held none before, so row 0 is the hit.
    ASSERT_EQ(list.Book.GetRowCount(), 1);
    EXPECT_EQ(list.Book.GetFirstSelectedRow(), 0);
    TAddressRecord record;
    ASSERT_TRUE(list.ReadRowRecord(0, record));
    EXPECT_EQ(DecodeWideText(record.NameKanji.text()), "清水さくら");
    saveScreenshot(list, "MainRoad3_AddressBook");

    // The editor walks the page through the window.
    editor->sbtnNext->click();
    // Next from hit 0 moves the search window to hit 1; Last goes to hit 3, the fourth of four,
    // where Next is disabled.
    EXPECT_EQ(search->CurrentResult(), 1);
    editor->sbtnLast->click();
    EXPECT_EQ(search->CurrentResult(), 3);
    EXPECT_FALSE(editor->sbtnNext->isEnabled());

    search->close();
    // close() only schedules deletion; delivering DeferredDelete events destroys the window before
    // the editor is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(phoneBookResults());
    EXPECT_FALSE(editor->sbtnNext->isEnabled());
}

} // namespace
