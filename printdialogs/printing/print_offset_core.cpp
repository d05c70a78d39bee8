/*
 * Builds the controls the print dialogs share onto the dialog it is given. These are the two
 * fine-offset scroll bars with their captions, the copies spinner, a red warning that content may
 * leave the printable area, and the printer box with its setup button and a check box. Its slots
 * keep the captions and the warning in step with the scroll bars and pass the copy count to the
 * printer service. After a confirmed printer setup they refresh the printer text, the copies and
 * the warning. The group boxes are parented to the dialog but placed in no layout here. The
 * warning depends on PrintArea and the optional Flap callback. The owner hears of changes through
 * OnCopiesChanged and OnPrinterChosen.
 */
#include "printdialogs/printing/print_offset_core.h"

#include "common/app/handler_connector.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"
#include "printdialogs/printing/print_area_check.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The range is 0 to 1000 with 500 in the middle: one step is 0.1 mm and a page step is 1 mm.
QScrollBar* offsetBar(const char* name, QWidget* parent) {
    auto* bar = named<QScrollBar>(name, parent, Qt::Horizontal);
    bar->setRange(0, PrintOffset::Maximum);
    bar->setPageStep(10);
    bar->setSingleStep(1);
    bar->setValue(PrintOffset::None);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setMinimumWidth(160);
    return bar;
}

// A sunken, framed label used as a read-only field for the printer, paper and orientation.
QLabel* panel(const char* name, QWidget* parent) {
    auto* label = named<QLabel>(name, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(220);
    return label;
}

// The text is made red through the palette's WindowText role.
QLabel* redNote(const char* name, const QString& text, QWidget* parent) {
    auto* label = named<QLabel>(name, parent, text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace

TPrintOffsetCore::TPrintOffsetCore(QWidget* dialog, const TPrintCoreCaptions& captions)
    : QObject(dialog), dialog_(dialog) {
    gbxOffset = named<QGroupBox>("gbxOffset", dialog, captions.OffsetFrame);
    scbVert = offsetBar("scbVert", gbxOffset);
    scbHorz = offsetBar("scbHorz", gbxOffset);
    lblVert = named<QLabel>("lblVert", gbxOffset);
    lblOffsetV = named<QLabel>("lblOffsetV", gbxOffset);
    lblHorz = named<QLabel>("lblHorz", gbxOffset);
    lblOffsetH = named<QLabel>("lblOffsetH", gbxOffset);
    auto* offsets = new QGridLayout(gbxOffset);
    offsets->addWidget(new QLabel(QStringLiteral("縦："), gbxOffset), 0, 0);
    offsets->addWidget(scbVert, 0, 1);
    offsets->addWidget(lblVert, 0, 2);
    offsets->addWidget(lblOffsetV, 0, 3);
    offsets->addWidget(new QLabel(QStringLiteral("横："), gbxOffset), 1, 0);
    offsets->addWidget(scbHorz, 1, 1);
    offsets->addWidget(lblHorz, 1, 2);
    offsets->addWidget(lblOffsetH, 1, 3);

    gbxCopy = named<QGroupBox>("gbxCopy", dialog, QStringLiteral("部数"));
    udCopy = named<TUpDownEdit>("udCopy", gbxCopy);
    udCopy->SetRange(1, 1000);
    udCopy->SetMaxLength(4);
    // Copies start at 1 within 1 to 1000; four characters are enough for 1000.
    udCopy->SetPosition(1);
    edCopy = udCopy->edit();
    edCopy->setObjectName(QStringLiteral("edCopy"));
    edCopy->setFixedWidth(56);
    lblCopy = named<QLabel>("lblCopy", gbxCopy);
    auto* copies = new QGridLayout(gbxCopy);
    copies->addWidget(new QLabel(captions.CopyCaption, gbxCopy), 0, 0);
    copies->addWidget(udCopy, 0, 1);
    copies->addWidget(new QLabel(QStringLiteral("部"), gbxCopy), 0, 2);
    copies->addWidget(new QLabel(QStringLiteral("用紙枚数："), gbxCopy), 1, 0);
    copies->addWidget(lblCopy, 1, 1);
    copies->setColumnStretch(3, 1);

    lblRangeInfo = redNote(
        "lblRangeInfo",
        QStringLiteral("※※ 印刷内容が、印刷可能領域に入りきらない可能性があります ※※"), dialog);
    // Hidden until CheckPrintArea finds content leaving the printable area.
    lblRangeInfo->setVisible(false);

    gbxPrinter = named<QGroupBox>("gbxPrinter", dialog);
    pnlPrinter = panel("pnlPrinter", gbxPrinter);
    pnlPaperSize = panel("pnlPaperSize", gbxPrinter);
    pnlOrientation = panel(captions.OrientationName, gbxPrinter);
    bbtnPrinters = named<QPushButton>("bbtnPrinters", gbxPrinter, QStringLiteral("設定"));
    ckbLimitedPrinter = named<QCheckBox>("ckbLimitedPrinter", gbxPrinter, captions.LimitedPrinter);
    lblLimitedNote = redNote(
        "lblLimitedNote",
        QStringLiteral("※この設定を有効にすると、印刷に時間がかかる場合があります"), gbxPrinter);
    auto* printer = new QGridLayout(gbxPrinter);
    printer->addWidget(new QLabel(captions.PrinterCaption, gbxPrinter), 0, 0);
    printer->addWidget(pnlPrinter, 0, 1);
    printer->addWidget(bbtnPrinters, 0, 2);
    printer->addWidget(new QLabel(QStringLiteral("用紙サイズ："), gbxPrinter), 1, 0);
    printer->addWidget(pnlPaperSize, 1, 1);
    printer->addWidget(new QLabel(QStringLiteral("印刷方向："), gbxPrinter), 2, 0);
    printer->addWidget(pnlOrientation, 2, 1);
    printer->addWidget(ckbLimitedPrinter, 3, 0, 1, 3);
    printer->addWidget(lblLimitedNote, 4, 0, 1, 3);

    connectHandler(scbVert, &QScrollBar::valueChanged, this, &TPrintOffsetCore::scbVertChange);
    connectHandler(scbHorz, &QScrollBar::valueChanged, this, &TPrintOffsetCore::scbHorzChange);
    connectHandler(udCopy, &TUpDownEdit::positionChanged, this, &TPrintOffsetCore::udCopyClick);
    connectHandler(bbtnPrinters, &QPushButton::clicked, this, &TPrintOffsetCore::bbtnPrintersClick);
    connectHandler(ckbLimitedPrinter, &QCheckBox::toggled, this,
                   [this] { paintCheckCaption(*ckbLimitedPrinter); });
    // Called once here because offsetBar set the value 500 before these connections existed.
    // Without these calls, the direction and size captions would stay blank until the first
    // scroll.
    scbVertChange();
    scbHorzChange();
}

QPoint TPrintOffsetCore::GetOffset() const {
    // Positions become signed tenths of a millimetre around 500. Example: horizontal 530 and
    // vertical 480 give (30, -20), that is 3 mm right and 2 mm up.
    return {scbHorz->value() - PrintOffset::None, scbVert->value() - PrintOffset::None};
}

void TPrintOffsetCore::SetOffset(int positionX, int positionY) {
    // Takes raw bar positions from 0 to 1000, not the signed values GetOffset returns. A setValue
    // that changes a bar fires its change slot, so captions and warning follow.
    scbHorz->setValue(positionX);
    scbVert->setValue(positionY);
}

int TPrintOffsetCore::Copies() const {
    return udCopy->Position();
}

void TPrintOffsetCore::ShowCopies(int copies) {
    udCopy->SetPosition(copies);
}

void TPrintOffsetCore::ShowPrinter() {
    QString printer;
    QString paper;
    std::int32_t orientation = 0;
    // The three values are filled by reference. Orientation 2 is shown as landscape (横); any other
    // value is shown as portrait (縦).
    GetPrinterPaperInfo(printer, paper, orientation);
    pnlPrinter->setText(printer);
    pnlPaperSize->setText(paper);
    pnlOrientation->setText(orientation == 2 ? QStringLiteral("横") : QStringLiteral("縦"));
}

void TPrintOffsetCore::CheckPrintArea() {
    // With no print area set there is nothing to test, so the warning stays hidden.
    if (PrintArea.IsEmpty()) {
        lblRangeInfo->setVisible(false);
        return;
    }
    const QPoint offset = GetOffset();
    // The flap counts only when the owner has set a Flap callback; otherwise 0 is passed.
    lblRangeInfo->setVisible(LeavesPrintableArea(printerService().metrics(), PrintArea, offset.x(),
                                                 offset.y(), Flap ? Flap() : 0));
}

void TPrintOffsetCore::scbVertChange() {
    lblVert->setText(PrintOffset::DirectionCaption(scbVert->value(), true));
    lblOffsetV->setText(PrintOffset::SizeCaption(scbVert->value()));
    CheckPrintArea();
}

void TPrintOffsetCore::scbHorzChange() {
    lblHorz->setText(PrintOffset::DirectionCaption(scbHorz->value(), false));
    lblOffsetH->setText(PrintOffset::SizeCaption(scbHorz->value()));
    CheckPrintArea();
}

void TPrintOffsetCore::udCopyClick() {
    // Each change of the spinner goes straight to the printer service before the owner is told.
    printerService().setCopies(Copies());
    if (OnCopiesChanged)
        OnCopiesChanged();
}

void TPrintOffsetCore::bbtnPrintersClick() {
    // A cancelled setup dialog leaves everything as it was.
    if (!ExecutePrinterSetupDialog(dialog_))
        return;
    if (OnPrinterChosen)
        OnPrinterChosen();
    ShowPrinter();
    // The chosen printer may carry its own copy count; the spinner takes it over and the owner is
    // told.
    if (printerService().copies() != Copies()) {
        ShowCopies(printerService().copies());
        if (OnCopiesChanged)
            OnCopiesChanged();
    }
    // Recorded for the owner to read. The new printer's page may move the printable area, so the
    // warning is checked again last.
    PrinterChanged = true;
    CheckPrintArea();
}
