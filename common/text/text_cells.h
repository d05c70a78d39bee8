#pragma once

#include <QString>

// The cells a reader sees in a line of text: a character (a surrogate pair whole) together with
// the variation selectors and combining marks after it (U+FE00..FE0F, U+E0100..E01EF, U+3099,
// U+0301, ...), which print on that character and take no room of their own. A variation
// selector picks the character's form, so it has to reach the font with its character. The
// half-width "ﾞ" and "ﾟ" stand in cells of their own, as the code page writes them. A mark
// with no character before it, or after a blank, is a cell of its own: a blank parts a name's
// family name from its given name and a line from the next, and the mark begins what follows.

// The character that starts at `at`, a surrogate pair whole.
char32_t CharacterCodeAt(const QString& text, qsizetype at);

// Whether the character prints on the one before it: a nonspacing or enclosing mark, the
// variation selectors among them.
bool MarksCharacterBefore(char32_t code);

// Whether the character is a variation selector (U+FE00..FE0F, U+E0100..E01EF), which asks the
// face for one form of the character before it.
bool IsVariationSelector(char32_t code);

// How many UTF-16 units the cell that starts at `at` takes.
qsizetype CellUnits(const QString& text, qsizetype at);
// How many cells the text holds.
qsizetype CellCount(const QString& text);
