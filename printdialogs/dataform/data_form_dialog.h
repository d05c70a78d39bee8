#pragma once

#include "printdialogs/dataform/data_form_dialog_rules.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "書式の設定": edits the text formatting of a print-data file's record (bytes 0-59). The
// print editors load it with SetDataForm, name the paper kind or the design mode, show it and
// on OK read it back with GetDataForm. It keeps nothing between uses.
class TDataFormDialog : public QDialog {
    Q_OBJECT

public:
    explicit TDataFormDialog(QWidget* owner = nullptr);

    void SetDataForm(const TDataFormRec& record);
    void GetDataForm(TDataFormRec& record) const;
    void SetPaperKind(TPaperKind kind);
    void SetDesignMode(bool designMode);

    QGroupBox* gbxConvert;
    QCheckBox* ckbConnect;
    QCheckBox* ckbTdfkn;
    QCheckBox* ckbChineseNumeral;
    QCheckBox* ckbVertNumeral;
    QGroupBox* gbxCorp;
    QRadioButton* rbNone;
    QRadioButton* rbOmittion;
    QRadioButton* rbFull;
    QGroupBox* gbxPosMark;
    QLabel* lblPosMark;
    QRadioButton* rbPosNone;
    QRadioButton* rbPosMark;
    QRadioButton* rbPosHyphen;
    QLabel* lblSendPosMark;
    QRadioButton* rbSendPosNone;
    QRadioButton* rbSendPosMark;
    QRadioButton* rbSendPosHyphen;
    QGroupBox* gbxHonor;
    QLabel* lblDefHonor;
    QLabel* lblCorpHonor;
    QLabel* lblPostHonor;
    QLabel* lblSenderHonor;
    QLineEdit* edDefHonor;
    QLineEdit* edCorpHonor;
    QLineEdit* edPostHonor;
    QLineEdit* edSenderHonor;
    QLabel* lblJointNote;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // OK: characters of the honorifics that CP932 cannot hold are asked about first.
    void btnOKClick();

private:
    void ckbConnectClick(QCheckBox* box);
    void rbNoneClick(QRadioButton* button);
    void buildLayout();
    void connectHandlers();
    void showEnabling();

    std::array<QCheckBox*, 4> checkBoxes() const;
    QList<QRadioButton*> corpButtons() const;
    QList<QRadioButton*> posMarkButtons() const;
    QList<QRadioButton*> sendPosMarkButtons() const;
    std::array<QLineEdit*, 4> honorEdits() const;

    TDataFormDialogRules rules_;
};
