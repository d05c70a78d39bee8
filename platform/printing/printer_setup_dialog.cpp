/*
 * Builds the printer set-up dialog and wires its widgets to a PrinterSetupRules object built over
 * the same printer. Handlers pass each user choice to the rules, showPrinter reads the rules back
 * into the widgets, and OK calls apply before closing. The loading_ flag marks refreshes done by
 * code, so the change handlers ignore the signals those refreshes emit. ExecutePrinterSetupDialog
 * either hands the printer to an installed responder or runs the dialog modally.
 */
#include "platform/printing/printer_setup_dialog.h"

#include "platform/printing/printer_service.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Null means the real dialog is shown; the value is set through setPrinterSetupResponder.
PrinterSetupResponder* setupResponder = nullptr;

// Gives the widget an object name so findChild can locate it, and returns it for use inline.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(PrinterService& printer, QWidget* owner)
    : QDialog(owner), printer_(printer), rules_(printer) {
    setWindowTitle(QString::fromUtf8("プリンターの設定"));
    cbPrinter = named(new QComboBox(this), "cbPrinter");
    lblDriver = named(new QLabel(this), "lblDriver");
    lblPort = named(new QLabel(this), "lblPort");
    cbPaper = named(new QComboBox(this), "cbPaper");
    rbPortrait = named(new QRadioButton(QString::fromUtf8("縦(&O)"), this), "rbPortrait");
    rbLandscape = named(new QRadioButton(QString::fromUtf8("横(&A)"), this), "rbLandscape");
    spCopies = named(new QSpinBox(this), "spCopies");
    btnOk = named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
    btnCancel = named(new QPushButton(QString::fromUtf8("キャンセル"), this), "btnCancel");

    auto* printerBox = new QGroupBox(QString::fromUtf8("プリンター"), this);
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(QString::fromUtf8("プリンター名(&N):"), cbPrinter);
    printerForm->addRow(QString::fromUtf8("種類:"), lblDriver);
    printerForm->addRow(QString::fromUtf8("場所:"), lblPort);
    auto* paperBox = new QGroupBox(QString::fromUtf8("用紙"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QString::fromUtf8("サイズ(&Z):"), cbPaper);
    paperForm->addRow(QString::fromUtf8("部数(&C):"), spCopies);
    auto* orientationBox = new QGroupBox(QString::fromUtf8("印刷の向き"), this);
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    orientationLayout->addWidget(rbPortrait);
    orientationLayout->addWidget(rbLandscape);
    auto* lower = new QHBoxLayout;
    lower->addWidget(paperBox, 1);
    lower->addWidget(orientationBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    btnOk->setDefault(true);
    cbPrinter->setMinimumContentsLength(28);

    // The handlers are connected only after this first fill, so the initial selections reach no
    // handler.
    loading_ = true;
    cbPrinter->addItems(printer.printers());
    cbPrinter->setCurrentIndex(rules_.printerIndex());
    (rules_.orientation() == OrientationLandscape ? rbLandscape : rbPortrait)->setChecked(true);
    loading_ = false;
    showPrinter();

    connect(cbPrinter, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::cbPrinterChange);
    connect(cbPaper, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::cbPaperChange);
    connect(rbPortrait, &QRadioButton::clicked, this, &PrinterSetupDialog::rbOrientationClick);
    connect(rbLandscape, &QRadioButton::clicked, this, &PrinterSetupDialog::rbOrientationClick);
    connect(spCopies, &QSpinBox::valueChanged, this, &PrinterSetupDialog::spCopiesChange);
    connect(btnOk, &QPushButton::clicked, this, &PrinterSetupDialog::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The chosen printer's names, papers and copy limit, as the rules have them.
void PrinterSetupDialog::showPrinter() {
    loading_ = true;
    const PrinterDescription* chosen = printer_.printerAt(rules_.printerIndex());
    lblDriver->setText(chosen ? chosen->driver : QString());
    lblPort->setText(chosen ? chosen->port : QString());
    // clear() and setCurrentIndex emit currentIndexChanged, and setRange can clamp the spin box
    // and emit valueChanged; loading_ makes the handlers ignore these signals.
    cbPaper->clear();
    for (const PaperInfo& paper : rules_.papers())
        cbPaper->addItem(paper.name);
    cbPaper->setCurrentIndex(rules_.paperPosition());
    // The range runs from 1 to the rules' copy limit, so setValue clamps any count outside it.
    spCopies->setRange(1, rules_.maxCopies());
    spCopies->setValue(rules_.copies());
    loading_ = false;
}

void PrinterSetupDialog::cbPrinterChange(int index) {
    if (loading_)
        return;
    // A new printer changes the paper list and the copy limit, so everything below the printer
    // name is refilled from the rules.
    rules_.choosePrinter(index);
    showPrinter();
}

void PrinterSetupDialog::cbPaperChange(int position) {
    if (!loading_)
        rules_.choosePaperAt(position);
}

void PrinterSetupDialog::rbOrientationClick() {
    // No loading_ check is needed here, because clicked is emitted only on user interaction and
    // not by setChecked.
    rules_.chooseOrientation(rbLandscape->isChecked() ? OrientationLandscape : OrientationPortrait);
}

void PrinterSetupDialog::spCopiesChange(int copies) {
    if (!loading_)
        rules_.chooseCopies(copies);
}

void PrinterSetupDialog::btnOkClick() {
    // apply runs before accept, so the printer already holds the choices by the time exec returns
    // Accepted.
    rules_.apply();
    accept();
}

PrinterSetupResponder* setPrinterSetupResponder(PrinterSetupResponder* responder) {
    // Returning the previous responder lets the caller restore it when done.
    PrinterSetupResponder* previous = setupResponder;
    setupResponder = responder;
    return previous;
}

bool ExecutePrinterSetupDialog(QWidget* owner, std::optional<QPoint> position) {
    PrinterService& printer = printerService();
    // A responder is asked even when there are no printers. Without a responder, having no
    // printers gives false and shows no dialog.
    if (setupResponder)
        return setupResponder->respond(printer);
    if (!printer.hasPrinter())
        return false;
    PrinterSetupDialog dialog(printer, owner);
    if (position)
        dialog.move(*position);
    // exec runs the dialog modally, and only OK, through btnOkClick, gives Accepted.
    return dialog.exec() == QDialog::Accepted;
}
