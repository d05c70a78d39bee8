#pragma once

#include "printdialogs/paperformat/paper_chooser_core.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TPaintPanel;
struct TCustomFormatPage;
struct TSheetPage;

// "新規作成": the paper chooser of the label and business-card editor. The user picks a label
// sheet or a business-card sheet for a new layout, or another one for the open layout, chooses
// whether the pieces carry recipients or senders, sees the sheet scaled with its pieces and
// default frames, and registers or deletes sheets of their own. The user formats are written
// back when the window closes, whichever button closed it.
class TNewLabelDialog : public QDialog {
    Q_OBJECT

public:
    // The catalogue comes from exeFolder's Common/, the user formats from dataFolder.
    TNewLabelDialog(QWidget* owner, const QString& exeFolder, const QString& dataFolder);

    // Called once, first: PaperKinds::LabelSheet or PaperKinds::BusinessCard.
    void SetKind(std::uint8_t kind);
    void SetChangeMode(bool change);
    void SetFormatIndex(std::int32_t index);
    void SetPrintSender(bool sender);
    int GetPrintSender() const;
    int IsLandscapeFormat() const;

    // What the custom format dialog reads through the chooser that opened it.
    TPaperFormatRec GetFormatRecord(int index) const {
        return core_.Store().GetFormatRecord(index);
    }
    TSheetRec GetSheetRecord(int index) const { return core_.Store().GetSheetRecord(index); }
    void FillFormatNames(int first, TNamedEntries& names) const {
        core_.Store().FillFormatNames(first, names, false);
    }
    TNamedEntries CategoriesOf(std::uint8_t kind) const { return core_.Store().CategoriesOf(kind); }
    TPaperChooserCore::NameCheck CheckNewName(const QString& typed, std::uint8_t kind) const {
        return core_.CheckNewName(typed, kind);
    }
    const TPaperPreview& Preview() const { return preview_; }

    // The chosen format, read by the editor on OK.
    TPaperFormatRec PaperFormat;
    TSheetRec Sheet;
    std::int32_t FormatIndex = 0;
    bool NoBarcode = false;
    std::uint8_t BarcodeSize = 0;

    QStackedWidget* pgcLabel;
    QComboBox* cbxLblCategory;
    QListWidget* lbLabel;
    QRadioButton* rbLblV;
    QRadioButton* rbLblH;
    QRadioButton* rbLblAdrs;
    QRadioButton* rbLblSender;
    QPushButton* bbtnLblAdd;
    QPushButton* bbtnLblDelete;
    QComboBox* cbxCrdCategory;
    QListWidget* lbCard;
    QRadioButton* rbCrdV;
    QRadioButton* rbCrdH;
    QRadioButton* rbCrdWordV;
    QRadioButton* rbCrdWordH;
    QRadioButton* rbCrdAdrs;
    QRadioButton* rbCrdSender;
    QPushButton* bbtnCrdAdd;
    QPushButton* bbtnCrdDelete;
    QLabel* lblSheetSize;
    QLabel* lblLabelSize;
    QLabel* lblCount;
    QLabel* lblNum;
    QFrame* pnlImage;
    TPaintPanel* pnlCard;
    QLabel* pnlNoBarcode;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void SelectFormat();
    void CategoryChange(int tag);
    void bbtnAddClick();
    void bbtnDeleteClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls of one page; the label page is tag 0, the card page tag 1.
    struct Page {
        std::uint8_t kind;
        QComboBox* categories;
        QListWidget* papers;
        QRadioButton* upright;
        QRadioButton* lying;
        QRadioButton* verticalWriting;   // cards only
        QRadioButton* horizontalWriting; // cards only
        QRadioButton* recipient;
        QRadioButton* sender;
        QPushButton* add;
        QPushButton* remove;
        bool customExists = false;
    };

    void buildLabelPage(QWidget* widget);
    void buildCardPage(QWidget* widget);
    void finishPage(const TSheetPage& page, QPushButton* add, QPushButton* remove,
                    QRadioButton* recipient, QRadioButton* sender);
    void connectPage(Page& page, int tag);
    Page& shownPage();
    Page& pageOf(std::uint8_t kind);
    const Page& pageOf(std::uint8_t kind) const;
    void ReadCustomFormats();
    void refillPapers(Page& page);
    void showDirection(Page& page, bool locked);
    void unlockDirection(Page& page);
    void chooseBarcode(bool custom);
    bool isCustomFormat(std::int32_t index) const;
    TCustomFormatPage customPage();
    void UpdatePreview();
    void PaintCard(QPainter& canvas);
    void repaintOptions();
    void writeCustomFormats();

    TPaperChooserCore core_;
    std::array<Page, 2> pages_;
    std::uint8_t kind_ = PaperKinds::LabelSheet;
    bool updating_ = false;
    bool catalogueMissing_ = false;
    TPaperPreview preview_;
};
