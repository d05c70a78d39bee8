/*
 * Builds the parts every object dialog shares: a white preview panel, and OK and Cancel buttons
 * wired to accept and reject. The pages go on the left and the right column stacks preview,
 * optional extra layout and buttons. The dialog is sized to its layout. The widgets are children
 * of the dialog, and the returned struct only points at them.
 */
#include "printdialogs/objectdialogs/object_dialog_layout.h"

#include "common/controls/named_component.h"
#include "common/controls/paint_panel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ObjectDialogParts layOutObjectDialog(QDialog& dialog, QWidget* pages, QLayout* belowPreview,
                                     int previewSide) {
    ObjectDialogParts parts{};
    parts.pnlPreview = named<TPaintPanel>("pnlPreview", &dialog);
    parts.pnlPreview->SetColor(Qt::white);
    parts.pnlPreview->SetBevelOuter(TPanelBevel::bvNone);
    parts.pnlPreview->SetBorderWidth(1);
    // The 2 extra pixels hold the one-pixel border on each side, leaving a previewSide square for
    // the client area.
    parts.pnlPreview->setFixedSize(previewSide + 2, previewSide + 2);
    parts.btnOK = named<QPushButton>("btnOK", &dialog, QStringLiteral("OK"));
    parts.btnCancel = named<QPushButton>("btnCancel", &dialog, QStringLiteral("キャンセル"));
    parts.btnOK->setDefault(true);
    QObject::connect(parts.btnOK, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(parts.btnCancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(parts.pnlPreview);
    // belowPreview is optional; when given, the right column takes it over just under the preview.
    if (belowPreview)
        right->addLayout(belowPreview);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.btnOK);
    buttons->addWidget(parts.btnCancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(&dialog);
    // Stretch factor 1 gives any spare width to the pages rather than the right column.
    layout->addWidget(pages, 1);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return parts;
}
