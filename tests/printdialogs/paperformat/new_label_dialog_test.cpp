/*
 * Tests the label and business-card chooser TNewLabelDialog and the user-format editor
 * TCustomLabelDialog, each test over a fresh CatalogueFixture. The chooser reads the catalogue
 * from the exe folder and user formats from the data folder's custom file. Registering through the
 * editor writes that file, and later choosers in the same test see it. FormatIndex is a catalogue
 * record index when zero or above and otherwise a user format's id negated, so the first
 * registration shows as -1. Page 0 of pgcLabel is the label page and page 1 the card page.
 */
#include "printdialogs/paperformat/new_label_dialog.h"

#include "base/cp932_codec.h"
#include "common/controls/up_down_edit.h"
#include "printdialogs/paperformat/custom_label_dialog.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/printdialogs/paperformat/catalogue_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The data folder is passed separately, so the last test can pair the fixture's user formats with
// another catalogue folder.
std::unique_ptr<TNewLabelDialog> chooserOf(const CatalogueFixture& fixture, std::uint8_t kind,
                                           std::int32_t index) {
    auto chooser =
        std::make_unique<TNewLabelDialog>(nullptr, fixture.exeFolder, fixture.dataFolder);
    chooser->SetKind(kind);
    chooser->SetFormatIndex(index);
    return chooser;
}

// Registers a user format through "登録" with the name, after `edit` changed the dialog.
void registerFormat(TNewLabelDialog& chooser, const QString& name,
                    const std::function<void(TCustomLabelDialog&)>& edit = {}) {
    // The filler is set up before the add button is clicked because the editor opens modally from
    // that click; on the card page (index 1) the card add button is used.
    const WhenModal<TCustomLabelDialog> fill([&](TCustomLabelDialog& dialog) {
        dialog.edName->setText(name);
        if (edit)
            edit(dialog);
        dialog.btnOk->click();
    });
    (chooser.pgcLabel->currentIndex() == 1 ? chooser.bbtnCrdAdd : chooser.bbtnLblAdd)->click();
}

// Types into a field and leaves it, as the user does.
void typeInto(TUpDownEdit* field, const QString& text) {
    // The focus-out is sent straight to the inner line edit, so the typed text takes effect
    // without the dialog being shown or active.
    field->edit()->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field->edit(), &out);
}

} // namespace

TEST(NewLabelDialog, IndexZeroInTheCardEditorSelectsTheFirstCard) {
    const CatalogueFixture fixture;
    // Index 0 is a postcard record; the card page settles on record 16, whose sheet is Sheets[2]
    // with 2 × 5 cards.
    const auto chooser = chooserOf(fixture, PaperKinds::BusinessCard, 0);
    EXPECT_EQ(chooser->pgcLabel->currentIndex(), 1);
    EXPECT_EQ(chooser->FormatIndex, 16);
    EXPECT_EQ(chooser->PaperFormat, fixture.catalogue.Formats[16]);
    EXPECT_EQ(chooser->Sheet, fixture.catalogue.Sheets[2]);
    EXPECT_EQ(chooser->lbCard->currentItem()->text(), "A4 10面");
    EXPECT_TRUE(chooser->rbCrdV->isChecked());
    EXPECT_TRUE(chooser->rbCrdWordH->isChecked());
    // An upright card allows only horizontal writing, and a catalogue record cannot be deleted.
    EXPECT_FALSE(chooser->rbCrdWordV->isEnabled());
    EXPECT_FALSE(chooser->bbtnCrdDelete->isEnabled());
    EXPECT_EQ(chooser->lblCount->text(), "カード数：");
    EXPECT_EQ(chooser->lblNum->text(), "2 x 5 枚");
    EXPECT_EQ(chooser->IsLandscapeFormat(), 0);

    // 横 then 縦書き: the lying card with vertical writing, record 18.
    chooser->rbCrdH->click();
    // Lying alone gives record 17; only then is vertical writing enabled, and choosing it moves to
    // 18.
    EXPECT_EQ(chooser->FormatIndex, 17);
    EXPECT_TRUE(chooser->rbCrdWordV->isEnabled());
    chooser->rbCrdWordV->click();
    EXPECT_EQ(chooser->FormatIndex, 18);
    EXPECT_EQ(chooser->IsLandscapeFormat(), 1);
    // Upright returns to 16, and the writing choice is reset to horizontal with it.
    chooser->rbCrdV->click();
    EXPECT_EQ(chooser->FormatIndex, 16) << "縦 goes back to horizontal writing";
    EXPECT_TRUE(chooser->rbCrdWordH->isChecked());
}

// Down then Enter on the label page: the highlighted sheet is chosen, Enter goes on to its
// direction, and OK hands it back. The card page is wired by the same page set-up.
TEST(NewLabelDialog, TheKeyboardChoosesTheHighlightedPaper) {
    const CatalogueFixture fixture;
    const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, 12);
    chooser->show();
    QApplication::setActiveWindow(chooser.get());
    chooser->lbLabel->setFocus();
    // Row 1 is A4 2面, and with the upright button set the highlight lands on record 14.
    ASSERT_EQ(chooser->lbLabel->currentRow(), 0);
    QTest::keyClick(chooser->lbLabel, Qt::Key_Down);
    EXPECT_EQ(chooser->FormatIndex, 14);
    // Return moves focus on to the upright direction button instead of closing the dialog.
    QTest::keyClick(chooser->lbLabel, Qt::Key_Return);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), chooser->rbLblV);
    chooser->btnOk->click();
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    EXPECT_EQ(chooser->FormatIndex, 14);
    EXPECT_EQ(chooser->PaperFormat.Name.text(), ansiFromUtf8("A4 2面"));
}

TEST(NewLabelDialog, ATurnedLabelSheetIsShownLying) {
    const CatalogueFixture fixture;
    const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, 13);
    // Record 13 is the lying twelve-label sheet: 423 by 864 tenths show as 42.3 x 86.4 mm, counts
    // read 6 across by 2 down and the preview page is wider than high, while the sheet size text
    // stays 210.0 x 297.0 mm.
    EXPECT_EQ(chooser->pgcLabel->currentIndex(), 0);
    EXPECT_TRUE(chooser->rbLblH->isChecked());
    EXPECT_EQ(chooser->lbLabel->currentItem()->text(), "A4 12面");
    EXPECT_EQ(chooser->lblSheetSize->text(), "210.0 x 297.0 mm");
    EXPECT_EQ(chooser->lblLabelSize->text(), "42.3 x 86.4 mm");
    EXPECT_EQ(chooser->lblNum->text(), "6 x 2 枚");
    const TPaperPreview& preview = chooser->Preview();
    EXPECT_GT(preview.Page.width(), preview.Page.height());
    EXPECT_EQ(preview.Across, 6);
    EXPECT_EQ(preview.Down, 2);
    // Landscape follows the labels, not the sheet: lying labels are 423 wide and 864 tall, while
    // record 12's upright labels are 864 by 423, so the value turns to 1.
    EXPECT_EQ(chooser->IsLandscapeFormat(), 0) << "a lying label sheet of tall labels";
    chooser->rbLblV->click();
    EXPECT_EQ(chooser->FormatIndex, 12);
    EXPECT_EQ(chooser->IsLandscapeFormat(), 1);
    EXPECT_EQ(chooser->lblNum->text(), "2 x 6 枚");

    // The sender choice starts off; setting it checks the sender button and the getter reports 1.
    EXPECT_EQ(chooser->GetPrintSender(), 0);
    chooser->SetPrintSender(true);
    EXPECT_TRUE(chooser->rbLblSender->isChecked());
    EXPECT_EQ(chooser->GetPrintSender(), 1);
}

TEST(NewLabelDialog, AMissingUserFormatFallsBackToTheFirstRecordOfTheKind) {
    const CatalogueFixture fixture;
    // A user card format cannot stand in the label editor either.
    {
        // The card format registered here takes id 1, so in the loop below -1 names a card format.
        const auto cards = chooserOf(fixture, PaperKinds::BusinessCard, 0);
        registerFormat(*cards, QStringLiteral("私の名刺"));
        cards->done(QDialog::Accepted);
    }
    // -5 names no user format, -1 a card format and 16 a catalogue card; each falls back to record
    // 12 on the label page.
    for (const std::int32_t index : {-5, -1, 16}) {
        const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, index);
        EXPECT_EQ(chooser->FormatIndex, 12) << index;
        EXPECT_EQ(chooser->PaperFormat, fixture.catalogue.Formats[12]) << index;
        EXPECT_EQ(chooser->pgcLabel->currentIndex(), 0) << index;
    }
    const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, -5);
    chooser->show();
    {
        ScriptedMessageBoxes boxes;
        // While the chosen format is missing, Cancel only shows the warning and keeps the dialog
        // open; OK closes it with the fallback.
        boxes.expect("選択した用紙は削除されています  \r\n新しい用紙を設定してください");
        chooser->btnCancel->click();
        EXPECT_TRUE(chooser->isVisible());
    }
    chooser->btnOk->click();
    EXPECT_FALSE(chooser->isVisible());
}

TEST(NewLabelDialog, RegisteringLocksTheDirectionAndDeletingRenumbersLaterSheets) {
    const CatalogueFixture fixture;
    {
        const auto labels = chooserOf(fixture, PaperKinds::LabelSheet, 14);
        registerFormat(*labels, QStringLiteral("二面"));
        // The first registration in the empty custom file gets id 1; it joins the カスタム category,
        // can be deleted, and keeps base 14's upright direction with the other button disabled.
        EXPECT_EQ(labels->FormatIndex, -1);
        EXPECT_EQ(labels->cbxLblCategory->currentText(), "カスタム");
        EXPECT_TRUE(labels->bbtnLblDelete->isEnabled());
        EXPECT_TRUE(labels->rbLblV->isChecked());
        EXPECT_FALSE(labels->rbLblH->isEnabled());
        labels->reject();
    }
    {
        const auto cards = chooserOf(fixture, PaperKinds::BusinessCard, 17);
        registerFormat(*cards, QStringLiteral("横名刺"));
        // Ids keep counting across choosers: the lying card becomes id 2 and keeps its base's
        // sheet, Sheets[2].
        EXPECT_EQ(cards->FormatIndex, -2);
        EXPECT_EQ(cards->Sheet, fixture.catalogue.Sheets[2]);
        cards->reject();
    }
    const auto labels = chooserOf(fixture, PaperKinds::LabelSheet, 12);
    registerFormat(*labels, QStringLiteral("十二面"), [](TCustomLabelDialog& dialog) {
        // 20 typed in mm is stored as 200 tenths in the sheet's OffsetX.
        typeInto(dialog.udOffsetX, QStringLiteral("20"));
    });
    // The label list now holds only 二面 and 十二面; the card format is not listed on the label page.
    ASSERT_EQ(labels->lbLabel->count(), 2);
    EXPECT_EQ(labels->Sheet.OffsetX, 200);
    labels->lbLabel->setCurrentRow(0);
    labels->SelectFormat();
    EXPECT_EQ(labels->FormatIndex, -1);
    // Deleting 二面 leaves 十二面, id 3, selected as -3.
    labels->bbtnLblDelete->click();
    EXPECT_EQ(labels->lbLabel->count(), 1);
    EXPECT_EQ(labels->FormatIndex, -3);
    labels->reject();

    // LastId stays 3 after the deletion. SheetIndex counts one-based in the file's own sheet list,
    // so with the first sheet gone the card's sheet is 1 and 十二面's is 2. The lying card stores
    // Landscape 1, and 十二面 keeps base 12 with record 12's sheet and OffsetX 200.
    const TCustomFormatFile written = readCustomFormatFile(fixture.customPath()).Content;
    EXPECT_EQ(written.LastId, 3);
    ASSERT_EQ(written.Formats.size(), 2u);
    ASSERT_EQ(written.Sheets.size(), 2u);
    EXPECT_EQ(written.Formats[0].Id, 2);
    EXPECT_EQ(written.Formats[0].Paper.SheetIndex, 1);
    EXPECT_EQ(written.Formats[0].Landscape, 1);
    EXPECT_EQ(written.Sheets[0], fixture.catalogue.Sheets[2]);
    EXPECT_EQ(written.Formats[1].Id, 3);
    EXPECT_EQ(written.Formats[1].Paper.SheetIndex, 2);
    EXPECT_EQ(written.Formats[1].BaseIndex, 12);
    EXPECT_EQ(written.Formats[1].Paper.Category.text(), CustomCategoryName());
    TSheetRec moved = fixture.catalogue.Sheets[0];
    moved.OffsetX = 200;
    EXPECT_EQ(written.Sheets[1], moved);
}

TEST(NewLabelDialog, TheFormatInUseCannotBeDeletedAndTheLastOneLeavesTheCategory) {
    const CatalogueFixture fixture;
    {
        const auto labels = chooserOf(fixture, PaperKinds::LabelSheet, 12);
        registerFormat(*labels, QStringLiteral("私のラベル"));
        labels->reject();
    }
    // Opened with -1, that user format is the one in use; delete refuses it with a message and the
    // list keeps it.
    const auto labels = chooserOf(fixture, PaperKinds::LabelSheet, -1);
    EXPECT_EQ(labels->FormatIndex, -1);
    EXPECT_TRUE(labels->bbtnLblDelete->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("使用中の用紙は削除できません  ");
        labels->bbtnLblDelete->click();
    }
    EXPECT_EQ(labels->lbLabel->count(), 1);

    // A chooser opened on a catalogue index may delete the same format: row 1 of the category
    // combo is カスタム, and CategoryChange selects its only entry, -1.
    const auto other = chooserOf(fixture, PaperKinds::LabelSheet, 0);
    other->cbxLblCategory->setCurrentIndex(1);
    other->CategoryChange(0);
    EXPECT_EQ(other->FormatIndex, -1);
    other->bbtnLblDelete->click();
    // With its last format gone, the category leaves the combo, the selection falls back to record
    // 12 and delete is disabled again.
    EXPECT_EQ(other->cbxLblCategory->count(), 1);
    EXPECT_EQ(other->FormatIndex, 12);
    EXPECT_FALSE(other->bbtnLblDelete->isEnabled());
    other->done(QDialog::Accepted);
    const TCustomFormatFile written = readCustomFormatFile(fixture.customPath()).Content;
    EXPECT_TRUE(written.Formats.empty());
    EXPECT_EQ(written.LastId, 1) << "ids are not given again";
}

TEST(CustomLabelDialog, ATurnedBaseIsEditedTurnedAndKeptUpright) {
    const CatalogueFixture fixture;
    const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, 13);
    TCustomLabelDialog dialog(chooser.get());
    // Fields show in mm in tag order with the turned layout: paper 297.0 by 210.0, 6 across and 2
    // down, left margin 21.5 from the upright top margin, and top margin 18.6 as 2100 - 2 × 864 -
    // 186 leaves.
    dialog.SetBaseFormat(13);
    EXPECT_TRUE(dialog.rbLblH->isChecked());
    EXPECT_EQ(dialog.lbLabel->currentItem()->text(), "A4 12面");
    QStringList shown;
    for (int tag = 0; tag < LabelFields::Count; ++tag)
        shown << dialog.Field(tag)->edit()->text();
    EXPECT_EQ(shown.join(' '), "297.0 210.0 42.3 86.4 6 2 21.5 18.6 0.0 0.0");

    // A 25 mm top margin is stored upright: OffsetX becomes 2100 - 1728 - 250 = 122 tenths, and
    // the field shows one decimal.
    typeInto(dialog.udOffsetY, QStringLiteral("25"));
    TSheetRec expected = fixture.catalogue.Sheets[0];
    expected.OffsetX = 2100 - 2 * 864 - 250;
    EXPECT_EQ(dialog.WorkingSheet(), expected);
    EXPECT_EQ(dialog.udOffsetY->edit()->text(), "25.0");
    // More across than fit are cut back to the seven the lying sheet holds.
    typeInto(dialog.udCol, QStringLiteral("11"));
    // 7 × 423 = 2961 fits the 2970 width and 8 would not; across on the lying sheet is stored as
    // the upright Rows.
    EXPECT_EQ(dialog.udCol->Position(), 7);
    EXPECT_EQ(dialog.WorkingSheet().Rows, 7);

    // The name is trimmed, base 13 and direction 1 are kept, and Landscape stays 0 as for a lying
    // sheet of tall labels.
    dialog.edName->setText(QStringLiteral("  横十四面  "));
    const TCustomFormatRec record = dialog.GetCustomFormat();
    EXPECT_EQ(record.BaseIndex, 13);
    EXPECT_EQ(record.Paper.Name.text(), toAnsi(QStringLiteral("横十四面")));
    EXPECT_EQ(record.Paper.Direction, 1);
    EXPECT_EQ(record.Landscape, 0);
}

TEST(CustomLabelDialog, FieldsWithASingleValueAreLockedAndFramesFollowTheLabel) {
    const CatalogueFixture fixture;
    const auto chooser = chooserOf(fixture, PaperKinds::LabelSheet, 14);
    TCustomLabelDialog dialog(chooser.get());
    // Sheet 2 holds one row, so the down count and row gap each have one allowed value and are
    // read-only; the Up key leaves the count at 1.
    dialog.SetBaseFormat(14);
    EXPECT_TRUE(dialog.udRow->IsReadOnly());
    EXPECT_TRUE(dialog.udSpaceY->IsReadOnly());
    EXPECT_FALSE(dialog.udCol->IsReadOnly());
    EXPECT_FALSE(dialog.udSpaceX->IsReadOnly());
    QTest::keyClick(dialog.udRow->edit(), Qt::Key_Up);
    EXPECT_EQ(dialog.udRow->Position(), 1);

    // A label wider than half the sheet: one column, no column gap.
    typeInto(dialog.udWidth, QStringLiteral("110"));
    // At 110 mm two labels need 2 × 1100 = 2200, more than the 2100 sheet, so one column remains
    // and across and the column gap lock too.
    EXPECT_EQ(dialog.udCol->Position(), 1);
    EXPECT_TRUE(dialog.udCol->IsReadOnly());
    EXPECT_TRUE(dialog.udSpaceX->IsReadOnly());
    EXPECT_EQ(dialog.WorkingSheet().Columns, 1);
    EXPECT_EQ(dialog.WorkingSheet().SpacingX, 0);
    const TPaperFormatRec base = fixture.catalogue.Formats[14];
    const TPaperFormatRec& format = dialog.WorkingFormat();
    // Frames rescale to the new width except frame 3, which keeps its size.
    EXPECT_EQ(format.Width, 1100);
    EXPECT_EQ(format.Frames[3].Width(), base.Frames[3].Width());
    EXPECT_EQ(format.Frames[3].Height(), base.Frames[3].Height());
    EXPECT_NE(format.Frames[1].Right, base.Frames[1].Right);
    EXPECT_EQ(dialog.Preview().Across, 1);

    // Another paper in the list starts again from its record.
    dialog.lbLabel->setCurrentRow(0);
    // ChooseBase discards the edits and reloads record 12 with its own sheet, unlocking the row
    // count.
    dialog.ChooseBase();
    EXPECT_EQ(dialog.BaseIndex(), 12);
    EXPECT_EQ(dialog.WorkingSheet(), fixture.catalogue.Sheets[0]);
    EXPECT_FALSE(dialog.udRow->IsReadOnly());
}

TEST(CustomLabelDialog, CardDirectionsAndTheNameChecks) {
    const CatalogueFixture fixture;
    const auto chooser = chooserOf(fixture, PaperKinds::BusinessCard, 18);
    // Registering 縦書き名刺 first gives the name check below an existing name to collide with.
    registerFormat(*chooser, QStringLiteral("縦書き名刺"));
    TCustomLabelDialog dialog(chooser.get());
    dialog.SetBaseFormat(18);
    EXPECT_EQ(dialog.pgcBase->currentIndex(), 1);
    EXPECT_TRUE(dialog.rbCrdH->isChecked());
    EXPECT_TRUE(dialog.rbCrdWordV->isChecked());
    EXPECT_TRUE(dialog.rbCrdWordV->isEnabled());
    // Upright is record 16, with horizontal writing forced and vertical disabled.
    dialog.rbCrdV->click();
    EXPECT_EQ(dialog.BaseIndex(), 16);
    EXPECT_TRUE(dialog.rbCrdWordH->isChecked());
    EXPECT_FALSE(dialog.rbCrdWordV->isEnabled());
    EXPECT_FALSE(dialog.NoBarcode());

    dialog.show();
    ScriptedMessageBoxes boxes;
    // Three refusals are scripted in order: a name of spaces only, 縦書き名刺 with a trailing space,
    // which matches after trimming, and a name with a character outside Shift-JIS.
    boxes.expect("用紙名を入力してください  ")
        .expect("指定された用紙名はすでに使われています  ")
        .expect("用紙名に「𠮷」（U+20BB7）は使えません  "
                "\r\nシフトJISにない文字のため、保存できません  ");
    dialog.edName->setText(QStringLiteral("   "));
    dialog.btnOk->click();
    dialog.edName->setText(QStringLiteral("縦書き名刺 "));
    dialog.btnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    // A paper is found by its name: a character Shift-JIS lacks is refused, not turned into "?".
    dialog.edName->setText(QStringLiteral("𠮷名刺"));
    dialog.btnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    // The refused character is left selected in the name field.
    EXPECT_EQ(dialog.edName->selectedText(), "𠮷");
    dialog.edName->setText(QStringLiteral("縦名刺"));
    dialog.btnOk->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(NewLabelDialog, TheBuiltCatalogueShowsATwelveLabelSheet) {
    const CatalogueFixture fixture;
    // The catalogue comes from the built program folder while user formats still come from the
    // fixture's data folder.
    TNewLabelDialog chooser(nullptr, QString::fromStdString(programFolder()), fixture.dataFolder);
    chooser.SetKind(PaperKinds::LabelSheet);
    chooser.SetFormatIndex(0);
    chooser.show();
    EXPECT_EQ(chooser.lbLabel->currentItem()->text(), "A4 12面");
    EXPECT_EQ(chooser.lblNum->text(), "2 x 6 枚");
    // Screenshots are taken upright, turned, and of the editor opened on the chooser's current
    // record.
    EXPECT_EQ(chooser.Preview().Across * chooser.Preview().Down, 12);
    saveScreenshot(chooser, QStringLiteral("TNewLabelDialog"));
    chooser.rbLblH->click();
    EXPECT_EQ(chooser.lblNum->text(), "6 x 2 枚");
    saveScreenshot(chooser, QStringLiteral("TNewLabelDialog_turned"));
    TCustomLabelDialog dialog(&chooser);
    dialog.SetBaseFormat(chooser.FormatIndex);
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("TCustomLabelDialog"));
    chooser.done(QDialog::Rejected);
}
