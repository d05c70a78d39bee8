#pragma once

#include <QList>

class QButtonGroup;
class QObject;
class QRadioButton;

// Puts the buttons into one exclusive group, each with its place as its tag (0, 1, ...).
QButtonGroup* makeRadioGroup(QObject* owner, const QList<QRadioButton*>& buttons);

// The choice a group of buttons stands for, read as the dialogs read it: the first checked of
// all but the last button, else the last one.
int chosenIndex(const QList<QRadioButton*>& buttons);
