/*
 * Declares the dialog that derives a user postcard or envelope format from a record in the
 * chooser's catalogue.
 */
#pragma once

#include "printdialogs/paperformat/paper_format_store.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TNewLayoutDialog;
class TPaintPanel;
class TUpDownEdit;

// "カスタム用紙の作成": a postcard or envelope format of the user's own, made from a catalogue
// record with a size and a name of its own. It lives inside the chooser's "登録" and reads the
// catalogue through that chooser.
class TCustomLayoutFormatDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCustomLayoutFormatDialog(TNewLayoutDialog* chooser);

    void SetBaseFormat(std::int32_t index);
    void SetCustomFormat(const TCustomFormatRec& record);
    TCustomFormatRec GetCustomFormat() const;

    // The format being edited; it starts as the base record and is changed by size edits.
    const TPaperFormatRec& WorkingFormat() const { return format_; }
    std::int32_t BaseIndex() const { return baseIndex_; }
    bool NoBarcode() const { return noBarcode_; }
    const TPaperPreview& Preview() const { return preview_; }

    // The widget pointers are set in the constructor, and the dialog owns the widgets through Qt
    // parenting.
    QStackedWidget* pgcBase;
    QListWidget* lbPostCard;
    QRadioButton* rbPostCardV;
    QRadioButton* rbPostCardH;
    QComboBox* cbxEnvCategory;
    QListWidget* lbEnvelope;
    QRadioButton* rbEnvCardV;
    QRadioButton* rbEnvCardH;
    QRadioButton* rbEnvWordV;
    QRadioButton* rbEnvWordH;
    QLineEdit* edName;
    TUpDownEdit* udPaperWidth;
    TUpDownEdit* udPaperHeight;
    QLineEdit* edPaperWidth;
    QLineEdit* edPaperHeight;
    QFrame* pnlPreview;
    TPaintPanel* pnlCard;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // ChooseBase returns without change while updating_ is set or no list entry is selected.
    void ChooseBase();
    void cbxEnvCategoryChange();
    void ApplySize();

    void done(int result) override;

private:
    void buildPostcardPage(QWidget* page);
    void buildEnvelopePage(QWidget* page);
    void showDirection();
    void ShowFormat();
    void UpdatePreview();
    void PaintCard(QPainter& canvas);
    void repaintOptions();

    // The chooser is also the dialog's Qt parent; it is read for records, names, name checks and
    // pictures.
    TNewLayoutDialog* chooser_;
    TPaperFormatRec format_;
    // Catalogue index of the base record; ChooseBase compares against it to skip a reselection.
    std::int32_t baseIndex_ = 0;
    bool noBarcode_ = false;
    // Set while SetBaseFormat fills the widgets, so their signals leave the base alone.
    bool updating_ = false;
    // The working format's picture at its own size; scaledPicture_ holds it resized to the preview
    // page.
    QImage picture_;
    QImage scaledPicture_;
    TPaperPreview preview_;
};
