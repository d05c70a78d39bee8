#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The Win32 message-box flags in use and the button identifiers the box returns.
namespace MessageBoxFlags {
constexpr unsigned Stop = 16;
constexpr unsigned Exclamation = 48;
constexpr unsigned Information = 64;
constexpr unsigned YesNo = 36;
constexpr unsigned YesNoDefaultNo = 292;
constexpr unsigned YesNoCancel = 35;
constexpr unsigned YesNoCancelDefaultNo = 291;
} // namespace MessageBoxFlags

namespace MessageBoxResult {
constexpr int Failed = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MessageBoxResult

// Placement modes of AppMessageBox.
enum class MessageBoxPlacement { CenterOnOwner = 0, AtPoint = 1, SystemDefault = 2 };

// One request for a message box, as a responder sees it.
struct MessageBoxRequest {
    QWidget* owner = nullptr;
    QString text; // "\r\n" separates lines; lines keep their two trailing blanks
    // Lines shown under the text in a field of their own, which scrolls when they are many.
    QString list;
    QString caption;
    unsigned flags = 0;
    int mode = 0;                // MessageBoxPlacement
    QPoint point;                // mode 1 only
    bool applicationBox = false; // the class library's Application.MessageBox, not AppMessageBox
};

// The test seam: while a responder is installed, no box is shown; the responder records the
// request and answers with a button identifier.
class MessageBoxResponder {
public:
    virtual ~MessageBoxResponder() = default;
    virtual int respond(const MessageBoxRequest& request) = 0;
};

// Installs a responder (nullptr restores the real box). Returns the previous one.
MessageBoxResponder* setMessageBoxResponder(MessageBoxResponder* responder);

// The program's one message box: centred over the owner (mode 0), at a point (mode 1) or where
// the system puts it (mode 2); other top-level windows are disabled while it shows.
int AppMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags,
                  int mode = 0, int x = 0, int y = 0);

// The same with lines listed under the text (see MessageBoxRequest::list), centred over the
// owner.
int AppListMessageBox(QWidget* owner, const QString& text, const QString& list,
                      const QString& caption, unsigned flags);

// The class library's Application.MessageBox: owned by the active window, where Qt places it.
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);
