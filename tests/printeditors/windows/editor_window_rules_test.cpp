/*
 * Checks editor rules that need no window: the file command hints each editor profile gives, the
 * caption of a recent-file menu item and the title read back from it, and which start choice
 * StartChoice offers from the history and a check of which files exist.
 */
#include "printeditors/windows/editor_window_rules.h"

#include <gtest/gtest.h>

using namespace TEditorWindowRules;

TEST(EditorWindowRules, TheCardEditorsFileHintsAreItsOwn) {
    const TFileCommandHints hints = FileCommandHints(editorProfile(TPrintDataKind::BusinessCard));
    EXPECT_EQ(hints.newLayout, "新規作成|新しく名刺のレイアウトを作成します");
    EXPECT_EQ(hints.open, "開く|保存された名刺レイアウトを開きます");
    EXPECT_EQ(hints.close, "現在開いている名刺レイアウトを閉じます");
    EXPECT_EQ(hints.save, "上書き保存|編集中の名刺レイアウトを保存します");
    EXPECT_EQ(hints.saveAs, "編集中の名刺レイアウトに名前を付けて保存します");
    EXPECT_EQ(hints.print, "印刷|表示中の名刺レイアウトでアドレス帳データを印刷します");
    EXPECT_EQ(hints.exit, "印刷の終了|名刺印刷を終了します");
    EXPECT_EQ(FileCommandHints(editorProfile(TPrintDataKind::LabelSheet)).open,
              "開く|保存されたラベルレイアウトを開きます");
}

TEST(EditorWindowRules, ARecentItemGivesBackItsTitle) {
    // "a.b" checks that only the last extension is dropped, so the caption is "&4 a.b".
    for (const QString& title : {QStringLiteral("年賀状 2027"), QStringLiteral("a.b")}) {
        const QString caption = RecentItemCaption(4, "/data/Layout/" + title + ".gpl");
        EXPECT_EQ(caption, "&4 " + title);
        EXPECT_EQ(TitleOfRecentItem(caption), title);
    }
}

TEST(EditorWindowRules, TheStartMenuOffersTheLastFileOnlyWhenItExists) {
    const auto existing = [](const QString& path) { return path == "/l/a.gpl"; };
    EXPECT_EQ(StartChoice({}, existing), 0);
    // Only the first history entry counts: 2 when it exists and 0 when it does not, even if a
    // later entry exists.
    EXPECT_EQ(StartChoice({"/l/a.gpl", "/l/b.gpl"}, existing), 2);
    EXPECT_EQ(StartChoice({"/l/b.gpl", "/l/a.gpl"}, existing), 0);
}
