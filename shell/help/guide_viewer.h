#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QSpinBox;

// The program's one window on its operation guide; every help request reuses it.
inline const QString GuideViewerWindow = QStringLiteral("PDFHelp");

// Shows the operation guide one whole page at a time. The pages turn with the buttons, the
// page number, Page Up and Page Down, the arrow keys, Space and the mouse wheel.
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

    QPushButton* btnContents = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QSpinBox* spnPage = nullptr;
    QLabel* lblPageCount = nullptr;
    QPdfView* pdfView = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool TurnByKey(int key);
    void ShowPageState();

    QPdfDocument* document_ = nullptr;
    int pendingWheel_ = 0;
};
