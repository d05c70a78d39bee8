/*
 * Declares the dialog with every control as a public member next to the working copy, so callers
 * and layout helpers can reach them by name. The private members are the page builders, the
 * handlers that connectHandlers wires, and the state kept across a load and across dialogs.
 */
#pragma once

#include "common/controls/loading_guard.h"
#include "common/controls/page_memory.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TFigureRect;
class TPaintPanel;
class TUpDownEdit;

// "図形の設定": the kind of one figure with its kind's options, its outline and its background,
// edited on a working copy shown in the preview. The editor takes the copy back on OK.
class TFigureSettingDialog : public QDialog {
public:
    explicit TFigureSettingDialog(QWidget* owner = nullptr);
    ~TFigureSettingDialog() override;

    void LoadFrame(const TFigureRect& figure);

    // Owned by the dialog and created empty in the constructor. LoadFrame overwrites it with
    // Assign, and every handler edits it in place.
    std::unique_ptr<TFigureRect> WorkRect;

    QTabWidget* pgcSetting;
    TPaintPanel* pnlPreview;
    // Page 0, "図形".
    QComboBox* cbxFigureKind;
    QGroupBox* pnlLine;
    QCheckBox* ckbHorizontal;
    QCheckBox* ckbVertical;
    QCheckBox* ckbDiagonal_L;
    QCheckBox* ckbDiagonal_R;
    QGroupBox* pnlRoundRect;
    QComboBox* cbxDiameterV;
    QComboBox* cbxDiameterH;
    QGroupBox* pnlSector;
    QRadioButton* rbBottomRight;
    QRadioButton* rbBottomLeft;
    QRadioButton* rbTopRight;
    QRadioButton* rbTopLeft;
    // Page 1, "色・設定".
    QCheckBox* ckbBack;
    QRadioButton* rbFilled;
    QRadioButton* rbGradation;
    QLabel* lblColor1;
    TPaintPanel* pnlColor1;
    QToolButton* bbtnColorDlg1;
    QLabel* lblColor2;
    TPaintPanel* pnlColor2;
    QToolButton* bbtnColorDlg2;
    QLabel* lblAngle;
    TUpDownEdit* udAngle;
    // The inner edit of udAngle, kept for Enter-key targets and input enabling; edLineWidth plays
    // the same role for udLineWidth.
    QLineEdit* edAngle;
    QCheckBox* ckbFrame;
    QLabel* lblLineType;
    QTableWidget* dgLineType;
    QLabel* lblLineWidth;
    TUpDownEdit* udLineWidth;
    QLineEdit* edLineWidth;
    QLabel* lblFrameColor;
    TPaintPanel* pnlFrameColor;
    QToolButton* bbtnFrameColor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFigurePage();
    QWidget* buildColorPage();
    void connectHandlers();
    void setUpEnterKeys();

    void cbxFigureKindChange();
    void ckbHorizontalClick(QCheckBox* box, int tag);
    void cbxDiameterChange(int axis, int index);
    void rbSectorClick(QRadioButton* button);
    void ckbFrameClick();
    void dgLineTypeClick();
    void ckbBackClick();
    void rbFilledClick();
    void bbtnColorDlgClick(int tag);
    void bbtnFrameColorClick();
    void showBackEnabling();
    void pnlPreviewPaint(QPainter& canvas);
    void repaintPreview();
    QList<QRadioButton*> sectorButtons() const;

    // Held by LoadFrame's guard; the handlers that check it skip writing to WorkRect.
    LoadingFlag loading_;
    // Remembers the tab index in the program settings file. It is read in the constructor and
    // written in the destructor.
    PageMemory pageMemory_;
};
