#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrows beside an edit that hold no value of their own: each press only reports
// its direction, and the owner decides what changes (TUpDownEdit steps its number; a form may
// step a value it keeps itself).
class TSpinArrows : public QWidget {
    Q_OBJECT

public:
    explicit TSpinArrows(QWidget* parent = nullptr);

    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }

signals:
    void arrowClicked(bool up);

private:
    QToolButton* up_;
    QToolButton* down_;
};
