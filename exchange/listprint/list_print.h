#pragma once

#include "exchange/listprint/list_print_job.h"
#include "exchange/listprint/list_print_preview_link.h"
#include "exchange/listprint/list_print_rows.h"
#include "exchange/listprint/list_print_rules.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TListPrintFormatPage;
class TListPrintInfoBox;
class TListPrintLineColorPage;
class TListPrintPreview;
class TPrinterInfo;
class TRecordRangeBox;
class TUpDownEdit;

// The table print window ("一覧表の印刷"): four pages chosen by buttons (the print order with
// its templates and the additional information, the format, the rules and colours, the range
// and the printer), the preview and the print. Modeless and single; the address-book window owns it
// and tells it about changed captions, columns and rows. What it decides lives in TListPrintRules
// and the print job.
class TListPrint : public QDialog, public TListPrintPreviewLink {
    Q_OBJECT
public:
    static constexpr const char* Caption = "一覧表の印刷";
    static constexpr const char* ProtectedMessage =
        "管理者モードでなければマイナンバー項目や  \r\n保護メモ項目などを印刷できません  ";
    static constexpr const char* PrintQuestion =
        "アドレス帳の一覧表を印刷します  \r\nよろしいですか？  ";
    static constexpr const char* DoneMessage = "一覧表の印刷が完了しました  ";
    // The record number follows.
    static constexpr const char* UndecryptableMessage =
        "保護された項目を復号できないため印刷を中止しました  \r\nレコード番号：";
    static constexpr const char* NothingFitsMessage =
        "用紙に1件分の行も収まりません  \r\n文字の大きさ・行数・余白を見直してください  ";
    static constexpr const char* PrintFailedMessage = "一覧表を印刷できませんでした  ";
    // Where the title and a template's name are stored, and their captions, as the question
    // about characters CP932 cannot hold names them.
    static constexpr const char* SettingsPlace = "一覧表印刷の設定";
    static constexpr const char* TitleCaption = "タイトル";
    static constexpr const char* TemplatePlace = "テンプレート";
    static constexpr const char* TemplateNameCaption = "テンプレート名";

    // The pages, in the order of their buttons.
    enum Page { Content, Format, LineColor, RangePrinter };
    // The window message that counts the records per page once an offset change has settled.
    static constexpr int WM_APP_OFFSETCHANGED = 0x8300;

    TListPrint(TListPrintRows& rows, QWidget* owner);
    ~TListPrint() override;

    QToolButton *sbtnContent, *sbtnFormat, *sbtnLineColor, *sbtnRangePrinter;
    QStackedWidget* pgctlListPrint;
    TListPrintInfoBox* infoBox;
    TListPrintFormatPage* formatPage;
    TListPrintLineColorPage* lineColorPage;

    QComboBox *cbxTemplateType, *cbxTemplateName, *cbxAlign;
    QToolButton *bbtnSaveTemplate, *bbtnDeleteTemplate;
    QListWidget *lbxDest, *lbxSrc;
    QToolButton *bbtnSet, *bbtnDelete, *bbtnAllDelete, *bbtnUp, *bbtnDown;
    TUpDownEdit* edtSize;
    QCheckBox* chkIgnoreTdfkn;
    QLabel *lblPrinterName, *lblPaperName, *lblOrientation, *lblRecordsPerPage, *lblSheets;
    QPushButton *bbtnPrinter, *btnSave, *btnPrint, *btnClose, *btnPreview;
    TRecordRangeBox* rangeBox;
    TUpDownEdit* edtCopies;
    QLabel* lblRecordCount;

    // Notifications of the address-book window.
    void UpdateKeywordNames();
    void UpdateProtectMemoNames();
    // Rebuilds an open preview with the controls as they stand.
    void RefreshPreview();
    void UpdateAddressListLayout();
    void UpdateDataCount();
    // The records of the chosen range counted again, with the pages, sheets and preview.
    void UpdateRecordCount();

    const TListPrintRules& rules() const { return rules_; }
    TListPrintLayout CollectLayout() const;
    void UpdatePageCounts();
    int RecordCount = 0;
    int RecordsPerPage = 0;
    int PageCount = 0;

    void sbtnPageChangeClick(Page Shown);
    Page shownPage() const;
    void cbxTemplateTypeClick();
    void cbxTemplateNameClick();
    void bbtnSaveTemplateClick();
    void bbtnDeleteTemplateClick();
    void bbtnSetClick();
    void bbtnDeleteClick();
    void bbtnAllDeleteClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void lbxDestClick();
    void udSizeChange(int value);
    void cbxAlignClick();
    void bbtnPrinterClick();
    void btnSaveClick();
    void btnPrintClick();
    void btnPreviewClick();
    TListPrintPreview* preview() const;

    TListPrintLayout PreviewLayout() const override { return CollectLayout(); }
    TListPrintSource PreviewSource(const TListPrintLayout& Layout) const override;
    void PreviewShown(bool Shown) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    QWidget* buildContentPage();
    QWidget* buildRangePrinterPage();
    void connectPages();
    void ShowSettings();
    void showPage(Page Shown);
    QToolButton* pageButtonOf(Page Shown) const;
    void WMAppOffsetChanged();
    void pageChanged(bool affectsCount);
    void connectHandlers();
    void LoadSettings();
    // False when the settings file or the printer choice could not be written.
    bool SaveSettings();
    void LoadWindowPosition();
    void SaveWindowPosition();
    void FillTemplateKinds();
    void FillTemplateNames();
    void ShowPrintOrder(int destRow, int srcItem = -1);
    void ShowItemSizeAndAlign();
    void UpdateButtons();
    void ShowPrinter();
    int destRow() const;
    void inform(const QString& text, unsigned flags);
    // The print question. Where the page does not hold every column, the question names them,
    // and No shows the first of them in the print order to change it.
    bool confirmPrint();
    // Asks about characters of a text typed on the first page that CP932 cannot hold, before it
    // is stored or printed; false when the user types it again, the character selected.
    bool confirmKeptText(QWidget* control, const char* caption, const QString& text,
                         const char* place);
    bool confirmKeptTitle();
    void showPrintOrderEntry(int row);
    bool dropOnPrintOrder(QEvent* event);
    bool enterMovesFocus(QObject* watched);

    TListPrintRows& rows_;
    TListPrintRules rules_;
    TListPrintLayout layout_;
    TListPrintRangeSettings range_;
    std::unique_ptr<TPrinterInfo> printer_;
    bool filling_ = false;
    QPointer<TListPrintPreview> ListPrintPreview;
};
