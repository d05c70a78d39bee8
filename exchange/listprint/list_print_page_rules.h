#pragma once

#include "base/colorref.h"
#include "exchange/listprint/list_print_layout.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The offsets of the table print: tenths of a millimetre, 0 to 50 mm.
inline constexpr int MaxOffsetTenths = 500;

// Leaving an offset edit with Text: the tenths it stands for, or nothing when the edit must show
// the last accepted value again. A whole number of at most two digits and a number with one
// digit after the point are taken ("5" and "5." as 5.0); anything else is refused, and so is a
// value beyond 50 mm.
std::optional<int> ReadOffsetText(const QString& Text);

// Solid 1, 2 and 3 lines, dotted 1 and 2 lines, dash-dot.
inline constexpr int RuleTypeCount = 6;

// The six rules as the rule buttons edit them, and the rule type the buttons give.
class TListPrintRuleState {
public:
    // The rules of the layout; the chosen type is that of the first rule that is on.
    explicit TListPrintRuleState(const TListPrintLayout& Layout);

    bool IsOn(int Position) const { return on_[index(Position)]; }
    std::int32_t Type(int Position) const { return type_[index(Position)]; }
    std::int32_t SelectedType() const { return selected_; }
    // A type outside 0..5 counts as 0.
    void SelectType(std::int32_t Type);

    // Each press answers whether the top or the bottom rule changed, which changes the
    // records per page.
    // A rule that is on with another type takes the chosen one; else it switches on or off.
    bool PressPosition(int Position);
    bool PressNone();
    // The four outer rules: off when all four are on with the chosen type, else all on with it.
    bool PressOuter();
    // The two inner rules, alike.
    bool PressInner();

    void ApplyTo(TListPrintLayout& Layout) const;

private:
    static int index(int Position);
    bool pressGroup(std::initializer_list<int> Positions);
    std::array<bool, RuleCount> on_{};
    std::array<std::int32_t, RuleCount> type_{};
    std::int32_t selected_ = 0;
};

// The background colours of the rows, at most ten, in list order.
class TRowColorList {
public:
    explicit TRowColorList(std::vector<COLORREF> Colors);

    const std::vector<COLORREF>& Colors() const { return colors_; }
    bool CanAdd() const { return colors_.size() < MaxRowColors; }
    // The colour the dialog starts with: the selected one, white when there is none.
    COLORREF StartColor(int Selected) const;
    // Inserted after the selected line (appended when none or the last is selected); the index
    // of the new line, or nothing when the list is full.
    std::optional<int> Add(COLORREF Color, int Selected);
    // The selection afterwards: the same index, or the last line; -1 when the list is empty.
    int Remove(int Selected);
    // A drag from one line onto another: false when either line is outside the list or both
    // are the same.
    bool Exchange(int From, int To);

private:
    std::vector<COLORREF> colors_;
};

// The preview's zoom steps: 0 fits the whole paper, 1 to 7 are 200 % down to 50 %.
inline constexpr int ZoomStepCount = 8;
inline constexpr int PreviewMargin = 20;
QString ZoomStepCaption(int Index);
// The factor of a step; the paper size is in 96-dpi units, the client size in pixels.
double PreviewZoomFactor(int Index, QSize Client, QSize Paper);
// The page panel's size at Factor, rounded half away from zero.
QSize PreviewPanelSize(QSize Paper, double Factor);
// The panel centred in the client area, never closer than 20 pixels to the left and top.
QPoint PreviewPanelPosition(QSize Client, QSize Panel);

// A value as the preview shows it: a protected one becomes one "*" per character while the
// protected data is not accessible (a password is set and administrator mode is off).
QString PreviewCellText(int ItemNo, const QString& Text, bool Accessible);
