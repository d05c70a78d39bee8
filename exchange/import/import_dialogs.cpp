/*
 * Two small dialogs. TConstantInput takes one constant value, typed or set to today's date or the
 * current time, and returns it trimmed; a blank value closes it as cancelled. TSetOrderView is a
 * read-only nine-row table that pairs each row number with a source text given through SetSources.
 */
#include "exchange/import/import_dialogs.h"

#include "common/app/handler_connector.h"
#include "common/app/window_helpers.h"
#include "common/controls/resource_glyphs.h"
#include "exchange/import/import_key_action.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The length SetMaxLength falls back to when given zero or less, the same as QLineEdit's own
// default.
constexpr int MaxEditLength = 32767;
// The width of the sources column before it is scaled to the screen's DPI.
constexpr int SourceColumnWidth = 315;

} // namespace

TConstantInput::TConstantInput(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("固定値の入力"));
    edtValue = new QLineEdit(this);
    edtValue->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* date = new QPushButton(QStringLiteral("現在の日付をセット（年月日）"), this);
    auto* time = new QPushButton(QStringLiteral("現在の時刻をセット（時分秒）"), this);
    setGlyph(*date, QStringLiteral("DATESET"));
    setGlyph(*time, QStringLiteral("TIMESET"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connectHandler(date, &QPushButton::clicked, this, [this] {
        // Eight digits, year, month and day, with no separators.
        edtValue->setText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    });
    connectHandler(time, &QPushButton::clicked, this, [this] {
        // Six digits, hours on the 24-hour clock, minutes and seconds.
        edtValue->setText(QTime::currentTime().toString(QStringLiteral("HHmmss")));
    });
    // OK goes through finish, so pressing it with a blank value acts like キャンセル.
    connectHandler(ok, &QPushButton::clicked, this, &TConstantInput::finish);
    connectHandler(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the edit only moves the focus; Enter on OK or キャンセル then presses it.
    edtValue->installEventFilter(new ImportKeyAction(this, Qt::Key_Return, [this, ok, cancel] {
        (GetValue().isEmpty() ? cancel : ok)->setFocus();
    }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(date);
    buttons->addWidget(time);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edtValue);
    layout->addLayout(buttons);
}

void TConstantInput::SetMaxLength(int length) {
    // SetMaxLength(0) and SetMaxLength(-5) both allow 32767 characters.
    edtValue->setMaxLength(length > 0 ? length : MaxEditLength);
}

QString TConstantInput::GetValue() const {
    // A value of only blanks reads as empty, which finish and the Enter key both test.
    return edtValue->text().trimmed();
}

void TConstantInput::finish() {
    // Rejecting here means an accepted dialog always has a non-empty GetValue.
    if (GetValue().isEmpty())
        reject();
    else
        accept();
}

TSetOrderView::TSetOrderView(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("セットした内容"));
    lvSources = new QTableWidget(9, 2, this);
    lvSources->horizontalHeader()->hide();
    lvSources->verticalHeader()->hide();
    lvSources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSources->setColumnWidth(1, ScaleToScreenDpi(SourceColumnWidth, true));
    for (int row = 0; row < 9; ++row)
        lvSources->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" %1").arg(row + 1)));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connectHandler(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvSources);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TSetOrderView::SetSources(const std::array<QString, 9>& sources) {
    for (int row = 0; row < 9; ++row)
        lvSources->setItem(row, 1, new QTableWidgetItem(sources[static_cast<std::size_t>(row)]));
}
