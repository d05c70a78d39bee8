#pragma once

#include "common/controls/loading_guard.h"
#include "common/controls/page_memory.h"
#include "common/data/sender_record.h"
#include "layoutobjects/printdata/data_form_rec.h"
#include "printdialogs/objectdialogs/font_controls.h"
#include "printdialogs/objectdialogs/sender_list_source.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QRadioButton;
class QTabWidget;
class TFramePage;
class TPaintPanel;
class TSenderRect;

// "差出人情報の表示設定": which sender the sender block shows, its writing direction, font and
// frame, edited on a working copy filled from the sender record as it will be printed. The
// designer takes the copy back on OK; Cancel changes nothing.
class TSenderSettingDialog : public QDialog {
public:
    // The senders offered are the address-book window's (offeredSenderList()).
    explicit TSenderSettingDialog(QWidget* owner = nullptr);
    TSenderSettingDialog(TSenderListSource& senders, QWidget* owner = nullptr);
    ~TSenderSettingDialog() override;

    // The working copy takes the block's settings and stands fitted and centred in the preview.
    void LoadFrame(const TSenderRect& block);
    void SetPageExtent(std::int32_t extent);

    std::unique_ptr<TSenderRect> SenderBlock;
    TDataFormRec DataForm;

    QComboBox* cbxSender;
    QRadioButton* rbVertical;
    QRadioButton* rbHorizontal;
    QTabWidget* pgcSetting;
    TPaintPanel* pnlPreview;
    TFramePage* framePage;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFontPage();
    void connectHandlers();
    void showFontSettings();
    void FillPreview();

    void cbxSenderClick();
    void rbDirectionClick(QRadioButton* button);
    void lbFontsClick();
    void ckbStyleClick();
    void bbtnFontColorClick();
    void pgcSettingChange();
    void pnlPreviewPaint(QPainter& canvas);

    // The chosen sender's record, read once when the sender is chosen; none without one.
    std::optional<TSenderRecord> sender_;
    FontControls fontControls_;
    LoadingFlag loading_;
    PageMemory pageMemory_;
};
