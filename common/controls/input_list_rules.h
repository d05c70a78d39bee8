#pragma once

#include "base/ansi_string.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

class THistoryData;

// What the input-candidate list editor decides, on one list's entries and the indexes of its
// selected entries (ascending).
namespace TInputListRules {

inline constexpr int ListCount = 6;
// The longest entry of each list, in bytes: departments, posts, honorifics, three keywords.
inline constexpr std::array<int, ListCount> MaxLengths = {100, 50, 10, 100, 100, 100};
// The keyword fields whose candidates the last three lists hold (0-based: fields 6 to 8).
inline constexpr int FirstKeywordField = 5;

enum class EditOutcome { Done, EmptyName, Duplicate, NoneSelected, ManySelected };

// " 部署 " and so on; the keyword lists take their fields' captions.
QString TabCaption(int index, std::span<const AnsiString> keywordCaptions);
// The message of an outcome other than Done.
QString Message(EditOutcome outcome);

// Puts the typed name, without blanks and control characters at either end, first, the only
// one selected.
EditOutcome Add(QStringList& entries, QList<int>& selected, const QString& typed);
// Replaces the one selected entry by the typed name, trimmed the same way.
EditOutcome Update(QStringList& entries, const QList<int>& selected, const QString& typed);
// False when nothing was selected.
bool DeleteSelected(QStringList& entries, QList<int>& selected);
// A selected block moves one place; the moved entries stay selected. False (nothing moved)
// when the block touches the end it moves to or nothing is selected.
bool MoveUp(QStringList& entries, QList<int>& selected);
bool MoveDown(QStringList& entries, QList<int>& selected);

struct MoveButtons {
    bool up = false;
    bool down = false;
};
MoveButtons MoveButtonsFor(int count, const QList<int>& selected);

// The question asked when the dialog is cancelled after changes.
QString CancelQuestion(const QStringList& changedCaptions);

// The list in place of a history list's entries, the first dated n down to the last dated 1,
// and the history list written to its file.
void StoreList(THistoryData& history, const QStringList& entries);

} // namespace TInputListRules
