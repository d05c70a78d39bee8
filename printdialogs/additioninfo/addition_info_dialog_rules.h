#pragma once

#include "base/ansi_string.h"
#include "common/app/help_context.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One listed choice of an addition item: its code and its caption. Code 0 is a free text.
struct TAdditionChoice {
    std::int32_t Code = 0;
    QString Caption;
    friend bool operator==(const TAdditionChoice&, const TAdditionChoice&) = default;
};

// What the addition items dialog decides without widgets.
class TAdditionInfoDialogRules {
public:
    static constexpr HelpTopic HelpContext = HelpTopic::AdditionInfo;
    static constexpr int MaxBarcodeSizeIndex = 3;

    // The choices offered in every item: the two label-sheet entries for a label sheet, then
    // those of the recipient (1) or sender (2) records; the recipient list carries the eight
    // keyword captions of the address book as codes 11 to 18.
    static std::vector<TAdditionChoice> Choices(TPaperKind kind, TPrintTarget target,
                                                const std::array<AnsiString, 8>& keywordCaptions);

    // The barcode size list: its entries 0 .. Count - 1 (8, 9, 10, 11 pt), the selection and
    // the largest size the sheet allows. Entries above a lowered maximum are gone for good.
    struct BarcodeSizes {
        int Count = 4;
        int Selected = -1;
        int Max = MaxBarcodeSizeIndex;

        void SetMax(int max);
        void Select(int index);
        // 0 when the list is empty, else the selection (-1 when none).
        int Get() const;
        void Empty();
    };
};
