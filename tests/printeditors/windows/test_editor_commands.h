#pragma once

#include "common/app/program_state.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/windows/editor_actions.h"
#include "printeditors/windows/editor_edit_commands.h"
#include "printeditors/windows/editor_format_wiring.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/frame_command_wiring.h"
#include "tests/support/test_environment.h"

#include <QDir>

// The commands of the editors these tests open: editing, arranging and adding frames, the
// settings dialogs and the objects' commands. The new layout, the sender commands and the
// print-data files are left for a test to add, real or its own, so an editor without its start
// menu opens without asking for a paper.
inline TEditorCommandTable TestEditorCommands() {
    TEditorCommandTable commands;
    AddEditCommands(commands);
    AddFrameCommands(commands);
    AddFormatCommands(commands);
    AddObjectCommands(commands);
    return commands;
}

// The table an editor of a test is built with: every command action the test leaves out gets an
// idle command that is never enabled, so the window finds a handler for each of its actions
// and the action stays off, as the test wants.
inline TEditorCommandTable WithIdleCommands(TEditorCommandTable commands) {
    for (const TEditorActionRow& row : EditorActionRows())
        if (row.source == TActionSource::Command && !commands.find(row.id))
            commands.add(row.id, {[](TEditorView&, int) {}, [](TEditorView&) { return false; }});
    return commands;
}

// The settings and data folders of the editors a test builds, in the test's own folder, with
// the folders of the four kinds of print data.
inline void UseTestEditorFolders() {
    ProgramState& state = programState();
    const QString root = QString::fromStdString(testRootFolder());
    state.SettingsFolder = root + "/settings/";
    state.setDataFolder(root + "/data/");
    for (const QString& folder : {state.SettingsFolder, state.LayoutFolder, state.LabelFolder,
                                  state.CardFolder, state.DesignFolder})
        QDir().mkpath(folder);
}
