#pragma once

class QWidget;
class TOpenBook;

// Opens the table print on the open book from the address-book window (its owner), or brings
// the one open forward; without a printer the user is told so and nothing opens. The print
// follows the book's rows, selection, captions, columns and group names.
QWidget* OpenListPrint(TOpenBook& book, QWidget* owner);
