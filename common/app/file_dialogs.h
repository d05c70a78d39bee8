#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

// The system's file open and save dialogs behind one seam: while a responder is installed
// (setFileDialogResponder, see common/app/seam_guard.h) no dialog shows and the responder
// answers.

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    QWidget* owner = nullptr;
    FileDialogKind kind = FileDialogKind::Open;
    QString title; // empty: the dialog's own caption
    // The class library's filter form: description and pattern pairs separated by "|"
    // ("テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*"); patterns joined by ";".
    QString filter;
    int filterIndex = 1; // counted from 1
    QString initialFolder;
    QString fileName;
    QString defaultExtension; // without the dot; added to a name typed without one
    bool overwritePrompt = false;
    bool fileMustExist = false;
    std::optional<QPoint> position; // the dialog's top-left corner; else where Qt puts it
};

struct FileDialogAnswer {
    QString fileName;
    int filterIndex = 1; // the filter chosen at the end, counted from 1
};

class FileDialogResponder {
public:
    virtual ~FileDialogResponder() = default;
    // The chosen file, or nothing for Cancel.
    virtual std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) = 0;
};

// Installs a responder (nullptr restores the real dialog). Returns the previous one.
FileDialogResponder* setFileDialogResponder(FileDialogResponder* responder);

// Shows the open or save dialog; nothing when the user cancelled.
std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest& request);

// The filter in Qt's form, one entry per pair: "description (patterns)"; a description that
// already ends with its patterns in brackets stays as it is.
QStringList qtNameFilters(const QString& filter);
