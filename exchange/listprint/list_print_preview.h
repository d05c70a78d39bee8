#pragma once

#include "exchange/listprint/list_print_preview_link.h"
#include "exchange/listprint/list_print_preview_page.h"

#include <QPoint>
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolButton;

// The table print preview ("印刷プレビュー"): the pages as the printer will put them out, one
// at a time, at eight zoom steps, with a hand that drags the page around. The table print
// window owns it and rebuilds it on every change of its controls.
class TListPrintPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "印刷プレビュー";
    static constexpr const char* Section = "LIST PRINT PREVIEW";

    TListPrintPreview(TListPrintPreviewLink& link, QWidget* owner);
    ~TListPrintPreview() override;

    // Reads everything anew and goes back to page 1 with both scroll bars at 0.
    void Rebuild();

    const TListPrintPreviewPage& page() const { return page_; }
    int appliedZoom() const { return appliedZoom_; }
    void chooseZoom(int index);
    void movePage(int page);

    QToolButton *sbtnFirst, *sbtnPrior, *sbtnNext, *sbtnLast;
    QLabel *lblNowPage, *lblTotalPage;
    QComboBox* cbxZoom;
    QPushButton* btnClose;
    QScrollArea* sbxPreview;
    QWidget* pnlImage;
    QStatusBar* stbarInfo;
    QLabel* lblZoomInfo;
    QLabel* lblColumnFit; // the columns the page does not hold whole

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void LoadWindowSettings();
    void SaveWindowSettings();
    void RenderPage();
    void UpdateNavigation();
    void ApplyZoom();
    void ResetScrollBars();
    bool dragPage(QEvent* event);
    bool scrollByKey(QEvent* event);
    void showZoomMenu(const QPoint& globalPos);

    TListPrintPreviewLink& link_;
    TListPrintPreviewPage page_;
    int currentPage_ = 0;
    int appliedZoom_ = -1;
    bool shown_ = false;
    QPoint grab_;
};
