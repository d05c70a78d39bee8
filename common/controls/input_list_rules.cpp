/*
 * Rules of the input-candidate list editor, kept apart from its widgets. Each edit changes one
 * list's entries and its ascending selected indexes in place, then reports an outcome whose
 * message the editor shows. StoreList writes an edited list back into its history data as a whole.
 */
#include "common/controls/input_list_rules.h"

#include "base/cp932_codec.h"
#include "common/data/history_data.h"
#include "common/text/text_helpers.h"

#include <algorithm>

namespace TInputListRules {

namespace {

const std::array<const char*, 3> FixedCaptions = {" 部署 ", " 役職 ", " 敬称 "};

} // namespace

QString TabCaption(int index, std::span<const AnsiString> keywordCaptions) {
    if (index < static_cast<int>(FixedCaptions.size()))
        return QString::fromUtf8(FixedCaptions.at(index));
    // Tab 3 maps to field 5, tab 4 to 6 and tab 5 to 7. A field past the end of keywordCaptions
    // gets an empty caption, so that tab reads as two blanks.
    const auto field = static_cast<std::size_t>(FirstKeywordField + index - 3);
    const QString caption = field < keywordCaptions.size() ? toWide(keywordCaptions[field]) : "";
    return QStringLiteral(" ") + caption + QStringLiteral(" ");
}

QString Message(EditOutcome outcome) {
    switch (outcome) {
    case EditOutcome::EmptyName:
        return QStringLiteral("名称を入力してください  ");
    case EditOutcome::Duplicate:
        return QStringLiteral("既に同じ名称が登録されています  ");
    case EditOutcome::NoneSelected:
        return QStringLiteral("変更するデータを選択してください  ");
    case EditOutcome::ManySelected:
        return QStringLiteral("変更するデータを１件だけ選択してください  ");
    case EditOutcome::Done:
        break;
    }
    return {};
}

EditOutcome Add(QStringList& entries, QList<int>& selected, const QString& typed) {
    const QString name = TrimBlanks(typed);
    if (name.isEmpty())
        return EditOutcome::EmptyName;
    // The comparison is exact and made after trimming, so a name that differs only in case is not
    // a duplicate.
    if (entries.contains(name))
        return EditOutcome::Duplicate;
    // The new entry goes first and becomes the only selection; every other entry shifts down one.
    entries.prepend(name);
    selected = {0};
    return EditOutcome::Done;
}

EditOutcome Update(QStringList& entries, const QList<int>& selected, const QString& typed) {
    const QString name = TrimBlanks(typed);
    // The name is checked before the selection, so an empty name with nothing selected reports
    // EmptyName.
    if (name.isEmpty())
        return EditOutcome::EmptyName;
    if (selected.isEmpty())
        return EditOutcome::NoneSelected;
    if (selected.size() > 1)
        return EditOutcome::ManySelected;
    const int target = selected.front();
    // The selected entry itself is skipped, so renaming it to its own name passes.
    for (int i = 0; i < entries.size(); ++i)
        if (i != target && entries.at(i) == name)
            return EditOutcome::Duplicate;
    entries[target] = name;
    return EditOutcome::Done;
}

bool DeleteSelected(QStringList& entries, QList<int>& selected) {
    if (selected.isEmpty())
        return false;
    // Removes from the highest index down. With {1, 3}, removing 3 first leaves index 1 still on
    // its entry.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        entries.removeAt(*it);
    selected.clear();
    return true;
}

bool MoveUp(QStringList& entries, QList<int>& selected) {
    if (selected.isEmpty() || selected.contains(0))
        return false;
    // Runs in ascending order: with A B C D and {1, 2}, B swaps with A, then C with A, giving B C
    // A D and the selection {0, 1}.
    for (int& index : selected) {
        entries.swapItemsAt(index, index - 1);
        --index;
    }
    return true;
}

bool MoveDown(QStringList& entries, QList<int>& selected) {
    const int last = static_cast<int>(entries.size()) - 1;
    if (selected.isEmpty() || selected.contains(last))
        return false;
    // Runs in descending order, so a lower selected entry never swaps with one that has just moved
    // into its place.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        entries.swapItemsAt(*it, *it + 1);
        ++*it;
    }
    return true;
}

MoveButtons MoveButtonsFor(int count, const QList<int>& selected) {
    if (selected.isEmpty())
        return {};
    // Up is off while row 0 is selected, and Down while the last row is.
    return {!selected.contains(0), !selected.contains(count - 1)};
}

QString CancelQuestion(const QStringList& changedCaptions) {
    QString text;
    for (const QString& caption : changedCaptions)
        text += caption + QStringLiteral("  \r\n");
    return text + QStringLiteral("\r\n以上のリストが変更されています  \r\n"
                                 "このままキャンセルすると変更内容が破棄されますが  \r\n"
                                 "よろしいですか？  ");
}

void StoreList(THistoryData& history, const QStringList& entries) {
    history.Clear();
    const auto count = static_cast<double>(entries.size());
    // Values fall from the count to 1 in the editor's order: three entries get 3, 2 and 1.
    for (int j = 0; j < entries.size(); ++j)
        history.Add(toAnsi(entries.at(j)), count - j);
    // As the list's users do, the file's creation is not checked; a failed write raises.
    history.Save();
}

} // namespace TInputListRules
