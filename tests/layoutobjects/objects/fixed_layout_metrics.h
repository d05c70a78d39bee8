#pragma once

#include "layoutobjects/objects/text_layout.h"

#include <cmath>
#include <ostream>

// Font metrics with fixed advances, so a test can work positions out by hand: every character
// of the Latin range and the half-width katakana advances by half the height, every other by
// the height; "一" is as high as the font in either direction. Fitting scales the height as the
// text objects do (truncated, gone at 0).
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
        for (const QChar c : Text)
            width += advance(c);
        return width;
    }
    int LineHeight() override { return height_; }
    int FitCount(const QString& Text, int MaxExtent) override {
        int width = 0;
        int count = 0;
        for (const QChar c : Text) {
            width += advance(c);
            if (width > MaxExtent)
                break;
            ++count;
        }
        return count;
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
