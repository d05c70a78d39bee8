#pragma once

#include "exchange/maintenance/maintenance_steps.h"

#include <QStringList>
#include <optional>

struct ProgramState;

// What the index repair does, without widgets: the list of books it offers, when it may run,
// and the run itself (a safety copy into backup.rep/ of what it repairs, then the indexes of
// the chosen book and of the sender table rebuilt, each table opened for this program alone).
class TRepairIndexRules {
public:
    explicit TRepairIndexRules(const ProgramState& state);

    // The display names of the books not waiting for deletion, in list order.
    QStringList BookNames() const;
    // The row of the open book in BookNames, or -1.
    int OpenBookRow() const;
    static bool RepairEnabled(bool adrsChecked, bool senderChecked) {
        return adrsChecked || senderChecked;
    }

    // book: the display name of the book to repair, or nothing for none.
    MaintenanceOutcome Repair(const std::optional<QString>& book, bool sender);
    // Whether the last repair rebuilt the open book.
    bool RepairedOpenBook() const { return repairedOpenBook_; }

    // Rebuilds the indexes of one table; a test may put a failing one in its place.
    TableWork RebuildIndexes;

    static constexpr const char* NoBookText = "修復するアドレス帳を選択してください  ";
    static constexpr const char* QuestionText =
        "選択したデータのインデックスを修復します  \r\nよろしいですか？  ";
    static constexpr const char* CompletionText = "修復が完了しました  ";
    static constexpr const char* FailureText =
        "インデックスの修復に失敗しました  "
        "\r\n他のプログラムがデータを使用していないか確認してください  ";

private:
    // The index in AddressBooks of the book with this display name, or -1.
    int bookIndex(const QString& name) const;

    const ProgramState& state_;
    bool repairedOpenBook_ = false;
};
