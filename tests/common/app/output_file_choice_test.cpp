/*
 * Drives ChooseOutputFile through scripted message boxes and save dialogs, each box matched
 * against the exact question it must show. The remembered file is offered first with a question
 * whether to change it. If that file exists, the user then gets either an overwrite, append or
 * cancel question or, with OfferAppend off, an overwrite-only question. A name chosen in the
 * dialog gets an extension from the choice's Extend callback, and its folder is created.
 */
#include "common/app/output_file_choice.h"

#include "tests/support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Shown right after the remembered path itself.
const QString ChangeQuestion = "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ";
const QString AppendQuestion =
    "既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n追加するなら「いいえ」  "
    "\r\n中止するなら「キャンセル」  \r\nを選択してください  ";
const QString OverwriteQuestion =
    "既にあるファイルを指定しました  \r\n上書きしてもよろしいですか？  ";

// Extend adds .csv for filter 2 and .txt for any other filter, and only to a name without a
// suffix.
TOutputFileChoice textChoice() {
    TOutputFileChoice choice;
    choice.Filter = "テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv";
    choice.DefaultName = "アドレス帳";
    choice.Extend = [](const QString& name, int filter) {
        return QFileInfo(name).suffix().isEmpty() ? name + (filter == 2 ? ".csv" : ".txt") : name;
    };
    return choice;
}

// Creates an empty file; whether the open succeeded is not checked.
void touch(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// The data folder, with a trailing slash, is created on construction.
struct Folders {
    QString data = QDir::home().filePath("data/");
    Folders() { QDir().mkpath(data); }
};

} // namespace

TEST(OutputFileChoice, TheRememberedFileIsOfferedAndAnExistingOneAskedAbout) {
    const Folders folders;
    const QString remembered = folders.data + "list.txt";
    touch(remembered);
    struct Case {
        const char* what;
        int changeAnswer, existingAnswer;
        int want;
    };
    // Answering No to the change question keeps the remembered file, and the second answer then
    // picks Yes for Overwrite, No for Append or Cancel. An existingAnswer of 0 means no second box
    // is expected.
    const Case cases[] = {
        {"keep it, overwrite", MessageBoxResult::No, MessageBoxResult::Yes,
         OutputFileAnswer::Overwrite},
        {"keep it, append", MessageBoxResult::No, MessageBoxResult::No, OutputFileAnswer::Append},
        {"keep it, cancel", MessageBoxResult::No, MessageBoxResult::Cancel,
         OutputFileAnswer::Cancelled},
        {"cancel at once", MessageBoxResult::Cancel, 0, OutputFileAnswer::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes;
        boxes.expect(remembered + ChangeQuestion, c.changeAnswer);
        if (c.existingAnswer != 0)
            boxes.expect(AppendQuestion, c.existingAnswer);
        QString file = remembered;
        EXPECT_EQ(ChooseOutputFile(nullptr, textChoice(), file, folders.data), c.want);
        // The path is unchanged in every case.
        EXPECT_EQ(file, remembered);
    }
}

TEST(OutputFileChoice, TheDialogStartsInTheDataFolderAndItsNameGetsAnExtension) {
    const Folders folders;
    ScriptedFileDialogs dialogs;
    // The chosen name has a trailing blank and no suffix; with filter 2 it becomes 名簿.csv without
    // the blank.
    const QString chosen = QDir::home().filePath("new/deeper/名簿 ");
    dialogs.answer(FileDialogAnswer{chosen, 2});
    // The remembered folder is gone: the dialog opens at once with the name in the data folder.
    QString file = "/nowhere/gone/list.txt";
    EXPECT_EQ(ChooseOutputFile(nullptr, textChoice(), file, folders.data),
              OutputFileAnswer::Overwrite);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs.requests()[0].initialFolder, folders.data);
    EXPECT_EQ(dialogs.requests()[0].fileName, folders.data + "アドレス帳");
    EXPECT_EQ(file, QDir::home().filePath("new/deeper/名簿.csv"));
    // The missing folders on the chosen path are created.
    EXPECT_TRUE(QDir(QDir::home().filePath("new/deeper")).exists());
}

TEST(OutputFileChoice, OverwriteOnlyChoicesAndFailuresKeepTheRememberedFile) {
    const Folders folders;
    const QString existing = folders.data + "pack.exe";
    touch(existing);
    TOutputFileChoice choice = textChoice();
    // pack.exe already has a suffix, so Extend leaves it alone, and append is not offered.
    choice.OfferAppend = false;
    {
        ScriptedMessageBoxes boxes;
        // Yes means change, so the dialog opens with the existing file as its name. Choosing that
        // file again gets the overwrite-only question, and No there cancels.
        boxes.expect(existing + ChangeQuestion, MessageBoxResult::Yes)
            .expect(OverwriteQuestion, MessageBoxResult::No);
        ScriptedFileDialogs dialogs;
        dialogs.answer(FileDialogAnswer{existing, 1});
        QString file = existing;
        EXPECT_EQ(ChooseOutputFile(nullptr, choice, file, folders.data),
                  OutputFileAnswer::Cancelled);
        EXPECT_EQ(dialogs.requests()[0].fileName, existing);
    }
    {
        // A folder that cannot be made: a file stands where it should be.
        touch(QDir::home().filePath("blocker"));
        ScriptedFileDialogs dialogs;
        dialogs.answer(FileDialogAnswer{QDir::home().filePath("blocker/sub/a.txt"), 1});
        ScriptedMessageBoxes boxes;
        // The failure is shown in one box, and file stays empty.
        boxes.expect("フォルダーが作成できませんでした  ");
        QString file;
        EXPECT_EQ(ChooseOutputFile(nullptr, choice, file, folders.data),
                  OutputFileAnswer::Cancelled);
        EXPECT_TRUE(file.isEmpty());
    }
}
