#include "layoutobjects/objects/address_rect.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/address_layout.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/object_record.h"

namespace {

constexpr std::int32_t DefaultSizeClass = 3;

bool isSizeClass(std::int32_t value) {
    return value >= 1 && value <= static_cast<std::int32_t>(SizeClassHeights{}.size());
}

} // namespace

TAddressRect::TAddressRect() {
    BaseHeight = AddressHeights[RecipientRow][DefaultSizeClass - 1];
}

void TAddressRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TAddressRect*>(&Source))
        SizeClass = source->SizeClass;
}

void TAddressRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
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
    Lines = {};
}

void TAddressRect::ResetFontSize() {
    const auto row = (Sender && !SenderBlockMember) ? SenderRow : RecipientRow;
    BaseHeight = AddressHeights[row][static_cast<std::size_t>(SizeClass - 1)];
    TMetaRect::ResetFontSize();
}

void TAddressRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    const std::int32_t sizeClass =
        Stream.ReadingFileVersion() >= 500 ? Stream.readInt32() : DefaultSizeClass;
    // A class outside the table (a damaged record) is the middle one.
    SizeClass = isSizeClass(sizeClass) ? sizeClass : DefaultSizeClass;
    // A fixed size comes only from the editors, never from a stored record.
    FontSizeIndex = 0;
    InvalidateCache();
}

void TAddressRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(SizeClass);
}

void TAddressRect::SetLine(int Index, const QString& Text) {
    QString& line = Lines[static_cast<std::size_t>(Index)];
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
