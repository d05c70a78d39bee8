/*
 * A fixed-size base dialog that the maintenance tools fill with lines of text, an optional
 * progress bar and a bottom button row, and that runs their work. runConversion drives a
 * conversion in order: the Yes/No question, the closing of other windows, a repaint, then, under
 * the wait cursor, the safety copy, the bar's range and the record walk, and finally the
 * completion message with OK. finish ends the other tools' runs from their outcome. progress_ is
 * shared state: addProgressBar sets it, and startProgress and advanceProgress do nothing while it
 * is null.
 */
#include "exchange/maintenance/maintenance_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/controls/named_component.h"
#include "common/data/data_module.h"
#include "platform/table/table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

TMaintenanceDialog::TMaintenanceDialog(QWidget* owner, const char* caption, HelpTopic helpContext,
                                       CloseSubWindowsStep closeSubWindows)
    : QDialog(owner), btnClose(named<QPushButton>("btnClose", this, "閉じる")),
      closeSubWindows_(std::move(closeSubWindows)), body_(new QVBoxLayout(this)) {
    setWindowTitle(QString::fromUtf8(caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setHelpContext(*this, helpContext);
    // SetFixedSize keeps the dialog at the layout's size hint, so the user cannot resize it.
    body_->setSizeConstraint(QLayout::SetFixedSize);
    connectHandler(btnClose, &QPushButton::clicked, this, &TMaintenanceDialog::btnCloseClick);
}

void TMaintenanceDialog::btnCloseClick() {
    reject();
}

void TMaintenanceDialog::addLines(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        body_->addWidget(new QLabel(QString::fromUtf8(line), this));
}

QProgressBar* TMaintenanceDialog::addProgressBar() {
    auto* bar = named<QProgressBar>("pgbarConvert", this);
    bar->setTextVisible(false);
    bar->setValue(0);
    body_->addWidget(bar);
    progress_ = bar;
    return bar;
}

void TMaintenanceDialog::startProgress(std::int64_t total) {
    if (!progress_)
        return;
    // QProgressBar takes an int range, so total is clamped. A negative total gives 0, and a total
    // above INT_MAX stops at INT_MAX. Steps past the maximum are then ignored by advanceProgress.
    progress_->setRange(0, static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX)));
    progress_->setValue(0);
}

// The run keeps the event loop waiting: the bar is drawn at once, but only when it has grown
// by a whole per cent, so a long run is not slowed down by drawing.
void TMaintenanceDialog::advanceProgress() {
    // With a total of 0 the maximum is 0, so this return also keeps percent() from dividing by
    // zero.
    if (!progress_ || progress_->value() >= progress_->maximum())
        return;
    const auto percent = [this] {
        return static_cast<std::int64_t>(progress_->value()) * 100 / progress_->maximum();
    };
    const std::int64_t before = percent();
    progress_->setValue(progress_->value() + 1);
    // For example, with a maximum of 250, a step from 2 to 3 takes the percentage from 0 to 1 and
    // repaints. A step from 0 to 1 stays at 0 and does not repaint.
    if (percent() != before)
        progress_->repaint();
}

Table* TMaintenanceDialog::openBookTable() {
    // The data module, its table pointer and an open table must all be present; otherwise the
    // answer is null.
    if (!DMZelmot215 || !DMZelmot215->AdrsTable || !DMZelmot215->AdrsTable->isOpen())
        return nullptr;
    return DMZelmot215->AdrsTable.get();
}

void TMaintenanceDialog::addButtons(QPushButton* action) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(action);
    row->addWidget(btnClose);
    body_->addLayout(row);
    action->setDefault(true);
}

int TMaintenanceDialog::tell(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, QString::fromUtf8(ProductTitle), flags);
}

bool TMaintenanceDialog::confirmRun(const char* question) {
    if (tell(QString::fromUtf8(question), MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return false;
    // Without a close step, the other windows count as closed.
    return !closeSubWindows_ || closeSubWindows_();
}

void TMaintenanceDialog::showRunning() {
    repaint();
}

bool TMaintenanceDialog::safetyCopied(bool copied) {
    if (!copied)
        tell(QString::fromUtf8(SafetyCopyFailedText), MessageBoxFlags::Stop);
    return copied;
}

void TMaintenanceDialog::finish(MaintenanceOutcome outcome, const char* completionText,
                                const char* failureText) {
    switch (outcome) {
    case MaintenanceOutcome::Done:
        tell(QString::fromUtf8(completionText), MessageBoxFlags::Information);
        accept();
        break;
    case MaintenanceOutcome::SafetyCopyFailed:
        // Shows the stop message without the failure's details and leaves the dialog open.
        safetyCopied(false);
        break;
    case MaintenanceOutcome::Failed:
        tell(QString::fromUtf8(failureText), MessageBoxFlags::Stop);
        break;
    }
}

void TMaintenanceDialog::runConversion(const ConversionRun& run) {
    if (!confirmRun(run.question))
        return;
    showRunning();
    std::int64_t total = 0;
    std::int64_t converted = 0;
    {
        // The scope restores the cursor before the completion message, and also on the early
        // return after a failed safety copy.
        const WaitCursor wait;
        if (!safetyCopied(run.makeSafetyCopy()))
            return;
        total = run.total();
        startProgress(total);
        converted = run.convert([this] { advanceProgress(); });
    }
    // Reached only after the walk returns. The message tells the records counted and the records
    // converted.
    tell(run.completionText(total, converted), MessageBoxFlags::Information);
    accept();
}
