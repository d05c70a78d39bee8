#pragma once

#include "layoutobjects/objects/text_layout.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

// What the single-line text objects are given: the frame in printer pixels and its writing.
struct SingleLineFrame {
    std::int32_t sizeIndex = 0;
    bool horizontal = false;
    bool upsideDown = false;
    QSize size;
};

// One organisation line with its honorific; a long line may break into two balanced lines, the
// second ending at the frame's end with the honorific.
struct OrganisationLineInput {
    QString text;
    QString honor;
    bool showHonor = true;
    bool corpBreak = false;
    SingleLineFrame frame;
};
std::vector<TextRun> LayoutOrganisationLine(LayoutMetrics& Metrics,
                                            const OrganisationLineInput& Input);

// One addition item: its caption, two spaces and its value on one line centred across.
struct AdditionItemInput {
    QString caption;
    QString value;
    SingleLineFrame frame;
};
std::vector<TextRun> LayoutAdditionItem(LayoutMetrics& Metrics, const AdditionItemInput& Input);
