#pragma once

#include <QWidget>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The page "画像の向き" of the picture dialogs: mirror the picture upside-down or left-right,
// or turn it a quarter either way or a half, each group with its own "実行" button. The chosen
// option of each group shows blue; at first upside-down and the left quarter turn are chosen.
class TPictureDirectionPage : public QWidget {
public:
    // Which mirror option stands first.
    enum class MirrorOrder { LeftRightFirst, UpsideDownFirst };

    explicit TPictureDirectionPage(MirrorOrder order, QWidget* parent = nullptr);

    // 0 upside-down, 1 left-right.
    std::uint8_t ChosenFlip() const;
    // BitmapTurn::Left, Right or Half.
    std::uint8_t ChosenTurn() const;
    QRadioButton* CheckedTurnButton() const;

    QGroupBox* gbxReverse;
    QRadioButton* rbHorz;
    QRadioButton* rbVert;
    QPushButton* bbtnReverse;
    QGroupBox* gbxRotate;
    QRadioButton* rbL90;
    QRadioButton* rbR90;
    QRadioButton* rb180;
    QPushButton* bbtnRotate;
};
