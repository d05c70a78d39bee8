#pragma once

#include "printeditors/core/paper/editor_paper.h"

#include <functional>
#include <memory>

class TEditorCommandTable;
class TEditorPage;
class TEditorView;
class TNewLayoutLink;
class TSenderDialogLink;

// The commands that start a layout and choose what it prints: the new command, the sender commands
// and the switch to the individual layout.

// What the new and sender commands need of the windows: the paper dialog with the editor's save
// prompt, the sender records dialog with the address-book window's senders, and how many senders
// that window lists.
struct TFillDialogs {
    std::function<std::unique_ptr<TNewLayoutLink>(TEditorView& view)> paper;
    std::function<std::unique_ptr<TSenderDialogLink>(TEditorView& view)> senders;
    std::function<int()> senderCount;
};

// Adds "新規作成(&N)", "差出人の表示(&S)", "差出人の編集(&N)..." and "各情報を個別に配置(&B)"
// of the three editors.
void AddFillCommands(TEditorCommandTable& table, TFillDialogs dialogs);

// Whether the sender check shows: the layout prints its sender frames, or the design carries its
// sender block.
bool SenderShown(const TEditorPage& page);

// Tells the user of the frames the layout shows that do not print as shown: contacts without a
// place on the page, frames on the paper's marks (FramesPrintingAmissMessage); nothing when there
// are none.
void TellFramesPrintingAmiss(TEditorView& view);

// Tells the user how reading a layout's paper failed: a shipped catalogue that is not one, or a
// format that is gone, after which the paper command opens so another one can be chosen.
void ReportPaperReading(TEditorView& view, TPaperReading reading);
