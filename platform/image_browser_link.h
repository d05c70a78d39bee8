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
// The open print editor, which takes the chosen picture when no background dialog shows.
inline constexpr const char* PictureEditorTitle = "イラストの選択";

// Sent to a running browser: come forward.
inline constexpr quint32 WM_APP_IMAGEBROWSER = 0x8190;
// Sent by the browser to the dialog or the editor: the data is the chosen picture's full path
// as Shift-JIS text, ending in a zero byte.
inline constexpr quint32 WM_COPYDATA = 0x004A;
// Sent to a running browser when the editor closes: close.
inline constexpr quint32 WM_CLOSE = 0x0010;
