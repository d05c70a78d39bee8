/*
 * Drives the file export window from the address-book window, which the fixture opens on 20 named
 * records. The test checks that the export action keeps a single modeless window. It checks that
 * the window's count label follows either the list's selection or the numeric range. It also
 * checks that exporting two selected rows writes a header and two record lines. The file dialog
 * and message boxes are scripted, so the export runs without anyone answering.
 */
#include "exchange/fileexport/file_export.h"

#include "common/app/modeless_windows.h"
#include "common/controls/record_range.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

class FileExportWindow : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
        // Twenty records, so the numeric range counts 20 until two more are added below.
        addNamedRecords(20);
        reload();
    }
};

} // namespace

TEST_F(FileExportWindow, TheActionOpensOneWindowThatFollowsTheListAndExportsItsRows) {
    window->actExportFile->trigger();
    auto* form = findModelessWindow<TFileExport>(FileExportWindowName);
    ASSERT_NE(form, nullptr);
    window->actExportFile->trigger();
    EXPECT_EQ(findModelessWindow<TFileExport>(FileExportWindowName), form) << "one instance";

    // The selection of the list is the default choice and follows the list.
    window->Book.SelectRow(4, true, false);
    window->Book.SetRowSelected(6, true);
    // Selecting row 4 alone and then adding row 6 leaves two selected rows.
    EXPECT_EQ(form->lblDataCount->text(), "2 件");
    form->gbDataSelect->SetDataSelect(TDataSelect::NumericRange);
    EXPECT_EQ(form->lblDataCount->text(), "20 件");
    addNamedRecords(2);
    reload();
    // Adding two records and reloading moves the range end from 20 to 22, so the window follows
    // the list's contents as well as its selection.
    EXPECT_EQ(form->gbDataSelect->Rules().RangeEnd(), 22);

    form->sgSource->setCurrentCell(2, 1); // 顧客コード
    form->btnSet->click();
    form->rbNormal->setChecked(true);
    form->gbDataSelect->SetDataSelect(TDataSelect::SelectedRows);
    window->Book.SelectRow(4, true, false);
    window->Book.SetRowSelected(6, true);
    // The selection is made again after the column and format settings, and the count must still
    // read two.
    ASSERT_EQ(form->lblDataCount->text(), "2 件");
    const QString target = programState().DataFolder + "codes.txt";
    ScriptedFileDialogs dialogs;
    dialogs.answer(FileDialogAnswer{target, 1});
    ScriptedMessageBoxes boxes;
    boxes
        .expect("アドレス帳のデータをファイルに出力します  \r\nよろしいですか？  ",
                MessageBoxResult::Yes)
        .expect("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 2 件  \r\n"
                "出力件数 : 2 件  ");
    form->btnExport->click();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two records and the end of the last line
    // Both lines start with C because the named records' customer codes begin with C, as C1 and C2
    // do in the import test.
    EXPECT_TRUE(lines[1].startsWith("C"));
    EXPECT_TRUE(lines[2].startsWith("C"));
    form->btnClose->click();
    // Events are processed before the lookup, so the closed window is no longer found.
    QCoreApplication::processEvents();
    EXPECT_EQ(findModelessWindow<TFileExport>(FileExportWindowName), nullptr);
}
