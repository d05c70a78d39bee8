#pragma once

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/pos_rect.h"
#include "layoutobjects/objects/rect_frame.h"

#include <array>
#include <cstdint>
#include <vector>

// The side of the square grid on which the sender block places its children.
inline constexpr std::int32_t SenderGrid = 205;
inline constexpr std::size_t PersonalChildCount = 5;
inline constexpr std::size_t CompanyChildCount = 13;
inline constexpr std::size_t SenderChildCount = PersonalChildCount + CompanyChildCount;

// The default place of each child on the grid: the personal children, then the company children,
// in list order; for vertical writing (index 0) and horizontal writing (index 1).
inline constexpr std::array<std::array<TRect, 2>, SenderChildCount> SenderBlockLayout = {{
    {{{107, 0, 205, 20}, {0, 0, 86, 20}}},
    {{{136, 23, 200, 193}, {14, 23, 200, 79}}},
    {{{56, 43, 131, 205}, {43, 80, 205, 149}}},
    {{{24, 61, 52, 205}, {47, 153, 205, 181}}},
    {{{0, 61, 28, 205}, {47, 177, 205, 205}}},
    {{{107, 0, 205, 20}, {0, 0, 70, 15}}},
    {{{181, 23, 205, 200}, {15, 15, 192, 37}}},
    {{{164, 47, 186, 200}, {39, 33, 192, 55}}},
    {{{147, 47, 169, 200}, {39, 48, 192, 70}}},
    {{{126, 30, 150, 192}, {25, 65, 187, 87}}},
    {{{110, 41, 131, 195}, {36, 83, 190, 105}}},
    {{{94, 41, 115, 195}, {36, 98, 190, 120}}},
    {{{69, 25, 91, 50}, {13, 120, 38, 142}}},
    {{{63, 54, 97, 205}, {42, 115, 192, 147}}},
    {{{42, 61, 62, 205}, {48, 147, 192, 166}}},
    {{{28, 61, 48, 205}, {48, 160, 192, 179}}},
    {{{14, 61, 34, 205}, {48, 174, 192, 193}}},
    {{{0, 61, 20, 205}, {48, 186, 192, 205}}},
}};

// Where in the company list each kind of child lies.
namespace CompanySlot {
inline constexpr int PostalCode = 0;
inline constexpr int FirstAddress = 1;
inline constexpr int CompanyLine = 4;
inline constexpr int FirstDepartment = 5;
inline constexpr int Position = 7;
inline constexpr int Name = 8;
inline constexpr int FirstAddition = 9;
} // namespace CompanySlot

// The sender block: the sender's postal code, address, name and contacts as one object, either
// a private sender (personal group) or a company (company group). Its children sit on a grid of
// 205 x 205 units inside its frame, so the block moves and resizes as a whole; in child mode
// single children are moved and the block follows them.
class TSenderRect : public TDrawRect {
public:
    static constexpr std::uint8_t PersonalGroup = 1;
    static constexpr std::uint8_t CompanyGroup = 0;

    TSenderRect();

    void Assign(const TDrawRect& Source) override;
    void SetZoom(double Value) override;
    TRect GetRect() const override;
    void SetRect(const TRect& Rect) override;
    TRect GetScreenRect() const override;
    void SetScreenRect(const TRect& Rect) override;
    void SetClipSide(std::uint8_t Side) override;
    void SetClipPos(std::int32_t Pos) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::SenderBlock); }
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override;
    void UpdateCache(bool Force) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;
    // In child mode the first shown child under the point becomes the selected one and moves
    // to the front of the shown list.
    bool HitTest(int X, int Y) const override;
    Qt::CursorShape GetCursor(int X, int Y) const override;
    std::uint16_t GetHitZone(int X, int Y) const override;

    void ClearContent();
    void ResetFontSize();
    void ScaleFont(std::int32_t PaperExtent);
    const TFont& GetFont() const { return PersonalPos.GetFont(); }
    void SetFont(const TFont& Font);
    std::uint8_t GetHorizontal() const { return PersonalAddress.GetHorizontal(); }
    void SetHorizontal(std::uint8_t Value);
    std::uint8_t GetUpsideDown() const { return PersonalPos.GetUpsideDown(); }
    // Turns every child and every relative place by 180 degrees within the grid.
    void SetUpsideDown(std::uint8_t Value);
    std::uint8_t GetGroup() const { return Group; }
    void SetGroup(std::uint8_t Value);
    // Index < 0: every place from the defaults of the current writing direction; otherwise the
    // place of that child of the current group's list.
    void ResetChildLayout(int Index);
    void LayoutChildren(const TRect& Content, bool Force);
    // After a child moved in child mode: the block becomes the children's union grown by 10
    // (and the frame), the relative places follow and the children keep their page position.
    void FitToChildren();
    void InvalidateLayout() { LayoutValid = 0; }
    bool IsLayoutValid() const { return LayoutValid == 1; }
    TRect GetBlockScreenRect() const { return ScreenRect; }
    TRect GetBlockRect() const { return DesignRect; }

    TPosRect& GetPersonalPos() { return PersonalPos; }
    TPosRect& GetCompanyPos() { return CompanyPos; }
    TAddressRect& GetPersonalAddress() { return PersonalAddress; }
    TNameRect& GetPersonalName() { return PersonalName; }
    TNameRect& GetCompanyName() { return CompanyName; }
    TCorpRect& GetCorp() { return CompanyLines[0]; }
    TCorpRect& GetPost() { return CompanyLines[3]; }
    TAdditionRect* GetPersonalAddition(int Index);
    TAddressRect* GetCompanyAddress(int Index);
    TCorpRect* GetDptmnt(int Index);
    TAdditionRect* GetCompanyAddition(int Index);

    std::uint8_t GetCompanyPosVisible() const { return CompanyPos.GetVisible(); }
    std::uint8_t GetCompanyNameVisible() const { return CompanyName.GetVisible(); }
    std::uint8_t GetCorpVisible() const { return CompanyLines[0].GetVisible(); }
    std::uint8_t GetPostVisible() const { return CompanyLines[3].GetVisible(); }
    std::uint8_t GetCompanyAddressVisible(int Index) const;
    std::uint8_t GetDptmntVisible(int Index) const;
    std::uint8_t GetCompanyAdditionVisible(int Index) const;
    std::uint8_t GetPersonalAdditionVisible(int Index) const;
    void SetCompanyPosVisible(std::uint8_t Value);
    void SetCompanyNameVisible(std::uint8_t Value);
    void SetCorpVisible(std::uint8_t Value);
    void SetPostVisible(std::uint8_t Value);
    void SetCompanyAddressVisible(int Index, std::uint8_t Value);
    void SetDptmntVisible(int Index, std::uint8_t Value);
    void SetCompanyAdditionVisible(int Index, std::uint8_t Value);
    void SetPersonalAdditionVisible(int Index, std::uint8_t Value);

    TRectFrame& GetFrame() { return Frame; }
    const TRectFrame& GetFrame() const { return Frame; }
    const std::array<TRect, SenderChildCount>& GetRelRects() const { return RelRects; }
    const std::vector<TMetaRect*>& GetShownList() const { return ShownList; }
    // The selected child's index in the current group's list, -1 for none.
    int GetSelectedIndex() const;
    TMetaRect* GetSelected() const { return Selected; }
    // Ends the choice of a child for editing it alone.
    void ClearSelected() { Selected = nullptr; }

    // The block's title: the registration name of the sender it shows.
    QString Title;
    // 1 the block is handled as one object; 0 child mode.
    std::uint8_t WholeBlock = 1;

private:
    // The children of the current group, in list order.
    std::vector<TMetaRect*> groupList() const;
    // A child's slot among all 18 places: personal 0-4, company 5-17.
    int slotOf(const TMetaRect* Child) const;
    TMetaRect* childAt(int Slot) const;
    // Whether the child of the current group is printed: its own flag, for the optional ones.
    bool isShown(const TMetaRect* Child) const;
    void resetSlot(int Slot);
    void rebuildShownList();
    void setChildVisible(int Slot, std::uint8_t Value);
    TRect contentRect() const;
    template <typename F> void forEachChild(F&& f) const;

    std::array<TRect, SenderChildCount> RelRects{};
    std::uint8_t LayoutValid = 0;
    TPosRect PersonalPos;
    TAddressRect PersonalAddress;
    TNameRect PersonalName;
    std::array<TAdditionRect, 2> PersonalAdditions;
    TPosRect CompanyPos;
    std::array<TAddressRect, 3> CompanyAddresses;
    TNameRect CompanyName;
    // Company line, department 1, department 2, position.
    std::array<TCorpRect, 4> CompanyLines;
    std::array<TAdditionRect, 4> CompanyAdditions;
    std::array<TMetaRect*, PersonalChildCount> PersonalList{};
    std::array<TMetaRect*, CompanyChildCount> CompanyList{};
    mutable TMetaRect* Selected = nullptr;
    mutable std::vector<TMetaRect*> ShownList;
    TRectFrame Frame;
    std::uint8_t Group = PersonalGroup;
};
