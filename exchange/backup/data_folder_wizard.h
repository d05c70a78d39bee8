#pragma once

#include "common/app/help_context.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/copy_start.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <map>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;

// What the backup and the restore wizard share: three pages without tabs (folders,
// confirmation, result), the size panels of the confirmation page, the result list and the
// button row in which Close takes the place of Cancel once the copy has run.
class TDataFolderWizard : public QDialog {
    Q_OBJECT
public:
    QLabel* pnlNeedSize;
    QLabel* pnlFreeSize;
    QTreeWidget* lvResult;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QPushButton* btnClose;

    void reject() override;

protected:
    TDataFolderWizard(QWidget* owner, const QString& caption, HelpTopic helpContext);

    // The three pages; the derived wizard fills them and names the page control.
    QStackedWidget* pages() const { return pages_; }
    QVBoxLayout* folderPage() const { return folderPage_; }
    QVBoxLayout* confirmationPage() const { return confirmationPage_; }
    QVBoxLayout* resultPage() const { return resultPage_; }
    // Puts the wizard's action button (バックアップ, 復元) between Next and Cancel.
    void addActionButton(QPushButton* button);

    // A row "caption" + a sunken panel, for the confirmation page.
    QLabel* addPanelRow(QGridLayout* grid, int row, const char* caption, const char* panelName);
    // The line of the two sizes and the red note, which close the confirmation page.
    void addSizeRows(QGridLayout* grid, int firstRow);
    // A folder edit of at most 200 characters with the input method closed.
    QLineEdit* makeFolderEdit(const char* name);
    // A "参照" button with the folder picture.
    QPushButton* makeBrowseButton(const char* name);
    // Enter in the folder edit runs `keyPress`, the wizard's handler of that key.
    void handleEnterIn(QLineEdit* edit, std::function<void()> keyPress);
    // What Enter in a folder edit does: with a folder given, the focus moves on to `onward`,
    // the step after the folder; without one, to the edit's 参照 button. The folder chooser
    // opens by that button's own press only, so Enter alone never sends the user round between
    // the edit and the chooser.
    static void moveOnFromFolder(const QLineEdit* edit, QPushButton* browse, QWidget* onward);

    void showSizes(const QString& need, const QString& free);
    // The result page's first line: `done` after a copy of every item, `failed` when an item
    // was not copied or only in part, so that a failure is never reported as done.
    void addResultHeading(const char* done, const char* failed);
    // Shows the result page with the lines of the three groups in order and the heading that
    // fits them; only Close remains.
    void showResults(const ResultGroups& results, QPushButton* actionButton);
    static void putCaretAtEnd(QLineEdit* edit);
    // Whether the copy may start after the questions before it; short of space, the user is
    // led back to the folders.
    bool readyToCopy(CopyStart start);
    // A message of the wizard, centred over it, with the product title.
    static int askUser(QWidget* owner, const char* text, unsigned flags);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The height of the tallest page at the width the wizard lays its pages out with.
    int tallestPageHeight();

    QStackedWidget* pages_;
    QVBoxLayout* folderPage_;
    QVBoxLayout* confirmationPage_;
    QVBoxLayout* resultPage_;
    QHBoxLayout* buttons_;
    QLabel* resultHeading_ = nullptr;
    QString doneHeading_;
    QString failedHeading_;
    std::map<const QObject*, std::function<void()>> enterHandlers_;
};
