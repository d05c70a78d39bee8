/*
 * Ties one form control to one stored field and converts between them. show() decodes the stored
 * value according to the conversion, writes it into the control, and records the stored bytes in
 * kept_ and the resulting control text in shownText_. read() and differs() then either return or
 * compare kept_ unchanged (for Protected or unreadable values the user has not touched), or
 * convert the current control text through storedForm(). show() must run before read() or
 * differs(), because both rely on kept_, shownText_ and the edited flag that show() resets.
 */
#include "common/controls/record_form_mapping.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/stored_byte_limit.h"
#include "common/text/text_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// These four kinds are the only ones controlText() and setControlText() handle; the last branch of
// each casts to QLabel unchecked, so the constructor rejects every other widget.
bool carriesText(const QWidget& control) {
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control) ||
           qobject_cast<const QPlainTextEdit*>(&control) || qobject_cast<const QLabel*>(&control);
}

// The line edit the user types a protected value into; the only kind that may hold one, so an
// edit by the user is always seen.
QLineEdit* typedEdit(QWidget& control) {
    return lineEditOf(control);
}

AnsiString digitsOf(const QString& text) {
    return FilterNumberChars(toAnsi(text), NumberChars::Digits);
}

} // namespace

QWidget& findMappedControl(QWidget& form, const QString& name) {
    // The form itself may carry the name, so it is checked before searching its descendants.
    if (form.objectName() == name)
        return form;
    if (auto* child = form.findChild<QWidget*>(name))
        return *child;
    throw std::logic_error("no control named " + name.toStdString());
}

FormFieldBinding::FormFieldBinding(QWidget& control, FieldConversion conversion,
                                   StoredTextFormat format)
    : control_(&control), conversion_(conversion), format_(format), toolTip_(control.toolTip()) {
    const bool flag = conversion == FieldConversion::Flag;
    // Flag needs a checkable button because showFlag() and readFlag() cast to QAbstractButton
    // without a check.
    if (flag ? !qobject_cast<QAbstractButton*>(&control) : !carriesText(control))
        throw std::logic_error("control " + control.objectName().toStdString() +
                               " cannot show its field");
    QLineEdit* edit = typedEdit(control);
    // Only a line edit emits textEdited, which is how a Protected field learns that the user
    // replaced it.
    if (conversion == FieldConversion::Protected && !edit)
        throw std::logic_error("protected field " + control.objectName().toStdString() +
                               " needs an edit");
    if (edit) {
        placeholder_ = edit->placeholderText();
        // The lambda holds its own copy of the shared flag, so the flag stays valid for as long as
        // the connection lives. textEdited fires only on user input, never on setText().
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [edited = edited_] { *edited = true; });
    }
}

FormFieldBinding::~FormFieldBinding() = default;

QString FormFieldBinding::unreadableText() {
    return QStringLiteral("（読み取れない値）");
}

QString FormFieldBinding::unreadableHint() {
    return QStringLiteral("保存されている値を読み取れません。入力し直さない限り、"
                          "保存されている値はそのまま残ります。");
}

void FormFieldBinding::show(const AnsiString& stored) {
    // Set before decoding, so a value that fails to decode is still kept byte for byte.
    kept_ = stored;
    QString text;
    bool unreadable = false;
    try {
        switch (conversion_) {
        case FieldConversion::Protected:
            // An empty stored value shows as empty text without being deciphered.
            text = stored.empty() ? QString() : toWide(DecryptText(stored, FieldKeyText()));
            break;
        case FieldConversion::Wide:
            text = DecodeWideText(stored);
            break;
        case FieldConversion::Digits:
            text = format_ ? format_(stored) : toWide(stored);
            break;
        case FieldConversion::Text:
        case FieldConversion::Flag:
            text = toWide(stored);
            break;
        }
    } catch (const EMissingKeyValue&) {
        throw; // a missing key is reported, never taken for damaged data
    } catch (const Exception&) {
        // Another key, bad hexadecimal or a broken block length: the value is not ours to
        // judge, so it is neither shown as empty nor ever written back in another form.
        unreadable = true;
    }
    // An edit shows the mark as its placeholder, so typing starts a new value at once.
    if (unreadable && !typedEdit(*control_))
        text = unreadableText();
    setControlText(text);
    // Read back from the control rather than taken from text. For example, a non-editable combo
    // box with no item matching the text ends up showing "", and that "" becomes the baseline for
    // controlChanged().
    shownText_ = controlText();
    *edited_ = false;
    setUnreadableMark(unreadable);
}

void FormFieldBinding::showFlag(bool value) {
    qobject_cast<QAbstractButton*>(control_)->setChecked(value);
}

bool FormFieldBinding::readFlag() const {
    return qobject_cast<const QAbstractButton*>(control_)->isChecked();
}

bool FormFieldBinding::differsFlag(bool reference) const {
    return readFlag() != reference;
}

AnsiString FormFieldBinding::read(bool trimmed) const {
    // An untouched Protected or unreadable value is returned exactly as it was stored, never
    // re-encoded.
    if (keepsStored() && !controlChanged())
        return kept_;
    return storedForm(controlText(), trimmed);
}

bool FormFieldBinding::differs(const AnsiString& reference) const {
    if (keepsStored() && !controlChanged())
        return kept_ != reference;
    const QString text = controlText();
    switch (conversion_) {
    case FieldConversion::Digits:
        // For example, "123-4567" against a stored "1234567" gives 1234567 on both sides, so the
        // field does not differ.
        return digitsOf(text) != FilterNumberChars(reference, NumberChars::Digits);
    case FieldConversion::Wide:
        try {
            // A reference that cannot be decoded counts as different.
            return text.trimmed() != DecodeWideText(reference).trimmed();
        } catch (const Exception&) {
            return true;
        }
    case FieldConversion::Protected:
        // Once edited, the text is encrypted again and compared in its stored form.
        return storedForm(text, true) != reference;
    case FieldConversion::Text:
    case FieldConversion::Flag:
        break;
    }
    // Text and Flag compare the code-page text with blanks trimmed from both ends on both sides.
    return toAnsi(text).trimmed() != reference.trimmed();
}

AnsiString FormFieldBinding::storedForm(const QString& text, bool trimmed) const {
    switch (conversion_) {
    case FieldConversion::Digits:
        return digitsOf(text);
    case FieldConversion::Wide:
        return EncodeWideText(trimmed ? text.trimmed() : text);
    case FieldConversion::Protected:
        return EncryptText(toAnsi(text), FieldKeyText());
    case FieldConversion::Text:
    case FieldConversion::Flag:
        break;
    }
    // With trimmed false the blanks are kept, as the form used for a comparison reference.
    return trimmed ? toAnsi(text).trimmed() : toAnsi(text);
}

bool FormFieldBinding::keepsStored() const {
    return conversion_ == FieldConversion::Protected || unreadable_;
}

bool FormFieldBinding::controlChanged() const {
    // Either the user typed since the last show(), or code changed the text away from what show()
    // left.
    return *edited_ || controlText() != shownText_;
}

QString FormFieldBinding::controlText() const {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control_))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control_))
        return combo->currentText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control_))
        return memo->toPlainText();
    return qobject_cast<const QLabel*>(control_)->text();
}

void FormFieldBinding::setControlText(const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control_)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control_)) {
        if (combo->isEditable()) {
            // Clearing the index first keeps the edit text from staying bound to a list item.
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        } else {
            // When no item matches, findText gives -1 and the combo box is left with no selection.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control_)) {
        memo->setPlainText(text);
    } else {
        qobject_cast<QLabel*>(control_)->setText(text);
    }
}

void FormFieldBinding::setUnreadableMark(bool unreadable) {
    unreadable_ = unreadable;
    // Once a value is readable again, the control's own placeholder and tool tip are restored.
    if (QLineEdit* edit = typedEdit(*control_))
        edit->setPlaceholderText(unreadable ? unreadableText() : placeholder_);
    control_->setToolTip(unreadable ? unreadableHint() : toolTip_);
}
