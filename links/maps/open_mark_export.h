#pragma once

class QWidget;
class TOpenBook;

// Opens the map-mark export on the open book from the address-book window (its owner), or
// brings the one open forward; it recounts its rows as the book's rows and selection change.
QWidget* OpenMarkExport(const TOpenBook& book, QWidget* owner);
