#pragma once

#include "layoutobjects/objects/back_image.h"
#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/illust_rect.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/undo_list.h"
#include "layoutobjects/objects/word_rect.h"
#include "layoutobjects/printdata/data_form_rec.h"
#include "layoutobjects/printdata/print_kinds.h"
#include "printeditors/core/editor_profiles.h"
#include "printeditors/core/page/page_geometry.h"
#include "printeditors/core/paper/editor_paper.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The page one print editor edits: its fixed frames (made once for the editor's kind), its free
// frames, the z-order (index 0 on top), the selection and the modified state. Every editor works
// on this one model; what differs between them comes from the profile of its kind.
class TEditorPage {
public:
    explicit TEditorPage(TPrintDataKind kind);
    TEditorPage(const TEditorPage&) = delete;
    TEditorPage& operator=(const TEditorPage&) = delete;

    const TEditorProfile& profile() const { return *Profile; }

    // Resets the page to an empty layout. The file name, LayoutOpen, Modified, the paper, the
    // individual-layout flag and the print target stay as they are: the callers set them.
    void ClearLayout();
    // The z-order (index 0 on top), the selection, the current frame and the zoom change only
    // through the operations below, which keep the page's rules (keepRules).
    const std::vector<TDrawRect*>& ZOrder() const { return zOrder_; }
    const std::vector<TDrawRect*>& Selection() const { return selection_; }
    // The current frame's index in the selection, -1 when no frame is current.
    int CurrentIndex() const { return currentIndex_; }
    double Zoom() const { return zoom_; }

    // Puts the frame on top, unless ShownOnly is set and the frame is hidden; a frame already on
    // the page moves to the top, as PlaceAt.
    void PlaceOnTop(TDrawRect* Frame, bool ShownOnly);
    // Puts the frame at the z-index (held to the page's frames). A frame already on the page
    // moves there and, as the page's other placings, leaves the selection on the way.
    void PlaceAt(TDrawRect* Frame, int ZIndex);
    // Puts the frame beneath every other one, as PlaceAt.
    void PlaceAtBottom(TDrawRect* Frame);
    // The page holds these frames and no others, the first on top; a frame listed twice keeps
    // its first place. Selected frames that are no longer on the page leave the selection.
    void PlaceFrames(const std::vector<TDrawRect*>& TopFirst);
    // Moves the frame at one z-index to another; an index off the page changes nothing.
    void MoveInZOrder(int From, int To);
    // Takes the frame off the page and out of the selection; when it was the current frame, no
    // frame is current afterwards. The frame stays the page's: a fixed frame hides this way,
    // and a free frame could be put back.
    void RemoveFromPage(TDrawRect* Frame);
    // The one way a frame leaves the page for good: off the page and out of the selection as
    // RemoveFromPage, then a free frame or the sender block is freed. A fixed frame stays in its
    // set, only off the page.
    void DeleteFrame(TDrawRect* Frame);

    // The free frames of each kind in list order: the order the layout file stores them in, and
    // the index the undo data and the frame choice know them by. The page owns them.
    const std::vector<std::unique_ptr<TIllustRect>>& Pictures() const { return pictures_; }
    const std::vector<std::unique_ptr<TWordRect>>& Texts() const { return texts_; }
    const std::vector<std::unique_ptr<TFigureRect>>& Figures() const { return figures_; }
    const std::vector<std::unique_ptr<TQRCodeRect>>& QRCodes() const { return qrCodes_; }
    // Every free frame: the pictures, then the texts, the figures and the QR codes.
    std::vector<TDrawRect*> FreeFrames() const;
    bool HasFreeFrames() const;
    // Puts the frame into the list of its kind at Index (held to the list), not yet on the page;
    // the index it got, -1 (and nothing kept) when it is no free frame.
    int InsertFreeFrame(std::unique_ptr<TDrawRect> Frame, int Index);
    // Appends the frame to the list of its kind, as InsertFreeFrame.
    int AppendFreeFrame(std::unique_ptr<TDrawRect> Frame);
    // The frame's index in the list of its kind, -1 when it is in none.
    int FreeFrameListIndex(const TDrawRect* Frame) const;
    // The frame at Index of the list of that kind, nothing outside it.
    TDrawRect* FreeFrameAt(TFrameKind Kind, int Index) const;

    // The designer's sender block, nothing while the design has none.
    TSenderRect* SenderBlock() const { return senderBlock_.get(); }
    // The block becomes the design's sender block, not yet on the page; one it had before
    // leaves the page as DeleteFrame.
    TSenderRect& SetSenderBlock(std::unique_ptr<TSenderRect> Block);

    // Nothing selected, no frame current.
    void ClearSelection();
    // The frame alone selected and current.
    void SelectOnly(TDrawRect* Frame);
    // The frame joins the end of the selection, unless it is selected already; the current
    // frame stays the one it was.
    void AddToSelection(TDrawRect* Frame);
    // The frame leaves the selection; when it was the current frame, no frame is current.
    void Deselect(TDrawRect* Frame);
    // The selection in this order with the frame at Current current (-1: none).
    void SetSelection(const std::vector<TDrawRect*>& Frames, int Current);
    // The selected frame at the index becomes current; -1, or an index past the selection,
    // leaves none current.
    void SetCurrentIndex(int Index);
    bool IsSelected(const TDrawRect* Frame) const;

    // 0 asks the page panel to work the zoom out again at its next layout.
    void SetZoom(double Zoom);

    // The end of every change of the layout: marks it modified and tells the window, which
    // updates its caption and repaints once.
    void MarkModified();
    // Gives the fixed frames the sizes, ratios and numeral setting of DataForm.
    void ApplyDataForm();

    // The window caption: the title alone without a layout, " - 新規" for a new one, the file
    // title for a loaded one, and " (更新)" while a loaded one has unsaved changes.
    QString Caption() const;
    bool IsOnPage(const TDrawRect* Frame) const;
    // The current frame, or nothing.
    TDrawRect* CurrentFrame() const;

    // The fixed frames: the automatic and the individual set, made once for the editor's kind,
    // and the active one of them, the individual set when IndividualLayout is 1.
    const std::vector<std::unique_ptr<TDrawRect>>& AutoFrames() const { return autoFrames_; }
    const std::vector<std::unique_ptr<TDrawRect>>& IndividualFrames() const {
        return individualFrames_;
    }
    const std::vector<TDrawRect*>& FixedFrames() const { return fixedFrames_; }
    std::uint8_t IndividualLayout() const { return individualLayout_; }
    // The set becomes the active one; no frame is placed on the page or taken off it.
    void UseFrameSet(bool Individual);

    // The parts of the layout that keep their own rules: the designer's background, the styles
    // new texts and figures start with, the designer's template for a new sender block, the
    // formatting record, the paper and the undo list.
    TBackImage& Background() { return background_; }
    const TBackImage& Background() const { return background_; }
    TWordRect& DefaultText() { return defaultText_; }
    const TWordRect& DefaultText() const { return defaultText_; }
    TFigureRect& DefaultFigure() { return defaultFigure_; }
    const TFigureRect& DefaultFigure() const { return defaultFigure_; }
    TSenderRect& DefaultSenderBlock() { return defaultSenderBlock_; }
    const TSenderRect& DefaultSenderBlock() const { return defaultSenderBlock_; }
    TDataFormRec& DataForm() { return dataForm_; }
    const TDataFormRec& DataForm() const { return dataForm_; }
    TEditorPaper& Paper() { return paper_; }
    const TEditorPaper& Paper() const { return paper_; }
    TUndoList& UndoList() { return undoList_; }
    const TUndoList& UndoList() const { return undoList_; }

    TPaperKind PaperKind() const { return paperKind_; }
    void SetPaperKind(TPaperKind Kind) { paperKind_ = Kind; }
    TPrintTarget PrintTarget() const { return printTarget_; }
    void SetPrintTarget(TPrintTarget Target) { printTarget_ = Target; }
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& Name) { fileName_ = Name; }

    // The page in design pixels and the printer's printable area on it, also at the zoom.
    std::int32_t PageWidth() const { return geometry_.Width; }
    std::int32_t PageHeight() const { return geometry_.Height; }
    const QRect& PrintableRect() const { return geometry_.Printable; }
    const TPageGeometry& Geometry() const { return geometry_; }
    void SetPageWidth(std::int32_t Width) { geometry_.Width = Width; }
    void SetPageHeight(std::int32_t Height) { geometry_.Height = Height; }
    void SetPrintableRect(const QRect& Printable) { geometry_.Printable = Printable; }
    const QRect& PrintableScreenRect() const { return printableScreenRect_; }
    void SetPrintableScreenRect(const QRect& Rect) { printableScreenRect_ = Rect; }

    // The grid the view shows: its menu index, its pitch in screen pixels and how many lines
    // fit the panel.
    int GridIndex() const { return gridIndex_; }
    int GridPitch() const { return gridPitch_; }
    int GridColumns() const { return gridColumns_; }
    int GridRows() const { return gridRows_; }
    void SetGridIndex(int Index) { gridIndex_ = Index; }
    void SetGridPitch(int Pitch) { gridPitch_ = Pitch; }
    void SetGridColumns(int Columns) { gridColumns_ = Columns; }
    void SetGridRows(int Rows) { gridRows_ = Rows; }

    bool LayoutOpen() const { return layoutOpen_; }
    void SetLayoutOpen(bool Open) { layoutOpen_ = Open; }
    bool Modified() const { return modified_; }
    // MarkModified is the end of a change; this only sets the state (saved, read, new).
    void SetModified(bool Value) { modified_ = Value; }
    // A frame default (the default sender block among them) changed since the defaults were
    // read.
    bool FrameDefaultsChanged() const { return frameDefaultsChanged_; }
    void SetFrameDefaultsChanged(bool Changed) { frameDefaultsChanged_ = Changed; }

    // Told after MarkModified changed the state, so the window can refresh caption and panel.
    void SetOnModified(std::function<void()> Told) { onModified_ = std::move(Told); }

private:
    void resetFixedFrames();
    void freeFreeFrames();
    void keepRules(const TDrawRect* current);

    template <typename Page, typename F>
    static auto withFreeList(Page& page, TFrameKind kind, F&& action);

    const TEditorProfile* Profile;
    std::vector<std::unique_ptr<TDrawRect>> autoFrames_;
    std::vector<std::unique_ptr<TDrawRect>> individualFrames_;
    std::vector<TDrawRect*> fixedFrames_;
    std::uint8_t individualLayout_ = 0;
    TBackImage background_;
    TWordRect defaultText_;
    TFigureRect defaultFigure_;
    TSenderRect defaultSenderBlock_;
    TDataFormRec dataForm_{};
    TEditorPaper paper_;
    TPaperKind paperKind_ = TPaperKind::Postcard;
    TPrintTarget printTarget_ = TPrintTarget::RecipientAndSender;
    TUndoList undoList_;
    QString fileName_;
    TPageGeometry geometry_;
    QRect printableScreenRect_;
    int gridIndex_ = 0;
    int gridPitch_ = 0;
    int gridColumns_ = 0;
    int gridRows_ = 0;
    bool layoutOpen_ = false;
    bool modified_ = false;
    bool frameDefaultsChanged_ = false;
    std::function<void()> onModified_;
    std::vector<std::unique_ptr<TIllustRect>> pictures_;
    std::vector<std::unique_ptr<TWordRect>> texts_;
    std::vector<std::unique_ptr<TFigureRect>> figures_;
    std::vector<std::unique_ptr<TQRCodeRect>> qrCodes_;
    std::unique_ptr<TSenderRect> senderBlock_;
    std::vector<TDrawRect*> zOrder_;
    std::vector<TDrawRect*> selection_;
    int currentIndex_ = -1;
    double zoom_ = 0.0;
};

// Gives a text frame of the fixed sets or the sender block a size class (1 to 5; another value
// takes the default); other frames have none.
void SetFrameSizeClass(TDrawRect& Frame, std::int32_t SizeClass);
// A ratio index of the formatting record as the factor of the name size (an index outside the
// ratio table reads as its first row).
double NameRatioOf(std::int32_t Index);
