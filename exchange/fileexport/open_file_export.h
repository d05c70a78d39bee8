#pragma once

class QWidget;
class TOpenBook;

// Opens the text export on the open book, or brings the one open forward. It is a window of
// its own, owned by none: it reads the book's rows, selection, senders and table, and follows
// the book's rows, selection, keyword and protected-memo names.
QWidget* OpenFileExport(TOpenBook& book);
