#pragma once

#include <QString>
#include <Qt>

class QPushButton;
class QWidget;

// The frame of the narrowing, duplicate and word-search dialogs: a fixed size, a title and
// a close box.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;

// A button that Enter in another control never presses; the dialog's default button is set
// apart.
QPushButton* makeDialogButton(const char* name, const QString& caption, QWidget* parent);
