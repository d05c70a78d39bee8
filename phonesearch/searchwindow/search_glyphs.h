#pragma once

#include <QIcon>

class QAbstractButton;

// The pictures of the search window's and its dialogs' buttons by their resource names
// ("SEARCH", "FILEEXPORT", "TOP", ...); the name a button shows is kept in its "glyph" property.
QIcon searchGlyphIcon(const char* glyph);
void setSearchGlyph(QAbstractButton& button, const char* glyph);
