#pragma once

#include "layoutobjects/objects/meta_rect.h"

#include <QString>
#include <array>
#include <cstdint>

// An address of up to three lines, in vertical writing (columns from the right) or horizontal
// writing, for the recipient, the sender or the sender block.
class TAddressRect : public TMetaRect {
public:
    TAddressRect();

    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override {
        return KindCode(Sender ? TFrameKind::SenderAddress : TFrameKind::RecipientAddress);
    }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    void ClearContent() override;
    void ResetFontSize() override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void GetLine(int Index, QString& Text) const { Text = Lines[static_cast<std::size_t>(Index)]; }
    void SetLine(int Index, const QString& Text);
    void SetVertNumeral(std::uint8_t Value);

    std::array<QString, 3> Lines;
    std::uint8_t Sender = 0;
    // 1 (smallest) to 5, the column of the address heights.
    std::int32_t SizeClass = 3;
    std::uint8_t SenderBlockMember = 0;
    std::uint8_t VertNumeral = 0;
};
