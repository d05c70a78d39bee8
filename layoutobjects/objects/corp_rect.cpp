/*
 * Lays out and records one organisation line with its optional honorific, and stores its size
 * class after the base object record. Painting sets the font's orientation, takes the canvas's
 * layout metrics and passes the text, the honorific, the show and break switches, the font size
 * index, the orientation flags and the frame size to LayoutOrganisationLine, then records the runs
 * it returns. Each setter ignores an unchanged value and otherwise invalidates the cache, so the
 * next paint lays the line out again.
 */
#include "layoutobjects/objects/corp_rect.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/single_line_layout.h"

TCorpRect::TCorpRect() {
    // A new object starts at the recipient row's height for the default size class; ResetFontSize
    // later picks the row from Sender and SenderBlockMember and uses this object's SizeClass.
    BaseHeight = SizeClassHeight(NameHeights[RecipientRow], DefaultSizeClass);
}

void TCorpRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    // SizeClass is copied only when Source is also a TCorpRect; any other source leaves this
    // object's size class as it was.
    if (const auto* source = dynamic_cast<const TCorpRect*>(&Source))
        SizeClass = source->SizeClass;
}

void TCorpRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    if (Horizontal)
        SetFontHorizontal(Font);
    else
        SetFontVertical(Font);
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
    const OrganisationLineInput input{Text,
                                      Honor,
                                      ShowHonor != 0,
                                      CorpBreak != 0,
                                      {FontSizeIndex, Horizontal != 0, UpsideDown != 0, Size}};
    RecordRuns(Canvas, LayoutOrganisationLine(metrics, input));
}

void TCorpRect::ClearContent() {
    TMetaRect::ClearContent();
    Text.clear();
    Honor.clear();
}

void TCorpRect::ResetFontSize() {
    // BaseHeight is set before the base class resets the font size.
    BaseHeight = SizeClassHeight(NameHeights[HeightRowOf(Sender, SenderBlockMember)], SizeClass);
    TMetaRect::ResetFontSize();
}

void TCorpRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    SizeClass = ReadSizeClass(Stream);
    // The size class is read after the base record, in the order SaveToStream writes it, and the
    // cache is dropped so the loaded text is laid out afresh.
    InvalidateCache();
}

void TCorpRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(SizeClass);
}

void TCorpRect::SetText(const QString& Value) {
    if (Text == Value)
        return;
    Text = Value;
    InvalidateCache();
}

void TCorpRect::SetHonor(const QString& Value) {
    if (Honor == Value)
        return;
    Honor = Value;
    if (ShowHonor)
        InvalidateCache();
}

void TCorpRect::SetCorpBreak(std::uint8_t Value) {
    if (CorpBreak == Value)
        return;
    CorpBreak = Value;
    InvalidateCache();
}
