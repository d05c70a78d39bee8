/*
 * Builds the lists the addition items dialog offers, without touching widgets. Choices returns
 * code and caption pairs: the label-sheet entries come first, then the fixed entries of the
 * recipient or sender records, then, for recipients, the address book's keyword captions.
 * BarcodeSizes keeps the size list's entry count, selection and largest allowed index together.
 * SetMax and Select clamp the selection into both the count and the maximum, and the count never
 * grows back.
 */
#include "printdialogs/additioninfo/addition_info_dialog_rules.h"

#include "base/cp932_codec.h"

#include <algorithm>

std::vector<TAdditionChoice>
TAdditionInfoDialogRules::Choices(TPaperKind kind, TPrintTarget target,
                                  const std::array<AnsiString, 8>& keywordCaptions) {
    std::vector<TAdditionChoice> choices;
    // The label-sheet entries go in first, so they lead the list whatever the target is.
    if (kind == TPaperKind::LabelSheet) {
        choices.push_back({1, QStringLiteral("逆順電話番号")});
        choices.push_back({2, QStringLiteral("日付 (yyyymmdd)")});
    }
    // Any other target adds nothing here, so a non-label sheet with such a target gets an empty
    // list.
    if (target == TPrintTarget::RecipientOnly) {
        choices.insert(choices.end(), {{3, QStringLiteral("TEL")},
                                       {4, QStringLiteral("FAX")},
                                       {5, QStringLiteral("携帯1")},
                                       {6, QStringLiteral("携帯2")},
                                       {7, QStringLiteral("URL")},
                                       {9, QStringLiteral("E-Mail1")},
                                       {10, QStringLiteral("E-Mail2")}});
        // Keyword i gets code 11 + i, so the eighth caption (i = 7) becomes 18. Code 8 is not used
        // by any entry.
        for (std::size_t i = 0; i < keywordCaptions.size(); ++i)
            choices.push_back({static_cast<std::int32_t>(11 + i), toWide(keywordCaptions[i])});
    } else if (target == TPrintTarget::SenderOnly) {
        choices.insert(choices.end(), {{19, QStringLiteral("連絡先１")},
                                       {20, QStringLiteral("連絡先２")},
                                       {21, QStringLiteral("連絡先３")},
                                       {22, QStringLiteral("連絡先４")}});
    }
    return choices;
}

void TAdditionInfoDialogRules::BarcodeSizes::SetMax(int max) {
    // An unchanged maximum returns early and leaves the count and the selection as they are.
    if (max == Max)
        return;
    Max = max;
    if (Selected > max)
        Selected = max;
    // The count can only shrink. SetMax(1) on four entries leaves 2, and a later SetMax(3) still
    // leaves 2.
    Count = std::min(Count, max + 1);
}

void TAdditionInfoDialogRules::BarcodeSizes::Select(int index) {
    // The index is clamped to Max first, then to the last entry. Select(5) with Max 3 and Count 2
    // gives 3, then 1. With Count 0 it gives -1.
    Selected = std::min(index, Max);
    if (Selected >= Count)
        Selected = Count - 1;
}

int TAdditionInfoDialogRules::BarcodeSizes::Get() const {
    return Count == 0 ? 0 : Selected;
}

void TAdditionInfoDialogRules::BarcodeSizes::Empty() {
    Count = 0;
    Selected = -1;
}
