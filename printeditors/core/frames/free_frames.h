#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QString>
#include <cstdint>
#include <memory>

class TEditorPage;

// The frames the user adds, as the page keeps them: their kinds, new ones, and their lists of one
// kind each.

// An empty free frame of the kind; a QR code works in the settings folder. Nothing for another
// kind.
std::unique_ptr<TDrawRect> NewFreeFrame(TFrameKind kind, const QString& settingsFolder);
// The frame's index in the page's list of its kind, -1 when it is in none.
int FreeFrameListIndex(const TEditorPage& page, const TDrawRect* frame);
// Puts the frame into the list of its kind at Index (held to the list); the index it got, -1
// when the frame is no free frame.
int InsertFreeFrame(TEditorPage& page, std::unique_ptr<TDrawRect> frame, int index);
// Appends the frame to the list of its kind; the index it got.
int AppendFreeFrame(TEditorPage& page, std::unique_ptr<TDrawRect> frame);
// Takes the frame at Index of the list of that kind off the page and frees it.
void FreeFreeFrame(TEditorPage& page, TFrameKind kind, int index);
// The frame at Index of the list of that kind, nothing outside it.
TDrawRect* FreeFrameAt(const TEditorPage& page, TFrameKind kind, int index);
