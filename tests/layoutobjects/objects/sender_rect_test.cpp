/*
 * Tests TSenderRect, a block of child rectangles with five shown in the personal group and
 * thirteen in the company group. The block places its children on a grid inside its rectangle,
 * keeps each child's place relative to the block and can turn those places upside down. When
 * WholeBlock is 0, HitTest selects one child, SetRect moves that child, and the block is refitted
 * around the children. The tests also cover the newest record and a version 200 one, Assign and
 * Draw.
 */
#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/sender_rect.h"
#include "platform/printing/printer_service.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Laid out at 96 dpi without a printer.
class SenderRect : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// A Shift-JIS font of size 12 in colour 0x112233, used where a test needs real text.
TFont sampleFont() {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    font.SetColor(0x112233);
    return font;
}

// A block laid out at a 400 x 400 rectangle: one grid unit is 380 / 205 pixels.
void layOut(TSenderRect& block) {
    // A 400 x 400 block leaves 380 pixels inside a margin of 10 on each side, which the grid
    // splits into 205 units.
    block.SetRect({100, 100, 500, 500});
    // UpdateCache(false) lays the children out; until it runs, their rectangles stay empty.
    block.UpdateCache(false);
}

std::string recordOf(const TSenderRect& block) {
    ObjectRecordWriter writer;
    block.SaveToStream(writer);
    return writer.bytes();
}

void writeRect(ObjectRecordWriter& w, const TRect& r) {
    for (const std::int32_t v : {r.Left, r.Top, r.Right, r.Bottom})
        w.writeInt32(v);
}

// A block as version 200 wrote it: personal places only, the selection as one byte.
std::string version200Record(std::uint8_t horizontal, std::uint8_t selected,
                             std::uint8_t upsideDown) {
    // Field order: the rectangle, the title, one place per personal child, then the font's
    // charset, name and height, a style value the test expects back as bold, and the colour. After
    // the font come the horizontal byte, a zero byte, the selected index byte, five zero bytes,
    // two zero int32 values and the upside-down byte.
    ObjectRecordWriter w;
    writeRect(w, {10, 20, 210, 220});
    WriteInvertedAnsiString(toAnsi(u"自宅"_qs), w);
    for (std::size_t i = 0; i < PersonalChildCount; ++i)
        writeRect(w, {1, 2, int(3 + i), 4});
    w.writeInt32(FontCharset::SHIFTJIS_CHARSET);
    WriteInvertedAnsiString(toAnsi(u"ＭＳ ゴシック"_qs), w);
    w.writeInt32(-21);
    w.writeInt32(1);
    w.writeInt32(0x0000FF);
    w.writeByte(horizontal);
    w.writeByte(0);
    w.writeByte(selected);
    for (int i = 0; i < 5; ++i)
        w.writeByte(0);
    w.writeInt32(0);
    w.writeInt32(0);
    w.writeByte(upsideDown);
    return w.bytes();
}

TEST_F(SenderRect, NewBlockShowsThePersonalGroupAndTheCompanyGroupShowsThirteen) {
    TSenderRect block;
    // A new block is of kind 14 and shows the personal group. Its second child's place is {136,
    // 23, 200, 193} in grid units.
    EXPECT_EQ(block.GetKind(), 14);
    EXPECT_EQ(block.GetShownList().size(), 5u);
    EXPECT_EQ(block.GetRelRects()[1], (TRect{136, 23, 200, 193}));
    block.SetGroup(TSenderRect::CompanyGroup);
    EXPECT_EQ(block.GetShownList().size(), 13u);
    // Company additions run from 0 to 3, so index 4 gives nullptr; department index 2 starts
    // hidden.
    EXPECT_EQ(block.GetCompanyAddition(3)->ItemCode, 22);
    EXPECT_EQ(block.GetCompanyAddition(4), nullptr);
    EXPECT_EQ(block.GetDptmntVisible(2), 0);
}

TEST_F(SenderRect, ChildrenArePlacedOnTheGridInsideTheBlock) {
    TSenderRect block;
    layOut(block);
    const double unit = 380.0 / 205;
    const TRect pos = block.GetPersonalPos().GetRect();
    // The left edge is the inset of 10 plus 107 units: 110 + round(198.3) = 308. The width is 98
    // units: round(181.7) = 182.
    EXPECT_EQ(pos.Left, 110 + std::lround(107 * unit));
    EXPECT_EQ(pos.Top, 110);
    EXPECT_EQ(pos.Width(), std::lround(98 * unit));
    EXPECT_TRUE(block.IsLayoutValid());
}

TEST_F(SenderRect, ShowingAHiddenDepartmentPutsItAtItsDefaultPlace) {
    TSenderRect block;
    block.SetGroup(TSenderRect::CompanyGroup);
    layOut(block);
    // WholeBlock 0 switches to child mode, where HitTest selects a child and SetRect moves only
    // the selected child.
    block.WholeBlock = 0;
    ASSERT_TRUE(block.HitTest(block.GetDptmnt(1)->GetScreenRect().Left + 1,
                              block.GetDptmnt(1)->GetScreenRect().Bottom - 1));
    ASSERT_EQ(block.GetSelected(), block.GetDptmnt(1));
    TRect r = block.GetRect();
    block.SetRect({r.Left + 40, r.Top + 30, r.Right + 40, r.Bottom + 30});
    // Department places are stored after all the personal slots, at their company slot.
    const std::size_t slot = PersonalChildCount + CompanySlot::FirstDepartment + 1;
    EXPECT_NE(block.GetRelRects()[slot], SenderBlockLayout[slot][0]);

    // Hiding the selected department drops it from the shown list and clears the selection.
    // Showing it again puts it back at its default place, column 0 of SenderBlockLayout, and marks
    // the layout invalid.
    block.SetDptmntVisible(1, 0);
    EXPECT_EQ(block.GetShownList().size(), 12u);
    EXPECT_EQ(block.GetSelected(), nullptr);
    block.SetDptmntVisible(1, 1);
    EXPECT_EQ(block.GetShownList().size(), 13u);
    EXPECT_EQ(block.GetRelRects()[slot], SenderBlockLayout[slot][0]);
    EXPECT_FALSE(block.IsLayoutValid());
}

TEST_F(SenderRect, ChildModeSelectsTheFirstShownChildHitAndBringsItToTheFront) {
    TSenderRect block;
    block.SetGroup(TSenderRect::CompanyGroup);
    layOut(block);
    block.WholeBlock = 0;
    // The company name overlaps department 2 (list order: department 2 comes first).
    const TRect name = block.GetCompanyName().GetScreenRect();
    const TRect dept = block.GetDptmnt(1)->GetScreenRect();
    // A point just inside the overlap of the two children's screen rectangles.
    const int x = std::max(name.Left, dept.Left) + 1;
    const int y = std::max(name.Top, dept.Top) + 1;
    ASSERT_TRUE(block.GetCompanyName().HitTest(x, y));
    ASSERT_TRUE(block.GetDptmnt(1)->HitTest(x, y));
    ASSERT_TRUE(block.HitTest(x, y));
    // The first shown child under the point wins, and the selected child moves to the front of the
    // list.
    EXPECT_EQ(block.GetSelected(), block.GetDptmnt(1));
    EXPECT_EQ(block.GetShownList().front(), block.GetDptmnt(1));
    EXPECT_EQ(block.GetSelectedIndex(), CompanySlot::FirstDepartment + 1);
    // A miss clears the selection, and in child mode GetRect is then empty.
    EXPECT_FALSE(block.HitTest(-50, -50));
    EXPECT_EQ(block.GetSelected(), nullptr);
    EXPECT_TRUE(block.GetRect().IsEmpty());
}

TEST_F(SenderRect, MovingAChildFitsTheBlockToTheChildrenAndKeepsTheOthers) {
    for (const std::uint8_t border : {0, 1}) {
        TSenderRect block;
        block.GetFrame().SetBorder(border);
        block.GetFrame().SetWidthIndex(2);
        layOut(block);
        const TRect address = block.GetPersonalAddress().GetRect();
        block.WholeBlock = 0;
        const TRect pos = block.GetPersonalPos().GetScreenRect();
        ASSERT_TRUE(block.HitTest(pos.Left + 1, pos.Top + 1));
        TRect moved = block.GetRect();
        moved = {moved.Left + 100, moved.Top - 60, moved.Right + 100, moved.Bottom - 60};
        block.SetRect(moved);

        TRect u{};
        for (const TMetaRect* child : block.GetShownList()) {
            const TRect r = child->GetRect();
            u = u.IsEmpty() ? r
                            : TRect{std::min(u.Left, r.Left), std::min(u.Top, r.Top),
                                    std::max(u.Right, r.Right), std::max(u.Bottom, r.Bottom)};
        }
        // The block is fitted to the union of its shown children plus 10 pixels on each side. When
        // a border is drawn, that is grown to the frame's outer rectangle.
        TRect expected{u.Left - 10, u.Top - 10, u.Right + 10, u.Bottom + 10};
        if (border)
            block.GetFrame().GetOuterRect(TRect(expected), expected);
        EXPECT_EQ(block.GetBlockRect(), expected) << int(border);
        EXPECT_EQ(block.GetPersonalAddress().GetRect(), address);
        EXPECT_EQ(block.GetPersonalPos().GetRect(), moved);
        // The other children keep their places, and the places are rebased so the topmost one
        // starts at 0.
        EXPECT_EQ(block.GetRelRects()[0].Top, 0);
    }
}

TEST_F(SenderRect, WithoutAShownChildFittingLeavesTheBlockAsItIs) {
    TSenderRect block;
    block.SetRect({100, 100, 500, 500});
    // Nothing laid out yet: every child rectangle is empty.
    const auto places = block.GetRelRects();
    // With every child rectangle empty there is nothing to fit to.
    block.FitToChildren();
    EXPECT_EQ(block.GetBlockRect(), (TRect{100, 100, 500, 500}));
    EXPECT_EQ(block.GetRelRects(), places);
}

TEST_F(SenderRect, UpsideDownTwiceRestoresEveryPlace) {
    TSenderRect block;
    const auto places = block.GetRelRects();
    // The first place turns to {0, 185, 98, 205} and the additions turn with it. A repeated
    // SetUpsideDown(1) turns nothing more, and SetUpsideDown(0) restores every place.
    block.SetUpsideDown(1);
    EXPECT_EQ(block.GetRelRects()[0], (TRect{0, 185, 98, 205}));
    EXPECT_EQ(block.GetCompanyAddition(0)->GetUpsideDown(), 1);
    block.SetUpsideDown(1);
    EXPECT_EQ(block.GetRelRects()[0], (TRect{0, 185, 98, 205}));
    block.SetUpsideDown(0);
    EXPECT_EQ(block.GetRelRects(), places);
}

TEST_F(SenderRect, ANewestRecordReadsBackByteForByte) {
    TSenderRect block;
    block.Title = u"本社"_qs;
    block.SetFont(sampleFont());
    block.SetHorizontal(1);
    block.ResetChildLayout(-1);
    block.SetUpsideDown(1);
    block.SetGroup(TSenderRect::CompanyGroup);
    block.SetDptmntVisible(1, 0);
    block.SetPersonalAdditionVisible(0, 0);
    block.GetPersonalAddition(1)->Value = u"固定の文"_qs;
    block.GetFrame().SetBorder(1);
    block.GetFrame().SetFillColor(0x00FF00);
    layOut(block);
    block.WholeBlock = 0;
    const TRect name = block.GetCompanyName().GetScreenRect();
    // Selects the company name so that the record carries a selected index.
    ASSERT_TRUE(block.HitTest(name.Right - 1, name.Bottom - 1));
    const std::string bytes = recordOf(block);

    TSenderRect read;
    ObjectRecordReader reader(bytes, CurrentFileVersion);
    read.LoadFromStream(reader);
    EXPECT_EQ(reader.remaining(), 0u);
    // Saving the loaded block must give the same bytes.
    EXPECT_EQ(recordOf(read), bytes);
    EXPECT_EQ(read.GetSelected(), &read.GetCompanyName());
    EXPECT_EQ(read.GetCompanyAddition(0)->GetUpsideDown(), 1);
    EXPECT_EQ(read.GetShownList().size(), 12u);
    EXPECT_EQ(read.GetPersonalAddition(1)->Value, u"固定の文"_qs);
    // Loaded children are not laid out until the cache is rebuilt.
    EXPECT_FALSE(read.IsLayoutValid());
}

TEST_F(SenderRect, Version200RecordTakesCompanyPlacesFromTheDefaultsOfItsOrientation) {
    for (const std::uint8_t horizontal : {0, 1}) {
        const std::string bytes = version200Record(horizontal, 2, 1);
        TSenderRect block;
        // Version 200 stores only personal places, so each company slot takes the column of
        // SenderBlockLayout matching the horizontal byte. Height -21 and style value 1 come back
        // as a bold font, and selected index 2 is the personal name. Additions become fixed text,
        // with company addition 2 shown.
        ObjectRecordReader reader(bytes, 200);
        block.LoadFromStream(reader);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(block.Title, u"自宅"_qs);
        EXPECT_EQ(block.GetGroup(), TSenderRect::PersonalGroup);
        EXPECT_EQ(block.GetRelRects()[4], (TRect{1, 2, 7, 4}));
        for (std::size_t slot = PersonalChildCount; slot < SenderChildCount; ++slot)
            EXPECT_EQ(block.GetRelRects()[slot], SenderBlockLayout[slot][horizontal]);
        EXPECT_EQ(block.GetHorizontal(), horizontal);
        EXPECT_EQ(block.GetUpsideDown(), 1);
        EXPECT_EQ(block.GetFont().Height(), -21);
        EXPECT_TRUE(block.GetFont().Style().fsBold);
        EXPECT_EQ(block.GetSelected(), &block.GetPersonalName());
        EXPECT_EQ(block.GetPersonalAddition(0)->ItemCode, TAdditionRect::FixedTextCode);
        EXPECT_EQ(block.GetCompanyAddition(2)->ItemCode, TAdditionRect::FixedTextCode);
        EXPECT_EQ(block.GetCompanyAdditionVisible(2), 1);
    }
}

TEST_F(SenderRect, AStoredIndexOutsideTheGroupSelectsNothing) {
    {
        TSenderRect block;
        // Index 255 lies outside the personal group, so nothing is selected; the upside-down byte
        // 0 reads as 0.
        const std::string bytes = version200Record(0, 255, 0);
        ObjectRecordReader reader(bytes, 200);
        block.LoadFromStream(reader);
        EXPECT_EQ(block.GetSelected(), nullptr);
        EXPECT_EQ(block.GetUpsideDown(), 0);
    }
    for (const int index : {-1, 5, 13}) {
        TSenderRect source;
        source.WholeBlock = 0;
        std::string bytes = recordOf(source);
        // The index sits before the 13 frame bytes and the upside-down byte.
        const std::size_t at = bytes.size() - 14 - 4;
        // The index is rewritten as a little-endian int32; -1, 5 and 13 all lie outside a
        // five-child personal group.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] =
                static_cast<char>((static_cast<std::uint32_t>(index) >> (8 * i)) & 0xFF);
        TSenderRect block;
        ObjectRecordReader reader(bytes, CurrentFileVersion);
        block.LoadFromStream(reader);
        EXPECT_EQ(block.GetSelected(), nullptr) << index;
    }
}

TEST_F(SenderRect, AssignTakesTheSourcesSettingsWithoutTurningItsPlacesAgain) {
    TSenderRect source;
    source.Title = u"本社"_qs;
    source.SetUpsideDown(1);
    source.SetGroup(TSenderRect::CompanyGroup);
    source.SetPostVisible(0);
    source.SetRect({5, 6, 305, 306});
    TSenderRect copy;
    // Assign copies places the source has already turned without turning them again, along with
    // the visibility, the group and the block rectangle.
    copy.Assign(source);
    EXPECT_EQ(copy.Title, source.Title);
    EXPECT_EQ(copy.GetRelRects(), source.GetRelRects());
    EXPECT_EQ(copy.GetUpsideDown(), 1);
    EXPECT_EQ(copy.GetPostVisible(), 0);
    EXPECT_EQ(copy.GetShownList().size(), 12u);
    EXPECT_EQ(copy.GetBlockRect(), (TRect{5, 6, 305, 306}));
}

TEST_F(SenderRect, DrawsTheFrameAndTheShownChildren) {
    TSenderRect block;
    block.SetFont(sampleFont());
    block.GetPersonalPos().SetPostalCode(u"1000001"_qs);
    block.GetFrame().SetBorder(1);
    // 0x0000FF has red in its low byte, so the left border at x = 10 paints red.
    block.GetFrame().SetBorderColor(0x0000FF);
    block.SetRect({10, 10, 290, 290});
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    block.Draw(painter, 0, 0);
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 150), QColor(Qt::red));
    bool inked = false;
    const TRect pos = block.GetPersonalPos().GetScreenRect();
    // Some pixel inside the postal code child must be non-white, showing that the child was drawn.
    for (int x = pos.Left; x < pos.Right && !inked; ++x)
        for (int y = pos.Top; y < pos.Bottom && !inked; ++y)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

} // namespace
