#pragma once

#include "base/fixed_text.h"
#include "layoutobjects/geometry/rect.h"

#include <array>
#include <cstdint>
#include <optional>

class LittleEndianReader;
class LittleEndianWriter;

// The kinds of paper a format is made for (the numbers stored in Kind).
namespace PaperKinds {
constexpr std::uint8_t Postcard = 0;
constexpr std::uint8_t Envelope = 1;
constexpr std::uint8_t LabelSheet = 2;
constexpr std::uint8_t BusinessCard = 3;
} // namespace PaperKinds

// One paper format: one piece (postcard, envelope, label or card) with its picture and the
// default frames of both frame sets; lengths in 0.1 mm, frames in 96-dpi pixels of the piece.
struct TPaperFormatRec {
    static constexpr std::size_t ByteSize = 656;
    static constexpr int MaxFrames = 13;
    static constexpr int MaxIndividualFrames = 22;
    // Frames that the paper dialogs single out on postcards and envelopes.
    static constexpr int BarcodeFrame = 3;
    static constexpr int IndividualBarcodeFrame = 8;

    std::uint8_t Kind = 0;
    ShortText<20> Category;
    ShortText<30> Name;
    std::int32_t Direction = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    ShortText<15> PaperImage;
    std::int32_t FrameCount = 0;
    std::array<TRect, MaxFrames> Frames{};
    std::int32_t IndividualFrameCount = 0;
    std::array<TRect, MaxIndividualFrames> IndividualFrames{};
    std::int32_t SheetIndex = 0;

    friend bool operator==(const TPaperFormatRec&, const TPaperFormatRec&) = default;
};

// The geometry of a sheet that carries several pieces, in the sheet's upright terms (0.1 mm).
struct TSheetRec {
    static constexpr std::size_t ByteSize = 32;

    std::int32_t SheetWidth = 0;
    std::int32_t SheetHeight = 0;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t SpacingX = 0;
    std::int32_t SpacingY = 0;

    friend bool operator==(const TSheetRec&, const TSheetRec&) = default;
};

// One format of the user's own, made from a catalogue record.
struct TCustomFormatRec {
    static constexpr std::size_t ByteSize = 668;

    std::int32_t Id = 0;
    std::int32_t BaseIndex = 0;
    TPaperFormatRec Paper;
    std::int32_t Landscape = 0;

    friend bool operator==(const TCustomFormatRec&, const TCustomFormatRec&) = default;
};

// The category every user format carries.
AnsiString CustomCategoryName();

// Readers take exactly the record's bytes; nothing when fewer remain.
std::optional<TPaperFormatRec> readPaperFormat(LittleEndianReader& reader);
std::optional<TSheetRec> readSheet(LittleEndianReader& reader);
std::optional<TCustomFormatRec> readCustomFormat(LittleEndianReader& reader);

// Writers put the record's bytes, padding and text tails as zeros.
void writePaperFormat(LittleEndianWriter& writer, const TPaperFormatRec& record);
void writeSheet(LittleEndianWriter& writer, const TSheetRec& sheet);
void writeCustomFormat(LittleEndianWriter& writer, const TCustomFormatRec& record);
