#pragma once

class TBackImage;
class TEditorPage;
class TSenderRect;

// The designer's own commands: its background picture and its sender block (the template new blocks
// start from, its settings and its arrangement).

// New sender blocks start with this block's items, layout, direction and font, never with its
// border, fill or upside-down state.
void LearnSenderBlock(TEditorPage& page, const TSenderRect& block);

// "背景の選択" confirmed: the background takes the dialog's working copy at the designer's zoom.
// One undo step that records no selection, so undoing it leaves nothing selected; an OK without
// any change is a step all the same.
void ApplyBackground(TEditorPage& page, const TBackImage& working);
// "背景のクリア": the background is dropped, as one undo step; false (nothing done) without one.
bool ClearBackground(TEditorPage& page);

// The current frame as the sender block, the one its settings work on; nothing otherwise.
TSenderRect* CurrentSenderBlock(const TEditorPage& page);

// The sender settings confirmed: the block leaves child editing (true: it was in it), takes the
// working copy in its own corner and becomes the default of a new block (upright, without border
// or fill); the other selected pictures take its border and fill, free texts its direction
// (turned about their corner), font, border and fill. One undo step; the caller fills the
// block again.
bool ApplySenderSettings(TEditorPage& page, const TSenderRect& working);

// "標準の配置に戻す" of the designer: the block's items go back to their default places for its
// writing direction; its place, size and editing mode stay. It becomes the default of a new
// block. One undo step; false without a block.
bool ResetSenderArrangement(TEditorPage& page);
