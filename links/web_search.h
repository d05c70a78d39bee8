#pragma once

#include <QDialog>

class QLineEdit;

// The web-search dialog for a word. This build has no search service to hand the word to: the
// dialog shows the word and says so, and the record editor uses no answer from it.
class TWebSearch : public QDialog {
    Q_OBJECT
public:
    explicit TWebSearch(QWidget* owner = nullptr);

    void SetWord(const QString& Word);

    QLineEdit* edtWord;
};
