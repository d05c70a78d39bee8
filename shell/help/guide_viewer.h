#pragma once

#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;

// The program's one window on its operation guide; every help request reuses it.
inline const QString GuideViewerWindow = QStringLiteral("PDFHelp");

// Shows the operation guide one page at a time.
class TGuideViewer : public QWidget {
    Q_OBJECT
public:
    TGuideViewer(const QString& fileName, const QString& title);

    // False when the guide could not be read and rendered.
    bool IsLoaded() const;
    // Brings the page (counted from 0; out of range gives the first page) into view.
    void ShowGuidePage(int page);
    // The page in view, counted from 0.
    int CurrentPage() const;
    int PageCount() const;

    QPdfView* pdfView = nullptr;

private:
    QPdfDocument* document_ = nullptr;
};
