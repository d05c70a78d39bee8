#pragma once

#include "printeditors/core/commands/editor_action_ids.h"

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QWidget;
class TEditorPage;
class TEditorPrinter;
class TEditorUndo;
class TFrameFiller;

// What the commands of an editor are made of: the window as they reach it, a command's execute and
// enabled, the table a window runs them from, and the layout file access they share.

// An editor window as its commands reach it: its page, the window to own their dialogs, its
// actions, and the two ways to show a changed page.
class TEditorView {
public:
    virtual TEditorPage& Page() = 0;
    virtual QWidget* Window() = 0;
    // The address-book window that opened the editor; null once it is gone.
    virtual QWidget* Owner() const = 0;
    // The window's action; null when this kind of editor has none.
    virtual QAction* findAction(TActionId id) const = 0;
    // The window's action, which this kind of editor has: asking for one it lacks is a mistake
    // in the action table, reported at once (std::logic_error) instead of doing nothing.
    QAction* action(TActionId id) const;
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
    // The save prompt of the open layout: true when the caller may go on.
    virtual bool QuerySaveChanges() = 0;
    // Runs the window's command of that action with Tag 0, whether the action is enabled or not;
    // an action without a command is a mistake reported at once (std::logic_error).
    virtual void RunCommand(TActionId action) = 0;

protected:
    ~TEditorView() = default;
};

// A command of the editor menus that a unit of its own builds (the new layout, the frame
// commands, the settings dialogs): what it does, with the Tag of the action that ran it, and
// when it may run.
struct TEditorCommand {
    std::function<void(TEditorView& view, int tag)> execute;
    // Without one the action follows the rule of its row in the action table.
    std::function<bool(TEditorView& view)> enabled;
};

// Reading and writing the print-data files. A successful load opens the layout; a successful
// save sets FileName to the path and clears Modified. Both tell their own failures to the user.
struct TLayoutFileAccess {
    std::function<bool(TEditorView& view, const QString& path)> LoadLayoutFile;
    std::function<bool(TEditorView& view, const QString& path)> SaveLayoutFile;
};

// The commands one editor window runs, by the name of the action that runs each, and the
// print-data files its file commands go through. Every unit that builds commands adds its rows
// to the table an editor window is built with; an action without a row stays disabled.
class TEditorCommandTable {
public:
    struct Row {
        TActionId action;
        TEditorCommand command;
    };

    // One command per action: a second row of the same name is a mistake the table test finds.
    void add(TActionId action, TEditorCommand command);
    // Puts a command in the place of the one under that name (a test's stand-in), or adds it.
    void replace(TActionId action, TEditorCommand command);
    const TEditorCommand* find(TActionId action) const;
    const std::vector<Row>& rows() const { return rows_; }

    TLayoutFileAccess files;

private:
    std::vector<Row> rows_;
};
