#include "layoutobjects/objects/addition_rect.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/single_line_layout.h"

namespace {

// Records before version 103 carry no item code: they showed the item that is now 19.
constexpr std::uint8_t UncodedItem = 19;

// The item codes of records up to version 200, before the list of items grew: 0 to 2 stay,
// 3 to 7 moved up by 8 and the rest by 11.
std::uint8_t RenumberedOldCode(std::uint8_t code) {
    if (code <= 2)
        return code;
    if (code <= 7)
        return static_cast<std::uint8_t>(code + 8);
    return static_cast<std::uint8_t>(code + 11);
}

} // namespace

TAdditionRect::TAdditionRect() {
    BaseHeight = SizeClassHeight(AdditionHeights, DefaultSizeClass);
}

void TAdditionRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TAdditionRect*>(&Source)) {
        ItemCode = source->ItemCode;
        if (IsFixedText())
            Value = source->Value;
        SizeClass = source->SizeClass;
    }
}

void TAdditionRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    if (Horizontal)
        SetFontHorizontal(Font);
    else
        SetFontVertical(Font);
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
    const AdditionItemInput input{
        Caption, Value, {FontSizeIndex, Horizontal != 0, UpsideDown != 0, Size}};
    RecordRuns(Canvas, LayoutAdditionItem(metrics, input));
}

void TAdditionRect::ClearContent() {
    TMetaRect::ClearContent();
    if (IsFixedText())
        return;
    Caption.clear();
    Value.clear();
}

void TAdditionRect::ResetFontSize() {
    BaseHeight = SizeClassHeight(AdditionHeights, SizeClass);
    TMetaRect::ResetFontSize();
}

void TAdditionRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    const std::int32_t version = Stream.ReadingFileVersion();
    if (version <= 200)
        SetVisible(Stream.readByte());
    if (version >= 103) {
        const std::uint8_t code = Stream.readByte();
        ItemCode = version <= 200 ? RenumberedOldCode(code) : code;
    } else {
        ItemCode = UncodedItem;
    }
    if (IsFixedText())
        Value = toWide(ReadInvertedAnsiString(Stream));
    SizeClass = ReadSizeClass(Stream);
    InvalidateCache();
}

void TAdditionRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    Stream.writeByte(ItemCode);
    // The format keeps the fixed text in the code page: what it cannot hold is saved as "?".
    if (IsFixedText())
        WriteInvertedAnsiString(toAnsi(Value), Stream);
    Stream.writeInt32(SizeClass);
}

void TAdditionRect::SetCaption(const QString& Text) {
    if (Caption == Text)
        return;
    Caption = Text;
    InvalidateCache();
}

void TAdditionRect::SetValue(const QString& Text) {
    if (Value == Text)
        return;
    Value = Text;
    InvalidateCache();
}
