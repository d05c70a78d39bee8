/*
 * Checks the new-design paper chooser against the design catalogue in the built program folder.
 * One test pins the byte layout of a single record, round-trips the whole shipped file and feeds
 * the parser damaged copies. The others open TNewDesignDialog and drive FormatIndex, a catalogue
 * record index, by index, keyboard, kind combo and direction buttons, then read back what the
 * dialog shows. The last test gives it a folder without a catalogue.
 */
#include "printdialogs/paperformat/new_design_dialog.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "printdialogs/paperformat/paper_chooser_core.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString builtProgram() {
    return QString::fromStdString(programFolder());
}

} // namespace

TEST(DesignCatalogue, TheUprightPostcardRecordHasTheBytesComputedByHand) {
    TDesignFormatRec postcard;
    postcard.Name = toAnsi(QStringLiteral("はがき"));
    postcard.Width = 1000;
    postcard.Height = 1480;
    LittleEndianWriter writer;
    writeDesignFormat(writer, postcard);
    const std::string bytes = writer.takeBytes();
    // A record is 92 bytes: 32 zero bytes, a 32-byte name area whose unused tail is zero, 12 bytes
    // pinned as hex, then 16 zero bytes.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes.substr(0, 32), std::string(32, '\0'));
    EXPECT_EQ(hexBytes(bytes.substr(32, 7)), "06 82 CD 82 AA 82 AB");
    EXPECT_EQ(bytes.substr(39, 25), std::string(25, '\0'));
    EXPECT_EQ(hexBytes(bytes.substr(64, 12)), "00 00 00 00 E8 03 00 00 C8 05 00 00");
    EXPECT_EQ(bytes.substr(76), std::string(16, '\0'));

    // The shipped catalogue must begin with this same record, pass CheckDesignCatalogue and
    // serialise back byte for byte.
    const std::optional<std::string> built = readDocumentFile(designCataloguePath(builtProgram()));
    ASSERT_TRUE(built);
    const std::vector<TDesignFormatRec> papers = parseDesignCatalogue(*built).Content;
    ASSERT_GE(papers.size(), 4u);
    EXPECT_EQ(papers[0], postcard);
    EXPECT_TRUE(CheckDesignCatalogue(papers).isEmpty());
    EXPECT_EQ(designCatalogueBytes(papers), *built);

    // Setting byte 24 to 0x7F, or cutting the file to 30 bytes, must each make the parser report
    // Damaged.
    std::string overclaiming = *built;
    overclaiming[24] = '\x7F';
    EXPECT_EQ(parseDesignCatalogue(overclaiming).Reading, CatalogueReading::Damaged);
    EXPECT_EQ(parseDesignCatalogue(built->substr(0, 30)).Reading, CatalogueReading::Damaged);
    // With records 0 and 1 traded, the check returns a non-empty complaint, so record order is
    // part of what it checks.
    std::vector<TDesignFormatRec> unpaired = papers;
    std::swap(unpaired[0], unpaired[1]);
    EXPECT_FALSE(CheckDesignCatalogue(unpaired).isEmpty());
}

TEST(NewDesignDialog, ALyingPaperIsSelectedByNameAndDirection) {
    TNewDesignDialog dialog(nullptr, builtProgram());
    // Record 5 shows as plain paper A4 with the horizontal button checked; its 2970 tenths of a
    // millimetre show as 297.0 mm.
    dialog.SetFormatIndex(5);
    EXPECT_EQ(dialog.cbxKind->currentText(), "普通紙");
    EXPECT_EQ(dialog.lbFormat->currentItem()->text(), "A4");
    EXPECT_TRUE(dialog.rbHorz->isChecked());
    EXPECT_EQ(dialog.lblSize->text(), "297.0 x 210.0 mm");
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("TNewDesignDialog"));
    dialog.accept();
    EXPECT_EQ(dialog.FormatIndex, 5);
    EXPECT_EQ(dialog.GetFormat().Width, 2970);
}

// Down then Enter: the highlighted paper is chosen, Enter moves on instead of closing, and OK
// hands the paper back.
TEST(NewDesignDialog, TheKeyboardChoosesTheHighlightedPaper) {
    TNewDesignDialog dialog(nullptr, builtProgram());
    dialog.SetFormatIndex(0);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.lbFormat->setFocus();
    QTest::keyClick(dialog.lbFormat, Qt::Key_Down);
    ASSERT_EQ(dialog.lbFormat->currentRow(), 1);
    // Rows carry the catalogue record index in Qt::UserRole, and moving the highlight alone
    // already updates FormatIndex.
    const std::int32_t highlighted = dialog.lbFormat->currentItem()->data(Qt::UserRole).toInt();
    EXPECT_EQ(dialog.FormatIndex, highlighted);
    QTest::keyClick(dialog.lbFormat, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FormatIndex, highlighted);
}

TEST(NewDesignDialog, KindAndDirectionChooseTheRecord) {
    TNewDesignDialog dialog(nullptr, builtProgram());
    dialog.SetFormatIndex(0);
    // Row 1 of the kind combo is plain paper; its first paper is record 4 upright and record 5
    // lying, which the direction buttons switch between.
    dialog.cbxKind->setCurrentIndex(1);
    dialog.cbxKindChange();
    EXPECT_EQ(dialog.FormatIndex, 4) << "plain paper starts with its first paper, upright";
    for (int row = 0; row < dialog.lbFormat->count(); ++row)
        EXPECT_NE(dialog.lbFormat->item(row)->text(), "はがき");
    dialog.rbHorz->click();
    EXPECT_EQ(dialog.FormatIndex, 5);
    dialog.rbVert->click();
    EXPECT_EQ(dialog.FormatIndex, 4);
}

TEST(NewDesignDialog, WithoutTheCatalogueItSaysSoAndCloses) {
    // The test root holds no design catalogue, so exec() shows the scripted no-catalogue message
    // and returns Rejected.
    TNewDesignDialog dialog(nullptr, QString::fromStdString(testRootFolder()));
    ScriptedMessageBoxes boxes;
    boxes.expect(QString::fromUtf8(TPaperChooserCore::NoCatalogueMessage));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
