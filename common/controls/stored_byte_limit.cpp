#include "common/controls/stored_byte_limit.h"

#include "base/cp932_codec.h"
#include "common/text/ansi_fit.h"
#include "common/text/japanese_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr const char* LimitProperty = "storedByteLimit";

} // namespace

std::size_t StoredLineBytes(const QString& text) {
    return toAnsi(text).trimmed().size();
}

QString ByteLimitMessage(const QString& field, std::size_t maxBytes) {
    return field + QString("の長さは全角で%1文字分（半角で%2文字）までです  ")
                       .arg(ToFullWidthW(QString::number(maxBytes / 2)),
                            ToFullWidthW(QString::number(maxBytes)));
}

void setStoredByteLimit(QLineEdit& edit, std::size_t maxBytes) {
    edit.setProperty(LimitProperty, static_cast<qulonglong>(maxBytes));
}

QLineEdit* lineEditOf(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return combo->lineEdit();
    return nullptr;
}

std::size_t storedByteLimit(const QWidget& control) {
    const QWidget* edit = &control;
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        edit = combo->lineEdit();
    return edit ? edit->property(LimitProperty).toULongLong() : 0;
}

void SelectBeyondByteLimit(QLineEdit& edit, std::size_t maxBytes) {
    const QString text = edit.text();
    qsizetype start = 0;
    // The blanks the stored form drops take no room.
    while (start < text.size() && text.at(start).unicode() <= 0x20)
        ++start;
    const qsizetype fit = start + FittingLineText(text.mid(start), maxBytes).size();
    edit.setFocus();
    edit.setSelection(static_cast<int>(fit), static_cast<int>(text.size() - fit));
}
