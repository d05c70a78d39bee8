/*
 * Drives the TDicSearch dialog against the staged sample disc and, in the second fixture, against
 * an address book created in the data module. StartSearch's first argument chooses the number (0),
 * postal (1) or address (2) search. It returns 1 when one listing decides the result at once, 0
 * when a list is shown for a choice, and 9 when the input is refused or the address-book question
 * is cancelled. BuildResult turns the current selection into Result, and GetResult copies that
 * result out.
 */
#include "phonesearch/dictionaries/dic_search.h"

#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/phonesearch/dictionaries/dictionary_test_support.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace DicSearchRules;

// The text colour expected for alert messages.
const QColor Maroon(0x80, 0x00, 0x00);

// Collects one column's text from every top-level item, in order.
QStringList rows(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

class DicSearchTest : public testing::Test {
protected:
    void SetUp() override {
        // The program state is shared, so each test sets its folders again and switches every
        // region on.
        ProgramState& state = programState();
        state.ExeFolder = programDir();
        state.SettingsFolder = QString::fromStdString(testSubfolder("Settings"));
        // The staged sample disc: PhoneBookRoot + "/Zelmot215/" + region folder.
        QDir disc(QStringLiteral(SAMPLE_DISC_FOLDER));
        // PhoneBookRoot must be the parent of the sample disc folder, because the dialog appends
        // the folder names itself.
        disc.cdUp();
        state.PhoneBookRoot = disc.absolutePath();
        state.RegionUse.fill(true);
    }

    // The dialog is built with the fixture, before SetUp fills the program state, so these tests
    // rely on it reading the folders no earlier than Configure or StartSearch.
    TDicSearch dialog{nullptr};
};

TEST_F(DicSearchTest, PostalTabListsTheCityItsTownsAndTheirHeadings) {
    dialog.Configure(15, false, false);
    // The 〒 is dropped from the edit box. Both towns share 100-0005, and the kana heading ま
    // appears only on the first row of its group.
    EXPECT_EQ(dialog.StartSearch(1, QStringLiteral("〒100-0005")), 0);
    EXPECT_EQ(dialog.Mode(), PostalTab);
    EXPECT_EQ(static_cast<int>(dialog.SearchHelpContext()), 27);
    EXPECT_EQ(dialog.edtPosSch->text(), QStringLiteral("100-0005"));
    EXPECT_EQ(rows(dialog.lvPosCity, 0), QStringList{QStringLiteral("東京都千代田区")});
    EXPECT_EQ(rows(dialog.lvPosTown, 0), (QStringList{"100-0005", "100-0005"}));
    EXPECT_EQ(rows(dialog.lvPosTown, 1), (QStringList{QStringLiteral("ま"), QString()}));
    EXPECT_EQ(rows(dialog.lvPosTown, 2),
              (QStringList{QStringLiteral("丸の内一丁目"), QStringLiteral("丸の内二丁目")}));
    EXPECT_EQ(dialog.lblPosSch->text(),
              QStringLiteral("郵便番号検索結果から住所を選択してください。"));
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("TDicSearch"));

    // With the first town selected, the result is that town, and its nonzero latitude shows the
    // postal result carries coordinates.
    ASSERT_TRUE(dialog.BuildResult());
    const TDicSearchResult& town = dialog.Result();
    EXPECT_TRUE(town.Individual);
    EXPECT_EQ(town.PostalCode.text(), AnsiString::fromAscii("100-0005"));
    EXPECT_EQ(toWide(town.Town.text()), QStringLiteral("丸の内一丁目"));
    EXPECT_EQ(toWide(town.AddressKana.text()), QStringLiteral("ﾄｳｷﾖｳﾄﾁﾖﾀﾞｸﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(town.JisCode.text(), AnsiString::fromAscii("13101"));
    EXPECT_GT(town.Latitude, 0);
}

TEST_F(DicSearchTest, OfficeViewAddsItsColumnAndDecidesTheOffice) {
    dialog.Configure(15, false, false);
    ASSERT_EQ(dialog.StartSearch(1, QStringLiteral("100")), 0);
    // The office view adds a fourth column and narrows column 2 from 380 to 190. The decision
    // button accepts with the first office, a company that has its own postal code.
    dialog.rbPosViewOhguchi->click();
    ASSERT_EQ(dialog.lvPosTown->columnCount(), 4);
    EXPECT_EQ(dialog.lvPosTown->headerItem()->text(3), QStringLiteral("大口事業所等名"));
    EXPECT_EQ(dialog.lvPosTown->columnWidth(2), 190);
    EXPECT_EQ(rows(dialog.lvPosTown, 3), (QStringList{QStringLiteral("架空中央商事株式会社"),
                                                      QStringLiteral("見本通信株式会社")}));
    {
        const WhenModal<QDialog> decide([](QDialog& shown) {
            saveScreenshot(shown, QStringLiteral("TDicSearch-offices"));
            static_cast<TDicSearch&>(shown).btnDecision->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    EXPECT_TRUE(dialog.Decided());
    TDicSearchResult result;
    dialog.GetResult(result);
    EXPECT_FALSE(result.Individual);
    EXPECT_EQ(toWide(result.Name.text()), QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(result.PostalCode.text(), AnsiString::fromAscii("100-8901"));

    // Going back to the town view restores three columns, width 380 and the four town rows for the
    // prefix 100.
    dialog.rbPosViewTown->click();
    EXPECT_EQ(dialog.lvPosTown->columnCount(), 3);
    EXPECT_EQ(dialog.lvPosTown->columnWidth(2), 380);
    EXPECT_EQ(dialog.lvPosTown->topLevelItemCount(), 4);
}

TEST_F(DicSearchTest, KanaFilterAdmitsOnlyItsRow) {
    dialog.Configure(15, false, false);
    ASSERT_EQ(dialog.StartSearch(2, QStringLiteral("千代田区")), 0);
    // 千代田区 has six towns in all. か行 leaves the two 神田神保町 rows, with the heading only on the first,
    // and わ行 leaves none.
    EXPECT_EQ(dialog.lvAdrsTown->topLevelItemCount(), 6);
    dialog.cbxAdrsViewKana->setCurrentIndex(2); // か行
    EXPECT_EQ(rows(dialog.lvAdrsTown, 2), (QStringList{QStringLiteral("神田神保町一丁目"),
                                                       QStringLiteral("神田神保町二丁目")}));
    EXPECT_EQ(rows(dialog.lvAdrsTown, 1), (QStringList{QStringLiteral("か"), QString()}));
    dialog.cbxAdrsViewKana->setCurrentIndex(10); // わ行
    EXPECT_EQ(dialog.lvAdrsTown->topLevelItemCount(), 0);
    // The empty list gives the not-found message in maroon, and BuildResult fails because nothing
    // is selected.
    EXPECT_EQ(dialog.lblAdrsSch->text(), QStringLiteral("該当する住所は見つかりませんでした。"));
    EXPECT_EQ(dialog.lblAdrsSch->palette().color(QPalette::WindowText), Maroon);
    EXPECT_FALSE(dialog.BuildResult());
}

TEST_F(DicSearchTest, EmptyListsKeepTheDialogOpenAndTheWheelGoesRound) {
    dialog.Configure(15, true, false);
    dialog.show();
    dialog.pgctlDicType->setCurrentIndex(1);
    // Deciding while the lists are empty neither decides nor closes the dialog.
    dialog.btnDecision->click();
    EXPECT_FALSE(dialog.Decided());
    EXPECT_TRUE(dialog.isVisible());

    QTabBar* bar = dialog.pgctlDicType->tabBar();
    const auto turn = [&](int delta) {
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };
    // Each wheel notch of -120 steps forward one tab and wraps from the last tab to the first;
    // +120 steps back from the first to the last.
    turn(-120);
    EXPECT_EQ(dialog.pgctlDicType->currentIndex(), 2);
    EXPECT_EQ(dialog.Mode(), AddressTab);
    turn(-120);
    EXPECT_EQ(dialog.pgctlDicType->currentIndex(), 0);
    EXPECT_EQ(static_cast<int>(dialog.SearchHelpContext()), 25);
    turn(120);
    EXPECT_EQ(dialog.pgctlDicType->currentIndex(), 2);
}

TEST_F(DicSearchTest, NumberInputChecks) {
    dialog.Configure(15, false, false);
    const struct {
        const char* input;
        const char* prompt;
        bool alert;
    } cases[] = {
        {"", "検索する電話番号を入力してください。", false},
        {"03-ABC", "半角の数字とハイフン以外は無効です。", true},
        {"---", "ハイフンのみは無効です。", true},
    };
    // Each refused input returns 9 and sets a prompt. Only the invalid inputs are shown in maroon;
    // the empty one gets a plain request to type a number.
    for (const auto& c : cases) {
        dialog.edtTelSch->setText(QString::fromUtf8(c.input));
        EXPECT_EQ(dialog.SearchNumber(), 9) << c.input;
        EXPECT_EQ(dialog.lblTelSch->text(), QString::fromUtf8(c.prompt));
        EXPECT_EQ(dialog.lblTelSch->palette().color(QPalette::WindowText) == Maroon, c.alert);
    }
}

TEST_F(DicSearchTest, APhoneBookListingIsDecidedAtOnce) {
    dialog.Configure(15, false, false);
    // A single listing decides the result without showing a list, and 1 is returned.
    EXPECT_EQ(dialog.StartSearch(0, QStringLiteral("03-7800-8732")), 1);
    EXPECT_EQ(dialog.Mode(), PhoneBookMode);
    const TDicSearchResult& person = dialog.Result();
    EXPECT_TRUE(person.Individual);
    EXPECT_EQ(toWide(person.Name.text()), QStringLiteral("清水さくら"));
    EXPECT_EQ(person.Number.text(), AnsiString::fromAscii("03-7800-8732"));
    EXPECT_EQ(person.JisCode.text(), AnsiString::fromAscii("13101"));
    EXPECT_EQ(person.TownCode.text(), AnsiString::fromAscii("001001"));
    EXPECT_EQ(person.FirstListed.text(), AnsiString::fromAscii("201502"));

    TDicSearch company(nullptr);
    company.Configure(15, false, false);
    // The number is matched without hyphens as well.
    EXPECT_EQ(company.StartSearch(0, QStringLiteral("0350172159")), 1);
    EXPECT_FALSE(company.Result().Individual);
    // The sample's legal form 8, written out.
    EXPECT_EQ(toWide(company.Result().Name.text()), QStringLiteral("ひかり建設合名会社"));
}

TEST_F(DicSearchTest, SeveralListingsAreListedForAChoice) {
    dialog.Configure(15, false, false);
    // Two listings for one number open the list page with a back button, and choosing the second
    // row yields the 営業部 listing.
    ASSERT_EQ(dialog.StartSearch(0, QStringLiteral("03-3218-8026")), 0);
    EXPECT_EQ(dialog.pgctlDicSch->currentWidget(), dialog.tabstTelList);
    EXPECT_EQ(dialog.lblTelList1->text(),
              QStringLiteral("電話帳データに複数のデータが見つかりました。"));
    EXPECT_EQ(rows(dialog.lvTelList, 0),
              (QStringList{QStringLiteral("会社"), QStringLiteral("会社")}));
    EXPECT_TRUE(dialog.btnPrior->isVisibleTo(&dialog));
    dialog.lvTelList->setCurrentItem(dialog.lvTelList->topLevelItem(1));
    ASSERT_TRUE(dialog.BuildResult());
    EXPECT_TRUE(toWide(dialog.Result().Name.text()).contains(QStringLiteral("営業部")));
    // The back button returns to the search page in the number tab.
    dialog.btnPrior->click();
    EXPECT_EQ(dialog.pgctlDicSch->currentWidget(), dialog.tabstSearch);
    EXPECT_EQ(dialog.Mode(), NumberTab);
}

TEST_F(DicSearchTest, AMaskedNumberFallsBackToThePrefix) {
    dialog.Configure(15, false, false);
    // This number's listing cannot be shown, so the cities for its prefix are listed, here two.
    ASSERT_EQ(dialog.StartSearch(0, QStringLiteral("03-2762-4292")), 0);
    EXPECT_EQ(dialog.Mode(), NumberTab);
    EXPECT_EQ(rows(dialog.lvTelCity, 0),
              (QStringList{QStringLiteral("東京都千代田区"), QStringLiteral("東京都新宿区")}));
    EXPECT_GT(dialog.lvTelTown->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.lblTelSch->text(), QStringLiteral("該当するデータは表示できません。"
                                                       "局番検索結果から住所を選択してください。"));
    // Without a town the decision is the city's.
    dialog.lvTelTown->clearSelection();
    ASSERT_TRUE(dialog.BuildResult());
    EXPECT_TRUE(dialog.Result().Individual);
    EXPECT_TRUE(dialog.Result().PostalCode.empty());
    EXPECT_EQ(toWide(dialog.Result().City.text()), QStringLiteral("千代田区"));
    // The typed number is carried into the result even though the result is built from a city.
    EXPECT_EQ(dialog.Result().Number.text(), AnsiString::fromAscii("03-2762-4292"));
}

TEST_F(DicSearchTest, SavedAreaCode) {
    // After a search with the box unchecked, the file holds Save as false and a Tel key that is
    // present but empty.
    dialog.Configure(2 | 4 | 8, false, true);
    ASSERT_EQ(dialog.StartSearch(0, QStringLiteral("03-3211-0000")), 0);
    const IniFile file(programState().SettingsFolder + "Kykbn.dat");
    EXPECT_FALSE(file.ReadBool("KYKBN", "Save", true));
    EXPECT_TRUE(file.ValueExists("KYKBN", "Tel"));
    EXPECT_TRUE(file.ReadString("KYKBN", "Tel", AnsiString::fromAscii("x")).empty());

    // Checking the box and searching 0332110000 stores Save as true with the prefix 03.
    dialog.chkSaveTel->setChecked(true);
    dialog.edtTelSch->setText(QStringLiteral("0332110000"));
    ASSERT_EQ(dialog.SearchNumber(), 0);
    const IniFile saved(programState().SettingsFolder + "Kykbn.dat");
    EXPECT_TRUE(saved.ReadBool("KYKBN", "Save", false));
    EXPECT_EQ(saved.ReadString("KYKBN", "Tel", {}), AnsiString::fromAscii("03"));

    // A new dialog given no number restores the checkbox and the prefix, with the cursor placed
    // after its two characters.
    TDicSearch next(nullptr);
    next.Configure(15, true, true);
    EXPECT_EQ(next.StartSearch(0, QString()), 0);
    EXPECT_TRUE(next.chkSaveTel->isChecked());
    EXPECT_EQ(next.edtTelSch->text(), QStringLiteral("03"));
    EXPECT_EQ(next.edtTelSch->cursorPosition(), 2);
}

// A book of the test's own in the data module, with records holding numbers.
class DicSearchAddressBook : public DicSearchTest {
protected:
    void SetUp() override {
        // Book1 is created and opened in this fixture's own module. Records 2 and 3 share one
        // Portable1 number.
        DicSearchTest::SetUp();
        programState().setDataFolder(QString::fromStdString(testSubfolder("Data")));
        ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Book1"));
        module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
        ASSERT_TRUE(module.OpenAdrsTable());
        // The global pointer must point at this module while the test runs; TearDown clears it so
        // nothing is left pointing at the destroyed module.
        DMZelmot215 = &module;
        addRecord("0312340001", true, "山田太郎", "");
        addRecord("0312340002", false, "佐藤花子", "見本商事");
        addRecord("0312340002", true, "鈴木一郎", "");
    }
    void TearDown() override { DMZelmot215 = nullptr; }

    // Appends one row. Record numbers follow the order of appending, so the rows are 1, 2 and 3.
    void addRecord(const char* portable, bool individual, const char* name, const char* company) {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        adrsField(cursor, AdrsField::Portable1).setString(AnsiString::fromAscii(portable));
        adrsField(cursor, AdrsField::PrivCorp).setBoolean(individual);
        adrsField(cursor, AdrsField::NameKanji).setString(ansi(name));
        adrsField(cursor, AdrsField::CorpKanji).setString(ansi(company));
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }

    TDMZelmot215 module;
};

// Answering Yes decides the single address-book hit, record 1, and returns 1, using the product
// title and Yes/No/Cancel buttons. Cancel returns 9.
TEST_F(DicSearchAddressBook, YesNoAndCancelOnTheQuestion) {
    const QString question = QString::fromUtf8(Text::AddressBookFound);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        dialog.Configure(15, true, false);
        EXPECT_EQ(dialog.StartSearch(0, QStringLiteral("03-1234-0001")), 1);
        EXPECT_EQ(dialog.Mode(), AddressBookMode);
        EXPECT_EQ(dialog.SelectedRecNo(), 1);
        EXPECT_EQ(boxes.requests().at(0).caption, QString::fromUtf8(ProductTitle));
        EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoCancel);
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Cancel);
        TDicSearch cancelled(nullptr);
        cancelled.Configure(15, true, false);
        EXPECT_EQ(cancelled.StartSearch(0, QStringLiteral("0312340001")), 9);
    }
    {
        // No goes on to the phone book, which has no such number, and the prefix.
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        TDicSearch declined(nullptr);
        declined.Configure(15, true, false);
        EXPECT_EQ(declined.StartSearch(0, QStringLiteral("0312340001")), 0);
        EXPECT_EQ(declined.Mode(), NumberTab);
        EXPECT_EQ(declined.lvTelCity->topLevelItemCount(), 2);
        // After No, no address-book record is selected, which reads as -1.
        EXPECT_EQ(declined.SelectedRecNo(), -1);
    }
}

// Both hits are on Portable1, shown as 携帯１. The company row shows its company name first and the
// person's name after it, while the individual row leaves the last column empty.
TEST_F(DicSearchAddressBook, SeveralHitsAreListedWithTheMatchedIndex) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8(Text::AddressBookFound), MessageBoxResult::Yes);
    dialog.Configure(15, true, false);
    ASSERT_EQ(dialog.StartSearch(0, QStringLiteral("03-1234-0002")), 0);
    EXPECT_EQ(dialog.pnlSchKey->text(), QStringLiteral("携帯１"));
    EXPECT_EQ(dialog.lblTelList1->text(),
              QStringLiteral("アドレス帳に複数のデータが見つかりました。"));
    EXPECT_EQ(rows(dialog.lvTelList, 0),
              (QStringList{QStringLiteral("会社"), QStringLiteral("個人")}));
    EXPECT_EQ(rows(dialog.lvTelList, 1),
              (QStringList{QStringLiteral("見本商事"), QStringLiteral("鈴木一郎")}));
    EXPECT_EQ(rows(dialog.lvTelList, 2), (QStringList{QStringLiteral("佐藤花子"), QString()}));
    dialog.lvTelList->setCurrentItem(dialog.lvTelList->topLevelItem(1));
    // Choosing row 1 gives record 3, the second record with that number.
    EXPECT_EQ(dialog.SelectedRecNo(), 3);
    // The address book's own cursor did not move.
    EXPECT_EQ(DMZelmot215->AdrsTable.get(), module.AdrsTable.get());
}

} // namespace
