#pragma once

class QCoreApplication;

// What is drawn as under the mouse (a tool button's raised look, a hovered item) is the widget
// the pointer is over and the widgets around it, in every window of the program, and nothing
// else. Qt keeps that state by the Enter and Leave events it sends, and leaves a widget by the
// last widget that took a mouse event. When a menu item clicked with the mouse opens a modal
// dialog, the widget under the pointer when the dialog closes is entered while the dialog's
// loop runs, and the menu, whose click is still being handled, then takes the place of the last
// widget; that widget never gets its Leave and stays drawn as under the mouse after the pointer
// has gone on. So, whenever the pointer enters a widget or moves without a button held, and
// once it has left a window, every widget of that window still taken for under the mouse that
// the pointer is not over gets the Leave it missed.
void makeHoverFollowThePointer(QCoreApplication& application);
