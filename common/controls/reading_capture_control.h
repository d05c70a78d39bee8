#pragma once

#include "common/controls/reading_capture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <cstdint>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;

// The owner is asked to show (Show true) or hide the name dictionary for a reading. The control
// also asks to hide it when it is destroyed: an owner that goes first clears the handler.
using TConvertNeedEvent =
    std::function<void(QObject* Sender, TNameDicKind Kind, bool Show, const AnsiString& Value)>;
// A key for the owner's name dictionary (Enter, Page Up/Down, arrows as Windows key codes);
// setting Result swallows it.
using TConvertKeyDownEvent = std::function<void(QObject* Sender, std::uint32_t& Key, bool& Result)>;

// The start of the selection in characters, as the class library gives it: the caret when
// nothing is selected.
int selectionStartOf(const QLineEdit& edit);

// The longest reading looked up in the name dictionary, in bytes: the edits take 29, the combo
// box of the phone-book search 19.
constexpr std::size_t LongestEditReading = 29;
constexpr std::size_t LongestComboReading = 19;

// How an associate's maximum length is counted: CP932 bytes for an ANSI edit, characters for a
// wide one.
enum class AssociateLength { Bytes, Characters };

// A control whose owner's name dictionary takes the keys it uses before anything else sees
// them, as it does where key-down comes before the key press that moves the focus.
class NameDictionaryKeys {
public:
    // True when the owner's name dictionary took the key.
    virtual bool OfferDictionaryKey(const QKeyEvent& event) = 0;

protected:
    virtual ~NameDictionaryKeys() = default;
};

// For key filters that act on a key themselves (Enter moving the focus): a reading-capture
// control's name dictionary gets the key first; true when it took it.
bool offerToNameDictionary(QObject* watched, const QKeyEvent& event);

// The behaviour the three reading-capture controls share, on a line edit or a combo box (on
// the combo box only while it is editable). The control watches the input method's events while
// it has the focus: at each syllable boundary of an unconverted composition it posts
// WM_APP_READING to itself, which hands the reading to OnConvertNeed; when a composition is
// committed, a kanji control writes its reading, in half-width katakana, into the associate.
//
// Linux input methods keep every key to themselves while they compose, so OnConvertKeyDown is
// only offered the keys that reach the control outside a composition.
template <typename Base> class ReadingCaptureControl : public Base, public NameDictionaryKeys {
public:
    TInputKind InputType() const { return inputType_; }
    void SetInputType(TInputKind value) { inputType_ = value; }
    QLineEdit* Associate() const { return associate_; }
    // A control is never its own associate.
    void SetAssociate(QLineEdit* value);

    TConvertNeedEvent OnConvertNeed;
    TConvertKeyDownEvent OnConvertKeyDown;

    ~ReadingCaptureControl() override;

    bool OfferDictionaryKey(const QKeyEvent& event) override;

protected:
    ReadingCaptureControl(QWidget* parent, std::size_t longestReading,
                          AssociateLength associateLength);

    // Puts a name chosen in the name dictionary in place of the selection, and its reading (or,
    // for a kana control, the name) into the associate.
    void insertConversion(const AnsiString& kanji, const AnsiString& reading, TNameDicKind kind);

    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // The line edit that holds the text: the control itself, or the combo box's edit field
    // (none while the combo box is not editable, when nothing is captured).
    QLineEdit* captureField() const;
    void startComposition();
    void endComposition(bool committed);
    void cancelComposition();
    void notifyConvertNeed(bool show, const AnsiString& value);
    void appendToAssociate(const QString& text);
    void clearAssociateWhenEmpty();
    bool capturesKanji() const { return inputType_ == TInputKind::itKanji && associate_; }

    ReadingCapture capture_;
    AssociateLength associateLength_;
    TInputKind inputType_ = TInputKind::itKanji;
    QPointer<QLineEdit> associate_;
    bool hooked_ = false;
};

extern template class ReadingCaptureControl<QLineEdit>;
extern template class ReadingCaptureControl<QComboBox>;
