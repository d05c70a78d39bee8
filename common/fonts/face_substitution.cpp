#include "common/fonts/face_substitution.h"

#include <QApplication>
#include <QFont>

namespace {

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
    return horizontal;
}

QString programUiFace() {
    return substituteFace(QStringLiteral("MS UI Gothic"));
}

void installProgramUiFont() {
    QFont font = QApplication::font();
    font.setFamilies({programUiFace()});
    QApplication::setFont(font);
}
