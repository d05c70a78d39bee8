/*
 * Holds a name object's texts and settings and turns them into a layout. Each setter that can
 * change what is drawn clears the cache. PaintContent sets the font's writing direction, copies
 * the fields into a NameLayoutInput and sends it to LayoutCompanyName for name kind 2, or to
 * LayoutPersonalName otherwise, recording the runs. Names pass through withNameSeparator so the
 * layouts can split family from given name at an ASCII space. The stored record adds the honorific
 * flag and the size class after the text object's fields.
 */
#include "layoutobjects/objects/name_rect.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/object_record.h"

namespace {

// The family/given separator as the names are stored: a text whose code-page form already has
// an ASCII space keeps it, any other gets it from NormaliseNameSeparator.
QString withNameSeparator(const QString& Text) {
    if (toAnsi(Text).bytes().find(' ') != std::string::npos)
        return Text;
    QString result;
    NormaliseNameSeparator(Text, result);
    return result;
}

// Returns true only on a real change, so setting the same value again keeps the cache. Doubles
// compare exactly, so any change of a ratio counts.
template <typename T> bool storeChanged(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// BaseHeight starts from the recipient row at the default class; ScaledHeight stays 0 until
// ScaleFont or ResetFontSize runs.
TNameRect::TNameRect() {
    BaseHeight = SizeClassHeight(NameHeights[RecipientRow], DefaultSizeClass);
}

// Only ShowHonor and SizeClass are taken here. The texts, joints, kind and other settings are not
// copied by this Assign.
void TNameRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TNameRect*>(&Source)) {
        ShowHonor = source->ShowHonor;
        SizeClass = source->SizeClass;
    }
}

// Flags become bool through != 0. All joints are passed on, and the personal layout uses at most
// MaxLaidOutJoints of them.
NameLayoutInput TNameRect::layoutInput(const QSize& Size) const {
    NameLayoutInput input;
    input.nameKind = NameKind;
    input.name = Name;
    input.honor = Honor;
    input.note = Note;
    input.joints = Joints;
    input.alignment = Alignment;
    input.ignoreName = IgnoreName != 0;
    input.showHonor = ShowHonor != 0;
    input.charSpace = CharSpace != 0;
    input.corpBreak = CorpBreak != 0;
    input.corpName = CorpName;
    input.dptmnt = Dptmnt;
    input.corpRatio = CorpRatio;
    input.dptmntRatio = DptmntRatio;
    input.postRatio = PostRatio;
    input.sizeIndex = FontSizeIndex;
    input.horizontal = Horizontal != 0;
    input.upsideDown = UpsideDown != 0;
    input.size = Size;
    return input;
}

// The direction is set on Font before any layout starts the canvas font, which copies Font, so the
// canvas font has the current writing direction.
void TNameRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    if (Horizontal)
        SetFontHorizontal(Font);
    else
        SetFontVertical(Font);
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
    const NameLayoutInput input = layoutInput(Size);
    RecordRuns(Canvas, NameKind == 2 ? LayoutCompanyName(metrics, input)
                                     : LayoutPersonalName(metrics, input));
}

// Clears the texts, the department lines and the joint list (the count becomes 0). The kind,
// alignment, ratios and flags other than IgnoreName are kept.
void TNameRect::ClearContent() {
    TMetaRect::ClearContent();
    Name.clear();
    Honor.clear();
    Note.clear();
    Joints.clear();
    IgnoreName = 0;
    CorpName.clear();
    Dptmnt = {};
}

// BaseHeight must be set before the base call, which scales it to the page. The row comes from
// Sender and SenderBlockMember, the column from SizeClass.
void TNameRect::ResetFontSize() {
    BaseHeight = SizeClassHeight(NameHeights[HeightRowOf(Sender, SenderBlockMember)], SizeClass);
    TMetaRect::ResetFontSize();
}

// Reads after the base fields, in SaveToStream's order. Records before version 200 have no
// honorific flag and show the honorific. The name texts are not read here.
void TNameRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    ShowHonor = Stream.ReadingFileVersion() >= 200 ? Stream.readByte() : 1;
    SizeClass = ReadSizeClass(Stream);
    InvalidateCache();
}

void TNameRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    Stream.writeByte(ShowHonor);
    Stream.writeInt32(SizeClass);
}

void TNameRect::SetNameKind(std::uint8_t Value) {
    if (storeChanged(NameKind, Value))
        InvalidateCache();
}

// Stores and invalidates without comparing. With IgnoreName set, the text is kept as given;
// changing IgnoreName later does not reprocess a stored Name.
void TNameRect::SetName(const QString& Text) {
    Name = IgnoreName ? Text : withNameSeparator(Text);
    InvalidateCache();
}

// A hidden honorific is neither measured nor drawn by the personal layout, so changing it while
// ShowHonor is 0 keeps the cache.
void TNameRect::SetHonor(const QString& Text) {
    if (storeChanged(Honor, Text) && ShowHonor)
        InvalidateCache();
}

void TNameRect::SetNote(const QString& Text) {
    if (storeChanged(Note, Text))
        InvalidateCache();
}

// A negative count gives 0. Shrinking also drops entries without invalidating.
void TNameRect::SetJointCount(std::int32_t Count) {
    Joints.resize(static_cast<std::size_t>(std::max(Count, 0)));
}

// Returns null for an index outside the list, so the joint setters ignore a bad index. GetJoint
// and GetJointHonor use at() instead and throw std::out_of_range.
NameJoint* TNameRect::joint(int Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= Joints.size())
        return nullptr;
    return &Joints[static_cast<std::size_t>(Index)];
}

void TNameRect::GetJoint(int Index, QString& Text) const {
    Text = Joints.at(static_cast<std::size_t>(Index)).Name;
}

// Always applies the separator, whatever IgnoreName holds, and invalidates without comparing.
void TNameRect::SetJoint(int Index, const QString& Text) {
    if (NameJoint* entry = joint(Index)) {
        entry->Name = withNameSeparator(Text);
        InvalidateCache();
    }
}

void TNameRect::GetJointHonor(int Index, QString& Text) const {
    Text = Joints.at(static_cast<std::size_t>(Index)).Honor;
}

void TNameRect::SetJointHonor(int Index, const QString& Text) {
    if (NameJoint* entry = joint(Index); entry && storeChanged(entry->Honor, Text))
        InvalidateCache();
}

void TNameRect::SetJointNote(int Index, const QString& Text) {
    if (NameJoint* entry = joint(Index); entry && storeChanged(entry->Note, Text))
        InvalidateCache();
}

void TNameRect::SetAlignment(std::uint8_t Value) {
    if (storeChanged(Alignment, Value))
        InvalidateCache();
}

void TNameRect::SetIgnoreName(std::uint8_t Value) {
    if (storeChanged(IgnoreName, Value))
        InvalidateCache();
}

void TNameRect::SetCharSpace(std::uint8_t Value) {
    if (storeChanged(CharSpace, Value))
        InvalidateCache();
}

void TNameRect::SetCorpBreak(std::uint8_t Value) {
    if (storeChanged(CorpBreak, Value))
        InvalidateCache();
}

void TNameRect::SetCorpName(const QString& Text) {
    if (storeChanged(CorpName, Text))
        InvalidateCache();
}

// The index must be 0 to 2; at() throws std::out_of_range otherwise, in SetDptmnt as well.
void TNameRect::GetDptmnt(int Index, QString& Text) const {
    Text = Dptmnt.at(static_cast<std::size_t>(Index));
}

void TNameRect::SetDptmnt(int Index, const QString& Text) {
    if (storeChanged(Dptmnt.at(static_cast<std::size_t>(Index)), Text))
        InvalidateCache();
}

void TNameRect::SetCorpRatio(double Value) {
    if (storeChanged(CorpRatio, Value))
        InvalidateCache();
}

void TNameRect::SetDptmntRatio(double Value) {
    if (storeChanged(DptmntRatio, Value))
        InvalidateCache();
}

void TNameRect::SetPostRatio(double Value) {
    if (storeChanged(PostRatio, Value))
        InvalidateCache();
}
