/*
 * Keeps the engine table and the engine setting. Each engine is its search page up to the word
 * plus the encoding its word takes; SearchLink appends the trimmed, encoded word to that page.
 * LoadEngine and SaveEngine read and write [WEB SEARCH] Engine in the program's settings file, and
 * an index outside 0 to 3 falls back to engine 0 both when reading and when building a link.
 */
#include "links/web/web_search_rules.h"

#include "common/app/program_state.h"
#include "links/maps/views/web_map.h"
#include "platform/ini_file.h"

namespace {

constexpr char EngineSection[] = "WEB SEARCH";
constexpr char EngineKey[] = "Engine";

// Our own partner codes with the two engines that take one.
constexpr char GooPartnerCode[] = "zelmot215";
constexpr char InfoseekCode[] = "zelmot215";

// The first three engines take FormEncodeAnsi and only the fourth takes PercentEncodeUtf8.
enum class WordEncoding { ShiftJisForm, Utf8Percent };

struct Engine {
    QByteArray searchPage; // link up to the word
    WordEncoding encoding;
};

// Built once on first use as a function-local static; its order must match EngineNames.
const std::array<Engine, TWebSearchRules::EngineCount>& engines() {
    static const std::array<Engine, TWebSearchRules::EngineCount> table = {{
        {QByteArray("http://search.goo.ne.jp/web.jsp?from=") + GooPartnerCode +
             "&PT=" + GooPartnerCode + "&IE=SJIS&MT=",
         WordEncoding::ShiftJisForm},
        {"http://search.yahoo.co.jp/search?ei=SJIS&p=", WordEncoding::ShiftJisForm},
        {"http://www.excite.co.jp/search.gw?target=combined&look=excite_jp&lang=jp&search=",
         WordEncoding::ShiftJisForm},
        {QByteArray("http://search.www.infoseek.co.jp/Web?col=OW&svx=") + InfoseekCode + "&qt=",
         WordEncoding::Utf8Percent},
    }};
    return table;
}

bool isEngine(int engine) {
    return engine >= 0 && engine < TWebSearchRules::EngineCount;
}

} // namespace

const std::array<const char*, TWebSearchRules::EngineCount> TWebSearchRules::EngineNames = {
    "goo", "Yahoo! JAPAN", "Excite", "インフォシーク"};

int TWebSearchRules::LoadEngine() {
    const int engine = IniFile(programSettingsFile()).ReadInteger(EngineSection, EngineKey, 0);
    // A missing key reads as the default 0, and a stored 7 or -1 also reads as 0.
    return isEngine(engine) ? engine : 0;
}

void TWebSearchRules::SaveEngine(int Engine) {
    IniFile settings(programSettingsFile());
    // The value is written without a range check; LoadEngine's check covers any value found later.
    settings.WriteInteger(EngineSection, EngineKey, Engine);
}

QByteArray TWebSearchRules::SearchLink(int Engine, const QString& Word) {
    // at() with the clamped index: for example, Engine 5 builds the link of engine 0.
    const struct Engine& engine =
        engines().at(static_cast<std::size_t>(isEngine(Engine) ? Engine : 0));
    const QString word = Word.trimmed();
    return engine.searchPage + (engine.encoding == WordEncoding::ShiftJisForm
                                    ? FormEncodeAnsi(word)
                                    : PercentEncodeUtf8(word));
}
