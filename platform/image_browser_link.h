#pragma once

#include <QtGlobal>

// What the design program and the outside image browser agree on. Each finds the other's
// window by its title: a window that takes messages listens as a LocalMessageWindow under it.

// The browser's window, and the program file started when no browser runs, with its argument.
inline constexpr const char* ImageBrowserTitle = "画像参照ツール";
inline constexpr const char* ImageBrowserProgram = "Pixmend.exe";
inline constexpr const char* ImageBrowserSelectArgument = "Select";

// The background dialog, which takes the chosen picture while it shows.
inline constexpr const char* BackImageDialogTitle = "背景の選択";

// Sent to a running browser: come forward.
inline constexpr quint32 WM_APP_IMAGEBROWSER = 0x8190;
// Sent by the browser to the dialog: the data is the chosen picture's path as the file system
// names it, ending in a zero byte.
inline constexpr quint32 WM_COPYDATA = 0x004A;
