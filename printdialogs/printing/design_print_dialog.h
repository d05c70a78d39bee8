#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QDialog>
#include <QPoint>

class QPushButton;
class TPrintOffsetCore;

// "文面印刷": one page printed a number of times — the fine offset, the copies, the printer and
// the limited-printer option, with a warning when the content would leave the printable area.
// Its values are remembered in [DESIGN PRINT] when the user prints.
class TDesignPrintDialog : public QDialog {
    Q_OBJECT

public:
    static inline const QString PrintQuestion =
        QStringLiteral("文面デザインを印刷します  \r\nよろしいですか？");

    explicit TDesignPrintDialog(QWidget* owner = nullptr);

    // The bounding rectangle of the design's objects (design pixels).
    void SetPrintArea(const TRect& Rect);
    QPoint GetOffset() const;
    bool GetLimitedPrinter() const;

    // The set-up dialog was confirmed; read whatever the dialog's result.
    bool PrinterChanged() const;

    TPrintOffsetCore* Core;
    QPushButton* btnPrint;
    QPushButton* btnCancel;

    void FormCreate();
    void btnPrintClick();

private:
    void LoadPrintSettings();
    void SavePrintSettings();
    void ShowSheetCount();
};
