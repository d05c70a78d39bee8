#pragma once

#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/objects/text_layout.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The pitches of the seven pre-printed postal code boxes in 0.1 mm (left edge to the next left
// edge; the last is the width of the last box), recipient row and sender row.
inline constexpr std::array<std::array<std::int32_t, 7>, 2> PostalBoxPitches = {{
    {70, 70, 76, 68, 68, 68, 57},
    {70, 70, 76, 68, 68, 68, 57},
}};
inline constexpr std::array<std::int32_t, 2> PostalBoxWidths = {57, 57};

// Where a postal code goes in a frame of Size printer pixels: one character per box, the boxes
// stretched to the frame, or one centred line for a code with the postal mark or a hyphen.
std::vector<TextRun> LayoutPostalCode(LayoutMetrics& Metrics, const QString& Code,
                                      std::uint8_t Sender, std::int32_t SizeIndex, bool UpsideDown,
                                      const QSize& Size);

// A postal code printed into the boxes of a postcard or an envelope (recipient's or sender's).
class TPosRect : public TMetaRect {
public:
    TPosRect();

    std::uint8_t GetKind() const override {
        return KindCode(Sender ? TFrameKind::SenderPostal : TFrameKind::RecipientPostal);
    }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    void ClearContent() override;
    void ResetFontSize() override;

    const QString& GetPostalCode() const { return PostalCode; }
    void SetPostalCode(const QString& Text);

    QString PostalCode;
    std::uint8_t Sender = 0;
    std::uint8_t SenderBlockMember = 0;
};
