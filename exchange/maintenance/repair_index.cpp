/*
 * Index repair dialog: the user keeps the address-book box, the sender box or both checked, picks
 * one book in the list, confirms, and Rules.Repair runs under a wait cursor before finish reports
 * the outcome. FormCreate fills the list from Rules once all widgets exist. Each check-box click
 * goes through updateControls, which recolours the captions, greys the list along with its box and
 * allows Repair only while a box is checked. Enter in the list or a box is caught by eventFilter
 * and moves the focus on.
 */
#include "exchange/maintenance/repair_index.h"

#include "common/app/app_message_box.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/named_component.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic RepairHelpContext = HelpTopic::RepairAndConvert;

// The check boxes show their caption in blue while checked.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

TRepairIndex::TRepairIndex(QWidget* owner, CloseSubWindowsStep closeSubWindows)
    : TMaintenanceDialog(owner, "インデックス修復", RepairHelpContext, std::move(closeSubWindows)),
      chkAdrs(named<QCheckBox>("chkAdrs", this, "アドレス帳データ：")),
      lvAdrs(named<QListWidget>("lvAdrs", this)),
      chkSender(named<QCheckBox>("chkSender", this, "差出人データ")),
      btnRepair(named<QPushButton>("btnRepair", this, "修復")), Rules(programState()) {
    setObjectName(QStringLiteral("RepairIndex"));
    addLines({"インデックスが破損したり古くなったりしたデータの修復を行います",
              "開かれている画面はすべて閉じて作業を行います",
              "修復対象データは 「backup.rep」 というフォルダー下にバックアップが作成されます"});
    auto* warning = new QLabel(QStringLiteral("※問題のないデータに対しては処理しないでください"));
    setTextColor(warning, Qt::red);
    body()->addWidget(warning);
    body()->addWidget(chkAdrs);
    lvAdrs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAdrs->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAdrs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body()->addWidget(lvAdrs);
    body()->addWidget(chkSender);
    addButtons(btnRepair);
    // Only these three get the filter, so only they turn Enter into a focus move; other widgets
    // keep their usual Enter handling.
    for (QWidget* widget : {static_cast<QWidget*>(lvAdrs), static_cast<QWidget*>(chkAdrs),
                            static_cast<QWidget*>(chkSender)})
        widget->installEventFilter(this);
    connectHandler(chkAdrs, &QCheckBox::clicked, this, &TRepairIndex::chkAdrsClick);
    connectHandler(chkSender, &QCheckBox::clicked, this, &TRepairIndex::chkSenderClick);
    connectHandler(btnRepair, &QPushButton::clicked, this, &TRepairIndex::btnRepairClick);
    // Called last because it fills lvAdrs and calls updateControls, which need every widget built.
    FormCreate();
}

void TRepairIndex::FormCreate() {
    // Rows follow BookNames order, the same order OpenBookRow counts in, so its row index lands on
    // the right item.
    for (const QString& name : Rules.BookNames())
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), name, lvAdrs);
    // The open book's row gets the focus; nothing is selected until the user chooses.
    if (const int row = Rules.OpenBookRow(); row >= 0)
        lvAdrs->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    // setChecked does not emit clicked, so updateControls is called directly to apply colours and
    // enabled states.
    chkAdrs->setChecked(true);
    chkSender->setChecked(true);
    updateControls();
}

void TRepairIndex::chkAdrsClick() {
    updateControls();
}

void TRepairIndex::chkSenderClick() {
    updateControls();
}

void TRepairIndex::showCheckState(QCheckBox* box) {
    // An unchecked box takes the dialog's own text colour, undoing the blue.
    setTextColor(box, box->isChecked() ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
}

void TRepairIndex::updateControls() {
    showCheckState(chkAdrs);
    showCheckState(chkSender);
    lvAdrs->setEnabled(chkAdrs->isChecked());
    // The list's background uses the dialog's Base colour while usable and its Button colour while
    // disabled, so the greyed state shows.
    QPalette palette = lvAdrs->palette();
    palette.setColor(QPalette::Base, this->palette().color(
                                         chkAdrs->isChecked() ? QPalette::Base : QPalette::Button));
    lvAdrs->setPalette(palette);
    btnRepair->setEnabled(
        TRepairIndexRules::RepairEnabled(chkAdrs->isChecked(), chkSender->isChecked()));
}

void TRepairIndex::btnRepairClick() {
    // Stays empty when only the sender is repaired; Repair then copies and rebuilds just the
    // sender table.
    std::optional<QString> book;
    if (chkAdrs->isChecked()) {
        const QList<QListWidgetItem*> selected = lvAdrs->selectedItems();
        // With single selection there is at most one item; with none the user is told, the list
        // gets the focus, and nothing runs.
        if (selected.isEmpty()) {
            tell(QString::fromUtf8(TRepairIndexRules::NoBookText), MessageBoxFlags::Information);
            lvAdrs->setFocus();
            return;
        }
        book = selected.front()->text();
    }
    if (!confirmRun(TRepairIndexRules::QuestionText))
        return;
    showRunning();
    MaintenanceOutcome outcome;
    {
        const WaitCursor wait;
        outcome = Rules.Repair(book, chkSender->isChecked());
    }
    finish(outcome, TRepairIndexRules::CompletionText, TRepairIndexRules::FailureText);
}

void TRepairIndex::NextFocusKeyPress() {
    focusNextChild();
}

bool TRepairIndex::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            NextFocusKeyPress();
            // Returning true consumes the key, so the watched widget never sees it.
            return true;
        }
    }
    // All other events go to the base dialog's filter.
    return TMaintenanceDialog::eventFilter(watched, event);
}
