/*
 * Holds the widget-free rules behind the table print settings and preview: reading offset text as
 * tenths of a millimetre, editing the six rules with the rule buttons, keeping the list of row
 * colours, and working out the preview's zoom, panel size and panel position. TListPrintRuleState
 * copies the layout's rules when it is built, is changed only by its Press and SelectType methods,
 * and writes back through ApplyTo. The preview functions chain: the zoom factor gives the panel
 * size, and the panel size gives its position in the client area.
 */
#include "exchange/listprint/list_print_page_rules.h"

#include "common/text/text_helpers.h"
#include "exchange/listprint/list_print_items.h"

#include <algorithm>
#include <cmath>

namespace {

// Index 0 is the fit step and is never read: ZoomStepCaption and PreviewZoomFactor both handle it
// before indexing.
constexpr int ZoomPercent[ZoomStepCount] = {0, 200, 175, 150, 125, 100, 75, 50};
// The border and scroll-bar allowance of the fit-to-paper zoom.
constexpr int FitAllowance = 4 + 40;

// An empty text passes as well, so ReadOffsetText refuses empty text before calling this.
bool isDigitsAndPoints(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}

// The text completed to one digit after the point, or nothing when it cannot be.
std::optional<QString> completeOffsetText(const QString& text) {
    // Traces: "12" becomes "12.0" and "123" is refused; "5." and "12." become "5.0" and "12.0" but
    // "123." is refused; "1.25" is refused; ".5" is kept and later reads as 5 tenths.
    const qsizetype points = text.count(u'.');
    if (points == 0)
        return text.size() <= 2 ? std::optional(text + QStringLiteral(".0")) : std::nullopt;
    if (points > 1)
        return std::nullopt;
    // The characters after the single point; the earlier check allows only digits there.
    const qsizetype decimals = text.size() - text.indexOf(u'.') - 1;
    if (decimals == 0)
        return text.size() <= 3 ? std::optional(text + u'0') : std::nullopt;
    return decimals == 1 ? std::optional(text) : std::nullopt;
}

} // namespace

std::optional<int> ReadOffsetText(const QString& Text) {
    if (Text.isEmpty() || !isDigitsAndPoints(Text))
        return std::nullopt;
    const std::optional<QString> complete = completeOffsetText(Text);
    if (!complete)
        return std::nullopt;
    // At most three digits remain, so the number always fits.
    const int tenths = QString(*complete).remove(u'.').toInt();
    // "50.0" reads as 500 and is kept; "50.1" reads as 501 and is refused, as is "99.9".
    if (tenths > MaxOffsetTenths)
        return std::nullopt;
    return tenths;
}

// A stored type outside 0..5 is read as 0. When no rule is on, the chosen type stays at its
// initial 0.
TListPrintRuleState::TListPrintRuleState(const TListPrintLayout& Layout) : on_(Layout.Line) {
    for (int i = 0; i < RuleCount; ++i) {
        const std::int32_t type = Layout.LineType[i];
        type_[i] = type >= 0 && type < RuleTypeCount ? type : 0;
    }
    const auto firstOn = std::find(on_.begin(), on_.end(), true);
    if (firstOn != on_.end())
        selected_ = type_[firstOn - on_.begin()];
}

// A position out of range maps to the nearest end, so IsOn and Type never index outside the
// arrays.
int TListPrintRuleState::index(int Position) {
    return std::clamp(Position, 0, RuleCount - 1);
}

void TListPrintRuleState::SelectType(std::int32_t Type) {
    selected_ = Type >= 0 && Type < RuleTypeCount ? Type : 0;
}

// Traces: a rule on with type 1 while 2 is chosen stays on and takes 2; a rule on with type 2
// while 2 is chosen turns off; a rule that is off turns on with the chosen type. The type is
// overwritten even when the rule turns off, but only a change in an on rule's type counts as a
// change.
bool TListPrintRuleState::PressPosition(int Position) {
    const int i = index(Position);
    const bool before = on_[i];
    const std::int32_t beforeType = type_[i];
    if (!on_[i] || type_[i] == selected_)
        on_[i] = !on_[i];
    type_[i] = selected_;
    const bool changed = on_[i] != before || (on_[i] && type_[i] != beforeType);
    return changed && (i == RulePosition::Top || i == RulePosition::Bottom);
}

// The types are left as they are, so pressing a rule again later brings back the chosen type, not
// the old one.
bool TListPrintRuleState::PressNone() {
    const bool topOrBottom = on_[RulePosition::Top] || on_[RulePosition::Bottom];
    on_.fill(false);
    return topOrBottom;
}

// The old state is kept so the answer can compare Top and Bottom with it; a press that leaves both
// as they were answers false.
bool TListPrintRuleState::pressGroup(std::initializer_list<int> Positions) {
    const auto before = std::pair(on_, type_);
    const bool allOnWithType = std::all_of(Positions.begin(), Positions.end(), [this](int i) {
        return on_[i] && type_[i] == selected_;
    });
    for (int i : Positions) {
        on_[i] = !allOnWithType;
        type_[i] = selected_;
    }
    const auto differs = [&](int i) {
        return on_[i] != before.first[i] || (on_[i] && type_[i] != before.second[i]);
    };
    return differs(RulePosition::Top) || differs(RulePosition::Bottom);
}

bool TListPrintRuleState::PressOuter() {
    return pressGroup(
        {RulePosition::Top, RulePosition::Bottom, RulePosition::Left, RulePosition::Right});
}

bool TListPrintRuleState::PressInner() {
    return pressGroup({RulePosition::InnerHorizontal, RulePosition::InnerVertical});
}

void TListPrintRuleState::ApplyTo(TListPrintLayout& Layout) const {
    Layout.Line = on_;
    Layout.LineType = type_;
}

// Extra colours are cut from the end, keeping the first MaxRowColors.
TRowColorList::TRowColorList(std::vector<COLORREF> Colors) : colors_(std::move(Colors)) {
    if (colors_.size() > MaxRowColors)
        colors_.resize(MaxRowColors);
}

COLORREF TRowColorList::StartColor(int Selected) const {
    if (Selected >= 0 && Selected < static_cast<int>(colors_.size()))
        return colors_[Selected];
    return 0x00FFFFFF;
}

std::optional<int> TRowColorList::Add(COLORREF Color, int Selected) {
    if (!CanAdd())
        return std::nullopt;
    const int count = static_cast<int>(colors_.size());
    // With three lines: Selected 1 inserts at 2; Selected 2, the last, or -1 appends at 3.
    const int at = Selected >= 0 && Selected < count - 1 ? Selected + 1 : count;
    colors_.insert(colors_.begin() + at, Color);
    return at;
}

int TRowColorList::Remove(int Selected) {
    const int count = static_cast<int>(colors_.size());
    if (Selected < 0 || Selected >= count)
        return count - 1;
    colors_.erase(colors_.begin() + Selected);
    // With three lines, removing 2 selects 1 and removing 0 selects 0; removing the only line
    // gives -1. An index outside the list changes nothing and selects the last line.
    return std::min(Selected, count - 2);
}

bool TRowColorList::Exchange(int From, int To) {
    const int count = static_cast<int>(colors_.size());
    if (From < 0 || To < 0 || From >= count || To >= count || From == To)
        return false;
    std::swap(colors_[From], colors_[To]);
    return true;
}

QString ZoomStepCaption(int Index) {
    if (Index <= 0 || Index >= ZoomStepCount)
        return QStringLiteral("用紙全体");
    return QString::number(ZoomPercent[Index]) + u'%';
}

double PreviewZoomFactor(int Index, QSize Client, QSize Paper) {
    if (Index > 0 && Index < ZoomStepCount)
        return ZoomPercent[Index] / 100.0;
    if (Paper.width() <= 0 || Paper.height() <= 0)
        return 1.0;
    // Example: a client of 800 × 600 and a paper of 794 × 1123 give across 756/794 ≈ 0.95 and down
    // 556/1123 ≈ 0.50, so the smaller value, 0.50, makes the whole paper fit.
    const double across = (Client.width() - FitAllowance) / static_cast<double>(Paper.width());
    const double down = (Client.height() - FitAllowance) / static_cast<double>(Paper.height());
    return std::max(0.0, std::min(across, down));
}

QSize PreviewPanelSize(QSize Paper, double Factor) {
    // A paper of 794 × 1123 at 0.5 gives 397 × 562, because 561.5 rounds away from zero.
    return {static_cast<int>(RoundHalfAway(Paper.width() * static_cast<long double>(Factor))),
            static_cast<int>(RoundHalfAway(Paper.height() * static_cast<long double>(Factor)))};
}

QPoint PreviewPanelPosition(QSize Client, QSize Panel) {
    const auto centred = [](int client, int panel) {
        // Client 800 and panel 397 give round(201.5) = 202. A panel wider than the client gives a
        // negative value, which is raised to the 20-pixel margin so the page starts at the top
        // left.
        return std::max(PreviewMargin, static_cast<int>(RoundHalfAway((client - panel) / 2.0L)));
    };
    return {centred(Client.width(), Panel.width()), centred(Client.height(), Panel.height())};
}

QString PreviewCellText(int ItemNo, const QString& Text, bool Accessible) {
    if (Accessible || !IsProtectedListPrintItem(ItemNo))
        return Text;
    // One mark per character as the user sees it, a surrogate pair counting once.
    return QString(Text.toUcs4().size(), u'*');
}
