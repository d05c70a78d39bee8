/*
 * Checks the printer setup rules and the dialog built on them. PrinterSetupRules starts from the
 * service's held printer and settings. Each choose call adjusts paper and copies to the chosen
 * printer's lists and limits, and only apply writes the choices back to the service. The dialog's
 * named widgets drive the same choices: Ok applies them and Cancel drops them. A responder
 * installed through a seam guard answers in place of the dialog.
 */
#include "platform/printing/printer_setup_dialog.h"

#include "common/app/seam_guard.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// "A" lists A4, B5, the postcard and the user size; "C" only A4 and A3, up to 99 copies.
struct SetupPrinters {
    // "A" keeps describe's four papers; "C" lists only A4 and A3 and allows up to 99 copies. The
    // held settings for "A" then choose the postcard, 43, and 2 copies.
    SetupPrinters() {
        auto backend = std::make_unique<FakePrinterBackend>();
        backend->addPrinter(FakePrinterBackend::describe("A"));
        PrinterDescription c = FakePrinterBackend::describe("C");
        c.papers = {PaperInfo{9, "A4", QSize(2100, 2970)}, PaperInfo{8, "A3", QSize(2970, 4200)}};
        c.driver = "C Driver";
        c.maxCopies = 99;
        backend->addPrinter(c);
        scope = std::make_unique<ScopedPrinterBackends>(std::move(backend));
        DevModeBlock settings = *printerService().devMode();
        settings.setPaperSize(43);
        settings.setCopies(2);
        printerService().setPrinter("A", settings);
    }
    std::unique_ptr<ScopedPrinterBackends> scope;
};

} // namespace

TEST(PrinterSetupRules, StartFromTheHeldSettingsAndFollowAnotherPrinter) {
    SetupPrinters printers;
    PrinterSetupRules rules(printerService());
    EXPECT_EQ(rules.printerIndex(), 0);
    EXPECT_EQ(rules.paperId(), 43);
    EXPECT_EQ(rules.copies(), 2);
    EXPECT_EQ(rules.orientation(), OrientationPortrait);
    // The user size is left out because the held paper is not a user size, so "A" offers A4, B5
    // and the postcard. The postcard, third in that list, is at position 2.
    EXPECT_EQ(rules.papers().size(), 3u); // no user size: the printer holds none
    EXPECT_EQ(rules.paperPosition(), 2);

    // "C" has no paper 43, so the choice falls back to its default 9. Position 1 in C's list is
    // A3, id 8. 500 copies are capped at C's 99. Moving back to "A", which has no A3, gives 9
    // again.
    rules.choosePrinter(1); // "C" has no postcard: its default paper
    EXPECT_EQ(rules.paperId(), 9);
    rules.choosePaperAt(1);
    EXPECT_EQ(rules.paperId(), 8);
    rules.chooseCopies(500);
    EXPECT_EQ(rules.copies(), 99);
    rules.choosePrinter(0); // "A" has no A3 either
    EXPECT_EQ(rules.paperId(), 9);
}

TEST(PrinterSetupRules, ApplyGivesTheChoicesToTheProgramsPrinter) {
    SetupPrinters printers;
    PrinterSetupRules rules(printerService());
    rules.choosePrinter(1);
    rules.choosePaperAt(1);
    rules.chooseOrientation(OrientationLandscape);
    rules.chooseCopies(3);
    // The service's printer, paper, orientation and copies change only here.
    rules.apply();
    PrinterService& printer = printerService();
    EXPECT_EQ(printer.names().Device, "C");
    EXPECT_EQ(printer.devMode()->paperSize(), 8);
    EXPECT_EQ(printer.devMode()->orientation(), OrientationLandscape);
    EXPECT_EQ(printer.copies(), 3);
}

TEST(PrinterSetupRules, AHeldUserSizeIsOfferedAndKept) {
    SetupPrinters printers;
    DevModeBlock settings = *printerService().devMode();
    settings.addFields(DevModeFields::PaperLength | DevModeFields::PaperWidth);
    settings.setPaperSize(PaperUser);
    settings.setPaperWidth(1200);
    settings.setPaperLength(2350);
    // The settings pass through mergeDevMode first, so the service holds the user size the driver
    // accepts, with its width and length.
    printerService().setPrinter("A", mergeDevMode(*printerService().printerAt(0), settings));
    PrinterSetupRules rules(printerService());
    // A held user size adds it as a fourth offered paper. Applying keeps its width of 1200 through
    // the change of orientation.
    EXPECT_EQ(rules.papers().size(), 4u);
    EXPECT_EQ(rules.paperId(), PaperUser);
    rules.chooseOrientation(OrientationLandscape);
    rules.apply();
    EXPECT_EQ(printerService().devMode()->paperSize(), PaperUser);
    EXPECT_EQ(printerService().devMode()->paperWidth(), 1200);
    EXPECT_EQ(printerService().devMode()->orientation(), OrientationLandscape);
}

TEST(PrinterSetupDialog, OkTakesWhatTheUserSetAndCancelNothing) {
    SetupPrinters printers;
    {
        PrinterSetupDialog dialog(printerService(), nullptr);
        EXPECT_EQ(dialog.windowTitle(), "プリンターの設定");
        auto* cbPrinter = dialog.findChild<QComboBox*>("cbPrinter");
        ASSERT_NE(cbPrinter, nullptr);
        EXPECT_EQ(cbPrinter->currentText(), "A");
        EXPECT_EQ(dialog.findChild<QComboBox*>("cbPaper")->currentText(), "はがき");
        EXPECT_EQ(dialog.findChild<QSpinBox*>("spCopies")->value(), 2);
        cbPrinter->setCurrentIndex(1);
        EXPECT_EQ(dialog.findChild<QLabel*>("lblDriver")->text(), "C Driver");
        // Choosing "C" in the combo box reloads the driver label and cuts the paper list to C's
        // two papers.
        EXPECT_EQ(dialog.findChild<QComboBox*>("cbPaper")->count(), 2);
        dialog.findChild<QRadioButton*>("rbLandscape")->click();
        dialog.findChild<QSpinBox*>("spCopies")->setValue(4);
        // When the environment variable is set, a picture of the dialog is saved to the path it
        // names.
        if (qEnvironmentVariableIsSet("ZELMOT_KEEP_SETUP_DIALOG"))
            dialog.grab().save(qEnvironmentVariable("ZELMOT_KEEP_SETUP_DIALOG"));
        dialog.findChild<QPushButton*>("btnCancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // After Cancel, the service still holds "A" with 2 copies, though the dialog had chosen "C",
    // landscape and 4.
    EXPECT_EQ(printerService().names().Device, "A");
    EXPECT_EQ(printerService().copies(), 2);

    PrinterSetupDialog dialog(printerService(), nullptr);
    dialog.findChild<QComboBox*>("cbPrinter")->setCurrentIndex(1);
    dialog.findChild<QRadioButton*>("rbLandscape")->click();
    dialog.findChild<QSpinBox*>("spCopies")->setValue(4);
    dialog.findChild<QPushButton*>("btnOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(printerService().names().Device, "C");
    EXPECT_EQ(printerService().copies(), 4);
    EXPECT_EQ(printerService().devMode()->orientation(), OrientationLandscape);
}

TEST(PrinterSetupDialog, AResponderAnswersInsteadOfTheDialog) {
    SetupPrinters printers;
    struct ChooseC : PrinterSetupResponder {
        bool respond(PrinterService& printer) override {
            ++calls;
            printer.setPrinterIndex(1);
            return true;
        }
        int calls = 0;
    } responder;
    {
        // The guard installs the responder only for this block. The responder selects index 1,
        // "C", and returns true as the dialog's result.
        SeamGuard<setPrinterSetupResponder> scope(&responder);
        EXPECT_TRUE(ExecutePrinterSetupDialog(nullptr));
    }
    EXPECT_EQ(responder.calls, 1);
    EXPECT_EQ(printerService().names().Device, "C");
    // Once the guard has ended, the setter hands back nullptr, so no responder is left installed.
    EXPECT_EQ(setPrinterSetupResponder(nullptr), nullptr);
}
