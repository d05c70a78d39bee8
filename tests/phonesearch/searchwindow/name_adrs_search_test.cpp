/*
 * Drives the name-and-address search window (TNameAdrsSearch) through its widgets and click
 * handlers, against a scripted phone-book library and a prepared dictionary. SetUp builds a
 * throwaway program folder with linked libraries and an edited dictionary, points the shared
 * programState at it, and writes a per-region script.txt that tells the scripted library its hit
 * counts, return codes and pauses. Tests wait for background jobs by polling the Stop button. They
 * then check result cells, status panes, recorded or scripted message boxes, history entries and
 * exported file bytes. FakeShell and FakeEditor record how hits reach a record editor, and
 * TearDown resets programState after every test.
 */
#include "phonesearch/searchwindow/name_adrs_search.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/bindings/hyphen_library.h"
#include "common/controls/record_number_model.h"
#include "common/controls/sort_list_view.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "phonesearch/dictionaries/name_dic.h"
#include "phonesearch/searchwindow/search_window_links.h"
#include "platform/ini_file.h"
#include "tests/phonesearch/scripted_library.h"
#include "tests/support/input_method.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The record editor as the search window sees it, recording what it is asked.
class FakeEditor : public SearchInquiryEditor {
public:
    // Each override answers from a public field, so a test steers the window's branches by
    // assigning source, loaded, saveAnswer or recNo before it acts.
    int Source() const override { return source; }
    int Loaded() const override { return loaded; }
    // Both flags are ignored; tests set saveAnswer to SaveCancelled to see the inquiry stop before
    // loading, or to ChangesSaved to see the address list refreshed.
    int QuerySaveChanges(bool, bool) override { return saveAnswer; }
    std::int32_t GetCurrentRecNo() const override { return recNo; }
    void SetSource(int value) override { source = value; }
    // Every loaded detail is kept, so the size of details counts the inquiries that reached the
    // editor.
    void LoadFromPhoneBook(const TListingDetail& detail) override { details.push_back(detail); }
    void UpdateNavigation() override { ++navigationUpdates; }
    void DisableNavigation() override { ++navigationDisabled; }
    void ShowEditor() override { ++shown; }

    // Starts as the address book, so a test can see the window switch it to SourcePhoneBook.
    int source = SearchInquiryEditor::SourceAddressBook;
    int loaded = 0;
    int saveAnswer = SearchInquiryEditor::NothingToSave;
    // -1 means no current record; only 7 is found by FakeShell::FindAddressRow.
    std::int32_t recNo = -1;
    std::vector<TListingDetail> details;
    int navigationUpdates = 0, navigationDisabled = 0, shown = 0;
};

// ExistingEditor answers null until ProvideEditor has been called once; after that, both return
// the same embedded FakeEditor.
class FakeShell : public SearchWindowShell {
public:
    SearchInquiryEditor* ExistingEditor() override { return exists ? &editor : nullptr; }
    SearchInquiryEditor* ProvideEditor() override {
        exists = true;
        return &editor;
    }
    void RefreshAddressList(bool, bool, bool) override { ++refreshes; }
    // Records each number asked for and finds only 7, at row 3, so a saved record 7 must end as
    // the selection (3, true).
    int FindAddressRow(std::int32_t recNo) override {
        found.push_back(recNo);
        return recNo == 7 ? 3 : -1;
    }
    // The middle flag is ignored; only the row and whether it was to be made visible are kept.
    void SelectAddressRow(int row, bool, bool makeVisible) override {
        selected.push_back({row, makeVisible});
    }

    FakeEditor editor;
    bool exists = false;
    int refreshes = 0;
    std::vector<std::int32_t> found;
    std::vector<std::pair<int, bool>> selected;
};

// Keeps row order and each row's tab, so "し\t新宿区" followed by "\t新宿南区" shows that the leading kana
// appears only on the first row of a reading group.
QStringList texts(const QListWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

class NameAdrsSearchWindow : public testing::Test {
protected:
    // Everything lives under the test root: Program/ holds the libraries and Dic/, and Settings/,
    // Data/ and disc/ are separate folders beside it.
    void SetUp() override {
        root = QString::fromStdString(testRootFolder()) + "/";
        exe = root + "Program/";
        QDir().mkpath(exe + "Dic");
        const QString bin = QString::fromStdString(programFolder());
        // These are symbolic links, so a test that removes Morvane.dll removes only the link and
        // leaves the built library in place.
        QFile::link(bin + "Morvane.dll", exe + "Morvane.dll");
        QFile::link(scriptedLibraryFolder() + "Quarni17.dll", exe + "Quarni17.dll");
        writeDictionary(bin + "Dic/Morvane.dic");
        ProgramState& state = programState();
        state.ExeFolder = exe;
        state.SettingsFolder = root + "Settings/";
        state.setDataFolder(root + "Data/");
        state.HistoryCount = 10;
        // All regions are offered unless a test narrows RegionUse before it opens a window.
        state.RegionUse.fill(true);
        state.PhoneBookRoot = root + "disc";
        QDir().mkpath(region());
        // Region 3 answers 45 hits for prefecture 13, which gives pages of 20, 20 and 5, plus 4
        // hits with one address for city 13101.
        script("area 13 hits=45\narea 13101 hits=4 address=東京都千代田区丸の内一丁目２\n");
    }
    // programState is shared by every window, so it is reset here; otherwise the folders and flags
    // of one test would leak into the next.
    void TearDown() override { programState() = ProgramState(); }

    // The sample dictionary with a second ward under し, right after 新宿区.
    void writeDictionary(const QString& sample) {
        // A failed ASSERT here returns only from this helper, and SetUp then continues without the
        // edited dictionary.
        QFile in(sample);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        const QByteArray after = QStringLiteral("C\t13104\t新宿区\tｼﾝｼﾞｭｸｸ\n").toUtf8();
        // The search runs on the UTF-8 bytes, so the sample must hold this line exactly, tab for
        // tab.
        const qsizetype at = text.indexOf(after);
        ASSERT_GE(at, 0);
        // Inserting at at + after.size() puts the new ward directly under 新宿区, so the two share a
        // reading group in the city list.
        text.insert(at + after.size(), QStringLiteral("C\t13105\t新宿南区\tｼﾝｼﾞｭｸﾐﾅﾐｸ\n").toUtf8());
        QFile out(exe + "Dic/Morvane.dic");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QString region(int number = 3) const {
        // The number is padded to two decimal digits: region(3) gives disc/Zelmot215/Dt03/ and
        // region(2) gives Dt02/.
        return root + QStringLiteral("disc/Zelmot215/Dt%1/").arg(number, 2, 10, QChar('0'));
    }
    void script(const std::string& text) {
        // std::ofstream truncates the file, so each call replaces the region's whole script
        // instead of adding to it.
        std::ofstream(region().toStdString() + "script.txt") << text;
    }
    static int morvaneCalls(const QString& folder) {
        // RTLD_NOLOAD yields a handle only if the window has already loaded the library, so -1
        // means it has not been loaded yet.
        void* handle =
            dlopen((folder + "Morvane.dll").toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return -1;
        const auto calls =
            reinterpret_cast<std::int32_t (*)()>(dlsym(handle, "MORVANEStandInCalls"));
        // A missing counter symbol also gives -1. dlclose balances the reference that the
        // successful dlopen added.
        const int count = calls ? calls() : -1;
        dlclose(handle);
        return count;
    }
    static void chooseRegion(TNameAdrsSearch& window, int number) {
        // findData looks the region number up in the item data. A number that is not offered gives
        // -1, which clears the combo box before the click handler runs.
        window.cbxArea->setCurrentIndex(window.cbxArea->findData(number));
        window.cbxAreaClick();
    }
    static void click(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on
        // that row; Control extends a multi-selection.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }
    // Runs a job to its completion (5 seconds at most).
    static bool waitForJob(TNameAdrsSearch& window) {
        // Stop is enabled only while a job runs, so polling it in 10 ms slices for up to 5000 ms
        // waits for the end. If no job started, the function answers true at once.
        QElapsedTimer timer;
        timer.start();
        while (window.bbtnStop->isEnabled() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !window.bbtnStop->isEnabled();
    }
    static void openTokyo(TNameAdrsSearch& window) {
        window.show();
        chooseRegion(window, 3);
    }
    static QString cell(TNameAdrsSearch& window, int row, int column) {
        // Column 0 holds the running number of a hit across pages, so the first row of page 2
        // reads "21".
        return window.resultModel->data(window.resultModel->index(row, column)).toString();
    }

    QString root;
    QString exe;
};

TEST_F(NameAdrsSearchWindow, RegionsAndPrefecturesFollowTheRegionsInUse) {
    // The combo box's data is the region number, one more than the RegionUse index: indices 0, 2
    // and 3 give regions 1, 3 and 4.
    programState().RegionUse = {true, false, true, true, false, false, false};
    TNameAdrsSearch window;
    window.show();
    QStringList regions;
    for (int i = 0; i < window.cbxArea->count(); ++i)
        regions << window.cbxArea->itemText(i);
    EXPECT_EQ(regions, QStringList({"北海道・東北", "東京都", "中部"}));

    chooseRegion(window, 4);
    EXPECT_EQ(window.lbxTdfkn->count(), 10);
    EXPECT_EQ(window.lbxTdfkn->item(9)->text(), "三重県");
    // Turning on RegionUse[4] takes 三重県 out of region 4's list, so the count drops from 10 to 9
    // and 愛知県 becomes the last row.
    programState().RegionUse[4] = true;
    window.RefreshAreas();
    EXPECT_EQ(window.lbxTdfkn->count(), 9);
    EXPECT_EQ(window.lbxTdfkn->item(8)->text(), "愛知県");

    chooseRegion(window, 3);
    EXPECT_EQ(texts(window.lbxTdfkn), QStringList({"東京都"}));
    EXPECT_EQ(texts(window.lbxCity), QStringList({"\t指定しない", "ち\t千代田区", "し\t新宿区",
                                                  "\t新宿南区", "は\t八王子市", "む\t武蔵野市"}));
    // With no city chosen, the single unit is the prefecture itself, code "13".
    ASSERT_EQ(window.Units.size(), 1u);
    EXPECT_EQ(window.Units[0].Code, AnsiString::fromAscii("13"));
}

TEST_F(NameAdrsSearchWindow, AreaListClicksChooseTheUnits) {
    TNameAdrsSearch window;
    window.show();
    chooseRegion(window, 2);
    click(window.lbxTdfkn, 3);
    EXPECT_GT(window.lbxCity->count(), 1);
    // Once a second prefecture is added, the city list keeps only its not-specified row, and both
    // units are prefecture-level (Level 2).
    click(window.lbxTdfkn, 4, Qt::ControlModifier);
    EXPECT_EQ(texts(window.lbxCity), QStringList({"\t指定しない"}));
    ASSERT_EQ(window.Units.size(), 2u);
    EXPECT_EQ(window.Units[0].Level, 2);
    EXPECT_EQ(window.Units[1].Level, 2);

    chooseRegion(window, 3);
    click(window.lbxCity, 1);
    click(window.lbxCity, 2, Qt::ControlModifier);
    ASSERT_EQ(window.Units.size(), 2u);
    EXPECT_EQ(window.Units[1].Code, AnsiString::fromAscii("13104"));
    // A Control-click on the not-specified row drops the chosen cities, leaving row 0 selected and
    // the prefecture as the only unit.
    click(window.lbxCity, 0, Qt::ControlModifier);
    EXPECT_EQ(window.lbxCity->selectedItems().size(), 1);
    EXPECT_TRUE(window.lbxCity->item(0)->isSelected());
    ASSERT_EQ(window.Units.size(), 1u);
    EXPECT_EQ(window.Units[0].Code, AnsiString::fromAscii("13"));

    click(window.lbxCity, 1);
    // Choosing a town makes the single unit Level 8 instead of a city or prefecture.
    click(window.lbxOhaza, 1);
    ASSERT_EQ(window.Units.size(), 1u);
    EXPECT_EQ(window.Units[0].Level, 8);

    // The call counter shows that a click on the already-chosen prefecture reloads nothing from
    // the kana library and leaves Units as they were.
    const int before = morvaneCalls(exe);
    ASSERT_GE(before, 0);
    click(window.lbxTdfkn, 0);
    EXPECT_EQ(morvaneCalls(exe), before) << "a click on the chosen prefecture asks nothing";
    EXPECT_EQ(window.Units.size(), 1u);
}

TEST_F(NameAdrsSearchWindow, WithoutTheKanaLibraryOrAnyRegionTheWindowOpensAndRefusesJobs) {
    QFile::remove(exe + "Morvane.dll");
    programState().RegionUse.fill(false);
    MessageBoxRecorder boxes;
    TNameAdrsSearch window;
    window.show();
    // Opening without the library shows one box that names the file; the search and count refusals
    // bring the total to 3.
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_TRUE(boxes.requests[0].text.startsWith("Morvane.dll"));
    EXPECT_EQ(window.cbxArea->count(), 0);
    EXPECT_EQ(window.lbxTdfkn->count(), 0);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    window.bbtnCountClick();
    ASSERT_EQ(boxes.requests.size(), 3u);
    // Message texts end in two blanks, and the expectations match them byte for byte.
    EXPECT_EQ(boxes.requests[1].text, "検索する地域が選択されていません  ");
    EXPECT_FALSE(window.SearchThread);
}

TEST_F(NameAdrsSearchWindow, ClicksOnEmptyAreaListsLeaveTheWindowWorking) {
    struct Case {
        const char* name;
        bool kanaLibrary;
        bool regionsInUse;
    };
    // The library stays loaded once a window has used it: the cases without it come first.
    const Case cases[] = {{"no kana library", false, true},
                          {"neither", false, false},
                          {"no region in use", true, false}};
    // The link is removed once, before the cases; only the last case, which wants the library,
    // links it again.
    QFile::remove(exe + "Morvane.dll");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kanaLibrary)
            QFile::link(QString::fromStdString(programFolder()) + "Morvane.dll",
                        exe + "Morvane.dll");
        programState().RegionUse.fill(c.regionsInUse);
        MessageBoxRecorder boxes;
        TNameAdrsSearch window;
        // A fixed size makes room below the last row, and the ASSERT on itemAt confirms that the
        // chosen point hits no item.
        window.resize(960, 719);
        window.show();
        ASSERT_EQ(window.lbxTdfkn->count(), 0);
        // A click below the rows of each list, then on the city list's only row.
        for (QListWidget* list : {window.lbxTdfkn, window.lbxCity, window.lbxOhaza}) {
            const QPoint empty(5, list->viewport()->height() - 3);
            ASSERT_EQ(list->itemAt(empty), nullptr);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, empty);
        }
        click(window.lbxCity, 0);
        // The bool is formatted as 0 or 1, giving one screenshot per region setting.
        saveScreenshot(window, QStringLiteral("TNameAdrsSearchNoAreas%1").arg(c.regionsInUse));
        EXPECT_TRUE(window.Units.empty());
        EXPECT_EQ(texts(window.lbxCity), QStringList({"\t指定しない"}));
        const std::size_t before = boxes.requests.size();
        window.SetNameText("清水");
        window.bbtnSearchClick(0);
        ASSERT_EQ(boxes.requests.size(), before + 1);
        EXPECT_EQ(boxes.requests.back().text, "検索する地域が選択されていません  ");
        EXPECT_FALSE(window.SearchThread);
    }
}

TEST_F(NameAdrsSearchWindow, ActivatedWhileAModalWindowBlocksItThatWindowComesForward) {
    TNameAdrsSearch window;
    window.show();
    // Waits up to 500 ms for activation, because the window system delivers it through the event
    // loop.
    const auto activate = [](QWidget& widget) {
        widget.activateWindow();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 500 && QApplication::activeWindow() != &widget)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // A dialog that blocks only its own window leaves the search window active.
    QWidget other;
    other.show();
    // Window modality with other as parent blocks only other, so the search window can still
    // become active.
    QDialog own(&other);
    own.setWindowModality(Qt::WindowModal);
    own.show();
    activate(window);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    own.hide();

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    activate(window);
    // One more event pass lets the application-modal dialog take the activation back before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &modal);
}

TEST_F(NameAdrsSearchWindow, AKanaLibraryFailureLeavesOnlyNotSpecified) {
    TNameAdrsSearch window;
    openTokyo(window);
    // With this file in the dictionary folder, the next city click fails with RC = 52 in a Stop
    // box, and the town list falls back to its not-specified row.
    std::ofstream((exe + "Dic/inject.tsv").toStdString()) << "MORVANEOhazaAll_Chome\t52\n";
    MessageBoxRecorder boxes;
    click(window.lbxCity, 1);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Stop);
    EXPECT_EQ(boxes.requests[0].caption, "Moxtiel2017 Ver.21.5");
    EXPECT_TRUE(boxes.requests[0].text.contains("RC = 52"));
    EXPECT_EQ(texts(window.lbxOhaza), QStringList({"\t指定しない"}));
}

TEST_F(NameAdrsSearchWindow, PagesOfResultsAndTheirStatus) {
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    ASSERT_TRUE(waitForJob(window));
    // A page holds 20 rows by default, so the 45 scripted hits fill page 1 with hits 1 to 20.
    EXPECT_EQ(window.ResultCount(), 20);
    EXPECT_EQ(cell(window, 0, 0), "1");
    EXPECT_EQ(cell(window, 19, 0), "20");
    EXPECT_EQ(cell(window, 0, 3), "13-1");
    EXPECT_EQ(cell(window, 0, 5), "2015年04月");
    EXPECT_EQ(window.stbarInfo[3]->text(), "通Ｆ兼代");
    EXPECT_EQ(window.stbarInfo[8]->text(), "検索完了");
    EXPECT_EQ(window.stbarInfo[11]->text(), " 検索総件数： 20");
    EXPECT_EQ(window.pnlAdrs->text(), "東京都");
    EXPECT_FALSE(window.bbtnPrior->isEnabled());
    ASSERT_TRUE(window.bbtnNext->isEnabled());

    window.bbtnNext->click();
    ASSERT_TRUE(waitForJob(window));
    EXPECT_EQ(cell(window, 0, 0), "21");
    EXPECT_EQ(cell(window, 19, 0), "40");
    EXPECT_EQ(window.stbarInfo[10]->text(), " 表示ページ： 2");
    // The total pane counts the rows fetched so far, 40 after page 2, not the 45 that the count
    // later reports.
    EXPECT_EQ(window.stbarInfo[11]->text(), " 検索総件数： 40");
    EXPECT_TRUE(window.bbtnPrior->isEnabled());

    ScriptedMessageBoxes boxes;
    boxes
        .expect("検索条件に該当するデータの総件数を調べます  \r\nよろしいですか？  ",
                MessageBoxResult::Yes)
        .expect("45 件のデータが見つかりました  ");
    window.bbtnCountClick();
    ASSERT_TRUE(waitForJob(window));
    // After a count, both paging buttons are disabled, and the count reuses the search's history
    // entry instead of adding one.
    EXPECT_FALSE(window.bbtnPrior->isEnabled());
    EXPECT_FALSE(window.bbtnNext->isEnabled());
    EXPECT_EQ(window.stbarInfo[8]->text(), "確認完了");
    EXPECT_EQ(window.History.Entries().size(), 1u) << "the search and the count share one entry";
}

TEST_F(NameAdrsSearchWindow, EnterInTheTownListGoesToSearchAndAFurtherEnterSearches) {
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    // One Enter in the town list moves focus to the search button, and one press there starts the
    // search.
    const EnterWalk walk = walkByEnterToButton(window, *window.lbxOhaza, *window.bbtnSearch);
    EXPECT_EQ(walk.entersToButton, 1);
    EXPECT_EQ(walk.presses, 1);
    ASSERT_TRUE(waitForJob(window));
    EXPECT_EQ(window.ResultCount(), 20);
    EXPECT_EQ(window.stbarInfo[8]->text(), "検索完了");
    EXPECT_EQ(window.History.Entries().size(), 1u) << "one search, one entry";
    EXPECT_TRUE(escapeCloses(window));
}

TEST_F(NameAdrsSearchWindow, PageThreeOfFiftyStartsAt101) {
    script("area 13 hits=160\n");
    TNameAdrsSearch window;
    openTokyo(window);
    // Index 1 selects 50 rows a page, so page 3 starts at 2 × 50 + 1 = 101 of the 160 scripted
    // hits.
    window.cbxGetCount->setCurrentIndex(1);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    ASSERT_TRUE(waitForJob(window));
    for (int page = 2; page <= 3; ++page) {
        window.bbtnNext->click();
        ASSERT_TRUE(waitForJob(window));
    }
    EXPECT_EQ(cell(window, 0, 0), "101");
}

TEST_F(NameAdrsSearchWindow, AStopOnPageTwoMakesTheRepeatButton) {
    // Two prefectures: page 2 needs a further library call, which the test stops.
    QDir().mkpath(region(2));
    const auto kanto = [&](const std::string& text) {
        std::ofstream(region(2).toStdString() + "script.txt") << text;
    };
    kanto("area 11 hits=5\narea 12 hits=45\n");
    TNameAdrsSearch window;
    window.show();
    chooseRegion(window, 2);
    click(window.lbxTdfkn, 3);
    click(window.lbxTdfkn, 4, Qt::ControlModifier);
    ASSERT_EQ(window.Units.size(), 2u);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    ASSERT_TRUE(waitForJob(window));
    // The library's recorded state is cleared before the pausing script takes effect.
    ScriptedLibrary::reset();
    kanto("area 11 hits=5\narea 12 hits=45\npause 1 3\n");
    window.bbtnNext->click();
    ASSERT_TRUE(ScriptedLibrary::waitUntilPaused());
    EXPECT_FALSE(window.bbtnClose->isEnabled());
    // Closing is refused while the job runs; the Close button is also disabled.
    window.close();
    EXPECT_TRUE(window.isVisible()) << "no closing while a job runs";
    window.bbtnStop->click();
    ASSERT_TRUE(waitForJob(window));
    // A stopped page turns Next into a repeat button with tag 3. A completed rerun restores glyph
    // DOWN and tag 1 and shows page 2 from hit 21.
    EXPECT_EQ(window.bbtnNext->property("glyph").toString(), "RESEARCH");
    EXPECT_EQ(window.bbtnNext->toolTip(), "中断した検索を再度行います");
    EXPECT_EQ(window.bbtnNext->property("tag").toInt(), 3);
    EXPECT_EQ(window.stbarInfo[8]->text(), "検索中断");

    kanto("area 11 hits=5\narea 12 hits=45\n");
    window.bbtnNext->click();
    ASSERT_TRUE(waitForJob(window));
    EXPECT_EQ(window.bbtnNext->property("glyph").toString(), "DOWN");
    EXPECT_EQ(window.bbtnNext->property("tag").toInt(), 1);
    EXPECT_EQ(cell(window, 0, 0), "21");
    EXPECT_EQ(window.ResultCount(), 20);
}

TEST_F(NameAdrsSearchWindow, LibraryErrorsAndRefusals) {
    script("area 13 hits=5 rc=63\n");
    TNameAdrsSearch window;
    openTokyo(window);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("この条件で検索を行うために  \r\n名称が入力されている必要があります  ");
        // A name of only half-width and ideographic blanks is refused and the field is emptied.
        window.SetNameText(" \u3000 ");
        window.bbtnSearchClick(0);
        EXPECT_EQ(window.NameText(), "");
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("名称住所検索エラー  \r\nRC = 63  ");
        window.SetNameText("清水");
        window.bbtnSearchClick(0);
        ASSERT_TRUE(waitForJob(window));
        // A library return code of 63 ends the job with the error pane and keeps nothing in the
        // history.
        EXPECT_EQ(window.stbarInfo[8]->text(), " エラー");
        EXPECT_TRUE(window.History.Entries().empty());
    }
    // Without the region folder, the search asks for the disc and starts nothing.
    QDir(region()).removeRecursively();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Moxtiel2017 Ver.21.5のDVD-ROMを入れてください  ");
        window.bbtnSearchClick(0);
        EXPECT_TRUE(window.bbtnSearch->isEnabled());
        EXPECT_TRUE(window.Results.empty());
    }
    // Businesses with an empty name may search one city.
    window.rbCorp->click();
    EXPECT_TRUE(window.rbAmbiguous->isEnabled());
    window.rbPriv->click();
    EXPECT_FALSE(window.rbAmbiguous->isEnabled());
    for (QCheckBox* box :
         {window.chkFax, window.chkFaxCombi, window.chkMainNumber, window.chkNormal})
        box->click();
    // Clicking all four divisions would uncheck them all, but the window keeps chkNormal, so the
    // mask ends as 1.
    EXPECT_TRUE(window.chkNormal->isChecked()) << "one division always stays chosen";
    EXPECT_EQ(window.DivisionMask, 1);
}

// The name is searched and kept in the history in CP932: a character it lacks is asked about
// before "?" takes its place and finds other names, for a search and a count alike; No searches
// and keeps nothing and goes back to the character, Yes searches what the question named.
TEST_F(NameAdrsSearchWindow, ANameCp932CannotHoldIsAskedAboutBeforeItIsSearched) {
    // A history folder is set so the check on historyFile can prove that a refused name writes
    // nothing there.
    programState().HistoryFolder = root + "History/";
    const QString historyFile =
        programState().HistoryFolder + QString::fromLatin1(TConditionHistory::FileName);
    TNameAdrsSearch window;
    openTokyo(window);
    // The question names the field, the character with its code point (U+20BB7 here) and its "?"
    // replacement; the same text is expected for the search and the count.
    const QString question =
        UnkeptCharactersQuestion({{"名称", {"𠮷"}}}, "電話帳", UnkeptUse::Searched);
    EXPECT_EQ(question, "次の項目に、電話帳でそのまま検索できない文字があります  \r\n\r\n"
                        "　　名称：𠮷（U+20BB7）→「?」  \r\n\r\n"
                        "→の右の文字に置き換えて検索する場合は「はい」  \r\n"
                        "入力し直す場合は「いいえ」  \r\n\r\nを押してください  ");
    window.SetNameText("𠮷田");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        window.bbtnSearchClick(0);
        EXPECT_TRUE(window.bbtnSearch->isEnabled()) << "no search started";
        EXPECT_FALSE(window.bbtnStop->isEnabled());
    }
    // After No, the field keeps its text and selects the first character that CP932 cannot hold.
    EXPECT_EQ(window.nmcbxName->lineEdit()->selectedText(), "𠮷") << "back to the character";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        window.bbtnCountClick();
        EXPECT_FALSE(window.bbtnStop->isEnabled()) << "no count started";
    }
    EXPECT_EQ(window.NameText(), "𠮷田");
    EXPECT_TRUE(window.History.Entries().empty());
    EXPECT_FALSE(QFileInfo::exists(historyFile));

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        window.bbtnSearchClick(0);
        ASSERT_TRUE(waitForJob(window));
    }
    ASSERT_EQ(window.History.Entries().size(), 1u);
    // The history keeps the CP932 form, so the unheld character comes back as "?".
    EXPECT_EQ(toWide(window.History.Entries()[0].Name.text()), "?田");

    // A name CP932 holds whole, its NEC and IBM kanji among them, is searched unasked.
    {
        ScriptedMessageBoxes boxes;
        window.SetNameText("髙﨑");
        window.bbtnSearchClick(0);
        ASSERT_TRUE(waitForJob(window));
    }
    EXPECT_EQ(toWide(window.History.Entries()[0].Name.text()), "髙﨑");
}

TEST_F(NameAdrsSearchWindow, InquiryHandsHitsToTheRecordEditor) {
    const ProgramHyphenLibrary hyphens;
    FakeShell shell;
    // The window reaches the record editor only through FakeShell, whose calls are recorded.
    const SeamGuard<setSearchWindowShell> guard(&shell);
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    ASSERT_TRUE(waitForJob(window));
    EXPECT_FALSE(cell(window, 0, 1).isEmpty());

    window.sbtnInquiryClick();
    ASSERT_EQ(shell.editor.details.size(), 1u);
    EXPECT_EQ(shell.editor.source, SearchInquiryEditor::SourcePhoneBook);
    EXPECT_EQ(shell.editor.shown, 1);
    const std::string number(shell.editor.details[0].Number);
    // The hyphenation library from hyphens is loaded, so the number handed over is expected to
    // contain a '-'.
    EXPECT_NE(number.find('-'), std::string::npos) << number;
    EXPECT_EQ(window.CurrentResult(), 0);
    EXPECT_TRUE(window.IsFirstResult());

    // The record editor walks the results.
    QWidget editor;
    TListingDetail detail{};
    EXPECT_TRUE(window.InquiryNext(detail, &editor));
    EXPECT_EQ(window.CurrentResult(), 1);
    EXPECT_TRUE(window.InquiryLast(detail, &editor));
    EXPECT_TRUE(window.IsLastResult());
    EXPECT_FALSE(window.InquiryNext(detail, &editor));
    EXPECT_EQ(window.CurrentResult(), 19);
    // Both indices fall outside rows 0 to 19 and are ignored, so the current result stays 19.
    window.SetCurrentResult(-2);
    window.SetCurrentResult(20);
    EXPECT_EQ(window.CurrentResult(), 19);
    EXPECT_TRUE(window.InquiryPrior(detail, &editor));
    EXPECT_EQ(window.CurrentResult(), 18);

    // A failing detail answers false and keeps the selection.
    script("area 13 hits=45\ntel rc=1\n");
    EXPECT_FALSE(window.InquiryFirst(detail, &editor));
    EXPECT_EQ(window.CurrentResult(), 18);
    script("area 13 hits=45\n");

    // The region's data gone: the editor that asked is told, over itself.
    {
        // Renaming the region folder hides its data until the rename back; the single box must be
        // owned by the editor passed in.
        ASSERT_TRUE(QDir().rename(region(), region().chopped(1) + "-gone"));
        ScriptedMessageBoxes boxes;
        boxes.expect(QString());
        EXPECT_FALSE(window.InquiryPrior(detail, &editor));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].owner, &editor);
        EXPECT_EQ(window.CurrentResult(), 18);
        ASSERT_TRUE(QDir().rename(region().chopped(1) + "-gone", region()));
    }

    // A cancelled save stops the inquiry before any detail is loaded.
    shell.editor.saveAnswer = SearchInquiryEditor::SaveCancelled;
    window.sbtnInquiryClick();
    EXPECT_EQ(shell.editor.details.size(), 1u);

    // A saved record 7 refreshes the address list once and selects FakeShell's row 3, made
    // visible.
    shell.editor.saveAnswer = SearchInquiryEditor::ChangesSaved;
    shell.editor.recNo = 7;
    window.sbtnInquiryClick();
    EXPECT_EQ(shell.editor.details.size(), 2u);
    EXPECT_EQ(shell.refreshes, 1);
    ASSERT_EQ(shell.selected.size(), 1u);
    EXPECT_EQ(shell.selected[0], std::make_pair(3, true));

    shell.editor.loaded = 1;
    programState().ListBackgroundPaint = true;
    // The color is stored as 0x00BBGGRR: DD is red, EE green and FF blue, giving QColor(0xDD,
    // 0xEE, 0xFF).
    programState().ListBackgroundColor = 0x00FFEEDD;
    window.UpdateListColor();
    EXPECT_EQ(window.lvResult->palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));
    // Closing while the editor reports a loaded record disables its navigation once.
    window.close();
    EXPECT_EQ(shell.editor.navigationDisabled, 1);
}

TEST_F(NameAdrsSearchWindow, HistoryRestoresConditionsAndRegions) {
    {
        // The first window's search writes a history entry from which the next window restores the
        // name, options, region and city.
        TNameAdrsSearch window;
        openTokyo(window);
        window.rbBoth->click();
        window.rbFull->click();
        click(window.lbxCity, 1);
        window.SetNameText("清水");
        window.bbtnSearchClick(0);
        ASSERT_TRUE(waitForJob(window));
    }
    {
        TNameAdrsSearch window;
        window.show();
        EXPECT_EQ(window.NameText(), "清水");
        EXPECT_TRUE(window.rbFull->isChecked());
        EXPECT_TRUE(window.rbBoth->isChecked());
        EXPECT_EQ(window.cbxArea->currentData().toInt(), 3);
        EXPECT_TRUE(window.lbxCity->item(1)->isSelected());
        EXPECT_EQ(window.nmcbxName->count(), 1);
        saveScreenshot(window, "TNameAdrsSearch");
    }
    // Region 3 is no longer offered, so the third window falls back to region 1 and its first
    // prefecture, code "01", while the name is still restored.
    programState().RegionUse[2] = false;
    {
        TNameAdrsSearch window;
        window.show();
        EXPECT_EQ(window.NameText(), "清水");
        EXPECT_EQ(window.cbxArea->currentData().toInt(), 1) << "the first offered region";
        EXPECT_EQ(window.lbxTdfkn->item(0)->text(), "北海道");
        ASSERT_EQ(window.Units.size(), 1u);
        EXPECT_EQ(window.Units[0].Code, AnsiString::fromAscii("01"));
    }
}

TEST_F(NameAdrsSearchWindow, ATypedReadingOffersNamesUnderTheInputAndAChoiceLandsInIt) {
    const QString bin = QString::fromStdString(programFolder());
    // The name dictionary needs its own library and dictionary file next to the program folder.
    QFile::link(bin + "Wendrix.dll", exe + "Wendrix.dll");
    QFile::link(bin + "Dic/Wendrix.dic", exe + "Dic/Wendrix.dic");
    InstallNameDicPopup();
    TNameAdrsSearch window;
    openTokyo(window);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window);
    TTntNMDComboBox* input = window.nmcbxName;
    input->setFocus();
    typeSyllables(input, {"や", "やま", "やまだ"});
    QPointer<TTntNameDic> popup = TntNameDic;
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Owner(), &window);
    EXPECT_EQ(popup->sgNameList->item(0, 1)->text(), "山田");
    const auto underInput = [&] { return input->mapToGlobal(QPoint(0, input->height())); };
    // The popup's top-left sits at the input's bottom-left, in global coordinates.
    EXPECT_EQ(popup->pos(), underInput());
    saveScreenshot(window, *popup, "TNameAdrsSearch_TTntNameDic");

    // The offscreen platform activates every window it shows, the popup too, which a desktop
    // does not do for a window shown without activation: the popup's activity check would
    // close it as soon as the event loop runs.
    popup->tmrActive->stop();
    window.move(window.pos() + QPoint(40, 30));
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(popup->pos(), underInput()) << "the popup follows the window";
    ASSERT_TRUE(popup && popup->isVisible());

    const QRect cell = popup->sgNameList->visualItemRect(popup->sgNameList->item(0, 1));
    QTest::mouseDClick(popup->sgNameList->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.NameText(), "山田") << "a surname keeps no blank after it";
    EXPECT_TRUE(!popup || !popup->isVisible());
    EXPECT_TRUE(input->hasFocus());
    // The cursor stands after the two characters of 山田.
    EXPECT_EQ(input->lineEdit()->cursorPosition(), 2);

    // A given name after it stands apart by an ideographic blank.
    typeSyllables(input, {"た", "たろ", "たろう"});
    popup = TntNameDic;
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->isVisible());
    popup->tmrActive->stop();
    // A reading typed after a surname opens the popup for given names.
    EXPECT_EQ(popup->Kind(), TNameDicKind::nkFirst);
    ASSERT_EQ(popup->sgNameList->item(0, 1)->text(), "太郎");
    const QRect given = popup->sgNameList->visualItemRect(popup->sgNameList->item(0, 1));
    QTest::mouseDClick(popup->sgNameList->viewport(), Qt::LeftButton, {}, given.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.NameText(), "山田\u3000太郎");
}

} // namespace

namespace {

QByteArray fileBytes(const QString& path) {
    // An unopenable file gives an empty array, which never equals an expected export.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 電話番号,名前,個人会社区分,初期掲載年月 and three hits with their listings, in CP932 with CR LF.
const char ExportHeader[] = "\x93\x64\x98\x62\x94\xD4\x8D\x86,\x96\xBC\x91\x4F,"
                            "\x8C\xC2\x90\x6C\x89\xEF\x8E\xD0\x8B\xE6\x95\xAA,"
                            "\x8F\x89\x8A\xFA\x8C\x66\x8D\xDA\x94\x4E\x8C\x8E\r\n";
// One CR LF row per scripted hit, each with the number, "detail " plus that number, and two fixed
// columns.
const char ExportLines[] = "0300000000,detail 0300000000,\x8C\xC2\x90\x6C,2015\x94\x4E"
                           "04\x8C\x8E\r\n"
                           "0300000001,detail 0300000001,\x8C\xC2\x90\x6C,2015\x94\x4E"
                           "04\x8C\x8E\r\n"
                           "0300000002,detail 0300000002,\x8C\xC2\x90\x6C,2015\x94\x4E"
                           "04\x8C\x8E\r\n";

// Yes overwrites the file, No appends without a second header, and Cancel stops.
const QString AskOverwrite = "既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n"
                             "追加するなら「いいえ」  \r\n中止するなら「キャンセル」  \r\n"
                             "を選択してください  ";

} // namespace

TEST_F(NameAdrsSearchWindow, AnExportOfAllHitsWritesTheChosenItemsAndAppendsWithoutHeader) {
    script("area 13 hits=3\n");
    programState().HistoryFolder = root + "History/";
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    // Only the four items whose third value is 1 are written, which is why {3, 3, 0} adds no
    // column.
    window.Settings.ExportItems = {{0, 0, 1}, {12, 12, 1}, {3, 3, 0}, {13, 13, 1}, {14, 14, 1}};
    const QString confirm =
        "検索条件に該当するデータを  \r\nCSV形式でテキストファイルに出力します  "
        "\r\nよろしいですか？  ";
    const QString csv = root + "out/結果.csv";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes).expect("3 件のデータを出力しました  ");
        ScriptedFileDialogs files;
        // The answered name "結果 " with filter 2 is saved as 結果.csv: the trailing blank is dropped
        // and the extension of the second filter is added.
        files.answer(FileDialogAnswer{root + "out/結果 ", 2});
        window.bbtnFileExportClick();
        ASSERT_TRUE(waitForJob(window));
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].initialFolder, root + "History/");
        EXPECT_EQ(files.requests()[0].fileName, "検索結果");
        EXPECT_EQ(files.requests()[0].filter, "テキストファイル (*.txt)|*.txt|CSVファイル "
                                              "(*.csv)|*.csv|すべてのファイル (*.*)|*.*");
    }
    EXPECT_EQ(fileBytes(csv), QByteArray(ExportHeader) + ExportLines);
    EXPECT_EQ(window.Settings.ExportFile, csv);
    EXPECT_EQ(window.stbarInfo[6]->text(), "ファイル出力");
    EXPECT_EQ(window.History.Entries().size(), 1u);
    EXPECT_TRUE(window.bbtnFileExport->isEnabled());
    EXPECT_FALSE(window.bbtnStop->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes)
            .expect(csv + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                    MessageBoxResult::No)
            .expect(AskOverwrite, MessageBoxResult::No)
            .expect("3 件のデータを出力しました  ");
        window.bbtnFileExportClick();
        ASSERT_TRUE(waitForJob(window));
        // The second box, which asks whether to change the destination, uses Yes/No/Cancel with No
        // as default.
        EXPECT_EQ(boxes.requests()[1].flags, MessageBoxFlags::YesNoCancelDefaultNo);
    }
    EXPECT_EQ(fileBytes(csv), QByteArray(ExportHeader) + ExportLines + ExportLines);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes)
            .expect(csv + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                    MessageBoxResult::Yes)
            .expect(AskOverwrite, MessageBoxResult::Yes)
            .expect("3 件のデータを出力しました  ");
        ScriptedFileDialogs files;
        files.answer(FileDialogAnswer{csv, 3});
        window.bbtnFileExportClick();
        ASSERT_TRUE(waitForJob(window));
        // A remembered file that exists is offered by its name, in its folder without a trailing
        // slash.
        EXPECT_EQ(files.requests()[0].fileName, "結果.csv") << "an existing file is offered";
        EXPECT_EQ(files.requests()[0].initialFolder, root + "out");
    }
    EXPECT_EQ(fileBytes(csv), QByteArray(ExportHeader) + ExportLines) << "overwritten";
}

TEST_F(NameAdrsSearchWindow, AFailedExportGoesBackToThePreviousFileAndACancelStopsEarly) {
    programState().HistoryFolder = root + "History/";
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    const QString kept = root + "kept/hits.txt";
    QDir().mkpath(root + "kept");
    window.Settings.ExportFile = kept;
    const QString confirm =
        "検索条件に該当するデータを  \r\nCSV形式でテキストファイルに出力します  "
        "\r\nよろしいですか？  ";
    const QString askChange = kept + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ";
    {
        ScriptedMessageBoxes boxes;
        // Cancel on the change question stops before any job, so nothing is written and searching
        // stays enabled.
        boxes.expect(confirm, MessageBoxResult::Yes).expect(askChange, MessageBoxResult::Cancel);
        window.bbtnFileExportClick();
        EXPECT_TRUE(window.bbtnSearch->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(kept));
    }
    script("area 13 hits=5 rc=63\n");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes)
            .expect(askChange, MessageBoxResult::Yes)
            .expect("ファイル出力エラー  \r\nRC = 63  ");
        ScriptedFileDialogs files;
        files.answer(FileDialogAnswer{root + "other", 1});
        window.bbtnFileExportClick();
        ASSERT_TRUE(waitForJob(window));
    }
    // A failed export keeps the previous file and adds no history entry.
    EXPECT_EQ(window.Settings.ExportFile, kept);
    EXPECT_TRUE(window.History.Entries().empty());
    // A file that cannot be written (here a folder stands in its place) is named.
    script("area 13 hits=5\n");
    const QString folder = root + "kept/folder.txt";
    QDir().mkpath(folder);
    window.Settings.ExportFile = folder;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes)
            .expect(folder + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                    MessageBoxResult::No)
            .expect(AskOverwrite, MessageBoxResult::Yes)
            .expect("ファイル \"" + folder + "\" に書き込めません。");
        window.bbtnFileExportClick();
        ASSERT_TRUE(waitForJob(window));
        EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    window.Settings.ExportFile = kept;
    // A remembered file whose folder is gone starts the dialog in the history folder.
    window.Settings.ExportFile = root + "gone/hits.txt";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(confirm, MessageBoxResult::Yes);
        ScriptedFileDialogs files;
        files.answer(std::nullopt);
        window.bbtnFileExportClick();
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].initialFolder, root + "History/");
        EXPECT_EQ(files.requests()[0].fileName, "検索結果");
    }
    EXPECT_EQ(window.Settings.ExportFile, root + "gone/hits.txt");
}

TEST_F(NameAdrsSearchWindow, ExportsKeepFileNamesThatCp932CannotHold) {
    script("area 13 hits=3\n");
    programState().HistoryFolder = root + "History/";
    QDir().mkpath(programState().SettingsFolder);
    // The expected name keeps characters that CP932 cannot hold, and the .txt extension comes from
    // filter 1.
    const QString csv = root + "résumé/hits" + QString::fromUtf8("\xF0\x9F\x93\x9E") + ".txt";
    {
        TNameAdrsSearch window;
        openTokyo(window);
        window.SetNameText("清水");
        window.Settings.ExportItems = {{0, 0, 1}, {12, 12, 1}, {13, 13, 1}, {14, 14, 1}};
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(QString(), MessageBoxResult::Yes).expect("3 件のデータを出力しました  ");
            ScriptedFileDialogs files;
            files.answer(
                FileDialogAnswer{root + "résumé/hits" + QString::fromUtf8("\xF0\x9F\x93\x9E"), 1});
            window.bbtnFileExportClick();
            ASSERT_TRUE(waitForJob(window));
        }
        EXPECT_EQ(window.Settings.ExportFile, csv);
        EXPECT_EQ(fileBytes(csv), QByteArray(ExportHeader) + ExportLines);

        window.bbtnSearchClick(0);
        ASSERT_TRUE(waitForJob(window));
        window.lvResult->selectAll();
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(QString(), MessageBoxResult::Yes)
                .expect(csv + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                        MessageBoxResult::No)
                .expect(AskOverwrite, MessageBoxResult::No)
                .expect("3 件のデータを出力しました  ");
            window.sbtnFileExportClick();
        }
        EXPECT_EQ(fileBytes(csv), QByteArray(ExportHeader) + ExportLines + ExportLines);
        // Exactly one folder and one file exist, so no second copy was made under a name with "?"
        // in it.
        EXPECT_EQ(QDir(root).entryList({"r*"}, QDir::Dirs), QStringList({"résumé"}));
        EXPECT_EQ(QDir(root + "résumé").entryList(QDir::Files).size(), 1);
    }
    // The name comes back in the next window, while ExportFile holds no "?" for other readers.
    const IniFile ini(programSettingsFile());
    // The ini file gets no ExportFile key, yet a new window still restores the name.
    EXPECT_FALSE(ini.ValueExists("NAMEADRS SEARCH", "ExportFile"));
    TNameAdrsSearch window;
    EXPECT_EQ(window.Settings.ExportFile, csv);
}

TEST_F(NameAdrsSearchWindow, SelectedRowsTakeTheirListingsFromTheSearchedRegion) {
    programState().HistoryFolder = root + "History/";
    // The listings of 関東 would fail: a row written from there would carry its hit's name.
    QDir().mkpath(region(2));
    std::ofstream(region(2).toStdString() + "script.txt") << "tel rc=1\n";
    TNameAdrsSearch window;
    openTokyo(window);
    window.SetNameText("清水");
    window.bbtnSearchClick(0);
    ASSERT_TRUE(waitForJob(window));
    window.Settings.ExportItems = {{0, 0, 1}, {12, 12, 1}, {13, 13, 1}, {14, 14, 1}};
    // The window now shows region 2, but the selected rows must still take their listings from
    // region 3, where the search ran.
    chooseRegion(window, 2);
    ASSERT_EQ(window.CurrentRegion, 2);

    const QItemSelectionModel::SelectionFlags rows =
        QItemSelectionModel::Select | QItemSelectionModel::Rows;
    window.lvResult->selectionModel()->clearSelection();
    // Rows are selected in the order 2, 0, 1 and written in row order, matching ExportLines.
    window.lvResult->selectionModel()->select(window.resultModel->index(2, 0), rows);
    window.lvResult->selectionModel()->select(window.resultModel->index(0, 0), rows);
    window.lvResult->selectionModel()->select(window.resultModel->index(1, 0), rows);
    const QString path = root + "picked.txt";
    {
        ScriptedMessageBoxes boxes;
        boxes
            .expect(
                "3 件のデータを  \r\nCSV形式でテキストファイルに出力します  \r\nよろしいですか？  ",
                MessageBoxResult::Yes)
            .expect("3 件のデータを出力しました  ");
        ScriptedFileDialogs files;
        files.answer(FileDialogAnswer{path, 1});
        window.sbtnFileExportClick();
    }
    EXPECT_EQ(fileBytes(path), QByteArray(ExportHeader) + ExportLines);
    // Pane 7 shows the 3 rows written and pane 8 shows the export finished; the export adds no
    // history entry.
    EXPECT_EQ(window.stbarInfo[7]->text(), " 件数： 3");
    EXPECT_EQ(window.stbarInfo[8]->text(), "出力完了");
    EXPECT_TRUE(window.History.Entries().size() == 1u) << "only the search is recorded";

    // A file that cannot be opened reaches the application's error message.
    const QString folder = root + "folder.txt";
    QDir().mkpath(folder);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QString(), MessageBoxResult::Yes)
            .expect(path + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                    MessageBoxResult::Yes)
            .expect(AskOverwrite, MessageBoxResult::Yes);
        ScriptedFileDialogs files;
        files.answer(FileDialogAnswer{folder, 1});
        // An open failure of the chosen file is thrown as EInOutError from the click handler
        // instead of being shown in a box.
        EXPECT_THROW(window.sbtnFileExportClick(), EInOutError);
    }
}
