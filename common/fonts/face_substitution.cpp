#include "common/fonts/face_substitution.h"

#include "common/fonts/face_names.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <algorithm>

namespace {

// The Windows face of the program's windows.
constexpr char16_t UiWindowsFace[] = u"MS UI Gothic";

// Families asked about per thread before the answers are forgotten; a layout names few faces,
// a damaged one perhaps thousands.
constexpr qsizetype MaxKnownFamilies = 64;

// Whether the system holds the family and it writes Japanese. The font database answers for
// the one name it lists the family under, which depends on the locale, so each of the family's
// names is asked. It lists every family anew for each question, far too slow for every font a
// page of labels builds, so each thread keeps its answers.
bool writesJapanese(const QString& family) {
    thread_local QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    if (known.size() >= MaxKnownFamilies)
        known.clear();
    const QStringList names = familyNames(family);
    return *known.insert(family, std::any_of(names.cbegin(), names.cend(), [](const QString& name) {
                             return QFontDatabase::writingSystems(name).contains(
                                 QFontDatabase::Japanese);
                         }));
}

// Fixed-pitch Japanese faces go to IPAGothic or IPAMincho, proportional and UI faces to their
// proportional IPA twins.
constexpr FaceSubstitution substitutions[] = {
    {u"ＭＳ 明朝", u"IPAMincho"},       {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"ＭＳ ゴシック", u"IPAGothic"},   {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"ＭＳ UI Gothic", u"IPAPGothic"}, {u"MS Mincho", u"IPAMincho"},
    {u"MS PMincho", u"IPAPMincho"},     {u"MS Gothic", u"IPAGothic"},
    {u"MS PGothic", u"IPAPGothic"},     {u"MS UI Gothic", u"IPAPGothic"},
    {u"メイリオ", u"IPAPGothic"},       {u"Meiryo", u"IPAPGothic"},
    {u"Meiryo UI", u"IPAPGothic"},      {u"游ゴシック", u"IPAPGothic"},
    {u"Yu Gothic", u"IPAPGothic"},      {u"Yu Gothic UI", u"IPAPGothic"},
    {u"游明朝", u"IPAPMincho"},         {u"Yu Mincho", u"IPAPMincho"},
};

} // namespace

std::span<const FaceSubstitution> FaceSubstitutions() {
    return substitutions;
}

QString substituteFace(const QString& face) {
    const QString horizontal = face.startsWith(u'@') ? face.mid(1) : face;
    for (const FaceSubstitution& entry : substitutions) {
        if (horizontal.compare(QString::fromUtf16(entry.windowsFace), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(entry.installedFace);
    }
    return faceName(horizontal);
}

QStringList drawingFamilies(const QString& face) {
    const QString family = substituteFace(face);
    const QString names = QString::fromUtf16(NameCharactersFace);
    // Only a Japanese face the system has is followed by it. A family the system lacks would
    // give way to the next one for every character, and a Western face leaves its Japanese
    // text, and the rest it lacks, to the system's fallback as before.
    if (!writesJapanese(family) || family == names)
        return {family};
    return {family, names};
}

QString programUiFace() {
    return substituteFace(QString::fromUtf16(UiWindowsFace));
}

void installProgramUiFont() {
    QFont font = QApplication::font();
    font.setFamilies(drawingFamilies(QString::fromUtf16(UiWindowsFace)));
    QApplication::setFont(font);
}
