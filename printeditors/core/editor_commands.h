#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QWidget;
class TEditorPage;
class TEditorPrinter;
class TEditorUndo;
class TFrameFiller;

// An editor window as the commands of the other editor units reach it: its page, the window to
// own their dialogs, and the two ways to show a changed page.
class TEditorView {
public:
    virtual TEditorPage& Page() = 0;
    virtual QWidget* Window() = 0;
    // Lays the page view out again after the page size, the zoom or the frames changed; a Zoom
    // of 0 asks for the fit zoom to be worked out again.
    virtual void sbxPreviewResize() = 0;
    // Shows the caption and the page as they now are.
    virtual void RefreshPage() = 0;
    // Puts a file just loaded or saved at the top of the recent files.
    virtual void AddRecentFile(const QString& path) = 0;
    // The page's frame texts, kept in step with the address book and the senders: every command
    // that can change what the frames show ends with its RefillFrames.
    virtual TFrameFiller& Filler() = 0;
    // Undo and redo of the page's history.
    virtual TEditorUndo& Undo() = 0;
    // The print preview is shown: the page is not edited meanwhile.
    virtual bool PreviewShown() { return false; }
    // The printer the page's paper and printable area are taken from (one that reports no
    // printer when none is installed).
    virtual TEditorPrinter& Printer() = 0;
    // Fills the frame choice again from the page's frames and shows the current one.
    virtual void RebuildFrameChoice() = 0;

protected:
    ~TEditorView() = default;
};

// A command of the editor menus that a unit of its own builds (the new layout, printing, the
// frame commands): what it does, with the Tag of the action that ran it, and when it may run.
struct TEditorCommand {
    std::function<void(TEditorView& view, int tag)> execute;
    // Without one the action follows the rule of its row in the action table.
    std::function<bool(TEditorView& view)> enabled;
};

// The unit that builds a command installs it under its action's name (`actNew`, `actPrint`,
// ...) before an editor opens; an action without a command stays disabled. Returns what was
// installed before (empty when nothing was), so a test can put it back.
TEditorCommand setEditorCommand(std::string_view action, TEditorCommand command);
const TEditorCommand* editorCommand(std::string_view action);

// Reading and writing the print-data files. A successful load opens the layout; a successful
// save sets FileName to the path and clears Modified. Both tell their own failures to the user.
struct TLayoutFileAccess {
    std::function<bool(TEditorView& view, const QString& path)> LoadLayoutFile;
    std::function<bool(TEditorView& view, const QString& path)> SaveLayoutFile;
};

// Installed once by the unit of the print-data files; returns the previous access.
TLayoutFileAccess setLayoutFileAccess(TLayoutFileAccess access);
const TLayoutFileAccess& layoutFileAccess();
