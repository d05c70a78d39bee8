#pragma once

#include <QString>
#include <cstddef>

class QLineEdit;
class QWidget;

// A text field kept as CP932 holds a fixed number of bytes. Its edit keeps whatever is typed or
// pasted, whole; the form refuses a text over the field's size when it stores it, naming the
// field and its limit, and goes back to the edit with what does not fit selected, so that nothing
// is cut unseen and the user decides what to shorten.

// The bytes a one-line text takes once stored: CP932, blanks at either end dropped.
std::size_t StoredLineBytes(const QString& text);

// The refusal: "<field>の長さは全角で５０文字分（半角で１００文字）までです  ".
QString ByteLimitMessage(const QString& field, std::size_t maxBytes);

// Marks the size of the field an edit stores into, for its form's check; 0 lifts the mark. The
// edit itself takes any length.
void setStoredByteLimit(QLineEdit& edit, std::size_t maxBytes);
// The marked size of a one-line edit or of an editable combo box's edit; 0 when unmarked.
std::size_t storedByteLimit(const QWidget& control);
// The one-line edit of a control that holds one (the control itself or a combo box's).
QLineEdit* lineEditOf(QWidget& control);

// Focuses the edit and selects what its field cannot hold, from the first character that does
// not fit to the end.
void SelectBeyondByteLimit(QLineEdit& edit, std::size_t maxBytes);

// A name kept as UTF-16 text holds a fixed number of characters (UTF-16 units, as its field
// counts them): its edit keeps what is typed or pasted whole, and the form refuses a longer name
// when it stores it, as it refuses a text over its bytes.

// The characters a one-line name takes once stored: blanks at either end dropped.
std::size_t StoredNameCharacters(const QString& text);
// The refusal: "<field>の長さは１５文字までです  ".
QString CharacterLimitMessage(const QString& field, std::size_t maxCharacters);
// Marks the number of characters the field of a name edit holds; 0 lifts the mark.
void setStoredCharacterLimit(QLineEdit& edit, std::size_t maxCharacters);
// The marked number of characters of a one-line edit; 0 when unmarked.
std::size_t storedCharacterLimit(const QWidget& control);
// Focuses the edit and selects what its field cannot hold, without splitting a character.
void SelectBeyondCharacterLimit(QLineEdit& edit, std::size_t maxCharacters);
