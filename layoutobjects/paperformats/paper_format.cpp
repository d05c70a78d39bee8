/*
 * Reads and writes the fixed-size paper, sheet and user-format records field by field, in
 * little-endian order. Each reader goes through readRecord, which takes the record's whole byte
 * count up front and fills fields from that slice. For that reason each reader and writer pair
 * must list the same fields in the same order. readPaperFields serves both the catalogue record
 * and the user record, which wraps it with Id and BaseIndex in front and Landscape behind: 4 + 4 +
 * 656 + 4 = 668.
 */
#include "layoutobjects/paperformats/paper_format.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"

#include <span>

namespace {

constexpr std::size_t PaddingAfterName = 3;

// Every slot of the span is read whatever FrameCount says, so the 13 and 22 frames of each set
// always take 16 bytes apiece.
void readFrames(LittleEndianReader& reader, std::span<TRect> frames) {
    for (TRect& frame : frames) {
        frame.Left = reader.readInt32().value_or(0);
        frame.Top = reader.readInt32().value_or(0);
        frame.Right = reader.readInt32().value_or(0);
        frame.Bottom = reader.readInt32().value_or(0);
    }
}

void writeFrames(LittleEndianWriter& writer, std::span<const TRect> frames) {
    for (const TRect& frame : frames) {
        writer.writeInt32(frame.Left);
        writer.writeInt32(frame.Top);
        writer.writeInt32(frame.Right);
        writer.writeInt32(frame.Bottom);
    }
}

// Reads a fixed-size record from its own bytes, so a short file never yields half a record.
template <typename Record, typename ReadFields>
std::optional<Record> readRecord(LittleEndianReader& reader, ReadFields readFields) {
    // A short input yields nothing and consumes nothing of the record, and the caller treats that
    // as the end of a good read.
    const std::optional<std::string_view> bytes = reader.readBytes(Record::ByteSize);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader fields(*bytes);
    Record record;
    // Fields read here cannot run past the slice. The value_or(0) fallbacks in the field readers
    // would only matter if the fields outgrew ByteSize.
    readFields(fields, record);
    return record;
}

void readPaperFields(LittleEndianReader& r, TPaperFormatRec& p) {
    p.Kind = r.readUInt8().value_or(0);
    p.Category = readShortText<20>(r).value_or(ShortText<20>());
    p.Name = readShortText<30>(r).value_or(ShortText<30>());
    // The three padding bytes are skipped here and written as zeros, so their content does not
    // survive a read and a write.
    r.skip(PaddingAfterName);
    p.Direction = r.readInt32().value_or(0);
    p.Width = r.readInt32().value_or(0);
    p.Height = r.readInt32().value_or(0);
    p.PaperImage = readShortText<15>(r).value_or(ShortText<15>());
    p.FrameCount = r.readInt32().value_or(0);
    readFrames(r, p.Frames);
    p.IndividualFrameCount = r.readInt32().value_or(0);
    readFrames(r, p.IndividualFrames);
    p.SheetIndex = r.readInt32().value_or(0);
}

} // namespace

AnsiString CustomCategoryName() {
    return toAnsi(QStringLiteral("カスタム"));
}

std::optional<TPaperFormatRec> readPaperFormat(LittleEndianReader& reader) {
    return readRecord<TPaperFormatRec>(reader, readPaperFields);
}

std::optional<TSheetRec> readSheet(LittleEndianReader& reader) {
    return readRecord<TSheetRec>(reader, [](LittleEndianReader& r, TSheetRec& s) {
        // The pointer list fixes the order: width, height, columns, rows, offsets, spacings.
        // writeSheet lists the same order, and the two must change together.
        for (std::int32_t* field : {&s.SheetWidth, &s.SheetHeight, &s.Columns, &s.Rows, &s.OffsetX,
                                    &s.OffsetY, &s.SpacingX, &s.SpacingY})
            *field = r.readInt32().value_or(0);
    });
}

std::optional<TCustomFormatRec> readCustomFormat(LittleEndianReader& reader) {
    return readRecord<TCustomFormatRec>(reader, [](LittleEndianReader& r, TCustomFormatRec& c) {
        c.Id = r.readInt32().value_or(0);
        c.BaseIndex = r.readInt32().value_or(0);
        // The paper fields sit between BaseIndex and Landscape, in the same layout as a catalogue
        // record.
        readPaperFields(r, c.Paper);
        c.Landscape = r.readInt32().value_or(0);
    });
}

void writePaperFormat(LittleEndianWriter& w, const TPaperFormatRec& p) {
    w.writeUInt8(p.Kind);
    writeShortText(w, p.Category);
    writeShortText(w, p.Name);
    w.writeZeros(PaddingAfterName);
    w.writeInt32(p.Direction);
    w.writeInt32(p.Width);
    w.writeInt32(p.Height);
    writeShortText(w, p.PaperImage);
    w.writeInt32(p.FrameCount);
    writeFrames(w, p.Frames);
    w.writeInt32(p.IndividualFrameCount);
    writeFrames(w, p.IndividualFrames);
    w.writeInt32(p.SheetIndex);
}

void writeSheet(LittleEndianWriter& w, const TSheetRec& s) {
    for (std::int32_t field : {s.SheetWidth, s.SheetHeight, s.Columns, s.Rows, s.OffsetX, s.OffsetY,
                               s.SpacingX, s.SpacingY})
        w.writeInt32(field);
}

void writeCustomFormat(LittleEndianWriter& w, const TCustomFormatRec& c) {
    w.writeInt32(c.Id);
    w.writeInt32(c.BaseIndex);
    // Writes the paper part exactly as a catalogue record, so a user format copies a catalogue
    // record byte for byte in the middle.
    writePaperFormat(w, c.Paper);
    w.writeInt32(c.Landscape);
}
