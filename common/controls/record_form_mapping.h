#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

// How a stored field and the control that shows it convert into each other.
enum class FieldConversion {
    // Code-page text shown as it is; saved and compared without blanks at either end.
    Text,
    // A number or code: only its single-byte digits are saved and compared. Shown as stored, or
    // through the row's format (a date as year and month, a postal code with its hyphen).
    Digits,
    // A name kept in the "@" wide form, so characters outside the code page survive.
    Wide,
    // A value encrypted under the field key: shown deciphered, kept byte for byte until the
    // user edits its control.
    Protected,
    // A yes/no field and a check box or toggle button.
    Flag,
};

// The text a Digits field shows for its stored value.
using StoredTextFormat = QString (*)(const AnsiString& stored);

// One row of a form's mapping: which control shows which field, and how.
template <class Record> struct FieldMapping {
    QString control; // the control's object name
    FieldConversion conversion = FieldConversion::Text;
    std::function<AnsiString(const Record&)> text;
    std::function<void(Record&, const AnsiString&)> setText;
    std::function<bool(const Record&)> flag;
    std::function<void(Record&, bool)> setFlag;
    StoredTextFormat format = nullptr;
};

// A text field of the record (any fixed-size text type).
template <class Record, class Field>
FieldMapping<Record> textField(QString control, FieldConversion conversion, Field Record::*member,
                               StoredTextFormat format = nullptr) {
    FieldMapping<Record> row;
    row.control = std::move(control);
    row.conversion = conversion;
    row.text = [member](const Record& record) { return (record.*member).text(); };
    row.setText = [member](Record& record, const AnsiString& value) { record.*member = value; };
    row.format = format;
    return row;
}

// Text field `index` of an array of text fields.
template <class Record, class Field, std::size_t N>
FieldMapping<Record> textFieldAt(QString control, FieldConversion conversion,
                                 std::array<Field, N> Record::*member, std::size_t index) {
    if (index >= N)
        throw std::out_of_range("field index out of range");
    FieldMapping<Record> row;
    row.control = std::move(control);
    row.conversion = conversion;
    row.text = [member, index](const Record& record) { return (record.*member)[index].text(); };
    row.setText = [member, index](Record& record, const AnsiString& value) {
        (record.*member)[index] = value;
    };
    return row;
}

// A yes/no field read and written through the given functions (a code that stands for "yes").
template <class Record>
FieldMapping<Record> flagField(QString control, std::function<bool(const Record&)> get,
                               std::function<void(Record&, bool)> set) {
    FieldMapping<Record> row;
    row.control = std::move(control);
    row.conversion = FieldConversion::Flag;
    row.flag = std::move(get);
    row.setFlag = std::move(set);
    return row;
}

// A Boolean field of the record.
template <class Record> FieldMapping<Record> flagField(QString control, bool Record::*member) {
    return flagField<Record>(
        std::move(control), [member](const Record& record) { return record.*member; },
        [member](Record& record, bool value) { record.*member = value; });
}

// Boolean field `index` of an array of them.
template <class Record, std::size_t N>
FieldMapping<Record> flagFieldAt(QString control, std::array<bool, N> Record::*member,
                                 std::size_t index) {
    if (index >= N)
        throw std::out_of_range("field index out of range");
    return flagField<Record>(
        std::move(control),
        [member, index](const Record& record) { return (record.*member)[index]; },
        [member, index](Record& record, bool value) { (record.*member)[index] = value; });
}

// One control of a form and the conversion of its field, with what it showed last. Supports
// line edits, combo boxes, plain-text memos and labels for the text conversions, and buttons
// that can be checked for Flag.
class FormFieldBinding {
public:
    // Throws std::logic_error when the control cannot carry the conversion.
    FormFieldBinding(QWidget& control, FieldConversion conversion, StoredTextFormat format);
    ~FormFieldBinding();
    FormFieldBinding(const FormFieldBinding&) = delete;
    FormFieldBinding& operator=(const FormFieldBinding&) = delete;

    // Shows a stored value. A value that cannot be deciphered or decoded shows as unreadable,
    // not as empty, and is kept as it was stored until the control is edited.
    void show(const AnsiString& stored);
    void showFlag(bool value);
    // The control's value in its stored form: trimmed for a save, as typed for a comparison
    // reference.
    AnsiString read(bool trimmed) const;
    bool readFlag() const;
    // Whether the control holds something else than the stored value `reference`.
    bool differs(const AnsiString& reference) const;
    bool differsFlag(bool reference) const;
    // Whether the last value shown could not be read.
    bool isUnreadable() const { return unreadable_; }
    // What an unreadable value shows in place of its text, and the control's hint meanwhile.
    static QString unreadableText();
    static QString unreadableHint();

private:
    QString controlText() const;
    void setControlText(const QString& text);
    void setUnreadableMark(bool unreadable);
    bool keepsStored() const;
    bool controlChanged() const;
    AnsiString storedForm(const QString& text, bool trimmed) const;

    QWidget* control_;
    FieldConversion conversion_;
    StoredTextFormat format_;
    AnsiString kept_;     // the stored value last shown
    QString shownText_;   // what the control showed for it
    QString placeholder_; // the control's own placeholder and hint, back once a value is readable
    QString toolTip_;
    bool unreadable_ = false;
    std::shared_ptr<bool> edited_ = std::make_shared<bool>(false); // the user typed since
};

// The child widget of `form` with the object name; throws std::logic_error when there is none.
QWidget& findMappedControl(QWidget& form, const QString& name);

// A record form's whole mapping: one table of control, field and conversion that fills the
// controls from a record, reads them back into one and compares them with one, so a field in
// the table takes part in all three.
template <class Record> class RecordFormMapping {
public:
    // Binds each row to the child of `form` with the row's object name; throws std::logic_error
    // for a row whose control is missing or of the wrong kind.
    RecordFormMapping(QWidget& form, std::vector<FieldMapping<Record>> rows)
        : rows_(std::move(rows)) {
        for (const FieldMapping<Record>& row : rows_)
            bindings_.push_back(std::make_unique<FormFieldBinding>(
                findMappedControl(form, row.control), row.conversion, row.format));
    }

    void fill(const Record& record) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].conversion == FieldConversion::Flag)
                bindings_[i]->showFlag(rows_[i].flag(record));
            else
                bindings_[i]->show(rows_[i].text(record));
        }
    }

    // Empties every control as for a new entry: texts blank, flags off.
    void clear() { fill(Record{}); }

    void read(Record& record, bool trimmed) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].conversion == FieldConversion::Flag)
                rows_[i].setFlag(record, bindings_[i]->readFlag());
            else
                rows_[i].setText(record, bindings_[i]->read(trimmed));
        }
    }

    bool differs(const Record& reference) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const bool differs = rows_[i].conversion == FieldConversion::Flag
                                     ? bindings_[i]->differsFlag(rows_[i].flag(reference))
                                     : bindings_[i]->differs(rows_[i].text(reference));
            if (differs)
                return true;
        }
        return false;
    }

    // The object names of the controls whose last shown value could not be read.
    QStringList unreadableControls() const {
        QStringList names;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (bindings_[i]->isUnreadable())
                names << rows_[i].control;
        return names;
    }

    const std::vector<FieldMapping<Record>>& rows() const { return rows_; }

private:
    std::vector<FieldMapping<Record>> rows_;
    std::vector<std::unique_ptr<FormFieldBinding>> bindings_;
};
