#include "common/app/app_message_box.h"

#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

MessageBoxResponder* installedMessageBoxResponder = nullptr;

struct ButtonKind {
    const char* caption;
    int result;
};

const ButtonKind OkButton{"OK", MessageBoxResult::Ok};
const ButtonKind CancelButton{"キャンセル", MessageBoxResult::Cancel};
const ButtonKind YesButton{"はい", MessageBoxResult::Yes};
const ButtonKind NoButton{"いいえ", MessageBoxResult::No};

// The Win32 button sets (low four bits of the flags) that the program's captions cover; any
// other set shows OK alone.
std::vector<ButtonKind> buttonsOf(unsigned flags) {
    switch (flags & 0xF) {
    case 1:
        return {OkButton, CancelButton};
    case 3:
        return {YesButton, NoButton, CancelButton};
    case 4:
        return {YesButton, NoButton};
    default:
        return {OkButton};
    }
}

QMessageBox::Icon iconOf(unsigned flags) {
    switch (flags & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Default button: bits 8 to 11 count from the first button; a number past the last button
// falls back to the first, as the system box does.
std::size_t defaultButtonIndex(unsigned flags, std::size_t buttonCount) {
    const std::size_t index = (flags >> 8) & 0xF;
    return index < buttonCount ? index : 0;
}

// The widest line the box shows as a text of its own; a line with a longer run and no blank
// in it goes into the box's field of unbroken lines, this wide.
constexpr int UnbrokenLineWidth = 480;
// The field's frame and document margins together.
constexpr int FieldMargin = 12;
// The listed lines a box shows at once; more scroll.
constexpr int ListedLinesShown = 12;

// Where the text's first line lies that has a run of characters without a blank wider than
// the box would grow; -1 when there is none.
qsizetype firstUnbrokenLine(const QString& text, const QFontMetrics& metrics) {
    qsizetype lineStart = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList runs = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (std::any_of(runs.begin(), runs.end(), [&](const QString& run) {
                return metrics.horizontalAdvance(run) > UnbrokenLineWidth;
            }))
            return lineStart;
        lineStart += line.size() + 1;
    }
    return -1;
}

// The text's lines before the given position, without the empty lines that led to it.
QString linesBefore(const QString& text, qsizetype position) {
    QString lines = text.left(position);
    while (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

// QMessageBox with the system box's rules for Escape and the close box: they answer Cancel
// when the set has it, OK when OK stands alone, and do nothing for Yes/No.
class SystemMessageBox : public QMessageBox {
public:
    // The owner's rectangle is taken when the call starts, before the box is prepared.
    SystemMessageBox(const MessageBoxRequest& request, const QRect& ownerRect)
        : request_(request), ownerRect_(ownerRect) {
        setWindowTitle(request.caption);
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        const QString text =
            QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        setText(text);
        setIcon(iconOf(request.flags));
        const qsizetype unbroken = firstUnbrokenLine(text, fontMetrics());
        if (unbroken >= 0 && addUnbrokenLines(text.mid(unbroken).trimmed()))
            setText(linesBefore(text, unbroken));
        if (!request.list.isEmpty())
            addListedLines(
                QString(request.list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        addButtons();
        makeRoomForCaption();
        if (!escapeButton())
            setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

    int resultOfClick() const {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (clickedButton() == buttons_[i])
                return kinds_[i].result;
        return MessageBoxResult::Failed;
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        place();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel) && !escapeButton()) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (!escapeButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    // Lines from the first one that cannot be broken at a blank go into a field of their own
    // under the text, broken anywhere, so that the box stays on the screen and such a line (an
    // address to copy into a browser) is read whole and can be selected and copied.
    // False when the box's text has no place in its layout to put the field under.
    bool addUnbrokenLines(const QString& lines) {
        QVBoxLayout* fields = fieldsUnderText();
        if (fields == nullptr)
            return false;
        auto* field = new QPlainTextEdit(lines, this);
        field->setObjectName(QStringLiteral("UnbrokenLines"));
        field->setReadOnly(true);
        field->setWordWrapMode(QTextOption::WrapAnywhere);
        field->setFrameShape(QFrame::NoFrame);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        field->setFocusPolicy(Qt::ClickFocus);
        field->viewport()->setAutoFillBackground(false);
        field->setFixedWidth(UnbrokenLineWidth);
        const QRect wrapped = field->fontMetrics().boundingRect(
            QRect(0, 0, UnbrokenLineWidth - FieldMargin, 0), Qt::TextWrapAnywhere, lines);
        const int mostHeight = screenOfRequest().availableGeometry().height() / 2;
        field->setFixedHeight(std::min(wrapped.height() + FieldMargin, mostHeight));
        fields->addWidget(field);
        return true;
    }

    // Listed lines (a file's lines, say) go into a field of their own under the text, each line
    // unbroken, which scrolls when they are more than it shows or wider; they can be selected
    // and copied, and the field is reached by Tab to scroll it by keys.
    void addListedLines(const QString& lines) {
        QVBoxLayout* fields = fieldsUnderText();
        if (fields == nullptr) {
            setText(text() + QStringLiteral("\n\n") + lines);
            return;
        }
        auto* field = new QPlainTextEdit(lines, this);
        field->setObjectName(QStringLiteral("ListedLines"));
        field->setReadOnly(true);
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        field->setFocusPolicy(Qt::StrongFocus);
        field->setTabChangesFocus(true);
        field->setFixedWidth(UnbrokenLineWidth);
        const int lineCount = static_cast<int>(lines.count(QLatin1Char('\n'))) + 1;
        const int shown = std::min(lineCount, ListedLinesShown);
        const int height = shown * field->fontMetrics().lineSpacing() + FieldMargin +
                           field->horizontalScrollBar()->sizeHint().height();
        field->setFixedHeight(std::min(height, screenOfRequest().availableGeometry().height() / 2));
        fields->addWidget(field);
    }

    // The column under the text, where the box puts an informative text, that holds the fields
    // of unbroken and listed lines; nullptr when the box's text has no place in its layout.
    QVBoxLayout* fieldsUnderText() {
        if (fields_ != nullptr)
            return fields_;
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
        if (index < 0)
            return nullptr;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        auto* holder = new QWidget(this);
        fields_ = new QVBoxLayout(holder);
        fields_->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(holder, row + rows, column, 1, columns);
        return fields_;
    }

    // One role for all buttons keeps them in the system box's order, left to right, whatever
    // order the style gives the standard roles.
    void addButtons() {
        kinds_ = buttonsOf(request_.flags);
        for (const ButtonKind& kind : kinds_) {
            QPushButton* button =
                QMessageBox::addButton(QString::fromUtf8(kind.caption), QMessageBox::ActionRole);
            buttons_.push_back(button);
            if (kind.result == MessageBoxResult::Cancel || kinds_.size() == 1)
                setEscapeButton(button);
        }
        const std::size_t index = defaultButtonIndex(request_.flags, kinds_.size());
        setDefaultButton(buttons_[index]);
    }

    // The box sizes itself by its layout's narrowest width whenever it lays itself out; the
    // button row, which spans the box, holds it at least as wide as the window manager's caption
    // bar needs to show the caption whole.
    void makeRoomForCaption() {
        auto* buttonRow = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
        if (buttonRow == nullptr || layout() == nullptr)
            return;
        const QMargins margins = layout()->contentsMargins();
        buttonRow->setMinimumWidth(captionBarWidth(*this) - margins.left() - margins.right());
    }

    // Placed once, when the box first shows, by its frame as the window manager draws it; no
    // clamping to the screen.
    void place() {
        if (placed_)
            return;
        placed_ = true;
        switch (static_cast<MessageBoxPlacement>(request_.mode)) {
        case MessageBoxPlacement::CenterOnOwner:
            if (request_.owner)
                centreFrameOn(ownerRect_);
            break;
        case MessageBoxPlacement::AtPoint:
            move(request_.point);
            break;
        case MessageBoxPlacement::SystemDefault:
            // The system puts its box in the middle of the screen, not over the owner, which in
            // this mode is mostly a window that is not shown yet.
            centreFrameOn(screenOfRequest().availableGeometry());
            break;
        }
    }

    void centreFrameOn(const QRect& area) {
        placeFrame(*this,
                   [area](const QSize& frame) { return QRect(centredOver(area, frame), frame); });
    }

    const QScreen& screenOfRequest() const {
        const QScreen* ownerScreen = request_.owner ? request_.owner->screen() : nullptr;
        return ownerScreen ? *ownerScreen : *QGuiApplication::primaryScreen();
    }

    const MessageBoxRequest& request_;
    QRect ownerRect_;
    std::vector<ButtonKind> kinds_;
    std::vector<QPushButton*> buttons_;
    QVBoxLayout* fields_ = nullptr;
    bool placed_ = false;
};

// How long after the box the window manager may take to activate the asking window again.
constexpr int ActivationWaitMs = 2000;

// The control that had the focus when the box was asked for (mostly the button that asks) gets
// it back. The window manager activates the asking window again only a while after the box has
// gone, and Qt then gives the focus to the window's first control when the window's focus was
// lost with the box (a wizard's Back button, which the next Enter would press): so the control
// takes the focus once more when its window becomes active within that while, unless the asker
// has put it on another control meanwhile.
class FocusGivenBack : public QObject {
public:
    static void giveBack(QWidget* control) {
        if (control == nullptr || !control->isEnabled() || !control->isVisible())
            return;
        control->setFocus(Qt::OtherFocusReason);
        new FocusGivenBack(*control);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::WindowActivate) {
            if (control_ && control_->isEnabled() && control_->isVisible() && !focusMovedOn())
                control_->setFocus(Qt::ActiveWindowFocusReason);
            deleteLater();
        }
        return false;
    }

private:
    // Whether the asker put the focus on another control after the box (the field an answer
    // goes back to), which then keeps it.
    bool focusMovedOn() const {
        const QWidget* focus = control_->window()->focusWidget();
        return focus != nullptr && focus != control_;
    }

    explicit FocusGivenBack(QWidget& control) : QObject(control.window()), control_(&control) {
        control.window()->installEventFilter(this);
        QTimer::singleShot(ActivationWaitMs, this, &QObject::deleteLater);
    }

    QPointer<QWidget> control_;
};

// Disables the program's other top-level windows for the life of the box and afterwards puts
// back exactly what it changed: the windows it disabled, the active window, every window's
// focused control and the focus itself. Windows that were disabled before stay disabled.
class ModalWindowGuard {
public:
    explicit ModalWindowGuard(const QWidget* box) {
        activeWindow_ = QApplication::activeWindow();
        asking_ = QApplication::focusWidget();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == box || !window->isVisible())
                continue;
            if (QWidget* focus = window->focusWidget())
                focused_.emplace_back(focus);
            if (window->isEnabled()) {
                window->setEnabled(false);
                disabled_.emplace_back(window);
            }
        }
    }

    ~ModalWindowGuard() {
        for (const QPointer<QWidget>& window : disabled_)
            if (window)
                window->setEnabled(true);
        for (const QPointer<QWidget>& focus : focused_)
            if (focus)
                focus->setFocus(Qt::OtherFocusReason);
        ForceForegroundWindow(activeWindow_);
        FocusGivenBack::giveBack(asking_);
    }

    ModalWindowGuard(const ModalWindowGuard&) = delete;
    ModalWindowGuard& operator=(const ModalWindowGuard&) = delete;

private:
    QPointer<QWidget> activeWindow_;
    QPointer<QWidget> asking_;
    std::vector<QPointer<QWidget>> disabled_;
    std::vector<QPointer<QWidget>> focused_;
};

int showSystemBox(const MessageBoxRequest& request) {
    const ArrowWhileAsking arrow;
    SystemMessageBox box(request, request.owner ? screenRectOf(*request.owner) : QRect());
    if (request.owner) {
        box.winId();
        if (QWindow* ownerWindow = request.owner->window()->windowHandle())
            box.windowHandle()->setTransientParent(ownerWindow);
    }
    ModalWindowGuard guard(&box);
    box.exec();
    return box.resultOfClick();
}

int runMessageBox(const MessageBoxRequest& request) {
    if (installedMessageBoxResponder)
        return installedMessageBoxResponder->respond(request);
    return showSystemBox(request);
}

MessageBoxRequest requestOf(QWidget* owner, const QString& text, const QString& caption,
                            unsigned flags) {
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    return request;
}

} // namespace

MessageBoxResponder* setMessageBoxResponder(MessageBoxResponder* responder) {
    return std::exchange(installedMessageBoxResponder, responder);
}

int AppMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags,
                  int mode, int x, int y) {
    MessageBoxRequest request = requestOf(owner, text, caption, flags);
    request.mode = mode;
    request.point = QPoint(x, y);
    return runMessageBox(request);
}

int AppListMessageBox(QWidget* owner, const QString& text, const QString& list,
                      const QString& caption, unsigned flags) {
    MessageBoxRequest request = requestOf(owner, text, caption, flags);
    request.list = list;
    return runMessageBox(request);
}

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags) {
    MessageBoxRequest request = requestOf(QApplication::activeWindow(), text, caption, flags);
    request.mode = static_cast<int>(MessageBoxPlacement::SystemDefault);
    request.applicationBox = true;
    return runMessageBox(request);
}
