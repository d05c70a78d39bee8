#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// What the web-search dialog decides: the four search engines, the link of a word and the
// engine setting.
class TWebSearchRules {
public:
    static constexpr int EngineCount = 4;
    static constexpr int MaxWordLength = 112;

    // The combo box's entries, in engine order.
    static const std::array<const char*, EngineCount> EngineNames;

    // [WEB SEARCH] Engine of the settings file: a value outside 0 to 3 reads as 0.
    static int LoadEngine();
    static void SaveEngine(int Engine);

    // The search link of the word with the engine (0 to 3): the engine's search page followed
    // by the trimmed word in the engine's encoding.
    static QByteArray SearchLink(int Engine, const QString& Word);
};
