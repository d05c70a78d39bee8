#pragma once

#include "layoutobjects/printdata/data_form_rec.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// What the formatting, layout-detail and addition dialogs are handed and what they answer, so
// the editor commands run without widgets; the window shows the real dialogs.

struct TDataFormAsk {
    TDataFormRec record;
    TPaperKind paperKind = TPaperKind::Postcard;
    bool designMode = false;
};

// The check boxes of the shown frames, in the dialog's order: the recipient's postal code,
// address lines 1-3, name, company, department and position, then the sender's in the same
// order followed by contacts 1-4.
inline constexpr std::size_t RecipientItemCount = 8;
inline constexpr std::size_t SenderItemCount = 12;
using TShownItems = std::array<bool, RecipientItemCount + SenderItemCount>;

struct TLayoutDetailAsk {
    TPaperKind paperKind = TPaperKind::Postcard;
    bool designMode = false;
    bool individual = false;
    TPrintTarget printTarget = TPrintTarget::RecipientAndSender;
    TShownItems shown{};
    TDataFormRec record;
};

struct TLayoutDetailAnswer {
    TDataFormRec record;
    TShownItems shown{};
    // "表示情報のレイアウトを自動でおこなう" unticked.
    bool individual = false;
};

// One addition line of the addition dialog: shown, its item code, and its text for code 0.
struct TAdditionItem {
    bool checked = false;
    std::int32_t itemId = 0;
    QString text;
};

struct TAdditionAsk {
    TPaperKind paperKind = TPaperKind::Postcard;
    // The label editor's full dialog offers the additions for the print target.
    bool withAdditions = false;
    TPrintTarget printTarget = TPrintTarget::RecipientOnly;
    std::array<TAdditionItem, 4> items{};
    bool withBarcode = false; // the barcode's values are handed over
    bool barcode = false;
    int barcodeSize = 0;
    std::optional<int> maxBarcodeSize;
    std::optional<bool> disableBarcode;
};

struct TAdditionAnswer {
    std::array<TAdditionItem, 4> items{};
    bool barcode = false;
    int barcodeSize = 0;
};

// The three dialogs as the window shows them: nothing when the user cancelled.
class TFormatDialogs {
public:
    virtual ~TFormatDialogs() = default;
    virtual std::optional<TDataFormRec> EditDataForm(const TDataFormAsk& ask) = 0;
    virtual std::optional<TLayoutDetailAnswer> EditLayoutDetail(const TLayoutDetailAsk& ask) = 0;
    virtual std::optional<TAdditionAnswer> EditAdditionInfo(const TAdditionAsk& ask) = 0;
};
