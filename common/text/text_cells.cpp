/*
 * Splits UTF-16 text into cells. CharacterCodeAt reads one code point, a surrogate pair whole.
 * CellUnits extends a cell over the nonspacing and enclosing marks that follow, unless its first
 * character is a blank. CellCount steps through the text one cell at a time.
 */
#include "common/text/text_cells.h"

#include "common/text/ansi_fit.h"

char32_t CharacterCodeAt(const QString& text, qsizetype at) {
    return CharacterUnits(text, at) == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                         : text.at(at).unicode();
}

bool MarksCharacterBefore(char32_t code) {
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool IsVariationSelector(char32_t code) {
    return (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF);
}

qsizetype CellUnits(const QString& text, qsizetype at) {
    const qsizetype first = CharacterUnits(text, at);
    // A blank takes no marks. In "a", U+3000, U+0301 the cells are "a", the blank, and the mark on
    // its own.
    if (QChar::isSpace(CharacterCodeAt(text, at)))
        return first;
    qsizetype end = at + first;
    while (end < text.size()) {
        const qsizetype units = CharacterUnits(text, end);
        if (!MarksCharacterBefore(CharacterCodeAt(text, end)))
            break;
        end += units;
    }
    return end - at;
}

qsizetype CellCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); at += CellUnits(text, at))
        ++count;
    return count;
}
