/*
 * Connects the editor window to printing and the print preview. actPrintExecute checks for print
 * data, a printer and frames that would print amiss, then asks through the layout or designer
 * print dialog and fills state_. printNow or EnterPrintPreview then passes state_ and a record
 * fill to the core print loop or preview. The preview swaps the menu and toolbars for the preview
 * toolbar built in the constructor, and ClosePreview swaps them back. The preview's close button
 * goes back to the print dialog with fromPreview_ set. The file also supplies the layout load and
 * save functions the editor uses.
 */
#include "printeditors/windows/editor_print_wiring.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/pdf_output_file.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/captioned_tool_button.h"
#include "common/data/open_book.h"
#include "layoutobjects/printer/printer_info.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/printing/design_print_dialog.h"
#include "printdialogs/printing/layout_print_dialog.h"
#include "printdialogs/printing/print_offset_core.h"
#include "printeditors/core/files/layout_files.h"
#include "printeditors/core/fill/fill_commands.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/printing/print_loop.h"
#include "printeditors/core/printing/print_options.h"
#include "printeditors/core/view/page_panel_layout.h"
#include "printeditors/core/view/page_renderer.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/page_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {

const QString PrintFailedMessage = QStringLiteral("印刷できませんでした  ");

// The message icon defaults to Information.
void say(QWidget* owner, const QString& message, unsigned icon = MessageBoxFlags::Information) {
    AppMessageBox(owner, message, QString::fromUtf8(ProductTitle), icon);
}

bool loadLayout(TEditorView& view, const QString& path) {
    // The wait cursor covers the whole load, including the reports below.
    const WaitCursor wait;
    TEditorPage& page = view.Page();
    const ProgramState& state = programState();
    TLayoutLoadContext context;
    context.exeFolder = state.ExeFolder;
    context.dataFolder = state.DataFolder;
    context.qrFolder = state.SettingsFolder;
    context.printer = &view.Printer();
    context.filler = &view.Filler();
    context.owner = view.Window();
    const std::optional<TPaperReading> paper = LoadLayoutWithPaper(page, path, context);
    // A failed load returns false before anything in the window is updated.
    if (!paper)
        return false;
    view.RebuildFrameChoice();
    view.AddRecentFile(path);
    // The label editor has no sender display.
    if (QAction* sender = view.findAction(TActionId::actSender))
        sender->setChecked(page.PrintTarget() != TPrintTarget::RecipientOnly);
    view.RefreshPage();
    // The panel is resized unless the paper reading is Deleted.
    if (*paper != TPaperReading::Deleted)
        view.sbxPreviewResize();
    ReportPaperReading(view, *paper);
    TellFramesPrintingAmiss(view);
    return true;
}

bool saveLayout(TEditorView& view, const QString& path) {
    const WaitCursor wait;
    TEditorPage& page = view.Page();
    // The file name is tested before saving, so only a first save of an unnamed layout adds a
    // recent file.
    const bool named = !page.FileName().isEmpty();
    if (!SaveLayoutAs(page, path, view.Window()))
        return false;
    if (!named)
        view.AddRecentFile(path);
    view.RefreshPage();
    return true;
}

// The operating guide's page on the preview of each editor.
HelpTopic previewHelpContext(TPrintDataKind kind) {
    switch (kind) {
    case TPrintDataKind::LabelSheet:
        return HelpTopic::LabelPreview;
    case TPrintDataKind::BusinessCard:
        return HelpTopic::CardPreview;
    default:
        return HelpTopic::LayoutPreview;
    }
}

QToolButton* previewButton(QToolBar* bar, const QString& name, const QString& caption,
                           const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setStatusTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

} // namespace

TLayoutFileAccess EditorLayoutFiles() {
    return {loadLayout, saveLayout};
}

TEditorPrintWiring::TEditorPrintWiring(TEditorWindow& window) : QObject(&window), window_(window) {
    // The preview toolbar is built only when the window has one.
    if (window_.PreviewToolBar != nullptr)
        buildPreviewToolBar();
}

TEditorPrintWiring::~TEditorPrintWiring() = default;

void TEditorPrintWiring::buildPreviewToolBar() {
    QToolBar* bar = window_.PreviewToolBar;
    tbtnPriorPreview =
        previewButton(bar, QStringLiteral("tbtnPriorPreview"), QStringLiteral("前ページ"),
                      QStringLiteral("前のページを表示します"));
    tbtnNextPreview =
        previewButton(bar, QStringLiteral("tbtnNextPreview"), QStringLiteral("次ページ"),
                      QStringLiteral("次のページを表示します"));
    auto* spacer = new QWidget(bar);
    spacer->setObjectName(QStringLiteral("pnlPreviewSpacer"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    auto* view = new QWidget(bar);
    view->setObjectName(QStringLiteral("PreviewViewToolBar"));
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("表示"), view));
    cbxRatio2 = new QComboBox(view);
    cbxRatio2->setObjectName(QStringLiteral("cbxRatio2"));
    for (const QString& item : ZoomComboItems)
        cbxRatio2->addItem(item);
    cbxRatio2->setCurrentIndex(-1); // takes the editor's zoom the first time
    // It chooses what the 表示倍率 command's items choose, and says so in the same words.
    const QAction* ratio = window_.action(TActionId::mmiRatio);
    cbxRatio2->setToolTip(ratio->toolTip());
    cbxRatio2->setStatusTip(ratio->statusTip());
    row->addWidget(cbxRatio2);
    auto* printRange = new CaptionedToolButton(window_.action(TActionId::actPrintRange),
                                               QStringLiteral("印刷領域"), view);
    printRange->setObjectName(QStringLiteral("tbtnPreviewPrintRange"));
    printRange->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(printRange);
    bar->addWidget(view);
    bar->addSeparator();
    tbtnPreviewClose =
        previewButton(bar, QStringLiteral("tbtnPreviewClose"), QStringLiteral(" 閉じる "),
                      QStringLiteral("プレビューを閉じて印刷の画面に戻ります"));
    connectHandler(tbtnPriorPreview, &QToolButton::clicked, this,
                   [this] { tbtnPriorPreviewClick(); });
    connectHandler(tbtnNextPreview, &QToolButton::clicked, this,
                   [this] { tbtnNextPreviewClick(); });
    connectHandler(tbtnPreviewClose, &QToolButton::clicked, this,
                   [this] { tbtnPreviewCloseClick(); });
    // Choices in the preview combo go to the window's cbxRatioClick, the same path as the editor's
    // own zoom combo.
    connectHandler(cbxRatio2, &QComboBox::activated, this,
                   [this](int index) { window_.cbxRatioClick(index); });
}

// ---- printing -------------------------------------------------------------------------------

void TEditorPrintWiring::actPrintExecute() {
    if (PreviewShown())
        return;
    TEditorPage& page = window_.Page();
    // state_ is reset on every print command, so no earlier answers carry over.
    state_ = TPrintState{};
    const TOpenBook* book = openBook();
    // Without an open book the row count is 0.
    const int rows = book != nullptr ? book->GetRowCount() : 0;
    if (!HasPrintData(page, rows, window_.Filler().CurrentSender())) {
        say(&window_, NoPrintDataMessage);
        return;
    }
    if (!printerService().hasPrinter()) {
        say(&window_, NoPrinterMessage);
        return;
    }
    if (!printsFramesAmiss())
        return;
    const TPrintAnswer answer =
        page.profile().kind == TPrintDataKind::Design ? askDesignPrint() : askLayoutPrint();
    if (answer == TPrintAnswer::Preview)
        EnterPrintPreview();
    else if (answer == TPrintAnswer::Print)
        printNow();
}

// Frames the layout shows that do not print as shown (without a place, on the paper's marks) are
// told before anything prints; the user prints as it stands or goes back to the layout.
bool TEditorPrintWiring::printsFramesAmiss() {
    const QString told = FramesPrintingAmissMessage(window_.Page());
    if (told.isEmpty())
        return true;
    const QString question = told + QStringLiteral("\r\nこのまま印刷しますか？  ");
    return AppMessageBox(&window_, question, QString::fromUtf8(ProductTitle),
                         MessageBoxFlags::YesNo) == MessageBoxResult::Yes;
}

// A printer chosen in the dialog takes the layout's paper at once, so the dialog shows and
// checks the paper that prints; the change holds also when the dialog is cancelled.
template <typename Dialog> bool TEditorPrintWiring::runPrintDialog(Dialog& dialog) {
    CenterFormOnOwner(&dialog, &window_);
    // Choosing a printer calls refreshPrinter while the dialog is still open.
    dialog.Core->OnPrinterChosen = [this] { refreshPrinter(); };
    return dialog.exec() == QDialog::Accepted;
}

TEditorPrintWiring::TPrintAnswer TEditorPrintWiring::askLayoutPrint() {
    TEditorPage& page = window_.Page();
    TLayoutPrintDialog dialog(&window_);
    const std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, 96, 96);
    dialog.SetAskRange(PrintsRecords(page));
    dialog.SetPaperKind(page.PaperKind());
    // The cell count is columns times rows, or 1 when the page has no sheet geometry.
    dialog.SetCellCount(sheet ? sheet->Columns * sheet->Rows : 1);
    dialog.SetPrintArea(PrintAreaOf(page));
    // std::exchange reads fromPreview_ and clears it, so the resume flag applies to one dialog
    // only.
    dialog.ResumeFromPreview = std::exchange(fromPreview_, false);
    if (!runPrintDialog(dialog))
        return TPrintAnswer::Cancel;
    state_.RecordNumbers = dialog.RecNos;
    state_.Offset = dialog.GetOffset();
    // Flap and reverse are taken only for envelopes; other papers keep the reset values.
    if (page.PaperKind() == TPaperKind::Envelope) {
        state_.Flap = dialog.GetFlap();
        state_.Reverse = dialog.GetReverse();
    }
    // Both values are clamped to at least 1: a label start of 0 becomes 1.
    state_.StartCell = std::max(1, dialog.GetLabelStart());
    state_.PrintsPerRecord = std::max(1, dialog.GetLabelCount());
    state_.LimitedPrinter = dialog.GetLimitedPrinter();
    return dialog.PreviewRequested ? TPrintAnswer::Preview : TPrintAnswer::Print;
}

TEditorPrintWiring::TPrintAnswer TEditorPrintWiring::askDesignPrint() {
    TEditorPage& page = window_.Page();
    TDesignPrintDialog dialog(&window_);
    // The print area is given only when the page has frames.
    if (!page.ZOrder().empty())
        dialog.SetPrintArea(PrintAreaOf(page));
    if (!runPrintDialog(dialog))
        return TPrintAnswer::Cancel;
    state_.Offset = dialog.GetOffset();
    state_.LimitedPrinter = dialog.GetLimitedPrinter();
    return TPrintAnswer::Print;
}

// The printer chosen in the dialog: its printable area, and at another resolution the frames'
// drawings made anew.
void TEditorPrintWiring::refreshPrinter() {
    TPrinterInfo* info = window_.PrinterInfo();
    if (info == nullptr)
        return;
    // The old resolution is kept so the frame caches are rebuilt only when the DPI changes.
    const QSize oldDpi(info->DpiX, info->DpiY);
    info->UpdateFromPrinter();
    TEditorPage& page = window_.Page();
    UpdatePrintableRect(page, window_.Printer());
    if (QSize(info->DpiX, info->DpiY) != oldDpi)
        for (TDrawRect* frame : page.ZOrder())
            frame->UpdateCache(true);
    window_.sbxPreviewResize();
    window_.RefreshPage();
}

TPrintRecordFill* TEditorPrintWiring::recordFill() {
    TEditorPage& page = window_.Page();
    if (!PrintsRecords(page))
        return nullptr;
    // Each call makes a new fill owned by fill_ and drops the previous one, so a returned pointer
    // stays valid only until the next call.
    fill_ = std::make_unique<TFillerRecordFill>(page, window_.Filler());
    return fill_.get();
}

void TEditorPrintWiring::printNow() {
    TEditorPage& page = window_.Page();
    // A layout that prints records but has no record numbers chosen shows the no-data message and
    // prints nothing.
    if (PrintsRecords(page) && state_.RecordNumbers.empty()) {
        say(&window_, NoPrintDataMessage);
        return;
    }
    window_.sbxPreview->repaint();
    TLayoutPrintResult result;
    {
        const WaitCursor wait;
        result = PrintLayout(page, state_, recordFill(), this);
    }
    window_.RefreshPage();
    // Only NotStarted and Failed are reported to the user.
    if (result.outcome == TLayoutPrintOutcome::NotStarted ||
        result.outcome == TLayoutPrintOutcome::Failed)
        say(&window_, PrintFailureMessage(PrintFailedMessage, result.failure),
            MessageBoxFlags::Stop);
}

void TEditorPrintWiring::DisableOtherWindows() {
    // The focus widget is kept for RestoreWindows. Only top-level windows that are visible and
    // enabled, other than this editor, are disabled and recorded.
    focus_ = QApplication::focusWidget();
    disabled_.clear();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &window_ && widget->isVisible() && widget->isEnabled()) {
            widget->setEnabled(false);
            disabled_.emplace_back(widget);
        }
}

void TEditorPrintWiring::RestoreWindows() {
    // The QPointers skip windows destroyed in the meantime.
    for (const QPointer<QWidget>& widget : disabled_)
        if (widget)
            widget->setEnabled(true);
    disabled_.clear();
    window_.raise();
    window_.activateWindow();
    if (focus_)
        focus_->setFocus();
}

// ---- preview --------------------------------------------------------------------------------

void TEditorPrintWiring::EnterPrintPreview() {
    TEditorPage& page = window_.Page();
    {
        const WaitCursor wait;
        // When the preview cannot start, the no-data message shows and the editor keeps its normal
        // toolbars.
        if (!preview_.Enter(page, state_, recordFill(), window_.Printer().Page())) {
            say(&window_, NoPrintDataMessage);
            return;
        }
    }
    window_.menuBar()->hide();
    window_.MainToolBar->hide();
    window_.CommandToolBar->hide();
    window_.PreviewToolBar->show();
    // The editor's zoom index is kept so ClosePreview can return to it. The preview combo takes
    // that index only the first time, while it is still -1.
    editorRatio_ = window_.cbxRatio->currentIndex();
    if (cbxRatio2->currentIndex() < 0)
        cbxRatio2->setCurrentIndex(editorRatio_);
    window_.cbxRatioClick(cbxRatio2->currentIndex());
    // The zoom is reset to 0.0 before the panel is resized, as in showOutcome.
    page.SetZoom(0.0);
    window_.refreshActions();
    window_.sbxPreviewResize();
    showPreviewPage(0);
    // Help switches to the preview page for the editor's kind and goes back to the profile's page
    // in ClosePreview.
    setHelpContext(window_, previewHelpContext(page.profile().kind));
}

void TEditorPrintWiring::showPreviewPage(int index) {
    const WaitCursor wait;
    preview_.ShowPage(index);
    // The buttons follow the preview's own page bounds.
    tbtnNextPreview->setEnabled(preview_.CanGoNext());
    tbtnPriorPreview->setEnabled(preview_.CanGoPrior());
    window_.sbxPreview->pnlCard->update();
}

void TEditorPrintWiring::tbtnNextPreviewClick() {
    if (PreviewShown() && preview_.CanGoNext())
        showPreviewPage(preview_.CurrentPage() + 1);
}

void TEditorPrintWiring::tbtnPriorPreviewClick() {
    if (PreviewShown() && preview_.CanGoPrior())
        showPreviewPage(preview_.CurrentPage() - 1);
}

void TEditorPrintWiring::ClosePreview() {
    if (!PreviewShown())
        return;
    preview_.Close();
    // The frames are refilled on leaving the preview, before the editor's toolbars come back.
    window_.Filler().RefillFrames();
    window_.PreviewToolBar->hide();
    window_.menuBar()->show();
    window_.MainToolBar->show();
    window_.CommandToolBar->show();
    window_.cbxRatioClick(editorRatio_);
    setHelpContext(window_, window_.Page().profile().helpContext);
    window_.refreshActions();
    window_.sbxPreviewResize();
    window_.RefreshPage();
}

void TEditorPrintWiring::tbtnPreviewCloseClick() {
    if (!PreviewShown())
        return;
    ClosePreview();
    // fromPreview_ is set after the preview has closed, so the print dialog that actPrintExecute
    // opens next resumes from the preview.
    fromPreview_ = true;
    actPrintExecute();
}

void TEditorPrintWiring::PaintPreview(QPainter& painter, const TPageRenderOptions& options) const {
    painter.fillRect(QRect(QPoint(0, 0), options.panelSize), Qt::white);
    const QSize page = preview_.PageSize();
    const double zoom = window_.Page().Zoom();
    // An empty page or a zoom of 0 or less leaves the panel plain white.
    if (page.isEmpty() || zoom <= 0)
        return;
    // The page at the view's zoom, rounded with halves to even.
    const double width = std::nearbyint(page.width() * zoom);
    const double height = std::nearbyint(page.height() * zoom);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale maps the metafile's page size onto the rounded size, for example 315 / 210 = 1.5.
    painter.scale(width / page.width(), height / page.height());
    painter.drawPicture(0, 0, preview_.PreviewMetafile());
    painter.restore();
    // The printable area is drawn after restore, with the zoom applied through ScreenRectAtZoom
    // rather than the painter's scale.
    PaintPrintableArea(painter, ScreenRectAtZoom(preview_.Geometry().Printable, zoom), options);
}

QSize TEditorPrintWiring::PreviewPaper() const {
    return PreviewPaperSize(window_.Printer().Page(), preview_.PageSize());
}

bool TEditorPrintWiring::ServesPreview(TActionId action) {
    // Only the print range command stays available to the preview.
    return action == TActionId::actPrintRange;
}
