#pragma once

#include "printeditors/core/paper/new_layout.h"

#include <QString>
#include <optional>

class TEditorPage;
class TEditorPrinter;
class TFrameFiller;
struct TRect;

// The paper command of an open layout: a new paper, and the frames fitted to it.

// The question before the free frames follow a new paper size.
inline const QString ScaleFramesQuestion =
    QStringLiteral("配置されている枠を、新しい用紙にあわせて拡大/縮小しますか？　");

// What the paper command needs of the window: the paper dialog in its change mode and the
// question.
class TPaperChangeLink {
public:
    virtual ~TPaperChangeLink() = default;
    // The answer of the dialog; nothing when it was cancelled.
    virtual std::optional<TNewLayoutChoice> ChangePaper(const TPaperDialogPreset& preset) = 0;
    // True for Yes: the frames are scaled with the paper; No pushes them back onto it.
    virtual bool AskScaleFrames() = 0;
};

enum class TPaperChange { Cancelled, Unchanged, Changed };

// "用紙の設定(&P)...": puts the open layout on the chosen paper. A confirmed change rebuilds the
// page (size, printable area, picture), brings the fixed frames back on the automatic set at the
// new format's places and fills them, scales or pushes back the free frames as the user answers,
// empties the selection (the designer keeps it) and the undo history and marks the layout
// modified; the window then lays the page out at the fitting zoom. The same format and print
// target again change nothing, unless the format itself was edited meanwhile.
TPaperChange RunPaperChange(TEditorPage& page, TPaperChangeLink& link, const QString& exeFolder,
                            TEditorPrinter& printer, TFrameFiller& filler);

// A frame's rectangle on a paper of another size: each edge multiplied by the ratio of the
// paper lengths (0.1 mm), rounded half away from zero.
TRect ScaledToPaper(const TRect& rect, double scaleX, double scaleY);
// A frame sticking out of the page moved back without changing its size; one wider (higher)
// than the page to the left (top) edge.
TRect PushedOntoPage(const TRect& rect, std::int32_t pageWidth, std::int32_t pageHeight);
