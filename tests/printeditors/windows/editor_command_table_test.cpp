#include "printeditors/windows/editor_command_table.h"

#include "printeditors/windows/editor_actions.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// How many commands the table holds under each action name.
std::map<TActionId, int> commandCounts(const TEditorCommandTable& table) {
    std::map<TActionId, int> counts;
    for (const TEditorCommandTable::Row& row : table.rows())
        ++counts[row.action];
    return counts;
}

} // namespace

// A misspelt or forgotten name would leave an action disabled for good, and a name given twice
// would run one of two commands: the table and the action table name the same commands.
TEST(PrintEditorCommands, EveryCommandRowHasExactlyOneCommandAndEveryCommandARow) {
    const TEditorCommandTable table = PrintEditorCommands();
    const std::map<TActionId, int> counts = commandCounts(table);
    std::set<TActionId> rowsWithCommands;
    for (const TEditorActionRow& row : EditorActionRows()) {
        SCOPED_TRACE(ActionName(row.id).toStdString());
        const auto found = counts.find(row.id);
        const int commands = found == counts.end() ? 0 : found->second;
        switch (row.source) {
        case TActionSource::Command: {
            ASSERT_EQ(commands, 1) << ActionName(row.id).toStdString();
            const auto* command = table.find(row.id);
            ASSERT_NE(command, nullptr) << ActionName(row.id).toStdString() << " has no command";
            EXPECT_TRUE(command->execute);
            rowsWithCommands.insert(row.id);
            break;
        }
        case TActionSource::Parent:
            // A submenu opens by its rule alone, or when its command lets it.
            EXPECT_LE(commands, 1);
            if (commands == 1) {
                EXPECT_FALSE(table.find(row.id)->execute);
                EXPECT_TRUE(table.find(row.id)->enabled);
                rowsWithCommands.insert(row.id);
            }
            break;
        case TActionSource::Window:
        case TActionSource::Files:
            EXPECT_EQ(commands, 0);
            break;
        }
    }
    for (const auto& [action, count] : counts)
        EXPECT_TRUE(rowsWithCommands.contains(action))
            << ActionName(action).toStdString() << " has no row";
    EXPECT_TRUE(table.files.LoadLayoutFile);
    EXPECT_TRUE(table.files.SaveLayoutFile);
}
