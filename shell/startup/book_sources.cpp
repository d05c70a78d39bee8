/*
 * Adapters that pass each sender and row query of the print dialogs unchanged to the open book
 * they hold by reference, so the book must outlive them; nothing is cached or range-checked here.
 */
#include "shell/startup/book_sources.h"

#include "common/data/open_book.h"

int BookSenders::GetSenderCount() {
    return book_.GetSenderCount();
}

QString BookSenders::GetSenderTitle(int Index) {
    return book_.GetSenderTitle(Index);
}

std::int32_t BookSenders::GetSenderRecNo(int Index) {
    return book_.GetSenderRecNo(Index);
}

int BookPrintSource::GetRowCount() const {
    return book_.GetRowCount();
}

bool BookPrintSource::IsRowSelected(int Row) const {
    return book_.IsRowSelected(Row);
}

int BookPrintSource::GetFirstSelectedRow() const {
    return book_.GetFirstSelectedRow();
}

std::int32_t BookPrintSource::GetRowRecNo(int Row) const {
    return book_.GetRowRecNo(Row);
}

// The one non-const query, which is why BookPrintSource keeps a writable reference to the book.
std::optional<std::int32_t> BookPrintSource::GetPrintTarget(std::int32_t RecNo) {
    return book_.GetPrintTarget(RecNo);
}
