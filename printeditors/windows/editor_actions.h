#pragma once

#include "layoutobjects/printdata/print_kinds.h"
#include "printeditors/windows/editor_window_rules.h"

#include <QString>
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
    QString name;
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

// One menu of an editor: its caption and its items, in order. An item is an action's name, "-"
// for a separator, ">" + a parent action's name to open its submenu and "<" to close it.
struct TEditorMenu {
    QString caption;
    std::vector<QString> items;
};

// The main menu of an editor kind.
std::vector<TEditorMenu> EditorMenus(TPrintDataKind kind);
// The command toolbar's buttons, in order ("-" a separator), before the frame chooser.
std::vector<QString> CommandToolBarItems(TPrintDataKind kind);

// Whether an editor kind has an action.
unsigned EditorSetOf(TPrintDataKind kind);

// The zoom menu's items are named "mmiRatio" + the ratio index, the grid sizes by the grid table.
QString ZoomItemName(int ratio);
extern const std::vector<QString> GridActionNames;
