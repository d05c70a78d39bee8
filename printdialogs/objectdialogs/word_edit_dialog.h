#pragma once

#include "printdialogs/objectdialogs/word_edit_dialog_rules.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TFont;

// "文章の編集": the lines of a free text and its writing direction, with a library of example
// sentences below that can be appended or replace the text. The examples state and the form's
// size outlast it in the settings file.
class TWordEditDialog : public QDialog {
public:
    explicit TWordEditDialog(QWidget* owner = nullptr);

    QStringList GetLines() const;
    void SetLines(const QStringList& lines);
    // 0 vertical, 1 horizontal.
    int GetDirection() const;
    // 0 vertical, 1 horizontal; any other value changes nothing.
    void SetDirection(int direction);
    // The memo shows the font's face horizontally, at 11 points.
    void SetEditFont(const TFont& font);

    QWidget* pnlWords;
    QPlainTextEdit* memWords;
    QRadioButton* rbVertical;
    QRadioButton* rbHorizontal;
    QWidget* pnlExample;
    QListWidget* lbClass;
    QListWidget* lbIndex;
    QPlainTextEdit* memExample;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* bbtnExample;
    QPushButton* bbtnAppend;
    QPushButton* bbtnRewrite;
    QWidget* pnlGrip;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void LoadExamples(int category);
    void lbClassClick();
    void lbClassClickAgain();
    void lbIndexClick();
    void showFirstExample();
    void bbtnAppendClick();
    void bbtnRewriteClick();
    void bbtnExampleClick();
    void rbDirectionClick();
    void ShowExamples(bool shown);
    void noExamples();

    int exampleState_ = 0;
    int loadedCategory_ = -1;
    bool shownOnce_ = false;
    std::vector<ExampleCategory> categories_;
    QStringList examples_;
};
