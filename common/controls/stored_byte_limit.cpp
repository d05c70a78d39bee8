/*
 * Measures a field's text as it will be stored and builds the Japanese refusal messages. It keeps
 * each edit's limit as a dynamic property and selects the part that does not fit. Byte limits
 * count converted bytes; character limits count UTF-16 units.
 */
#include "common/controls/stored_byte_limit.h"

#include "base/cp932_codec.h"
#include "common/text/ansi_fit.h"
#include "common/text/japanese_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr const char* LimitProperty = "storedByteLimit";
constexpr const char* CharacterLimitProperty = "storedCharacterLimit";

// The blanks at the start of a text, which its stored form drops and which take no room.
qsizetype leadingBlanks(const QString& text) {
    qsizetype start = 0;
    // Only codes up to U+0020 count here, so a full-width blank is not skipped.
    while (start < text.size() && text.at(start).unicode() <= 0x20)
        ++start;
    return start;
}

void focusAndSelectFrom(QLineEdit& edit, qsizetype fit) {
    const QString text = edit.text();
    edit.setFocus();
    edit.setSelection(static_cast<int>(fit), static_cast<int>(text.size() - fit));
}

} // namespace

std::size_t StoredLineBytes(const QString& text) {
    return toAnsi(text).trimmed().size();
}

QString ByteLimitMessage(const QString& field, std::size_t maxBytes) {
    // The full-width count is half the bytes, rounded down: 101 bytes reads as 50 full-width and
    // 101 half-width characters.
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
    // Only read: the edit's property, never the edit itself, is touched.
    const QLineEdit* edit = lineEditOf(const_cast<QWidget&>(control));
    // An unset property converts to 0, and a control with no line edit also gives 0.
    return edit ? edit->property(LimitProperty).toULongLong() : 0;
}

void SelectBeyondByteLimit(QLineEdit& edit, std::size_t maxBytes) {
    const QString text = edit.text();
    const qsizetype start = leadingBlanks(text);
    // Leading blanks take no room, so the fitting part is measured after them and the selection
    // starts that many characters later.
    focusAndSelectFrom(edit, start + FittingLineText(text.mid(start), maxBytes).size());
}

std::size_t StoredNameCharacters(const QString& text) {
    return static_cast<std::size_t>(text.trimmed().size());
}

QString CharacterLimitMessage(const QString& field, std::size_t maxCharacters) {
    return field +
           QString("の長さは%1文字までです  ").arg(ToFullWidthW(QString::number(maxCharacters)));
}

void setStoredCharacterLimit(QLineEdit& edit, std::size_t maxCharacters) {
    edit.setProperty(CharacterLimitProperty, static_cast<qulonglong>(maxCharacters));
}

std::size_t storedCharacterLimit(const QWidget& control) {
    // The property is read from the control itself, not from a combo box's edit.
    return control.property(CharacterLimitProperty).toULongLong();
}

void SelectBeyondCharacterLimit(QLineEdit& edit, std::size_t maxCharacters) {
    const QString text = edit.text();
    // A name is stored without the blanks, half- or full-width, at either end.
    const qsizetype start =
        std::find_if_not(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }) -
        text.begin();
    qsizetype fit = std::min(text.size(), start + static_cast<qsizetype>(maxCharacters));
    // Stepping back keeps a surrogate pair whole. With a limit of 1 and a text starting with one
    // pair, fit drops from 1 to 0 and the whole pair is selected.
    if (fit > 0 && fit < text.size() && text.at(fit).isLowSurrogate())
        --fit;
    focusAndSelectFrom(edit, fit);
}
