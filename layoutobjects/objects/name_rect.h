#pragma once

#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/objects/name_layout.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The addressee block of a postcard, envelope or label: a person's name with its honorific and,
// beside it, joint names with their own honorifics and notes; or, for an address at a company,
// the company name, departments and position above the name. For the recipient, the sender and
// the name inside the sender block.
class TNameRect : public TMetaRect {
public:
    TNameRect();

    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override {
        return KindCode(Sender ? TFrameKind::SenderName : TFrameKind::RecipientName);
    }
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override;
    void ClearContent() override;
    void ResetFontSize() override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void SetNameKind(std::uint8_t Value);
    // Family and given name are separated by the first ASCII space; a text without one gets it
    // from the first ideographic space (or an empty family name), unless IgnoreName is set.
    void SetName(const QString& Text);
    void SetHonor(const QString& Text);
    void SetNote(const QString& Text);
    std::int32_t GetJointCount() const { return static_cast<std::int32_t>(Joints.size()); }
    // New entries are empty; the cache is left alone until an entry is set.
    void SetJointCount(std::int32_t Count);
    void GetJoint(int Index, QString& Text) const;
    void SetJoint(int Index, const QString& Text);
    void GetJointHonor(int Index, QString& Text) const;
    void SetJointHonor(int Index, const QString& Text);
    void SetJointNote(int Index, const QString& Text);
    void SetAlignment(std::uint8_t Value);
    void SetIgnoreName(std::uint8_t Value);
    void SetCharSpace(std::uint8_t Value);
    void SetCorpBreak(std::uint8_t Value);
    void SetCorpName(const QString& Text);
    void SetPost(const QString& Text) { SetDptmnt(2, Text); }
    // Organisation line 0 department 1, 1 department 2, 2 the position.
    void GetDptmnt(int Index, QString& Text) const;
    void SetDptmnt(int Index, const QString& Text);
    void SetCorpRatio(double Value);
    void SetDptmntRatio(double Value);
    void SetPostRatio(double Value);

    // 2 company layout; 1 personal layout with joint names and notes; else the main name only.
    std::uint8_t NameKind = 0;
    QString Name;
    QString Honor;
    QString Note;
    std::vector<NameJoint> Joints;
    // How a shorter given name sits against the longest: 0 spread, 1 start, 2 end, 3 centre.
    std::uint8_t Alignment = 0;
    std::uint8_t IgnoreName = 0;
    QString CorpName;
    std::array<QString, 3> Dptmnt;
    double CorpRatio = 0.7;
    double DptmntRatio = 0.6;
    double PostRatio = 0.5;
    std::uint8_t Sender = 0;
    // 1 (smallest) to 5, the column of the name heights.
    std::int32_t SizeClass = 3;
    std::uint8_t SenderBlockMember = 0;
    std::uint8_t CorpBreak = 0;
    std::uint8_t ShowHonor = 1;
    std::uint8_t CharSpace = 1;

private:
    NameJoint* joint(int Index);
    NameLayoutInput layoutInput(const QSize& Size) const;
};
