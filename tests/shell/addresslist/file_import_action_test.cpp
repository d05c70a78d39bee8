// The import through the address-book window, as a user does it with keyboard and mouse: the
// file typed into the import window, 一括セット, 取り込み; the list then shows the records.

#include "exchange/import/file_import.h"

#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class FileImportAction : public AddressListFixture {
protected:
    // Writes the UTF-8 text as the bytes ansiFromUtf8 gives into people.txt in the data folder,
    // and returns the path for typing into the window.
    QString writeFile(const std::string& utf8) {
        const QString path = programState().DataFolder + "people.txt";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = ansiFromUtf8(utf8).bytes();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Looks a button up by its caption and returns null when none matches, which click then turns
    // into a failed assertion.
    static QPushButton* button(QWidget& window, const QString& text) {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // Clicks the centre of the widget as a mouse would, so the button's own mouse handling
        // runs.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Shared by the test body and the modal handler; each expect gives a box's text and the answer
    // to return for it.
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(FileImportAction, TypedFileAssignedColumnsAndImportShowTheRecordsInTheList) {
    TAddressList& list = openWindow();
    addNamedRecords(2);
    reload();
    // Row 1 is selected before the import, so finding row 0 selected afterwards shows that the
    // import moved the selection.
    list.Book.SelectRow(1, true, false);
    // Three data rows follow the header, and the third, with code I_3, is rejected, which is why
    // the count reads 3, stores 2 and leaves 1 unstored.
    const QString file = writeFile("顧客コード,名前,会社名,電話番号,都道府県,住所\r\n"
                                   "I-1,見本太郎,架空商事,03-1234-5678,東京都,千代田区\r\n"
                                   "I-2,試験花子,,045-123-4567,神奈川県,横浜市西区\r\n"
                                   "I_3,誤り,,,,\r\n");

    // The handler acts on the import window once the action triggered below shows it modally.
    const WhenModal<TFileImport> dialog([&](TFileImport& form) {
        form.resize(960, 680);
        QTest::keyClicks(form.fileEdit(), file);
        QTest::keyClick(form.fileEdit(), Qt::Key_Return);
        // Six file columns, one for each header field, and the focus moves on to that grid.
        EXPECT_EQ(form.fileColumns()->rowCount(), 6);
        EXPECT_EQ(form.focusWidget(), form.fileColumns())
            << "a loaded file moves on to its columns";

        boxes.expect(
            QStringLiteral("ファイルの項目にある情報を元に  \r\n入力する項目へまとめてセット"
                           "します  \r\nよろしいですか？  \r\n\r\n※認識する項目名に"
                           "ついては  \r\n  操作ガイドを参照してください  "),
            MessageBoxResult::Yes);
        click(button(form, QStringLiteral("一括セット")));
        // The header in the file's first line leads 一括セット to check the skip-first-line box.
        EXPECT_TRUE(form.skipFirstLine()->isChecked());
        QTest::mouseClick(form.noAutoSupplement(), Qt::LeftButton, {}, QPoint(6, 8));
        ASSERT_TRUE(form.noAutoSupplement()->isChecked());
        // The item 住所１ shows both its sources.
        form.mappingGrid()->setFocus();
        form.selectItem(10);
        QTest::keyClick(form.mappingGrid(), Qt::Key_Right);
        saveScreenshot(form, QStringLiteral("import-window-item-with-two-sources"));
        QTest::keyClick(form.mappingGrid(), Qt::Key_Left);
        // Row 9 of the mapping grid holds the two sources of 住所１, 都道府県 in column 1 and 住所 in
        // column 2.
        EXPECT_EQ(form.mappingGrid()->item(9, 1)->text(), QStringLiteral("都道府県"));
        EXPECT_EQ(form.mappingGrid()->item(9, 2)->text(), QStringLiteral("住所"));

        boxes
            .expect(
                QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                MessageBoxResult::Yes)
            .expect(QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                                   "読込件数 : 3 件  \r\n登録件数 : 2 件  \r\n"
                                   "登録しなかった件数 : 1 件  \r\n\r\n"
                                   "行の番号と理由と内容は  \r\n"
                                   "データフォルダーの InError.txt へ出力しました  "));
        click(form.importButton());
    });
    list.actImportFile->trigger();

    // The two named records plus I-1 and I-2 give four rows.
    EXPECT_EQ(list.Book.GetRowCount(), 4) << "the list shows the imported records";
    EXPECT_EQ(list.Book.GetFirstSelectedRow(), 0);
    TableCursor cursor(*DMZelmot215->AdrsTable);
    std::vector<std::string> codes;
    for (cursor.first(); !cursor.eof(); cursor.next())
        codes.push_back(adrsField(cursor, AdrsField::CustomCode).asString().bytes());
    // The table holds the named records' codes C1 and C2 followed by the two imported codes, and
    // the rejected I_3 is absent.
    EXPECT_EQ(codes, (std::vector<std::string>{"C1", "C2", "I-1", "I-2"}));
    QFile log(programState().DataFolder + "InError.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log's first entry begins with 3, and I_3 is the third data row of the file.
    EXPECT_TRUE(log.readAll().startsWith("3,")) << "the bad customer code's line is logged";
    saveScreenshot(list, QStringLiteral("list-after-import"));
}

// An import that stops part-way on a full disc leaves the window open with its message; closed
// by キャンセル, it still has the list show the records the committed batches stored.
TEST_F(FileImportAction, AnImportStoppedPartWayStillShowsTheStoredRecordsInTheList) {
    TAddressList& list = openWindow();
    addNamedRecords(2);
    reload();
    std::string text = "顧客コード,名前\r\n";
    // One full batch plus a thousand rows, so the stop falls inside the second batch.
    for (int i = 1; i <= ImportBatchSize + 1000; ++i)
        text += "F-" + std::to_string(i) + ",見本太郎\r\n";
    const QString file = writeFile(text);

    const WhenModal<TFileImport> dialog([&](TFileImport& form) {
        ASSERT_TRUE(form.LoadHeaderLine(file));
        form.noAutoSupplement()->setChecked(true);
        boxes.expect(QString(), MessageBoxResult::Yes);
        click(button(form, QStringLiteral("一括セット")));
        QObject::connect(form.findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                         [](int value) {
                             // Once progress passes the first batch by 500 rows, a page limit of 1
                             // stops the table from growing, and the second batch cannot be
                             // stored.
                             if (value == ImportBatchSize + 500)
                                 DMZelmot215->AdrsTable->setPageLimit(1);
                         });
        boxes
            .expect(
                QStringLiteral("テキストファイルの取り込みを開始します  \r\nよろしいですか？  "),
                MessageBoxResult::Yes)
            .expect(QString());
        click(form.importButton());
        // Lifting the limit again lets the list read the table once the window closes.
        DMZelmot215->AdrsTable->setPageLimit(1'000'000'000);
        // The last box reports 10000 stored, the rows of the single batch committed before the
        // stop.
        EXPECT_TRUE(boxes.requests().back().text.contains(QStringLiteral("登録件数 : 10000 件")));
        ASSERT_TRUE(form.isVisible()) << "the window stays open after the stop";
        click(button(form, QStringLiteral("キャンセル")));
    });
    list.actImportFile->trigger();

    // The two named records plus the one batch committed before the stop.
    EXPECT_EQ(list.Book.GetRowCount(), 2 + ImportBatchSize)
        << "the list shows the records the stopped run stored";
}
