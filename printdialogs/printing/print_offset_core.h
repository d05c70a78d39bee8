#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TUpDownEdit;

// The captions in which the two print dialogs differ.
struct TPrintCoreCaptions {
    QString OffsetFrame;
    QString CopyCaption;
    QString PrinterCaption;
    const char* OrientationName; // the component's name
    QString LimitedPrinter;
};

// What the address and design print dialogs share: the fine offset of the print position with
// its labels, the copies (the printer's copy count follows them), the printer with its set-up
// dialog, the limited-printer option, and the warning shown when the content would leave the
// printer's printable area. The dialog places the controls and counts the sheets.
class TPrintOffsetCore : public QObject {
    Q_OBJECT

public:
    TPrintOffsetCore(QWidget* dialog, const TPrintCoreCaptions& captions);

    // (horizontal, vertical) in 0.1 mm; positive right and down.
    QPoint GetOffset() const;
    void SetOffset(int positionX, int positionY);
    int Copies() const;
    // Shows the copies without telling the printer.
    void ShowCopies(int copies);
    // The printer's name, paper and orientation into the panels.
    void ShowPrinter();
    // The warning against the printer's printable area; hidden while PrintArea is empty.
    void CheckPrintArea();

    void scbVertChange();
    void scbHorzChange();
    void udCopyClick();
    void bbtnPrintersClick();

    QGroupBox* gbxOffset;
    QScrollBar* scbVert;
    QScrollBar* scbHorz;
    QLabel* lblVert;
    QLabel* lblOffsetV;
    QLabel* lblHorz;
    QLabel* lblOffsetH;
    QGroupBox* gbxCopy;
    TUpDownEdit* udCopy;
    QLineEdit* edCopy;
    QLabel* lblCopy;
    QLabel* lblRangeInfo;
    QGroupBox* gbxPrinter;
    QLabel* pnlPrinter;
    QLabel* pnlPaperSize;
    QLabel* pnlOrientation;
    QPushButton* bbtnPrinters;
    QCheckBox* ckbLimitedPrinter;
    QLabel* lblLimitedNote;

    TRect PrintArea;
    bool PrinterChanged = false;
    // The envelope's flap in 0.1 mm (nothing: no flap).
    std::function<int()> Flap;
    // After the copies changed, by the user or by the printer set-up.
    std::function<void()> OnCopiesChanged;
    // When the printer set-up was confirmed, before the panels show the printer: the caller
    // gives the printer the paper it prints on, so the panels and the check show that paper.
    std::function<void()> OnPrinterChosen;

private:
    QWidget* dialog_;
};
