#pragma once

#include "exchange/maintenance/maintenance_steps.h"

struct ProgramState;

// What the optimisation does, without widgets: a safety copy of the open book's table and the
// sender table into backup.opt/, then both tables packed, each opened for this program alone.
class TOptimizeDataRules {
public:
    explicit TOptimizeDataRules(const ProgramState& state);

    MaintenanceOutcome Optimize();

    // Packs one table; a test may put a failing one in its place.
    TableWork PackTable;

    static constexpr const char* QuestionText = "データの最適化を行います  \r\nよろしいですか？  ";
    static constexpr const char* CompletionText = "最適化が完了しました  ";
    static constexpr const char* FailureText =
        "データの最適化に失敗しました  "
        "\r\n他のプログラムがデータを使用していないか確認してください  ";

private:
    bool PackSender();

    const ProgramState& state_;
};
