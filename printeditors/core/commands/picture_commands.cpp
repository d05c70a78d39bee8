/*
 * Brings pictures onto the page from a file, the image browser or a drop, and records each command
 * as one undo step. AddIllustrationFromFile is the shared path. It loads the graphic and its dpi,
 * then either builds a new picture frame sized by NaturalPictureSize and FitIntoPrintableArea, or
 * gives the current picture the new image. Either way it writes into a TUndoDatas owned by the
 * caller, which stores selection snapshots 0 (before) and 1 (after) and then pushes it.
 * RestoreNaturalSize and ApplyPictureSettings change the selected frames and push their own steps.
 */
#include "printeditors/core/commands/picture_commands.h"

#include "base/exceptions.h"
#include "common/app/wait_cursor.h"
#include "layoutobjects/imaging/image_files.h"
#include "layoutobjects/objects/illust_rect.h"
#include "printeditors/core/commands/working_copy.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"
#include "printeditors/core/page/frame_changes.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<TGraphic> loadPicture(const QString& path, int& dpi) {
    try {
        std::optional<TGraphic> graphic = LoadImageFileWithDpi(path, dpi);
        // A dpi that is not positive after loading becomes UnknownDpi, so later size math never
        // divides by zero.
        if (dpi <= 0)
            dpi = UnknownDpi;
        return graphic;
    } catch (const Exception&) {
        // A file that cannot be opened gives no picture, as one that cannot be read.
        return std::nullopt;
    }
}

QSize pixelsOf(const TGraphic& graphic) {
    if (const auto* bitmap = std::get_if<QImage>(&graphic))
        return bitmap->size();
    // Any graphic that is not a QImage is read as a TJpegImage, and its picture's size is used.
    return std::get<TJpegImage>(graphic).picture().size();
}

TRect rectAt(QPoint topLeft, QSize size) {
    // Right and bottom are the corner plus the size; for example, (10,20) with 100x50 gives
    // {10,20,110,70}.
    return TRect{topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height()};
}

// The screen corner snapped down to the grid, the size kept.
void snapToGrid(const TEditorPage& page, TDrawRect& frame) {
    // Grid index 0, or a pitch that is not positive, means no snapping; this also guards the
    // division below.
    if (page.GridIndex() == 0 || page.GridPitch() <= 0)
        return;
    const TRect screen = frame.GetScreenRect();
    // Integer division truncates toward zero. With pitch 10, left 37 becomes 30, while -7 becomes
    // 0.
    const int left = screen.Left / page.GridPitch() * page.GridPitch();
    const int top = screen.Top / page.GridPitch() * page.GridPitch();
    frame.SetScreenRect(MovedRect(screen, left - screen.Left, top - screen.Top));
}

void addPicture(TEditorPage& page, TUndoDatas& pending, const TGraphic& graphic, int dpi,
                QPoint topLeft, bool snap) {
    auto picture = std::make_unique<TIllustRect>();
    picture->SetPicture(&graphic);
    picture->SetDpi(dpi);
    const QSize size = FitIntoPrintableArea(page, NaturalPictureSize(pixelsOf(graphic), dpi));
    picture->SetRect(rectAt(topLeft, size));
    picture->SetZoom(page.Zoom());
    if (snap)
        snapToGrid(page, *picture);
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    TIllustRect& placed = *picture;
    const int index = page.AppendFreeFrame(std::move(picture));
    page.PlaceOnTop(&placed, false);
    page.AddToSelection(&placed);
    pending.AddObject(placed, 0, index, 1);
}

void replacePicture(TEditorPage& page, TUndoDatas& pending, const TGraphic& graphic, int dpi) {
    TIllustRect* picture = CurrentPicture(page);
    if (!picture)
        return;
    picture->SetPicture(&graphic);
    picture->SetDpi(dpi);
    pending.StoreObject(0, *picture, 1);
}

QPoint printableCorner(const TEditorPage& page) {
    // The corner is clamped to non-negative, so a printable area that starts off the page still
    // places the picture on it.
    return QPoint(std::max(page.PrintableRect().left(), 0),
                  std::max(page.PrintableRect().top(), 0));
}

TPictureOutcome added(TEditorPage& page) {
    TPictureOutcome outcome;
    outcome.changed = true;
    outcome.framesAdded = true;
    outcome.senderBlockWhole = EndSenderBlockChildMode(page);
    return outcome;
}

} // namespace

QSize NaturalPictureSize(QSize pixels, int dpi) {
    // For example, 720 pixels at 72 dpi give 720/72*96 = 960 units, and 600 pixels at 300 dpi give
    // 192.
    const long double resolution = dpi > 0 ? dpi : UnknownDpi;
    return QSize(RoundedCoordinate(pixels.width() / resolution * 96),
                 RoundedCoordinate(pixels.height() / resolution * 96));
}

QSize FitIntoPrintableArea(const TEditorPage& page, QSize size) {
    const QRect& area = page.PrintableRect();
    // The printable area is clipped to the page; for example, left -10, width 500 and page width
    // 400 give min(490,400) - 0 = 400.
    const long double availableWidth =
        std::min(area.left() + area.width(), page.PageWidth()) - std::max(area.left(), 0);
    const long double availableHeight =
        std::min(area.top() + area.height(), page.PageHeight()) - std::max(area.top(), 0);
    if (size.isEmpty() || availableWidth <= 0 || availableHeight <= 0)
        return size;
    // One scale for both axes keeps the proportions. For example, 800x400 into 400x400 gives scale
    // 0.5 and a size of 400x200.
    const long double scale =
        std::min(availableHeight / size.height(), availableWidth / size.width());
    if (scale >= 1)
        return size;
    return QSize(RoundedCoordinate(size.width() * scale), RoundedCoordinate(size.height() * scale));
}

bool AddIllustrationFromFile(TEditorPage& page, TUndoDatas& pending, const QString& path,
                             QPoint topLeft, bool add, bool snapToGrid) {
    const WaitCursor wait;
    int dpi = UnknownDpi;
    const std::optional<TGraphic> graphic = loadPicture(path, dpi);
    // A picture with an empty pixel size is rejected like a file that failed to load.
    if (!graphic || pixelsOf(*graphic).isEmpty())
        return false;
    if (add)
        addPicture(page, pending, *graphic, dpi, topLeft, snapToGrid);
    else
        replacePicture(page, pending, *graphic, dpi);
    page.SetModified(true);
    return true;
}

TPictureOutcome ReceivePicturePath(TEditorPage& page, const QString& path, bool snapToGrid) {
    TIllustRect* current = CurrentPicture(page);
    std::unique_ptr<TUndoDatas> pending;
    // With a current picture, the step is a change holding the before snapshot of the picture and
    // of the selection. Otherwise the selection is cleared and the step is an addition.
    if (current) {
        pending = std::make_unique<TUndoDatas>(UndoActionChange);
        pending->AddObject(*current, ZIndexOf(page, current), UndoListIndexOf(page, *current), 0);
        StoreUndoSelection(page, *pending, 0);
    } else {
        page.ClearSelection();
        pending = std::make_unique<TUndoDatas>(UndoActionAdd);
    }
    const bool add = current == nullptr;
    // On failure the pending step is dropped with its unique_ptr, and nothing is pushed.
    if (!AddIllustrationFromFile(page, *pending, path, printableCorner(page), add, snapToGrid))
        return {};
    TPictureOutcome outcome;
    if (add) {
        // Index 0 is the new picture, since the selection was cleared before it was added.
        page.SetCurrentIndex(0);
        outcome = added(page);
    }
    outcome.changed = true;
    StoreUndoSelection(page, *pending, 1);
    PushUndoStep(page, std::move(pending));
    return outcome;
}

TPictureOutcome DropPictureFiles(TEditorPage& page, const QStringList& files, QPoint point,
                                 bool snapToGrid) {
    page.ClearSelection();
    auto pending = std::make_unique<TUndoDatas>(UndoActionAdd);
    const double zoom = page.Zoom() > 0 ? page.Zoom() : 1.0;
    // A zoom that is not positive counts as 1. For example, point (200,100) at zoom 2 becomes
    // (100,50) in design units.
    const QPoint origin(RoundedCoordinate(point.x() / zoom), RoundedCoordinate(point.y() / zoom));
    const int count = std::min<int>(static_cast<int>(files.size()), MaxDroppedPictures);
    // The offset uses the file's index, including files that failed, so each keeps its place.
    for (int i = 0; i < count; ++i)
        AddIllustrationFromFile(page, *pending, files.at(i),
                                origin + QPoint(DropStep * i, DropStep * i), true, snapToGrid);
    // When no file gave a picture, nothing is pushed.
    if (page.Selection().empty())
        return {};
    page.SetCurrentIndex(static_cast<int>(page.Selection().size()) - 1);
    const TPictureOutcome outcome = added(page);
    StoreUndoSelection(page, *pending, 1);
    PushUndoStep(page, std::move(pending));
    return outcome;
}

bool RestoreNaturalSize(TEditorPage& page) {
    // The current frame must be a picture, but every selected picture is resized; other selected
    // frames are skipped.
    if (!CurrentPicture(page))
        return false;
    auto step = std::make_unique<TUndoDatas>(UndoActionMoveResize);
    StoreUndoSelection(page, *step, 0);
    for (TDrawRect* frame : page.Selection()) {
        auto* picture = dynamic_cast<TIllustRect*>(frame);
        if (!picture)
            continue;
        const TRect before = picture->GetRect();
        // The before rectangle is recorded here; StoreRect below writes the after rectangle into
        // that same last item.
        step->AddRect(before, ZIndexOf(page, picture), -1, 0);
        const QPoint corner(std::max(before.Left, 0), std::max(before.Top, 0));
        const QSize size = FitIntoPrintableArea(
            page, NaturalPictureSize(picture->GetBitmap().size(), picture->GetDpi()));
        picture->SetRect(rectAt(corner, size));
        step->StoreRect(step->Count() - 1, picture->GetRect(), 1);
    }
    StoreUndoSelection(page, *step, 1);
    PushUndoStep(page, std::move(step));
    return true;
}

TIllustRect* CurrentPicture(const TEditorPage& page) {
    return dynamic_cast<TIllustRect*>(page.CurrentFrame());
}

void ApplyPictureSettings(TEditorPage& page, const TIllustRect& working) {
    TIllustRect* current = CurrentPicture(page);
    if (!current)
        return;
    TFrameChangeStep step(page);
    // The current picture takes the working copy first, so the other frames copy its updated shape
    // and frame.
    step.Change(*current, [&] { TakeOverWorkingCopy(*current, working, page.Zoom()); });
    for (TDrawRect* frame : page.Selection()) {
        if (frame == current)
            continue;
        if (auto* picture = dynamic_cast<TIllustRect*>(frame)) {
            step.Change(*picture, [&] {
                picture->SetShapeIndex(current->GetShapeIndex());
                picture->GetFrame().Assign(current->GetFrame());
            });
        } else if (auto* text = dynamic_cast<TWordRect*>(frame)) {
            step.Change(*text, [&] { text->GetFrame().Assign(current->GetFrame()); });
        } else if (auto* block = dynamic_cast<TSenderRect*>(frame)) {
            step.Change(*block, [&] { block->GetFrame().Assign(current->GetFrame()); });
        }
    }
    step.Push();
}

bool EndSenderBlockChildMode(TEditorPage& page) {
    // False when there is no sender block or when it is already in whole-block editing.
    if (!page.SenderBlock() || page.SenderBlock()->WholeBlock)
        return false;
    page.SenderBlock()->WholeBlock = 1;
    return true;
}
