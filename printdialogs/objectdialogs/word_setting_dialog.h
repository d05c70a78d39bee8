#pragma once

#include "common/controls/loading_guard.h"
#include "common/controls/page_memory.h"
#include "printdialogs/objectdialogs/font_controls.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TFontFaceList;
class TFramePage;
class TPaintPanel;
class TUpDownEdit;
class TWordRect;

// "文章の表示設定": font, size, character width, direction, alignment, line spacing, wrapping
// and frame of one free text, edited on a working copy shown in the preview. The editor takes
// the copy back on OK; Cancel changes nothing.
class TWordSettingDialog : public QDialog {
public:
    explicit TWordSettingDialog(QWidget* owner = nullptr);
    ~TWordSettingDialog() override;

    // The working copy takes the object's settings and stands fitted and centred in the preview.
    void LoadFrame(const TWordRect& text);

    std::unique_ptr<TWordRect> WorkRect;

    QTabWidget* pgcSetting;
    TPaintPanel* pnlPreview;
    // Page 0, "フォント".
    TFontFaceList* lbFonts;
    QLabel* lblCharset;
    QCheckBox* ckbBold;
    QCheckBox* ckbItalic;
    TPaintPanel* pnlFontColor;
    QToolButton* bbtnFontColor;
    QComboBox* cbxFSize;
    TUpDownEdit* udVHRatio;
    QLineEdit* edVHRatio;
    // Page 1, "文字の配置".
    QGroupBox* gbxHorizontal;
    QRadioButton* rbLeft;
    QRadioButton* rbHorzCenter;
    QRadioButton* rbRight;
    QGroupBox* gbxVertical;
    QRadioButton* rbTop;
    QRadioButton* rbVertCenter;
    QRadioButton* rbBottom;
    QCheckBox* ckbWrap;
    QCheckBox* ckbLineSpace;
    QComboBox* cbxLineSpace;
    // Page 2, "飾り枠".
    TFramePage* framePage;
    QRadioButton* rbVertical;
    QRadioButton* rbHorizontal;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFontPage();
    QWidget* buildPlacementPage();
    void connectHandlers();
    void setUpEnterKeys();
    void showFontControls();

    void lbFontsClick();
    void ckbBoldClick();
    void cbxFSizeChange();
    void udVHRatioChange(int position);
    void rbVerticalClick(QRadioButton* button);
    void rbHorizontalAlignClick(QRadioButton* button);
    void rbVerticalAlignClick(QRadioButton* button);
    void ckbLineSpaceClick();
    void cbxLineSpaceChange();
    void ckbWrapClick();
    void bbtnFontColorClick();
    void pgcSettingChange();
    void pnlPreviewPaint(QPainter& canvas);
    void repaintPreview();
    QList<QRadioButton*> horizontalButtons() const;
    QList<QRadioButton*> verticalButtons() const;

    FontControls fontControls_;
    LoadingFlag loading_;
    PageMemory pageMemory_;
};
