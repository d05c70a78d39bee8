#include "common/fonts/face_names.h"
#include "common/fonts/face_substitution.h"
#include "common/fonts/font_helpers.h"
#include "tests/support/name_characters_face.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <locale.h>

namespace {

// The locale the program's users run it in: the font database names the IPA families there in
// Japanese ("IPA明朝"), elsewhere in English ("IPAMincho").
constexpr char UsersLocale[] = "ja_JP.UTF-8";

bool localeInstalled(const char* name) {
    const locale_t made = newlocale(LC_ALL_MASK, name, locale_t{});
    if (made == locale_t{})
        return false;
    freelocale(made);
    return true;
}

// Runs the tests the filter names in a process of their own under the locale: the font library
// and the font database read the locale once, when a process first asks them.
testing::AssertionResult passUnderLocale(const char* locale, const QString& filter) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANG", "LC_ALL"})
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(locale));
    for (const char* variable : {"LANGUAGE", "LC_CTYPE", "FC_LANG"})
        environment.remove(QString::fromLatin1(variable));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_brief=1")});
    const bool ended = run.waitForFinished(180'000);
    const QString output = QString::fromUtf8(run.readAll());
    if (ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << filter.toStdString() << " under " << locale << ":\n"
                                       << output.right(6000).toStdString();
}

} // namespace

// Every name a family goes by, in any letter case, finds it by the name it has in every locale;
// a name of a style of its own (DejaVu Sans Condensed) stays a family of its own, and a name of
// no installed family, a Windows face among them, stays as it is.
TEST(FaceNames, EveryNameOfAFamilyFindsItUnderOneName) {
    const struct {
        QString name;
        QString face;
    } cases[] = {
        {u"IPAMincho"_qs, u"IPAMincho"_qs},
        {u"IPA明朝"_qs, u"IPAMincho"_qs},
        {u"ipa明朝"_qs, u"IPAMincho"_qs},
        {u"ipamincho"_qs, u"IPAMincho"_qs},
        {u"IPA P明朝"_qs, u"IPAPMincho"_qs},
        {u"IPAゴシック"_qs, u"IPAGothic"_qs},
        {u"IPA Pゴシック"_qs, u"IPAPGothic"_qs},
        {u"IPAmj明朝"_qs, u"IPAmjMincho"_qs},
        {u"DejaVu Sans"_qs, u"DejaVu Sans"_qs},
        {u"DejaVu Sans Condensed"_qs, u"DejaVu Sans Condensed"_qs},
        {u"ＭＳ 明朝"_qs, u"ＭＳ 明朝"_qs},
        {u"存在しない書体"_qs, u"存在しない書体"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faceName(c.name), c.face) << c.name.toStdString();

    EXPECT_EQ(familyNames(u"IPA明朝"_qs), QStringList({u"IPAMincho"_qs, u"IPA明朝"_qs}));
    EXPECT_EQ(familyNames(u"ipamjmincho"_qs), QStringList({u"IPAmjMincho"_qs, u"IPAmj明朝"_qs}));
    EXPECT_EQ(familyNames(u"存在しない書体"_qs), QStringList{u"存在しない書体"_qs});
}

// A layout saved under either locale names the IPA faces in English or in Japanese: both draw
// with the same families, the face of names' characters second, so 𠮷 comes from IPAmj明朝;
// IPAmj明朝 itself, under either name, stands alone.
TEST(FaceNames, FacesStoredUnderEitherNameDrawAlike) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    const QString names = QString::fromUtf16(NameCharactersFace);
    const struct {
        QString face;
        QStringList families;
    } cases[] = {
        {u"IPA明朝"_qs, {u"IPAMincho"_qs, names}},
        {u"@IPA Pゴシック"_qs, {u"IPAPGothic"_qs, names}},
        {u"IPAMincho"_qs, {u"IPAMincho"_qs, names}},
        {u"IPAmj明朝"_qs, {names}},
        {u"@IPAmjMincho"_qs, {names}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        EXPECT_EQ(drawingFamilies(c.face), c.families);
        TFont font;
        SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, c.face, 10, 0);
        const std::optional<DrawnGlyph> glyph = drawnGlyph(font.toQFont(), u"𠮷"_qs);
        ASSERT_TRUE(glyph);
        EXPECT_NE(glyph->index, 0u);
        EXPECT_EQ(glyph->face, names);
    }
}

// The users run the program under ja_JP.UTF-8, whatever locale the tests run in: there the font
// tests hold as they do here, so faces are named, found, listed and drawn alike in both.
TEST(FaceNames, FontTestsHoldInTheUsersLocale) {
    ASSERT_TRUE(localeInstalled(UsersLocale))
        << UsersLocale << " is not installed: scripts/dev.sh makes it (package locales)";
    const testing::TestInfo* self = testing::UnitTest::GetInstance()->current_test_info();
    const QString fontTests =
        QStringLiteral("FaceNames.*:FaceSubstitution.*:FontHelpers.*-%1.%2")
            .arg(QString::fromLatin1(self->test_suite_name()), QString::fromLatin1(self->name()));
    EXPECT_TRUE(passUnderLocale(UsersLocale, fontTests));
}
