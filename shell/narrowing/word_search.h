#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The word-search dialog: the text the address list looks for in its shown cells.
class TWordSearch : public QDialog {
    Q_OBJECT
public:
    explicit TWordSearch(QWidget* owner = nullptr);

    void SetWord(const QString& text);
    // The edit's text without leading and trailing blanks.
    QString GetWord() const;

    QLineEdit* edtWord;
    QPushButton* btnSearch;
    QPushButton* btnClear;
    QPushButton* btnCancel;

    void btnClearClick();
};
