#pragma once

#include "exchange/import/import_field_conversion.h"

class QWidget;
class TOpenBook;

// Runs the import window over the open book from the address-book window (its owner), with
// the book's senders. True after a completed import, when the book's table has changed.
bool ImportIntoBook(const TOpenBook& book, QWidget* owner,
                    ImportAddressParserMaker makeAddressParser);
