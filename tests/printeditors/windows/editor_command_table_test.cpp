#include "printeditors/windows/editor_command_table.h"

#include "printeditors/windows/editor_actions.h"
#include "printeditors/windows/editor_forms.h"
#include "tests/printeditors/windows/test_editor_commands.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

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
        case TActionSource::Option:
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

namespace {

// Every kind of editor as the program builds it, not shown.
std::unique_ptr<TEditorWindow> buildEditor(TPrintDataKind kind, TEditorCommandTable commands) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return std::make_unique<TLayoutForm>(nullptr, std::move(commands));
    case TPrintDataKind::LabelSheet:
        return std::make_unique<TLabelForm>(nullptr, std::move(commands));
    case TPrintDataKind::BusinessCard: {
        auto cards = std::make_unique<TLabelForm>(nullptr, std::move(commands));
        cards->SetCardMode(true);
        return cards;
    }
    case TPrintDataKind::Design:
        return std::make_unique<TDesignForm>(nullptr, std::move(commands));
    }
    return nullptr;
}

constexpr TPrintDataKind EveryEditorKind[] = {TPrintDataKind::AddressLayout,
                                              TPrintDataKind::LabelSheet,
                                              TPrintDataKind::BusinessCard, TPrintDataKind::Design};

class EditorConstruction : public testing::Test {
protected:
    void SetUp() override { UseTestEditorFolders(); }
};

} // namespace

// The window checks as it is built that each of its actions has its handler and each item of
// its menus, context menu and toolbars its action; every kind of editor passes with the
// program's commands.
TEST_F(EditorConstruction, EveryKindOfEditorBuildsWithAHandlerForEachActionAndAnActionForEachItem) {
    for (const TPrintDataKind kind : EveryEditorKind) {
        std::unique_ptr<TEditorWindow> editor;
        ASSERT_NO_THROW(editor = buildEditor(kind, PrintEditorCommands()))
            << static_cast<int>(kind);
        std::map<TActionId, bool> mine;
        for (const TEditorActionRow& row : EditorActionRows())
            mine[row.id] = mine[row.id] || (row.editors & EditorSetOf(kind)) != 0;
        for (const auto& [id, has] : mine)
            EXPECT_EQ(editor->findAction(id) != nullptr, has)
                << ActionName(id).toStdString() << " in kind " << static_cast<int>(kind);
    }
}

// A command left out of the table, a look-up of an action the editor lacks and a command run
// without one are mistakes the window reports at once instead of leaving a dead action.
TEST_F(EditorConstruction, AMissingCommandOrActionIsReportedAtOnce) {
    for (const TPrintDataKind kind : EveryEditorKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TEditorCommandTable all = PrintEditorCommands();
        TEditorCommandTable withoutDelete;
        for (const TEditorCommandTable::Row& row : all.rows())
            if (row.action != TActionId::actDelete)
                withoutDelete.add(row.action, row.command);
        EXPECT_THROW(buildEditor(kind, std::move(withoutDelete)), std::logic_error);
    }
    const std::unique_ptr<TEditorWindow> labels =
        buildEditor(TPrintDataKind::LabelSheet, PrintEditorCommands());
    EXPECT_EQ(labels->findAction(TActionId::actBarcodeSet), nullptr);
    EXPECT_THROW(labels->action(TActionId::actBarcodeSet), std::logic_error);
    EXPECT_THROW(labels->RunCommand(TActionId::actPrintRange), std::logic_error);
}
