#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Web検索": searches a word with one of four search engines in the user's browser.
class TWebSearch : public QDialog {
    Q_OBJECT
public:
    explicit TWebSearch(QWidget* owner = nullptr);

    void SetWord(const QString& Word);

    QLineEdit* edtWord;
    QComboBox* cbxEngine;
    QPushButton* bbtnSearch;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bbtnSearchClick();
};
