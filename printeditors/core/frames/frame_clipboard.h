#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class TEditorPage;

// The frame clipboard: the one program-wide stream through which the print editors copy and
// paste free frames (not the system clipboard). Each copied frame is its kind byte, the length
// of its record as an int32, then its record at the current version; a record that does not
// read exactly to its length is left out without shifting the frames after it.

// "枠のコピー": an open layout and a free current frame.
bool CopyFramesEnabled(const TEditorPage& page);
// "枠の貼り付け": an open layout and a clipboard.
bool PasteFramesEnabled(const TEditorPage& page, const std::optional<QByteArray>& clipboard);
// The free frames of the selection, in selection order, replace the clipboard's content.
void CopyFrames(const TEditorPage& page, std::optional<QByteArray>& clipboard);
// The clipboard's frames arrive on top of the page with their group corner at the page's top
// left, selected, the first one current, as one undo step. False when nothing arrived (the
// page is then unchanged but for a cleared selection).
bool PasteFrames(TEditorPage& page, const QByteArray& clipboard, const QString& settingsFolder);

// "枠の削除": enabled by the current frame's kind, as each editor allows.
bool DeleteFramesEnabled(const TEditorPage& page);
// Deletes the deletable frames of the selection as one undo step: free frames and the sender
// block are freed, fixed frames hidden. False when nothing was deletable (nothing changes).
bool DeleteFrames(TEditorPage& page);
