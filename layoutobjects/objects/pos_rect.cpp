/*
 * Lays out a postal code as text runs in a frame: either one centred line, or one character per
 * pre-printed box with advances from the pitch table stretched to the frame width. TPosRect holds
 * the code and sender flags, takes its base height from the postal height table, and records the
 * runs when painted.
 */
#include "layoutobjects/objects/pos_rect.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"

#include <cmath>

namespace {

// A code beginning with the postal mark, or with a hyphen as its fourth character such as
// 123-4567, is printed as a plain line.
bool isPlainLine(const QString& Code) {
    return Code.startsWith(QStringLiteral("〒")) || (Code.size() >= 4 && Code[3] == u'-');
}

// A length in 0.1 mm at the printer's resolution, times the stretch of the boxes.
int boxLength(double tenthsMm, int dpiX, double ratio = 1.0) {
    // 254 tenths of a millimetre make an inch: 70 at 600 dpi is 165.35, rounded to 165.
    return static_cast<int>(std::lround(tenthsMm / 254.0 * dpiX * ratio));
}

std::vector<TextRun> layoutLine(LayoutMetrics& m, const QString& Code, bool UpsideDown,
                                const QSize& Size) {
    if (!m.Fit(Size.width(), m.TextWidth(Code), false) ||
        !m.Fit(Size.height(), m.LineHeight(), false))
        return {};
    const int x = (Size.width() - m.TextWidth(Code)) / 2;
    const int y = (Size.height() - m.LineHeight()) / 2;
    return {PlacedRun(Code, false, x, y, m.FontHeight(), UpsideDown, Size)};
}

std::vector<TextRun> layoutBoxes(LayoutMetrics& m, const QString& Code, std::uint8_t Sender,
                                 bool UpsideDown, const QSize& Size) {
    const auto& pitches = PostalBoxPitches[Sender ? 1 : 0];
    const double boxWidth = PostalBoxWidths[Sender ? 1 : 0];
    int total = 0;
    // There is one advance per UTF-16 unit. Units past the seventh keep advance 0, while total
    // always sums all seven pitches.
    std::vector<int> advances(static_cast<std::size_t>(Code.size()), 0);
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const int pitch = boxLength(pitches[i], m.DpiX());
        total += pitch;
        if (i < advances.size())
            advances[i] = pitch;
    }
    // At 600 dpi the pitches come to 1128 pixels (165, 165, 180, 161, 161, 161, 135). A frame 2256
    // wide gives ratio 2, doubling each advance.
    const double ratio = static_cast<double>(Size.width()) / total;
    for (int& advance : advances)
        advance = static_cast<int>(std::lround(advance * ratio));
    const QString first = Code.left(1);
    // Only the first character is fitted, to the box width less 18 tenths of a millimetre at the
    // stretched scale. The other characters are not measured.
    if (!m.Fit(boxLength(boxWidth - 18, m.DpiX(), ratio), m.TextWidth(first), true) ||
        !m.Fit(Size.height(), m.LineHeight(), false))
        return {};
    const int firstWidth = m.TextWidth(first);
    // Centres the stretched box row in the frame, then the first character within its box.
    const int x = (Size.width() - static_cast<int>(std::lround(total * ratio))) / 2 +
                  (boxLength(boxWidth, m.DpiX(), ratio) - firstWidth) / 2;
    const int y = (Size.height() - m.LineHeight()) / 2;
    TextRun run = PlacedRun(Code, false, x, y, m.FontHeight(), UpsideDown, Size);
    run.advances = std::move(advances);
    return {run};
}

} // namespace

std::vector<TextRun> LayoutPostalCode(LayoutMetrics& Metrics, const QString& Code,
                                      std::uint8_t Sender, std::int32_t SizeIndex, bool UpsideDown,
                                      const QSize& Size) {
    if (Code.isEmpty())
        return {};
    Metrics.StartFont(SizeIndex);
    Metrics.SetVertical(false);
    if (isPlainLine(Code))
        return layoutLine(Metrics, Code, UpsideDown, Size);
    return layoutBoxes(Metrics, Code, Sender, UpsideDown, Size);
}

TPosRect::TPosRect() {
    BaseHeight = PostalCodeHeights[RecipientRow];
}

void TPosRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    SetFontHorizontal(Font);
    CanvasLayoutMetrics metrics = objectMetrics(Canvas);
    RecordRuns(Canvas,
               LayoutPostalCode(metrics, PostalCode, Sender, FontSizeIndex, UpsideDown, Size));
}

void TPosRect::ClearContent() {
    TMetaRect::ClearContent();
    PostalCode.clear();
}

void TPosRect::ResetFontSize() {
    // The height row depends on Sender and SenderBlockMember, so each reset picks it afresh
    // instead of keeping the constructor's recipient row.
    BaseHeight = PostalCodeHeights[HeightRowOf(Sender, SenderBlockMember)];
    TMetaRect::ResetFontSize();
}

void TPosRect::SetPostalCode(const QString& Text) {
    // An unchanged code keeps the cached rendering.
    if (Text == PostalCode)
        return;
    PostalCode = Text;
    InvalidateCache();
}
