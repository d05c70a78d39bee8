/*
 * Shows a PDF guide in a single window that turns one whole page at a time, each page fitted to
 * the view. The constructor loads the document and builds a bar with contents, previous and next
 * buttons and a page spin box. Key presses and wheel turns on the view go through
 * TGuideViewerRules to find the page to show. Every page change goes through ShowGuidePage, and
 * ShowPageState then sets the spin box and buttons from the navigator's current page; the
 * navigator's currentPageChanged signal also triggers it.
 */
#include "shell/help/guide_viewer.h"

#include "common/app/handler_connector.h"
#include "shell/help/guide_viewer_rules.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The contents follow the cover page.
constexpr int ContentsPage = 1;

QPushButton* pageButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The keys turn the pages wherever the focus is; the buttons never keep it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TGuideViewer::TGuideViewer(const QString& fileName, const QString& title)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(GuideViewerWindow);
    setWindowTitle(title);
    // The window owns the document; a file that fails to load is not reported here but through
    // IsLoaded.
    document_ = new QPdfDocument(this);
    document_->load(fileName);

    btnContents = pageButton("btnContents", "目次", this);
    btnPrior = pageButton("btnPrior", "◀ 前のページ", this);
    btnNext = pageButton("btnNext", "次のページ ▶", this);
    spnPage = new QSpinBox(this);
    spnPage->setObjectName("spnPage");
    spnPage->setPrefix("ページ ");
    // The range stays at least 1 to 1, since an unread document has no pages; the spin box counts
    // from 1 while the navigator counts from 0.
    spnPage->setRange(1, std::max(document_->pageCount(), 1));
    // With keyboard tracking off, a typed number turns the page only when the entry is finished,
    // not at each digit.
    spnPage->setKeyboardTracking(false);
    lblPageCount = new QLabel(this);
    lblPageCount->setObjectName("lblPageCount");
    lblPageCount->setText(QStringLiteral("/ %1").arg(document_->pageCount()));

    pdfView = new QPdfView(this);
    pdfView->setObjectName("pdfView");
    pdfView->setDocument(document_);
    pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
    pdfView->setFocusPolicy(Qt::StrongFocus);
    // Both the view and its viewport are filtered: key presses come to the view and wheel turns to
    // the viewport, and both are taken before the view would scroll.
    pdfView->installEventFilter(this);
    pdfView->viewport()->installEventFilter(this);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(btnContents);
    bar->addSpacing(12);
    bar->addWidget(btnPrior);
    bar->addWidget(btnNext);
    bar->addSpacing(12);
    bar->addWidget(spnPage);
    bar->addWidget(lblPageCount);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(pdfView, 1);

    connectHandler(btnContents, &QPushButton::clicked, this,
                   [this] { ShowGuidePage(ContentsPage); });
    // The buttons use the same rules as Page Up and Page Down, so they stop at the first and last
    // page alike.
    connectHandler(btnPrior, &QPushButton::clicked, this, [this] { TurnByKey(Qt::Key_PageUp); });
    connectHandler(btnNext, &QPushButton::clicked, this, [this] { TurnByKey(Qt::Key_PageDown); });
    // A value that is already the page in view is skipped.
    connectHandler(spnPage, &QSpinBox::valueChanged, this, [this](int shown) {
        if (shown - 1 != CurrentPage())
            ShowGuidePage(shown - 1);
    });
    connectHandler(pdfView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
                   &TGuideViewer::ShowPageState);

    // The window opens 720 by 940 pixels, shrunk to the primary screen's free area where that is
    // smaller.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(qMin(720, screen.width()), qMin(940, screen.height()));
    ShowPageState();
}

bool TGuideViewer::IsLoaded() const {
    // Both a ready status and at least one page are needed; an empty document counts as not
    // loaded.
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

void TGuideViewer::ShowGuidePage(int page) {
    // Out of range falls back to the first page: with 12 pages, both 12 and -1 show page 0.
    const int shown = page >= 0 && page < document_->pageCount() ? page : 0;
    // The jump goes to the page's top-left corner and keeps the current zoom.
    pdfView->pageNavigator()->jump(shown, QPointF(), pdfView->pageNavigator()->currentZoom());
    // The controls are refreshed here directly as well as through currentPageChanged.
    ShowPageState();
}

int TGuideViewer::CurrentPage() const {
    return pdfView->pageNavigator()->currentPage();
}

int TGuideViewer::PageCount() const {
    return document_->pageCount();
}

bool TGuideViewer::TurnByKey(int key) {
    // A key the rules do not know returns false so the caller can pass it on; a known key at the
    // first or last page returns true without turning.
    const std::optional<int> page =
        TGuideViewerRules::PageAfterKey(key, CurrentPage(), PageCount());
    if (!page)
        return false;
    if (*page != CurrentPage())
        ShowGuidePage(*page);
    return true;
}

void TGuideViewer::ShowPageState() {
    const int page = CurrentPage();
    // Signals are blocked so that setting the value does not come back through valueChanged as a
    // page request.
    const QSignalBlocker quiet(spnPage);
    spnPage->setValue(page + 1);
    // Previous is off on page 0 and Next on the last page: with 5 pages, page 4 disables Next
    // because 4 + 1 is not below 5.
    btnPrior->setEnabled(page > 0);
    btnNext->setEnabled(page + 1 < PageCount());
}

bool TGuideViewer::eventFilter(QObject* watched, QEvent* event) {
    // A key press is consumed only when it is a page key; other keys go on to the view.
    if (event->type() == QEvent::KeyPress)
        return TurnByKey(static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::Wheel) {
        // Only the vertical part of the wheel counts; pendingWheel_ carries leftover eighths of a
        // degree from one event to the next.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int page =
            TGuideViewerRules::PageAfterWheel(delta, pendingWheel_, CurrentPage(), PageCount());
        if (page != CurrentPage())
            ShowGuidePage(page);
        // Every wheel event is consumed, so the view never scrolls within a page.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TGuideViewer::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window itself, not the view, turn pages too; unknown keys get the
    // default handling.
    if (!TurnByKey(event->key()))
        QWidget::keyPressEvent(event);
}

void TGuideViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The view takes the focus when the window shows, so the page keys work at once.
    pdfView->setFocus();
}
