#pragma once

#include "exchange/import/import_field_conversion.h"

class QWidget;
class TOpenBook;

// Runs the import window over the open book from the address-book window (its owner), with
// the book's senders. True when the book's table has changed: after a completed import, or
// after one that stopped part-way with records stored.
bool ImportIntoBook(const TOpenBook& book, QWidget* owner,
                    ImportAddressParserMaker makeAddressParser);
