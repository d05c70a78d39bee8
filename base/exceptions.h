#pragma once

#include <QString>
#include <exception>
#include <string>

// Base of the program's exception classes (the E... classes of each component). The message
// is what a form shows when it reports the failure.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The silent abort: ends an action without any message, wherever it is caught.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A stream that read or wrote fewer bytes than asked ("Stream read error",
// "Stream write error").
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// Text that does not read as the number it should hold.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be found or opened.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A value outside the range an operation accepts.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};
