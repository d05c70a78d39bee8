/*
 * Provides the throwing action look-up of TEditorView and the command table, which searches its
 * rows linearly by action id.
 */
#include "printeditors/core/commands/editor_commands.h"

#include <algorithm>
#include <stdexcept>

QAction* TEditorView::action(TActionId id) const {
    if (QAction* found = findAction(id))
        return found;
    // The message names the missing action by its enumerator's spelling, taken from ActionName.
    throw std::logic_error("this print editor has no action " + ActionName(id).toStdString());
}

void TEditorCommandTable::add(TActionId action, TEditorCommand command) {
    rows_.push_back({action, std::move(command)});
}

void TEditorCommandTable::replace(TActionId action, TEditorCommand command) {
    // Overwrites the command of the first row with that action; otherwise appends a new row.
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const Row& row) { return row.action == action; });
    if (found == rows_.end())
        add(action, std::move(command));
    else
        found->command = std::move(command);
}

const TEditorCommand* TEditorCommandTable::find(TActionId action) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const Row& row) { return row.action == action; });
    // Points into rows_, so a later add that reallocates the vector leaves the returned pointer
    // dangling.
    return found == rows_.end() ? nullptr : &found->command;
}
