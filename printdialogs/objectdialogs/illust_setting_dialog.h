#pragma once

#include "common/controls/page_memory.h"
#include "printdialogs/objectdialogs/illust_setting_dialog_rules.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TFramePage;
class TIllustRect;
class TPaintPanel;
class TPictureDirectionPage;

// "イラストの表示設定": mirror and turn of one picture, its shape mask (placed by dragging in
// the preview) or transparent colour, and its frame, edited on a working copy. The editor takes
// the copy back on OK; Cancel changes nothing.
class TIllustSettingDialog : public QDialog {
public:
    explicit TIllustSettingDialog(QWidget* owner = nullptr);
    ~TIllustSettingDialog() override;

    // The working copy takes the object's settings at the origin; the page of shapes and
    // colour opens on what the object uses.
    void LoadFrame(const TIllustRect& picture);

    std::unique_ptr<TIllustRect> WorkRect;

    QTabWidget* pgcSetting;
    // Built after the mask page, whose scroll box passes its events through the filter first.
    QScrollArea* sbxPreview = nullptr;
    QWidget* pbxPreview = nullptr;
    // Page 0, "画像の向き".
    QRadioButton* rbHorz;
    QRadioButton* rbVert;
    QPushButton* bbtnReverse;
    QRadioButton* rbL90;
    QRadioButton* rbR90;
    QRadioButton* rb180;
    QPushButton* bbtnRotate;
    // Page 1, "型抜き・透明化".
    QRadioButton* rbNone;
    QRadioButton* rbMask;
    QRadioButton* rbTransparent;
    QScrollArea* sbxMask = nullptr;
    QLabel* lblMaskNote;
    QLabel* lblTransparentColor;
    TPaintPanel* pnlTransparentColor;
    QLabel* lblTransparentNote;
    // Page 2, "飾り枠".
    TFramePage* framePage;
    // The zoom buttons of the three pages: [page][0 "全体", 1 "ｘ１", 2 "ｘ２"].
    std::array<std::array<QToolButton*, 3>, 3> zoomButtons{};
    QPushButton* btnOK;
    QPushButton* btnCancel;

    int SelectedMask() const { return selectedMask_; }

    // The preview's mouse, as the paint box receives it (points in its coordinates).
    void pbxPreviewMouseDown(const QPoint& point);
    void pbxPreviewMouseMove(const QPoint& point, bool leftButton, bool shift);
    void pbxPreviewMouseUp();
    // A press on a mask thumbnail.
    void MaskThumbnailPress(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDirectionPage();
    QWidget* buildMaskPage();
    QWidget* buildFramePage();
    QWidget* withZoomButtons(QWidget* content, int page);
    void buildThumbnails();
    void connectHandlers();
    void setUpEnterKeys();

    void ZoomClick(int tag);
    void showZoomButtons();
    void bbtnReverseClick();
    void bbtnRotateClick();
    void rbDisplayClick(QRadioButton* button);
    void pgcSettingChange();
    void pbxPreviewPaint(QPainter& canvas);
    void placeWorkRect();
    void selectMask(int index);
    void showMaskModeControls();
    QList<QRadioButton*> displayButtons() const;

    TPictureDirectionPage* directionPage_ = nullptr;
    std::vector<QImage> thumbnails_;
    std::vector<QWidget*> thumbnailBoxes_;
    int selectedMask_ = 0;
    TIllustSettingDialogRules::Zoom zoom_ = TIllustSettingDialogRules::Whole;
    PlacementDrag drag_;
    Qt::CursorShape dragCursor_ = Qt::ArrowCursor;
    PageMemory pageMemory_;
};
