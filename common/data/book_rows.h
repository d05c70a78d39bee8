#pragma once

#include "common/app/handler_connector.h"
#include "common/data/open_book.h"

#include <QPointer>
#include <cstdint>

// The open book's rows, selection and record numbers as a window that works on a range of the
// list reads them (the text export, the table print, the map-mark export). `Rows` is the
// window's own interface with those questions. Once the book is gone every answer is the
// neutral one, so a window left open at the end of the program reads nothing stale.
template <typename Rows> class TBookRows : public Rows {
public:
    explicit TBookRows(const TOpenBook& book) : book_(&book) {}

    int GetRowCount() const override { return book_ ? book_->GetRowCount() : 0; }
    int GetSelCount() const override { return book_ ? book_->GetSelCount() : 0; }
    bool IsRowSelected(int Row) const override { return book_ && book_->IsRowSelected(Row); }
    int GetFirstSelectedRow() const override { return book_ ? book_->GetFirstSelectedRow() : -1; }
    int GetLastSelectedRow() const override { return book_ ? book_->GetLastSelectedRow() : -1; }
    std::int32_t GetRowRecNo(int Row) const override {
        return book_ ? book_->GetRowRecNo(Row) : -1;
    }

protected:
    // Null once the book is gone.
    const TOpenBook* book() const { return book_.data(); }

private:
    QPointer<const TOpenBook> book_;
};

// Recounts the window's rows (its UpdateDataCount) whenever the book's rows were rebuilt or its
// selection changed: a new number of rows refits the window's range.
template <typename Window> void followBookRowCount(const TOpenBook& book, Window* window) {
    for (auto signal : {&TOpenBook::rowsChanged, &TOpenBook::selectionChanged})
        connectHandler(&book, signal, window, [window] { window->UpdateDataCount(); });
}
