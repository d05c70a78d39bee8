#include "common/controls/reading_capture_control.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextFormat>
#include <optional>
#include <type_traits>

namespace {

// Input methods mark the segment under conversion with a background (IBus engines and Fcitx
// alike); text still being typed is only underlined. A preedit with any such segment has been
// converted, and its text is no reading.
bool isUnconverted(const QInputMethodEvent& event) {
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type != QInputMethodEvent::TextFormat || attribute.length <= 0)
            continue;
        if (attribute.value.value<QTextFormat>().hasProperty(QTextFormat::BackgroundBrush))
            return false;
    }
    return true;
}

// A commit of blanks alone: the space key pressed while nothing was being composed.
bool isBlankCommit(const QString& commit) {
    if (commit.isEmpty())
        return false;
    for (QChar c : commit) {
        if (c != u' ' && c != u'\u3000')
            return false;
    }
    return true;
}

// Blanks as the class library trims them: every character up to U+0020.
bool isBlank(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > u' ')
            return false;
    }
    return true;
}

// The keys the name dictionary uses, as Windows key codes.
std::optional<std::uint32_t> dictionaryKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    default:
        return std::nullopt;
    }
}

bool coversWholeText(const QLineEdit& edit) {
    return edit.text().isEmpty() || edit.selectionLength() >= edit.text().size();
}

// Focus that leaves the window (another window or a popup comes forward) ends a composition but
// does not leave the control.
bool leavesControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

bool offerToNameDictionary(QObject* watched, const QKeyEvent& event) {
    auto* control = dynamic_cast<NameDictionaryKeys*>(watched);
    return control && control->OfferDictionaryKey(event);
}

int selectionStartOf(const QLineEdit& edit) {
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

template <typename Base>
ReadingCaptureControl<Base>::ReadingCaptureControl(QWidget* parent, std::size_t longestReading,
                                                   AssociateLength associateLength)
    : Base(parent), capture_(longestReading), associateLength_(associateLength) {
    if constexpr (std::is_same_v<Base, QComboBox>)
        QObject::connect(this, &QComboBox::editTextChanged, this,
                         [this] { clearAssociateWhenEmpty(); });
    else
        QObject::connect(this, &QLineEdit::textChanged, this,
                         [this] { clearAssociateWhenEmpty(); });
}

template <typename Base> ReadingCaptureControl<Base>::~ReadingCaptureControl() {
    notifyConvertNeed(false, {});
}

template <typename Base> void ReadingCaptureControl<Base>::SetAssociate(QLineEdit* value) {
    if (static_cast<QWidget*>(value) == static_cast<QWidget*>(this))
        return;
    associate_ = value;
}

template <typename Base> QLineEdit* ReadingCaptureControl<Base>::captureField() const {
    if constexpr (std::is_same_v<Base, QComboBox>)
        return this->lineEdit();
    else
        return const_cast<ReadingCaptureControl*>(this);
}

template <typename Base>
void ReadingCaptureControl<Base>::inputMethodEvent(QInputMethodEvent* event) {
    if (!hooked_ || !captureField()) {
        Base::inputMethodEvent(event);
        return;
    }
    const bool hasPreedit = !event->preeditString().isEmpty();
    const bool hasCommit = !event->commitString().isEmpty();
    if (capture_.composing() && (hasCommit || !hasPreedit))
        endComposition(hasCommit);
    else if (!capture_.composing() && !hasPreedit && isBlankCommit(event->commitString()) &&
             capturesKanji())
        appendToAssociate(QStringLiteral(" "));

    // A composition that starts with the commit of the one before stands after that commit;
    // otherwise it is measured before the preedit takes the place of the selection.
    const bool starts = hasPreedit && !capture_.composing();
    if (starts && !hasCommit)
        startComposition();
    Base::inputMethodEvent(event);
    if (starts && hasCommit)
        startComposition();

    if (hasPreedit && capture_.updateComposition(event->preeditString(), isUnconverted(*event)))
        postAppEvent(this, WM_APP_READING);
}

template <typename Base> void ReadingCaptureControl<Base>::startComposition() {
    const QLineEdit& field = *captureField();
    capture_.startComposition(isBlank(field.text().left(selectionStartOf(field))),
                              coversWholeText(field));
}

template <typename Base> void ReadingCaptureControl<Base>::endComposition(bool committed) {
    notifyConvertNeed(false, {});
    const ReadingCapture::Result result = capture_.endComposition(committed);
    if (!capturesKanji())
        return;
    if (result.replacesWholeText)
        associate_->clear();
    appendToAssociate(toWide(result.reading));
}

template <typename Base> void ReadingCaptureControl<Base>::cancelComposition() {
    if (!capture_.composing())
        return;
    capture_.cancelComposition();
    // Only the focus object's composition is ours to reset.
    if (QGuiApplication::focusObject() == this)
        QGuiApplication::inputMethod()->reset();
    QInputMethodEvent clearPreedit;
    Base::inputMethodEvent(&clearPreedit);
}

template <typename Base>
void ReadingCaptureControl<Base>::notifyConvertNeed(bool show, const AnsiString& value) {
    if (OnConvertNeed)
        OnConvertNeed(this, capture_.nameKind(), show, value);
}

template <typename Base> void ReadingCaptureControl<Base>::appendToAssociate(const QString& text) {
    associate_->setText(associate_->text() + text);
    // The line edit keeps a wide associate within its maximum in characters; an ANSI associate
    // counts its maximum in bytes.
    if (associateLength_ == AssociateLength::Bytes) {
        const AnsiString ansi = toAnsi(associate_->text());
        if (ansi.size() > static_cast<std::size_t>(associate_->maxLength()))
            associate_->setText(toWide(ansi.truncated(associate_->maxLength())));
    }
}

template <typename Base> void ReadingCaptureControl<Base>::clearAssociateWhenEmpty() {
    const QLineEdit* field = captureField();
    if (field && field->text().isEmpty() && capturesKanji())
        associate_->clear();
}

template <typename Base>
void ReadingCaptureControl<Base>::insertConversion(const AnsiString& kanji,
                                                   const AnsiString& reading, TNameDicKind kind) {
    QLineEdit* field = captureField();
    if (!field)
        return;
    if (capture_.composing()) {
        cancelComposition();
        // The cancelled composition ends like any other: the owner hides the dictionary.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hooked_)
                    notifyConvertNeed(false, {});
            },
            Qt::QueuedConnection);
    }
    const QString text = field->text();
    const int start = selectionStartOf(*field);
    const int end = start + field->selectionLength();
    const bool replacesWholeText = coversWholeText(*field);
    QString name = toWide(kanji);
    QString nameReading = toWide(reading);
    // A surname typed first is followed by a blank for the given name.
    if (kind == TNameDicKind::nkLineage && start == 0) {
        name += QChar(u'\u3000');
        nameReading += u' ';
    }
    const bool kanjiControl = inputType_ == TInputKind::itKanji;
    const QString& own = kanjiControl ? name : nameReading;
    if (associate_) {
        if (replacesWholeText)
            associate_->clear();
        appendToAssociate(kanjiControl ? nameReading : name);
    }
    field->setText(text.left(start) + own + text.mid(end));
    field->setCursorPosition(field->text().size());
}

template <typename Base>
bool ReadingCaptureControl<Base>::OfferDictionaryKey(const QKeyEvent& event) {
    const auto key = dictionaryKeyCode(event.key());
    if (!hooked_ || !key || !OnConvertKeyDown || capture_.composing())
        return false;
    std::uint32_t code = *key;
    bool result = false;
    OnConvertKeyDown(this, code, result);
    return result;
}

template <typename Base> void ReadingCaptureControl<Base>::keyPressEvent(QKeyEvent* event) {
    if (OfferDictionaryKey(*event)) {
        event->accept();
        return;
    }
    Base::keyPressEvent(event);
}

template <typename Base> void ReadingCaptureControl<Base>::focusInEvent(QFocusEvent* event) {
    if (captureField())
        hooked_ = true;
    Base::focusInEvent(event);
}

template <typename Base> void ReadingCaptureControl<Base>::focusOutEvent(QFocusEvent* event) {
    if (hooked_ && leavesControl(*event)) {
        notifyConvertNeed(false, {});
        cancelComposition();
        hooked_ = false;
    } else {
        cancelComposition();
    }
    Base::focusOutEvent(event);
}

template <typename Base> void ReadingCaptureControl<Base>::customEvent(QEvent* event) {
    if (event->type() != WM_APP_READING) {
        Base::customEvent(event);
        return;
    }
    // A step that arrives after the control lost the focus has no effect.
    if (hooked_)
        notifyConvertNeed(capture_.showDictionary(), capture_.reading());
}

template class ReadingCaptureControl<QLineEdit>;
template class ReadingCaptureControl<QComboBox>;
