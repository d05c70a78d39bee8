#pragma once

#include <QString>
#include <QToolButton>

class QAction;

// A tool button that runs an action but keeps a caption of its own. A plain tool button takes
// the action's text back whenever the action changes (enabled, checked, hint), so its caption
// would flip between its own and the menu caption as the action's state follows the list.
class CaptionedToolButton : public QToolButton {
    Q_OBJECT
public:
    CaptionedToolButton(QAction* action, const QString& caption, QWidget* parent);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    QString caption_;
};
