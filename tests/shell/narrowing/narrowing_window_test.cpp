/*
 * Drives the address list window and its narrowing dialogs against a real table through
 * AddressListFixture. Records are added with Fill callbacks, conditions or duplicate items are set
 * on the window, and reload or the window's actions rebuild the shown rows. The tests check which
 * record numbers the book shows, the status bar texts, and which actions and sort controls are
 * enabled. They also check what is stored between runs and how the word search walks the shown
 * rows. Modal dialogs are driven by WhenModal callbacks and message boxes by ScriptedMessageBoxes,
 * both set up before the action that opens them.
 */
#include "shell/books/address_select.h"
#include "shell/narrowing/address_search.h"
#include "shell/narrowing/duplicate_search.h"
#include "shell/narrowing/narrow_filter.h"
#include "shell/narrowing/word_search.h"

#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "common/app/seam_guard.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/unkept_characters.h"
#include "common/data/history_data.h"
#include "platform/ini_file.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/pointer.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

using Fill = std::function<void(TableCursor&)>;

// A Fill sets fields on the cursor of a record being added; text stores one UTF-8 string into one
// field.
Fill text(AdrsField field, std::string utf8) {
    return [field, utf8](TableCursor& c) { AddressListFixture::setText(c, field, utf8); };
}

// Runs a, then b, on the same cursor; nesting both combines more than two fields.
Fill both(Fill a, Fill b) {
    return [a, b](TableCursor& c) {
        a(c);
        b(c);
    };
}

// An empty text gets NarrowMatch::None, as BuildCondition gives it, so these conditions compare
// equal to the ones the dialog builds.
TNarrowCondition textCondition(int item, const std::string& utf8, int match) {
    return {
        item, NarrowKind::Text, ansiFromUtf8(utf8), 0, 0, utf8.empty() ? NarrowMatch::None : match,
        false};
}

class NarrowingWindow : public AddressListFixture {
protected:
    // The rows the list shows under one condition.
    std::vector<std::int32_t> shownUnder(const TNarrowCondition& condition) {
        // Replacing the window's conditions and reloading refilters the table; the result lists
        // the book's record numbers in shown order.
        window->NarrowConditions = {condition};
        reload();
        return {window->Book.Rows().begin(), window->Book.Rows().end()};
    }
};

TEST_F(NarrowingWindow, ConditionsOnRealRecords) {
    TAddressList& list = openWindow();
    // abc is the only record with its PrivCorp flag set, and it spells the company name in lower
    // case.
    const std::int32_t abc =
        addRecord(both(text(AdrsField::CorpKanji, "abc商事"),
                       [](TableCursor& c) { adrsField(c, AdrsField::PrivCorp).setBoolean(true); }));
    const std::int32_t wide = addRecord(text(AdrsField::CorpKanji, "ＡＢＣ商事"));
    const std::int32_t upper =
        addRecord(both(text(AdrsField::CorpKanji, "ABC商事"), text(AdrsField::Tel, "0312345678")));
    // blank has no company name, a date inside the range and group 1; odd has no company name and
    // a date that is not a number.
    const std::int32_t blank =
        addRecord(both(text(AdrsField::PubDate, "201004"),
                       [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(1); }));
    const std::int32_t odd = addRecord(text(AdrsField::PubDate, "20xx"));
    struct Case {
        const char* what;
        TNarrowCondition condition;
        std::vector<std::int32_t> rows;
    };
    // The prefix "ABC" matches only upper, since comparison is byte-exact. The empty text matches
    // the two records without a company name. The range keeps only blank. Choice 1 holds for the
    // four records whose PrivCorp is not set, and negated it leaves abc alone.
    const std::vector<Case> cases = {
        {"ABC prefix", textCondition(11, "ABC", NarrowMatch::Prefix), {upper}},
        {"suffix", textCondition(11, "商事", NarrowMatch::Suffix), {abc, wide, upper}},
        {"empty text on 会社名", textCondition(11, "", NarrowMatch::None), {blank, odd}},
        {"a number typed with hyphens",
         TAddressSearchRules::BuildCondition([] {
             TConditionInput input;
             input.Item = 1;
             input.Text = "03-1234-5678";
             return input;
         }()),
         {upper}},
        {"range: empty and non-numeric dates fail",
         {4, NarrowKind::YearMonthRange, {}, 200103, 201005, -1, false},
         {blank}},
        {"negated choice", {9, NarrowKind::Choice, {}, 1, 0, -1, true}, {abc}},
        {"choice", {9, NarrowKind::Choice, {}, 1, 0, -1, false}, {wide, upper, blank, odd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownUnder(c.condition), c.rows);
    }
    // The count is that of the last case, four rows.
    EXPECT_EQ(list.stbarInfo[4]->text(), "表示件数： 4");

    list.NarrowConditions.clear();
    // With no conditions, group index 1 shows the four records without a group, and blank, in
    // group 1, is gone.
    list.Book.SetViewGroup(1); // group combo index 1: only records without a group
    reload();
    EXPECT_EQ(list.Book.GetRowCount(), 4);
    EXPECT_EQ(list.Book.FindRowByRecNo(blank), -1);
}

TEST_F(NarrowingWindow, OrStopsAtTheFirstTrueAndAndAtTheFirstFalse) {
    openWindow();
    addRecord(text(AdrsField::CorpKanji, "会社"));
    TNarrowConditions conditions;
    const TNarrowCondition hit = textCondition(11, "会社", NarrowMatch::Prefix);
    const TNarrowCondition miss = textCondition(11, "無", NarrowMatch::Prefix);
    // The order is hit, miss, miss, hit. With OR the first condition ends the check after one
    // evaluation. With AND the second, a miss, ends it after two.
    conditions.Items = {hit, miss, miss, hit};
    for (const bool all : {false, true}) {
        conditions.MatchAll = all;
        TNarrowFilter filter(conditions, 0, false, programState());
        TableCursor cursor(*DMZelmot215->AdrsTable);
        cursor.first();
        EXPECT_EQ(filter.Matches(cursor), !all);
        EXPECT_EQ(filter.Evaluations(), all ? 2 : 1);
    }
    // A suspended filter lets the record through without evaluating any condition.
    TNarrowFilter suspended(conditions, 0, true, programState());
    TableCursor cursor(*DMZelmot215->AdrsTable);
    cursor.first();
    EXPECT_TRUE(suspended.Matches(cursor));
    EXPECT_EQ(suspended.Evaluations(), 0);
}

TEST_F(NarrowingWindow, MyNumbersOnlyWhileProtectedDataIsOpen) {
    TAddressList& list = openWindow();
    const std::int32_t stored = addRecord([](TableCursor& c) {
        adrsField(c, AdrsField::MyNumber)
            .setString(EncryptText(AnsiString::fromAscii("123456789012"), FieldKeyText()));
    });
    // A value no key opens counts as empty for its record and the walk goes on.
    const std::int32_t damaged = addRecord([](TableCursor& c) {
        adrsField(c, AdrsField::MyNumber).setString(AnsiString::fromAscii("00FF"));
    });
    const TNarrowCondition digits = textCondition(10, "1234", NarrowMatch::Prefix);
    // While no admin password is set, the prefix finds stored's decrypted digits. The empty
    // condition matches damaged, whose value reads as empty.
    EXPECT_EQ(shownUnder(digits), std::vector<std::int32_t>{stored});
    EXPECT_EQ(shownUnder(textCondition(10, "", NarrowMatch::None)),
              std::vector<std::int32_t>{damaged});

    ProgramState& state = programState();
    // Once an admin password is set, the same condition finds nothing.
    state.AdminPassword = AnsiString::fromAscii("stored");
    EXPECT_TRUE(shownUnder(digits).empty());

    // The word search neither finds the digits nor the masking asterisks.
    TColumnSettings columns = list.Book.Columns();
    for (TColumnSetting& column : columns)
        column.Visible = column.Id == 13 || column.Id == 0;
    list.Book.SetColumns(columns);
    list.NarrowConditions.clear();
    list.RefreshList(true, true, false);
    list.SearchRow = -1;
    for (const char* word : {"1234", "*"}) {
        list.SearchWord = word;
        EXPECT_FALSE(list.FindNextWord()) << word;
    }
    // In admin mode the word search does read the digits and selects row 0.
    state.AdminMode = true;
    list.SearchWord = "1234";
    EXPECT_TRUE(list.FindNextWord());
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});
}

TEST_F(NarrowingWindow, DuplicateViewOfTelephoneNumbers) {
    TAddressList& list = openWindow();
    std::vector<std::int32_t> recNos;
    // Among nine records, four share one number, three are empty and two numbers appear once.
    for (const char* tel : {"0311112222", "", "0399998888", "", "0311112222", "0355556666",
                            "0311112222", "", "0311112222"})
        recNos.push_back(addRecord(text(AdrsField::Tel, tel)));
    list.DuplicateItems = {1, 0};
    reload();
    // Only the four records sharing 0311112222 show, in record order; empty numbers never form a
    // run.
    EXPECT_EQ(std::vector<std::int32_t>(list.Book.Rows().begin(), list.Book.Rows().end()),
              (std::vector<std::int32_t>{recNos[0], recNos[4], recNos[6], recNos[8]}));
    list.actDisableSearch->setEnabled(true);
    // Suspending shows all nine records and re-enables sorting. Triggering again restores the
    // four-row duplicate view with both sort controls disabled.
    list.actDisableSearch->trigger(); // suspended: every record
    EXPECT_EQ(list.Book.GetRowCount(), 9);
    EXPECT_TRUE(list.cbxSort->isEnabled());
    EXPECT_EQ(list.stbarInfo[2]->text(), "重複表示無効");
    list.actDisableSearch->trigger();
    EXPECT_EQ(list.Book.GetRowCount(), 4);
    EXPECT_FALSE(list.cbxSort->isEnabled());
    EXPECT_FALSE(list.sbtnSortDirection->isEnabled());
    EXPECT_EQ(list.stbarInfo[2]->text(), "重複表示中");
}

TEST_F(NarrowingWindow, NarrowingAndTheDuplicateViewExcludeEachOther) {
    TAddressList& list = openWindow();
    addNamedRecords(6);
    const TNarrowCondition first = textCondition(11, "会社1", NarrowMatch::Prefix);
    {
        const WhenModal<TAddressSearch> narrowing([&](TAddressSearch& dialog) {
            EXPECT_FALSE(dialog.btnClear->isEnabled());
            dialog.edtContent->setText("会社1");
            dialog.cbxItem->setCurrentIndex(11); // chosen after the text: the input is emptied
            // The text is typed again because choosing the item cleared it.
            dialog.edtContent->setText("会社1");
            dialog.btnView->click();
        });
        list.actAdrsSearch->trigger();
    }
    // The dialog hands back exactly one condition, equal to the one textCondition builds, and the
    // list shows its single row.
    EXPECT_EQ(list.NarrowConditions, std::vector<TNarrowCondition>{first});
    EXPECT_EQ(list.Book.GetRowCount(), 1);
    EXPECT_EQ(list.stbarInfo[2]->text(), "絞り込み中");
    EXPECT_EQ(list.stbarInfo[4]->text(), "表示件数： 1");
    EXPECT_TRUE(list.actCancelSearch->isEnabled());

    {
        const WhenModal<TDuplicateSearch> duplicates([](TDuplicateSearch& dialog) {
            EXPECT_FALSE(dialog.btnClear->isEnabled());
            dialog.cbxItem1->setCurrentIndex(2); // 会社名
            dialog.btnView->click();
        });
        // Opening the duplicate view drops the narrowing conditions. Combo index 2 is stored as
        // item 3.
        list.actDuplicateSearch->trigger();
    }
    EXPECT_TRUE(list.NarrowConditions.empty());
    EXPECT_EQ(list.DuplicateItems, (TDuplicateItems{3, 0}));
    EXPECT_EQ(list.Book.GetRowCount(), 0); // every company name differs
    EXPECT_EQ(list.stbarInfo[2]->text(), "重複表示中");

    {
        const WhenModal<TAddressSearch> narrowing([](TAddressSearch& dialog) {
            dialog.cbxItem->setCurrentIndex(0);
            dialog.edtContent->setText("C2");
            dialog.btnView->click();
        });
        // Narrowing again clears the duplicate items and re-enables sorting.
        list.actAdrsSearch->trigger();
    }
    EXPECT_EQ(list.DuplicateItems, (TDuplicateItems{0, 0}));
    EXPECT_EQ(list.Book.GetRowCount(), 1);
    EXPECT_TRUE(list.cbxSort->isEnabled());

    // Dropping while suspended only unchecks: the list already shows everything.
    list.actDisableSearch->trigger();
    EXPECT_EQ(list.stbarInfo[2]->text(), "絞り込み無効");
    EXPECT_EQ(list.Book.GetRowCount(), 6);
    addNamedRecords(1); // not shown until a reload
    // Cancelling clears the conditions and unchecks suspension without a reload, so the seventh
    // record stays hidden and the count stays 6.
    list.actCancelSearch->trigger();
    EXPECT_FALSE(list.actDisableSearch->isChecked());
    EXPECT_FALSE(list.actCancelSearch->isEnabled());
    EXPECT_TRUE(list.NarrowConditions.empty());
    EXPECT_EQ(list.Book.GetRowCount(), 6);
    EXPECT_TRUE(list.stbarInfo[2]->text().isEmpty());
}

TEST_F(NarrowingWindow, AnUnchangedDuplicateChoiceClosesAsCancelWithoutAReload) {
    TAddressList& list = openWindow();
    addRecord(text(AdrsField::Tel, "0311112222"));
    addRecord(text(AdrsField::Tel, "0311112222"));
    list.DuplicateItems = {1, 0};
    reload();
    // This third equal number is added after the reload, so the row count shows later whether the
    // list reloaded.
    addRecord(text(AdrsField::Tel, "0311112222"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("同じ項目を指定できません  ");
        const WhenModal<TDuplicateSearch> duplicates([](TDuplicateSearch& dialog) {
            EXPECT_EQ(dialog.cbxItem1->currentIndex(), 0);
            EXPECT_TRUE(dialog.btnClear->isEnabled());
            dialog.cbxItem2->setCurrentIndex(1); // 電話番号 twice
            // Phone in both combos gives a message, keeps the dialog open and focuses the second
            // combo. Index 0 then matches what is already in force, which closes like cancel.
            dialog.btnView->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.cbxItem2);
            saveScreenshot(dialog, "TDuplicateSearch");
            dialog.cbxItem2->setCurrentIndex(0);
            dialog.btnView->click();
        });
        list.actDuplicateSearch->trigger();
    }
    EXPECT_EQ(list.Book.GetRowCount(), 2); // no reload

    {
        const WhenModal<TDuplicateSearch> duplicates(
            [](TDuplicateSearch& dialog) { dialog.btnClear->click(); });
        list.actDuplicateSearch->trigger();
    }
    EXPECT_EQ(list.DuplicateItems, (TDuplicateItems{0, 0}));
    EXPECT_EQ(list.Book.GetRowCount(), 3);
    EXPECT_FALSE(list.actCancelSearch->isEnabled());
}

TEST_F(NarrowingWindow, ConditionsAndItemsLastFromOneRunToTheNext) {
    openWindow();
    window->NarrowConditions = {textCondition(0, "C", NarrowMatch::Prefix)};
    window->NarrowMatchAll = false;
    window->DuplicateItems = {0, 0};
    // Destroying the window stores its conditions in the search list file in the data folder.
    window.reset();
    const QString searchList = programState().DataFolder + SearchListFileName;
    ASSERT_TRUE(QFile::exists(searchList));

    TAddressList& next = openWindow();
    // The next window reads back the condition, MatchAll false, an enabled suspend action and the
    // narrowing status.
    EXPECT_EQ(next.NarrowConditions,
              std::vector<TNarrowCondition>{textCondition(0, "C", NarrowMatch::Prefix)});
    EXPECT_FALSE(next.NarrowMatchAll);
    EXPECT_TRUE(next.actDisableSearch->isEnabled());
    EXPECT_EQ(next.stbarInfo[2]->text(), "絞り込み中");
    next.NarrowConditions.clear();
    next.DuplicateItems = {2, 4};
    // With no conditions the file is deleted on close; the duplicate items go to the settings file
    // under "DUPLI SEARCH".
    window.reset();
    EXPECT_FALSE(QFile::exists(searchList));
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("DUPLI SEARCH", "Item2", 0), 4);

    // Damaged and out-of-range stores start with nothing in force.
    {
        IniFile ini(programSettingsFile());
        // An Item1 of 7 is out of range, and the search list gets the same ten bytes as the "item
        // 34" case, so both stores read as nothing in force.
        ini.WriteInteger("DUPLI SEARCH", "Item1", 7);
    }
    QFile file(searchList);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x01\x22\x00\x00\x00\x00\x00\xFF\x00\x01", 10));
    file.close();
    TAddressList& third = openWindow();
    EXPECT_TRUE(third.NarrowConditions.empty());
    EXPECT_EQ(third.DuplicateItems, (TDuplicateItems{0, 0}));
    EXPECT_FALSE(third.actDisableSearch->isEnabled());
    EXPECT_FALSE(third.actCancelSearch->isEnabled());
    EXPECT_TRUE(third.stbarInfo[2]->text().isEmpty());
}

TEST_F(NarrowingWindow, WordSearchFromTheDialogAndF3) {
    TAddressList& list = openWindow();
    addNamedRecords(5); // 会社1..会社5
    reload();
    list.Book.SelectRow(2, true, true);
    auto search = [&](const QString& word, const std::function<void(TWordSearch&)>& press) {
        const WhenModal<TWordSearch> dialog([&](TWordSearch& d) {
            d.edtWord->setText(word);
            press(d);
        });
        list.actWordSearch->trigger();
    };
    // Surrounding spaces are trimmed from the word before it is kept.
    search("  会社  ", [](TWordSearch& d) {
        saveScreenshot(d, "TWordSearch");
        d.btnSearch->click();
    });
    EXPECT_EQ(list.SearchWord, "会社");
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{2}); // the focused row itself first
    EXPECT_TRUE(list.actWordNext->isEnabled());
    // Two more presses from row 2 reach row 4.
    list.actWordNext->trigger();
    list.actWordNext->trigger();
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{4});
    list.actWordNext->trigger(); // after the last row: row 0
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});

    {
        ScriptedMessageBoxes boxes;
        boxes.expect("指定した文字列は見つかりませんでした  ");
        // A missing word shows a message and leaves the selection where it was.
        search("会社9", [](TWordSearch& d) { d.btnSearch->click(); });
    }
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});
    // Clear empties the word and disables F3.
    search("会社", [](TWordSearch& d) { d.btnClear->click(); });
    EXPECT_TRUE(list.SearchWord.isEmpty());
    EXPECT_FALSE(list.actWordNext->isEnabled());
}

// The word and its match belong to the book they were searched in: another book's list shows
// no match and F3 has nothing to look for. The other book is opened from the menu by the mouse,
// whose pointer stays on the tool button below the menu's item until the chooser has closed;
// once it has moved into the list, no tool button is drawn as under the mouse.
TEST_F(NarrowingWindow, SwitchingBooksEndsTheWordSearch) {
    TAddressList& list = openWindow();
    addNamedRecords(5);
    reload();
    {
        const WhenModal<TWordSearch> dialog([](TWordSearch& d) {
            d.edtWord->setText("会社");
            d.btnSearch->click();
        });
        list.actWordSearch->trigger();
    }
    ASSERT_EQ(list.SearchWord, "会社");
    const auto buttons = list.findChildren<QToolButton*>();
    const auto numberSearch = std::find_if(buttons.begin(), buttons.end(),
                                           [](QToolButton* b) { return b->text() == "番号検索"; });
    ASSERT_NE(numberSearch, buttons.end());
    // onButton is the button's centre in window coordinates, where the pointer rests before the
    // menu is used.
    const QPoint onButton = (*numberSearch)->mapTo(&list, (*numberSearch)->rect().center());
    pointerEnters(list, onButton);
    ASSERT_EQ(toolButtonsUnderMouse(list), std::vector<std::string>{"番号検索"});
    // The chooser picks the second book and puts the pointer back on the button, as it would be
    // while the chooser closes.
    const WhenModal<TAddressSelect> chooser([&](TAddressSelect& select) {
        select.lvAdrs->setCurrentItem(select.lvAdrs->topLevelItem(1));
        select.btnOk->click();
        pointerEnters(list, onButton);
    });
    clickMenuItem(*list.menuBar(), *list.actOpen);
    ASSERT_EQ(toWide(programState().AdrsName), "Book2");
    EXPECT_EQ(toolButtonsUnderMouse(list), std::vector<std::string>{"番号検索"});
    const QWidget& rows = *list.lvAddress->viewport();
    // Moving into the list's viewport leaves no button under the mouse.
    pointerMoves(list, rows.mapTo(&list, rows.rect().center()));
    EXPECT_EQ(toolButtonsUnderMouse(list), std::vector<std::string>{});
    // Switching books cleared the word, so F3 is disabled.
    EXPECT_TRUE(list.SearchWord.isEmpty());
    EXPECT_FALSE(list.actWordNext->isEnabled());
}

// The word search reads each shown cell as the list shows it (group names, hyphenated
// numbers) and only the rows the narrowing left.
TEST_F(NarrowingWindow, WordSearchFindsTheShownTextsOfTheNarrowedRows) {
    const ProgramHyphenLibrary hyphens;
    // The library must load, because the shown telephone numbers carry hyphens that the stored
    // digits lack.
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    TAddressList& list = openWindow();
    ProgramState& state = programState();
    // The group name keeps its surrounding spaces in state, yet the word "取引先" still finds the
    // shown name.
    state.GroupNames[2] = ansiFromUtf8(" 取引先 ");
    state.GroupNames[3] = ansiFromUtf8("友人");
    const auto group = [](int number) {
        return [number](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(number); };
    };
    addRecord(both(both(group(2), text(AdrsField::Tel, "0312345678")),
                   text(AdrsField::CorpKanji, "甲商事")));
    addRecord(both(both(group(3), text(AdrsField::Tel, "0312345679")),
                   text(AdrsField::CorpKanji, "乙商事")));
    addRecord(both(text(AdrsField::Fax, "0312340000"), text(AdrsField::CorpKanji, "丁商事")));
    addRecord(both(group(3), text(AdrsField::CorpKanji, "丙商店 03-1234-5678")));
    TColumnSettings columns = list.Book.Columns();
    for (TColumnSetting& column : columns)
        column.Visible = true;
    list.Book.SetColumns(columns);
    // Only the three names ending in "商事" remain. The fourth record's "03-1234-5678" inside its
    // company name is never found.
    list.NarrowConditions = {textCondition(11, "商事", NarrowMatch::Suffix)};
    list.RefreshList(true, true, false);
    ASSERT_EQ(list.Book.GetRowCount(), 3);
    struct Case {
        const char* word;
        std::vector<int> rows; // the hits from row 0 on, each step once round the rows
    };
    // Hits start from row 0. The last entry of each case is the wrap back round, so "03-1234-567"
    // finds rows 0 and 1 and then row 0 again. "03-1234-0" finds the fax number of row 2.
    const std::vector<Case> cases = {
        {"取引先", {0, 0}},
        {"友人", {1, 1}},
        {"03-1234-567", {0, 1, 0}},
        {"03-1234-5679", {1, 1}},
        {"03-1234-0", {2, 2}},
        {"商事", {0, 1, 2, 0}},
        {"丙", {}},
        {"商店", {}},
    };
    for (const Case& c : cases) {
        list.Book.SelectRow(0, true, true);
        list.SearchWord = QString::fromUtf8(c.word);
        list.SearchRow = -1;
        std::vector<int> hits;
        // The loop runs at least once, so an empty expectation still tries once and must fail.
        for (std::size_t step = 0; step < std::max<std::size_t>(c.rows.size(), 1); ++step) {
            if (!list.FindNextWord())
                break;
            hits.push_back(list.Book.SelectedRows().value(0, -1));
        }
        EXPECT_EQ(hits, c.rows) << c.word;
    }
}

TEST_F(NarrowingWindow, WordSearchFollowsTheListsOwnOrderOfRows) {
    TAddressList& list = openWindow();
    // Readings fall as record numbers rise; every third record is in group 1, and of those the
    // second and the fourth are companies named 会社.
    std::vector<std::int32_t> recNos;
    for (int i = 0; i < 12; ++i)
        recNos.push_back(addRecord([i](TableCursor& c) {
            setText(c, AdrsField::NameKana, "ｶ" + std::to_string(80 - i));
            setText(c, AdrsField::CorpKanji,
                    (i == 3 || i == 9 ? "会社" : "商店") + std::to_string(i));
            adrsField(c, AdrsField::Group).setInteger(i % 3 == 0 ? 1 : 0);
        }));
    list.cbxSort->setCurrentIndex(7); // name order
    list.cbxSortClick();
    list.sbtnSortDirectionClick(); // descending: record numbers rise
    // Group index 2 keeps records 0, 3, 6 and 9, the group-1 records, in this order.
    list.cbxGroup->setCurrentIndex(2);
    list.cbxGroupClick();
    ASSERT_EQ(std::vector<std::int32_t>(list.Book.Rows().begin(), list.Book.Rows().end()),
              (std::vector<std::int32_t>{recNos[0], recNos[3], recNos[6], recNos[9]}));
    list.Book.SelectRow(0, true, true);
    list.SearchWord = "会社";
    list.SearchRow = -1;
    // "会社" is in rows 1 and 3, records 3 and 9; the third search wraps back to row 1.
    for (const int expected : {1, 3, 1}) {
        EXPECT_TRUE(list.FindNextWord());
        EXPECT_EQ(list.Book.SelectedRows(), QList<int>{expected});
    }

    // The table changes under the list: the record of row 1 moves to the other end of the index
    // and is still found at its row; a deleted record stops the search with a message.
    TableCursor other(*DMZelmot215->AdrsTable);
    // Record 3 gets a new reading, which moves it to the other end of the name index. It is still
    // found at row 1, because the search follows the list's rows.
    ASSERT_TRUE(other.findKey({recNos[3]}));
    other.edit();
    setText(other, AdrsField::NameKana, "ｶ00");
    other.post();
    list.Book.SelectRow(0, true, true);
    list.SearchRow = -1;
    EXPECT_TRUE(list.FindNextWord());
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{1});
    ASSERT_TRUE(other.findKey({recNos[6]}));
    // Row 2's record is gone, so the search from row 1 fails on it with a message and leaves row 1
    // selected.
    other.deleteRecord();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("アドレス帳が読み出せませんでした  ");
        EXPECT_FALSE(list.FindNextWord());
    }
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{1});
}

TEST_F(NarrowingWindow, WordSearchInTheDuplicateViewFollowsItsRows) {
    TAddressList& list = openWindow();
    std::vector<std::int32_t> recNos;
    for (const auto& [tel, name] : std::vector<std::pair<const char*, const char*>>{
             {"0322", "甲"}, {"0311", "乙"}, {"0322", "丙"}, {"0311", "丁"}})
        recNos.push_back(
            addRecord(both(text(AdrsField::Tel, tel), text(AdrsField::CorpKanji, name))));
    list.DuplicateItems = {1, 0};
    reload();
    // The 0311 run comes before the 0322 run, each in record order.
    ASSERT_EQ(std::vector<std::int32_t>(list.Book.Rows().begin(), list.Book.Rows().end()),
              (std::vector<std::int32_t>{recNos[1], recNos[3], recNos[0], recNos[2]}));
    list.Book.SelectRow(1, true, true);
    for (const auto& [word, row] :
         std::vector<std::pair<const char*, int>>{{"丙", 3}, {"乙", 0}, {"丁", 1}, {"甲", 2}}) {
        list.SearchWord = QString::fromUtf8(word);
        list.SearchRow = -1;
        EXPECT_TRUE(list.FindNextWord()) << word;
        EXPECT_EQ(list.Book.SelectedRows(), QList<int>{row}) << word;
    }
}

TEST_F(NarrowingWindow, TheNarrowingDialogsViewsListAndPatterns) {
    openWindow();
    // ViewType 1 opens the dialog in its advanced view.
    IniFile(programSettingsFile()).WriteInteger("ADRS SCH", "ViewType", 1);
    ScriptedMessageBoxes boxes;
    {
        TAddressSearch dialog(window.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "絞り込み - 高度な設定");
        EXPECT_TRUE(dialog.lvCondition->isVisible());
        // Both pattern buttons start disabled.
        EXPECT_FALSE(dialog.bbtnViewPattern->isEnabled());
        EXPECT_FALSE(dialog.bbtnSavePattern->isEnabled());
        for (int i = 0; i < MaxNarrowConditions; ++i) {
            dialog.edtContent->setText(QString("C%1").arg(i));
            dialog.bbtnAdd->click();
        }
        // The text is still "C9", already listed, so the count stays 10 and Add is disabled at the
        // limit.
        dialog.bbtnAdd->click(); // an identical one is not added
        EXPECT_EQ(dialog.lvCondition->topLevelItemCount(), 10);
        EXPECT_FALSE(dialog.bbtnAdd->isEnabled());
        EXPECT_EQ(dialog.lvCondition->topLevelItem(3)->text(1), "C3");
        EXPECT_EQ(dialog.lvCondition->topLevelItem(3)->text(2), "前方一致");

        // The four messages are queued in the order of the four clicks that follow.
        boxes.expect("保存するにはパターン名を入力してください  ")
            .expect("表示したいパターン名を入力してください  ")
            .expect("指定したパターン名は保存されていません  ")
            .expect("削除したいパターン名を入力してください  ");
        dialog.bbtnSavePattern->click();
        dialog.cbxPattern->setEditText("十件");
        // OR is chosen before saving, so the pattern stores MatchAll false.
        dialog.rbOr->setChecked(true);
        dialog.bbtnSavePattern->click();
        EXPECT_TRUE(dialog.bbtnViewPattern->isEnabled());
        dialog.cbxPattern->setEditText("");
        dialog.bbtnViewPattern->click();
        dialog.cbxPattern->setEditText("無い");
        dialog.bbtnViewPattern->click();
        dialog.cbxPattern->setEditText(" ");
        dialog.bbtnDeletePattern->click();

        dialog.lvCondition->clearSelection();
        dialog.lvCondition->topLevelItem(0)->setSelected(true);
        dialog.lvCondition->topLevelItem(1)->setSelected(true);
        // Deleting two rows re-enables Add. Viewing the pattern restores all ten rows and OR.
        dialog.bbtnDeleteClick();
        EXPECT_EQ(dialog.lvCondition->topLevelItemCount(), 8);
        EXPECT_TRUE(dialog.bbtnAdd->isEnabled());
        dialog.cbxPattern->setEditText("十件");
        dialog.bbtnViewPattern->click();
        EXPECT_EQ(dialog.lvCondition->topLevelItemCount(), 10);
        EXPECT_TRUE(dialog.rbOr->isChecked());
        saveScreenshot(dialog, "TAddressSearch-advanced");

        // Each kind of item prepares its own input.
        DMZelmot215->DptmntHistory->Add(ansiFromUtf8("営業部"), 0);
        dialog.cbxItem->setCurrentIndex(12);
        EXPECT_TRUE(dialog.cbxContentRW->isVisible());
        EXPECT_FALSE(dialog.edtContent->isVisible());
        EXPECT_EQ(dialog.cbxContentRW->itemText(0), "営業部");
        dialog.cbxItem->setCurrentIndex(7);
        // Item 7 limits its text to 8; item 15 allows 15 characters.
        EXPECT_EQ(dialog.edtContent->maxLength(), 8);
        dialog.cbxItem->setCurrentIndex(15); // a wide name: its limit counts characters
        EXPECT_EQ(dialog.edtContent->maxLength(), 15);
        dialog.cbxItem->setCurrentIndex(4);
        EXPECT_FALSE(dialog.cbxCondition->isVisible());
        EXPECT_TRUE(dialog.cbxYear1->isVisible());
        // The range inputs default to 1995 and December.
        EXPECT_EQ(dialog.cbxYear1->currentText(), "1995年");
        EXPECT_EQ(dialog.cbxMonth2->currentText(), "12月");
        saveScreenshot(dialog, "TAddressSearch-range");
        dialog.btnSwitchViewClick();
        EXPECT_EQ(dialog.windowTitle(), "絞り込み");
        EXPECT_FALSE(dialog.lvCondition->isVisible());
    }
    // The view switched to simple is stored as ViewType 0 once the dialog is destroyed.
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("ADRS SCH", "ViewType", 1), 0);
    const std::vector<TSearchPattern> patterns =
        ReadSearchPatterns(programState().DataFolder + SearchPatternFileName);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0].Conditions.Items.size(), 10u);
    EXPECT_FALSE(patterns[0].Conditions.MatchAll);

    // The simple view hands back exactly the condition on screen.
    TAddressSearch simple(window.get());
    TNarrowConditions advanced;
    advanced.Items = patterns[0].Conditions.Items;
    // Of the ten conditions, only the first is loaded into the simple view's inputs.
    simple.SetConditions(advanced);
    simple.show();
    EXPECT_TRUE(simple.btnClear->isEnabled());
    EXPECT_EQ(simple.edtContent->text(), "C0"); // the first condition loaded into the inputs
    simple.cbxItem->setCurrentIndex(9);
    EXPECT_TRUE(simple.cbxContentRO->isVisible());
    EXPECT_TRUE(simple.chkNotCondition->isVisible());
    EXPECT_FALSE(simple.cbxCondition->isVisible());
    simple.cbxContentRO->setCurrentIndex(1);
    simple.chkNotCondition->setChecked(true);
    saveScreenshot(simple, "TAddressSearch-simple");
    // After View, GetConditions holds only the choice on screen, not the ten loaded.
    simple.btnView->click();
    EXPECT_EQ(simple.result(), QDialog::Accepted);
    const TNarrowCondition shown{9, NarrowKind::Choice, {}, 1, 0, -1, true};
    EXPECT_EQ(simple.GetConditions().Items, std::vector<TNarrowCondition>{shown});
}

// A condition's text kept as CP932 asks about a character Shift-JIS lacks, as the record editor
// does; a pattern name, by which the pattern is found again, refuses one and names it.
TEST_F(NarrowingWindow, ACharacterShiftJisLacksIsAskedAboutInATextAndRefusedInAPatternName) {
    openWindow();
    IniFile(programSettingsFile()).WriteInteger("ADRS SCH", "ViewType", 1);
    TAddressSearch dialog(window.get());
    dialog.show();
    dialog.cbxItem->setCurrentIndex(8); // 住所
    dialog.edtContent->setText("𠮷野町");
    {
        ScriptedMessageBoxes boxes;
        // Answering No adds nothing and selects the lacking character in the input.
        boxes.expect(UnkeptCharactersQuestion({{"住所", {"𠮷"}}}), MessageBoxResult::No);
        dialog.bbtnAdd->click();
    }
    EXPECT_EQ(dialog.lvCondition->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.edtContent->selectedText(), "𠮷");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(UnkeptCharactersQuestion({{"住所", {"𠮷"}}}), MessageBoxResult::Yes);
        dialog.bbtnAdd->click();
    }
    ASSERT_EQ(dialog.lvCondition->topLevelItemCount(), 1);
    // Answering Yes stores the text with "?" in place of the character.
    EXPECT_EQ(dialog.lvCondition->topLevelItem(0)->text(1), "?野町");
    // A name keeps its wide text: nothing to ask.
    dialog.cbxItem->setCurrentIndex(15);
    dialog.edtContent->setText("𠮷田");
    dialog.bbtnAdd->click();
    EXPECT_EQ(dialog.lvCondition->topLevelItemCount(), 2);

    // A pattern name is refused outright, with no question. No pattern file is written, and the
    // character is selected in the name.
    dialog.cbxPattern->setEditText("𠮷の条件");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("パターン名に「𠮷」（U+20BB7）は使えません  \r\nシフトJISにない文字のため、"
                     "保存できません  ");
        dialog.bbtnSavePattern->click();
    }
    EXPECT_FALSE(QFile::exists(programState().DataFolder + SearchPatternFileName));
    EXPECT_EQ(dialog.cbxPattern->lineEdit()->selectedText(), "𠮷");
}

// In the simple view "絞り込む" asks about the character before it touches anything: No goes back
// to the character with the dialog open and the list's narrowing as it was, whether the button
// is clicked and the box answered by the mouse or both by the keyboard.
TEST_F(NarrowingWindow, NoToTheCharacterQuestionOfTheSimpleViewKeepsTheDialogAndTheNarrowing) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    const TNarrowCondition before = textCondition(11, "会社1", NarrowMatch::Prefix);
    const QString question = UnkeptCharactersQuestion({{"住所", {"𠮷"}}});
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
        list.NarrowConditions = {before};
        reload();
        bool stayedOpen = false;
        QString selected;
        QString focused;
        std::vector<TNarrowCondition> kept;
        {
            const WhenModal<TAddressSearch> narrowing([&](TAddressSearch& dialog) {
                dialog.cbxItem->setCurrentIndex(8); // 住所
                dialog.edtContent->setText("𠮷野町");
                if (keyboard) {
                    // For the keyboard run, the guard puts back the real message box. WhenModal
                    // then answers it by pressing Space on the "いいえ" button.
                    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
                    const WhenModal<QMessageBox> answer([](QMessageBox& box) {
                        for (QAbstractButton* button : box.buttons())
                            if (button->text() == "いいえ")
                                QTest::keyClick(button, Qt::Key_Space);
                    });
                    dialog.btnView->setFocus();
                    QTest::keyClick(dialog.btnView, Qt::Key_Return);
                } else {
                    ScriptedMessageBoxes boxes;
                    boxes.expect(question, MessageBoxResult::No);
                    QTest::mouseClick(dialog.btnView, Qt::LeftButton);
                }
                // These values are captured inside the callback, while the dialog is still open,
                // before Cancel closes it.
                stayedOpen = dialog.isVisible();
                selected = dialog.edtContent->selectedText();
                focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
                kept = dialog.GetConditions().Items;
                if (!keyboard)
                    saveScreenshot(dialog, "TAddressSearch-simple-no-to-the-character");
                // Cancel closes the dialog; the list keeps its earlier condition and its one row.
                dialog.btnCancel->click();
            });
            list.actAdrsSearch->trigger();
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(selected, "𠮷");
        EXPECT_EQ(focused, "edtContent");
        EXPECT_EQ(kept, std::vector<TNarrowCondition>{before});
        EXPECT_EQ(list.NarrowConditions, std::vector<TNarrowCondition>{before});
        EXPECT_EQ(list.Book.GetRowCount(), 1);
    }
}

} // namespace
