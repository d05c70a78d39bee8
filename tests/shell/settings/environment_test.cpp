/*
 * Drives the environment settings dialog through its real widgets and checks what OK, Cancel and
 * the side buttons do to the shared program state, the settings INI file and the files in the
 * settings folder. Each test opens a fresh dialog through the fixture's open helper, which passes
 * the data-folder switch steps that the main window would supply. The fixture's machine lays out
 * the folders under base. Message boxes, colour dialogs and modal sub-dialogs are answered by
 * scripted objects, which must be set up before the click that raises them. The tests check that
 * OK either applies and saves every change, or, on a refusal, applies and saves none of them.
 */
#include "shell/settings/environment.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/unkept_characters.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/table_definitions.h"
#include "phonesearch/hdd_install.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"
#include "platform/table/table.h"
#include "shell/addresslist/address_list.h"
#include "shell/books/address_select.h"
#include "shell/narrowing/narrow_condition.h"
#include "shell/settings/settings_loader.h"
#include "tests/shell/settings/environment_machine.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include "tests/support/sample_text.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Turns the UTF-8 message constants of the rules into QString, so they compare with what the
// scripted message boxes record.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Returns the whole file, or an empty array when it cannot be opened, so an unreadable settings
// file and an empty one compare alike.
QByteArray readSettingsBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Members initialise in declaration order, so machine has prepared the folders and settings before
// base is copied from it.
class EnvironmentForm : public testing::Test {
protected:
    // Shows the dialog so that visibility and focus checks hold; steps default to empty, so no
    // folder-switch callback runs.
    std::unique_ptr<TEnvironment> open(DataFolderSwitchSteps steps = {}) {
        auto dialog = std::make_unique<TEnvironment>(nullptr, std::move(steps));
        dialog->show();
        return dialog;
    }

    EnvironmentMachine machine;
    const QString base = machine.base;
};

} // namespace

TEST_F(EnvironmentForm, OkRefusesWhatCannotServeAndAppliesNothing) {
    struct Case {
        const char* name;
        std::function<void(TEnvironment&)> prepare;
        const char* message;
        int answer;
        QString folderAfter; // a folder that must not exist afterwards, or empty
    };
    // Its parent base/new does not exist either, so creating this folder takes more than one
    // level.
    const QString missing = base + "/new/data";
    // A plain file named plain makes base/plain/x impossible to create as a folder, which the last
    // case relies on.
    QFile file(base + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Each case must be refused before anything is applied, and its expected box is answered with
    // answer. A null message means the create question is answered Yes and the creation then
    // fails.
    const Case cases[] = {
        {"no region",
         [](TEnvironment& d) {
             for (QCheckBox* box : d.AreaBoxes)
                 box->setChecked(false);
         },
         TEnvironmentRules::NoRegionMessage,
         MessageBoxResult::Ok,
         {}},
        {"empty",
         [](TEnvironment& d) { d.cbxDataPath->setEditText("  "); },
         TEnvironmentRules::EmptyFolderMessage,
         MessageBoxResult::Ok,
         {}},
        {"relative",
         [](TEnvironment& d) { d.cbxDataPath->setEditText("data/x"); },
         TEnvironmentRules::InvalidFolderMessage,
         MessageBoxResult::Ok,
         {}},
        {"optical",
         [&](TEnvironment& d) { d.cbxDataPath->setEditText(base + "/disc/data"); },
         TEnvironmentRules::DriveTypeMessage,
         MessageBoxResult::Ok,
         {}},
        {"network",
         [&](TEnvironment& d) { d.cbxDataPath->setEditText(base + "/share/data"); },
         TEnvironmentRules::DriveTypeMessage,
         MessageBoxResult::Ok,
         {}},
        {"missing, No", [&](TEnvironment& d) { d.cbxDataPath->setEditText(missing); },
         TEnvironmentRules::CreateFolderQuestion, MessageBoxResult::No, missing},
        {"not creatable", [&](TEnvironment& d) { d.cbxDataPath->setEditText(base + "/plain/x"); },
         nullptr, MessageBoxResult::Yes, base + "/plain/x"},
    };
    // After each case the dialog must still show its first page, the data folder must stay
    // base/data/ with region 0 on, no change flag may be set, and every box must carry the
    // program's title caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open();
        c.prepare(*dialog);
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(text(c.message), c.answer);
        else
            boxes.expect(text(TEnvironmentRules::CreateFolderQuestion), MessageBoxResult::Yes)
                .expect(text(TEnvironmentRules::CreateFolderFailedMessage));
        // A real click on btnSet, so the refusal is tested through the button the way the user
        // presses it.
        QTest::mouseClick(dialog->btnSet, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->pgctlEnv->currentIndex(), 0);
        EXPECT_EQ(programState().DataFolder, base + "/data/");
        EXPECT_TRUE(programState().RegionUse[0]);
        EXPECT_FALSE(dialog->DataFolderChanged || dialog->AreasChanged);
        if (!c.folderAfter.isEmpty()) {
            EXPECT_FALSE(QFileInfo(c.folderAfter).isDir());
        }
        for (const MessageBoxRequest& request : boxes.requests())
            EXPECT_EQ(request.caption, "Moxtiel2017 Ver.21.5");
        // Rejecting closes this case's dialog, and the unique_ptr destroys it before the next case
        // opens its own.
        dialog->reject();
    }
    // A refusal for no region also puts focus on the first region box, where the message points
    // the user.
    auto noRegion = open();
    for (QCheckBox* box : noRegion->AreaBoxes)
        box->setChecked(false);
    ScriptedMessageBoxes boxes;
    boxes.expect(text(TEnvironmentRules::NoRegionMessage));
    noRegion->btnSetClick();
    EXPECT_EQ(noRegion->focusWidget(), noRegion->AreaBoxes[0]);
}

TEST_F(EnvironmentForm, AMissingFolderIsCreatedOnYesAndBecomesTheDataFolder) {
    auto dialog = open();
    const QString missing = base + "/new/data";
    // Trailing spaces are trimmed, so the folder is made and stored without them, with a slash
    // added.
    dialog->cbxDataPath->setEditText(missing + "  ");
    ScriptedMessageBoxes boxes;
    boxes.expect(text(TEnvironmentRules::CreateFolderQuestion), MessageBoxResult::Yes);
    dialog->btnSetClick();
    // Creating the folder also switches to it. The layout folder follows, the book name falls back
    // to アドレス, the new folder heads the history and the BASE keys are written at once.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_TRUE(dialog->DataFolderChanged);
    EXPECT_EQ(programState().DataFolder, missing + "/");
    EXPECT_EQ(programState().LayoutFolder, missing + "/Layout/");
    EXPECT_EQ(toWide(programState().AdrsName), "アドレス");
    EXPECT_EQ(dialog->DataPathHistory().value(0), missing + "/");
    const IniFile ini(programSettingsFile());
    EXPECT_EQ(toWide(ini.ReadString("BASE", "DataPath", {})), missing + "/");
    EXPECT_EQ(toWide(ini.ReadString("BASE", "AdrsName", {})), "アドレス");
    // The history reaches ENVIRONMENT/DataPath1 only when the dialog is destroyed, so it is read
    // back after the reset.
    dialog.reset();
    EXPECT_EQ(toWide(IniFile(programSettingsFile()).ReadString("ENVIRONMENT", "DataPath1", {})),
              missing + "/");
}

TEST_F(EnvironmentForm, AnEmptyMyNumberCaptionIsExplainedAndOkGoesOn) {
    auto dialog = open();
    // An empty label only draws an explanation; OK still accepts and stores the empty label.
    dialog->cbxMyNumberLabel->setEditText(QString());
    ScriptedMessageBoxes boxes;
    boxes.expect(text(TEnvironmentRules::EmptyLabelMessage));
    dialog->btnSetClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->MyNumberChanged);
    EXPECT_TRUE(programState().MyNumberLabel.empty());
}

// The data folder is kept in CP932, where "?" would name another folder: a character it lacks is
// refused and named. The My Number label asks about one, as the record editor does.
TEST_F(EnvironmentForm, ACharacterShiftJisLacksIsRefusedInTheFolderAndAskedAboutInTheLabel) {
    auto dialog = open();
    // 𠮷 is outside Shift JIS. OK names it with its code point, keeps the dialog on the first page
    // with that character selected, and creates no folder.
    dialog->cbxDataPath->setEditText(base + "/𠮷/data");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(
            "データの保存先に「𠮷」（U+20BB7）は使えません  \r\nシフトJISにない文字のため、"
            "保存できません  ");
        dialog->btnSetClick();
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->pgctlEnv->currentIndex(), 0);
    EXPECT_EQ(dialog->cbxDataPath->lineEdit()->selectedText(), "𠮷");
    EXPECT_FALSE(QFileInfo::exists(base + "/𠮷"));
    EXPECT_EQ(programState().DataFolder, base + "/data/");

    dialog->cbxDataPath->setEditText(base + "/data");
    dialog->cbxMyNumberLabel->setEditText("𠮷番号");
    // Leaving the label field keeps the character as typed; the question about it comes only at
    // OK.
    dialog->cbxMyNumberLabelExit();
    EXPECT_EQ(dialog->cbxMyNumberLabel->currentText(), "𠮷番号");
    // The question lists the field 表示名 with its character under the caption 設定.
    const QString question = UnkeptCharactersQuestion({{"表示名", {"𠮷"}}}, "設定");
    {
        ScriptedMessageBoxes boxes;
        // No keeps the dialog open, moves to the My Number page with the character selected, and
        // leaves the stored label alone.
        boxes.expect(question, MessageBoxResult::No);
        dialog->btnSetClick();
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->pgctlEnv->currentWidget(), dialog->tabstMyNumber);
    EXPECT_EQ(dialog->cbxMyNumberLabel->lineEdit()->selectedText(), "𠮷");
    EXPECT_NE(toWide(programState().MyNumberLabel), "?番号");
    {
        ScriptedMessageBoxes boxes;
        // Yes accepts and stores the label with the character replaced by ?, since CP932 cannot
        // hold it.
        boxes.expect(question, MessageBoxResult::Yes);
        dialog->btnSetClick();
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(toWide(programState().MyNumberLabel), "?番号");
}

// A missing folder is made only once nothing that waits for the user can stop OK any more: No
// to the label's question or a sub-window that stays open leaves no folder behind.
TEST_F(EnvironmentForm, AMissingFolderIsMadeOnlyAfterEveryQuestionOkWaitsFor) {
    // labelAnswer answers the label question; subWindowsClose is what the CloseSubWindows step
    // reports.
    struct Case {
        const char* name;
        int labelAnswer;
        bool subWindowsClose;
    };
    const Case cases[] = {
        {"No to the label", MessageBoxResult::No, true},
        {"a sub-window stays open", MessageBoxResult::Yes, false},
        {"all answered", MessageBoxResult::Yes, true},
    };
    const QString missing = base + "/new/data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolderSwitchSteps steps;
        // The step reports whether the window's sub-windows closed; false means one of them stays
        // open.
        steps.CloseSubWindows = [&] { return c.subWindowsClose; };
        auto dialog = open(steps);
        dialog->cbxDataPath->setEditText(missing);
        dialog->cbxMyNumberLabel->setEditText("𠮷番号");
        ScriptedMessageBoxes boxes;
        // The create question comes first and the label question second. Even so, the folder may
        // exist only after both are answered and the sub-windows have let OK through.
        boxes.expect(text(TEnvironmentRules::CreateFolderQuestion), MessageBoxResult::Yes)
            .expect(UnkeptCharactersQuestion({{"表示名", {"𠮷"}}}, "設定"), c.labelAnswer);
        QTest::mouseClick(dialog->btnSet, Qt::LeftButton);
        // Only Yes together with closing sub-windows finishes OK. Otherwise neither base/new/data
        // nor base/new is left behind, and the data folder stays base/data/.
        const bool done = c.labelAnswer == MessageBoxResult::Yes && c.subWindowsClose;
        EXPECT_EQ(dialog->result(), done ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(QFileInfo(missing).isDir(), done);
        EXPECT_EQ(QFileInfo(base + "/new").exists(), done);
        EXPECT_EQ(programState().DataFolder, done ? missing + "/" : base + "/data/");
        // Both questions are asked in every case, so a No or an open sub-window never cuts the
        // label question short.
        EXPECT_EQ(boxes.requests().size(), 2u);
    }
}

TEST_F(EnvironmentForm, ADataFolderSwitchAsksTheWindowFirstAndARefusalAppliesNothing) {
    // base/other exists, so no create question comes and the switch goes straight to the steps.
    QDir().mkpath(base + "/other");
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        QStringList calls;
        DataFolderSwitchSteps steps;
        // Each step records itself in calls to show the order. The list-settings step also records
        // the data folder in force when it runs.
        steps.SaveSearchConditions = [&] { calls << "conditions"; };
        steps.CloseSubWindows = [&] {
            calls << "close";
            return closes;
        };
        steps.SaveListSettings = [&] { calls << "list settings:" + programState().DataFolder; };
        auto dialog = open(steps);
        // Region 2 is turned off as well, so a refusal can be seen to leave the regions untouched
        // too.
        dialog->AreaBoxes[2]->setChecked(false);
        dialog->cbxDataPath->setEditText(base + "/other");
        dialog->btnSetClick();
        // When the window refuses to close, the steps stop after close. List settings are not
        // saved, nothing from the dialog is applied, and the dialog stays open.
        if (!closes) {
            EXPECT_EQ(calls, QStringList({"conditions", "close"}));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(programState().DataFolder, base + "/data/");
            EXPECT_TRUE(programState().RegionUse[2]);
            EXPECT_EQ(toWide(programState().AdrsName), "仕事");
            EXPECT_FALSE(dialog->DataFolderChanged);
            dialog->reject();
            continue;
        }
        // When the window closes, list settings are saved while the data folder is still
        // base/data/, that is, before the switch. Both the folder change and the area change are
        // flagged.
        EXPECT_EQ(calls, QStringList({"conditions", "close", "list settings:" + base + "/data/"}));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->DataFolderChanged);
        EXPECT_TRUE(dialog->AreasChanged);
        EXPECT_EQ(programState().DataFolder, base + "/other/");
    }
}

TEST_F(EnvironmentForm, TheSameFolderTypedAgainIsNoSwitch) {
    auto dialog = open();
    // base//data/ names the current folder base/data/, so OK applies without a switch and the book
    // name 仕事 is kept.
    dialog->cbxDataPath->setEditText(base + "//data/");
    dialog->btnSetClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->DataFolderChanged);
    EXPECT_EQ(toWide(programState().AdrsName), "仕事");
}

TEST_F(EnvironmentForm, HistoryCountKeys) {
    auto dialog = open();
    // Makes the dialog the active window, so focus moves caused by Return can be read from
    // QApplication.
    QApplication::setActiveWindow(dialog.get());
    // Tree item 1 shows the page with the history count field.
    dialog->tvEnv->setCurrentItem(dialog->tvEnv->topLevelItem(1));
    QLineEdit* edit = dialog->edtHisCount;
    auto typeAndEnter = [&](const QString& typed) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // 31 is out of range: the field goes back to the previous 10 and focus leaves it.
    typeAndEnter("31");
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(dialog->HisCountPosition(), 10);
    EXPECT_NE(QApplication::focusWidget(), edit);

    // A valid 12 is taken on the first Return, which keeps focus; a second Return moves focus on.
    typeAndEnter("12");
    EXPECT_EQ(dialog->HisCountPosition(), 12);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), edit);

    // 0 is accepted as the lower end of the range.
    typeAndEnter("0");
    EXPECT_EQ(dialog->HisCountPosition(), 0);

    // Paging up from 25 stops at 30 and a further Up stays there; paging down from 5 stops at 0.
    // Together these show the range runs from 0 to 30.
    typeAndEnter("25");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "30");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(dialog->HisCountPosition(), 30);
    typeAndEnter("5");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(dialog->HisCountPosition(), 0);

    // OK stores the last value, 0, and flags the change.
    dialog->btnSetClick();
    EXPECT_TRUE(dialog->HistoryCountChanged);
    EXPECT_EQ(programState().HistoryCount, 0);
}

TEST_F(EnvironmentForm, TheMapPageNamesTheMapProgramsThisMachineHas) {
    {
        // With no map program registered, only the online map is named.
        auto dialog = open();
        EXPECT_EQ(dialog->lblMapPresent->text(), "このパソコンで使える地図ソフト：Google マップ");
    }
    // Creates a file at the path the test registry maps this key to, so the machine appears to
    // have that map program installed.
    const QString key = registryKeyFilePath(RegistryRoot::LocalMachine,
                                            "SOFTWARE\\Increment P Corporation\\MapFan\\4.0");
    QDir().mkpath(QFileInfo(key).path());
    QFile(key).open(QIODevice::WriteOnly);
    auto dialog = open();
    EXPECT_EQ(dialog->lblMapPresent->text(),
              "このパソコンで使える地図ソフト：MapFanⅣ/Ⅴ、Google マップ");
    // Tree item 3 is the linking page, shown for the screenshot.
    dialog->tvEnv->setCurrentItem(dialog->tvEnv->topLevelItem(3)); // 連携
    saveScreenshot(*dialog, "TEnvironment-maps");
}

TEST_F(EnvironmentForm, MapMethodsFollowTheProgramAndAMethodAloneSetsNoFlag) {
    auto dialog = open();
    // The stored search kind is 1. Program 10 offers only search by address (住所から検索), so choosing
    // it moves the kind to index 0.
    EXPECT_EQ(dialog->cbxMapSearchKind->currentIndex(), 1);
    dialog->cbxMapSoft->setCurrentIndex(10);
    dialog->cbxMapSoftClick();
    EXPECT_EQ(dialog->cbxMapSearchKind->currentIndex(), 0);
    EXPECT_EQ(dialog->cbxMapSearchKind->currentText(), "住所から検索");
    // Going back to program 0 keeps kind 0. The program is unchanged, so no change is flagged, yet
    // the new kind is still saved.
    dialog->cbxMapSoft->setCurrentIndex(0);
    dialog->cbxMapSoftClick();
    dialog->btnSetClick();
    EXPECT_FALSE(dialog->CooperateChanged);
    EXPECT_EQ(programState().MapSearchKind, 0);
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("COOPERATE", "MapSearchKind", -1), 0);

    // With program 5 and kind 1 stored, choosing program 0 keeps kind 1 but flags a change,
    // because the program differs.
    programState().MapProgram = 5;
    programState().MapSearchKind = 1;
    auto again = open();
    again->cbxMapSoft->setCurrentIndex(0);
    again->cbxMapSoftClick();
    EXPECT_EQ(again->cbxMapSearchKind->currentIndex(), 1);
    again->btnSetClick();
    EXPECT_TRUE(again->CooperateChanged);
}

TEST_F(EnvironmentForm, TheFirstPageIsTheStoredOneWithinRange) {
    IniFile ini(programSettingsFile());
    // A stored 7 is out of range and falls back to page 0, while 3 and 6 are shown as stored.
    // Child 0 of tree item 1 shows page 2, and that page is stored once the dialog is destroyed,
    // even after Cancel.
    for (const auto& [stored, shown] : {std::pair{7, 0}, std::pair{3, 3}, std::pair{6, 6}}) {
        ini.WriteInteger("ENVIRONMENT", "InitTab", stored);
        auto dialog = open();
        EXPECT_EQ(dialog->pgctlEnv->currentIndex(), shown) << stored;
        dialog->tvEnv->setCurrentItem(dialog->tvEnv->topLevelItem(1)->child(0));
        EXPECT_EQ(dialog->pgctlEnv->currentIndex(), 2);
        dialog->reject();
        dialog.reset();
        EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("ENVIRONMENT", "InitTab", -1), 2);
    }
}

TEST_F(EnvironmentForm, SharedMyNumberStatusAndSaving) {
    auto dialog = open();
    // An eleven-digit number is marked with the invalid colour and counted, yet OK still saves it,
    // encrypted with the field key, into the My Number file.
    dialog->edtMyNumber->setText("12345678901");
    EXPECT_EQ(dialog->edtMyNumber->palette().color(QPalette::Base),
              colorFromColorRef(TEnvironmentRules::InvalidMyNumberColor));
    EXPECT_FALSE(dialog->lblMyNumberCount->isHidden());
    EXPECT_EQ(dialog->lblMyNumberCount->text(), "11桁");
    // A new label joins the choices: on reopening there are four, with the new one selected as the
    // fourth.
    dialog->cbxMyNumberLabel->setEditText("家族の番号");
    dialog->btnSetClick();
    EXPECT_TRUE(dialog->MyNumberChanged);
    const QString file = programState().SettingsFolder + MyNumberFileName;
    EXPECT_EQ(DecryptText(readCommonMyNumberFile(file), FieldKeyText()),
              AnsiString::fromAscii("12345678901"));

    auto reopened = open();
    EXPECT_EQ(reopened->cbxMyNumberLabel->count(), 4);
    EXPECT_EQ(reopened->cbxMyNumberLabel->currentIndex(), 3);
    EXPECT_EQ(reopened->edtMyNumber->text(), "12345678901");
    // Clearing the number hides the count, and OK then removes the file.
    reopened->edtMyNumber->clear();
    EXPECT_TRUE(reopened->lblMyNumberCount->isHidden());
    reopened->btnSetClick();
    EXPECT_FALSE(QFile::exists(file));
}

// A full disc: the settings file keeps its old bytes, the program its old settings, and the
// dialog stays open to try again.
TEST_F(EnvironmentForm, SettingsTheDiscRefusesAreReportedAndNeitherSavedNorApplied) {
    const QString settingsFile = programState().SettingsFolder + SettingsFileName;
    const QString myNumberFile = programState().SettingsFolder + MyNumberFileName;
    const QByteArray before = readSettingsBytes(settingsFile);
    // before must not be empty, or an unchanged file could not be told apart from one that was
    // never written.
    ASSERT_FALSE(before.isEmpty());
    const bool splash = programState().ShowSplash;
    auto dialog = open();
    dialog->chkViewSplash->setChecked(!splash);
    dialog->edtMyNumber->setText("12345678901");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(SaveFailedMessage);
        // While full lives, no byte can be written. OK reports a stop-flagged failure and keeps
        // the dialog open, the old file bytes and the old state. After the block ends, a second OK
        // saves both files.
        const FileSizeLimit full(0);
        dialog->btnSetClick();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(readSettingsBytes(settingsFile), before);
    EXPECT_FALSE(QFile::exists(myNumberFile));
    EXPECT_EQ(programState().ShowSplash, splash);
    EXPECT_TRUE(programState().CommonMyNumber.empty());

    dialog->btnSetClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(IniFile(settingsFile).ReadBool("OPERATION", "ViewSplash", splash), !splash);
    EXPECT_TRUE(QFile::exists(myNumberFile));
}

TEST_F(EnvironmentForm, ALockedMyNumberShowsStarsAndOkKeepsIt) {
    ProgramState& state = programState();
    // An admin password with admin mode off locks the shared number: it shows as stars, is
    // read-only, and the second message is shown.
    state.AdminPassword = EncryptText(AnsiString::fromAscii("admin"), AdminKeyText());
    state.CommonMyNumber = EncryptText(AnsiString::fromAscii("123456789012"), FieldKeyText());
    auto dialog = open();
    EXPECT_EQ(dialog->edtMyNumber->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog->edtMyNumber->isReadOnly());
    EXPECT_FALSE(dialog->lblMyNumberMsg2->isHidden());
    const AnsiString stored = state.CommonMyNumber;
    // OK leaves the stored encrypted number as it was and writes those same bytes to the file.
    dialog->btnSetClick();
    EXPECT_FALSE(dialog->MyNumberChanged);
    EXPECT_EQ(state.CommonMyNumber, stored);
    EXPECT_EQ(readCommonMyNumberFile(state.SettingsFolder + MyNumberFileName), stored);

    // In admin mode the number shows in clear and the message is hidden.
    state.AdminMode = true;
    auto unlocked = open();
    EXPECT_EQ(unlocked->edtMyNumber->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(unlocked->lblMyNumberMsg2->isHidden());
}

TEST_F(EnvironmentForm, CancelAfterTheColourDialogKeepsTheOldTintAndTheNewCustomColours) {
    auto dialog = open();
    dialog->chkBGPaint->setChecked(true);
    ASSERT_TRUE(dialog->bbtnBGColor->isEnabled());
    // The first answer picks 0x000000FF and sets custom slot 4. The colour dialog must open on the
    // current tint 0x00FFEEDD at a given position.
    CustomColors custom{};
    custom[4] = 0x00123456;
    ScriptedColorDialogs colors;
    colors.answer(ColorDialogAnswer{0x000000FF, custom});
    QTest::mouseClick(dialog->bbtnBGColor, Qt::LeftButton);
    EXPECT_EQ(dialog->SwatchColor(), 0x000000FFu);
    ASSERT_EQ(colors.requests().size(), 1u);
    EXPECT_EQ(colors.requests()[0].color, 0x00FFEEDDu);
    EXPECT_TRUE(colors.requests()[0].position.has_value());
    CustomColors other{};
    other[4] = 0x00ABCDEF;
    // The second answer is a Cancel carrying other custom colours; neither the swatch nor the
    // saved custom colours change.
    colors.answer(ColorDialogAnswer{std::nullopt, other});
    QTest::mouseClick(dialog->bbtnBGColor, Qt::LeftButton);
    EXPECT_EQ(readCustomColors(programState().SettingsFolder)[4], 0x00123456u)
        << "the colour dialog's Cancel writes nothing";
    EXPECT_EQ(dialog->SwatchColor(), 0x000000FFu);
    // Cancelling the environment dialog keeps the old list tint, while the custom colours the
    // colour dialog accepted stay saved.
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(programState().ListBackgroundColor, 0x00FFEEDDu);
    EXPECT_EQ(readCustomColors(programState().SettingsFolder)[4], 0x00123456u);

    auto again = open();
    again->chkBGPaint->setChecked(true);
    // Reset followed by OK stores the default tint, written to VIEW/BGColor as 0xDFFFEF.
    QTest::mouseClick(again->bbtnResetColor, Qt::LeftButton);
    again->btnSetClick();
    EXPECT_TRUE(again->ListColorChanged);
    EXPECT_EQ(programState().ListBackgroundColor, TEnvironmentRules::DefaultListColor);
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("VIEW", "BGColor", 0), 0xDFFFEF);
}

TEST_F(EnvironmentForm, DriveListAndItsRefresh) {
    auto dialog = open();
    // The fixture's machine has one optical drive, listed with its volume label in brackets.
    ASSERT_EQ(dialog->cbxDrive->count(), 1);
    EXPECT_EQ(dialog->cbxDrive->currentText(), base + "/disc [ZELMOT215]");
    // Replaces the volumes with a single fixed one, so the refresh reports that there is no
    // optical drive and empties the list.
    FixedVolumes none({{"/", VolumeKind::Fixed, ""}});
    ScriptedMessageBoxes boxes;
    boxes.expect(text(TEnvironmentRules::NoOpticalDriveMessage));
    dialog->bbtnDriveUpdateClick();
    EXPECT_EQ(dialog->cbxDrive->count(), 0);
}

TEST_F(EnvironmentForm, AnUpdateCheckThatCannotConnectIsReportedAsAFailure) {
    // Listens on a free local port only to learn its number, then closes it, so the update check
    // meets a refused connection.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    programState().UpdateHost = toAnsi("127.0.0.1:" + QString::number(probe.serverPort()));
    probe.close();
    auto dialog = open();
    ScriptedMessageBoxes boxes;
    boxes.expect("アップデートの確認がおこなえません  \r\n\r\n接続できませんでした  (1503)  "
                 "\r\n\r\n次の内容を確認をしてみてください  \r\n・インターネットに接続できる状態か"
                 "  \r\n・セキュリティソフトなどで接続の制限をかけていないか  ");
    // The failure is reported, the program is not asked to end, and the dialog stays open.
    QTest::mouseClick(dialog->bbtnUpdate, Qt::LeftButton);
    EXPECT_FALSE(dialog->MustTerminate);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EnvironmentForm, TheInstallerOpensOverTheDialogAndCopiesARegionFromTheDisc) {
    // Uses the sample disc beside the binary folder; its Dt03 folder is the region that gets
    // copied.
    const QString disc = QDir::cleanPath(qEnvironmentVariable("ZELMOT_BIN_DIR") + "/../disc");
    ASSERT_TRUE(QFileInfo(disc + "/Zelmot215/Dt03").isDir());
    // The base folder is a large fixed disk and the sample disc an optical volume with the
    // expected label.
    FixedVolumes machine({{base, VolumeKind::Fixed, "", 4096, std::int64_t(1) << 40},
                          {disc, VolumeKind::Optical, "ZELMOT215", 2048, 0}});
    ProgramState& state = programState();
    state.DriveList[0] = disc;
    state.PhoneBookRoot = disc;
    auto dialog = open();
    ScriptedMessageBoxes boxes;
    boxes
        .expect("選択した地域の電話帳データをハードディスクにインストールします  \r\n"
                "よろしいですか？  ",
                MessageBoxResult::Yes)
        .expect("電話帳データのインストールが完了しました  \r\n\r\n");
    // Runs once the installer goes modal. The installer must sit over the dialog; ticking 東京都,
    // installing and closing it produce the two scripted boxes.
    const WhenModal<THDDInstall> install([&](THDDInstall& installer) {
        EXPECT_EQ(installer.parentWidget(), dialog.get());
        for (int row = 0; row < installer.lvInstArea->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = installer.lvInstArea->topLevelItem(row);
            if (item->text(0) == "東京都")
                item->setCheckState(0, Qt::Checked);
        }
        saveScreenshot(installer, "THDDInstall-from-TEnvironment");
        installer.bbtnInstall->click();
        installer.btnClose->click();
    });
    QTest::mouseClick(dialog->bbtnHDDInstall, Qt::LeftButton);
    // Region 2 is then marked as installed on the hard disk in the settings folder, with eleven
    // files and the install info file.
    EXPECT_TRUE(state.AreaOnHdd[2]);
    EXPECT_EQ(state.AreaHddFolder[2], state.SettingsFolder);
    EXPECT_EQ(QDir(state.SettingsFolder + "Dt03").entryList(QDir::Files).size(), 11);
    EXPECT_TRUE(QFileInfo::exists(state.SettingsFolder + "Zelmot215.hdi"));
    EXPECT_TRUE(dialog->isVisible());
}

// The dialog opens on its first page; the tree's sixth entry shows the My Number page, where
// an eleven-digit number is marked and counted.
TEST_F(EnvironmentForm, TheTreeChoosesThePageShown) {
    auto dialog = open();
    // The dialog opens with the first tree item and page 0 current, and that page is actually
    // visible.
    EXPECT_EQ(dialog->tvEnv->currentItem(), dialog->tvEnv->topLevelItem(0));
    EXPECT_EQ(dialog->pgctlEnv->currentIndex(), 0);
    EXPECT_TRUE(dialog->pgctlEnv->currentWidget()->isVisible());
    saveScreenshot(*dialog, "TEnvironment");
    // Tree item 5 shows the My Number page.
    dialog->tvEnv->setCurrentItem(dialog->tvEnv->topLevelItem(5));
    EXPECT_EQ(dialog->pgctlEnv->currentWidget(), dialog->tabstMyNumber);
    dialog->edtMyNumber->setText("12345678901");
    EXPECT_TRUE(dialog->edtMyNumber->isVisible());
    EXPECT_TRUE(dialog->lblMyNumberCount->isVisible());
    EXPECT_EQ(dialog->lblMyNumberCount->text(), "11桁");
    saveScreenshot(*dialog, "TEnvironment-MyNumber");
}

TEST_F(EnvironmentForm, ADataFolderSwitchFromTheWindowOpensABookOfTheNewFolder) {
    ProgramState& state = programState();
    // The old folder holds two books with Book1 open; the new folder holds only the book Neu, with
    // an address table.
    for (const char* book : {"Book1", "Book2"}) {
        QDir().mkpath(state.AdrsFolder + book);
        state.AddressBooks.push_back({AnsiString::fromAscii(book), AnsiString::fromAscii(book)});
    }
    state.AdrsName = AnsiString::fromAscii("Book1");
    const QString other = base + "/other/";
    QDir().mkpath(other + "Adrs/Neu");
    Table::create(other + "Adrs/Neu/Adrs.DB", AdrsTableSchema());
    // The window uses the global module and window pointers. The module pointer is cleared after
    // the window's scope, since module ends right after.
    TDMZelmot215 module;
    DMZelmot215 = &module;
    {
        TOpenBook book;
        TAddressList window(book);
        AddressList = &window;
        window.show();
        // Delivers the window's posted start-up events before the dialog is opened from it.
        QCoreApplication::sendPostedEvents(&window);
        // Each folder keeps its own narrowing conditions.
        const TNarrowCondition oldCondition{
            0, NarrowKind::Text, AnsiString::fromAscii("OLD"), 0, 0, 0, false};
        const TNarrowCondition newCondition{9, NarrowKind::Choice, {}, 1, 0, -1, true};
        // The window holds the old folder's condition, and the new folder's condition sits in its
        // search list file.
        window.NarrowConditions = {oldCondition};
        ASSERT_TRUE(WriteSearchList(other + SearchListFileName, {{newCondition}, false}));
        // When the environment dialog goes modal it switches to other and presses OK. The book
        // chooser that follows is offered アドレス and accepted.
        const WhenModal<TEnvironment> environment([&](TEnvironment& dialog) {
            dialog.cbxDataPath->setEditText(other);
            dialog.btnSet->click();
        });
        const WhenModal<TAddressSelect> chooser([&](TAddressSelect& select) {
            EXPECT_EQ(toWide(select.rules().BookName), "アドレス");
            select.btnOk->click();
        });
        // After the switch the folder, the book list and the open book all come from other, the
        // title names Neu, and the table opens there.
        window.actEnvironment->trigger();
        EXPECT_EQ(state.DataFolder, other);
        EXPECT_EQ(state.AdrsFolder, other + "Adrs/");
        ASSERT_EQ(state.AddressBooks.size(), 1u);
        EXPECT_EQ(toWide(state.AddressBooks[0].Name), "Neu");
        EXPECT_EQ(toWide(state.AdrsName), "Neu");
        EXPECT_EQ(window.windowTitle(), "Moxtiel2017 Ver.21.5 - Neu");
        ASSERT_NE(module.AdrsTable, nullptr);
        EXPECT_TRUE(module.AdrsTable->filePath().startsWith(other));
        // List settings and the old conditions went into the old folder before the switch. The new
        // folder's conditions are then loaded and active, so the status bar shows narrowing.
        EXPECT_TRUE(QFileInfo::exists(base + "/data/" + TListColumns::ListSettingsFileName))
            << "the list settings went into the old folder";
        const auto saved = ReadSearchList(base + "/data/" + SearchListFileName);
        ASSERT_TRUE(saved) << "the conditions went into the old folder";
        EXPECT_EQ(saved->Items, std::vector<TNarrowCondition>{oldCondition});
        EXPECT_EQ(window.NarrowConditions, std::vector<TNarrowCondition>{newCondition});
        EXPECT_FALSE(window.NarrowMatchAll);
        EXPECT_TRUE(window.actCancelSearch->isEnabled());
        EXPECT_EQ(window.stbarInfo[2]->text(), "絞り込み中");
    }
    DMZelmot215 = nullptr;
}
