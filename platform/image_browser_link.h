#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// What the design program and the outside image browser agree on. Each finds the other's
// window by its title: a window that takes messages listens as a LocalMessageWindow under it.

// The browser's window, and the program file started when no browser runs, with its argument.
inline constexpr const char* ImageBrowserTitle = "画像参照ツール";
inline constexpr const char* ImageBrowserProgram = "Pixmend.exe";
inline constexpr const char* ImageBrowserSelectArgument = "Select";
// Followed by the frame of the window that calls the browser ("left,top,width,height" in
// screen pixels): the browser opens centred on it. One program cannot place another's window.
inline constexpr const char* ImageBrowserOverOption = "--over";

inline QString imageBrowserOverValue(const QRect& frame) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height());
}

// The frame an --over value names; none when it is not four integers with a positive size.
inline std::optional<QRect> imageBrowserOverFrame(const QString& value) {
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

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
