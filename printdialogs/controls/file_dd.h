#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <Qt>
#include <functional>

class QDragMoveEvent;
class QWidget;

// The keys and mouse buttons held when something is dropped.
struct DropKeyState {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// Makes a window accept files and text dragged from other programs: local files first, then
// plain text, both copied; anything else is refused. A drop reports the file names in order, or
// the text trimmed of blanks and control characters, with the keys held and the point on the
// screen; the handler may change the effect. It lives as long as the window it serves.
class TFileDD : public QObject {
public:
    using DropFilesEvent = std::function<void(const QStringList& Files, DropKeyState Keys,
                                              Qt::DropAction& Effect, const QPoint& Point)>;
    using DropTextEvent = std::function<void(const QString& Text, DropKeyState Keys,
                                             Qt::DropAction& Effect, const QPoint& Point)>;

    // With a panel, registers for it at once.
    explicit TFileDD(QWidget* Panel = nullptr);

    void RegisterTarget(QWidget* Panel);
    // Ends the registration; nothing when none.
    void RevokeTarget();

    DropFilesEvent OnDropFiles;
    DropTextEvent OnDropText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Held { Nothing, Files, Text };

    // Entering or moving over the window: a copy of what is held, else refused.
    void answerDrag(QDragMoveEvent& event) const;

    QPointer<QWidget> target_;
    Held held_ = Held::Nothing;
};
