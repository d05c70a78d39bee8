/*
 * Drives the real TLayoutDetailDialog widgets through clicks, setters and its settings file. The
 * tests confirm which check boxes, sliders, combos and labels are enabled, the colours that mark
 * them, how a detail record passes through the controls, and where slider presses land. The
 * fixture points the settings folder at the test root and deletes the settings file before each
 * test. The page the dialog remembers therefore starts unset unless a test writes PRINTFORM/Detail
 * itself. The helpers gather item check boxes by object-name prefix under gbxItems, and press a
 * slider at a given x on its channel's centre line.
 */
#include "printdialogs/dataform/layout_detail_dialog.h"

#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "printdialogs/controls/ex_track_bar.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class LayoutDetailDialogTest : public testing::Test {
protected:
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QFile::remove(programSettingsFile());
    }

    // Collects every check box under gbxItems whose object name starts with the prefix; "ckb" is
    // expected to give all 20 item boxes.
    static std::vector<QCheckBox*> itemBoxes(const TLayoutDetailDialog& dialog,
                                             const char* prefix) {
        std::vector<QCheckBox*> boxes;
        for (QCheckBox* box : dialog.gbxItems->findChildren<QCheckBox*>())
            if (box->objectName().startsWith(prefix))
                boxes.push_back(box);
        return boxes;
    }
    // An empty vector also yields true, which is why the callers assert the box counts before
    // using this.
    static bool allEnabled(const std::vector<QCheckBox*>& boxes, bool enabled) {
        return std::all_of(boxes.begin(), boxes.end(),
                           [&](QCheckBox* box) { return box->isEnabled() == enabled; });
    }
};

// Press and release happen at the same point, so the slider sees a click beside the thumb rather
// than a drag.
void pressAt(TExTrackBar* slider, int x) {
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, slider->channelRect().center().y()));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier,
                        QPoint(x, slider->channelRect().center().y()));
}

} // namespace

TEST_F(LayoutDetailDialogTest, UncheckingAutomaticLayoutEnablesTheItemsOfThePrintTarget) {
    struct Case {
        TPrintTarget target;
        bool recipient, sender;
    };
    for (const Case& c : {Case{TPrintTarget::RecipientAndSender, true, true},
                          Case{TPrintTarget::RecipientOnly, true, false},
                          Case{TPrintTarget::SenderOnly, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.target));
        TLayoutDetailDialog dialog;
        dialog.SetIndividualLayout(false);
        dialog.SetPrintTarget(c.target);
        // While automatic layout is on, every item box stays disabled whatever the target, and the
        // corp ratio combo stays enabled.
        const auto recipient = itemBoxes(dialog, "ckb");
        ASSERT_EQ(recipient.size(), 20u);
        EXPECT_TRUE(allEnabled(recipient, false));
        EXPECT_TRUE(dialog.cbxCorpRatio->isEnabled());

        dialog.show();
        // The click on the shown dialog unchecks ckbAuto, the path a user takes to individual
        // layout.
        QTest::mouseClick(dialog.ckbAuto, Qt::LeftButton);
        EXPECT_FALSE(dialog.ckbAuto->isChecked());
        EXPECT_EQ(dialog.IndividualLayout(), 1);
        // The sender side is the ckbS_ boxes plus the ckbAddition boxes, 12 in all, and they
        // follow the target's sender flag.
        std::vector<QCheckBox*> senders = itemBoxes(dialog, "ckbS_");
        for (QCheckBox* box : itemBoxes(dialog, "ckbAddition"))
            senders.push_back(box);
        EXPECT_EQ(senders.size(), 12u);
        EXPECT_TRUE(allEnabled(senders, c.sender));
        // ckbPos and ckbPost follow the recipient flag, while the ratio combo and its label become
        // disabled.
        EXPECT_EQ(dialog.ckbPos->isEnabled(), c.recipient);
        EXPECT_EQ(dialog.ckbPost->isEnabled(), c.recipient);
        EXPECT_FALSE(dialog.cbxPostRatio->isEnabled());
        EXPECT_FALSE(dialog.lblNameRatio->isEnabled());
    }
}

TEST_F(LayoutDetailDialogTest, SetIndividualLayoutBothWays) {
    TLayoutDetailDialog automatic;
    automatic.SetIndividualLayout(false);
    // Automatic layout draws the box text in blue (0, 0, 255) and leaves the item boxes disabled
    // and the ratio combo enabled.
    EXPECT_TRUE(automatic.ckbAuto->isChecked());
    EXPECT_EQ(automatic.ckbAuto->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(0, 0, 255));
    EXPECT_FALSE(automatic.ckbAddress3->isEnabled());
    EXPECT_FALSE(automatic.ckbAddition4->isEnabled());
    EXPECT_TRUE(automatic.cbxCorpRatio->isEnabled());
    EXPECT_EQ(automatic.IndividualLayout(), 0);

    TLayoutDetailDialog individual;
    individual.SetIndividualLayout(true);
    EXPECT_FALSE(individual.ckbAuto->isChecked());
    EXPECT_EQ(individual.IndividualLayout(), 1);
    // Individual layout disables the ratio edit, combo and label. The disabled combo takes the
    // application's button colour as its base colour.
    EXPECT_FALSE(individual.edNameRatio->isEnabled());
    EXPECT_FALSE(individual.cbxDptmntRatio->isEnabled());
    EXPECT_FALSE(individual.lblCorpRatio->isEnabled());
    EXPECT_EQ(individual.cbxDptmntRatio->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Button));
}

TEST_F(LayoutDetailDialogTest, APressBesideTheThumbSetsThePositionFromTheGroove) {
    TLayoutDetailDialog dialog;
    // The sender name slider sits on page 1, so the test turns to that page and shows the dialog
    // to give the slider real geometry. A channel wider than 100 pixels keeps the quarter point
    // well clear of the ends.
    dialog.pgcDetail->setCurrentIndex(1);
    dialog.show();
    TExTrackBar* slider = dialog.tbrSendName;
    const QRect channel = slider->channelRect();
    ASSERT_GT(channel.width(), 100);

    slider->setValue(3);
    // A press beside the thumb jumps to the position under the cursor. The left end gives 1, the
    // right end gives 5, and a quarter of the way gives 1 + 0.25 × 4 = 2. The press also gives the
    // slider focus.
    pressAt(slider, channel.left());
    EXPECT_EQ(slider->value(), 1);
    slider->setValue(3);
    pressAt(slider, channel.right());
    EXPECT_EQ(slider->value(), 5);
    slider->setValue(5);
    pressAt(slider, channel.left() + (channel.right() - channel.left()) / 4);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(dialog.focusWidget(), slider);

    // A press on the thumb drags it as usual, and the end of the drag is reported.
    QSignalSpy changed(slider, &TExTrackBar::OnChanged);
    // The spy is attached before this setValue, so the final count of 1 also shows that setting
    // the value in code emits no OnChanged.
    slider->setValue(1);
    const QPoint thumb = slider->thumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    // A MouseMove with the left button held drags the thumb from position 1 to the channel's right
    // end before the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(channel.right(), thumb.y()),
                     slider->mapToGlobal(QPointF(channel.right(), thumb.y())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(channel.right(), thumb.y()));
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LayoutDetailDialogTest, APageOutsideThePagesOpensTheFirstAndThePageIsStoredOnCancel) {
    // Page 7 lies outside the three pages, so the dialog falls back to page 0 with help context
    // 103; turning to page 2 switches the context to 104.
    IniFile(programSettingsFile()).WriteInteger("PRINTFORM", "Detail", 7);
    {
        TLayoutDetailDialog dialog;
        EXPECT_EQ(dialog.pgcDetail->currentIndex(), 0);
        dialog.open();
        EXPECT_EQ(helpContext(dialog), 103);
        dialog.pgcDetail->setCurrentIndex(2);
        EXPECT_EQ(helpContext(dialog), 104);
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // After the cancel and the end of the dialog's scope, the settings file holds the page last
    // shown.
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("PRINTFORM", "Detail", -1), 2);
    TLayoutDetailDialog reopened;
    // A new dialog opens on the stored page, and open() puts the focus on ckbCharSpace.
    EXPECT_EQ(reopened.pgcDetail->currentIndex(), 2);
    reopened.open();
    EXPECT_EQ(reopened.focusWidget(), reopened.ckbCharSpace);
    QTest::mouseClick(reopened.btnOK, Qt::LeftButton);
    EXPECT_EQ(reopened.result(), QDialog::Accepted);
}

TEST_F(LayoutDetailDialogTest, ShownItemAccessorsNameTheirBoxes) {
    TLayoutDetailDialog dialog;
    // Index arguments are clamped as addressBox and additionBox clamp them. Address 5 reaches
    // ckbAddress3, which index 2 reads back, and addition 9 reads ckbAddition4. Sender address 1
    // names ckbS_Address2.
    dialog.SetShowAddress(5, true);
    EXPECT_TRUE(dialog.ckbAddress3->isChecked());
    EXPECT_TRUE(dialog.GetShowAddress(2));
    EXPECT_FALSE(dialog.GetShowAddress(0));
    dialog.ckbAddition4->setChecked(true);
    EXPECT_TRUE(dialog.GetShowSenderAddition(9));
    EXPECT_FALSE(dialog.GetShowSenderAddition(2));
    dialog.SetShowSenderAddress(1, true);
    EXPECT_TRUE(dialog.ckbS_Address2->isChecked());
    dialog.SetShowSenderPost(true);
    EXPECT_TRUE(dialog.GetShowSenderPost());
    // A checked sender box draws its text in blue, as ckbS_Post shows.
    EXPECT_EQ(dialog.ckbS_Post->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(0, 0, 255));
}

TEST_F(LayoutDetailDialogTest, DetailRoundTripsThroughTheControls) {
    TLayoutDetailDialog dialog;
    TDataFormRec record = TDataFormRec::forAddressLayout(true);
    record.NameSize = 5;
    record.SendAdditionSize = 2;
    record.PostRatio = 0;
    record.NameAlign = 2;
    record.SendNameAlign = 7;
    record.SenderJoint = true;
    record.CorpBreak = true;
    dialog.SetDetail(record);
    // NameSize 5 appears on tbrName and NameAlign 2 checks rbRight. SendNameAlign 7 lies outside
    // the buttons, so rbS_Center is checked.
    EXPECT_EQ(dialog.tbrName->value(), 5);
    EXPECT_EQ(dialog.cbxDptmntRatio->currentText(), "6");
    EXPECT_TRUE(dialog.rbRight->isChecked());
    EXPECT_TRUE(dialog.rbS_Center->isChecked());
    EXPECT_TRUE(dialog.rbSeries->isChecked());
    EXPECT_TRUE(dialog.ckbCharSpace->isChecked());

    // GetDetail writes into a label-sheet record. The expected result is the input record with the
    // centred sender alignment read back as 3, while PosMark and Unused keep the label-sheet
    // record's values, since GetDetail leaves those fields untouched.
    TDataFormRec answered = TDataFormRec::forLabelSheet();
    answered.Unused.fill(1);
    TDataFormRec expected = record;
    expected.SendNameAlign = 3;
    expected.PosMark = answered.PosMark;
    expected.Unused = answered.Unused;
    dialog.GetDetail(answered);
    EXPECT_EQ(answered, expected);
}

TEST_F(LayoutDetailDialogTest, PaperKindAndDesignModeDisableFontControls) {
    TLayoutDetailDialog label;
    // A label sheet disables the sender font controls and keeps the addition controls enabled; a
    // postcard disables the addition controls and keeps the sender name slider.
    label.SetPaperKind(TPaperKind::LabelSheet);
    EXPECT_FALSE(label.tbrSendName->isEnabled());
    EXPECT_FALSE(label.lblSendAddition->isEnabled());
    EXPECT_FALSE(label.rbS_Left->isEnabled());
    EXPECT_TRUE(label.tbrAddition->isEnabled());
    EXPECT_TRUE(label.rbLeft->isEnabled());

    TLayoutDetailDialog postcard;
    postcard.SetPaperKind(TPaperKind::Postcard);
    EXPECT_FALSE(postcard.tbrAddition->isEnabled());
    EXPECT_FALSE(postcard.lblAddition->isEnabled());
    EXPECT_TRUE(postcard.tbrSendName->isEnabled());

    // The designer may open on the font page although its first slider is disabled.
    IniFile(programSettingsFile()).WriteInteger("PRINTFORM", "Detail", 1);
    // Design mode with individual layout and SenderOnly disables the recipient sliders and rbEqual
    // on the stored page 1. open() therefore has to put the focus somewhere other than tbrName.
    TLayoutDetailDialog design;
    design.SetDesignMode(true);
    design.SetIndividualLayout(true);
    design.SetPrintTarget(TPrintTarget::SenderOnly);
    design.open();
    EXPECT_EQ(design.pgcDetail->currentIndex(), 1);
    EXPECT_FALSE(design.tbrName->isEnabled());
    EXPECT_FALSE(design.tbrAddress->isEnabled());
    EXPECT_FALSE(design.rbEqual->isEnabled());
    EXPECT_TRUE(design.tbrSendName->isEnabled());
    EXPECT_NE(design.focusWidget(), design.tbrName);
    design.reject();
}

// A postcard placed item by item for recipient and sender: each page shows its own controls,
// the items with the name ticked, the sizes without the additions a postcard lacks.
TEST_F(LayoutDetailDialogTest, PagesLookAsTheUserSeesThem) {
    TLayoutDetailDialog dialog;
    dialog.SetPaperKind(TPaperKind::Postcard);
    dialog.SetIndividualLayout(true);
    dialog.SetPrintTarget(TPrintTarget::RecipientAndSender);
    dialog.SetShowName(true);
    dialog.SetDetail(TDataFormRec::forAddressLayout(true));
    dialog.open();
    // Each lambda checks one page after that page is made current. The count assertion fails if a
    // page is added or removed without a matching check.
    const std::vector<std::function<void()>> pageChecks = {
        [&] {
            EXPECT_FALSE(dialog.ckbAuto->isChecked());
            EXPECT_TRUE(dialog.ckbName->isVisible());
            EXPECT_TRUE(dialog.ckbName->isChecked());
            EXPECT_TRUE(dialog.ckbName->isEnabled());
            EXPECT_TRUE(dialog.ckbS_Name->isEnabled());
        },
        [&] {
            EXPECT_TRUE(dialog.tbrName->isVisible());
            EXPECT_TRUE(dialog.tbrSendName->isEnabled());
            EXPECT_FALSE(dialog.tbrAddition->isEnabled());
            EXPECT_FALSE(dialog.edNameRatio->isEnabled());
        },
        [&] {
            EXPECT_TRUE(dialog.rbEqual->isVisible());
            EXPECT_TRUE(dialog.rbS_Left->isEnabled());
        },
    };
    ASSERT_EQ(dialog.pgcDetail->count(), static_cast<int>(pageChecks.size()));
    for (int page = 0; page < dialog.pgcDetail->count(); ++page) {
        SCOPED_TRACE(dialog.pgcDetail->tabText(page).toStdString());
        dialog.pgcDetail->setCurrentIndex(page);
        pageChecks[static_cast<std::size_t>(page)]();
        // A picture is written only when the screenshot variable is set, so the loop passes either
        // way.
        saveScreenshot(dialog, QStringLiteral("layout_detail_dialog_%1").arg(page));
    }
    dialog.reject();
}
