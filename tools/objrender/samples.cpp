#include "tools/objrender/samples.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/rendering/text_output.h"

#include <QStringList>
#include <algorithm>

namespace {

// Lines of text set one after the other: columns from the right in vertical writing, lines from
// the top in horizontal writing, the font shrunk until the longest line fits.
class SampleLines : public TMetaRect {
public:
    SampleLines(QStringList lines, std::uint8_t horizontal) : lines_(std::move(lines)) {
        BaseHeight = AddressHeights[RecipientRow][4];
        SetFontAttributes(&Font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
        SetHorizontal(horizontal);
    }
    // Drawn as a free text is.
    std::uint8_t GetKind() const override { return 11; }

    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override {
        StartCanvasFont(Canvas);
        if (Horizontal)
            SetFontHorizontal(Canvas.Font());
        else
            SetFontVertical(Canvas.Font());
        const int margin = DesignToDevice(4, Canvas.dpiX());
        const int length = (Horizontal ? Size.width() : Size.height()) - 2 * margin;
        int longest = 0;
        for (const QString& line : lines_)
            longest = std::max(longest, WideTextWidth(Canvas, line));
        if (!FitFontHeight(Canvas, length, longest, false))
            return;
        const int pitch = GetTextMetrics(Canvas).height * 5 / 4;
        Canvas.SetTextAlign(TextAlignment::TA_LEFT | TextAlignment::TA_TOP);
        for (int line = 0; line < lines_.size(); ++line) {
            if (Horizontal)
                TextOutWide(Canvas, margin, margin + line * pitch, lines_[line]);
            else
                TextOutWide(Canvas, Size.width() - margin - line * pitch, margin, lines_[line]);
        }
    }

private:
    QStringList lines_;
};

const QStringList SampleText = {
    QStringLiteral("東京都千代田区一ツ橋"), QStringLiteral("「見本」ー、。ちょっと…"),
    QStringLiteral("（株）ABC Design 12"), QStringLiteral("ァィゥェォッャュョ〒―～")};

// A postcard, 100 x 148 mm; the object fills it less a margin of 5 mm (about 19 design pixels).
constexpr std::int16_t PostcardId = 43;
constexpr QSize Postcard(1000, 1480);
constexpr TRect OnPostcard{19, 19, 359, 540};

template <std::uint8_t Horizontal> std::unique_ptr<TDrawRect> sampleLines() {
    auto object = std::make_unique<SampleLines>(SampleText, Horizontal);
    object->SetRect(OnPostcard);
    object->ResetFontSize();
    return object;
}

const RenderSample Samples[] = {
    {"vertical", "縦書きの見本: 漢字, 長音, 括弧, 句読点, 小書きの仮名, 欧文", PostcardId, Postcard,
     sampleLines<0>},
    {"horizontal", "横書きの見本", PostcardId, Postcard, sampleLines<1>},
};

} // namespace

std::span<const RenderSample> RenderSamples() {
    return Samples;
}

const RenderSample* findRenderSample(const QString& name) {
    for (const RenderSample& sample : Samples) {
        if (name == QLatin1String(sample.name))
            return &sample;
    }
    return nullptr;
}
