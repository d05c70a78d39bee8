#pragma once

#include <QAbstractScrollArea>
#include <QFrame>
#include <functional>

class QPainter;

// The page panel (`pnlCard`): paints through the editor, which knows the page.
class TPagePanel : public QWidget {
    Q_OBJECT

public:
    explicit TPagePanel(QWidget* parent);

    std::function<void(QPainter& painter)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The scroll box (`sbxPreview`) holding the spacer (`bvSpacer`) with the page panel. It does not
// place them itself: the editor lays them out on every resize and scroll. A wheel turn scrolls
// the vertical bar when it shows, else the horizontal one, by the system's wheel lines times the
// bar's increment.
class TPageScrollBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TPageScrollBox(QWidget* parent);

    QFrame* bvSpacer;
    TPagePanel* pnlCard;

    // Told after every change of the box's size and every scroll.
    std::function<void()> onLayout;

    // The increment of both bars, as the scroll box always had it.
    static constexpr int Increment = 8;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wheelScroll(int delta);
};
