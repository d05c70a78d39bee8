/*
 * Forms the shared base of the print-data open and save dialogs around a TPrintDataList. The
 * constructor creates the list, exposes its widgets through public fields, adds OK and Cancel, and
 * routes the list's selection changes to the subclass's lvFileSelectItem. SetKind must follow to
 * fill the list, and SetPaperKind can then replace the help context. listHeading and okCancelRow
 * build layouts the subclass places itself.
 */
#include "printdialogs/printdata/print_data_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/named_component.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "printdialogs/printdata/print_data_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TPrintDataDialog::TPrintDataDialog(QWidget* owner, const QString& caption)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      list_(new TPrintDataList(this)) {
    setWindowTitle(caption);
    // These fields point at the widgets the list created in this dialog; the list keeps them too.
    lvFile = list_->lvFile;
    sbtnDelete = list_->sbtnDelete;
    sbtnRename = list_->sbtnRename;
    pmnFile = list_->pmnFile;
    actDelete = list_->actDelete;
    actRename = list_->actRename;
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);
    // Assigned here but invoked only from the list's selectionChanged, which this constructor
    // never reaches, so the subclass's override is the one called.
    list_->OnSelect = [this](QTreeWidgetItem* item) { lvFileSelectItem(item); };
    connectHandler(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintDataDialog::SetKind(TPrintDataKind Kind) {
    // A kind without a help topic keeps whatever context the dialog already has.
    if (const std::optional<HelpTopic> context = printDataKindInfo(Kind).HelpContext)
        setHelpContext(*this, *context);
    list_->SetKind(Kind);
}

// Other paper kinds leave the help context as it is.
void TPrintDataDialog::SetPaperKind(TPaperKind Kind) {
    if (Kind == TPaperKind::Postcard)
        setHelpContext(*this, HelpTopic::PostcardFiles);
    else if (Kind == TPaperKind::Envelope)
        setHelpContext(*this, HelpTopic::EnvelopeFiles);
}

bool TPrintDataDialog::FilesChanged() const {
    return list_->FilesChanged;
}

QHBoxLayout* TPrintDataDialog::listHeading() {
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("保存ファイル一覧"), this));
    heading->addStretch();
    heading->addWidget(sbtnDelete);
    heading->addWidget(sbtnRename);
    return heading;
}

QHBoxLayout* TPrintDataDialog::okCancelRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    return buttons;
}
