#pragma once

#include "layoutobjects/paperformats/design_catalogue.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// "用紙の設定": the paper of a new design, or another paper for the open one, chosen from the
// design catalogue with a scaled outline of the page. There are no papers of the user's own.
class TNewDesignDialog : public QDialog {
    Q_OBJECT

public:
    TNewDesignDialog(QWidget* owner, const QString& exeFolder);

    void SetChangeMode(bool change);
    void SetFormatIndex(std::int32_t index);
    TDesignFormatRec GetFormat() const;

    std::int32_t FormatIndex = 0;

    QComboBox* cbxKind;
    QListWidget* lbFormat;
    QRadioButton* rbVert;
    QRadioButton* rbHorz;
    QLabel* lblSize;
    QFrame* pnlImage;
    QFrame* pnlCard;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void SelectFormat();
    void cbxKindChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadDesignFormats(const QString& exeFolder);
    void FillFormatNames();
    void UpdatePreview();

    std::vector<TDesignFormatRec> formats_;
    bool updating_ = false;
};
