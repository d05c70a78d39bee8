#pragma once

#include <QString>
#include <QStringList>

// What the URL picker decides. Other programs' windows cannot be read here, so the address
// comes from what the user copied or selected in the browser: the clipboard text, then the
// primary selection.
class TAddExtURLRules {
public:
    // Longest address taken.
    static constexpr int MaxUrlLength = 260;

    // The first text that, trimmed, begins with "http" (letter case as it stands) and is one
    // line, cut to MaxUrlLength; empty when none is.
    static QString PickedUrl(const QStringList& Texts);
};
