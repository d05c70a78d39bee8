#pragma once

#include "layoutobjects/objects/meta_rect.h"

#include <QString>
#include <cstdint>

// One additional data item of a record (a telephone number, a mail or web address, a note) as
// its caption, two spaces and its value; with item code 0 a fixed text typed by the user, which
// the record keeps.
class TAdditionRect : public TMetaRect {
public:
    TAdditionRect();

    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::Addition); }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    // A fixed text survives filling the object with the next record.
    void ClearContent() override;
    void ResetFontSize() override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void SetCaption(const QString& Text);
    void SetValue(const QString& Text);
    bool IsFixedText() const { return ItemCode == FixedTextCode; }

    // The item code of a fixed text.
    static constexpr std::uint8_t FixedTextCode = 0;

    QString Value;
    QString Caption;
    // Which data item the object shows; the sender block's company contacts use 19 to 22.
    std::uint8_t ItemCode = FixedTextCode;
    // 1 (smallest) to 5, the column of the addition heights.
    std::int32_t SizeClass = 3;
};
