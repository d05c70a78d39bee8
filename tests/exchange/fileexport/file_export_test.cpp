/*
 * Tests the text-file export window end to end over a three-record address book. `FileExportTest`
 * points the program's settings and data folders into the book's folder and adds the records. It
 * then opens a `TFileExport` whose list link is `FakeList`, and `compose` builds a three-entry
 * layout. Message boxes and file dialogs are scripted, so each test lists the exact questions and
 * answers in order and then checks the written file and the ini. `EncryptedFileExportTest` adds
 * the packing library folder and sends temporary files into a folder of its own, so encrypted
 * exports can be checked for leftovers.
 */
#include "exchange/fileexport/file_export.h"

#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/record_range.h"
#include "exchange/fileexport/encrypted_export.h"
#include "exchange/fileexport/file_export_password.h"
#include "platform/ini_file.h"
#include "tests/exchange/fileexport/export_fixture.h"
#include "tests/exchange/fileexport/self_extracting_restore.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Asked at the start of each export that passes the refusal checks.
const QString Confirm = "アドレス帳のデータをファイルに出力します  \r\nよろしいですか？  ";
// The questions of an export to a file named before, and to a file that exists.
QString changeTargetQuestion(const QString& target) {
    // Asked when the ini already names a target file; answering No keeps that file.
    return target + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ";
}
// Yes overwrites, No appends and Cancel stops, as the text itself says.
const QString ExistingFileQuestion =
    "既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n"
    "追加するなら「いいえ」  \r\n中止するなら「キャンセル」  \r\n"
    "を選択してください  ";
// Two target records and two written, the result of a plain export of rows 0 and 2.
const QString CompletedTwoOfTwo =
    "テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 2 件  \r\n出力件数 : 2 件  ";
// Rows 0 and 2 composed as 名前 + 敬称 and 電話番号.
const QString FirstAndThirdRows =
    "名前＋敬称,電話番号\r\n山田　一郎様,0312345670\r\n山田　三郎様,0312345672\r\n";

// The address-book window's rows over the test's book: row i shows recNos[i].
class FakeList : public TFileExportLink {
public:
    // `recNos` maps list rows to book records. `selected` holds selected row indexes in ascending
    // order, since the first and last are read from its ends.
    FakeList(Table& table, std::vector<std::int32_t> recNos, std::vector<int> selected)
        : table_(table), recNos_(std::move(recNos)), selected_(std::move(selected)) {}
    int GetRowCount() const override { return static_cast<int>(recNos_.size()); }
    int GetSelCount() const override { return static_cast<int>(selected_.size()); }
    bool IsRowSelected(int Row) const override {
        return std::find(selected_.begin(), selected_.end(), Row) != selected_.end();
    }
    // With nothing selected, both ends report -1.
    int GetFirstSelectedRow() const override { return selected_.empty() ? -1 : selected_.front(); }
    int GetLastSelectedRow() const override { return selected_.empty() ? -1 : selected_.back(); }
    // Rows outside the list give -1 instead of reading past the vector.
    std::int32_t GetRowRecNo(int Row) const override {
        return Row >= 0 && Row < GetRowCount() ? recNos_[static_cast<std::size_t>(Row)] : -1;
    }
    std::vector<TExportSender> Senders() const override { return {{1, "本社"}}; }
    // Setting `tableGone` makes the export find no book, which lets a test make writing fail
    // part-way through.
    Table* AdrsTable() const override { return tableGone ? nullptr : &table_; }

    bool tableGone = false; // the book was closed under the window

private:
    Table& table_;
    std::vector<std::int32_t> recNos_;
    std::vector<int> selected_;
};

class FileExportTest : public testing::Test {
protected:
    // Admin password and mode are reset so the protected-item rules start from "no password". Each
    // record gets a name ending 一郎, 二郎 or 三郎, the honorific 様, and a phone number 0312345670 to
    // 0312345672 by index.
    void SetUp() override {
        installShippedMachineSettings();
        ProgramState& state = programState();
        state.SettingsFolder = book.folder() + "Settings/";
        state.setDataFolder(book.folder() + "Data/");
        QDir().mkpath(state.SettingsFolder);
        QDir().mkpath(state.DataFolder);
        state.AdminPassword = AnsiString();
        state.AdminMode = false;
        for (int i = 0; i < 3; ++i)
            recNos.push_back(book.add([i](TableCursor& c) {
                adrsField(c, AdrsField::NameKanji)
                    .setString(EncodeWideText(
                        QString("山田　%1郎").arg(QStringList{"一", "二", "三"}.at(i))));
                setText(c, AdrsField::Honor, "様");
                adrsField(c, AdrsField::Tel)
                    .setString(AnsiString::fromAscii("031234567" + std::to_string(i)));
            }));
    }

    // `list` points into the link the window now owns, so it is valid only while that window
    // lives.
    std::unique_ptr<TFileExport> window(std::vector<int> selected = {0, 2}) {
        auto link = std::make_unique<FakeList>(book.table(), recNos, std::move(selected));
        list = link.get();
        return std::make_unique<TFileExport>(std::move(link));
    }

    // 名前 + 敬称 and 電話番号, plain output without hyphens.
    void compose(TFileExport& form) {
        // Puts item 23 in output row 0, then joins item 25 onto it, which places 敬称 in row 1 with
        // no column of its own. Item 3 then goes into row 2, which is the blank row after the
        // join. This gives Layout1 "23,25" and Layout2 "3".
        form.sgSource->setCurrentCell(23, 1);
        form.btnSet->click();
        form.sgDest->setCurrentCell(0, 1);
        form.sgSource->setCurrentCell(25, 1);
        form.btnAdd->click();
        form.sgDest->setCurrentCell(2, 1);
        form.sgSource->setCurrentCell(3, 1);
        form.btnSet->click();
        form.rbNormal->setChecked(true);
        form.chkEditHyphen->setChecked(false);
    }

    // Returns an empty string when the file cannot be opened.
    std::string exported(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    ExportBook book;
    std::vector<std::int32_t> recNos;
    FakeList* list = nullptr;
    // Checks that every message box raised matches the next expected text, and supplies the
    // scripted answer.
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(FileExportTest, ComposingTheOutputShowsColumnsAndEnablesTheButtons) {
    // Nothing is selected, so the selected-rows choice covers zero records.
    const auto form = window({});
    EXPECT_EQ(form->windowTitle(), "テキストファイルの出力");
    EXPECT_EQ(form->sgSource->rowCount(), ExportItemCount);
    EXPECT_EQ(form->sgDest->rowCount(), 1);
    EXPECT_FALSE(form->btnAdd->isEnabled());
    EXPECT_FALSE(form->btnExport->isEnabled());
    EXPECT_TRUE(form->rbEncrypt->isChecked());
    EXPECT_TRUE(form->chkOutHeader->isChecked());

    compose(*form);
    // Three entries plus the blank row that always waits at the end.
    ASSERT_EQ(form->sgDest->rowCount(), 4);
    EXPECT_EQ(form->sgDest->item(0, 0)->text(), "  1");
    EXPECT_EQ(form->sgDest->item(1, 0)->text(), "");
    EXPECT_EQ(form->sgDest->item(1, 1)->text(), "敬称");
    EXPECT_EQ(form->sgDest->item(2, 0)->text(), "  2");
    EXPECT_EQ(form->sgDest->currentRow(), 3);
    EXPECT_EQ(form->sgSource->currentRow(), 4); // moved on to the next item
    // Nothing selected in the list: 出力 stays disabled until another choice covers rows.
    EXPECT_EQ(form->lblDataCount->text(), "0 件");
    EXPECT_FALSE(form->btnExport->isEnabled());
    // Switching to all rows counts the list's three rows, and export becomes possible.
    form->gbDataSelect->SetDataSelect(TDataSelect::AllRows);
    EXPECT_EQ(form->lblDataCount->text(), "3 件");
    EXPECT_TRUE(form->btnExport->isEnabled());

    // Row 1 is the joined 敬称 entry.
    form->sgDest->setCurrentCell(1, 1);
    EXPECT_FALSE(form->btnUp->isEnabled()); // a joined entry never becomes first
    EXPECT_TRUE(form->btnDown->isEnabled());
    // Delete removes the joined entry, which leaves two layout entries.
    QTest::keyClick(form->sgDest, Qt::Key_Delete);
    EXPECT_EQ(form->Layout().Count(), 2);
    EXPECT_FALSE(form->chkEditTel->isEnabled());
    form->btnAllClear->click();
    EXPECT_FALSE(form->btnDelete->isEnabled());
    EXPECT_FALSE(form->btnExport->isEnabled());

    form->btnAllSet->click();
    EXPECT_EQ(form->Layout().Count(), ExportItemCount);
    form->show();
    saveScreenshot(*form, "TFileExport-all-items");
}

TEST_F(FileExportTest, EnterInTheOutputGoesToTheItems) {
    const auto form = window({});
    form->show();
    // Keyboard focus only moves inside the active window, so the window is activated first.
    QApplication::setActiveWindow(form.get());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        form->sgDest->setFocus();
        QTest::keyClick(form->sgDest, key);
        EXPECT_TRUE(form->sgSource->hasFocus()) << key;
    }
}

TEST_F(FileExportTest, ExportingTheSelectedRowsWritesTheFileAndSavesTheSettings) {
    const auto form = window({0, 2});
    compose(*form);
    const QString target = programState().DataFolder + "アドレス帳.csv";
    ScriptedFileDialogs dialogs;
    // The chosen name has no extension, and filter index 2 adds ".csv".
    dialogs.answer(FileDialogAnswer{programState().DataFolder + "アドレス帳", 2});
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(CompletedTwoOfTwo);
    form->btnExport->click();
    // The file holds the header and only the selected rows 0 and 2, in the program's ANSI
    // encoding.
    EXPECT_EQ(exported(target), toAnsi(FirstAndThirdRows).bytes());
    // The progress bar ends at the number of records written.
    EXPECT_EQ(form->pgbarExport->value(), 2);

    const IniFile ini(programSettingsFile());
    EXPECT_EQ(ini.ReadString("FILE EXPORT", "Layout1", {}).bytes(), "23,25");
    EXPECT_EQ(ini.ReadString("FILE EXPORT", "Layout2", {}).bytes(), "3");
    // The ini stores plain output as 1; the encrypted test sees 0.
    EXPECT_EQ(ini.ReadInteger("FILE EXPORT", "Type", -1), 1);
    EXPECT_EQ(toWide(ini.ReadString("FILE EXPORT", "FileNormal", {})), target);

    // A record deleted meanwhile is skipped; both counts are shown. Appending repeats the header.
    TableCursor cursor(book.table());
    // Deleting record 2 from the book leaves its row in the list. That row still counts as a
    // target but is skipped when writing, which gives "2 target, 1 written".
    ASSERT_TRUE(cursor.findKey({TableValue(recNos[2])}));
    cursor.deleteRecord();
    // No to changing the target keeps the saved file, and No to the existing-file question appends
    // to it. The header is then written again below the first export.
    boxes.expect(Confirm, MessageBoxResult::Yes)
        .expect(changeTargetQuestion(target), MessageBoxResult::No)
        .expect(ExistingFileQuestion, MessageBoxResult::No)
        .expect("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 2 件  \r\n"
                "出力件数 : 1 件  ");
    form->btnExport->click();
    EXPECT_EQ(exported(target), toAnsi(QString("名前＋敬称,電話番号\r\n山田　一郎様,0312345670\r\n"
                                               "山田　三郎様,0312345672\r\n名前＋敬称,電話番号\r\n"
                                               "山田　一郎様,0312345670\r\n"))
                                    .bytes());
}

// A file name that Shift-JIS cannot hold whole is remembered whole: the window opened again
// offers that very file, not one with "?" in its name.
TEST_F(FileExportTest, AFileNameShiftJisCannotHoldIsOfferedWholeAfterwards) {
    // 𠮷 has no Shift-JIS form.
    const QString target = programState().DataFolder + "名簿𠮷.csv";
    {
        const auto form = window({0, 2});
        compose(*form);
        ScriptedFileDialogs dialogs;
        dialogs.answer(FileDialogAnswer{programState().DataFolder + "名簿𠮷", 2});
        boxes.expect(Confirm, MessageBoxResult::Yes).expect(CompletedTwoOfTwo);
        form->btnExport->click();
    }
    ASSERT_EQ(exported(target), toAnsi(FirstAndThirdRows).bytes());
    // A new window reads the saved name back, and the change-target question must quote it whole.
    // Yes then overwrites, so the file holds one export.
    const auto form = window({0, 2});
    boxes.expect(Confirm, MessageBoxResult::Yes)
        .expect(changeTargetQuestion(target), MessageBoxResult::No)
        .expect(ExistingFileQuestion, MessageBoxResult::Yes)
        .expect(CompletedTwoOfTwo);
    form->btnExport->click();
    EXPECT_EQ(exported(target), toAnsi(FirstAndThirdRows).bytes());
}

// A name with characters that Shift-JIS cannot hold is written with "?" for each, as the file
// format has it, and the export says after its counts which records and items lost characters.
TEST_F(FileExportTest, AnExportThatCannotWriteANameWholeSaysSoAfterItsCounts) {
    TableCursor cursor(book.table());
    ASSERT_TRUE(cursor.findKey({TableValue(recNos[2])}));
    cursor.edit();
    adrsField(cursor, AdrsField::NameKanji).setString(EncodeWideText("Zoé😀三郎"));
    cursor.post();
    const auto form = window({0, 2});
    compose(*form);
    const QString target = programState().DataFolder + "アドレス帳.csv";
    ScriptedFileDialogs dialogs;
    dialogs.answer(FileDialogAnswer{programState().DataFolder + "アドレス帳", 2});
    // The loss report follows the completion message. It gives the count of records, the item name
    // and each record number.
    boxes.expect(Confirm, MessageBoxResult::Yes)
        .expect(CompletedTwoOfTwo)
        .expect(QString("次のデータにはシフトJIS（Shift-JIS）で表せない文字があったため  \r\n"
                        "その文字を「?」にして出力しました  \r\n\r\n件数 : 1 件  \r\n"
                        "項目 : 名前  \r\nレコード番号 : %1  ")
                    .arg(recNos[2]));
    form->btnExport->click();
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Exclamation);
    EXPECT_EQ(exported(target), toAnsi(QString("名前＋敬称,電話番号\r\n山田　一郎様,0312345670\r\n"
                                               "Zo??三郎様,0312345672\r\n"))
                                    .bytes());
}

// 設定保存 on a full disc says so and keeps the earlier settings file byte for byte.
TEST_F(FileExportTest, SavingTheSettingsOnAFullDiscSaysSoAndKeepsTheEarlierFile) {
    const auto form = window();
    compose(*form);
    // The first save succeeds without any message and writes the composed layout.
    form->btnSaveSettings->click();
    EXPECT_TRUE(boxes.requests().empty());
    const std::string before = exported(programSettingsFile());
    ASSERT_NE(before.find("23,25"), std::string::npos);

    // Changing the output type makes the second save differ from the first, so an unchanged file
    // shows the save did not partly happen.
    form->rbEncrypt->setChecked(true);
    boxes.expect(SaveFailedMessage);
    {
        const FileSizeLimit full(0);
        form->btnSaveSettings->click();
    }
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(exported(programSettingsFile()) == before);
}

// Each refusal appears before the confirmation and ends the export there.
TEST_F(FileExportTest, RefusalsComeBeforeAnyQuestion) {
    // The button is disabled while the list is empty; the checks hold however it is reached.
    const auto form = window({0});
    boxes.expect("出力する項目をセットしてください  ");
    form->btnExportClick();

    // Item 17 in plain output needs encryption.
    form->sgSource->setCurrentCell(17, 1); // マイナンバー
    form->btnSet->click();
    form->rbNormal->setChecked(true);
    boxes.expect("マイナンバー項目や保護メモ項目などを出力する場合  \r\n"
                 "出力タイプを「暗号化出力」にする必要があります  ");
    form->btnExportClick();

    // Once an administrator password exists, encrypted output of item 17 still needs administrator
    // mode.
    programState().AdminPassword = AnsiString::fromAscii("0A1B");
    form->rbEncrypt->setChecked(true);
    boxes.expect(
        "管理者モードでなければマイナンバー項目や  \r\n保護メモ項目などを出力できません  ");
    form->btnExportClick();
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Exclamation);

    // In administrator mode the protected item passes in encrypted output.
    programState().AdminMode = true;
    boxes.expect(Confirm, MessageBoxResult::No);
    form->btnExportClick();

    // No at the question writes nothing.
    programState().AdminPassword = AnsiString();
    // Every item is set, then the protected ones are removed. Each delete moves later rows up, so
    // deleting at the same row index reaches the next protected item in turn.
    form->rbNormal->setChecked(true);
    form->btnAllClear->click();
    form->btnAllSet->click();
    form->sgDest->setCurrentCell(17, 1);
    form->btnDelete->click(); // マイナンバー
    for (int i = 0; i < 5; ++i) {
        form->sgDest->setCurrentCell(39, 1);
        form->btnDelete->click(); // 連名マイナンバー１..５
    }
    for (int i = 0; i < 11; ++i) {
        form->sgDest->setCurrentCell(57, 1);
        form->btnDelete->click(); // 保護メモ１..１０, 保護フリーメモ
    }
    boxes.expect(Confirm, MessageBoxResult::No);
    form->btnExportClick();
    // Answering No to the confirmation creates nothing in the data folder.
    EXPECT_TRUE(QDir(programState().DataFolder).isEmpty());
}

// The earlier file must survive a write that fails part-way, and the settings must not be saved.
TEST_F(FileExportTest, AFailedWriteLeavesTheEarlierFileAndSaysWhy) {
    const QString target = programState().DataFolder + "list.txt";
    {
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write("earlier\r\n");
    }
    IniFile ini(programSettingsFile());
    // Naming the file in the ini makes the export ask whether to change the target.
    ini.WriteString("FILE EXPORT", "FileNormal", toAnsi(target));
    EXPECT_TRUE(ini.UpdateFile());
    const auto form = window({0, 1, 2});
    compose(*form);
    {
        // The limit is larger than the earlier 9-byte file but smaller than the export, so the
        // write fails after the overwrite was chosen.
        const FileSizeLimit fullDisc(12);
        boxes.expect(Confirm, MessageBoxResult::Yes)
            .expect(changeTargetQuestion(target), MessageBoxResult::No)
            .expect(ExistingFileQuestion, MessageBoxResult::Yes)
            .expect(target + "  \r\nへ書き込めませんでした  \r\n出力を中止しました  ");
        form->btnExport->click();
    }
    // The earlier content survives, so the overwrite did not cut the old file first.
    EXPECT_EQ(exported(target), "earlier\r\n");
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
    // No completed export: the settings were not saved.
    EXPECT_FALSE(IniFile(programSettingsFile()).ValueExists("FILE EXPORT", "Layout1"));
}

namespace {

const QString Password = QStringLiteral("abcd1234");

// The encrypted path over the program's packing library, with a temporary folder of its own so
// that a readable text left behind anywhere is seen.
class EncryptedFileExportTest : public FileExportTest {
protected:
    // `ExeFolder` is where the export looks for the packing library. `TMPDIR` is redirected so any
    // temporary text lands in `temp_`, where `temporaryFolderEmpty` can see it.
    void SetUp() override {
        FileExportTest::SetUp();
        programState().ExeFolder = QString::fromStdString(programFolder());
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }
    // Restores `TMPDIR` exactly, unsetting it if it was unset before, so later tests see the
    // original environment.
    void TearDown() override {
        if (savedTemp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp_);
    }

    // 名前 + 敬称, 電話番号 and マイナンバー, encrypted output.
    void composeWithMyNumber(TFileExport& form) {
        compose(form);
        form.sgSource->setCurrentCell(17, 1);
        // `Count()` is the index of the blank row after the entries, so item 17 is appended as a
        // fourth column.
        form.sgDest->setCurrentCell(form.Layout().Count(), 1);
        form.btnSet->click();
        form.rbEncrypt->setChecked(true);
    }

    // My numbers are stored encrypted with the field key, so they are written through
    // `EncryptText` rather than as plain text.
    void setMyNumber(std::int32_t recNo, const char* number) {
        TableCursor cursor(book.table());
        ASSERT_TRUE(cursor.findKey({TableValue(recNo)}));
        cursor.edit();
        adrsField(cursor, AdrsField::MyNumber)
            .setString(EncryptText(AnsiString::fromAscii(number), FieldKeyText()));
        cursor.post();
    }

    // Hidden entries count too, so a dot-file left behind still fails the check.
    bool temporaryFolderEmpty() const {
        return QDir(temp_.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }
    QString savedEncryptFile() const {
        return toWide(IniFile(programSettingsFile()).ReadString("FILE EXPORT", "FileEncrypt", {}));
    }

    QTemporaryDir temp_;
    QByteArray savedTemp_;
};

// The same password goes in both fields, so the dialog accepts.
void answerPassword(TFileExportPassword& dialog) {
    dialog.edPassword->setText(Password);
    dialog.edConfirm->setText(Password);
    dialog.btnOk->click();
}

} // namespace

TEST_F(EncryptedFileExportTest, RestoredTextIsWhatThePlainExportWritesWithTheMyNumbers) {
    // Only record 0 gets a number, and record 2 shows an empty last column.
    setMyNumber(recNos[0], "123456789012");
    const auto form = window({0, 2});
    composeWithMyNumber(*form);
    const QString product = programState().DataFolder + "アドレス帳.exe";
    ScriptedFileDialogs dialogs;
    // The chosen name ends in ".txt", yet the product is "アドレス帳.exe". That name is used inside the
    // package for the restored text.
    dialogs.answer(FileDialogAnswer{programState().DataFolder + "アドレス帳.txt", 1});
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(CompletedTwoOfTwo);
    form->show();
    // Answers the password dialog while it is modal, since the export waits on it.
    const WhenModal<TFileExportPassword> password([&](TFileExportPassword& dialog) {
        saveScreenScreenshot({form.get(), &dialog}, "export-password-over-export-window");
        answerPassword(dialog);
    });
    form->btnExport->click();

    // The file dialog offers only self-extracting programs in encrypted mode.
    EXPECT_EQ(dialogs.requests().front().filter, "AES自己復元ファイル (*.exe)|*.exe");
    // Only the packed program is left: no readable text beside it or in the temporary folder.
    EXPECT_EQ(QDir(programState().DataFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"アドレス帳.exe"});
    EXPECT_TRUE(temporaryFolderEmpty());
    EXPECT_EQ(savedEncryptFile(), product);
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("FILE EXPORT", "Type", -1), 0);

    QTemporaryDir out;
    // Runs the produced program with the password into a fresh folder. The restored file must
    // match a plain export plus the my-number column.
    const Restore restore = runProduct(product, Password.toLatin1(), out.path());
    EXPECT_EQ(restore.exitCode, 0);
    ASSERT_EQ(restore.written, QStringList{"アドレス帳.txt"});
    EXPECT_EQ(exported(out.path() + "/アドレス帳.txt"),
              toAnsi(QString("名前＋敬称,電話番号,マイナンバー\r\n"
                             "山田　一郎様,0312345670,123456789012\r\n"
                             "山田　三郎様,0312345672,\r\n"))
                  .bytes());

    // The plain export of the same records writes the same lines without the protected column.
    form->sgDest->setCurrentCell(3, 1);
    // Row 3 is the マイナンバー entry added by `composeWithMyNumber`.
    form->btnDelete->click();
    form->rbNormal->setChecked(true);
    const QString plain = programState().DataFolder + "plain.txt";
    dialogs.answer(FileDialogAnswer{plain, 1});
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(CompletedTwoOfTwo);
    form->btnExport->click();
    EXPECT_EQ(exported(plain), toAnsi(FirstAndThirdRows).bytes());
}

TEST_F(EncryptedFileExportTest, AFailureOrCancelLeavesNoFileNoTextAndNoSettings) {
    const QString chosen = programState().DataFolder + "book.exe";
    // 86 characters of U+3042 plus ".exe", which the case below calls too long for the library's
    // buffer.
    const QString tooLong = programState().DataFolder + QString(86, QChar(0x3042)) + ".exe";
    const QString noLibrary = book.folder() + "NoLibrary/";
    QDir().mkpath(noLibrary);
    const QString writeFailure = chosen + "  \r\nへ書き込めませんでした  \r\n出力を中止しました  ";
    struct Case {
        const char* name;
        QString chosenPath;
        std::vector<QString> messages; // after the confirmation
        // A case that gives `{}` here overrides this default with an empty path. The loop maps
        // empty back to the program folder, which also undoes the "library missing" case's folder
        // for the cases after it.
        QString libraryFolder = QString::fromStdString(programFolder());
        bool tableGone = false;
        bool cancelPassword = false;
    };
    // Only "library missing" names a folder; the others keep the default. "writing the text fails"
    // removes the book, and "password cancelled" cancels the dialog, so only the confirmation is
    // expected there.
    const Case cases[] = {
        {"password cancelled", chosen, {}, {}, false, true},
        {"name too long for the library's buffer", tooLong, {"フォルダーが作成できませんでした  "}},
        {"library missing",
         chosen,
         {"DrcCryptSFX.dll LoadLibrary Error\r\nDLLのロードに失敗しました",
          cryptSfxFailureText(103)},
         noLibrary},
        {"writing the text fails", chosen, {writeFailure}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        programState().ExeFolder =
            c.libraryFolder.isEmpty() ? QString::fromStdString(programFolder()) : c.libraryFolder;
        const auto form = window({0, 2});
        list->tableGone = c.tableGone;
        composeWithMyNumber(*form);
        ScriptedFileDialogs dialogs;
        dialogs.answer(FileDialogAnswer{c.chosenPath, 1});
        boxes.expect(Confirm, MessageBoxResult::Yes);
        for (const QString& text : c.messages)
            boxes.expect(text);
        {
            const WhenModal<TFileExportPassword> password([&](TFileExportPassword& dialog) {
                if (c.cancelPassword)
                    dialog.btnCancel->click();
                else
                    answerPassword(dialog);
            });
            form->btnExport->click();
        }
        EXPECT_FALSE(QFileInfo::exists(c.chosenPath));
        EXPECT_TRUE(temporaryFolderEmpty());
        EXPECT_TRUE(savedEncryptFile().isEmpty());
        // Every path must release the packing library, including the failure paths.
        EXPECT_EQ(cryptSfxLibraryHolders(), 0);
    }
}

TEST_F(EncryptedFileExportTest, NoToOverwritingAnExistingProgramStopsBeforeThePassword) {
    const QString existing = programState().DataFolder + "book.exe";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    const auto form = window({0, 2});
    composeWithMyNumber(*form);
    ScriptedFileDialogs dialogs;
    // The ".csv" name becomes "book.exe", which exists. No to overwriting ends the export before
    // the password dialog, and the earlier file and the temporary folder stay untouched.
    dialogs.answer(FileDialogAnswer{programState().DataFolder + "book.csv", 1});
    boxes.expect(Confirm, MessageBoxResult::Yes)
        .expect("既にあるファイルを指定しました  \r\n上書きしてもよろしいですか？  ",
                MessageBoxResult::No);
    form->btnExport->click();
    EXPECT_EQ(exported(existing), "earlier");
    EXPECT_TRUE(temporaryFolderEmpty());
}
