#include "exchange/import/file_import.h"
#include "exchange/import/import_dialogs.h"
#include "exchange/import/import_file.h"

#include "common/app/seam_guard.h"
#include "common/codecs/text_codecs.h"
#include "common/data/history_data.h"
#include "exchange/import/import_encoding.h"
#include "exchange/import/import_held_copies.h"
#include "platform/ini_file.h"
#include "tests/exchange/import/failing_import_reads.h"
#include "tests/exchange/import/held_copies.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class FileImportWindow : public MaintenanceFixture {
protected:
    void SetUp() override {
        installShippedMachineSettings();
        MaintenanceFixture::SetUp();
    }

    QString writeFile(const std::string& utf8) {
        const QString path = root + "/people.csv";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = sjis(utf8).bytes();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Loads the file without address completion and lets 一括セット assign its columns.
    void loadAndAssignAll(TFileImport& window, const QString& file);
    // Writes the file of one record, K-1, chooses it with 参照, sees it shown whole, lets
    // 一括セット assign its columns and imports it into the book.
    void importOneChosenRecord(const QString& file);
};

// Drags the data over the mapping grid's row of the item and drops it there; whether the grid
// accepted the drop.
bool dropOnItem(TFileImport& window, const QMimeData& data, int item) {
    QTableWidget* grid = window.mappingGrid();
    grid->scrollToItem(grid->item(item - 1, 0));
    const QPoint point = grid->visualItemRect(grid->item(item - 1, 0)).center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &move);
    if (!move.isAccepted())
        return false;
    EXPECT_EQ(grid->currentRow(), item - 1) << "the row under the pointer is selected";
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &drop);
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> columnDrag(const QByteArray& column) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(ImportColumnMimeType), column);
    return data;
}

const QString AllSetQuestion = QStringLiteral(
    "ファイルの項目にある情報を元に  \r\n入力する項目へまとめてセットします  \r\n"
    "よろしいですか？  \r\n\r\n※認識する項目名については  \r\n  操作ガイドを参照してください  ");

void FileImportWindow::loadAndAssignAll(TFileImport& window, const QString& file) {
    window.noAutoSupplement()->setChecked(true);
    window.fileEdit()->setText(file);
    ASSERT_TRUE(window.LoadHeaderLine(file));
    boxes.expect(AllSetQuestion, MessageBoxResult::Yes);
    window.bbtnAllSetClick();
}

} // namespace

TEST_F(FileImportWindow, ChoosingTheFileAssigningAllAndImportingAddsTheRecords) {
    const QString file =
        writeFile("顧客コード,名前,\"\",電話番号\r\nK-1,山田太郎,x,03-1234-5678\r\n"
                  "K-2,鈴木花子,y,06-123-4567\r\n");
    TFileImport window(nullptr, {});
    window.noAutoSupplement()->setChecked(true);
    window.fileEdit()->setText(file);
    ASSERT_TRUE(window.LoadHeaderLine(file));
    EXPECT_EQ(window.fileColumns()->rowCount(), 4);
    EXPECT_EQ(window.fileColumns()->item(2, 1)->text(), QStringLiteral("\"\""));

    // An unnamed column set by hand shows its number in red.
    window.selectItem(26);
    window.selectFileColumn(2);
    window.bbtnSetClick();
    EXPECT_EQ(window.mappingGrid()->item(25, 1)->text(), QStringLiteral("項目3"));
    EXPECT_EQ(window.mappingGrid()->item(25, 1)->foreground().color(), QColor(Qt::red));

    // The grid's menu: セットした内容を確認 and 行クリア for an item with a source, 全クリア
    // while any item has one.
    const auto menuStates = [&window] {
        std::vector<bool> states;
        for (const QAction* action : window.mappingGrid()->actions())
            states.push_back(action->isEnabled());
        return states;
    };
    EXPECT_EQ(menuStates(), (std::vector<bool>{true, true, true}));
    window.selectItem(1);
    EXPECT_EQ(menuStates(), (std::vector<bool>{false, false, true}));
    window.bbtnAllClearClick();
    EXPECT_EQ(menuStates(), (std::vector<bool>{false, false, false}));
    window.selectItem(26);
    window.selectFileColumn(2);
    window.bbtnSetClick();

    boxes.expect(AllSetQuestion, MessageBoxResult::Yes);
    window.bbtnAllSetClick();
    EXPECT_TRUE(window.skipFirstLine()->isChecked());
    EXPECT_EQ(window.mappingGrid()->item(23, 1)->text(), QStringLiteral("名前"));
    EXPECT_FALSE(window.sourceMap().hasSource(26)) << "the assignment starts from nothing";

    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 2 件  \r\n登録件数 : 2 件  "));
    window.btnImportClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1", "K-2"}));
    EXPECT_EQ(column(book(), "Tel"), (std::vector<std::string>{"0312345678", "0661234567"}));
    EXPECT_TRUE(QFile::exists(safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB")));
}

// By the keyboard alone: Enter moves on from the options to 取込開始, one more Enter imports once.
TEST_F(FileImportWindow, EnterReachesImportAndOneMoreEnterImportsOnce) {
    const QString file = writeFile("顧客コード,名前\r\nK-1,山田太郎\r\n");
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));

    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 1 件  \r\n登録件数 : 1 件  "));
    const EnterWalk walk =
        walkByEnterToButton(window, *window.noAutoSupplement(), *window.importButton());
    EXPECT_EQ(walk.entersToButton, 2) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1"}));
}

// Column names wider than the file-column grid: the grid shows its first columns, and its
// horizontal thumb stays at the left with them, whichever column is selected.
TEST_F(FileImportWindow, SelectingAFileColumnKeepsTheGridAtItsLeftEdge) {
    const std::string wide(120, 'W');
    const QString file = writeFile("A" + wide + ",B" + wide + ",C" + wide + "\r\n1,2,3\r\n");
    TFileImport window(nullptr, {});
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(window.LoadHeaderLine(file));
    QApplication::processEvents();
    const QScrollBar* thumb = window.fileColumns()->horizontalScrollBar();
    ASSERT_GT(thumb->maximum(), 0) << "the names are wider than the grid";
    for (const int column : {0, 2, 1}) {
        window.selectFileColumn(column);
        QApplication::processEvents();
        EXPECT_EQ(thumb->value(), 0) << "column " << column;
        EXPECT_EQ(window.fileColumns()->currentRow(), column);
    }
}

TEST_F(FileImportWindow, RefusesTheErrorLogAndEmptyFilesAndStartsOnlyWithSources) {
    TFileImport window(nullptr, {});
    boxes.expect(QStringLiteral("テキストファイルが読み込まれていません  "));
    window.btnImportClick();

    const QString log = programState().DataFolder + "INERROR.TXT";
    QFile(log).open(QIODevice::WriteOnly);
    boxes.expect(
        QStringLiteral("指定したテキストファイルは  \r\nエラー時に出力するファイルと同じため  "
                       "\r\n入力ファイルとして指定できません  "));
    EXPECT_FALSE(window.LoadHeaderLine(log));
    boxes.expect(QStringLiteral("指定したテキストファイルには内容がありませんでした  "));
    EXPECT_FALSE(window.LoadHeaderLine(writeFile("")));

    ASSERT_TRUE(window.LoadHeaderLine(writeFile("名前\r\n")));
    boxes.expect(QStringLiteral("入力する項目がセットされていません  "));
    window.btnImportClick();
    window.bbtnSetClick();
    window.skipFirstLine()->setChecked(true);
    boxes.expect(
        QStringLiteral("指定したテキストファイルには  \r\n内容が１件しかありませんでした  "));
    window.btnImportClick();
    EXPECT_EQ(book().recordCount(), 0);
}

// A file naming a group the book lacks: the window says so, stores nothing and stays open with
// its mapping; with the group named, the same import takes every line.
TEST_F(FileImportWindow, AGroupTheBookLacksStopsTheImportWithTheWindowOpen) {
    ProgramState& state = programState();
    state.GroupNames[1] = sjis("得意先");
    const QString file = writeFile("グループ,名前\r\n家族,山田\r\n得意先,鈴木\r\n家族,佐藤\r\n");
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));

    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルにアドレス帳に無いグループ名があるため  \r\n"
                                "１件も取り込みませんでした  \r\n\r\n"
                                "グループ名 : 「家族」  \r\n"
                                "グループ名不一致件数 : 2 件  \r\n\r\n"
                                "「グループ名の設定」でグループ名を設定してから  \r\n"
                                "取り込み直してください  \r\n"
                                "グループ名を取り込まない場合は  \r\n"
                                "グループ名の行をクリアしてから取り込んでください  "));
    window.btnImportClick();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(book().recordCount(), 0);
    EXPECT_TRUE(window.fileEdit()->isEnabled());
    EXPECT_TRUE(window.sourceMap().hasSource(1)) << "the mapping stays";

    state.GroupNames[2] = sjis("家族");
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 3 件  \r\n登録件数 : 3 件  "));
    window.btnImportClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(book().recordCount(), 3);
}

namespace {

// Answers the start question yes, the file saved again while it was open; every other box as
// ScriptedMessageBoxes does.
class SavedDuringTheStartQuestion : public MessageBoxResponder {
public:
    SavedDuringTheStartQuestion(ScriptedMessageBoxes& others, std::function<void()> save)
        : others_(others), save_(std::move(save)) {}
    int respond(const MessageBoxRequest& request) override {
        if (request.text != QString::fromUtf8(ImportConfirmText))
            return others_.respond(request);
        if (save_)
            save_();
        return MessageBoxResult::Yes;
    }

private:
    ScriptedMessageBoxes& others_;
    std::function<void()> save_;
};

} // namespace

// The safety copy holds the book as it was before the last run that could store lines: a run
// refused once the start question is answered (the file saved again while it was open, a group
// the book lacks) leaves the copy of the run before, which the book can still be brought back to.
TEST_F(FileImportWindow, ARunThatStoresNothingLeavesTheSafetyCopy) {
    const QString copy = safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB");
    {
        const QString file = writeFile("顧客コード,名前\r\nS-1,山田太郎\r\n");
        TFileImport window(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
        boxes.expect(QString::fromUtf8(ImportConfirmText), MessageBoxResult::Yes);
        boxes.expect(QString());
        window.btnImportClick();
        ASSERT_EQ(window.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(columnOfFile(copy, "CustomCode").empty()) << "the copy of the book before it";
    const QString file = root + "/people.csv";
    struct Case {
        const char* name;
        std::string loaded;
        std::string saved; // the file saved again during the start question; empty: none
        QString told;
    };
    const Case cases[] = {
        {"a file saved again during the start question", "顧客コード,名前\r\nS-2,鈴木花子\r\n",
         "顧客コード,名前\r\nS-2,鈴木花子\r\nS-3,佐藤次郎\r\n", ImportFileChangedText(file)},
        {"a group the book lacks", "顧客コード,名前,グループ\r\nS-4,田中,家族\r\n", "",
         QStringLiteral("テキストファイルにアドレス帳に無いグループ名があるため  \r\n"
                        "１件も取り込みませんでした  \r\n\r\n"
                        "グループ名 : 「家族」  \r\n"
                        "グループ名不一致件数 : 1 件  \r\n\r\n"
                        "「グループ名の設定」でグループ名を設定してから  \r\n"
                        "取り込み直してください  \r\n"
                        "グループ名を取り込まない場合は  \r\n"
                        "グループ名の行をクリアしてから取り込んでください  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.loaded);
        TFileImport window(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
        SavedDuringTheStartQuestion answers(boxes, [&] {
            if (!c.saved.empty())
                writeFile(c.saved);
        });
        const SeamGuard<setMessageBoxResponder> asking(&answers);
        boxes.expect(c.told);
        window.importButton()->click();
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_EQ(column(book(), "CustomCode"), std::vector<std::string>{"S-1"});
        EXPECT_TRUE(columnOfFile(copy, "CustomCode").empty()) << "the copy is the one before";
    }
}

// A group name the group dialog cannot store: the window says why and asks; without a yes it
// stores nothing and stays open, with one it takes that line without its group, logs it, and
// every other line keeps its group.
TEST_F(FileImportWindow, AGroupNameTooLongForTheBookIsTakenWithoutItOnlyWhenTheUserSaysSo) {
    ProgramState& state = programState();
    state.GroupNames[1] = sjis("得意先");
    const QString file = writeFile(
        "グループ,名前\r\n得意先,山田\r\nとても長い取引先の名前です,鈴木\r\n得意先　,佐藤\r\n");
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));

    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    const QString refusal =
        QStringLiteral("テキストファイルにアドレス帳に設定できないグループ名があるため  \r\n"
                       "まだ１件も取り込んでいません  \r\n\r\n"
                       "20バイトを超えるため設定できないグループ名 : "
                       "「とても長い取引先の名前です」  \r\n"
                       "件数 : 1 件  \r\n\r\n"
                       "これらの行はグループ無しで取り込みますか？  \r\n"
                       "ほかの行はそれぞれのグループで取り込みます  \r\n"
                       "グループ名を取り込めなかった行は  \r\n"
                       "データフォルダーの InError.txt へ出力します  \r\n"
                       "「いいえ」を選ぶと何も取り込みません  ");
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(refusal, MessageBoxResult::No);
    window.btnImportClick();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(book().recordCount(), 0);
    EXPECT_TRUE(window.fileEdit()->isEnabled());
    const QString copy = safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB");
    EXPECT_FALSE(QFile::exists(copy)) << "a run that stores nothing makes no safety copy";

    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(refusal, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 3 件  \r\n登録件数 : 3 件  \r\n"
                                "グループ名を取り込めなかった件数 : 1 件  \r\n\r\n"
                                "グループ名を取り込めなかった行はグループ無しで登録しました  \r\n"
                                "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt "
                                "へ出力しました  "));
    window.btnImportClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(book().recordCount(), 3);
    ASSERT_TRUE(QFile::exists(copy)) << "the run that takes the lines copies the book first";
    EXPECT_TRUE(columnOfFile(copy, "CustomCode").empty());
    TableCursor cursor(book());
    std::vector<int> groups;
    for (cursor.first(); !cursor.eof(); cursor.next())
        groups.push_back(cursor.field("Group").asInteger());
    EXPECT_EQ(groups, (std::vector<int>{1, 0, 1}));
    QFile log(ImportErrorLogPath(state));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(toWide(AnsiString::fromBytes(log.readAll().toStdString())),
              QStringLiteral("2,グループ名をアドレス帳に設定できないためグループ無しで登録した,"
                             "とても長い取引先の名前です\r\n"));
}

// A file whose bytes cannot tell its encoding: the window shows the line as it would be stored
// and asks; "いいえ" leaves the file unchosen, "はい" takes it as Shift-JIS.
// Every line whose encoding its bytes cannot tell is put to the user in one question, each as
// the import would store it, in a list that scrolls: いいえ takes nothing, はい takes the file and
// stores those lines as shown. The lines are picked by today's judgement of a line, among
// readings and names whose bytes are valid in both encodings.
TEST_F(FileImportWindow, TheQuestionListsEveryDoubtfulLineAndYesStoresThemAsShown) {
    const std::vector<std::string> candidates{
        ansiFromUtf8("Maki Mai,ﾏｷﾏｲ,03-1234-5678").bytes(),
        "Mikkjal á Ryggi Tórshavn,,03-1234-5679",
        ansiFromUtf8("Miki Yasuyuki,ﾐｷ ﾔｽﾕｷ,03-1234-5670").bytes(),
        "Can Öz,,03-1234-5671",
        ansiFromUtf8("Nakano Kumiko,ﾅｶﾉｸﾐｺ,03-1234-5672").bytes(),
        "Can Ư,,03-1234-5673",
    };
    std::vector<std::string> doubtful;
    for (const std::string& line : candidates) {
        if (JudgeImportLine(line) == ImportLineEncoding::Doubtful)
            doubtful.push_back(line);
    }
    ASSERT_GE(doubtful.size(), 2U);
    const QString file = root + "/doubtful.csv";
    writeBytes(file, "name,reading,tel\r\n" + doubtful[0] + "\r\nPlain Name,,03\r\n" + doubtful[1] +
                         "\r\n");
    const QString question =
        QStringLiteral("指定したテキストファイルの次の 2 行は  \r\n"
                       "シフトJIS（Shift-JIS）とUTF-8のどちらで書かれているか判定できません  "
                       "\r\nシフトJISとして取り込むと下のようになります  \r\n\r\n"
                       "文字化けしているときは「いいえ」を押してください  \r\n"
                       "このまま取り込みますか？  ");
    const QString listed = QStringLiteral("2 行目 : ") + wideFromAnsiBytes(doubtful[0]) +
                           QStringLiteral("\r\n4 行目 : ") + wideFromAnsiBytes(doubtful[1]);
    TFileImport window(nullptr, {});
    window.noAutoSupplement()->setChecked(true);
    window.fileEdit()->setText(file);
    boxes.expect(question, MessageBoxResult::No);
    EXPECT_FALSE(window.LoadHeaderLine(file));
    EXPECT_EQ(window.fileColumns()->rowCount(), 0);
    ASSERT_EQ(boxes.requests().size(), 1U);
    EXPECT_EQ(boxes.requests()[0].list, listed);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNoDefaultNo);

    boxes.expect(question, MessageBoxResult::Yes);
    ASSERT_TRUE(window.LoadHeaderLine(file));
    window.selectItem(19); // 会社名, room for the longest
    window.selectFileColumn(0);
    window.bbtnSetClick();
    window.skipFirstLine()->setChecked(true);
    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 3 件  \r\n登録件数 : 3 件  "));
    window.btnImportClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto nameOf = [](const std::string& line) { return line.substr(0, line.find(',')); };
    EXPECT_EQ(column(book(), "CorpKanji"),
              (std::vector<std::string>{nameOf(doubtful[0]), "Plain Name", nameOf(doubtful[1])}));
}

// The question of many doubtful lines keeps the box's conventions (its icon, はい and いいえ with
// いいえ the default) and shows the lines in a field that scrolls instead of growing the box.
TEST_F(FileImportWindow, TheQuestionOfManyLinesScrollsInsteadOfGrowing) {
    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
    QStringList lines;
    for (int line = 2; line <= 200; ++line)
        lines << QStringLiteral("%1 行目 : Can ﾃ奔,03-1234-%2")
                     .arg(line)
                     .arg(line, 4, 10, QLatin1Char('0'));
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no box";
            return;
        }
        const auto* field = box->findChild<QPlainTextEdit*>(QStringLiteral("ListedLines"));
        EXPECT_NE(field, nullptr);
        if (field != nullptr) {
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->document()->blockCount(), 199);
            EXPECT_GT(field->verticalScrollBar()->maximum(), 0) << "the lines scroll";
        }
        EXPECT_LT(box->height(), box->screen()->availableGeometry().height());
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        QPushButton* answer = box->defaultButton();
        EXPECT_EQ(answer ? answer->text() : QString(), QStringLiteral("いいえ"));
        (answer ? answer : box->buttons().front())->click();
    });
    EXPECT_EQ(AppListMessageBox(nullptr, QStringLiteral("このまま取り込みますか？  "),
                                lines.join(QStringLiteral("\r\n")),
                                QStringLiteral("テキストファイルの取り込み"),
                                MessageBoxFlags::YesNoDefaultNo),
              MessageBoxResult::No);
}

namespace {

// How a file's name reaches the import window.
enum class FileWay { Enter, Browse, LeftInTheEdit };

const char* fileWayName(FileWay way) {
    switch (way) {
    case FileWay::Enter:
        return "typed and Enter";
    case FileWay::Browse:
        return "参照";
    case FileWay::LeftInTheEdit:
        return "typed, left and 取り込み";
    }
    return "?";
}

// Gives the window the file the way named; the answers to what the window then asks are
// expected already.
void giveFile(TFileImport& window, FileWay way, const QString& file) {
    switch (way) {
    case FileWay::Enter:
        window.fileEdit()->setText(file);
        QTest::keyClick(window.fileEdit(), Qt::Key_Return);
        return;
    case FileWay::Browse: {
        ScriptedFileDialogs dialogs;
        dialogs.answer(FileDialogAnswer{file, 3});
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("参照"))
                button->click();
        }
        return;
    }
    case FileWay::LeftInTheEdit:
        window.fileEdit()->setText(file);
        window.fileColumns()->setFocus();
        window.importButton()->click();
        return;
    }
}

QStringList fileColumnNames(const TFileImport& window) {
    QStringList names;
    for (int row = 0; row < window.fileColumns()->rowCount(); ++row)
        names << window.fileColumns()->item(row, 1)->text();
    return names;
}

QString rememberedFile() {
    return LoadFileImportSettings(IniFile(programSettingsFile())).File;
}

} // namespace

// However a file's name reaches the window, and whatever keeps the file out (missing, the error
// log, empty, unreadable, not Shift-JIS, いいえ to the encoding question, too many columns), the
// window goes on holding and showing the file loaded before: 取り込み imports that file, and it
// is the one remembered. A file left typed in the edit is taken before anything is imported.
TEST_F(FileImportWindow, AFileNotTakenLeavesTheLoadedFileShownImportedAndRemembered) {
    const QString doubtful = root + "/doubtful.csv";
    writeBytes(doubtful, sjis("名前,電話番号\r\n").bytes() + "Can Ư,03-1234-5678\r\n");
    const std::vector<ImportEncodingDoubt> doubts =
        ReadImportHeader(doubtful, programState().DataFolder).EncodingDoubts;
    ASSERT_FALSE(doubts.empty());
    const QString utf8 = root + "/utf8.csv";
    writeBytes(utf8, "名前,電話番号\r\n山田太郎,03-1234-5678\r\nJosé Dương,03-1234-5679\r\n");
    const std::optional<QString> utf8Refusal =
        ReadImportHeader(utf8, programState().DataFolder).Refusal;
    ASSERT_TRUE(utf8Refusal.has_value());
    const QString empty = root + "/empty.csv";
    writeBytes(empty, "");
    const QString wide = root + "/wide.csv";
    std::string columns = "名前";
    for (int c = 0; c < ImportMaxColumns; ++c)
        columns += ",c" + std::to_string(c);
    writeBytes(wide, sjis(columns + "\r\n").bytes());
    const QString log = ImportErrorLogPath(programState());
    writeBytes(log, "");
    const QString unreadable = root + "/unreadable.csv";
    writeBytes(unreadable, sjis("名前\r\n山田太郎\r\n").bytes());

    struct Failure {
        const char* name;
        QString file;
        QString told;
        int answer = MessageBoxResult::Ok;
        bool failingReads = false;
    };
    const Failure failures[] = {
        {"missing", root + "/missing.csv",
         QStringLiteral("指定したテキストファイルが見つかりません  ")},
        {"the error log", log,
         QStringLiteral("指定したテキストファイルは  \r\nエラー時に出力するファイルと同じため  "
                        "\r\n入力ファイルとして指定できません  ")},
        {"empty", empty, QStringLiteral("指定したテキストファイルには内容がありませんでした  ")},
        {"unreadable", unreadable, ImportReadFailedText(unreadable), MessageBoxResult::Ok, true},
        {"UTF-8", utf8, *utf8Refusal},
        {"いいえ to the encoding question", doubtful, ImportEncodingQuestion(doubts, 1),
         MessageBoxResult::No},
        {"too many columns", wide,
         QStringLiteral("指定したテキストファイルは項目数が1000を超えているため  "
                        "\r\n入力ファイルとして指定できません  ")},
    };
    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    const QString done = QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                        "読込件数 : 1 件  \r\n登録件数 : 1 件  ");
    int runs = 0;
    for (const FileWay way : {FileWay::Enter, FileWay::Browse, FileWay::LeftInTheEdit}) {
        for (const Failure& failure : failures) {
            if (way == FileWay::Browse && !QFileInfo::exists(failure.file))
                continue; // the dialog takes existing files only
            SCOPED_TRACE(std::string(fileWayName(way)) + ", " + failure.name);
            const QString loaded =
                writeFile("顧客コード,名前\r\nK-" + std::to_string(++runs) + ",山田太郎\r\n");
            const std::int64_t before = book().recordCount();
            TFileImport window(nullptr, {});
            ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, loaded));
            {
                FailingImportReads reads(0, 3);
                std::optional<SeamGuard<setImportFileOpener>> failing;
                if (failure.failingReads)
                    failing.emplace(&reads);
                boxes.expect(failure.told, failure.answer);
                giveFile(window, way, failure.file);
            }
            EXPECT_EQ(window.fileEdit()->text(), loaded);
            EXPECT_EQ(fileColumnNames(window),
                      (QStringList{QStringLiteral("顧客コード"), QStringLiteral("名前")}));
            EXPECT_TRUE(window.sourceMap().hasSource(24)) << "the mapping stays";
            EXPECT_NE(window.result(), QDialog::Accepted) << "nothing was imported";
            EXPECT_EQ(book().recordCount(), before);

            boxes.expect(confirm, MessageBoxResult::Yes);
            boxes.expect(done);
            window.importButton()->click();
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_EQ(book().recordCount() - before, 1);
            EXPECT_EQ(rememberedFile(), loaded);
        }
    }
}

// A file typed and left in the edit, then 取り込み: the window takes that file as Enter does and
// imports nothing until its columns are set; with no file loaded before, a file not taken keeps
// its name for the user to correct, and nothing can be imported.
TEST_F(FileImportWindow, AFileLeftTypedInTheEditIsTakenBeforeAnythingIsImported) {
    const QString first = writeFile("顧客コード,名前\r\nK-1,山田太郎\r\n");
    const QString second = root + "/second.csv";
    writeBytes(second, sjis("電話番号,名前\r\n03-1234-5678,鈴木花子\r\n").bytes());
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, first));
    window.fileEdit()->setText(QStringLiteral("  ") + second + QStringLiteral(" "));
    window.fileColumns()->setFocus();
    boxes.expect(QStringLiteral("入力する項目がセットされていません  "));
    window.importButton()->click();
    EXPECT_EQ(window.fileEdit()->text(), second);
    EXPECT_EQ(fileColumnNames(window),
              (QStringList{QStringLiteral("電話番号"), QStringLiteral("名前")}));
    EXPECT_EQ(book().recordCount(), 0);

    // An emptied edit shows the loaded file again before the run asks.
    window.selectItem(24);
    window.selectFileColumn(1);
    window.bbtnSetClick();
    window.fileEdit()->clear();
    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::No);
    window.importButton()->click();
    EXPECT_EQ(window.fileEdit()->text(), second);

    TFileImport fresh(nullptr, {});
    const QString refused = root + "/empty.csv";
    writeBytes(refused, "");
    fresh.fileEdit()->setText(refused);
    boxes.expect(QStringLiteral("指定したテキストファイルには内容がありませんでした  "));
    QTest::keyClick(fresh.fileEdit(), Qt::Key_Return);
    EXPECT_EQ(fresh.fileEdit()->text(), refused);
    EXPECT_EQ(fresh.fileColumns()->rowCount(), 0);
    EXPECT_FALSE(fresh.importButton()->isEnabled());
}

void FileImportWindow::importOneChosenRecord(const QString& file) {
    writeBytes(file, sjis("顧客コード,名前\r\nK-1,山田太郎\r\n").bytes());
    TFileImport window(nullptr, {});
    window.noAutoSupplement()->setChecked(true);
    giveFile(window, FileWay::Browse, file);
    EXPECT_EQ(window.fileEdit()->text(), file);
    boxes.expect(AllSetQuestion, MessageBoxResult::Yes);
    window.bbtnAllSetClick();
    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 1 件  \r\n登録件数 : 1 件  "));
    window.importButton()->click();
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1"}));
}

// A file deep in folders, chosen with 参照, is shown whole and imported: an edit that cut its
// path would show a file that does not exist while the window held another.
TEST_F(FileImportWindow, AFileOfALongPathIsShownWholeAndImported) {
    QString folder = root;
    while (folder.size() < 300)
        folder += QStringLiteral("/取り込むファイルのフォルダー");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/people.csv");
    importOneChosenRecord(file);
    EXPECT_EQ(rememberedFile(), file);
    TFileImport next(nullptr, {});
    EXPECT_EQ(next.fileEdit()->text(), file) << "offered whole the next time";
}

// A file whose name ends with a blank, chosen with 参照, is the file the edit shows: 取り込み
// imports it rather than looking for the name without its blank, and it is the file remembered
// and offered the next time, beside another whose name lacks the blank.
TEST_F(FileImportWindow, AFileWhoseNameEndsWithABlankIsImportedAsChosenAndRemembered) {
    const QString file = root + QStringLiteral("/people.csv ");
    writeBytes(root + QStringLiteral("/people.csv"), sjis("電話番号,名前\r\n").bytes());
    importOneChosenRecord(file);
    EXPECT_EQ(rememberedFile(), file);
    TFileImport next(nullptr, {});
    EXPECT_EQ(next.fileEdit()->text(), file);
    QTest::keyClick(next.fileEdit(), Qt::Key_Return);
    EXPECT_EQ(fileColumnNames(next),
              (QStringList{QStringLiteral("顧客コード"), QStringLiteral("名前")}));
}

TEST_F(FileImportWindow, DroppedFileColumnsSetThenAddSourcesOfTheItemUnderThePointer) {
    TFileImport window(nullptr, {});
    window.show();
    ASSERT_TRUE(window.LoadHeaderLine(writeFile("顧客コード,名前,\"\"\r\n")));

    EXPECT_TRUE(dropOnItem(window, *columnDrag("1"), 24));
    EXPECT_TRUE(dropOnItem(window, *columnDrag("2"), 24));
    EXPECT_EQ(window.sourceMap().sourceCount(24), 2);
    EXPECT_EQ(window.mappingGrid()->item(23, 1)->text(), QStringLiteral("名前"));
    EXPECT_EQ(window.mappingGrid()->item(23, 2)->text(), QStringLiteral("項目3"));

    QMimeData text;
    text.setText(QStringLiteral("1"));
    EXPECT_FALSE(dropOnItem(window, text, 3)) << "only rows of the file-column grid are taken";
    EXPECT_TRUE(dropOnItem(window, *columnDrag("7"), 3));
    EXPECT_FALSE(window.sourceMap().hasSource(3)) << "a column the file does not have";

    // The file-column grid's drag carries the dragged row.
    auto* rows = window.fileColumns();
    const std::unique_ptr<QMimeData> dragged(rows->model()->mimeData({rows->model()->index(2, 1)}));
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dropOnItem(window, *dragged, 79));
    EXPECT_EQ(window.mappingGrid()->item(78, 1)->text(), QStringLiteral("項目3"));

    // Dragging over the title row scrolls the grid up a row at a time.
    QScrollBar* scroll = window.mappingGrid()->verticalScrollBar();
    const int bottom = scroll->value();
    ASSERT_GT(bottom, 1);
    const std::unique_ptr<QMimeData> drag = columnDrag("0");
    QWidget* title = window.mappingGrid()->horizontalHeader()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &enter);
    QDragMoveEvent move(QPoint(6, 5), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &move);
    EXPECT_EQ(scroll->value(), bottom - 2);
}

TEST_F(FileImportWindow, LeftAndRightKeepTheFirstShownSourceColumnBetweenOneAndNine) {
    TFileImport window(nullptr, {});
    window.show();
    ASSERT_TRUE(window.LoadHeaderLine(writeFile("名前\r\n")));
    QTableWidget* grid = window.mappingGrid();
    grid->setFocus();
    const auto press = [&](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(grid, key);
    };
    struct Step {
        Qt::Key key;
        int times;
        int first;
    };
    for (const Step step : {Step{Qt::Key_Right, 2, 3}, Step{Qt::Key_Right, 20, 9},
                            Step{Qt::Key_Left, 3, 6}, Step{Qt::Key_Left, 20, 1}}) {
        press(step.key, step.times);
        EXPECT_EQ(window.firstShownSourceColumn(), step.first);
        EXPECT_FALSE(grid->isColumnHidden(0)) << "the item names stay";
        for (int s = 1; s <= 9; ++s)
            EXPECT_EQ(grid->isColumnHidden(s), s < step.first) << "source column " << s;
    }
}

TEST_F(FileImportWindow, EnterInTheConstantMovesToOkOrCancelWhichTheNextEnterPresses) {
    struct Case {
        const char* typed;
        const char* focused;
        QDialog::DialogCode result;
        const char* value;
    };
    for (const Case c : {Case{"  abc ", "OK", QDialog::Accepted, "abc"},
                         Case{"   ", "キャンセル", QDialog::Rejected, ""}}) {
        TConstantInput input(nullptr);
        input.SetMaxLength(10);
        input.show();
        auto* edit = input.findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(input.isVisible()) << "Enter in the edit does not close the dialog";
        auto* focused = qobject_cast<QPushButton*>(input.focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), QString::fromUtf8(c.focused));
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(input.result(), c.result);
        EXPECT_EQ(input.GetValue(), QString::fromUtf8(c.value));
    }
}

// A file changed after 読込 (saved again from a spreadsheet with its columns in another order,
// or only its content changed, of the same size and with its time put back) is not imported
// with the columns of the content loaded: 取り込み loads it again, checks it and shows its
// columns, tells the user and stores nothing. The next 取り込み imports it as it now is.
TEST_F(FileImportWindow, AFileChangedAfterItWasLoadedIsLoadedAgainBeforeAnythingIsStored) {
    struct Case {
        const char* name;
        std::string rewritten;
        QStringList columns;
        std::string code;
        std::string tel;
    };
    const std::string loaded = "顧客コード,名前,電話番号\r\nK-1,山田太郎,03-1234-5678\r\n";
    const Case cases[] = {
        {"columns reordered",
         "電話番号,顧客コード,名前\r\n03-1234-5678,K-1,山田太郎\r\n",
         {QStringLiteral("電話番号"), QStringLiteral("顧客コード"), QStringLiteral("名前")},
         "K-1",
         "0312345678"},
        {"content only, same size and time",
         "顧客コード,名前,電話番号\r\nK-2,山田太郎,03-1234-5679\r\n",
         {QStringLiteral("顧客コード"), QStringLiteral("名前"), QStringLiteral("電話番号")},
         "K-2",
         "0312345679"},
    };
    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFile(loaded);
        const QDateTime time = QFileInfo(file).lastModified();
        const std::int64_t before = book().recordCount();
        TFileImport window(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
        const QStringList loadedColumns = fileColumnNames(window);

        writeFile(c.rewritten);
        {
            QFile touched(file);
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(time, QFileDevice::FileModificationTime));
        }
        const bool sameColumns = c.columns == loadedColumns;
        boxes.expect(
            QStringLiteral("取り込むテキストファイルが読み込んだ後に変更されていたため  \r\n"
                           "読み込み直しました（まだ何も取り込んでいません）  \r\n\r\n") +
            (sameColumns ? QString()
                         : QStringLiteral("ファイルの項目が変わったため  \r\n"
                                          "入力する項目の設定をクリアしました  \r\n")) +
            QStringLiteral("内容を確かめてから  \r\nもう一度「取り込み」を押してください  "));
        window.importButton()->click();
        EXPECT_EQ(book().recordCount(), before) << "nothing was stored";
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_EQ(fileColumnNames(window), c.columns);
        EXPECT_EQ(window.sourceMap().anySource(), sameColumns);
        if (!sameColumns) {
            boxes.expect(AllSetQuestion, MessageBoxResult::Yes);
            window.bbtnAllSetClick();
        }

        boxes.expect(confirm, MessageBoxResult::Yes);
        boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                    "読込件数 : 1 件  \r\n登録件数 : 1 件  "));
        window.importButton()->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(column(book(), "CustomCode").back(), c.code);
        EXPECT_EQ(column(book(), "Tel").back(), c.tel);
        EXPECT_EQ(DecodeWideText(column(book(), "NameKanji").back()), QStringLiteral("山田太郎"));
    }
}

// A book that cannot be written (its file made read-only; where the test runs with rights over
// every file, the table refusing writes as well) is told before the first line is read, naming
// the book and why: nothing is stored, logged, copied aside or remembered, and the window stays
// open. Made writable again, the same window imports the file, with the safety copy made.
TEST_F(FileImportWindow, AReadOnlyBookIsToldBeforeAnyLineAndImportedIntoOnceWritable) {
    const QString file = writeFile("顧客コード,名前\r\nK-1,山田太郎\r\n");
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
    const auto reopenBook = [this](QFileDevice::Permissions mode) {
        module->CloseAdrsTable();
        EXPECT_TRUE(QFile::setPermissions(bookPath("Book1"), mode));
        ASSERT_TRUE(module->OpenAdrsTable());
        book().setPostsRefused(QFileInfo(bookPath("Book1")).isWritable() &&
                               !mode.testFlag(QFile::WriteOwner));
    };
    const QFileDevice::Permissions writable = QFile::permissions(bookPath("Book1"));
    reopenBook(QFile::ReadOwner | QFile::ReadGroup);
    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("アドレス帳「Book1」に書き込めないため  \r\n"
                                "取り込みを開始できませんでした  \r\n何も取り込んでいません  "
                                "\r\n\r\nファイルが読み取り専用のため書き込めません  \r\n") +
                 bookPath("Book1") +
                 QStringLiteral("  \r\n\r\n書き込めるようにしてから  \r\n"
                                "アドレス帳を開き直して取り込んでください  "));
    window.importButton()->click();
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(book().recordCount(), 0);
    EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState()))) << "no line was logged";
    EXPECT_FALSE(QFile::exists(safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB")));
    EXPECT_TRUE(rememberedFile().isEmpty());

    reopenBook(writable);
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 1 件  \r\n登録件数 : 1 件  "));
    window.importButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1"}));
    EXPECT_TRUE(QFile::exists(safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB")));
    EXPECT_EQ(rememberedFile(), file);
}

// While a copy is held for the book of a stop, a run from the window, into that book again,
// first shows the held copy, what restoring it would undo and where its own copy goes, then
// stores its records once the user goes on; the held copy stays held, and the run's own, once it
// ends well, is held for none.
TEST_F(FileImportWindow, ARunBesideAHeldSafetyCopyShowsItAndImports) {
    const QString file = writeFile("顧客コード,名前\r\nK-1,山田太郎\r\n");
    ASSERT_NO_FATAL_FAILURE(makeHeldCopy());
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
    boxes.expect(QString::fromUtf8(ImportConfirmText), MessageBoxResult::Yes)
        .expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                               "読込件数 : 1 件  \r\n登録件数 : 1 件  "));
    QString shown;
    QStringList rows;
    WhenModal<TImportHeldCopies> review([&](TImportHeldCopies& dialog) {
        shown = dialog.message()->text();
        for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row)
            rows << dialog.list()->topLevelItem(row)->text(0) + " " +
                        dialog.list()->topLevelItem(row)->text(1);
        dialog.importButton()->click();
    });
    window.importButton()->click();
    EXPECT_EQ(shown, QStringLiteral("取り込みが途中で止まったアドレス帳の取り込み前のデータが  \n"
                                    "まだ復元されずにデータフォルダーに残っています  \n\n"
                                    "アドレス帳「Book1」をこれらのデータから復元すると  \n"
                                    "これから取り込むデータも元に戻ります  \n\n"
                                    "このデータはそのまま残し  \n"
                                    "アドレス帳「Book1」の取り込み前のデータは  \n"
                                    "backup.imp2 フォルダーに保存します  "));
    EXPECT_EQ(rows, QStringList{"Book1 backup.imp"});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1"}));
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), QStringLiteral("Book1"));
    EXPECT_TRUE(QFile::exists(safetyPath("backup.imp2/", "Adrs/Book1/Adrs.DB")));
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp2/")), std::nullopt);
}

// By the keyboard alone, the user lets a held copy go without restoring it (after a question
// whose No keeps it) and then stores nothing with Escape: the window stays open for another try,
// and the next run copies into the folder let go, without a review.
TEST_F(FileImportWindow, AHeldCopyIsLetGoFromTheReviewAndEscapeStoresNothing) {
    const QString file = writeFile("顧客コード,名前\r\nK-1,山田太郎\r\n");
    ASSERT_NO_FATAL_FAILURE(makeHeldCopy());
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
    const HeldImportSafetyCopy held = ChooseImportSafetyFolder(programState()).Held.at(0);
    boxes.expect(QString::fromUtf8(ImportConfirmText), MessageBoxResult::Yes)
        .expect(ReleaseHeldCopyQuestion(held), MessageBoxResult::No)
        .expect(ReleaseHeldCopyQuestion(held), MessageBoxResult::Yes);
    QStringList texts;
    WhenModal<TImportHeldCopies> review([&](TImportHeldCopies& dialog) {
        dialog.list()->setFocus();
        for (int press = 0; press < 2; ++press) {
            dialog.releaseButton()->setFocus();
            QTest::keyClick(dialog.releaseButton(), Qt::Key_Space);
            texts << dialog.message()->text();
        }
        EXPECT_EQ(dialog.list()->topLevelItemCount(), 0);
        EXPECT_TRUE(dialog.importButton()->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    window.importButton()->click();
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("取り込みが途中で止まった")));
    EXPECT_EQ(texts.at(1), QStringLiteral("復元されていない取り込み前のデータはありません  \n"
                                          "アドレス帳「Book1」の取り込み前のデータは  \n"
                                          "backup.imp フォルダーに保存します  "));
    EXPECT_EQ(window.result(), 0);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(column(book(), "CustomCode").empty());
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);

    boxes.expect(QString::fromUtf8(ImportConfirmText), MessageBoxResult::Yes).expect(QString());
    window.importButton()->click();
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1"}));
    EXPECT_TRUE(QFile::exists(safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB")));
    EXPECT_FALSE(QFile::exists(safetyPath("backup.imp2", "")));
}

// While every folder holds a held copy, the review offers no run; once the user lets one go,
// the run copies into its folder.
TEST_F(FileImportWindow, TheReviewOffersTheRunOnlyOnceAFolderIsFree) {
    for (int number = 1; number <= ImportSafetyFoldersMax; ++number)
        ASSERT_NO_FATAL_FAILURE(makeHeldCopy(ImportSafetyFolderName(number)));
    const std::vector<HeldImportSafetyCopy> held = ChooseImportSafetyFolder(programState()).Held;
    TImportHeldCopies review(nullptr, programState(), QStringLiteral("Book1"));
    EXPECT_EQ(review.list()->topLevelItemCount(), ImportSafetyFoldersMax);
    EXPECT_FALSE(review.importButton()->isEnabled());
    EXPECT_TRUE(review.message()->text().contains(
        QStringLiteral("取り込み前のデータを保存するフォルダーがありません")));

    review.list()->setCurrentItem(review.list()->topLevelItem(4));
    boxes.expect(ReleaseHeldCopyQuestion(held.at(4)), MessageBoxResult::Yes);
    review.btnReleaseClick();
    EXPECT_EQ(review.list()->topLevelItemCount(), ImportSafetyFoldersMax - 1);
    EXPECT_TRUE(review.importButton()->isEnabled());
    EXPECT_EQ(ChooseImportSafetyFolder(programState()).Folder, held.at(4).Folder);
}

namespace {

// Whether the view shows the item's text in that column whole: its place lies within the view's
// width, and the text, wrapped there or on one line, needs no more room than that place.
bool shownWhole(const QTreeWidget& view, QTreeWidgetItem* item, int column, bool wrapped) {
    const QModelIndex index = view.model()->index(view.indexOfTopLevelItem(item), column);
    const QRect place = view.visualRect(index);
    if (place.left() < 0 || place.right() >= view.viewport()->width())
        return false;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.rect = place;
    if (wrapped)
        option.features |= QStyleOptionViewItem::WrapText;
    const QSize needed = view.itemDelegateForIndex(index)->sizeHint(option, index);
    return needed.width() <= place.width() && needed.height() <= place.height();
}

} // namespace

// The review shows each held copy's book, folder and time whole for the longest names a book may
// have, 50 full-width characters and 85 half-width kana, each also as a deleted book's with the
// mark after it; the window stays within the screen.
TEST_F(FileImportWindow, TheReviewShowsTheLongestBookNamesWithTheirFoldersAndTimesWhole) {
    ProgramState& state = programState();
    const QString letters(50, QChar(u'漢'));
    const QString kana(85, QChar(u'ｱ'));
    const struct {
        QString name;
        bool deleted;
    } books[] = {{letters, false},
                 {kana, false},
                 {letters.chopped(1) + QChar(u'字'), true},
                 {kana.chopped(1) + QChar(u'ｶ'), true}};
    const std::size_t first = state.AddressBooks.size();
    int folder = 0;
    for (const auto& [name, deleted] : books) {
        ASSERT_TRUE(QDir().mkpath(state.AdrsFolder + name));
        ASSERT_TRUE(EnsureAdrsTableFile(state.AdrsFolder + name));
        state.AddressBooks.push_back({toAnsi(name), toAnsi(name)});
        ASSERT_NO_FATAL_FAILURE(openBook(state.AddressBooks.size() - 1));
        ASSERT_NO_FATAL_FAILURE(makeHeldCopy(ImportSafetyFolderName(++folder)));
    }
    ASSERT_NO_FATAL_FAILURE(openBook(first));
    for (std::size_t book = 0; book < std::size(books); ++book) {
        AddressBookEntry& entry = state.AddressBooks[first + book];
        if (books[book].deleted)
            entry = {AnsiString(), entry.Folder, AddressBookEntry::DeletePending};
    }
    TImportHeldCopies review(nullptr, state, letters);
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    const QTreeWidget& list = *review.list();
    ASSERT_EQ(list.topLevelItemCount(), 4);
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list.topLevelItem(row);
        EXPECT_EQ(item->text(0),
                  books[row].name +
                      (books[row].deleted ? QStringLiteral("（削除したアドレス帳）") : QString()));
        // The book's name wraps; its folder and time stand on one line.
        for (int column = 0; column < list.columnCount(); ++column)
            EXPECT_TRUE(shownWhole(list, item, column, column == 0))
                << "row " << row << " column " << column << ": "
                << item->text(column).toStdString();
    }
    EXPECT_LE(review.message()->heightForWidth(review.message()->width()),
              review.message()->height())
        << "the message above the list is cut";
    const QRect screen = review.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(review.frameGeometry()))
        << review.width() << "x" << review.height();
}

// A history list that cannot be written never hides what the run stored: the user is told the
// counts, with the list's failure beside them, and the window closes as after any complete run,
// so that no retry stores the lines twice.
TEST_F(FileImportWindow, AnUnwritableHistoryListIsToldWithTheCountsAndTheWindowCloses) {
    const QString file =
        writeFile("顧客コード,名前,部署\r\nK-1,山田太郎,営業\r\nK-2,鈴木花子,総務\r\n");
    QFile notAFolder(root + "/History");
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    module->DptmntHistory = std::make_unique<THistoryData>(root + "/History/Dptmnt.mtd", true, 40);
    TFileImport window(nullptr, {});
    ASSERT_NO_FATAL_FAILURE(loadAndAssignAll(window, file));
    boxes.expect(QString::fromUtf8(ImportConfirmText), MessageBoxResult::Yes)
        .expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                               "読込件数 : 2 件  \r\n登録件数 : 2 件  \r\n\r\n"
                               "入力候補の一覧を保存できませんでした  \r\n%1  \r\n"
                               "取り込んだデータには影響ありません  ")
                    .arg(QDir::toNativeSeparators(root + "/History/Dptmnt.mtd")));
    window.importButton()->click();
    module->DptmntHistory.reset();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1", "K-2"}));
}

// A disc that fills part-way stops the run with the import's own message of what the book
// keeps, in the window's caption; the window stays open and ready for another run, and tells
// its owner to show the book anew when records were stored.
TEST_F(FileImportWindow, ADiscFillingPartWayIsToldAndTheWindowStaysOpen) {
    struct Case {
        const char* code;
        int lines;
        int fullFrom;
        int stored;
    };
    for (const Case c : {Case{"N", 3000, 1500, 0}, Case{"S", ImportBatchSize + 1000,
                                                        ImportBatchSize + 500, ImportBatchSize}}) {
        SCOPED_TRACE(c.code);
        const std::int64_t before = book().recordCount();
        std::string text = "顧客コード,名前\r\n";
        for (int i = 1; i <= c.lines; ++i)
            text += std::string(c.code) + "-" + std::to_string(i) + ",山田太郎\r\n";
        const QString file = writeFile(text);
        TFileImport window(nullptr, {});
        window.noAutoSupplement()->setChecked(true);
        ASSERT_TRUE(window.LoadHeaderLine(file));
        boxes.expect(AllSetQuestion, MessageBoxResult::Yes);
        window.bbtnAllSetClick();
        auto* progress = window.findChild<QProgressBar*>();
        QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
            if (value == c.fullFrom)
                book().setPageLimit(1);
        });
        boxes.expect(
            QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
            MessageBoxResult::Yes);
        boxes.expect(QString());
        window.btnImportClick();
        book().setPageLimit(1'000'000'000);

        const MessageBoxRequest& told = boxes.requests().back();
        EXPECT_EQ(told.caption, QStringLiteral("テキストファイルの取り込み"));
        EXPECT_EQ(told.flags, MessageBoxFlags::Stop);
        EXPECT_TRUE(told.text.contains(c.stored > 0 ? QStringLiteral("登録件数 : 10000 件")
                                                    : QStringLiteral("何も登録されていません")))
            << told.text.toStdString();
        EXPECT_EQ(book().recordCount() - before, c.stored);
        EXPECT_EQ(window.storedByStoppedRun(), c.stored > 0);
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_TRUE(window.importButton()->isEnabled());
        EXPECT_TRUE(window.fileEdit()->isEnabled()) << "the settings are open again";
    }
}

// An import whose log cannot be written (a folder in its place) stops as any run stopped
// part-way: one box tells what the book keeps and from which line to go on, no completion
// message claims a log, and the window stays open.
TEST_F(FileImportWindow, ALogThatCannotBeWrittenStopsTheRunAndTheWindowStaysOpen) {
    const QString log = ImportErrorLogPath(programState());
    QDir().mkpath(log);
    const QString file = writeFile("顧客コード,名前\r\nL-1,山田太郎\r\nL_2,鈴木花子\r\n"
                                   "L-3,佐藤次郎\r\n");
    TFileImport window(nullptr, {});
    loadAndAssignAll(window, file);
    boxes.expect(QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                 MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                "取り込みを中止しました  \r\n\r\n"
                                "ファイルの 2 行目までを取り込みました  \r\n"
                                "登録件数 : 1 件  \r\n\r\n続きを取り込むときは  \r\n"
                                "ファイルの 3 行目以降だけを取り込んでください  \r\n\r\n"
                                "エラー内容を出力するファイルに書き込めませんでした  \r\n") +
                 log + QStringLiteral("  "));
    window.btnImportClick();
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"L-1"}));
    EXPECT_TRUE(window.storedByStoppedRun());
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.importButton()->isEnabled());
    EXPECT_TRUE(window.fileEdit()->isEnabled()) << "the settings are open again";
}

// A file that cannot be read on is told with its name wherever the window meets the failure: as
// 取り込み checks that the file is the one loaded, as the run reads it through before its first
// line, or part-way through the run, which also says what the book keeps: the lines of the batch
// in hand go, as they cannot be compared with the lines checked. The window stays open, its
// settings open again.
TEST_F(FileImportWindow, AFileThatCannotBeReadOnIsToldAndTheWindowStaysOpen) {
    const std::string head = "顧客コード,名前\r\nU-1,山田太郎\r\nU-2,鈴木花子\r\n";
    const QString file = writeFile(head + "U-3,佐藤次郎\r\n");
    const auto failAt = static_cast<qint64>(sjis(head).size() + 2);
    const QString failed = ImportReadFailedText(file);
    struct Case {
        const char* name;
        int wholeOpens; // the openings after the file was chosen that read it whole
        bool confirmed;
        int stored;
        QString told;
    };
    const Case cases[] = {
        {"the check of the file loaded", 0, false, 0, failed},
        {"the reading before the first line", 1, true, 0, failed},
        {"the run", 2, true, 0,
         QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                        "取り込みを中止しました  \r\n\r\n"
                        "アドレス帳には何も登録されていません  \r\n\r\n") +
             failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = book().recordCount();
        TFileImport window(nullptr, {});
        loadAndAssignAll(window, file);
        FailingImportReads reads(c.wholeOpens, failAt);
        const SeamGuard<setImportFileOpener> failing(&reads);
        if (c.confirmed)
            boxes.expect(
                QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                MessageBoxResult::Yes);
        boxes.expect(c.told);
        window.importButton()->click();
        EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
        EXPECT_EQ(book().recordCount() - before, c.stored);
        EXPECT_EQ(window.storedByStoppedRun(), c.stored > 0);
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_TRUE(window.importButton()->isEnabled());
        EXPECT_TRUE(window.fileEdit()->isEnabled()) << "the settings are open again";
    }
}

// The user follows a stop's advice in the same window: a file that keeps the column names and
// begins at the line to go on from. The stop told what the stored lines logged and in which
// file; that file still holds it after the continuation has written its own log.
TEST_F(FileImportWindow, WhatAStoppedImportLoggedIsReadableAfterTheAdvisedContinuation) {
    std::string head = "顧客コード,名前\r\nV-1,山田太郎\r\nV_2,鈴木花子\r\n";
    for (int k = 3; k <= ImportBatchSize; ++k)
        head += "F-" + std::to_string(k) + ",山田\r\n";
    const QString file = writeFile(head + "V-3,佐藤次郎\r\n");
    const QString confirm =
        QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  ");
    TFileImport window(nullptr, {});
    loadAndAssignAll(window, file);
    {
        // The openings before the run's own (the check of the file loaded and the reading
        // before the first line) read the file whole.
        FailingImportReads reads(2, static_cast<qint64>(sjis(head).size() + 2));
        const SeamGuard<setImportFileOpener> failing(&reads);
        boxes.expect(confirm, MessageBoxResult::Yes);
        boxes.expect(QString());
        window.importButton()->click();
    }
    const QString told = boxes.requests().back().text;
    EXPECT_TRUE(
        told.contains(QStringLiteral("登録件数 : 9999 件  \r\n登録しなかった件数 : 1 件  ")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ファイルの 10002 行目以降だけを取り込んでください")))
        << told.toStdString();
    const QRegularExpressionMatch kept =
        QRegularExpression(QStringLiteral("データフォルダーの (InError_\\d{8}_\\d{6}\\.txt) へ"))
            .match(told);
    ASSERT_TRUE(kept.hasMatch()) << told.toStdString();
    const auto bytesOf = [](const QString& path) {
        QFile log(path);
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    };
    const std::string stoppedLog =
        sjis("2,顧客コードに使用不可な文字が含まれていた,V_2,鈴木花子\r\n").bytes();
    const QString keptLog = programState().DataFolder + kept.captured(1);
    EXPECT_EQ(bytesOf(keptLog), stoppedLog);

    // The file saved again in the window's place is loaded again first, its mapping kept.
    writeFile("顧客コード,名前\r\nV-3,佐藤次郎\r\nV_4,田中一郎\r\n");
    boxes.expect(QStringLiteral("取り込むテキストファイルが読み込んだ後に変更されていたため  \r\n"
                                "読み込み直しました（まだ何も取り込んでいません）  \r\n\r\n"
                                "内容を確かめてから  \r\nもう一度「取り込み」を押してください  "));
    window.importButton()->click();
    boxes.expect(confirm, MessageBoxResult::Yes);
    boxes.expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                "読込件数 : 2 件  \r\n登録件数 : 1 件  \r\n"
                                "登録しなかった件数 : 1 件  \r\n\r\n"
                                "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt "
                                "へ出力しました  "));
    window.importButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(bytesOf(keptLog), stoppedLog);
    EXPECT_EQ(bytesOf(ImportErrorLogPath(programState())),
              sjis("2,顧客コードに使用不可な文字が含まれていた,V_4,田中一郎\r\n").bytes());
    std::vector<std::string> codes = column(book(), "CustomCode");
    std::erase_if(codes, [](const std::string& code) { return code.starts_with("F-"); });
    EXPECT_EQ(codes, (std::vector<std::string>{"V-1", "V-3"}));
}
