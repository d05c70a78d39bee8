/*
 * Checks that FrameActionsShown and ContextMenuShown, both queries over the page, report which
 * toolbar and context-menu commands apply for a given editor kind, print target and current frame.
 * Each case opens a fresh page, optionally sets the print target, makes one frame current through
 * makeCurrent, and compares the reported flags with the table. The fixture helper turns a small
 * integer code into a fixed frame, a free frame or the designer's sender block, so one table can
 * cover every kind.
 */
#include "printeditors/core/commands/frame_actions.h"

#include "layoutobjects/objects/sender_rect.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

class FrameActions : public PageEditTest {
protected:
    // Makes a frame of the kind current: -1 none, 2 the recipient name, 10-12 a free frame, 14
    // the designer's sender block.
    void makeCurrent(int kind) {
        // It stays null for code -1, so nothing is selected and the page has no current frame.
        TDrawRect* frame = nullptr;
        if (kind == 14) {
            page->SetSenderBlock(std::make_unique<TSenderRect>());
            frame = page->SenderBlock();
            page->PlaceAtBottom(frame);
        } else if (kind >= 10) {
            // FrameKindOfCode maps the code to a free-frame kind; the cases expect 10 to bring the
            // illustration commands, 11 the word commands and 12 the figure commands.
            frame = addFrame(FrameKindOfCode(static_cast<std::uint8_t>(kind)), {0, 0, 10, 10});
        } else if (kind >= 0) {
            // Codes below 10 are indexes into the fixed frames, placed at a small rectangle so
            // they exist on the page before being selected.
            frame = placeFixed(static_cast<std::size_t>(kind), {0, 0, 10, 10});
        }
        // The frame is selected alone with index 0, so it is the current frame.
        if (frame)
            select({frame}, 0);
    }
};

TEST_F(FrameActions, TheToolbarShowsTheSettingsOfTheCurrentFrame) {
    struct Case {
        TPrintDataKind editor;
        int kind;
        // illust, word edit, word settings, figure, QR code, sender block commands
        std::array<bool, 6> shown;
    };
    // An empty brace value-initialises the array to six false values, so no command is expected
    // with nothing current or with a fixed frame current.
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout, -1, {}},
        {TPrintDataKind::AddressLayout, 2, {}},
        {TPrintDataKind::AddressLayout, 10, {true, false, false, false, false, false}},
        {TPrintDataKind::LabelSheet, 11, {false, true, true, false, false, false}},
        {TPrintDataKind::Design, 12, {false, false, false, true, false, false}},
        {TPrintDataKind::Design, 14, {false, false, false, false, false, true}},
        {TPrintDataKind::Design, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.editor) << " kind " << c.kind);
        openPage(c.editor);
        makeCurrent(c.kind);
        const TFrameActionsShown s = FrameActionsShown(*page);
        // The flags are packed in the same order as Case::shown, so a single comparison checks all
        // six.
        EXPECT_EQ((std::array<bool, 6>{s.illustSet, s.wordEdit, s.wordSet, s.figureSet, s.qrCodeSet,
                                       s.senderSet}),
                  c.shown);
        // In every case detail, dataForm and senderLayout match senderSet, so the sender block is
        // the only current frame that brings them.
        EXPECT_EQ(s.detail, s.senderSet);
        EXPECT_EQ(s.dataForm, s.senderSet);
        EXPECT_EQ(s.senderLayout, s.senderSet);
    }
}

TEST_F(FrameActions, TheContextMenuFollowsTheCurrentFrame) {
    struct Case {
        TPrintDataKind editor;
        int kind;
        TPrintTarget target;
        bool fixedFrameItems;
        bool illust;
        std::optional<TFrameSettings> viewSet;
        bool newFrameItems;
        bool senderBlockItems;
        bool editData;
        bool senderEdit;
    };
    const auto recipients = TPrintTarget::RecipientOnly;
    const auto senders = TPrintTarget::SenderOnly;
    // The cases expect editDataEnabled to be off only for a LabelSheet printing senders, and
    // senderEditEnabled to be off only for a LabelSheet figure printing recipients; only a Design
    // page with nothing current offers newFrameItems.
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout, -1, recipients, true, false, {}, false, false, true, true},
        {TPrintDataKind::AddressLayout, 2, recipients, true, false, {}, false, false, true, true},
        {TPrintDataKind::AddressLayout, 10, recipients, false, true, TFrameSettings::Illust, false,
         false, true, true},
        {TPrintDataKind::LabelSheet, 12, recipients, false, false, TFrameSettings::Figure, false,
         false, true, false},
        {TPrintDataKind::LabelSheet, 2, senders, true, false, {}, false, false, false, true},
        {TPrintDataKind::Design, -1, senders, false, true, {}, true, false, true, true},
        {TPrintDataKind::Design, 14, senders, false, false, TFrameSettings::Sender, false, true,
         true, true},
        {TPrintDataKind::Design, 11, senders, false, false, TFrameSettings::Word, false, false,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.editor) << " kind " << c.kind);
        openPage(c.editor);
        // The target is set before the frame is made current, so the query sees both.
        page->SetPrintTarget(c.target);
        makeCurrent(c.kind);
        const TContextMenuShown s = ContextMenuShown(*page);
        EXPECT_EQ(s.fixedFrameItems, c.fixedFrameItems);
        EXPECT_EQ(s.illust, c.illust);
        // The default-illustration item is expected exactly when the current frame is code 10.
        EXPECT_EQ(s.illustDefault, c.kind == 10);
        // viewSet is empty when nothing or a fixed frame is current, and otherwise names the
        // settings kind of the current free frame or sender block.
        EXPECT_EQ(s.viewSet, c.viewSet);
        EXPECT_EQ(s.newFrameItems, c.newFrameItems);
        EXPECT_EQ(s.senderBlockItems, c.senderBlockItems);
        EXPECT_EQ(s.editDataEnabled, c.editData);
        EXPECT_EQ(s.senderEditEnabled, c.senderEdit);
    }
}

} // namespace
