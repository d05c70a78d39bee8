/*
 * Opens an editor of a kind with its start menu switched off in the program settings and its
 * posted events handled, so a test gets a ready window.
 */
#pragma once

#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/open_print_editor.h"
#include "tests/printeditors/windows/test_editor_commands.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Opens an editor of the kind without its start menu, its posted events handled.
inline TEditorWindow& OpenEditorQuietly(TPrintDataKind kind, QWidget* owner,
                                        TEditorCommandTable commands = TestEditorCommands()) {
    IniFile ini(programSettingsFile());
    // Menu is written in the option section of the kind's profile, before the editor opens and
    // reads it.
    ini.WriteBool(editorProfile(kind).optionSection, "Menu", false);
    EXPECT_TRUE(ini.UpdateFile());
    auto* editor = static_cast<TEditorWindow*>(
        OpenPrintEditor(kind, owner, WithIdleCommands(std::move(commands))));
    QCoreApplication::sendPostedEvents(editor);
    return *editor;
}
