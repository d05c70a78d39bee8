/*
 * Dialog that asks before optimising the data, then runs Rules.Optimize under a wait cursor and
 * hands the outcome to the base dialog's finish with the success and failure texts. The
 * constructor sets up the explanatory lines and the single button, and that button's click is the
 * only way into the work.
 */
#include "exchange/maintenance/optimize_data.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/named_component.h"

#include <QPushButton>

namespace {
constexpr HelpTopic OptimizeHelpContext = HelpTopic::OptimizeAndConvert;
}

TOptimizeData::TOptimizeData(QWidget* owner, CloseSubWindowsStep closeSubWindows)
    : TMaintenanceDialog(owner, "データの最適化", OptimizeHelpContext, std::move(closeSubWindows)),
      btnOptimize(named<QPushButton>("btnOptimize", this, "最適化")), Rules(programState()) {
    setObjectName(QStringLiteral("OptimizeData"));
    addLines({"データの最適化を行います", "開かれている画面はすべて閉じて作業を行います",
              "最適化前データは 「backup.opt」 というフォルダー下にバックアップが作成されます"});
    addButtons(btnOptimize);
    connectHandler(btnOptimize, &QPushButton::clicked, this, &TOptimizeData::btnOptimizeClick);
}

void TOptimizeData::btnOptimizeClick() {
    if (!confirmRun(TOptimizeDataRules::QuestionText))
        return;
    showRunning();
    MaintenanceOutcome outcome;
    {
        // The braces end the wait cursor's lifetime before finish shows the result message.
        const WaitCursor wait;
        outcome = Rules.Optimize();
    }
    finish(outcome, TOptimizeDataRules::CompletionText, TOptimizeDataRules::FailureText);
}
