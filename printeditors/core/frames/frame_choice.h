#pragma once

#include <QString>
#include <vector>

class TDrawRect;
class TEditorPage;

// The frame choice "選択枠": its entries and the frame it makes current.

// One entry of the frame choice "選択枠": its caption and its frame (nothing for "なし").
struct TFrameChoiceItem {
    QString caption;
    TDrawRect* frame = nullptr;
};

// The entries of the frame choice: "なし", the fixed frames of the active set that the print
// target shows (some always, some only while shown), then the free frames numbered per kind; in
// the designer "なし", the free frames and the sender block.
std::vector<TFrameChoiceItem> FrameChoiceItems(const TEditorPage& page);
// The entry that shows the current frame; 0 without one.
int FrameChoiceIndex(const std::vector<TFrameChoiceItem>& items, const TEditorPage& page);
// The user chose an entry: "なし" clears the selection; a selected frame becomes current; any
// other frame becomes the selection alone.
void ChooseFrame(TEditorPage& page, TDrawRect* frame);
