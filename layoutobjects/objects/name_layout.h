#pragma once

#include "layoutobjects/objects/text_layout.h"

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One joint name printed beside the main name: family and given name separated by an ASCII
// space, its honorific and a small note.
struct NameJoint {
    QString Name;
    QString Honor;
    QString Note;
};

// The joint names a name block lays out at most.
inline constexpr std::size_t MaxLaidOutJoints = 5;

// What the name layouts are given: the texts and settings of a name object and its frame in
// printer pixels.
struct NameLayoutInput {
    std::uint8_t nameKind = 0;
    QString name;
    QString honor;
    QString note;
    std::vector<NameJoint> joints;
    std::uint8_t alignment = 0;
    bool ignoreName = false;
    bool showHonor = true;
    bool charSpace = true;
    bool corpBreak = false;
    QString corpName;
    // Department 1, department 2 and the position.
    std::array<QString, 3> dptmnt;
    double corpRatio = 0.7;
    double dptmntRatio = 0.6;
    double postRatio = 0.5;
    std::int32_t sizeIndex = 0;
    bool horizontal = false;
    bool upsideDown = false;
    QSize size;
};

// A person's name with honorific, and with name kind 1 the joint names and notes: family and
// given names line up across the lines, the characters spread along the frame, the lines are
// centred across it.
std::vector<TextRun> LayoutPersonalName(LayoutMetrics& Metrics, const NameLayoutInput& Input);

// An addressee at a company: company name, departments and a long position stacked smaller
// above the name, a short position before it, long lines broken in two and the whole block
// shrunk until it fits.
std::vector<TextRun> LayoutCompanyName(LayoutMetrics& Metrics, const NameLayoutInput& Input);

// Splits Line at the ideographic space nearest its middle (the earlier one on a tie), dropping
// the space. False, leaving First and Second alone, without an ideographic space or when a half
// would keep fewer than 3 characters.
bool SplitBalanced(const QString& Line, QString& First, QString& Second);
