/*
 * Every widget is a public pointer grouped by tab page, and private helpers return the same
 * pointers as fixed-order lists for index-based loops. rules_ keeps the state that decides
 * enabling, and loading_ marks changes made by code rather than the user. pageMemory_ carries the
 * chosen tab from done back into the next constructor.
 */
#pragma once

#include "common/controls/loading_guard.h"
#include "common/controls/page_memory.h"
#include "printdialogs/dataform/layout_detail_dialog_rules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TExTrackBar;

// "フォント・配置の詳細設定": how the address and sender items of a print editor are sized and
// arranged (bytes 60-100 of the document's record) and which individually placed items are
// shown. The editors set it up, show it and on OK read it back item by item; only the page
// shown last outlasts it, in the settings file.
class TLayoutDetailDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLayoutDetailDialog(QWidget* owner = nullptr);

    // These change only enabling and, for SetIndividualLayout, ckbAuto; values loaded by SetDetail
    // stay as they are whatever order the calls come in.
    void SetPaperKind(TPaperKind kind);
    void SetIndividualLayout(bool individual);
    void SetPrintTarget(TPrintTarget target);
    void SetDesignMode(bool designMode);
    // Covers sizes, ratios, alignment, joint, company break and character spacing; the item boxes
    // go through the Show accessors below.
    void SetDetail(const TDataFormRec& record);
    void GetDetail(TDataFormRec& record) const;

    // The individual-layout flag the dialog ends with: 0 automatic, 1 placed individually.
    std::uint8_t IndividualLayout() const { return rules_.individualLayout(); }

    bool GetShowPos() const;
    void SetShowPos(bool shown);
    // index goes through the rules' addressBox mapping, and for additions through additionBox,
    // before a box is picked.
    bool GetShowAddress(int index) const;
    void SetShowAddress(int index, bool shown);
    bool GetShowName() const;
    void SetShowName(bool shown);
    bool GetShowCorp() const;
    void SetShowCorp(bool shown);
    bool GetShowDptmnt() const;
    void SetShowDptmnt(bool shown);
    bool GetShowPost() const;
    void SetShowPost(bool shown);
    bool GetShowSenderPos() const;
    void SetShowSenderPos(bool shown);
    bool GetShowSenderAddress(int index) const;
    void SetShowSenderAddress(int index, bool shown);
    bool GetShowSenderName() const;
    void SetShowSenderName(bool shown);
    bool GetShowSenderCorp() const;
    void SetShowSenderCorp(bool shown);
    bool GetShowSenderDptmnt() const;
    void SetShowSenderDptmnt(bool shown);
    bool GetShowSenderPost() const;
    void SetShowSenderPost(bool shown);
    bool GetShowSenderAddition(int index) const;
    void SetShowSenderAddition(int index, bool shown);

    // Created by the build methods during construction and owned by their Qt parents, so they stay
    // valid for the dialog's lifetime.
    QTabWidget* pgcDetail;
    // Page 0, "自動レイアウト".
    QCheckBox* ckbAuto;
    QGroupBox* gbxItems;
    QLabel* lblItemRecipient;
    QCheckBox* ckbPos;
    QCheckBox* ckbAddress1;
    QCheckBox* ckbAddress2;
    QCheckBox* ckbAddress3;
    QCheckBox* ckbName;
    QCheckBox* ckbCorp;
    QCheckBox* ckbDptmnt;
    QCheckBox* ckbPost;
    QLabel* lblItemSender;
    QCheckBox* ckbS_Pos;
    QCheckBox* ckbS_Address1;
    QCheckBox* ckbS_Address2;
    QCheckBox* ckbS_Address3;
    QCheckBox* ckbS_Name;
    QCheckBox* ckbS_Corp;
    QCheckBox* ckbS_Dptmnt;
    QCheckBox* ckbS_Post;
    QCheckBox* ckbAddition1;
    QCheckBox* ckbAddition2;
    QCheckBox* ckbAddition3;
    QCheckBox* ckbAddition4;
    // Page 1, "フォント".
    QGroupBox* gbxSize;
    QLabel* lblSizeRecipient;
    QLabel* lblName;
    TExTrackBar* tbrName;
    QLabel* lblAddress;
    TExTrackBar* tbrAddress;
    QLabel* lblAddition;
    TExTrackBar* tbrAddition;
    QLabel* lblSizeSender;
    QLabel* lblSendName;
    TExTrackBar* tbrSendName;
    QLabel* lblSendAddress;
    TExTrackBar* tbrSendAddress;
    QLabel* lblSendAddition;
    TExTrackBar* tbrSendAddition;
    QGroupBox* gbxRatio;
    QLineEdit* edNameRatio;
    QLabel* lblNameRatio;
    QComboBox* cbxCorpRatio;
    QLabel* lblCorpRatio;
    QComboBox* cbxDptmntRatio;
    QLabel* lblDptmntRatio;
    QComboBox* cbxPostRatio;
    QLabel* lblPostRatio;
    // Page 2, "配置".
    QGroupBox* gbxAlign;
    QLabel* lblAlignRecipient;
    QRadioButton* rbEqual;
    QRadioButton* rbLeft;
    QRadioButton* rbRight;
    QRadioButton* rbCenter;
    QLabel* lblAlignSender;
    QRadioButton* rbS_Equal;
    QRadioButton* rbS_Left;
    QRadioButton* rbS_Right;
    QRadioButton* rbS_Center;
    QGroupBox* gbxJoint;
    QRadioButton* rbParallel;
    QRadioButton* rbSeries;
    QGroupBox* gbxCorpBreak;
    QCheckBox* ckbCorpBreak;
    QGroupBox* gbxCharSpace;
    QCheckBox* ckbCharSpace;

    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Overridden so the current page is saved however the dialog closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One size row; rows_ keeps all four widgets so showEnabling can switch the 小 and 大 labels
    // along with the slider.
    struct SliderRow {
        QLabel* caption;
        TExTrackBar* slider;
        QLabel* small;
        QLabel* large;
    };

    void ckbAutoClick();
    void ckbPosClick(QCheckBox* box);
    void rbEqualClick(QRadioButton* button);
    void tbrNameMouseDown(TExTrackBar* slider, QPoint position);
    void pgcDetailChange();

    QWidget* buildItemPage();
    QWidget* buildFontPage();
    QWidget* buildPlacementPage();
    SliderRow addSliderRow(QGridLayout* grid, int row, const char* name, const char* label,
                           const QString& caption);
    void connectHandlers();
    void showEnabling();

    std::array<QCheckBox*, 8> recipientItems() const;
    std::array<QCheckBox*, 12> senderItems() const;
    std::array<TExTrackBar*, 6> sliders() const;
    std::array<QComboBox*, 3> ratioLists() const;
    QList<QRadioButton*> alignButtons() const;
    QList<QRadioButton*> sendAlignButtons() const;

    // Holds the state behind enabling and IndividualLayout; showEnabling reads enabling only from
    // here.
    TLayoutDetailDialogRules rules_;
    // Raised by LoadingGuard while code sets ckbAuto, so ckbAutoClick skips the rules.
    LoadingFlag loading_;
    PageMemory pageMemory_;
    // Filled in buildFontPage: recipient rows 0 to 2, sender rows 3 to 5.
    std::array<SliderRow, 6> rows_{};
};
