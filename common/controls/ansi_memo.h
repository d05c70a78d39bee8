#pragma once

#include <QPlainTextEdit>
#include <cstddef>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

// A memo whose text the address book stores as CP932 and whose exchange file writes its line
// breaks as TABs. What the user types, pastes or drops is kept to what comes back from there:
// a TAB becomes a blank (the Tab key moves the focus, as in the other entry fields), and a memo
// with a byte limit takes no more than fits its stored form (CP932, each line break as CR LF),
// never half a character. Text the program sets is left as it is.
class TAnsiMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TAnsiMemo(QWidget* parent = nullptr);

    // The bytes the stored form may take; 0 for no limit.
    void setStoredByteLimit(std::size_t maxBytes) { maxBytes_ = maxBytes; }
    std::size_t storedByteLimit() const { return maxBytes_; }

signals:
    // A paste or a drop did not fit: only its start was taken. Sent once the paste or drop is
    // over, so a message about it does not stand in the middle of one.
    void inputCut();

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What of `offered` goes in at the caret, in place of the selection; `cut` tells whether
    // something was left out for want of room.
    QString admitted(const QString& offered, bool& cut) const;

    std::size_t maxBytes_ = 0;
};
