#pragma once

#include "common/text/text_cells.h"
#include "layoutobjects/objects/text_layout.h"
#include "tests/support/cell_twins.h"

#include <cmath>
#include <ostream>

// Font metrics with fixed advances, so a test can work positions out by hand: every cell
// (common/text/text_cells.h: a character, a surrogate pair whole, with the marks printed on it)
// of the Latin range and the half-width katakana advances by half the height, every other by the
// height; "一" is as high as the font in either direction. Fitting scales the height as the text
// objects do (truncated, gone at 0).
class FixedLayoutMetrics : public LayoutMetrics {
public:
    FixedLayoutMetrics(int dpi, int automaticHeight, int fixedHeight = 0)
        : dpi_(dpi), automatic_(automaticHeight), fixed_(fixedHeight) {}

    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }
    void StartFont(std::int32_t SizeIndex) override {
        height_ = SizeIndex > 0 ? fixed_ : automatic_;
    }
    void SetVertical(bool) override {}
    int TextWidth(const QString& Text) override {
        int width = 0;
        for (qsizetype at = 0; at < Text.size(); at += CellUnits(Text, at))
            width += advance(Text.at(at));
        return width;
    }
    int LineHeight() override { return height_; }
    int FitCount(const QString& Text, int MaxExtent) override {
        int width = 0;
        qsizetype count = 0;
        for (qsizetype at = 0; at < Text.size(); at += CellUnits(Text, at)) {
            width += advance(Text.at(at));
            if (width > MaxExtent)
                break;
            count = at + CellUnits(Text, at);
        }
        return static_cast<int>(count);
    }
    bool Fit(int Available, int Needed, bool AllowGrow) override {
        if (Needed <= 0)
            return true;
        const double ratio = static_cast<double>(Available) / Needed;
        if (ratio < 0 || (!AllowGrow && ratio >= 1))
            return true;
        const int height = static_cast<int>(std::trunc(ratio * height_));
        if (height <= 0)
            return false;
        height_ = height;
        return true;
    }
    std::int32_t FontHeight() const override { return -height_; }
    void SetFontHeight(std::int32_t Height) override { height_ = -Height; }

private:
    int advance(QChar c) const {
        const bool half = c.unicode() < 0x100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
        return half ? height_ / 2 : height_;
    }

    int dpi_;
    int automatic_;
    int fixed_;
    int height_ = 0;
};

// Runs as failing tests print them.
inline void PrintTo(const TextRun& run, std::ostream* out) {
    *out << '"' << run.text.toStdString() << "\" " << (run.vertical ? "vertical" : "horizontal")
         << " at (" << run.at.x() << ", " << run.at.y() << ") height " << run.fontHeight
         << (run.turned ? " turned" : "") << " width " << run.widthFactor << " advances";
    for (const int advance : run.advances)
        *out << ' ' << advance;
}

inline TextRun upright(const QString& text, int x, int y, int height) {
    return TextRun{text, false, {x, y}, -height, false, {}};
}
inline TextRun column(const QString& text, int x, int y, int height) {
    return TextRun{text, true, {x, y}, -height, false, {}};
}

// The text with each cell replaced by its twin: as many cells, each as wide in these metrics.
inline QString bmpTwin(const QString& text) {
    QString twin;
    for (qsizetype at = 0; at < text.size(); at += CellUnits(text, at))
        twin += cellTwin(text.mid(at, CellUnits(text, at)));
    return twin;
}

// The runs as the runs of the texts' twins would read: each cell one character, whose advance is
// that of its first unit. Whether its other units advance by nothing is innerUnitsAdvancing's
// to tell.
inline std::vector<TextRun> asBmpTwins(std::vector<TextRun> runs) {
    for (TextRun& run : runs) {
        std::vector<int> advances;
        for (qsizetype at = 0; at < run.text.size(); at += CellUnits(run.text, at))
            if (static_cast<std::size_t>(at) < run.advances.size())
                advances.push_back(run.advances[static_cast<std::size_t>(at)]);
        run.advances = advances;
        run.text = bmpTwin(run.text);
    }
    return runs;
}

// How many units after the first of a cell (the second of a surrogate pair, a variation
// selector, a combining mark) the runs give an advance: the text output would draw the next
// character that much further on, leaving a gap.
inline int innerUnitsAdvancing(const std::vector<TextRun>& runs) {
    int advancing = 0;
    for (const TextRun& run : runs)
        for (qsizetype at = 0; at < run.text.size(); at += CellUnits(run.text, at))
            for (qsizetype inner = at + 1; inner < at + CellUnits(run.text, at); ++inner)
                if (static_cast<std::size_t>(inner) < run.advances.size() &&
                    run.advances[static_cast<std::size_t>(inner)] != 0)
                    ++advancing;
    return advancing;
}
