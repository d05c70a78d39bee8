#pragma once

#include "layoutobjects/printdata/print_kinds.h"
#include "printeditors/core/commands/editor_action_ids.h"
#include "printeditors/windows/editor_window_rules.h"

#include <QString>
#include <array>
#include <vector>

// The action table of the print editors: every action with its caption, shortcut, editors and rule,
// and the menus and toolbars built from it.

// Which editors have an action.
enum TEditorSet : unsigned {
    InLayout = 1,
    InLabel = 2, // the label editor in both modes
    InDesign = 4,
    InEvery = InLayout | InLabel | InDesign,
};

// One row of the editors' action table.
struct TEditorActionRow {
    TActionId id;
    QString caption;
    QString shortcut; // in the portable text of QKeySequence
    int tag;
    unsigned editors;
    TActionRule rule;
    TActionSource source;
    bool checkable;
    QString hint; // "short|long"
};

const std::vector<TEditorActionRow>& EditorActionRows();

// One item of a menu or a toolbar: an action, a separator, a parent action that opens a submenu
// of the items up to the matching end, or that end.
struct TMenuItem {
    enum class Kind { Action, Separator, Submenu, EndSubmenu };
    Kind kind;
    TActionId action;

    TMenuItem(TActionId id) : kind(Kind::Action), action(id) {} // NOLINT: items read as a list
    static TMenuItem separator() { return {Kind::Separator, TActionId::actNew}; }
    static TMenuItem submenu(TActionId parent) { return {Kind::Submenu, parent}; }
    static TMenuItem endSubmenu() { return {Kind::EndSubmenu, TActionId::actNew}; }

private:
    TMenuItem(Kind k, TActionId id) : kind(k), action(id) {}
};
using TMenuItems = std::vector<TMenuItem>;

// One menu of an editor: its caption and its items, in order.
struct TEditorMenu {
    QString caption;
    TMenuItems items;
};

// The main menu of an editor kind.
std::vector<TEditorMenu> EditorMenus(TPrintDataKind kind);
// The command toolbar's buttons and separators, in order, before the frame chooser.
TMenuItems CommandToolBarItems(TPrintDataKind kind);

// Whether an editor kind has an action.
unsigned EditorSetOf(TPrintDataKind kind);

// The zoom menu's item of a ratio index, and the grid sizes' items in the order of their sizes.
TActionId ZoomItem(int ratio);
extern const std::array<TActionId, 4> GridActions;
