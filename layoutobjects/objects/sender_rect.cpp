/*
 * Keeps a sender block made of child objects in two groups: personal (postal code, address, name,
 * two additions) and company (postal code, three addresses, four organisation lines, name, four
 * additions). A child's slot is its position in the personal list followed by the company list.
 * RelRects stores each slot's place on a SenderGrid-sized grid. LayoutChildren maps those places
 * into the block's content rectangle, and FitToChildren maps moved children back and refits the
 * block. ShownList holds the shown children of the current group in hit and draw order. WholeBlock
 * decides whether rectangle, hit and cursor calls act on the block or on the Selected child.
 */
#include "layoutobjects/objects/sender_rect.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// A stored character height beyond any font a page can hold comes from a damaged record; it is
// held to this many pixels, so converting it to points cannot overflow.
constexpr std::int32_t MaxStoredFontHeight = 32767;

// std::lround rounds halves away from zero, so 2.5 gives 3.
std::int32_t rounded(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

// Rotates a grid rectangle half a turn within the grid, swapping the roles of the edges so the
// result stays ordered. With grid size G, {10, 20, 30, 40} becomes {G-30, G-40, G-10, G-20}.
// Turning twice gives back the original.
TRect turned(const TRect& r) {
    return {SenderGrid - r.Right, SenderGrid - r.Bottom, SenderGrid - r.Left, SenderGrid - r.Top};
}

TRect unionOf(const TRect& a, const TRect& b) {
    // An empty accumulator counts as no rectangle yet, so the first child measured starts the
    // union instead of widening from the origin.
    if (a.IsEmpty())
        return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

void readAddition(ObjectRecordReader& Stream, TAdditionRect& addition) {
    addition.ItemCode = Stream.readByte();
    // Only a fixed-text addition carries stored text in the record; every other item code reads
    // nothing more and gets an empty value.
    addition.Value = addition.IsFixedText() ? toWide(ReadInvertedAnsiString(Stream)) : QString();
}

void writeAddition(ObjectRecordWriter& Stream, const TAdditionRect& addition) {
    Stream.writeByte(addition.ItemCode);
    if (addition.IsFixedText())
        WriteInvertedAnsiString(toAnsi(addition.Value), Stream);
}

// A block of an older version knows no contact codes: its additions are empty fixed texts.
void makeEmptyFixedText(TAdditionRect& addition) {
    addition.ItemCode = TAdditionRect::FixedTextCode;
    addition.Value.clear();
    addition.SetVisible(1);
}

// Records written up to this version keep only the personal group.
constexpr std::int32_t PersonalOnlyVersion = 200;

} // namespace

TSenderRect::TSenderRect() {
    // These list orders define the slot numbers. RelRects, SenderBlockLayout rows and the record's
    // visibility bytes are all indexed in this order, so reordering them changes stored files.
    PersonalList = {&PersonalPos, &PersonalAddress, &PersonalName, &PersonalAdditions[0],
                    &PersonalAdditions[1]};
    CompanyList = {&CompanyPos,          &CompanyAddresses[0], &CompanyAddresses[1],
                   &CompanyAddresses[2], &CompanyLines[0],     &CompanyLines[1],
                   &CompanyLines[2],     &CompanyLines[3],     &CompanyName,
                   &CompanyAdditions[0], &CompanyAdditions[1], &CompanyAdditions[2],
                   &CompanyAdditions[3]};
    for (TPosRect* pos : {&PersonalPos, &CompanyPos}) {
        pos->Sender = 1;
        pos->SenderBlockMember = 1;
    }
    for (TAddressRect* address :
         {&PersonalAddress, &CompanyAddresses[0], &CompanyAddresses[1], &CompanyAddresses[2]}) {
        address->Sender = 1;
        address->SenderBlockMember = 1;
    }
    for (TNameRect* name : {&PersonalName, &CompanyName}) {
        name->Sender = 1;
        name->SenderBlockMember = 1;
    }
    for (std::size_t line = 0; line < CompanyLines.size(); ++line) {
        CompanyLines[line].SenderBlockMember = 1;
        // The company line is the only organisation line printed as a recipient's would be.
        CompanyLines[line].Sender = line == 0 ? 0 : 1;
    }
    // The company additions get consecutive item codes starting at 19; LoadFromStream and Assign
    // may later replace them.
    for (std::size_t i = 0; i < CompanyAdditions.size(); ++i)
        CompanyAdditions[i].ItemCode = static_cast<std::uint8_t>(19 + i);
    ResetFontSize();
    // -1 resets every slot in both groups from the default layout for the current orientation.
    ResetChildLayout(-1);
    // A border change alters the content rectangle, so the children's places must be recomputed.
    Frame.OnChange = [this](TRectFrame&) { InvalidateLayout(); };
    rebuildShownList();
}

// Visits all children of both groups, shown or not, so shared settings such as font, zoom and
// clipping reach every child.
template <typename F> void TSenderRect::forEachChild(F&& f) const {
    for (TMetaRect* child : PersonalList)
        f(*child);
    for (TMetaRect* child : CompanyList)
        f(*child);
}

TMetaRect* TSenderRect::childAt(int Slot) const {
    // Slots below PersonalChildCount are personal; higher slots index the company list after
    // subtracting that count. For example, slot PersonalChildCount + 2 is CompanyAddresses[1].
    return Slot < static_cast<int>(PersonalChildCount)
               ? PersonalList[static_cast<std::size_t>(Slot)]
               : CompanyList[static_cast<std::size_t>(Slot) - PersonalChildCount];
}

// A linear search over every slot; -1 means the pointer is not one of this block's children.
int TSenderRect::slotOf(const TMetaRect* Child) const {
    for (int slot = 0; slot < static_cast<int>(SenderChildCount); ++slot)
        if (childAt(slot) == Child)
            return slot;
    return -1;
}

std::vector<TMetaRect*> TSenderRect::groupList() const {
    if (Group == PersonalGroup)
        return {PersonalList.begin(), PersonalList.end()};
    return {CompanyList.begin(), CompanyList.end()};
}

int TSenderRect::GetSelectedIndex() const {
    // -1 when nothing is selected or the selected child is not in the current group; that value is
    // what SaveToStream stores.
    const std::vector<TMetaRect*> list = groupList();
    const auto found = std::find(list.begin(), list.end(), Selected);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool TSenderRect::isShown(const TMetaRect* Child) const {
    // The personal postal code, address and name are always printed.
    const bool optional = Group == CompanyGroup || dynamic_cast<const TAdditionRect*>(Child);
    // Additions of either group and every company child follow their Visible flag.
    return !optional || Child->GetVisible();
}

void TSenderRect::rebuildShownList() {
    ShownList.clear();
    for (TMetaRect* child : groupList())
        if (isShown(child))
            ShownList.push_back(child);
}

void TSenderRect::Assign(const TDrawRect& Source) {
    const auto* source = dynamic_cast<const TSenderRect*>(&Source);
    // The block's own rectangle, whatever mode this block is in.
    TDrawRect::SetRect(source ? source->DesignRect : Source.GetRect());
    Visible = Source.GetVisible();
    if (!source)
        return;
    Title = source->Title;
    for (std::size_t i = 0; i < PersonalAdditions.size(); ++i)
        PersonalAdditions[i].Assign(source->PersonalAdditions[i]);
    // Company additions take their code and text through Assign; the other company children take
    // only their visibility.
    for (std::size_t i = 0; i < CompanyChildCount; ++i) {
        if (auto* addition = dynamic_cast<TAdditionRect*>(CompanyList[i]))
            addition->Assign(*source->CompanyList[i]);
        else
            CompanyList[i]->SetVisible(source->CompanyList[i]->GetVisible());
    }
    Group = source->Group;
    rebuildShownList();
    // The old selection pointed into this block's previous state and the source's pointers belong
    // to the source, so nothing stays selected.
    Selected = nullptr;
    RelRects = source->RelRects;
    SetFont(source->GetFont());
    SetHorizontal(source->GetHorizontal());
    // The copied places are already turned: only the children's flags follow the source.
    forEachChild([&](TMetaRect& child) { child.SetUpsideDown(source->GetUpsideDown()); });
    Frame.Assign(source->Frame);
    // Forces a relayout, since RelRects, font and frame may all have changed.
    LayoutValid = 0;
}

void TSenderRect::SetZoom(double Value) {
    TDrawRect::SetZoom(Value);
    forEachChild([&](TMetaRect& child) { child.SetZoom(Value); });
}

TRect TSenderRect::GetRect() const {
    if (WholeBlock)
        return DesignRect;
    // In child mode with nothing selected, the empty rectangle stands for no rectangle.
    return Selected ? Selected->GetRect() : TRect{};
}

void TSenderRect::SetRect(const TRect& Rect) {
    if (WholeBlock) {
        TDrawRect::SetRect(Rect);
        LayoutValid = 0;
    } else if (Selected) {
        // Moving or resizing one child reshapes the block: FitToChildren rebuilds every relative
        // place and the block rectangle from the children's new positions.
        Selected->SetRect(Rect);
        FitToChildren();
    }
}

TRect TSenderRect::GetScreenRect() const {
    if (WholeBlock)
        return ScreenRect;
    return Selected ? Selected->GetScreenRect() : TRect{};
}

void TSenderRect::SetScreenRect(const TRect& Rect) {
    if (WholeBlock) {
        TDrawRect::SetScreenRect(Rect);
        LayoutValid = 0;
    } else if (Selected) {
        Selected->SetScreenRect(Rect);
        FitToChildren();
    }
}

void TSenderRect::SetClipSide(std::uint8_t Side) {
    TDrawRect::SetClipSide(Side);
    forEachChild([&](TMetaRect& child) { child.SetClipSide(Side); });
}

void TSenderRect::SetClipPos(std::int32_t Pos) {
    TDrawRect::SetClipPos(Pos);
    forEachChild([&](TMetaRect& child) { child.SetClipPos(Pos); });
}

TRect TSenderRect::contentRect() const {
    if (!Frame.GetBorder())
        return DesignRect;
    TRect inner;
    Frame.GetInnerRect(DesignRect, inner, 1);
    return inner;
}

void TSenderRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    if (DesignRect.IsEmpty())
        return;
    TRect inner;
    // The frame is painted at screen scale. Children are laid out in design coordinates from
    // contentRect (Scale 1), so the painted inner rectangle is not used.
    Frame.Paint(Canvas, MovedRect(ScreenRect, Dx, Dy), inner, Zoom);
    const TRect content = contentRect();
    if (content.IsEmpty())
        return;
    LayoutChildren(content, false);
    for (TMetaRect* child : ShownList)
        child->Draw(Canvas, Dx, Dy);
}

void TSenderRect::Print(QPainter& Canvas, int Dx, int Dy) {
    if (PrintRect.IsEmpty())
        return;
    const PrinterMetrics printer = LayoutResolution();
    TRect inner;
    // The border is scaled from 96-dpi design pixels to the printer's vertical resolution.
    Frame.Paint(Canvas, MovedRect(PrintRect, Dx, Dy), inner, printer.dpiY / 96.0);
    if (inner.IsEmpty())
        return;
    // No layout happens here: children print where the last Draw or UpdateCache placed them.
    for (TMetaRect* child : ShownList)
        child->Print(Canvas, Dx, Dy);
}

void TSenderRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
    for (TMetaRect* child : ShownList)
        child->PreparePrint(Offset, KeepPhysicalOffset);
}

void TSenderRect::UpdateCache(bool Force) {
    const TRect content = contentRect();
    if (!content.IsEmpty())
        LayoutChildren(content, Force);
}

void TSenderRect::LayoutChildren(const TRect& Content, bool Force) {
    // Places are recomputed only after something cleared LayoutValid. The cache update below still
    // runs each time.
    if (LayoutValid == 0) {
        // A 10-pixel margin on each side is kept inside the content. Example: with a content width
        // of 420, sx is 400/SenderGrid. A child whose relative Left is a quarter of the grid then
        // lands 100 + 10 pixels right of Content.Left.
        const double sx = (Content.Width() - 20) / static_cast<double>(SenderGrid);
        const double sy = (Content.Height() - 20) / static_cast<double>(SenderGrid);
        const std::vector<TMetaRect*> list = groupList();
        for (TMetaRect* child : list) {
            // Hidden children are not moved and keep their last rectangle.
            if (!isShown(child))
                continue;
            const TRect& r = RelRects[static_cast<std::size_t>(slotOf(child))];
            const std::int32_t left = rounded(r.Left * sx) + Content.Left + 10;
            const std::int32_t top = rounded(r.Top * sy) + Content.Top + 10;
            child->SetRect({left, top, left + rounded((r.Right - r.Left) * sx),
                            top + rounded((r.Bottom - r.Top) * sy)});
        }
        LayoutValid = 1;
    }
    for (TMetaRect* child : ShownList)
        child->UpdateCache(Force);
}

// The reverse of LayoutChildren. The union of the shown children is stretched onto the grid, each
// child of the group is re-expressed relative to it, and the block is rebuilt around it with the
// same 10-pixel margin. Example: with a union 200 wide, a child starting 50 pixels into it gets a
// relative Left of 50 * SenderGrid / 200, which is a quarter of the grid.
void TSenderRect::FitToChildren() {
    TRect u;
    for (const TMetaRect* child : ShownList)
        if (!child->GetRect().IsEmpty())
            u = unionOf(u, child->GetRect());
    // Without a child to measure there is no grid to map onto: the block stays as it is.
    if (u.IsEmpty())
        return;
    const double sx = SenderGrid / static_cast<double>(u.Width());
    const double sy = SenderGrid / static_cast<double>(u.Height());
    for (TMetaRect* child : groupList()) {
        const TRect r = child->GetRect();
        RelRects[static_cast<std::size_t>(slotOf(child))] = {
            rounded((r.Left - u.Left) * sx), rounded((r.Top - u.Top) * sy),
            rounded((r.Right - u.Left) * sx), rounded((r.Bottom - u.Top) * sy)};
    }
    u = {u.Left - 10, u.Top - 10, u.Right + 10, u.Bottom + 10};
    TRect block = u;
    if (Frame.GetBorder())
        Frame.GetOuterRect(u, block);
    // The base SetRect is used because this class's override would send the rectangle to the
    // selected child in child mode. LayoutValid is not cleared since the children already sit
    // where the new places say.
    TDrawRect::SetRect(block);
}

bool TSenderRect::HitTest(int X, int Y) const {
    // Although const, a child-mode hit test changes Selected and the order of ShownList.
    if (WholeBlock)
        return TDrawRect::HitTest(X, Y);
    Selected = nullptr;
    const auto hit = std::find_if(ShownList.begin(), ShownList.end(),
                                  [&](const TMetaRect* child) { return child->HitTest(X, Y); });
    if (hit == ShownList.end())
        return false;
    Selected = *hit;
    // The hit child moves to the front and the others keep their order, so the next hit test
    // checks it first. For example, [A, B, C] with C hit becomes [C, A, B].
    std::rotate(ShownList.begin(), hit, hit + 1);
    return true;
}

Qt::CursorShape TSenderRect::GetCursor(int X, int Y) const {
    if (WholeBlock)
        return TDrawRect::GetCursor(X, Y);
    return Selected ? Selected->GetCursor(X, Y) : Qt::ArrowCursor;
}

std::uint16_t TSenderRect::GetHitZone(int X, int Y) const {
    if (WholeBlock)
        return TDrawRect::GetHitZone(X, Y);
    // No zone in both the low and the high byte.
    return Selected ? Selected->GetHitZone(X, Y) : HitZoneNone + 256 * HitZoneNone;
}

void TSenderRect::ClearContent() {
    forEachChild([](TMetaRect& child) { child.ClearContent(); });
}

void TSenderRect::ResetFontSize() {
    forEachChild([](TMetaRect& child) { child.ResetFontSize(); });
}

void TSenderRect::ScaleFont(std::int32_t PaperExtent) {
    forEachChild([&](TMetaRect& child) { child.ScaleFont(PaperExtent); });
}

void TSenderRect::SetFont(const TFont& Font) {
    forEachChild([&](TMetaRect& child) { child.SetFont(Font); });
}

void TSenderRect::SetHorizontal(std::uint8_t Value) {
    forEachChild([&](TMetaRect& child) { child.SetHorizontal(Value); });
}

void TSenderRect::SetUpsideDown(std::uint8_t Value) {
    // The early return for an equal value matters because each call turns every relative place;
    // turning twice would restore the old layout while the flags said otherwise.
    if (Value == GetUpsideDown())
        return;
    forEachChild([&](TMetaRect& child) { child.SetUpsideDown(Value); });
    for (TRect& r : RelRects)
        r = turned(r);
    LayoutValid = 0;
}

void TSenderRect::SetGroup(std::uint8_t Value) {
    if (Value == Group)
        return;
    Group = Value;
    rebuildShownList();
    LayoutValid = 0;
}

void TSenderRect::resetSlot(int Slot) {
    // Column 1 of the default table is the horizontal layout and column 0 the vertical one.
    RelRects[static_cast<std::size_t>(Slot)] =
        SenderBlockLayout[static_cast<std::size_t>(Slot)][GetHorizontal() ? 1 : 0];
}

void TSenderRect::ResetChildLayout(int Index) {
    // A negative index resets every slot of both groups. A non-negative index counts within the
    // current group, and an index past the group's end resets nothing but still forces a relayout.
    if (Index < 0) {
        for (int slot = 0; slot < static_cast<int>(SenderChildCount); ++slot)
            resetSlot(slot);
    } else if (Index < static_cast<int>(groupList().size())) {
        resetSlot(Group == PersonalGroup ? Index : Index + static_cast<int>(PersonalChildCount));
    }
    LayoutValid = 0;
}

void TSenderRect::setChildVisible(int Slot, std::uint8_t Value) {
    TMetaRect* child = childAt(Slot);
    if (child->GetVisible() == Value)
        return;
    child->SetVisible(Value);
    const auto shown = std::find(ShownList.begin(), ShownList.end(), child);
    if (Value) {
        // A child that becomes visible starts from its default place rather than a stale one, and
        // it is added at the end of the hit and draw order.
        resetSlot(Slot);
        if (shown == ShownList.end())
            ShownList.push_back(child);
    } else {
        if (shown != ShownList.end())
            ShownList.erase(shown);
        // A hidden child can no longer be hit, so it must not stay the target of rectangle and
        // cursor calls.
        if (Selected == child)
            Selected = nullptr;
    }
    LayoutValid = 0;
}

namespace {

bool inRange(int Index, std::size_t Count) {
    return Index >= 0 && Index < static_cast<int>(Count);
}

constexpr int companySlot(int CompanyIndex) {
    return static_cast<int>(PersonalChildCount) + CompanyIndex;
}

} // namespace

TAdditionRect* TSenderRect::GetPersonalAddition(int Index) {
    return inRange(Index, 2) ? &PersonalAdditions[static_cast<std::size_t>(Index)] : nullptr;
}

TAddressRect* TSenderRect::GetCompanyAddress(int Index) {
    return inRange(Index, 3) ? &CompanyAddresses[static_cast<std::size_t>(Index)] : nullptr;
}

TCorpRect* TSenderRect::GetDptmnt(int Index) {
    return inRange(Index, 2) ? &CompanyLines[static_cast<std::size_t>(Index) + 1] : nullptr;
}

TAdditionRect* TSenderRect::GetCompanyAddition(int Index) {
    return inRange(Index, 4) ? &CompanyAdditions[static_cast<std::size_t>(Index)] : nullptr;
}

std::uint8_t TSenderRect::GetCompanyAddressVisible(int Index) const {
    return inRange(Index, 3) ? CompanyAddresses[static_cast<std::size_t>(Index)].GetVisible() : 0;
}

std::uint8_t TSenderRect::GetDptmntVisible(int Index) const {
    return inRange(Index, 2) ? CompanyLines[static_cast<std::size_t>(Index) + 1].GetVisible() : 0;
}

std::uint8_t TSenderRect::GetCompanyAdditionVisible(int Index) const {
    return inRange(Index, 4) ? CompanyAdditions[static_cast<std::size_t>(Index)].GetVisible() : 0;
}

std::uint8_t TSenderRect::GetPersonalAdditionVisible(int Index) const {
    return inRange(Index, 2) ? PersonalAdditions[static_cast<std::size_t>(Index)].GetVisible() : 0;
}

void TSenderRect::SetCompanyPosVisible(std::uint8_t Value) {
    setChildVisible(companySlot(CompanySlot::PostalCode), Value);
}

void TSenderRect::SetCompanyNameVisible(std::uint8_t Value) {
    setChildVisible(companySlot(CompanySlot::Name), Value);
}

void TSenderRect::SetCorpVisible(std::uint8_t Value) {
    setChildVisible(companySlot(CompanySlot::CompanyLine), Value);
}

void TSenderRect::SetPostVisible(std::uint8_t Value) {
    setChildVisible(companySlot(CompanySlot::Position), Value);
}

void TSenderRect::SetCompanyAddressVisible(int Index, std::uint8_t Value) {
    if (inRange(Index, 3))
        setChildVisible(companySlot(CompanySlot::FirstAddress + Index), Value);
}

void TSenderRect::SetDptmntVisible(int Index, std::uint8_t Value) {
    if (inRange(Index, 2))
        setChildVisible(companySlot(CompanySlot::FirstDepartment + Index), Value);
}

void TSenderRect::SetCompanyAdditionVisible(int Index, std::uint8_t Value) {
    if (inRange(Index, 4))
        setChildVisible(companySlot(CompanySlot::FirstAddition + Index), Value);
}

void TSenderRect::SetPersonalAdditionVisible(int Index, std::uint8_t Value) {
    // The personal additions are slots 3 and 4, after postal code, address and name.
    if (inRange(Index, 2))
        setChildVisible(3 + Index, Value);
}

void TSenderRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    // Records up to PersonalOnlyVersion hold no company group, no visibility bytes and no addition
    // codes or texts; defaults fill them in.
    const bool withCompany = Stream.ReadingFileVersion() > PersonalOnlyVersion;
    Title = toWide(ReadInvertedAnsiString(Stream));
    if (withCompany) {
        for (TAdditionRect& addition : PersonalAdditions)
            addition.SetVisible(Stream.readByte());
        for (TMetaRect* child : CompanyList)
            child->SetVisible(Stream.readByte());
        for (TAdditionRect& addition : PersonalAdditions)
            readAddition(Stream, addition);
        for (TAdditionRect& addition : CompanyAdditions)
            readAddition(Stream, addition);
    } else {
        for (TAdditionRect& addition : PersonalAdditions)
            makeEmptyFixedText(addition);
        for (TMetaRect* child : CompanyList)
            child->SetVisible(1);
        for (TAdditionRect& addition : CompanyAdditions)
            makeEmptyFixedText(addition);
    }
    // Personal places are always stored; company places only in newer records.
    for (std::size_t i = 0; i < PersonalChildCount; ++i)
        RelRects[i] = ReadRect(Stream);
    if (withCompany)
        for (std::size_t i = PersonalChildCount; i < SenderChildCount; ++i)
            RelRects[i] = ReadRect(Stream);
    TFont font;
    const std::int32_t charset = Stream.readInt32();
    const QString face = toWide(ReadInvertedAnsiString(Stream));
    // Held to ±MaxStoredFontHeight before use. The size of 10 given to SetFontAttributes is
    // replaced by the stored height right after.
    const std::int32_t height =
        std::clamp(Stream.readInt32(), -MaxStoredFontHeight, MaxStoredFontHeight);
    const std::int32_t style = Stream.readInt32();
    SetFontAttributes(&font, static_cast<std::uint8_t>(charset & 0xFF), face, 10, style);
    font.SetHeight(height);
    font.SetColor(static_cast<COLORREF>(Stream.readInt32()));
    const std::uint8_t horizontal = Stream.readByte();
    // Old records get the default company places, which depend on the orientation byte just read,
    // so they can only be set at this point.
    if (!withCompany)
        for (std::size_t i = PersonalChildCount; i < SenderChildCount; ++i)
            RelRects[i] = SenderBlockLayout[i][horizontal ? 1 : 0];
    WholeBlock = Stream.readByte();
    Group = withCompany ? Stream.readByte() : PersonalGroup;
    // Up to version 200 the index is one unsigned byte, so 255 stands for none.
    const int selected = withCompany ? Stream.readInt32() : Stream.readByte();
    Frame.LoadFromStream(Stream);
    // The upside-down byte exists from PersonalOnlyVersion itself onward; older records count as
    // upright.
    const std::uint8_t upsideDown =
        Stream.ReadingFileVersion() >= PersonalOnlyVersion ? Stream.readByte() : 0;

    // Applied only once everything is read. Group must be set before rebuildShownList and the
    // selection lookup, because both depend on it.
    SetFont(font);
    SetHorizontal(horizontal);
    rebuildShownList();
    const std::vector<TMetaRect*> list = groupList();
    Selected = inRange(selected, list.size()) ? list[static_cast<std::size_t>(selected)] : nullptr;
    // Stored places are already turned, so only the children's flags are set; calling
    // SetUpsideDown would turn the places a second time.
    if (upsideDown != 0)
        forEachChild([](TMetaRect& child) { child.SetUpsideDown(1); });
    LayoutValid = 0;
}

void TSenderRect::SaveToStream(ObjectRecordWriter& Stream) const {
    // Always writes the newest layout. The order must match LoadFromStream's company branch,
    // including the upside-down byte at the end.
    TDrawRect::SaveToStream(Stream);
    WriteInvertedAnsiString(toAnsi(Title), Stream);
    for (const TAdditionRect& addition : PersonalAdditions)
        Stream.writeByte(addition.GetVisible());
    for (const TMetaRect* child : CompanyList)
        Stream.writeByte(child->GetVisible());
    for (const TAdditionRect& addition : PersonalAdditions)
        writeAddition(Stream, addition);
    for (const TAdditionRect& addition : CompanyAdditions)
        writeAddition(Stream, addition);
    for (const TRect& r : RelRects)
        WriteRect(Stream, r);
    const TFont& font = GetFont();
    Stream.writeInt32(font.Charset());
    WriteInvertedAnsiString(toAnsi(font.Name()), Stream);
    Stream.writeInt32(font.Height());
    Stream.writeInt32(GetFontStyleBits(font));
    Stream.writeInt32(static_cast<std::int32_t>(font.Color()));
    Stream.writeByte(GetHorizontal());
    Stream.writeByte(WholeBlock);
    Stream.writeByte(Group);
    // -1 for no selection; LoadFromStream's range check turns it back into no selection.
    Stream.writeInt32(GetSelectedIndex());
    Frame.SaveToStream(Stream);
    Stream.writeByte(GetUpsideDown());
}
