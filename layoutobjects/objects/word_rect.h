#pragma once

#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/objects/rect_frame.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The gap between lines in parts of the height of "一", by line spacing: 0 spreads the lines
// over the frame, 1 to 5 are none, narrow, normal, a little wide and wide.
inline constexpr std::array<double, 6> LineSpaceFactors{0.0, 0.0, 0.25, 1.0 / 3, 0.5, 1.0};

// The free text of the print editors: any number of lines typed by the user, in vertical or
// horizontal writing, inside an optional frame, placed in one of nine places of the frame. With
// the automatic size the text is as large as the frame allows; with wrapping the object decides
// line by line whether a smaller font or one more break keeps it larger.
class TWordRect : public TMetaRect {
public:
    TWordRect();

    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::Text); }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    void ClearContent() override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    std::int32_t GetLineCount() const { return static_cast<std::int32_t>(Lines.size()); }
    // New lines are empty.
    void SetLineCount(std::int32_t Count);
    void GetLine(std::int32_t Index, QString& Text) const;
    // Ignored beyond the lines.
    void SetLine(std::int32_t Index, const QString& Text);
    const QStringList& GetLines() const { return Lines; }

    // Vertical part x 3 + horizontal part; horizontal 0 right, 1 centre, 2 left; vertical 0 top,
    // 1 centre, 2 bottom, physical directions on the page in both writings.
    std::int32_t GetAlignment() const { return Alignment; }
    void SetAlignment(std::int32_t Value);
    std::uint8_t GetWrap() const { return Wrap; }
    void SetWrap(std::uint8_t Value);
    // Character width in percent of the natural width.
    std::int32_t GetWidthRatio() const { return WidthRatio; }
    void SetWidthRatio(std::int32_t Value);
    std::uint8_t GetLineSpace() const { return LineSpace; }
    void SetLineSpace(std::uint8_t Value);
    TRectFrame& GetFrame() { return Frame; }
    const TRectFrame& GetFrame() const { return Frame; }
    void InvalidateCache() { TMetaRect::InvalidateCache(); }

private:
    QStringList Lines;
    std::int32_t Alignment = 0;
    std::uint8_t Wrap = 0;
    TRectFrame Frame;
    std::uint8_t LineSpace = 0;
    std::int32_t WidthRatio = 100;
};
