/*
 * Asks for the title to save under, with the documents of the same kind listed below it for
 * picking. Choosing an entry copies its title into the edit. On OK, done asks MayClose, which runs
 * the typed title through TPrintDataTitleRules::DecideSave with a check for the file on disk. The
 * dialog closes only for a new title or a confirmed overwrite.
 */
#include "printdialogs/printdata/print_data_save_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/named_component.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/printdata/print_data_list.h"
#include "printdialogs/printdata/print_data_title_rules.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TPrintDataSaveDialog::TPrintDataSaveDialog(QWidget* owner)
    : TPrintDataDialog(owner, QStringLiteral("名前を付けて保存")) {
    edTitle = named<QLineEdit>("edTitle", this);
    // The same byte bound that TPrintDataTitleRules::CutTitle applies to renamed titles.
    limitAnsiBytes(*edTitle, TPrintDataTitleRules::MaxTitleBytes);
    // Titles are Japanese text: the input method stays on.
    edTitle->setAttribute(Qt::WA_InputMethodEnabled, true);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("タイトル："), this));
    title->addWidget(edTitle, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(listHeading());
    layout->addWidget(lvFile);
    layout->addLayout(okCancelRow());
    setFixedSize(404, 268);

    focusOnEnter(edTitle, [this] { return btnOK; });
}

void TPrintDataSaveDialog::SetCurrentName(const QString& Title) {
    // true: only the first entry with that title is selected.
    list_->SetCurrentName(Title, true);
    edTitle->end(false);
}

QString TPrintDataSaveDialog::GetTitle() const {
    // Trimmed the same way DecideSave trims, so the title that is saved is the one that was
    // checked.
    return edTitle->text().trimmed();
}

void TPrintDataSaveDialog::lvFileSelectItem(QTreeWidgetItem* item) {
    // With nothing selected, the typed text is kept.
    if (item != nullptr)
        edTitle->setText(item->text(0));
}

bool TPrintDataSaveDialog::MayClose() {
    // Looks the trimmed title up on disk, so letter case counts as the file system counts it.
    const auto exists = [this](const QString& title) {
        return QFileInfo::exists(list_->PathOf(title));
    };
    switch (TPrintDataTitleRules::DecideSave(edTitle->text(), exists)) {
    // A blank title, or one of spaces only, gets no message and the dialog stays open.
    case TPrintDataTitleRules::Save::StayQuietly:
        return false;
    case TPrintDataTitleRules::Save::Forbidden:
        AppMessageBox(this, TPrintDataTitleRules::ForbiddenCharacterMessage(),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
        edTitle->end(false);
        edTitle->setFocus();
        return false;
    case TPrintDataTitleRules::Save::AskOverwrite:
        // Any answer other than No lets the dialog close and overwrite the file.
        return AppMessageBox(this, TPrintDataTitleRules::OverwriteQuestion,
                             QString::fromUtf8(ProductTitle),
                             MessageBoxFlags::YesNo) != MessageBoxResult::No;
    case TPrintDataTitleRules::Save::Save:
        return true;
    }
    // Reached only by a value outside the enum.
    return false;
}

void TPrintDataSaveDialog::done(int result) {
    // Cancel always closes; OK closes only when MayClose allows it.
    if (result == QDialog::Accepted && !MayClose())
        return;
    QDialog::done(result);
}
