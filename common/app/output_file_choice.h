#pragma once

#include <QString>

class QWidget;

// How the windows that write a file of records (the text export, the encrypted export, the
// map-mark export) choose it: the remembered file is offered first, the save dialog opens when
// the user wants another one or the remembered folder is gone, the folder is created, and an
// existing file is overwritten, appended to or left alone as the user answers.

struct TOutputFileChoice {
    // The save dialog's filter in the class library's form ("説明|*.txt|...").
    QString Filter;
    // The name the dialog starts with when the remembered file does not exist: a bare name is
    // placed in the data folder.
    QString DefaultName;
    // The chosen name with the extension it must have; FilterIndex is the filter chosen at the
    // end (counted from 1).
    QString (*Extend)(const QString& Name, int FilterIndex) = nullptr;
    // An existing file may be appended to (Yes overwrite, No append, Cancel); otherwise the
    // only question is whether to overwrite it (No cancels).
    bool OfferAppend = true;
};

namespace OutputFileAnswer {
constexpr int Overwrite = 0; // a new file, or the existing one overwritten
constexpr int Append = 1;
constexpr int Cancelled = 9;
} // namespace OutputFileAnswer

// Asks, with File the remembered file (empty: none). On Overwrite or Append, File is the
// chosen file; after the last question's Cancel it is left as it was.
int ChooseOutputFile(QWidget* Owner, const TOutputFileChoice& Choice, QString& File,
                     const QString& DataFolder);

// The message of an output that could not be written to File: the file, that it could not be
// written, then `Failed`, what became of the output.
QString UnwrittenFileMessage(const QString& File, const QString& Failed);
