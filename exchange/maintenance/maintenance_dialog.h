#pragma once

#include "common/app/help_context.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/maintenance/maintenance_steps.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Table;

// What the four maintenance dialogs share: a fixed dialog with lines of text, the tool's
// button beside "閉じる" (Esc, Cancel), the question and the closing of every other window
// before a run, and its end: the completion message and OK, or the failure message with the
// dialog left open.
class TMaintenanceDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnClose;

    void btnCloseClick();

protected:
    TMaintenanceDialog(QWidget* owner, const char* caption, HelpTopic helpContext,
                       CloseSubWindowsStep closeSubWindows);

    QVBoxLayout* body() const { return body_; }
    void addLines(std::initializer_list<const char*> lines);
    // A progress bar named pgbarConvert, for the conversions.
    QProgressBar* addProgressBar();
    // The bar runs from 0 to total; each step advances it by one.
    void startProgress(std::int64_t total);
    void advanceProgress();
    // The open book's shared table, or null when no book is open.
    static Table* openBookTable();
    // The tool's button and "閉じる" in the row at the bottom.
    void addButtons(QPushButton* action);

    // The question (Yes/No, No preselected), then every other window closed: true to go on.
    bool confirmRun(const char* question);
    // The dialog repaints itself before the hourglass shows.
    void showRunning();
    int tell(const QString& text, unsigned flags);
    // A safety copy that failed stops the run; true when it was made.
    bool safetyCopied(bool copied);
    // The run of a conversion: after the question and the safety copy, the progress bar runs
    // over total() records while convert walks them; the completion message tells both counts
    // and the dialog closes with OK.
    struct ConversionRun {
        const char* question;
        std::function<bool()> makeSafetyCopy;
        std::function<std::int64_t()> total;
        std::function<std::int64_t(const std::function<void()>& step)> convert;
        std::function<QString(std::int64_t total, std::int64_t converted)> completionText;
    };
    void runConversion(const ConversionRun& run);
    // Completion closes with OK; a failure is told and the dialog stays open.
    void finish(MaintenanceOutcome outcome, const char* completionText, const char* failureText);

private:
    CloseSubWindowsStep closeSubWindows_;
    QVBoxLayout* body_;
    QProgressBar* progress_ = nullptr;
};
