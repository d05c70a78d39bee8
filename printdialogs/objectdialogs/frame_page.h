#pragma once

#include "common/controls/loading_guard.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TPaintPanel;
class TRectFrame;

// Which colour dialog the two colour buttons of the frame page open.
enum class FrameColorDialog { Plain, KeepingCustomColors };

// The "飾り枠" page of the object dialogs: border (line kind, corners, width, colour) and
// background (colour) of the working object's frame. Every change goes to the frame at once
// and is reported through OnChange, so the dialog can repaint its preview.
class TFramePage : public QWidget {
public:
    explicit TFramePage(FrameColorDialog colorDialog, QWidget* parent = nullptr);

    // Shows the frame and edits it from now on. A frame without border starts its border red,
    // one without background a light pink, so that turning them on shows at once.
    void LoadFrame(TRectFrame& frame);

    QCheckBox* ckbFrame;
    QLabel* lblLineCount;
    QComboBox* cbxLineCount;
    QLabel* lblCorner;
    QComboBox* cbxCorner;
    QLabel* lblLineWidth;
    QComboBox* cbxLineWidth;
    QLabel* lblFrameColor;
    TPaintPanel* pnlFrameColor;
    QToolButton* bbtnFrameColor;
    QCheckBox* ckbBack;
    QLabel* lblBackColor;
    TPaintPanel* pnlBackColor;
    QToolButton* bbtnBackColor;

    std::function<void()> OnChange;

private:
    void ckbFrameClick();
    void ckbBackClick();
    void cbxLineCountChange();
    // Tag 0 the border colour, 1 the fill colour.
    void bbtnFrameColorClick(int tag);
    void changed();

    FrameColorDialog colorDialog_;
    TRectFrame* frame_ = nullptr;
    LoadingFlag loading_;
};
