#pragma once

#include "base/fixed_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class LittleEndianReader;
class LittleEndianWriter;

// How the address texts of the recipient and sender objects are formatted and sized: one
// record per print-data file, stored as 108 little-endian bytes. Bytes 0-59 are the text
// formatting, bytes 60-100 the sizes and arrangement, bytes 101-107 are unused and carried
// through unchanged.
struct TDataFormRec {
    static constexpr std::size_t ByteSize = 108;
    static constexpr std::size_t UnusedSize = 7;

    // Text formatting (bytes 0-59).
    bool HideTdfkn = false;      // 0: prefecture names removed from the address lines
    bool VertNumeral = false;    // 1: digits stacked in vertical writing
    bool ChineseNumeral = false; // 2: full-width digits become kanji numerals
    bool Connect = false;        // 3: dashes become "の"
    std::int32_t CorpOmit = 0;   // 4: company-type form, 0 as written, 1 abbreviate, 2 expand
    std::int32_t PosMark = 0;    // 8: recipient postal mark, 0 digits, 1 "〒" and hyphen, 2 hyphen
    std::int32_t SendPosMark = 0; // 12: sender postal mark, same values
    ShortText<10> DefHonor;       // 16
    ShortText<10> CorpHonor;      // 27
    ShortText<10> PostHonor;      // 38
    ShortText<10> SenderHonor;    // 49

    // Sizes and arrangement (bytes 60-100).
    std::int32_t AddressSize = 0;      // 60: size classes 1 (small) to 5 (large)
    std::int32_t NameSize = 0;         // 64
    std::int32_t AdditionSize = 0;     // 68
    std::int32_t SendAddressSize = 0;  // 72
    std::int32_t SendNameSize = 0;     // 76
    std::int32_t SendAdditionSize = 0; // 80
    std::int32_t CorpRatio = 0;        // 84: index into CorpRatioTenths
    std::int32_t DptmntRatio = 0;      // 88
    std::int32_t PostRatio = 0;        // 92
    bool CharSpace = false;            // 96: name characters spread to fill the frame
    std::uint8_t NameAlign = 0;        // 97: 0 spread, 1 left or top, 2 right or bottom, 3 centred
    std::uint8_t SendNameAlign = 0;    // 98
    bool SenderJoint = false;          // 99: sender joint names in one block
    bool CorpBreak = false;            // 100: long company lines broken at an ideographic space

    std::array<char, UnusedSize> Unused{}; // 101-107

    friend bool operator==(const TDataFormRec&, const TDataFormRec&) = default;

    // The record a new document starts with.
    static TDataFormRec forAddressLayout(bool paperHasPicture);
    static TDataFormRec forLabelSheet();
    static TDataFormRec forBusinessCard();
    static TDataFormRec forMessageDesign();

    // Reads the 108 bytes; nothing when fewer remain. A length byte above 10 is read as 10.
    static std::optional<TDataFormRec> read(LittleEndianReader& reader);
    // Writes exactly 108 bytes; the bytes after a short string's text are zeros.
    void write(LittleEndianWriter& writer) const;
};

// The company-line ratios in tenths of the name size, indexed by CorpRatio, DptmntRatio and
// PostRatio.
inline constexpr std::array<int, 6> CorpRatioTenths = {10, 9, 8, 7, 6, 5};

// The print editors that keep a record, each taking back its own fields from the dialogs.
enum class DataFormEditor { AddressLayout, LabelAndCard, MessageDesign };

// Copies into the document's record the text-formatting fields (bytes 0-59) the editor owns
// of what the formatting dialog answered.
void takeBackDataForm(DataFormEditor editor, const TDataFormRec& answered, TDataFormRec& document);

// Copies into the document's record the size and arrangement fields (bytes 60-100) the editor
// owns of what the layout detail dialog answered.
void takeBackLayoutDetail(DataFormEditor editor, const TDataFormRec& answered,
                          TDataFormRec& document);
