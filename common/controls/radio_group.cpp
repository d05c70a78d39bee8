/*
 * Builds exclusive radio groups and reads their chosen index.
 */
#include "common/controls/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

QButtonGroup* makeRadioGroup(QObject* owner, const QList<QRadioButton*>& buttons) {
    auto* group = new QButtonGroup(owner);
    for (int tag = 0; tag < buttons.size(); ++tag)
        group->addButton(buttons[tag], tag);
    return group;
}

int chosenIndex(const QList<QRadioButton*>& buttons) {
    // The loop stops before the last button, so with none checked, or only the last, the answer is
    // the last index; an empty list gives -1.
    for (int i = 0; i + 1 < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return static_cast<int>(buttons.size()) - 1;
}
