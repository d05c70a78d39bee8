#pragma once

#include "printdialogs/paperformat/paper_chooser_core.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TPaintPanel;
struct TCustomFormatPage;

// "新規作成": the paper chooser of the address layout editor. The user picks a postcard or an
// envelope format for a new layout, or another paper for the open one, sees it scaled with its
// picture, pieces and default frames, and registers or deletes formats of their own. The user
// formats are written back when the chooser is destroyed, whichever button closed it.
class TNewLayoutDialog : public QDialog {
    Q_OBJECT

public:
    // The catalogue comes from exeFolder's Common/, the user formats from dataFolder.
    TNewLayoutDialog(QWidget* owner, const QString& exeFolder, const QString& dataFolder);
    ~TNewLayoutDialog() override;

    void SetChangeMode(bool change);
    void SetFormatIndex(std::int32_t index);
    void SetEnvelopeTarget(bool sender);
    int GetEnvelopeTarget() const;

    int GetFormatCount() const { return core_.Store().GetFormatCount(); }
    TPaperFormatRec GetFormatRecord(int index) const {
        return core_.Store().GetFormatRecord(index);
    }
    TPaperChooserCore::NameCheck CheckNewName(const QString& typed, std::uint8_t kind) const {
        return core_.CheckNewName(typed, kind);
    }
    void FillCustomNames(std::uint8_t kind, TNamedEntries& names) const {
        core_.Store().FillCustomNames(kind, names);
    }
    void FillFormatNames(int first, TNamedEntries& names) const {
        core_.Store().FillFormatNames(first, names, true);
    }
    std::optional<QImage> LoadPaperPicture(const TPaperFormatRec& format) const {
        return core_.LoadPaperPicture(format);
    }
    bool OnEnvelopePageForTest() const { return OnEnvelopePage(); }
    const TPaperPreview& Preview() const { return preview_; }
    bool HasPaperPicture() const { return picture_.has_value(); }

    // The chosen format, read by the editor on OK.
    TPaperFormatRec PaperFormat;
    TSheetRec Sheet;
    std::int32_t FormatIndex = 0;
    bool NoBarcode = false;
    std::uint8_t BarcodeSize = 0;

    QComboBox* cbxPaperKind;
    QStackedWidget* pgcPaper;
    QComboBox* cbxPstCategory;
    QListWidget* lbPostcard;
    QPushButton* bbtnPstAdd;
    QPushButton* bbtnPstDelete;
    QRadioButton* rbPostCardV;
    QRadioButton* rbPostCardH;
    QLabel* lblPostCardSheetSize;
    QLabel* lblPostCardSize;
    QLabel* lblPostCardNum;
    QComboBox* cbxEnvCategory;
    QListWidget* lbEnvelope;
    QPushButton* bbtnEnvAdd;
    QPushButton* bbtnEnvDelete;
    QRadioButton* rbEnvCardV;
    QRadioButton* rbEnvCardH;
    QRadioButton* rbEnvWordV;
    QRadioButton* rbEnvWordH;
    QRadioButton* rbEnvAdrs;
    QRadioButton* rbEnvSender;
    QLabel* lblEnvlopeSize;
    QFrame* pnlPreview;
    TPaintPanel* pnlCard;
    QLabel* pnlNoBarcode;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void SelectFormat();
    void cbxPaperKindChange();
    void cbxPstCategoryChange();
    void cbxEnvCategoryChange();
    void rbEnvCardHClick();
    void rbEnvCardVClick();
    void bbtnAddClick();
    void bbtnDeleteClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPostcardPage(QWidget* page);
    void buildEnvelopePage(QWidget* page);
    void FormCreate();
    bool OnEnvelopePage() const;
    void refillPostcards();
    void refillEnvelopes();
    void chooseCustom(std::int32_t id);
    void chooseCatalogue(std::int32_t index);
    void showDirection(const TPaperFormatRec& format, bool locked);
    void chooseBarcode();
    void UpdatePreview();
    void PaintCard(QPainter& canvas);
    void repaintOptions();
    TCustomFormatPage customPage();

    TPaperChooserCore core_;
    bool updating_ = false;
    bool postcardCustomExists_ = false;
    bool envelopeCustomExists_ = false;
    bool catalogueMissing_ = false;
    std::optional<QImage> picture_;
    QImage scaledPicture_;
    TPaperPreview preview_;
};
