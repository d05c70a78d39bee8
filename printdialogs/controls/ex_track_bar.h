#pragma once

#include <QSlider>

// A horizontal track bar that leaves a press beside its thumb to its owner: a press on the
// thumb drags it as usual, a press anywhere else only takes the focus and reports OnMouseDown
// (the bar does not page towards the press by itself). OnChanged reports the end of every move
// the user makes, by dragging or by keys.
class TExTrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TExTrackBar(QWidget* parent = nullptr);

    // When true the Down and Page Down keys move the thumb to the left; by default they move it
    // to the right, Up and Page Up to the left.
    bool DownIsLeft() const { return downIsLeft_; }
    void SetDownIsLeft(bool value) { downIsLeft_ = value; }

    // The groove the thumb moves in, and the thumb, in the bar's coordinates.
    QRect channelRect() const;
    QRect thumbRect() const;

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void OnChanged(TExTrackBar* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool downIsLeft_ = false;
    bool keyMoved_ = false;
};
