#pragma once

#include <QString>

// The one character of the basic plane that a name of the same look and as many cells would hold
// in place of a cell: the character itself, the composed form of a kana and its combining mark
// ("が" for "か" and U+3099), a character of the basic plane without its variation selector, "吉"
// for one beyond the plane (𠮷, 𩸽, ...).
inline QString cellTwin(const QString& cell) {
    if (cell.size() == 1)
        return cell;
    const QString composed = cell.normalized(QString::NormalizationForm_C);
    if (composed.size() == 1)
        return composed;
    return cell.at(0).isHighSurrogate() ? QStringLiteral("吉") : QString(cell.at(0));
}
