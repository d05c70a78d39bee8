/*
 * Checks the help guide viewer at three levels: the pure page-turning rules for keys and the mouse
 * wheel, the viewer widget turned by keys, wheel, buttons and its page spin box, and the built
 * guide document itself. pageOf gives the zero-based guide page for a help context, and the widget
 * and document tests measure against it. pageText strips every whitespace character from a page so
 * that text checks do not depend on line breaking. The document tests load the guide from the
 * program folder and require each listed context, and each topic in AllHelpTopics, to land on a
 * page inside the document that is not the blank-page notice and holds more than 80 characters.
 */
#include "shell/help/guide_viewer.h"

#include "common/app/help_context.h"
#include "shell/help/guide_viewer_rules.h"
#include "tests/support/test_environment.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The guide is read from the program folder, so every test using this needs the built document
// placed next to the program.
QString builtGuide() {
    return QString::fromStdString(programFolder()) + "/Zelmot215.pdf";
}

// The guide's page of a help context: the cover for 0 and for the about box's context, else
// three pages later.
int pageOf(int context) {
    // Worked example: context 43 gives page 46 and context 5 gives 8, while 0 and HelpTopic::Cover
    // both give 0.
    return context == 0 || context == static_cast<int>(HelpTopic::Cover) ? 0 : context + 3;
}

void wheel(QWidget* target, int delta) {
    // The event sits at (10, 10) inside the target and carries only a vertical angle delta, with
    // no buttons, modifiers or scroll phase; as the rule tests show, a negative delta turns
    // forward.
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so the check that follows a call already sees the
    // handler's effect.
    QCoreApplication::sendEvent(target, &event);
}

// The text of a guide page without its line breaks and blanks, which depend on how the
// reader splits the lines.
QString pageText(QPdfDocument& guide, int page) {
    // Static so the expression is built once for every page; \s matches every whitespace
    // character, line breaks included.
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return guide.getAllText(page).text().remove(blanks);
}

} // namespace

TEST(GuideViewerRules, KeysTurnOnePageAndStopAtTheEnds) {
    struct Case {
        int key;
        int current;
        std::optional<int> page;
    };
    // PageAfterKey takes the key, the current page and the page count, and returns the new page,
    // or no value for a key that does not turn pages; with 10 pages the last is 9, so PageDown on
    // 9 and PageUp on 0 stay where they are.
    const Case cases[] = {
        {Qt::Key_PageDown, 4, 5},     {Qt::Key_Down, 4, 5},
        {Qt::Key_Right, 4, 5},        {Qt::Key_Space, 4, 5},
        {Qt::Key_PageUp, 4, 3},       {Qt::Key_Up, 4, 3},
        {Qt::Key_Left, 4, 3},         {Qt::Key_Backspace, 4, 3},
        {Qt::Key_Home, 4, 0},         {Qt::Key_End, 4, 9},
        {Qt::Key_PageDown, 9, 9},     {Qt::Key_PageUp, 0, 0},
        {Qt::Key_A, 4, std::nullopt}, {Qt::Key_Return, 4, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGuideViewerRules::PageAfterKey(c.key, c.current, 10), c.page) << c.key;
    // With no pages at all, End still yields page 0 and never -1.
    EXPECT_EQ(TGuideViewerRules::PageAfterKey(Qt::Key_End, 0, 0), 0) << "an empty guide";
}

TEST(GuideViewerRules, TheWheelTurnsAPagePerNotchAndGathersSmallSteps) {
    // pending carries the part of a notch not yet turned into pages from one call to the next, so
    // it is shared by every call in this test.
    int pending = 0;
    // 120 units make one notch: -120 from page 4 gives 5, -240 from 5 gives 7, and +120 from 7
    // gives 6.
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(-120, pending, 4, 10), 5);
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(-240, pending, 5, 10), 7);
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(120, pending, 7, 10), 6);
    // A touchpad sends a notch in pieces: the page turns once they add up to one.
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(-60, pending, 6, 10), 6);
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(-60, pending, 6, 10), 7);
    // The two half notches of -60 add up to -120, turn one page and leave nothing over.
    EXPECT_EQ(pending, 0);
    // Large deltas stop at the ends: ten notches forward from 7 stop at 9, and ten back from 2
    // stop at 0.
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(-1200, pending, 7, 10), 9);
    EXPECT_EQ(TGuideViewerRules::PageAfterWheel(1200, pending, 2, 10), 0);
}

TEST(GuideViewer, PagesTurnByKeysWheelButtonsAndPageNumber) {
    TGuideViewer viewer(builtGuide(), "操作ガイド");
    // ASSERT rather than EXPECT: without a loaded document, every later page check would fail for
    // the same reason.
    ASSERT_TRUE(viewer.IsLoaded());
    viewer.show();
    // The last zero-based page, used by the End and stop-at-the-end checks.
    const int last = viewer.PageCount() - 1;
    viewer.ShowGuidePage(pageOf(43));
    // spnPage counts from 1, so page 46 shows as 47.
    EXPECT_EQ(viewer.spnPage->value(), pageOf(43) + 1) << "page numbers count from 1";
    EXPECT_EQ(viewer.lblPageCount->text(), QString("/ %1").arg(viewer.PageCount()));
    // Keys go both to the view and to its viewport, so pages turn whichever of the two holds the
    // focus.
    QTest::keyClick(viewer.pdfView, Qt::Key_PageDown);
    EXPECT_EQ(viewer.CurrentPage(), pageOf(43) + 1);
    QTest::keyClick(viewer.pdfView->viewport(), Qt::Key_Space);
    EXPECT_EQ(viewer.CurrentPage(), pageOf(43) + 2);
    QTest::keyClick(viewer.pdfView, Qt::Key_Up);
    EXPECT_EQ(viewer.CurrentPage(), pageOf(43) + 1);
    wheel(viewer.pdfView->viewport(), -120);
    EXPECT_EQ(viewer.CurrentPage(), pageOf(43) + 2);
    viewer.btnPrior->click();
    EXPECT_EQ(viewer.CurrentPage(), pageOf(43) + 1);
    // Setting the spin box to 10 turns to zero-based page 9.
    viewer.spnPage->setValue(10);
    EXPECT_EQ(viewer.CurrentPage(), 9);
    // The contents button opens page 1, the second page, which the document test checks for the
    // table of contents.
    viewer.btnContents->click();
    EXPECT_EQ(viewer.CurrentPage(), 1);

    QTest::keyClick(viewer.pdfView, Qt::Key_Home);
    EXPECT_EQ(viewer.CurrentPage(), 0);
    // On page 0 the prior button is disabled, and on the last page the next button is.
    EXPECT_FALSE(viewer.btnPrior->isEnabled());
    QTest::keyClick(viewer.pdfView, Qt::Key_End);
    EXPECT_EQ(viewer.CurrentPage(), last);
    EXPECT_FALSE(viewer.btnNext->isEnabled());
    QTest::keyClick(viewer.pdfView, Qt::Key_PageDown);
    EXPECT_EQ(viewer.CurrentPage(), last) << "the last page stays";
}

TEST(OperationGuide, EveryHelpContextOfTheProgramHasItsOwnPage) {
    QPdfDocument guide;
    ASSERT_EQ(guide.load(builtGuide()), QPdfDocument::Error::None);
    // Every help context the windows of the program set, with a word of the title of its
    // page.
    const std::pair<int, const char*> contexts[] = {
        {0, "アドレス帳画面"},
        {1, "起動時パスワード"},
        {2, "基本設定"},
        {3, "インストール"},
        {4, "削除"},
        {5, "動作"},
        {6, "アドレス帳"},
        {7, "表示"},
        {8, "連携ソフト"},
        {9, "アップデート"},
        {10, "マイナンバー"},
        {12, "管理者モード"},
        {20, "名称住所検索"},
        {25, "電話番号"},
        {27, "郵便番号"},
        {28, "住所"},
        {31, "アドレス帳の作成"},
        {33, "表示項目"},
        {34, "グループ名"},
        {35, "保護メモ項目"},
        {36, "ワード検索"},
        {37, "絞り込み"},
        {38, "高度な設定"},
        {40, "重複データ"},
        {43, "メイン"},
        {45, "サブ"},
        {46, "メモ"},
        {47, "保護メモ"},
        {48, "その他"},
        {49, "入力リスト"},
        {51, "コピーする項目"},
        {52, "経路"},
        {54, "他のアドレス帳"},
        {56, "一括編集"},
        {65, "宛名面"},
        {66, "印刷メニュー"},
        {67, "はがき"},
        {68, "はがき"},
        {69, "はがき"},
        {70, "宛名印刷"},
        {72, "プレビュー"},
        {73, "封筒"},
        {74, "封筒"},
        {75, "封筒"},
        {76, "封筒"},
        {78, "ラベルの編集"},
        {80, "ラベル用紙"},
        {81, "ラベル"},
        {82, "ラベルデータ"},
        {83, "ラベル印刷"},
        {85, "ラベル印刷のプレビュー"},
        {86, "名刺の編集"},
        {88, "名刺用紙"},
        {89, "名刺"},
        {90, "名刺データ"},
        {91, "名刺印刷"},
        {93, "名刺印刷のプレビュー"},
        {94, "文面の編集"},
        {96, "文面"},
        {97, "文面データ"},
        {98, "文面印刷"},
        {102, "フォントの設定"},
        {103, "自動レイアウト"},
        {104, "配置"},
        {105, "書式の設定"},
        {107, "バーコード"},
        {108, "差出人の編集"},
        {111, "差出人情報"},
        {112, "背景"},
        {114, "イラスト"},
        {115, "飾り枠"},
        {116, "文章の編集"},
        {117, "文章の表示設定"},
        {118, "飾り枠"},
        {119, "図形"},
        {120, "QRコード"},
        {121, "メール"},
        {130, "印刷プレビュー"},
    };
    // Each pair must land on a page inside the document that contains its title word, is free of
    // the blank notice and has more than 80 non-blank characters; several contexts share one title
    // word, such as 67 to 69.
    for (const auto& [context, title] : contexts) {
        // ASSERT so that getAllText is never asked for a page past the end.
        ASSERT_LT(pageOf(context), guide.pageCount()) << context;
        const QString text = pageText(guide, pageOf(context));
        EXPECT_TRUE(text.contains(QString::fromUtf8(title))) << context;
        EXPECT_FALSE(text.contains("このページは空白です")) << context;
        EXPECT_GT(text.size(), 80) << "a page that explains its window: " << context;
    }
    // The contents list the topics with their page numbers as the viewer counts them.
    const QString contents = pageText(guide, 1);
    EXPECT_TRUE(contents.contains("目次"));
    // The contents give the one-based number the viewer shows, so the page for context 43 must
    // appear as 47.
    EXPECT_TRUE(contents.contains(QString("メイン%1ページ").arg(pageOf(43) + 1)));
    // Context 11 has no entry in the table above, and its page is expected to hold the blank-page
    // notice.
    EXPECT_TRUE(pageText(guide, pageOf(11)).contains("このページは空白です"));
}

// Every page a help request can open: the windows set their help contexts only from the table
// of topics, so walking it walks every context a window sets, the editors' previews included.
TEST(OperationGuide, EveryTopicAWindowCanOpenHasAWrittenPage) {
    QPdfDocument guide;
    ASSERT_EQ(guide.load(builtGuide()), QPdfDocument::Error::None);
    // AllHelpTopics is walked whole, so a topic added there without a written page fails here.
    for (const HelpTopic topic : AllHelpTopics) {
        const int context = static_cast<int>(topic);
        // Tags every failure in this iteration with the context number.
        SCOPED_TRACE(context);
        ASSERT_LT(pageOf(context), guide.pageCount());
        const QString text = pageText(guide, pageOf(context));
        EXPECT_FALSE(text.contains("このページは空白です"));
        EXPECT_GT(text.size(), 80) << "a page that explains its window";
    }
}
