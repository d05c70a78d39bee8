#pragma once

#include "common/fonts/font.h"
#include "exchange/listprint/list_print_items.h"
#include "exchange/listprint/list_print_layout.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <variant>
#include <vector>

class QPainter;
class VectorPicture;
struct DeviceMetrics;

// The page a table is printed on, in device pixels: the resolution and the printable area.
struct TListPrintDevice {
    int dpiX = 96;
    int dpiY = 96;
    int pageWidth = 0;  // PW
    int pageHeight = 0; // PH

    static TListPrintDevice fromMetrics(const DeviceMetrics& metrics);
    // Points at the vertical resolution, rounded.
    int pointToDevice(int points) const;
    // 0.1 mm at each direction's resolution, rounded.
    int tenthMmToDeviceX(int tenths) const;
    int tenthMmToDeviceY(int tenths) const;
};

// How tall and wide the character "ｳ" stands in a font on the page's device. The printing
// measures with the text output; tests give their own figures.
class TListPrintMeasure {
public:
    virtual ~TListPrintMeasure() = default;
    virtual QSize charCell(const TFont& font) = 0;
};

// Measures with the text output on the device's resolution.
class TListPrintTextMeasure : public TListPrintMeasure {
public:
    explicit TListPrintTextMeasure(const TListPrintDevice& device) : device_(device) {}
    QSize charCell(const TFont& font) override;

private:
    TListPrintDevice device_;
};

// The print font at the layout's size, and the title's: four thirds of it, bold.
TFont ListPrintFont(const TListPrintLayout& layout, const TListPrintDevice& device);
TFont ListPrintTitleFont(const TListPrintLayout& layout, const TListPrintDevice& device);

// The thickness of a rule type in device pixels at one resolution; an unknown type is the
// thin solid one.
int RuleThickness(std::int32_t lineType, int dpi);
enum class RulePen { Solid, Dotted, DashDot };
RulePen RulePenOf(std::int32_t lineType);

// The pixel lines (first and last, both drawn) of a rule at coordinate a.
struct TRuleBand {
    int first;
    int last;
    friend bool operator==(const TRuleBand&, const TRuleBand&) = default;
};
TRuleBand GetRuleBand(int a, int position, int thickness);

// Records per page as the window counts them: the line height is the font size in pixels, or
// the height the page drawing measures when the face stands taller (given a measure), so the
// rows counted always fit above what the page foot holds. 0 or less when not even one record
// fits.
int ListPrintRecordsPerPage(const TListPrintLayout& layout, const TListPrintDevice& device,
                            TListPrintMeasure* measure = nullptr);
// Pages for the records; 0 when no record fits on a page.
int ListPrintPageCount(int recordCount, int recordsPerPage);

// What one page draws, in drawing order, in device pixels.
struct TListPrintText {
    enum class Font { Print, Title };
    QRect rect;
    QString text;
    std::int32_t align = 0; // 0 left, 1 centre, 2 right
    bool singleLine = true; // one line centred vertically; else word-wrapped from the top
    Font font = Font::Print;
};
struct TListPrintFill {
    QRect rect;
    COLORREF color;
};
// A rule: its band of pixel lines across, and the run from `from` up to `to` (not included).
struct TListPrintRule {
    int position;
    std::int32_t lineType;
    TRuleBand band;
    int from;
    int to;
    bool horizontal() const { return position <= RulePosition::Bottom; }
};
using TListPrintOperation = std::variant<TListPrintText, TListPrintFill, TListPrintRule>;

struct TListPrintColumn {
    int left;
    int right; // not included
};

struct TListPrintPagePlan {
    int H = 0;
    int g = 0;
    int W = 0;
    std::vector<TListPrintColumn> columns;
    std::vector<TListPrintOperation> operations;
};

// What a page is made of: the layout, its columns and the cell texts of the records on it.
struct TListPrintPageInput {
    const TListPrintLayout& layout;
    const TListPrintOrder& order;
    const TListPrintItemTable& table;
    int pageNumber = 1;
    int pageCount = 1;
    std::vector<std::vector<QString>> records; // per record, one text per column of the order
};

// The columns of the order on the page for a character width W: from the horizontal offset and
// the left inset, one W apart, each W × its width wide and cut at the page width less the right
// inset; the columns after the one that reaches there are not on the page.
std::vector<TListPrintColumn> ListPrintColumns(const TListPrintLayout& layout,
                                               const TListPrintOrder& order,
                                               const TListPrintDevice& device, int W);

TListPrintPagePlan PlanListPrintPage(const TListPrintPageInput& input,
                                     const TListPrintDevice& device, TListPrintMeasure& measure);

// Records the page in device pixels with the text output; the same picture serves the printer
// and the preview. A text too large for its rectangle is drawn smaller, down to 4.5 points,
// until it stands there whole; what still reaches out of the rectangle is not drawn at all, and
// "…" ends what is drawn of it.
void RecordListPrintPage(VectorPicture& picture, const TListPrintPagePlan& plan,
                         const TListPrintLayout& layout, const TListPrintDevice& device);
// Draws the page on a painter whose unit is the device pixel and whose origin is the
// printable corner (a printer page or an image of one).
void PaintListPrintPage(QPainter& painter, const TListPrintPagePlan& plan,
                        const TListPrintLayout& layout, const TListPrintDevice& device);
