#pragma once

#include <QScrollArea>

// The scroll box of the page previews: it never scrolls by itself to bring a focused child into
// view (Qt's scroll area does so when the focus moves by Tab), so the view stays where the user
// put it. Otherwise a plain QScrollArea: setWidget, scroll bars, viewport.
class TLimitedScrollBox : public QScrollArea {
public:
    explicit TLimitedScrollBox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
