#pragma once

#include "common/controls/item_order.h"
#include "shell/recordeditor/data_inquiry_rules.h"

#include <QString>

struct ProgramState;

// What the copy-item dialog decides without its window: the caption of each item and the
// conversion between the editor's entries and the move rules' items.
class TCopyItemSetRules {
public:
    static constexpr const char* NothingTickedMessage =
        "コピーする項目は１つ以上選択してください  ";

    // The item's caption; the shared My Number, the keywords and the protected memos show the
    // captions the user gave them.
    static QString Caption(int tableIndex, const ProgramState& state);
    static ItemOrder ToItems(const TCopyItemOrder& entries);
    static TCopyItemOrder ToEntries(const ItemOrder& items);
};
