#pragma once

#include "common/controls/loading_guard.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <chrono>
#include <memory>

class LocalMessageWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TBackImage;
class TFileDD;
class TPaintPanel;
class TPictureDirectionPage;
class TUpDownEdit;

// "背景の選択": the background of a message-side design page (none, a picture fitted, centred
// or tiled, or one colour or a gradation) on a working copy with a preview of the whole page.
// Pictures come from the outside image browser, which hands the chosen file over while the
// dialog shows, or are dropped on the preview. The designer takes the copy back on OK.
class TBackImageDialog : public QDialog {
public:
    explicit TBackImageDialog(QWidget* owner = nullptr);
    ~TBackImageDialog() override;

    // The working copy takes over the background and the preview fits its paper.
    void LoadBackImage(const TBackImage& background);

    std::unique_ptr<TBackImage> BackImage;
    // How long a started image browser may take to open its window.
    std::chrono::milliseconds BrowserWaitLimit{10000};

    QGroupBox* gbxType;
    QRadioButton* rbNone;
    QRadioButton* rbImage;
    QRadioButton* rbColor;
    QPushButton* bbtnImage;
    QStackedWidget* pgcType;
    // The picture page.
    QTabWidget* pgcImage;
    QRadioButton* rbStretch;
    QRadioButton* rbCenter;
    QRadioButton* rbTiled;
    TPictureDirectionPage* tbsDirection;
    // The colour page.
    QRadioButton* rbFilled;
    QRadioButton* rbGradation;
    QLabel* lblItem1;
    TPaintPanel* pnlColor1;
    QToolButton* bbtnColorDlg1;
    QLabel* lblItem2;
    TPaintPanel* pnlColor2;
    QToolButton* bbtnColorDlg2;
    QLabel* lblItem3;
    TUpDownEdit* udAngle;
    QLineEdit* edAngle;
    QWidget* pnlPreview;
    QWidget* pnlCard;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // A picture handed over by the image browser: the path as the file system names it,
    // ending at the first zero byte.
    void PictureHandedOver(const QByteArray& data);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTypeBox();
    QWidget* buildImagePage();
    QWidget* buildColorPage();
    QWidget* buildPreview();
    void connectHandlers();
    QList<QRadioButton*> kindButtons() const;
    QList<QRadioButton*> placementButtons() const;
    QList<QRadioButton*> colourKindButtons() const;

    void rbTypeClick();
    void rbPlacementClick();
    void rbColorKindClick();
    void applyMode();
    void showColorRows();
    void bbtnReverseClick();
    void bbtnRotateClick();
    void bbtnColorDlgClick(int tag);
    void udAngleChange(int angle);
    void edAngleCommit();
    void bbtnImageClick();
    void takePicture(const QString& fileName);
    void pnlCardPaint(QPainter& canvas);
    bool rendersEmpty();

    std::unique_ptr<LocalMessageWindow> receiver_;
    TFileDD* dropTarget_ = nullptr;
    LoadingFlag loading_;
};
