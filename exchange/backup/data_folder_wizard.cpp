/*
 * Builds the frame shared by the backup and restore wizards: a fixed-size dialog with a stack of
 * three pages above a button row, plus helpers the derived wizard calls to fill those pages. Enter
 * in a registered folder edit is caught by this dialog's event filter and sent to that edit's
 * handler. Once a copy has run, showResults moves to the last page and swaps Cancel for Close, and
 * reject follows that swap. Page heights are fixed at polish time, after the derived wizard has
 * filled the pages.
 */
#include "exchange/backup/data_folder_wizard.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/help_context.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/resource_glyphs.h"
#include "common/text/text_helpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int FolderEditMaxLength = 200;

// Each page is a plain widget owned by the stack, and the returned layout is the one the derived
// wizard fills. Pages are indexed in the order they are added (folders 0, confirmation 1, result
// 2), which showResults relies on.
QVBoxLayout* addPage(QStackedWidget* pages, const char* name) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    pages->addWidget(page);
    return new QVBoxLayout(page);
}

// The result list is flat and read-only: whole rows are selected, nothing is edited, and the
// headers can be neither clicked nor moved. The second column holds the mark and is centred, both
// in its header and in each item.
QTreeWidget* makeResultList(QWidget* parent) {
    auto* list = named<QTreeWidget>("lvResult", parent);
    list->setHeaderLabels({"ファイル", "成否", "要因"});
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft);
    list->setColumnWidth(0, 220);
    list->setColumnWidth(1, 39);
    list->setColumnWidth(2, 148);
    list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    return list;
}

} // namespace

// pnlNeedSize and pnlFreeSize stay null until addSizeRows is called. lvResult is made in the body
// because it is parented to the result page's widget, which the stack must already hold.
TDataFolderWizard::TDataFolderWizard(QWidget* owner, const QString& caption, HelpTopic helpContext)
    : QDialog(owner), pnlNeedSize(nullptr), pnlFreeSize(nullptr), lvResult(nullptr),
      btnPrior(named<QPushButton>("btnPrior", this, "< 戻る")),
      btnNext(named<QPushButton>("btnNext", this, "次へ >")),
      btnCancel(named<QPushButton>("btnCancel", this, "キャンセル")),
      btnClose(named<QPushButton>("btnClose", this, "閉じる")), pages_(new QStackedWidget(this)),
      folderPage_(addPage(pages_, "tabstDataPath")),
      confirmationPage_(addPage(pages_, "tabstConfirmation")),
      resultPage_(addPage(pages_, "tabstResult")), buttons_(new QHBoxLayout) {
    setWindowTitle(caption);
    setHelpContext(*this, helpContext);
    // Help is bound through setHelpContext, so the title bar's help button is taken away.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    lvResult = makeResultList(pages_->widget(2));
    buttons_->addStretch();
    buttons_->addWidget(btnPrior);
    buttons_->addWidget(btnNext);
    buttons_->addWidget(btnCancel);
    buttons_->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons_);
    // With SetFixedSize the dialog always takes its layout's size hint and cannot be resized by
    // hand. That is why every page must ask for the tallest page's height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The first page has no page before it. Close stays hidden until showResults, and isHidden on
    // it tells reject which page is showing.
    btnPrior->setEnabled(false);
    btnClose->hide();
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Escape cancels on the first two pages; on the result page it closes with OK, as the button
// in Cancel's place does.
void TDataFolderWizard::reject() {
    // Going through Close's click runs accept, so the dialog's result is Accepted, the same as
    // pressing the button.
    if (!btnClose->isHidden())
        btnClose->click();
    else
        QDialog::reject();
}

// The action button starts disabled and is placed just before Cancel, so the row reads Prior,
// Next, action, Cancel and, later, Close.
void TDataFolderWizard::addActionButton(QPushButton* button) {
    button->setEnabled(false);
    buttons_->insertWidget(buttons_->indexOf(btnCancel), button);
}

QLabel* TDataFolderWizard::addPanelRow(QGridLayout* grid, int row, const char* caption,
                                       const char* panelName) {
    // The panel spans columns 1 to 4 beside its caption in column 0, the same five columns that
    // the size rows span.
    auto* panel = named<QLabel>(panelName, grid->parentWidget());
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(320);
    grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
    grid->addWidget(panel, row, 1, 1, 4);
    return panel;
}

void TDataFolderWizard::addSizeRows(QGridLayout* grid, int firstRow) {
    pnlNeedSize = named<QLabel>("pnlNeedSize", grid->parentWidget());
    pnlFreeSize = named<QLabel>("pnlFreeSize", grid->parentWidget());
    // These use the same sunken frame as the panel rows, but are right-aligned for numbers and
    // narrower.
    for (QLabel* panel : {pnlNeedSize, pnlFreeSize}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->setMinimumWidth(110);
    }
    // Both sizes on one line, the "／" between them.
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel("必要なサイズ："));
    sizes->addWidget(pnlNeedSize);
    sizes->addWidget(new QLabel("KB"));
    sizes->addWidget(new QLabel("／"));
    sizes->addWidget(new QLabel("現在の空き容量："));
    sizes->addWidget(pnlFreeSize);
    sizes->addWidget(new QLabel("KB"));
    sizes->addStretch();
    // The sizes take row firstRow and the note takes firstRow + 1, both across all five columns,
    // so the caller must leave both rows free.
    grid->addLayout(sizes, firstRow, 0, 1, 5);
    auto* note =
        new QLabel("※必要サイズは環境によって誤差がでますので、目安として参考にしてください");
    note->setStyleSheet(QStringLiteral("color: red"));
    note->setWordWrap(true);
    grid->addWidget(note, firstRow + 1, 0, 1, 5);
    // The sizes close the confirmation page: the height a taller page gives it stays below
    // them, not between its lines.
    confirmationPage_->addStretch();
}

QLineEdit* TDataFolderWizard::makeFolderEdit(const char* name) {
    auto* edit = named<QLineEdit>(name, this);
    edit->setMaxLength(FolderEditMaxLength);
    setInputMethodOff(*edit);
    edit->setMinimumWidth(320);
    return edit;
}

QPushButton* TDataFolderWizard::makeBrowseButton(const char* name) {
    auto* button = named<QPushButton>(name, this, "参照");
    setGlyph(*button, QStringLiteral("FOLDER"));
    return button;
}

void TDataFolderWizard::handleEnterIn(QLineEdit* edit, std::function<void()> keyPress) {
    // There is one handler per edit, and a later call for the same edit replaces the earlier
    // handler.
    enterHandlers_[edit] = std::move(keyPress);
    edit->installEventFilter(this);
}

void TDataFolderWizard::moveOnFromFolder(const QLineEdit* edit, QPushButton* browse,
                                         QWidget* onward) {
    // Text made only of blanks counts as no folder. A null `onward` also sends the focus to the
    // browse button.
    if (TrimBlanks(edit->text()).isEmpty() || onward == nullptr)
        browse->setFocus();
    else
        focusAsByEnter(onward);
}

bool TDataFolderWizard::eventFilter(QObject* watched, QEvent* event) {
    // Enter is taken only for registered edits. Returning true keeps the key from reaching the
    // edit or the dialog's default button. Every other event goes on to QDialog.
    if (isEnterKeyPress(event)) {
        const auto handler = enterHandlers_.find(watched);
        if (handler != enterHandlers_.end()) {
            TZelmotApplication::RunReporting(handler->second);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDataFolderWizard::showSizes(const QString& need, const QString& free) {
    pnlNeedSize->setText(need);
    pnlFreeSize->setText(free);
}

void TDataFolderWizard::addResultHeading(const char* done, const char* failed) {
    doneHeading_ = QString::fromUtf8(done);
    failedHeading_ = QString::fromUtf8(failed);
    resultHeading_ = named<QLabel>("lblResult", this, done);
    resultPage_->addWidget(resultHeading_);
}

void TDataFolderWizard::showResults(const ResultGroups& results, QPushButton* actionButton) {
    // Without addResultHeading there is no heading, and only the list is refreshed.
    if (resultHeading_)
        resultHeading_->setText(AnyItemNotCopied(results) ? failedHeading_ : doneHeading_);
    // Clearing first means a second call shows only the new lines instead of adding them after the
    // old ones.
    lvResult->clear();
    for (const auto& group : results) {
        for (const ResultLine& line : group) {
            auto* item = new QTreeWidgetItem(
                lvResult, {line.text, ResultMark(line.code), ResultReason(line.code)});
            item->setTextAlignment(1, Qt::AlignCenter);
        }
    }
    // After the results are shown, neither going back nor copying again is possible. Index 2 is
    // the result page, by the order of addPage in the constructor.
    btnPrior->setEnabled(false);
    actionButton->setEnabled(false);
    btnClose->show();
    btnCancel->hide();
    pages_->setCurrentIndex(2);
    btnClose->setFocus();
}

bool TDataFolderWizard::readyToCopy(CopyStart start) {
    // Only a shortage of space moves the focus, to Prior, the way back to the folder page. Other
    // outcomes other than Go leave the focus where it is.
    if (start == CopyStart::NoSpace)
        btnPrior->setFocus();
    return start == CopyStart::Go;
}

void TDataFolderWizard::putCaretAtEnd(QLineEdit* edit) {
    edit->setFocus();
    // Passing false moves the caret to the end without selecting the text.
    edit->end(false);
}

// The pages are filled by the derived wizard after this constructor, so their heights are known
// first when the wizard is made ready to show. A page whose text wraps asks for its height at the
// wizard's width, which the page stack answers for the current page alone: every page gets the
// tallest one's height, so the wizard does not change its height from page to page.
bool TDataFolderWizard::event(QEvent* event) {
    if (event->type() == QEvent::Polish)
        pages_->setMinimumHeight(tallestPageHeight());
    return QDialog::event(event);
}

int TDataFolderWizard::tallestPageHeight() {
    // Activating the layout first gives the page stack its laid-out width; without that, the width
    // read next could be one from before layout.
    layout()->activate();
    const int width = pages_->width();
    int tallest = 0;
    for (int index = 0; index < pages_->count(); ++index) {
        const QWidget* page = pages_->widget(index);
        // A page whose height depends on its width, such as one with wrapping labels, is measured
        // at the stack's width. Any other page is measured by its size hint. Each page's minimum
        // is counted too, so no page is squeezed below it. For example, pages of 180, 240 and 200
        // yield 240.
        const int height =
            page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
        tallest = std::max({tallest, height, page->minimumSizeHint().height()});
    }
    return tallest;
}

int TDataFolderWizard::askUser(QWidget* owner, const char* text, unsigned flags) {
    return AppMessageBox(owner, QString::fromUtf8(text), QString::fromUtf8(ProductTitle), flags);
}
