#include "shell/help/guide_viewer.h"

#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>

TGuideViewer::TGuideViewer(const QString& fileName, const QString& title)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(GuideViewerWindow);
    setWindowTitle(title);
    document_ = new QPdfDocument(this);
    document_->load(fileName);

    pdfView = new QPdfView(this);
    pdfView->setObjectName("pdfView");
    pdfView->setDocument(document_);
    pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pdfView);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(qMin(720, screen.width()), qMin(900, screen.height()));
}

bool TGuideViewer::IsLoaded() const {
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

void TGuideViewer::ShowGuidePage(int page) {
    const int shown = page >= 0 && page < document_->pageCount() ? page : 0;
    pdfView->pageNavigator()->jump(shown, QPointF(), pdfView->pageNavigator()->currentZoom());
}

int TGuideViewer::CurrentPage() const {
    return pdfView->pageNavigator()->currentPage();
}

int TGuideViewer::PageCount() const {
    return document_->pageCount();
}
