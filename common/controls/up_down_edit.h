#pragma once

#include "common/controls/up_down_value.h"

#include <QWidget>

class QLineEdit;
class TSpinArrows;

// A number edit paired with an up-down control (two arrow buttons). The arrows change the
// position by 1; in the edit Up and Down change it by 1, Page Up and Page Down by 10; leaving
// the edit takes its text when valid and otherwise shows the position again (UpDownValue). The
// edit has the input method off. positionChanged reports every change the user makes, never
// one the program makes with SetPosition. A form that connects enterPressed takes Enter in the
// edit: the text is taken first, and the form learns whether the position moved.
class TUpDownEdit : public QWidget {
    Q_OBJECT

public:
    explicit TUpDownEdit(QWidget* parent = nullptr,
                         UpDownValue::Display display = UpDownValue::Display::Integer);

    QLineEdit* edit() const { return edit_; }

    int Position() const { return value_.position(); }
    void SetPosition(int position);
    void SetRange(int minimum, int maximum);
    void SetMaxLength(int characters);
    void SetOutOfRange(UpDownValue::OutOfRange policy) { value_.setOutOfRange(policy); }
    void SetTextReader(UpDownValue::TextReader reader) { value_.setTextReader(std::move(reader)); }
    // A field with a single possible value: the edit read-only on the button-face colour, the
    // arrows and keys off. Otherwise the edit on the window colour.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    // Takes the edit's text as leaving the edit does: true when the position moved.
    bool TakeEditText();

signals:
    void positionChanged(int position);
    void enterPressed(bool moved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepBy(int delta);
    void showPosition();
    bool reportIfMoved(int before);
    bool takeEnter();

    UpDownValue value_;
    QLineEdit* edit_;
    TSpinArrows* arrows_;
    bool readOnly_ = false;
};
