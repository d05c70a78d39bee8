/*
 * Wraps a TPrintOffsetCore, which owns the offset scroll bars, the copies edit, the range warning
 * and the printer group, and lays them out above Print and Cancel. Construction loads the [DESIGN
 * PRINT] values into the core, and the sheet label follows every change of copies. The values are
 * written back only after the user confirms printing. The owner passes the design's bounds through
 * SetPrintArea, then reads the offset, the limited-printer option and PrinterChanged.
 */
#include "printdialogs/printing/design_print_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/up_down_edit.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/printing/print_area_check.h"
#include "printdialogs/printing/print_offset_core.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The settings file section that holds OffsetX, OffsetY, Copy and LimitedPrinter.
constexpr const char* Section = "DESIGN PRINT";
constexpr HelpTopic DesignPrintHelpContext = HelpTopic::DesignPrint;

} // namespace

TDesignPrintDialog::TDesignPrintDialog(QWidget* owner)
    : QDialog(owner),
      Core(new TPrintOffsetCore(
          this, {QStringLiteral("印刷領域の微調整："), QStringLiteral("部数："),
                 QStringLiteral("プリンター："), "pnlOriental",
                 QStringLiteral("イラストの型抜き・透明化が正しく印刷できないプリンターを使う")})) {
    setWindowTitle(QStringLiteral("文面印刷"));
    setHelpContext(*this, DesignPrintHelpContext);
    btnPrint = named<QPushButton>("btnPrint", this, QStringLiteral("印刷"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnPrint->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Core->gbxOffset);
    layout->addWidget(Core->gbxCopy);
    layout->addWidget(Core->lblRangeInfo);
    layout->addWidget(Core->gbxPrinter);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Core->OnCopiesChanged = [this] { ShowSheetCount(); };
    connectHandler(btnPrint, &QPushButton::clicked, this, &TDesignPrintDialog::btnPrintClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the copies edit moves focus to Print.
    focusOnEnter(Core->edCopy, [this] { return btnPrint; });
    moveFocusOnEnter({Core->scbVert, Core->scbHorz});
    FormCreate();
}

void TDesignPrintDialog::FormCreate() {
    Core->SetOffset(PrintOffset::None, PrintOffset::None);
    LoadPrintSettings();
    Core->ShowPrinter();
    // The printer service starts with the number of copies just loaded.
    printerService().setCopies(Core->Copies());
    ShowSheetCount();
    // Hidden after ShowSheetCount's area check, so the warning waits for the print area the owner
    // sets through SetPrintArea.
    Core->lblRangeInfo->setVisible(false);
    // Cleared last, so only a printer set-up the user confirms from here on counts.
    Core->PrinterChanged = false;
}

void TDesignPrintDialog::LoadPrintSettings() {
    const IniFile ini(programSettingsFile());
    Core->SetOffset(ini.ReadInteger(Section, "OffsetX", PrintOffset::None),
                    ini.ReadInteger(Section, "OffsetY", PrintOffset::None));
    const std::int32_t copies = ini.ReadInteger(Section, "Copy", 1);
    // A stored count outside 1 to 1000, such as 0 from an edited file, falls back to 1.
    Core->ShowCopies(copies >= 1 && copies <= 1000 ? copies : 1);
    Core->ckbLimitedPrinter->setChecked(ini.ReadBool(Section, "LimitedPrinter", false));
}

void TDesignPrintDialog::SavePrintSettings() {
    IniFile ini(programSettingsFile());
    // The horizontal bar is X and the vertical bar is Y, matching LoadPrintSettings.
    ini.WriteInteger(Section, "OffsetX", Core->scbHorz->value());
    ini.WriteInteger(Section, "OffsetY", Core->scbVert->value());
    ini.WriteInteger(Section, "Copy", Core->Copies());
    ini.WriteBool(Section, "LimitedPrinter", Core->ckbLimitedPrinter->isChecked());
}

void TDesignPrintDialog::ShowSheetCount() {
    // One page per copy: 3 copies show as 3 枚.
    Core->lblCopy->setText(QStringLiteral("%1 枚").arg(Core->Copies()));
    Core->CheckPrintArea();
}

void TDesignPrintDialog::SetPrintArea(const TRect& Rect) {
    Core->PrintArea = Rect;
    Core->CheckPrintArea();
}

QPoint TDesignPrintDialog::GetOffset() const {
    return Core->GetOffset();
}

bool TDesignPrintDialog::GetLimitedPrinter() const {
    return Core->ckbLimitedPrinter->isChecked();
}

bool TDesignPrintDialog::PrinterChanged() const {
    return Core->PrinterChanged;
}

void TDesignPrintDialog::btnPrintClick() {
    // Anything but Yes keeps the dialog open with nothing saved.
    if (ApplicationMessageBox(PrintQuestion, QString::fromUtf8(ProductTitle),
                              MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    // Saved only on a confirmed print; Cancel leaves the settings file as it was.
    SavePrintSettings();
    accept();
}
