/*
 * An address object that keeps three lines and a size class, passes them to the vertical or
 * horizontal address layout when painted, and stores only the size class after the base record.
 */
#include "layoutobjects/objects/address_rect.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/address_layout.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/object_record.h"

TAddressRect::TAddressRect() {
    BaseHeight = SizeClassHeight(AddressHeights[RecipientRow], DefaultSizeClass);
}

void TAddressRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TAddressRect*>(&Source))
        SizeClass = source->SizeClass;
}

void TAddressRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
    // The input is built once for both writings; the object's font is then set for the chosen
    // writing before its layout runs.
    const AddressLayoutInput input{Lines, FontSizeIndex, VertNumeral != 0, UpsideDown != 0, Size};
    if (Horizontal) {
        SetFontHorizontal(Font);
        RecordRuns(Canvas, LayoutHorizontalAddress(metrics, input));
    } else {
        SetFontVertical(Font);
        RecordRuns(Canvas, LayoutVerticalAddress(metrics, input));
    }
}

void TAddressRect::ClearContent() {
    TMetaRect::ClearContent();
    // All three lines are emptied.
    Lines = {};
}

void TAddressRect::ResetFontSize() {
    // The row of the address heights follows the sender flag and the sender block member, the
    // column follows the size class.
    BaseHeight = SizeClassHeight(AddressHeights[HeightRowOf(Sender, SenderBlockMember)], SizeClass);
    TMetaRect::ResetFontSize();
}

void TAddressRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    // A fixed size comes only from the editors, never from a stored record, also when the
    // record ends before its size class.
    FontSizeIndex = 0;
    SizeClass = ReadSizeClass(Stream);
    InvalidateCache();
}

void TAddressRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(SizeClass);
}

void TAddressRect::SetLine(int Index, const QString& Text) {
    QString& line = Lines[static_cast<std::size_t>(Index)];
    // Setting the same text leaves the cached drawing valid.
    if (line == Text)
        return;
    line = Text;
    InvalidateCache();
}

void TAddressRect::SetVertNumeral(std::uint8_t Value) {
    if (VertNumeral == Value)
        return;
    VertNumeral = Value;
    InvalidateCache();
}
