#include "common/app/program_style.h"

#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

// A list view's horizontal bar when the columns are a little wider than the view: the thumb
// fills most of the bar, and the stretch of track beside it is short.
struct ScrollBarShot {
    QImage image;
    QRect thumb;
    QRect track; // the track beside the thumb
};

ScrollBarShot scrollBarShot(ProgramStyle& style, int value, const QPalette& palette) {
    QScrollBar bar(Qt::Horizontal);
    bar.setStyle(&style);
    bar.setPalette(palette);
    bar.setRange(0, 150);
    bar.setPageStep(958);
    bar.setValue(value);
    bar.resize(958, 16);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = option.sliderValue = bar.value();
    option.upsideDown = false;
    option.subControls = QStyle::SC_All;
    const auto rectOf = [&](QStyle::SubControl part) {
        return style.subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    };
    const QRect addPage = rectOf(QStyle::SC_ScrollBarAddPage);
    const QRect subPage = rectOf(QStyle::SC_ScrollBarSubPage);
    return {bar.grab().toImage(), rectOf(QStyle::SC_ScrollBarSlider),
            addPage.width() > subPage.width() ? addPage : subPage};
}

int greyAt(const QImage& image, const QRect& part) {
    return qGray(image.pixel(part.center()));
}

} // namespace

// At the first column the thumb is at the left and the short track at the right; scrolled to
// the end, the other way round. Either way the thumb is what stands out: darker than its track
// in a light palette, lighter in a dark one.
TEST(ProgramStyle, TheScrollBarsThumbStandsOutFromItsTrack) {
    ProgramStyle style;
    QPalette dark = style.standardPalette();
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    struct Case {
        int value;
        bool thumbAtLeft;
        QPalette palette;
        int darkerThanTrack; // +1 darker, -1 lighter
    };
    const Case cases[] = {
        {0, true, style.standardPalette(), 1},
        {150, false, style.standardPalette(), 1},
        {0, true, dark, -1},
    };
    for (const Case& c : cases) {
        const ScrollBarShot shot = scrollBarShot(style, c.value, c.palette);
        SCOPED_TRACE(c.value);
        ASSERT_FALSE(shot.thumb.isEmpty());
        EXPECT_EQ(shot.thumb.center().x() < shot.track.center().x(), c.thumbAtLeft);
        const int contrast =
            c.darkerThanTrack * (greyAt(shot.image, shot.track) - greyAt(shot.image, shot.thumb));
        EXPECT_GE(contrast, 24);
    }
}
