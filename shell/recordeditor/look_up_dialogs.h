#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;
class TDicSearch;

// Runs the dictionary dialog over its owner on a look-up of `Kind` started with `Text`, on the
// pages `Tabs` names: true when an answer was chosen, at once or by the user. The dialog is the
// program-wide one while it runs.
bool RunDictionaryLookUp(TDicSearch& Dialog, QWidget* Owner, std::uint8_t Tabs,
                         bool SearchAddressBook, bool ShowSavePrefix, int Kind,
                         const QString& Text);

// The candidate-list editor opened on list `List`: the set of changed lists once it was
// closed with OK.
std::optional<std::uint8_t> EditCandidateLists(QWidget* Owner, int List);
