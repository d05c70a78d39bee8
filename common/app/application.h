#pragma once

#include <QApplication>
#include <exception>

// The product title: the application title and the caption of the program's messages.
inline constexpr const char* ProductTitle = "Moxtiel2017 Ver.21.5";

// The program's application object. Like the class library's application, it reports an
// exception that escapes an event handler in a message box (the message, a stop icon, OK and
// the application title as caption) and carries on; a silent abort (EAbort) ends the action
// without any message. The application title is Qt's application display name.
class TZelmotApplication : public QApplication {
public:
    TZelmotApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The report of an escaped exception, also for callers that catch one themselves.
    static void ShowException(const std::exception& error);

    // Reports the exception being handled, from inside a catch block, as notify reports one
    // that escapes an event handler: the silent abort shows nothing, an ordinary exception
    // shows its message; anything else is thrown on.
    static void ReportCurrentException();

    // Runs a handler with the report above. True when it ran to its end.
    template <typename Handler> static bool RunReporting(Handler&& handler) {
        try {
            handler();
            return true;
        } catch (...) {
            ReportCurrentException();
            return false;
        }
    }
};
