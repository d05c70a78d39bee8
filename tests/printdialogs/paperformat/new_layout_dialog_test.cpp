/*
 * Drives the paper-format chooser and its custom-format sub-dialog through their widgets against a
 * catalogue fixture. The checks cover which record number each choice leaves in FormatIndex, which
 * direction buttons and delete buttons are enabled, and which message boxes appear. Catalogue
 * records have numbers of 0 and up, while a registered user format is chosen as the negative of
 * its id, so id 1 is -1. Modal sub-dialogs are filled by WhenModal handlers that are armed before
 * the click that opens them. Expected message boxes are queued on ScriptedMessageBoxes in the
 * order they should appear.
 */
#include "printdialogs/paperformat/new_layout_dialog.h"

#include "base/cp932_codec.h"
#include "common/controls/up_down_edit.h"
#include "printdialogs/paperformat/custom_layout_format_dialog.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/printdialogs/paperformat/catalogue_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the record number the list stores under Qt::UserRole for its current item. It returns -999
// when no item is current, so an empty list fails the comparison instead of dereferencing a null
// item.
std::int32_t selectedObject(const QListWidget* list) {
    return list->currentItem() ? list->currentItem()->data(Qt::UserRole).toInt() : -999;
}

// Registers a user format through the chooser's "登録" with the given name and size.
void registerFormat(TNewLayoutDialog& chooser, const QString& name, int width = 0) {
    // The handler has to exist before the add button is clicked, because that click opens the
    // sub-dialog modally and only returns after the handler presses OK. A width of 0 leaves the
    // base format's size as it is.
    const WhenModal<TCustomLayoutFormatDialog> fill([&](TCustomLayoutFormatDialog& dialog) {
        dialog.edName->setText(name);
        if (width > 0) {
            dialog.udPaperWidth->SetPosition(width);
            dialog.ApplySize();
        }
        dialog.btnOk->click();
    });
    (chooser.OnEnvelopePageForTest() ? chooser.bbtnEnvAdd : chooser.bbtnPstAdd)->click();
}

} // namespace

TEST(NewLayoutDialog, PreselectingACataloguePostcardSelectsItsPaperAndDirection) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    // Record 5 is shown under the list entry that carries record 4, with the horizontal button
    // checked. The vertical button then picks record 4 itself, so one list entry stands for both
    // direction records of a paper.
    chooser.SetFormatIndex(5);
    EXPECT_EQ(chooser.cbxPaperKind->currentIndex(), 0);
    EXPECT_EQ(selectedObject(chooser.lbPostcard), 4);
    EXPECT_EQ(chooser.lbPostcard->currentItem()->text(), "通常－２");
    EXPECT_TRUE(chooser.rbPostCardH->isChecked());
    EXPECT_TRUE(chooser.rbPostCardV->isEnabled());
    // A catalogue paper is not deletable, so the delete button stays disabled here.
    EXPECT_FALSE(chooser.bbtnPstDelete->isEnabled());
    EXPECT_EQ(chooser.FormatIndex, 5);
    EXPECT_EQ(chooser.lblPostCardSize->text(), "100.0 x 148.0 mm");
    EXPECT_EQ(chooser.lblPostCardNum->text(), "1 x 1 枚");
    EXPECT_TRUE(chooser.HasPaperPicture()) << "PC.BMP is found as pc.bmp";

    chooser.rbPostCardV->click();
    EXPECT_EQ(chooser.FormatIndex, 4);
    // Row 2 is "往復", which carries record 2. SelectFormat is called directly to apply the new row.
    chooser.lbPostcard->setCurrentRow(2);
    chooser.SelectFormat();
    EXPECT_EQ(chooser.FormatIndex, 2);
}

// Down then Enter: the highlighted paper is the chosen one; Enter in a paper list goes on to the
// paper's checked direction instead of closing, and OK hands that paper back.
TEST(NewLayoutDialog, TheKeyboardChoosesTheHighlightedPaper) {
    const CatalogueFixture fixture;
    // The fixture lists three postcards; the built catalogue two envelopes under "長形".
    for (const int kind : {0, 1}) {
        // Kind 0 reads the fixture catalogue and kind 1 reads the catalogue built into the program
        // folder.
        TNewLayoutDialog chooser(
            nullptr, kind == 0 ? fixture.exeFolder : QString::fromStdString(programFolder()),
            fixture.dataFolder);
        chooser.SetFormatIndex(0);
        chooser.show();
        // The window must be active before QTest key clicks can reach the focused list.
        QApplication::setActiveWindow(&chooser);
        chooser.cbxPaperKind->setCurrentIndex(kind);
        // The change handler is called directly after the index is set, so the matching paper list
        // is filled before it is used.
        chooser.cbxPaperKindChange();
        QListWidget* papers = kind == 0 ? chooser.lbPostcard : chooser.lbEnvelope;
        QRadioButton* direction = kind == 0 ? chooser.rbPostCardV : chooser.rbEnvCardV;
        papers->setFocus();
        ASSERT_EQ(papers->currentRow(), 0);
        QTest::keyClick(papers, Qt::Key_Down);
        ASSERT_EQ(papers->currentRow(), 1);
        const std::int32_t highlighted = selectedObject(papers);
        EXPECT_EQ(chooser.FormatIndex, highlighted) << kind;
        // Return in a paper list moves focus on to the direction button and leaves the dialog
        // open. The checks after it rely on that.
        QTest::keyClick(papers, Qt::Key_Return);
        EXPECT_TRUE(chooser.isVisible()) << kind;
        EXPECT_EQ(QApplication::focusWidget(), direction) << kind;
        chooser.btnOk->click();
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        EXPECT_EQ(chooser.FormatIndex, highlighted);
        // The list can show a repeated name with a "－２"-style suffix, so only the text before '－'
        // is compared with the stored name.
        EXPECT_EQ(toWide(chooser.PaperFormat.Name.text()),
                  papers->currentItem()->text().section(u'－', 0, 0));
    }
}

TEST(NewLayoutDialog, AUserEnvelopeLocksItsDirectionAndCanBeDeletedUnlessInUse) {
    const CatalogueFixture fixture;
    std::int32_t id = 0;
    {
        TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
        // Record 7 opens on the envelope page, with the vertical card direction and the horizontal
        // writing direction checked.
        chooser.SetFormatIndex(7);
        EXPECT_EQ(chooser.cbxPaperKind->currentIndex(), 1);
        EXPECT_TRUE(chooser.rbEnvCardV->isChecked());
        EXPECT_TRUE(chooser.rbEnvWordH->isChecked());
        registerFormat(chooser, QStringLiteral("私の封筒"));
        // The new user format becomes the choice as -id, so FormatIndex -1 gives id 1.
        id = -chooser.FormatIndex;
        EXPECT_EQ(id, 1);
        EXPECT_EQ(chooser.cbxEnvCategory->currentText(), "カスタム");
    }
    // The custom file is checked only after the first chooser has been destroyed, and a second
    // chooser then reads the registered format back.
    ASSERT_TRUE(QFile::exists(fixture.customPath()));

    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    chooser.SetFormatIndex(-id);
    EXPECT_EQ(chooser.FormatIndex, -id);
    EXPECT_EQ(chooser.PaperFormat.Name.text(), toAnsi(QStringLiteral("私の封筒")));
    EXPECT_TRUE(chooser.bbtnEnvDelete->isEnabled());
    // A user envelope keeps the directions it was made with: only the two checked buttons stay
    // enabled.
    EXPECT_TRUE(chooser.rbEnvCardV->isChecked() && chooser.rbEnvCardV->isEnabled());
    EXPECT_TRUE(chooser.rbEnvWordH->isChecked() && chooser.rbEnvWordH->isEnabled());
    EXPECT_FALSE(chooser.rbEnvCardH->isEnabled());
    EXPECT_FALSE(chooser.rbEnvWordV->isEnabled());

    ScriptedMessageBoxes boxes;
    // The format being deleted is the one currently set, so deletion is refused and the list keeps
    // its single entry.
    boxes.expect("使用中の用紙は削除できません  ");
    chooser.bbtnEnvDelete->click();
    EXPECT_EQ(chooser.lbEnvelope->count(), 1);
}

TEST(NewLayoutDialog, CancelIsRefusedWhileTheLayoutsUserFormatHasVanished) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    // Id 5 was never registered, so the chooser falls back to catalogue record 0.
    chooser.SetFormatIndex(-5);
    EXPECT_EQ(chooser.FormatIndex, 0) << "a missing user format falls back to record 0";
    EXPECT_EQ(chooser.PaperFormat, fixture.catalogue.Formats[0]);
    chooser.show();
    {
        ScriptedMessageBoxes boxes;
        // While the layout's own format is missing, Cancel is refused with this message and the
        // dialog stays open. OK then accepts record 0.
        boxes.expect("選択した用紙は削除されています  \r\n新しい用紙を設定してください");
        chooser.btnCancel->click();
        EXPECT_TRUE(chooser.isVisible());
    }
    chooser.btnOk->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST(NewLayoutDialog, DeletingTheLastUserPostcardReturnsToTheCatalogue) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    chooser.SetFormatIndex(0);
    registerFormat(chooser, QStringLiteral("私の葉書"));
    ASSERT_EQ(chooser.cbxPstCategory->count(), 2);
    EXPECT_TRUE(chooser.bbtnPstDelete->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        // The first try repeats the registered name with blanks around it and is refused as a
        // duplicate. The second try has only blanks and is refused as an empty name. Both attempts
        // leave the sub-dialog open until Cancel.
        boxes.expect("指定された用紙名はすでに使われています  ")
            .expect("用紙名を入力してください  ");
        const WhenModal<TCustomLayoutFormatDialog> twice([](TCustomLayoutFormatDialog& dialog) {
            dialog.edName->setText(QStringLiteral(" 私の葉書 "));
            dialog.btnOk->click();
            EXPECT_TRUE(dialog.isVisible());
            dialog.edName->setText(QStringLiteral("  "));
            dialog.btnOk->click();
            EXPECT_TRUE(dialog.isVisible());
            dialog.btnCancel->click();
        });
        chooser.bbtnPstAdd->click();
    }
    // Deleting the only user postcard removes the custom category too, so the combo box is back to
    // one entry and the choice returns to record 0.
    chooser.bbtnPstDelete->click();
    EXPECT_EQ(chooser.cbxPstCategory->count(), 1);
    EXPECT_EQ(chooser.cbxPstCategory->currentIndex(), 0);
    EXPECT_FALSE(chooser.bbtnPstDelete->isEnabled());
    EXPECT_EQ(chooser.FormatIndex, 0);
}

TEST(NewLayoutDialog, WithoutTheCatalogueTheChooserSaysSoAndCloses) {
    const CatalogueFixture fixture;
    // Without the catalogue file, exec reports the reading error and returns Rejected without any
    // user action.
    QFile::remove(layoutCataloguePath(fixture.exeFolder));
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    chooser.SetFormatIndex(0);
    ScriptedMessageBoxes boxes;
    boxes.expect("用紙の情報が読み込めません  \r\n用紙の一覧ファイルを確認してください");
    EXPECT_EQ(chooser.exec(), QDialog::Rejected);
}

TEST(CustomLayoutFormatDialog, TypedSizesAreReadAsTenthsWithinTheRange) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    TCustomLayoutFormatDialog dialog(&chooser);
    dialog.SetBaseFormat(0);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Base record 0 is 100.0 x 148.0 mm, and the edit shows it in millimetres with one decimal.
    // The up-down position holds the same size in tenths of a millimetre.
    EXPECT_EQ(dialog.edPaperWidth->text(), "100.0");
    struct Case {
        const char* typed;
        int position;
        const char* shown;
    };
    // Each text is committed when focus moves to edName. "100.25" rounds to 1003 tenths. "1..5"
    // and "12a" are rejected and keep the previous 1003. "10" would be 100 tenths but comes out as
    // 500, the lowest accepted value. " 120 " is trimmed to 1200.
    for (const Case c :
         {Case{"100.25", 1003, "100.3"}, Case{"1..5", 1003, "100.3"}, Case{"12a", 1003, "100.3"},
          Case{"10", 500, "50.0"}, Case{" 120 ", 1200, "120.0"}}) {
        dialog.edPaperWidth->setFocus();
        dialog.edPaperWidth->setText(QString::fromUtf8(c.typed));
        dialog.edName->setFocus();
        EXPECT_EQ(dialog.udPaperWidth->Position(), c.position) << c.typed;
        EXPECT_EQ(dialog.edPaperWidth->text(), c.shown) << c.typed;
        EXPECT_EQ(dialog.WorkingFormat().Width, c.position) << c.typed;
    }
    // PageUp raises the height from 1480 to 1490 tenths, which is 1 mm.
    QTest::keyClick(dialog.edPaperHeight, Qt::Key_PageUp);
    EXPECT_EQ(dialog.WorkingFormat().Height, 1490);

    const TCustomFormatRec record = dialog.GetCustomFormat();
    EXPECT_EQ(record.BaseIndex, 0);
    EXPECT_EQ(record.Paper.Category.text(), CustomCategoryName());
    // Once the size differs from the base, the record carries no paper picture.
    EXPECT_TRUE(record.Paper.PaperImage.empty()) << "the picture does not fit another size";
    // The barcode frame (frame 3) keeps the base's width and ends inside the new 1490-tenth height
    // once that height is converted to pixels.
    const TRect barcode = record.Paper.Frames[3];
    EXPECT_EQ(barcode.Width(), fixture.catalogue.Formats[0].Frames[3].Width());
    EXPECT_LE(barcode.Bottom, PaperToPixels(1490));
}

TEST(CustomLayoutFormatDialog, ChoosingAnotherBaseResetsSizeAndFrames) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, fixture.exeFolder, fixture.dataFolder);
    TCustomLayoutFormatDialog dialog(&chooser);
    // Base 7 is under the "長形" envelope category. Clicking the horizontal card direction moves the
    // base to record 8, 2350 tenths wide. The writing direction stays horizontal, with vertical
    // disabled.
    dialog.SetBaseFormat(7);
    EXPECT_EQ(dialog.cbxEnvCategory->currentText(), "長形");
    EXPECT_TRUE(dialog.rbEnvWordH->isChecked());
    dialog.rbEnvCardH->click();
    EXPECT_EQ(dialog.BaseIndex(), 8);
    EXPECT_TRUE(dialog.rbEnvWordH->isChecked());
    EXPECT_FALSE(dialog.rbEnvWordV->isEnabled());
    EXPECT_EQ(dialog.WorkingFormat().Width, 2350);
    dialog.cbxEnvCategory->setCurrentIndex(1);
    dialog.cbxEnvCategoryChange();
    // Switching to the second envelope category makes record 11 the base.
    EXPECT_EQ(dialog.BaseIndex(), 11);
}

TEST(NewLayoutDialog, TheBuiltCatalogueShowsPostcardsEnvelopesAndSheets) {
    const CatalogueFixture fixture;
    TNewLayoutDialog chooser(nullptr, QString::fromStdString(programFolder()), fixture.dataFolder);
    chooser.SetFormatIndex(0);
    chooser.show();
    EXPECT_TRUE(chooser.HasPaperPicture());
    // The recipient's four frames and the sender's five, two contacts among them.
    EXPECT_EQ(chooser.Preview().Frames.size(), 9u);
    saveScreenshot(chooser, QStringLiteral("TNewLayoutDialog"));
    // The last postcard row is a sheet, laid out two across and two down.
    chooser.lbPostcard->setCurrentRow(chooser.lbPostcard->count() - 1);
    chooser.SelectFormat();
    EXPECT_EQ(chooser.Preview().Across, 2);
    EXPECT_EQ(chooser.lblPostCardNum->text(), "2 x 2 枚");
    saveScreenshot(chooser, QStringLiteral("TNewLayoutDialog_sheet"));
    chooser.cbxPaperKind->setCurrentIndex(1);
    chooser.cbxPaperKindChange();
    // Changing the kind to envelopes moves the chosen format to an envelope record.
    EXPECT_EQ(chooser.PaperFormat.Kind, PaperKinds::Envelope);
    saveScreenshot(chooser, QStringLiteral("TNewLayoutDialog_envelope"));
    TCustomLayoutFormatDialog dialog(&chooser);
    dialog.SetBaseFormat(0);
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("TCustomLayoutFormatDialog"));
}
