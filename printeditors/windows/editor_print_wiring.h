#pragma once

#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/printing/layout_printing.h"
#include "printeditors/core/printing/print_preview.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class QComboBox;
class QPainter;
class QToolButton;
class QWidget;
class TEditorWindow;
struct TPageRenderOptions;

// The print-data files as the three editors open, save and reopen them.
TLayoutFileAccess EditorLayoutFiles();

// Printing and the print preview of one editor window: the print dialog and the print state it
// leaves, the job with the other windows disabled, and the preview with its tool bar, shown in
// the page view instead of the page until it is closed.
class TEditorPrintWiring : public QObject, public TPrintWindowLink {
    Q_OBJECT

public:
    explicit TEditorPrintWiring(TEditorWindow& window);
    ~TEditorPrintWiring() override;

    // "印刷(&P)...": the print dialog, then the print or the preview.
    void actPrintExecute();
    bool PreviewShown() const { return preview_.Active(); }
    // The page the preview is laid out on: the printer's whole paper in 96-dpi pixels.
    QSize PreviewPaper() const;
    // Paints the current preview page stretched over the page panel, and the printable area over
    // it when the view shows it.
    void PaintPreview(QPainter& painter, const TPageRenderOptions& options) const;
    // The editor actions the preview keeps working (its tool bar's printable-area toggle).
    static bool ServesPreview(TActionId action);
    void tbtnNextPreviewClick();
    void tbtnPriorPreviewClick();
    // Leaves the preview and reopens the print dialog on its last page.
    void tbtnPreviewCloseClick();
    // Leaves the preview without the dialog (the window closes).
    void ClosePreview();

    const TPrintState& State() const { return state_; }
    const TPrintPreview& Preview() const { return preview_; }

    // TPrintWindowLink.
    void DisableOtherWindows() override;
    void RestoreWindows() override;

private:
    enum class TPrintAnswer { Cancel, Print, Preview };

    void buildPreviewToolBar();
    template <typename Dialog> bool runPrintDialog(Dialog& dialog);
    TPrintAnswer askLayoutPrint();
    bool printsFramesAmiss();
    TPrintAnswer askDesignPrint();
    void refreshPrinter();
    void printNow();
    void EnterPrintPreview();
    void showPreviewPage(int index);
    TPrintRecordFill* recordFill();

    TEditorWindow& window_;
    TPrintState state_;
    TPrintPreview preview_;
    std::unique_ptr<TFillerRecordFill> fill_;
    bool fromPreview_ = false;
    QToolButton* tbtnPriorPreview = nullptr;
    QToolButton* tbtnNextPreview = nullptr;
    QToolButton* tbtnPreviewClose = nullptr;
    QComboBox* cbxRatio2 = nullptr;
    int editorRatio_ = 0; // the editor's zoom while the preview shows its own
    std::vector<QPointer<QWidget>> disabled_;
    QPointer<QWidget> focus_;
};
