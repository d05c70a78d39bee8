#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

class QWidget;

inline const QString ImageBrowserMissingMessage =
    QStringLiteral("画像参照ツールがみつかりません  ");

// How a call of the image browser ended.
enum class TImageBrowserCall {
    Raised,   // a running browser was asked to come forward
    Started,  // the browser program was started and its window found
    Missing,  // no browser program, or it could not be started
    NoWindow, // started, but its window did not appear within the limit
};

// Brings a running image browser forward, else starts the program file with "Select" (and the
// caller's frame, for the browser to open centred on it) and waits for its window, looking
// every 100 ms, at most WaitLimit, the hourglass showing and the windows repainting meanwhile
// (input waits until the end).
TImageBrowserCall CallImageBrowser(const QWidget& caller, std::chrono::milliseconds waitLimit);
// "画像参照ツールがみつかりません" over the owner.
void TellImageBrowserMissing(QWidget* owner);
// Asks a running image browser to close; nothing when none runs.
void CloseImageBrowser();

// The path in a block the browser handed over: Shift-JIS text up to the first zero byte, or the
// whole block when it holds none.
QString HandedOverPicturePath(const QByteArray& data);
