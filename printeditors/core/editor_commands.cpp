/*
 * Holds two process-wide registries, both function-local statics built on first use: editor
 * commands keyed by action name, and the one file-access pair. Units install into them before an
 * editor opens, and the editor looks commands up by name.
 */
#include "printeditors/core/editor_commands.h"

#include <map>
#include <string>

namespace {

std::map<std::string, TEditorCommand, std::less<>>& commands() {
    static std::map<std::string, TEditorCommand, std::less<>> installed;
    return installed;
}

TLayoutFileAccess& fileAccess() {
    static TLayoutFileAccess access;
    return access;
}

} // namespace

// The old entry is moved out before it is erased. A command with neither function set is not
// stored, so passing an empty command only uninstalls the action.
TEditorCommand setEditorCommand(std::string_view action, TEditorCommand command) {
    auto& installed = commands();
    TEditorCommand previous;
    if (const auto found = installed.find(action); found != installed.end()) {
        previous = std::move(found->second);
        installed.erase(found);
    }
    if (command.execute || command.enabled)
        installed.emplace(std::string(action), std::move(command));
    return previous;
}

const TEditorCommand* editorCommand(std::string_view action) {
    const auto& installed = commands();
    const auto found = installed.find(action);
    // The returned pointer stays valid until setEditorCommand replaces or removes that action.
    return found == installed.end() ? nullptr : &found->second;
}

TLayoutFileAccess setLayoutFileAccess(TLayoutFileAccess access) {
    return std::exchange(fileAccess(), std::move(access));
}

const TLayoutFileAccess& layoutFileAccess() {
    return fileAccess();
}
