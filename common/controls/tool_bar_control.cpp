#include "common/controls/tool_bar_control.h"

#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QWidgetAction>

namespace {

// Hands its control to the tool bar alone, once; a menu gets no widget from it and shows the
// action's title and submenu instead. A control handed over as the action's default widget
// would make the tool bar leave the action out of the extension menu.
//
// The action follows its control, never the other way round. Its choices menu belongs to the
// list, so whatever disables the list, its window included, disables the menu and through it
// the action; a widget action would then disable its control explicitly, and enabling the
// window again would not reach a control disabled that way.
class ToolBarControlAction : public QWidgetAction {
public:
    ToolBarControlAction(QWidget* control, QToolBar& bar)
        : QWidgetAction(&bar), control_(control) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ActionChanged)
            return QAction::event(event);
        return QWidgetAction::event(event);
    }

    QWidget* createWidget(QWidget* parent) override {
        if (qobject_cast<QToolBar*>(parent) == nullptr || control_.isNull() || placed_)
            return nullptr;
        placed_ = true;
        control_->setParent(parent);
        return control_;
    }

private:
    QPointer<QWidget> control_;
    bool placed_ = false;
};

void fillWithChoices(QMenu& menu, QComboBox& list) {
    menu.clear();
    auto* group = new QActionGroup(&menu);
    for (int index = 0; index < list.count(); ++index) {
        QAction* choice = menu.addAction(list.itemText(index));
        choice->setCheckable(true);
        choice->setChecked(index == list.currentIndex());
        group->addAction(choice);
        QObject::connect(choice, &QAction::triggered, &list, [&list, index] {
            if (index >= list.count())
                return;
            list.setCurrentIndex(index);
            emit list.activated(index);
            emit list.textActivated(list.itemText(index));
        });
    }
}

} // namespace

QAction* addToolBarControl(QToolBar& bar, QWidget* control, const QString& title, QMenu* choices) {
    auto* action = new ToolBarControlAction(control, bar);
    action->setText(title);
    action->setMenu(choices);
    bar.addAction(action);
    return action;
}

QMenu* comboChoicesMenu(QComboBox& list) {
    auto* menu = new QMenu(&list);
    QObject::connect(menu, &QMenu::aboutToShow, &list,
                     [menu, &list] { fillWithChoices(*menu, list); });
    return menu;
}
