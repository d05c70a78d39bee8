#pragma once

#include "printeditors/core/editor_profiles.h"

#include <QString>
#include <QStringList>
#include <functional>

// The editor window's decisions without widgets: when its actions are enabled, what its start menu
// offers first, the layout paths, the recent files and the file commands' hints.

// When an action of an editor window is enabled, as its row of the action table says.
enum class TActionRule {
    Always,
    LayoutOpen,   // the layout commands: enabled while a layout is open
    Save,         // modified, or a layout open that has no file yet
    Recent,       // recent files exist
    AddressList,  // the address-book window exists
    RecordEditor, // the record editor exists
};

// Who runs an action.
enum class TActionSource {
    Window,  // the window itself (file commands, printing, view options, window switching)
    Command, // a command of the window's command table (editor_commands.h)
    Files,   // the window, through the print-data files' access
    Parent,  // opens a submenu; a command of the table under its name may decide when it opens
    Option,  // a check the window reads when it needs it: nothing runs when it is chosen
};

// What the rules look at.
struct TEditorActionState {
    bool layoutOpen = false;
    bool modified = false;
    bool hasFileName = false;
    bool hasRecentFiles = false;
    bool addressListOpen = false;
    bool recordEditorOpen = false;
};

// What stands behind an action that another unit builds: whether the window's command table has
// it, and whether it lets the action run now.
struct TActionBacking {
    bool installed = false;
    bool allows = true;
};

// The decisions of an editor window that need no widget.
namespace TEditorWindowRules {

bool ActionEnabled(TActionRule rule, TActionSource source, const TEditorActionState& state,
                   const TActionBacking& backing);

// What the start menu offers first: 2 (the last file) when the newest recent file exists, else
// 0 (a new layout).
int StartChoice(const QStringList& recentFiles, const std::function<bool(const QString&)>& exists);

// The print-data file of a title in the editor's folder.
QString LayoutPath(const TEditorProfile& profile, const QString& title);
// A path's file name without folder and extension.
QString FileTitle(const QString& path);

// The caption of recent-file item `position` (from 1): "&1 title".
QString RecentItemCaption(int position, const QString& path);
// The title a recent-file item stands for: its caption from the fourth character on.
QString TitleOfRecentItem(const QString& caption);
// Clicking the first item while its file is the open layout does nothing.
bool RecentClickIgnored(bool layoutOpen, const QString& fileName, int position);

// The hints of the file commands, "short|long", made from the editor's word.
struct TFileCommandHints {
    QString newLayout, open, close, save, saveAs, print, exit;
};
TFileCommandHints FileCommandHints(const TEditorProfile& profile);

} // namespace TEditorWindowRules
