/*
 * Tests the frame chooser and its link to the page selection. FrameChoiceItems builds the captions
 * the chooser lists, and ShownContactsWithoutAPlace with ContactsWithoutAPlaceMessage names the
 * shown frames the paper gives no rectangle. ChooseFrame and FrameChoiceIndex move between a
 * chosen item and the page's selection and current frame. Each case opens a page through the
 * PageEditTest fixture and sets its target and paper. showOnly then resets every fixed frame to
 * one placed, hidden rectangle, so only the frames a case names can be visible.
 */
#include "printeditors/core/frames/frame_choice.h"

#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

class FrameChoice : public PageEditTest {
protected:
    // The active set placed on the paper and hidden but for the frames at Shown.
    void showOnly(bool individual, const std::vector<std::size_t>& shown) {
        // UseFrameSet comes first because the loops then act on whatever FixedFrames() returns.
        // The shared rectangle {10,10,60,200} gives every frame a place, so visibility and the
        // print target alone decide what is listed.
        page->UseFrameSet(individual);
        for (TDrawRect* frame : page->FixedFrames()) {
            frame->SetRect({10, 10, 60, 200});
            frame->SetVisible(0);
        }
        // Positions index the set chosen above, so one number can name different frames in the
        // automatic and individual sets. Position 9 is 差出人郵便番号 in the individual set.
        for (std::size_t position : shown)
            page->FixedFrames().at(position)->SetVisible(1);
    }

    QStringList captions() const {
        QStringList list;
        // Captions are kept in list order, so comparing the joined string also checks the order.
        for (const TFrameChoiceItem& item : FrameChoiceItems(*page))
            list << item.caption;
        return list;
    }
};

TEST_F(FrameChoice, ListsTheFramesTheTargetPrintsHiddenIndividualOnesLeftOut) {
    struct Case {
        const char* name;
        TPrintDataKind editor;
        TPrintTarget target;
        bool individual;
        std::vector<std::size_t> shown;
        QString expected;
    };
    // In the automatic set, hidden recipient and sender frames are still listed: the first case
    // shows nothing yet lists 郵便番号 through 差出人名前. Under RecipientOnly the second case shows 3 and
    // 8, but only バーコード is added, because the sender contact at 8 is left out.
    const std::vector<Case> cases{
        {"automatic set, all hidden",
         TPrintDataKind::AddressLayout,
         TPrintTarget::RecipientAndSender,
         false,
         {},
         "なし,郵便番号,住所,名前,差出人郵便番号,差出人住所,差出人名前"},
        {"automatic set, recipient only, barcode and a contact shown",
         TPrintDataKind::AddressLayout,
         TPrintTarget::RecipientOnly,
         false,
         {3, 8},
         "なし,郵便番号,住所,名前,バーコード"},
        {"automatic set, contact shown",
         TPrintDataKind::AddressLayout,
         TPrintTarget::RecipientAndSender,
         false,
         {8},
         "なし,郵便番号,住所,名前,差出人郵便番号,差出人住所,差出人名前,差出人連絡先２"},
        {"individual set",
         TPrintDataKind::AddressLayout,
         TPrintTarget::RecipientAndSender,
         true,
         {1, 5, 7, 8, 9, 19},
         "なし,住所１,名前,部署,バーコード,差出人郵便番号,差出人連絡先３"},
        {"label, addresses, automatic",
         TPrintDataKind::LabelSheet,
         TPrintTarget::RecipientOnly,
         false,
         {4, 7},
         "なし,郵便番号,住所,名前,追加情報２,バーコード"},
        {"label, senders, individual",
         TPrintDataKind::LabelSheet,
         TPrintTarget::SenderOnly,
         true,
         {0, 5, 11},
         "なし,差出人郵便番号,差出人部署１,追加情報４"},
        {"business card",
         TPrintDataKind::BusinessCard,
         TPrintTarget::SenderOnly,
         false,
         {3},
         "なし,差出人郵便番号,差出人住所,差出人名前,追加情報１"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(c.editor);
        page->SetPrintTarget(c.target);
        // Business card paper goes with the BusinessCard editor and a label sheet with the other
        // two.
        page->SetPaperKind(c.editor == TPrintDataKind::BusinessCard ? TPaperKind::BusinessCard
                                                                    : TPaperKind::LabelSheet);
        showOnly(c.individual, c.shown);
        addFrame(TFrameKind::Picture, {0, 0, 10, 10});
        addFigure({0, 0, 10, 10});
        addFrame(TFrameKind::Picture, {0, 0, 10, 10});
        // The figure was added between the two pictures, yet the expected tail lists both pictures
        // before it, each kind numbered on its own.
        EXPECT_EQ(captions().join(','), c.expected + ",イラスト1,イラスト2,図形1");
    }
}

// A frame the paper gave no place (its rectangle empty, as a user format made before the paper
// had a second contact leaves it) is not offered, shown or not: choosing it would select a dot at
// the page's corner.
TEST_F(FrameChoice, AFrameWithoutAPlaceOnThePaperIsNotOffered) {
    openPage(TPrintDataKind::AddressLayout);
    page->SetPrintTarget(TPrintTarget::RecipientAndSender);
    showOnly(false, {7, 8});
    // Clearing 8 drops the shown 差出人連絡先２. The rectangle at 5 has Left equal to Right, so it is
    // empty too and drops 差出人住所, which the automatic set would otherwise list while hidden.
    page->FixedFrames().at(8)->SetRect({});
    page->FixedFrames().at(5)->SetRect({30, 30, 30, 90});
    EXPECT_EQ(captions().join(','),
              "なし,郵便番号,住所,名前,差出人郵便番号,差出人名前,差出人連絡先１");
    showOnly(true, {9, 17, 18});
    // {40,40,80,40} has zero height, so 18 is dropped from the individual set. Shown 9 (差出人郵便番号)
    // and 17 (差出人連絡先１) remain.
    page->FixedFrames().at(18)->SetRect({40, 40, 80, 40});
    EXPECT_EQ(captions().join(','), "なし,差出人郵便番号,差出人連絡先１");
}

// A frame the print target shows but that has no place prints nowhere: it is named, and a frame
// that is hidden, or of the side the target leaves out, is not.
TEST_F(FrameChoice, ShownContactsWithoutAPlaceAreNamed) {
    openPage(TPrintDataKind::AddressLayout);
    page->SetPrintTarget(TPrintTarget::RecipientAndSender);
    showOnly(false, {7, 8});
    EXPECT_TRUE(ShownContactsWithoutAPlace(*page).isEmpty());
    page->FixedFrames().at(8)->SetRect({});
    EXPECT_EQ(ShownContactsWithoutAPlace(*page), QStringList{"差出人連絡先２"});
    // The message is built from a caption list rather than the page. The two trailing spaces are
    // part of the expected text.
    EXPECT_EQ(ContactsWithoutAPlaceMessage(ShownContactsWithoutAPlace(*page)),
              "このレイアウトには差出人連絡先２を印刷する場所がないため、印刷されません  ");
    // Visibility and then the target are each changed alone and put back, so each empty result
    // comes from that one change.
    page->FixedFrames().at(8)->SetVisible(0);
    EXPECT_TRUE(ShownContactsWithoutAPlace(*page).isEmpty()) << "not marked to print";
    page->FixedFrames().at(8)->SetVisible(1);
    page->SetPrintTarget(TPrintTarget::RecipientOnly);
    EXPECT_TRUE(ShownContactsWithoutAPlace(*page).isEmpty()) << "the sender is not printed";
    page->SetPrintTarget(TPrintTarget::RecipientAndSender);
    // Two names are joined with 、 in position order, 18 before 19.
    showOnly(true, {17, 18, 19});
    page->FixedFrames().at(18)->SetRect({});
    page->FixedFrames().at(19)->SetRect({});
    EXPECT_EQ(ContactsWithoutAPlaceMessage(ShownContactsWithoutAPlace(*page)),
              "このレイアウトには差出人連絡先２、差出人連絡先３を印刷する場所がないため、"
              "印刷されません  ");
}

TEST_F(FrameChoice, ChoosingAFrameSelectsItAndTheChoiceFollowsTheCurrentFrame) {
    openPage(TPrintDataKind::Design);
    TDrawRect* a = addFigure({0, 0, 10, 10});
    TDrawRect* b = addFrame(TFrameKind::Picture, {0, 0, 10, 10});
    TDrawRect* c = addFigure({0, 0, 10, 10});
    select({a, b}, 0);
    const std::vector<TFrameChoiceItem> items = FrameChoiceItems(*page);
    // Items are never rebuilt, and frames are only chosen, not added, so indexes stay valid.
    // Pictures come right after なし, so b is item 1 and the figures a and c follow.
    EXPECT_EQ(items[static_cast<std::size_t>(FrameChoiceIndex(items, *page))].frame, a);
    // Choosing a frame already selected keeps the selection and only moves the current index, here
    // to 1. Choosing c, which was not selected, replaces the selection. Choosing nullptr clears
    // it, sets -1, and maps back to item 0, なし.
    ChooseFrame(*page, b);
    EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{a, b}));
    EXPECT_EQ(page->CurrentIndex(), 1);
    EXPECT_EQ(FrameChoiceIndex(items, *page), 1);
    ChooseFrame(*page, c);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{c});
    EXPECT_EQ(page->CurrentIndex(), 0);
    ChooseFrame(*page, nullptr);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->CurrentIndex(), -1);
    EXPECT_EQ(FrameChoiceIndex(items, *page), 0);
}

} // namespace
