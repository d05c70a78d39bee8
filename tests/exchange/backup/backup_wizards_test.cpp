/*
 * Drives the backup (TBackupData) and restore (TRestoreData) dialogs the way a user would: clicks,
 * typed text, and the Enter and Escape keys. Every message box is answered in order from a script,
 * and the folder chooser is answered the same way. Each wizard moves over the pages of a stacked
 * widget, from folders to confirmation to report. The tests check the page index, button states,
 * focus, the report rows and the files that land on disk. Screenshots of the main pages are saved
 * along the way.
 */
#include "exchange/backup/backup_data.h"
#include "exchange/backup/restore_data.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"

#include "tests/exchange/backup/data_folder_fixture.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class BackupWizardsTest : public testing::Test {
protected:
    // A settings folder is made under the temporary directory, so the restore's write of DataPath
    // into Zelmot215.ini lands there.
    void SetUp() override {
        makeDataFolder(dir.path() + "/Data", programState());
        programState().SettingsFolder = dir.path() + "/Settings/";
        ASSERT_TRUE(QDir().mkpath(programState().SettingsFolder));
    }

    QString path(const QString& relative) const { return dir.path() + "/" + relative; }

    // Yes to the restore and to the new target folder.
    void restoreIntoNewFolder(TRestoreData& wizard) {
        // The two questions are scripted in the order they must come: the restore confirmation,
        // then creating the missing target folder. Both are answered Yes, so the restore runs on
        // to the report page.
        boxes
            .expect("バックアップデータの復元を行います  \r\nよろしいですか？  ",
                    MessageBoxResult::Yes)
            .expect("復元先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                    MessageBoxResult::Yes);
        wizard.btnRestore->click();
    }

    QTemporaryDir dir;
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(BackupWizardsTest, TheBackupWizardWalksFromTheFolderToTheReport) {
    TBackupData wizard;
    // The default destination starts with the data folder, and at start both Back and Backup are
    // disabled.
    EXPECT_TRUE(wizard.edtDest->text().startsWith(programState().DataFolder));
    EXPECT_FALSE(wizard.btnPrior->isEnabled());
    EXPECT_FALSE(wizard.btnBackup->isEnabled());

    // The data folder without its trailing slash is still recognised and refused with a box, so
    // the page stays at 0.
    wizard.edtDest->setText(programState().DataFolder.chopped(1));
    boxes.expect("現在使用しているデータ保存フォルダーを指定しています  ");
    wizard.btnNext->click();
    EXPECT_EQ(wizard.pgctlBackup->currentIndex(), 0);

    wizard.edtDest->setText(path("Backup"));
    wizard.btnNext->click();
    EXPECT_EQ(wizard.pgctlBackup->currentIndex(), 1);
    saveScreenshot(wizard, "backup_confirmation");
    // The confirmation page shows the destination with a slash added, and the need size text ends
    // with the trailing space that KilobytesText writes.
    EXPECT_EQ(wizard.pnlConfirmationDest->text(), path("Backup/"));
    EXPECT_TRUE(wizard.pnlNeedSize->text().endsWith(' '));
    EXPECT_TRUE(wizard.btnBackup->isEnabled());

    // No at the question copies nothing.
    boxes.expect("データのバックアップを行います  \r\nよろしいですか？  ", MessageBoxResult::No);
    // Declining the confirmation creates nothing, not even the destination folder.
    wizard.btnBackup->click();
    EXPECT_FALSE(QDir(path("Backup")).exists());

    boxes.expect("データのバックアップを行います  \r\nよろしいですか？  ", MessageBoxResult::Yes)
        .expect("保存先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                MessageBoxResult::Yes);
    wizard.btnBackup->click();
    EXPECT_EQ(wizard.pgctlBackup->currentIndex(), 2);
    saveScreenshot(wizard, "backup_result");
    EXPECT_EQ(wizard.findChild<QLabel*>("lblResult")->text(), "バックアップが完了しました");
    // There are eleven rows: three books and sender items, two layout and design items, and six
    // single files. Column 0 holds the name, 1 the mark and 2 the note.
    ASSERT_EQ(wizard.lvResult->topLevelItemCount(), 11);
    EXPECT_EQ(wizard.lvResult->topLevelItem(0)->text(0), "アドレス帳： Book1");
    EXPECT_EQ(wizard.lvResult->topLevelItem(0)->text(1), "○");
    // On the report page Close replaces Cancel and Backup stays disabled, so a second run cannot
    // start from here.
    EXPECT_TRUE(wizard.btnCancel->isHidden());
    EXPECT_FALSE(wizard.btnClose->isHidden());
    EXPECT_FALSE(wizard.btnBackup->isEnabled());

    // Escape on the report closes with OK.
    wizard.reject();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// A backup that could not copy an item says so above its list, never that it is complete.
TEST_F(BackupWizardsTest, ABackupThatCouldNotCopyAnItemSaysSo) {
    // A folder takes the place of Book1's table file, which makes that book's copy fail.
    const QString table = programState().AdrsFolder + "Book1/Adrs.DB";
    ASSERT_TRUE(QFile::remove(table));
    ASSERT_TRUE(QDir().mkpath(table));
    TBackupData wizard;
    wizard.edtDest->setText(path("Backup"));
    wizard.btnNext->click();
    boxes.expect("データのバックアップを行います  \r\nよろしいですか？  ", MessageBoxResult::Yes)
        .expect("保存先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                MessageBoxResult::Yes);
    wizard.btnBackup->click();
    ASSERT_EQ(wizard.pgctlBackup->currentIndex(), 2);
    saveScreenshot(wizard, "backup_failed_result");
    EXPECT_EQ(wizard.lvResult->topLevelItem(0)->text(0), "アドレス帳： Book1");
    // The failed book carries コピー失敗 in the note column, and the heading text changes from the
    // completion message.
    EXPECT_EQ(wizard.lvResult->topLevelItem(0)->text(2), "コピー失敗");
    EXPECT_EQ(wizard.findChild<QLabel*>("lblResult")->text(),
              "バックアップできなかったファイルがあります");
}

// Each wizard keeps one height on all its pages, the confirmation page's wrapped note
// included.
TEST_F(BackupWizardsTest, EachWizardKeepsOneHeightOnAllItsPages) {
    TBackupData backup;
    TRestoreData restore;
    // Each dialog is shown and stepped through every page, with events processed so the layout
    // settles. Every page must keep the height of the first.
    const std::pair<QDialog*, QStackedWidget*> wizards[] = {{&backup, backup.pgctlBackup},
                                                            {&restore, restore.pgctlRestore}};
    for (const auto& [wizard, pages] : wizards) {
        wizard->show();
        QApplication::processEvents();
        const int first = wizard->height();
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(wizard->height(), first)
                << wizard->objectName().toStdString() << " page " << page;
        }
        wizard->hide();
    }
}

TEST_F(BackupWizardsTest, TheBackupWizardIsWalkedToItsEndByEnter) {
    TBackupData wizard;
    wizard.edtDest->setText(path("Backup"));
    // The folder, then 次へ; on the confirmation page the focus waits on バックアップ.
    EnterWalk walk = walkByEnterToButton(wizard, *wizard.edtDest, *wizard.btnNext);
    EXPECT_EQ(walk.entersToButton, 1);
    EXPECT_EQ(walk.presses, 1);
    ASSERT_EQ(wizard.pgctlBackup->currentIndex(), 1);

    boxes.expect("データのバックアップを行います  \r\nよろしいですか？  ", MessageBoxResult::Yes)
        .expect("保存先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                MessageBoxResult::Yes);
    // Enter on バックアップ runs the backup through the scripted Yes answers, creates the folder and
    // reaches the report page.
    walk = walkByEnterToButton(wizard, *wizard.btnBackup, *wizard.btnBackup);
    EXPECT_EQ(walk.presses, 1);
    ASSERT_EQ(wizard.pgctlBackup->currentIndex(), 2);
    EXPECT_TRUE(QDir(path("Backup")).exists());

    // Enter on 閉じる hides the dialog with Accepted.
    walk = walkByEnterToButton(wizard, *wizard.btnClose, *wizard.btnClose);
    EXPECT_EQ(walk.presses, 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(BackupWizardsTest, TheRestoreWizardIsWalkedToItsEndByEnter) {
    writeFile(path("Backup/Adrs/Home/Adrs.DB"), tableBytes("home book"));
    TRestoreData wizard;
    wizard.edtSrc->clear();
    QTest::keyClicks(wizard.edtSrc, path("Backup"));
    // Over the data folder in use: from the typed folder past its 参照 to that choice and on to
    // 次へ; on the confirmation page the focus waits on 復元.
    EnterWalk walk = walkByEnterToButton(wizard, *wizard.edtSrc, *wizard.btnNext);
    // Two Enters reach 次へ: from the source past 参照 to the current-data-folder option, then on.
    // walk.path is printed on failure.
    EXPECT_EQ(walk.entersToButton, 2) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 1);
    // After the move to confirmation, focus waits on 復元.
    EXPECT_EQ(QApplication::focusWidget(), wizard.btnRestore);

    boxes.expect("バックアップデータの復元を行います  \r\nよろしいですか？  ",
                 MessageBoxResult::Yes);
    walk = walkByEnterToButton(wizard, *wizard.btnRestore, *wizard.btnRestore);
    EXPECT_EQ(walk.presses, 1);
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 2);
    // The target option was left at the current data folder, so the home book is restored there
    // byte for byte.
    EXPECT_EQ(readFile(programState().AdrsFolder + "Home/Adrs.DB"), tableBytes("home book"));

    // From the report on to 閉じる.
    walk = walkByEnterToButton(wizard, *wizard.lvResult, *wizard.btnClose);
    EXPECT_EQ(walk.entersToButton, 1) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// Enter in 復元元 goes on to the target's chosen option when a folder is given; without one it
// goes to 参照, whose own Enter opens the folder chooser and brings the chosen folder back into
// 復元元, from where Enter goes on.
TEST_F(BackupWizardsTest, EnterInTheRestoreSourceGoesOnOrToItsBrowseButton) {
    // Each case gives the source text, whether the select-target option is chosen, and the object
    // name that should hold focus after Enter.
    struct Case {
        QString source;
        bool selectTarget;
        const char* focus;
    };
    // A blank or spaces-only source sends focus to 参照 whichever option is chosen, while a real
    // source goes to the chosen option's radio button. The page never changes.
    const Case cases[] = {
        {path("Backup"), false, "rbNowDataPath"},
        {path("Backup"), true, "rbSelectDataPath"},
        {"", false, "bbtnBrowseSrc"},
        {"   ", true, "bbtnBrowseSrc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.source.toStdString() << "' " << c.selectTarget);
        TRestoreData wizard;
        (c.selectTarget ? wizard.rbSelectDataPath : wizard.rbNowDataPath)->click();
        wizard.edtSrc->setText(c.source);
        wizard.show();
        QApplication::setActiveWindow(&wizard);
        wizard.edtSrc->setFocus();
        QTest::keyClick(wizard.edtSrc, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(wizard.pgctlRestore->currentIndex(), 0);
    }

    TRestoreData wizard;
    wizard.edtSrc->clear();
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    wizard.bbtnBrowseSrc->setFocus();
    // The scripted chooser answers with the backup folder. Enter on 参照 must ask exactly once, fill
    // 復元元 and hand focus back to it.
    ScriptedFolderDialogs folders;
    folders.answer(path("Backup"));
    QTest::keyClick(wizard.bbtnBrowseSrc, Qt::Key_Return);
    ASSERT_EQ(folders.requests().size(), 1u);
    EXPECT_EQ(wizard.edtSrc->text(), path("Backup"));
    EXPECT_EQ(QApplication::focusWidget(), wizard.edtSrc);
    QTest::keyClick(wizard.edtSrc, Qt::Key_Return);
    // With the current-folder option still chosen, Enter from the filled source goes on to
    // rbNowDataPath.
    EXPECT_EQ(QApplication::focusWidget(), wizard.rbNowDataPath);
}

// The target folder's Enter goes on to 次へ when a folder is given, else to its 参照.
TEST_F(BackupWizardsTest, EnterInTheRestoreTargetGoesOnToNextOrToItsBrowseButton) {
    // A given target leads to btnNext, while an empty or spaces-only one leads to bbtnBrowseDest;
    // the page stays at 0 in every case.
    const std::pair<QString, const char*> cases[] = {
        {path("Target"), "btnNext"}, {"", "bbtnBrowseDest"}, {"  ", "bbtnBrowseDest"}};
    for (const auto& [target, focus] : cases) {
        SCOPED_TRACE(target.toStdString());
        TRestoreData wizard;
        wizard.rbSelectDataPath->click();
        wizard.edtDest->setText(target);
        wizard.show();
        QApplication::setActiveWindow(&wizard);
        wizard.edtDest->setFocus();
        QTest::keyClick(wizard.edtDest, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), focus);
        EXPECT_EQ(wizard.pgctlRestore->currentIndex(), 0);
    }
}

TEST_F(BackupWizardsTest, EscapeCancelsBothWizards) {
    TBackupData backup;
    EXPECT_TRUE(escapeRejects(backup));
    TRestoreData restore;
    EXPECT_TRUE(escapeRejects(restore));
}

TEST_F(BackupWizardsTest, TheRestoreWizardRestoresIntoANewFolderAndMovesThere) {
    writeFile(path("Backup/Adrs/Home/Adrs.DB"), tableBytes("home book"));
    writeFile(path("Backup/Layout/x.gpl"), "layout");
    TRestoreData wizard;
    saveScreenshot(wizard, "restore_folders");
    // The source defaults to the current data folder, and the target field stays disabled until
    // the select-target option is clicked.
    EXPECT_EQ(wizard.edtSrc->text(), programState().DataFolder);
    EXPECT_FALSE(wizard.edtDest->isEnabled());

    // Restoring from the data folder in use is refused with a box before any page change.
    boxes.expect("復元元に現在使用しているデータ保存フォルダーを指定しています  ");
    wizard.btnNext->click();
    EXPECT_EQ(wizard.pgctlRestore->currentIndex(), 0);

    wizard.edtSrc->setText(path("Backup"));
    wizard.rbSelectDataPath->click();
    EXPECT_TRUE(wizard.edtDest->isEnabled());
    wizard.edtDest->setText(path("New"));
    wizard.btnNext->click();
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 1);
    // The confirmation page shows the source with a slash added.
    EXPECT_EQ(wizard.pnlConfirmationSrc->text(), path("Backup/"));

    restoreIntoNewFolder(wizard);
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 2);
    saveScreenshot(wizard, "restore_result");
    EXPECT_EQ(readFile(path("New/Adrs/Home/Adrs.DB")), tableBytes("home book"));
    // The report has two rows, one for the book and one for the layout files.
    EXPECT_EQ(wizard.lvResult->topLevelItemCount(), 2);
    EXPECT_EQ(wizard.findChild<QLabel*>("lblResult")->text(), "復元が完了しました");
    // After restoring into another folder, the change-data-path box is checked and enabled.
    // Closing with it set moves DataFolder to the new folder and writes it as BASE DataPath in
    // Zelmot215.ini.
    EXPECT_TRUE(wizard.chkChangeDataPath->isChecked());
    EXPECT_TRUE(wizard.chkChangeDataPath->isEnabled());

    wizard.btnClose->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(wizard.GetChangeDataPath());
    EXPECT_EQ(programState().DataFolder, path("New/"));
    EXPECT_EQ(toWide(IniFile(programState().SettingsFolder + "Zelmot215.ini")
                         .ReadString("BASE", "DataPath", {})),
              path("New/"));
}

TEST_F(BackupWizardsTest, ARestoreStopsWhenAWindowRefusesToClose) {
    writeFile(path("Backup/Adrs/Home/Adrs.DB"), tableBytes("home book"));
    // The second constructor argument asks the data windows to close. Here it returns false, so
    // after the Yes the page stays on confirmation and nothing is copied into Data2.
    TRestoreData wizard(nullptr, [] { return false; });
    wizard.edtSrc->setText(path("Backup"));
    wizard.rbSelectDataPath->click();
    wizard.edtDest->setText(path("Data2"));
    // Data2 already exists, so only the confirmation question is scripted.
    ASSERT_TRUE(QDir().mkpath(path("Data2")));
    wizard.btnNext->click();
    boxes.expect("バックアップデータの復元を行います  \r\nよろしいですか？  ",
                 MessageBoxResult::Yes);
    wizard.btnRestore->click();
    EXPECT_EQ(wizard.pgctlRestore->currentIndex(), 1);
    EXPECT_FALSE(QFile::exists(path("Data2/Adrs")));
}

TEST_F(BackupWizardsTest, ABackupFolderWithNothingToRestoreIsRefused) {
    // The only book folder has no table, so the folder holds nothing to restore and is refused on
    // the first page.
    ASSERT_TRUE(QDir().mkpath(path("Empty/Adrs/NoTable")));
    TRestoreData wizard;
    wizard.edtSrc->setText(path("Empty"));
    boxes.expect("復元元フォルダーには復元するデータがありません  ");
    wizard.btnNext->click();
    EXPECT_EQ(wizard.pgctlRestore->currentIndex(), 0);
}

TEST_F(BackupWizardsTest, TheRestoreReportListsEveryItemItDidNotRestore) {
    writeFile(path("Backup/Adrs/Home/Adrs.DB"), tableBytes("home book"));
    // Cut's table is cut to 100 bytes, Boxed's table and one layout entry are folders, and History
    // is a link to a folder outside the backup.
    writeFile(path("Backup/Adrs/Cut/Adrs.DB"), tableBytes("cut book").left(100));
    ASSERT_TRUE(QDir().mkpath(path("Backup/Adrs/Boxed/Adrs.DB")));
    writeFile(path("Backup/Layout/x.gpl"), "layout");
    ASSERT_TRUE(QDir().mkpath(path("Backup/Layout/dir.gpl")));
    writeFile(path("Elsewhere/secret.mtd"), "outside");
    std::filesystem::create_symlink(path("Elsewhere").toStdString(),
                                    path("Backup/History").toStdString());
    writeFile(path("Elsewhere/Honor.mtd"), "outside");
    TRestoreData wizard;
    wizard.edtSrc->setText(path("Backup"));
    wizard.rbSelectDataPath->click();
    wizard.edtDest->setText(path("New"));
    wizard.btnNext->click();
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 1);
    restoreIntoNewFolder(wizard);
    ASSERT_EQ(wizard.pgctlRestore->currentIndex(), 2);
    saveScreenshot(wizard, "restore_damaged_set_result");
    QStringList lines;
    for (int i = 0; i < wizard.lvResult->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = wizard.lvResult->topLevelItem(i);
        lines << item->text(0) + " " + item->text(1) + " " + item->text(2);
    }
    EXPECT_EQ(wizard.findChild<QLabel*>("lblResult")->text(), "復元できなかったファイルがあります");
    // Rows come in name order. Both damaged books fail, the layout row is marked partly failed
    // beside the good x.gpl, and the honorific file reached through the linked History is reported
    // failed and is not written.
    EXPECT_EQ(lines, (QStringList{"アドレス帳： Boxed × コピー失敗",
                                  "アドレス帳： Cut × コピー失敗", "アドレス帳： Home ○ ",
                                  "宛名ファイル △ 一部失敗", "敬称ファイル × コピー失敗"}));
    EXPECT_EQ(readFile(path("New/Adrs/Home/Adrs.DB")), tableBytes("home book"));
    EXPECT_FALSE(QFile::exists(path("New/History/Honor.mtd")));
}
