/*
 * Tests QuerySaveChanges, which asks whether to save a page's changes and returns whether the
 * caller may go on. The first test scripts the answers to one or two message boxes, according to
 * the page's modified flag and file name. It then checks the boxes' texts and flags, how often the
 * save callback ran, and whether the page stays modified. The callback stands in for saving: it
 * counts calls and clears the modified flag only when the case says the save succeeds. The second
 * test checks that each editor kind asks its own first question.
 */
#include "printeditors/core/files/save_prompt.h"

#include "printeditors/core/page/editor_page.h"
#include "tests/support/scripted_seams.h"

#include <gtest/gtest.h>

namespace {

// Ask is always the first question. After No, Revert follows when the page has a file name and
// Discard follows for a page without one.
const QString Ask = QStringLiteral("宛名印刷のレイアウトの変更を保存しますか？  ");
const QString Revert =
    QStringLiteral("宛名印刷のレイアウトは変更前の状態に戻ります  \r\n本当によろしいですか？");
const QString Discard =
    QStringLiteral("作成した宛名印刷のレイアウトは破棄されます  \r\n本当によろしいですか？");

struct Step {
    QString text;
    int answer;
};

struct Case {
    const char* name;
    bool modified;
    QString fileName;
    std::vector<Step> boxes;
    bool saveSucceeds;
    // expectedSaves counts callback calls, mayGoOn is the expected return value, and stillModified
    // is the expected flag afterwards.
    int expectedSaves;
    bool mayGoOn;
    bool stillModified;
};

TEST(SavePrompt, AnswersDecideWhetherTheCallerGoesOn) {
    using namespace MessageBoxResult;
    const QString file = QStringLiteral("/tmp/Layout/案内.gpl");
    const std::vector<Case> cases{
        {"unmodified", false, file, {}, true, 0, true, false},
        {"yes, saved", true, file, {{Ask, Yes}}, true, 1, true, false},
        {"yes, save fails", true, file, {{Ask, Yes}}, false, 1, false, true},
        {"no, then no", true, file, {{Ask, No}, {Revert, No}}, true, 0, false, true},
        {"no, then yes", true, file, {{Ask, No}, {Revert, Yes}}, true, 0, true, false},
        {"new layout, no, yes", true, QString(), {{Ask, No}, {Discard, Yes}}, true, 0, true, false},
        {"cancel", true, file, {{Ask, Cancel}}, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        page.SetLayoutOpen(true);
        page.SetModified(c.modified);
        page.SetFileName(c.fileName);
        ScriptedMessageBoxes boxes;
        for (const Step& step : c.boxes)
            boxes.expect(step.text, step.answer);
        int saves = 0;
        const bool mayGoOn = QuerySaveChanges(page, nullptr, [&] {
            ++saves;
            if (c.saveSucceeds)
                page.SetModified(false);
        });
        EXPECT_EQ(mayGoOn, c.mayGoOn);
        EXPECT_EQ(saves, c.expectedSaves);
        EXPECT_EQ(page.Modified(), c.stillModified);
        // The first box offers Yes, No and Cancel, and the confirming second box defaults to No.
        if (!boxes.requests().empty()) {
            EXPECT_EQ(boxes.requests().front().flags, MessageBoxFlags::YesNoCancel);
        }
        if (boxes.requests().size() == 2) {
            EXPECT_EQ(boxes.requests()[1].flags, MessageBoxFlags::YesNoDefaultNo);
        }
    }
}

TEST(SavePrompt, EachEditorAsksInItsOwnWords) {
    struct Words {
        TPrintDataKind kind;
        QString question;
    };
    for (const Words& w : {Words{TPrintDataKind::LabelSheet,
                                 QStringLiteral("ラベル印刷のレイアウトの変更を保存しますか？  ")},
                           Words{TPrintDataKind::BusinessCard,
                                 QStringLiteral("名刺印刷のレイアウトの変更を保存しますか？  ")},
                           Words{TPrintDataKind::Design,
                                 QStringLiteral("文面印刷のデザインの変更を保存しますか？  ")}}) {
        TEditorPage page(w.kind);
        page.SetModified(true);
        ScriptedMessageBoxes boxes;
        boxes.expect(w.question, MessageBoxResult::Cancel);
        // Cancel at the first question stops the caller without calling the save callback.
        EXPECT_FALSE(QuerySaveChanges(page, nullptr, [] {}));
    }
}

} // namespace
