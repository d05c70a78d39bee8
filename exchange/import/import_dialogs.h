#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLineEdit;
class QTableWidget;

// The import window's two small dialogs: the entry of a constant source and the list of one
// item's nine sources.

class TConstantInput : public QDialog {
    Q_OBJECT
public:
    explicit TConstantInput(QWidget* owner);
    // 0: no limit.
    void SetMaxLength(int length);
    QString GetValue() const;
    QLineEdit* edit() const { return edtValue; }

private:
    void finish();

    QLineEdit* edtValue;
};

class TSetOrderView : public QDialog {
    Q_OBJECT
public:
    explicit TSetOrderView(QWidget* owner);
    void SetSources(const std::array<QString, 9>& sources);
    QTableWidget* list() const { return lvSources; }

private:
    QTableWidget* lvSources;
};
