/*
 * Fills a read-only dialog with one of the candidate histories held by the data module and reports
 * no changed lists. historyOf maps a kind number to a history, SelectList copies that history's
 * items into lbxItems, and GetChangedLists always answers with an empty set.
 */
#include "shell/recordeditor/input_list.h"

#include "base/cp932_codec.h"
#include "common/data/data_module.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Kinds 3 to 5 index KeywordHistory 0 to 2, so kind 4 gives KeywordHistory[1]. The result is null
// when the data module is absent or the kind is outside 0 to 5.
const THistoryData* historyOf(int kind) {
    if (!DMZelmot215)
        return nullptr;
    switch (kind) {
    case 0:
        return DMZelmot215->DptmntHistory.get();
    case 1:
        return DMZelmot215->PostHistory.get();
    case 2:
        return DMZelmot215->HonorHistory.get();
    case 3:
    case 4:
    case 5:
        return DMZelmot215->KeywordHistory[kind - 3].get();
    default:
        return nullptr;
    }
}

} // namespace

TInputList::TInputList(QWidget* owner) : QDialog(owner) {
    setObjectName("TInputList");
    setWindowTitle("入力候補の編集");
    lbxItems = new QListWidget(this);
    lbxItems->setObjectName("lbxItems");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText("閉じる");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbxItems);
    layout->addWidget(new QLabel("この版では入力候補を編集できません", this));
    layout->addWidget(buttons);
}

void TInputList::SelectList(int Kind) {
    // The clear comes first, so a kind without a history leaves the list empty rather than showing
    // the previous list.
    lbxItems->clear();
    if (const THistoryData* history = historyOf(Kind))
        for (std::int32_t i = 0; i < history->GetCount(); ++i)
            lbxItems->addItem(toWide(history->GetItem(i)));
}

void TInputList::GetChangedLists(std::uint8_t& Set) const {
    // The set is always zero, so a caller that refills changed lists refills none.
    Set = 0;
}
