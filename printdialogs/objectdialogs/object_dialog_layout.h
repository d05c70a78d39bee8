#pragma once

class QDialog;
class QLayout;
class QPushButton;
class QWidget;
class TPaintPanel;

// The side of the square client area of an object dialog's preview.
inline constexpr int PreviewClientSide = 240;

// What every object dialog has beside its pages.
struct ObjectDialogParts {
    TPaintPanel* pnlPreview;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// Lays out an object dialog: the pages on the left; on the right the preview (white, a single
// border, a square client area of PreviewSide), then BelowPreview when given, and "OK" (the
// default) and "キャンセル" at the bottom.
ObjectDialogParts layOutObjectDialog(QDialog& dialog, QWidget* pages,
                                     QLayout* belowPreview = nullptr,
                                     int previewSide = PreviewClientSide);
