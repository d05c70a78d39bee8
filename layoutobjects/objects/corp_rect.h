#pragma once

#include "layoutobjects/objects/meta_rect.h"

#include <QString>
#include <cstdint>

// One organisation line (company name, department or position) with an optional honorific
// after it: the individual layout's company objects and the sender block's lines.
class TCorpRect : public TMetaRect {
public:
    TCorpRect();

    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override {
        return KindCode(Sender ? TFrameKind::SenderName : TFrameKind::RecipientName);
    }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    void ClearContent() override;
    void ResetFontSize() override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void SetText(const QString& Value);
    // A hidden honorific changes nothing printed.
    void SetHonor(const QString& Value);
    void SetCorpBreak(std::uint8_t Value);

    // 1 a line longer than the frame may break into two.
    std::uint8_t CorpBreak = 0;
    QString Honor;
    QString Text;
    std::uint8_t ShowHonor = 1;
    std::uint8_t Sender = 0;
    // 1 (smallest) to 5, the column of the name heights.
    std::int32_t SizeClass = 3;
    std::uint8_t SenderBlockMember = 0;
};
