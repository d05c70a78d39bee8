/*
 * Picks a web address from the offered texts in the given order; the first acceptable one wins and
 * later ones are not examined.
 */
#include "links/web/add_ext_url_rules.h"

QString TAddExtURLRules::PickedUrl(const QStringList& Texts) {
    for (const QString& text : Texts) {
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1String("http")) && !trimmed.contains(QLatin1Char('\n')) &&
            !trimmed.contains(QLatin1Char('\r')))
            return trimmed.left(MaxUrlLength).trimmed();
    }
    return {};
}
