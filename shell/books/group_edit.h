#pragma once

#include "shell/books/group_edit_rules.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

// The group names of the open book: ten edits, OK stores them.
class TGruopEdit : public QDialog {
    Q_OBJECT
public:
    explicit TGruopEdit(QWidget* owner);

    bool Changed() const { return rules_.Changed; }

    std::array<QLineEdit*, TGruopEditRules::NameCount> edtGroup{};
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOkClick();

private:
    TGruopEditRules rules_;
};
