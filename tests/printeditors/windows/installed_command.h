#pragma once

#include "printeditors/core/editor_commands.h"

#include <string>
#include <utility>

// An editor command installed for one test, the one before it put back at the end.
class InstalledCommand {
public:
    InstalledCommand(std::string name, TEditorCommand command)
        : name_(std::move(name)), previous_(setEditorCommand(name_, std::move(command))) {}
    ~InstalledCommand() { setEditorCommand(name_, std::move(previous_)); }
    InstalledCommand(const InstalledCommand&) = delete;
    InstalledCommand& operator=(const InstalledCommand&) = delete;

private:
    std::string name_;
    TEditorCommand previous_;
};
