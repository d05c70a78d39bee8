/*
 * Checks that NameDicPopup opens, reuses and closes a popup of name candidates for the edits
 * hooked to it, and that it routes keys and picks between that popup and the edits. Form hooks two
 * name edits to one helper with tags 0 and 1, and typed readings reach the helper as input-method
 * preedit steps. The fixture swaps in a maker that builds FakePopup objects, so a test can see
 * which popups were made, where they were shown and which keys and kinds they were given. TearDown
 * restores the previous maker and deletes the closed popups that are still waiting, so none
 * carries into the next test.
 */
#include "common/controls/name_dic_popup.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/tnt_nmd_edit.h"
#include "tests/support/fake_name_dic_popup.h"
#include "tests/support/input_method.h"

#include "tests/support/sample_text.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// A form with two name edits and a button after them; Enter moves on through the edits.
struct Form {
    // Each edit's tag matches its index in edits, so type(tag, ...) and helper->Tag() refer to the
    // same edit.
    Form() {
        auto* layout = new QVBoxLayout(&window);
        for (auto*& edit : edits) {
            edit = new TTntNMDEdit(&window);
            layout->addWidget(edit);
        }
        button = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(button);
        // Enter in the first edit moves the focus to the second, which the Enter test relies on
        // when the popup lets the key pass.
        moveFocusOnEnter({edits[0], edits[1]});
        // The window parents the helper, so the helper is destroyed with the form unless a test
        // deletes it first.
        helper = new NameDicPopup(&window);
        helper->Hook(edits[0], 0);
        helper->Hook(edits[1], 1);
        window.show();
        // Activating the window makes setFocus take effect, so QApplication::focusWidget() reports
        // the edit the tests expect.
        QApplication::setActiveWindow(&window);
    }
    // The edit gets the focus first, so the preedit steps arrive at the focus widget as they would
    // from a real input method.
    void type(int tag, std::initializer_list<const char*> syllables) {
        edits[tag]->setFocus();
        typeSyllables(edits[tag], syllables);
    }

    QWidget window;
    // Value-initialised to null and filled in the constructor; the window owns the edits.
    std::array<TTntNMDEdit*, 2> edits{};
    QPushButton* button = nullptr;
    NameDicPopup* helper = nullptr;
};

class NameDicPopupTest : public testing::Test {
protected:
    void SetUp() override {
        // setNameDicPopupMaker returns the maker it replaces, which is kept so TearDown can put it
        // back for the rest of the suite.
        previous_ = setNameDicPopupMaker(
            [](QWidget* owner) -> NameDicPopupWindow* { return new FakePopup(owner); });
    }
    void TearDown() override {
        setNameDicPopupMaker(previous_);
        // A closed popup is deleted with deleteLater, so posting DeferredDelete here destroys it
        // before the next test looks at FakePopup::made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the most recently made popup, or null when there is none; the first test shows that
    // a popup leaves this list once it is deleted.
    static FakePopup* popup() { return FakePopup::made.empty() ? nullptr : FakePopup::made.back(); }

private:
    NameDicPopupMaker previous_;
};

TEST_F(NameDicPopupTest, AReadingWithCandidatesShowsThePopupUnderItsEditAndNoneClosesIt) {
    Form form;
    form.type(0, {"や", "やま", "やまだ"});
    FakePopup* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->under, form.edits[0]);
    EXPECT_EQ(shown->prepared, 1);
    EXPECT_EQ(form.helper->Tag(), 0);
    EXPECT_EQ(form.helper->Popup(), shown);
    // The popup does not take the focus, so the user can go on typing in the edit.
    EXPECT_EQ(QApplication::focusWidget(), form.edits[0]);

    // A reading without candidates closes it; the next one makes a new popup.
    sendPreedit(form.edits[0], QStringLiteral("やまだか"), false);
    // The helper drops the popup at once, but the object lives until its deferred delete runs.
    EXPECT_EQ(form.helper->Popup(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(NameDicPopupTest, TheKindRuleAppliesUntilThePopupShowsAndThenThePopupsKindHolds) {
    Form form;
    std::vector<int> ruleTags;
    // The rule gets the edit's tag and a kind and returns the kind to look up; recording the tags
    // counts how often the helper asks.
    form.helper->SetKindRule([&](int tag, TNameDicKind) {
        ruleTags.push_back(tag);
        return TNameDicKind::nkFirst;
    });
    form.type(1, {"た", "たろ", "たろう"});
    ASSERT_NE(popup(), nullptr);
    // ﾀ and ﾀﾛ found nothing and closed their popups; ﾀﾛｳ showed one.
    EXPECT_EQ(ruleTags, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(popup()->Kind(), TNameDicKind::nkFirst);
    // Once a popup is shown, the helper takes the kind from the popup, so changing it there must
    // stop the rule from being asked.
    const std::size_t rulesBefore = ruleTags.size();
    popup()->SetKind(TNameDicKind::nkLineage);
    // Gives the reading ﾀﾛｳﾀ one candidate under nkLineage so the popup stays open for it; counts
    // is static, so the entry is erased before the test ends.
    FakePopup::counts[{QStringLiteral("ﾀﾛｳﾀ"), TNameDicKind::nkLineage}] = 1;
    sendPreedit(form.edits[1], QStringLiteral("たろうた"), false);
    EXPECT_EQ(ruleTags.size(), rulesBefore);
    EXPECT_EQ(popup()->countedKinds.back(), TNameDicKind::nkLineage);
    FakePopup::counts.erase({QStringLiteral("ﾀﾛｳﾀ"), TNameDicKind::nkLineage});
}

TEST_F(NameDicPopupTest, EnterGoesToThePopupBeforeItMovesTheFocusAndThePickLandsInTheEdit) {
    Form form;
    // Outside a composition, as the keys reach the edit; the popup asked for directly.
    form.edits[0]->setFocus();
    // ConvertNeed takes the tag, the kind, whether to show, and the reading as an ANSI string, the
    // same arguments a hooked edit passes.
    form.helper->ConvertNeed(0, TNameDicKind::nkLineage, true, ansi("ﾔﾏﾀﾞ"));
    FakePopup* shown = popup();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    // Nothing marked: Enter is not the popup's and moves on.
    QTest::keyClick(form.edits[0], Qt::Key_Return);
    // The popup sees Return, which reaches it as 0x0D, before the edit's Enter handling; with
    // nothing marked it passes the key on.
    EXPECT_EQ(shown->keys, std::vector<std::uint32_t>{0x0D});
    EXPECT_EQ(QApplication::focusWidget(), form.edits[1]);

    // Leaving the edit closed the popup. Marked: Enter picks, the name lands in the edit that
    // asked, which gets the focus back.
    form.edits[0]->setFocus();
    form.helper->ConvertNeed(0, TNameDicKind::nkLineage, true, ansi("ﾔﾏﾀﾞ"));
    shown = popup();
    ASSERT_NE(form.helper->Popup(), nullptr);
    shown->mark("山田");
    QTest::keyClick(form.edits[0], Qt::Key_Return);
    // The pick reaches the edit through a posted event, so the queue is flushed before the text is
    // checked.
    QCoreApplication::sendPostedEvents();
    // A surname pick ends with a full-width blank, ready for the given name.
    EXPECT_EQ(form.edits[0]->text(), QStringLiteral("山田\u3000"));
    EXPECT_EQ(QApplication::focusWidget(), form.edits[0]);
    EXPECT_EQ(form.helper->Popup(), nullptr);
}

TEST_F(NameDicPopupTest, AnotherFormsPopupClosesAndAPickReachesTheFormWhoseEditAsked) {
    Form first;
    first.type(0, {"や", "やま", "やまだ"});
    // The popup deletes itself once closed, so it is watched rather than held.
    const QPointer<FakePopup> firstPopup = popup();
    ASSERT_NE(firstPopup, nullptr);

    // Opening a popup in the second form closes the first form's popup, so only one shows at a
    // time.
    Form second;
    std::vector<int> chosen;
    // Records the tag of each edit that receives a pick, to prove it is the second form's edit and
    // not the first.
    second.helper->SetOnChosen([&](int tag, const AnsiString&, const AnsiString&, TNameDicKind) {
        chosen.push_back(tag);
    });
    second.type(1, {"や", "やま", "やまだ"});
    FakePopup* secondPopup = popup();
    ASSERT_NE(secondPopup, firstPopup.data());
    // The first popup may already be deleted or only hidden, depending on whether its deferred
    // delete has run.
    EXPECT_TRUE(firstPopup.isNull() || !firstPopup->isVisible());
    EXPECT_EQ(secondPopup->Owner(), &second.window);
    EXPECT_EQ(first.helper->Popup(), nullptr);

    secondPopup->mark("山田");
    // Sends Return straight to the popup, as if it had the key, to make it pick the marked name.
    secondPopup->HandleKey(0x0D);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_TRUE(first.edits[0]->text().isEmpty());
}

TEST_F(NameDicPopupTest, WithoutAMakerNothingShowsAndAnEditOutlivingTheHelperIsUnhooked) {
    // An empty maker means no popup can be made; the fixture's maker is put back afterwards so
    // TearDown restores the right one.
    const NameDicPopupMaker none = setNameDicPopupMaker({});
    {
        Form form;
        form.type(0, {"や", "やま", "やまだ"});
        EXPECT_EQ(popup(), nullptr);
        // This edit has no parent, so it outlives the helper and shows what the helper leaves
        // behind when it is destroyed.
        auto* edit = new TTntNMDEdit;
        form.helper->Hook(edit, 5);
        // Destroying the helper must clear the handlers it set on each hooked edit, or the edit
        // would call into a deleted object.
        delete form.helper;
        EXPECT_FALSE(edit->OnConvertNeed);
        EXPECT_FALSE(edit->OnConvertKeyDown);
        delete edit;
    }
    setNameDicPopupMaker(none);
}

} // namespace
