#pragma once

#include "common/text/alignment.h"

#include <QLineEdit>

// A one-line edit with a text alignment and an optional digits-only mode. Like the edit
// control's digits-only style, the mode filters only what the user types: text set by the
// program, and pasted text, are taken as they are.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    bool NumOnly() const { return numOnly_; }
    void SetNumOnly(bool Value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool refusesTyped(const QString& text) const;

    bool numOnly_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};
