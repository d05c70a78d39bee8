/*
 * Checks ParseManifest directly on byte strings: each kind of refused manifest must give its own
 * UpdateCode and leave no entries, while accepted manifests fill TUpdateManifest with texts cut to
 * fixed lengths. It also tests ParseDateTime's fixed-position date reading and the version helpers
 * IsNewerVersion and NormalizedVersion. Names are checked as the updater will read them from the
 * code page. The small builders manifest, file and App assemble the XML that each case varies.
 */
#include "links/update/update_manifest.h"

#include <gtest/gtest.h>

namespace {

// A manifest around the given body of <update>, with the XML declaration.
QByteArray manifest(const QString& inner) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<update>" + inner + "</update>")
        .toUtf8();
}

// Builds a complete, valid file element; extra is inserted just before the closing tag to add
// optional children.
QString file(const QString& name = "a.dll", const QString& datetime = "2017/05/01 10:20:30",
             const QString& extra = {}) {
    return "<file><name>" + name + "</name><size>10</size><datetime>" + datetime +
           "</datetime><dlfile>a.new</dlfile><dlparam>a</dlparam>" + extra + "</file>";
}

// The app name the parser expects; the comparison ignores case, since ZELMOT215 is accepted below.
const QString App = "<app>zelmot215</app>";

TEST(UpdateManifest, EachRejectedManifestGivesItsCode) {
    // The smallest accepted body: app, a count of 1, a dlpath and one complete file.
    const QString one = "<count>1</count><dlpath>/dl/</dlpath>" + file();
    const struct {
        QByteArray answer;
        int code;
    } cases[] = {
        {"<update><app>Zelmot215</app></update>", UpdateCode::NoXmlDeclaration},
        {"\r\n<?xml version=\"1.0\"?><update/>", UpdateCode::NoXmlDeclaration},
        {"<?xml version=\"1.0\"?>\n<updates/>", UpdateCode::NoUpdateRoot},
        {manifest("<count>0</count>"), UpdateCode::AppMissing},
        {manifest("<app>Zelmot216</app>"), UpdateCode::AppDifferent},
        {manifest(App + "<count>two</count>"), UpdateCode::CountNotANumber},
        {manifest(App), UpdateCode::NothingToUpdate},
        {manifest(App + "<count>0</count>" + file()), UpdateCode::NothingToUpdate},
        {manifest(App + "<count>2</count><dlpath>/dl/</dlpath>" + file() + file() + file()),
         UpdateCode::FileCountDiffers},
        {manifest(App + "<count>99999999</count>" + file()), UpdateCode::FileCountDiffers},
        {manifest(App + "<count>1</count>" + file()), UpdateCode::DlpathMissing},
        {manifest(App + "<count>1</count><dlpath></dlpath>" + file()), UpdateCode::DlpathEmpty},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><size>1</size></file>"),
         UpdateCode::NameMissing},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name></file>"),
         UpdateCode::SizeMissing},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name>"
                        "<size>1k</size></file>"),
         UpdateCode::SizeNotANumber},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name>"
                        "<size>268435457</size></file>"),
         UpdateCode::SizeAboveLimit},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name>"
                        "<size>2147483647</size></file>"),
         UpdateCode::SizeAboveLimit},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name>"
                        "<size>268435456</size></file>"),
         UpdateCode::DateTimeMissing}, // exactly the limit passes
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name>"
                        "<size>1</size></file>"),
         UpdateCode::DateTimeMissing},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath>" +
                  file("a.dll", "2017/02/30 10:00:00")),
         UpdateCode::DateTimeInvalid},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name><size>1</size>"
                        "<datetime>2017/05/01 10:20:30</datetime></file>"),
         UpdateCode::DlfileMissing},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath><file><name>a</name><size>1</size>"
                        "<datetime>2017/05/01 10:20:30</datetime><dlfile>a</dlfile></file>"),
         UpdateCode::DlparamMissing},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath>" + file("../x")),
         UpdateCode::NameNotPlain},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath>" + file("/etc/x")),
         UpdateCode::NameNotPlain},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath>" +
                  file("a.dll", "2017/05/01 10:20:30", "<path>sub\\..\\</path>")),
         UpdateCode::NameNotPlain},
        {manifest(App + "<count>1</count><dlpath>/d/</dlpath>" +
                  "<file><name>a</name><size>1</size><datetime>2017/05/01 10:20:30</datetime>"
                  "<dlfile>..</dlfile><dlparam>a</dlparam></file>"),
         UpdateCode::NameNotPlain},
        {"<?xml version=\"1.0\"?>\n<update><app>", UpdateCode::Unparsable},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE update [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<update><app>&e;</app></update>",
         UpdateCode::Unparsable},
    };
    for (const auto& c : cases) {
        const TUpdateManifest parsed = ParseManifest(c.answer);
        EXPECT_EQ(parsed.code, c.code) << c.answer.toStdString();
        // No rejection ever leaves partial entries behind.
        EXPECT_TRUE(parsed.entries.empty());
    }
    EXPECT_EQ(ParseManifest(manifest(App + one)).code, UpdateCode::Ok);
}

TEST(UpdateManifest, AFullManifestIsReadWithItsTextsCutToTheirLimits) {
    // 130 characters, cut to 128 on reading; dlparam is likewise cut from 70 to 64.
    const QString longName = QString(130, QChar('n'));
    const TUpdateManifest parsed = ParseManifest(
        manifest("<app>ZELMOT215</app><info><date>2017/05/01</date></info><count>2</count>"
                 "<dlpath>/dl/</dlpath><unknown>ignored</unknown>"
                 "<file><name>" +
                 longName +
                 "</name><jpname>本体</jpname><path>sub\\</path><version>21.5.1.0</version>"
                 "<size>1234</size><datetime>2017-05-01T10:20:30</datetime><restart>1</restart>"
                 "<dlfile>z.new</dlfile><dlparam>" +
                 QString(70, QChar('p')) + "</dlparam></file>" +
                 file("b.dll", "2017/05/02 00:00:00", "<restart>yes</restart>")));
    ASSERT_EQ(parsed.code, UpdateCode::Ok);
    EXPECT_EQ(parsed.noticeDate, "2017/05/01");
    EXPECT_EQ(parsed.dlpath, "/dl/");
    ASSERT_EQ(parsed.entries.size(), 2u);
    const TUpdateFileEntry& first = parsed.entries[0];
    EXPECT_EQ(first.name, longName.left(128));
    EXPECT_EQ(first.jpname, "本体");
    EXPECT_EQ(first.path, "sub\\");
    EXPECT_EQ(first.version, "21.5.1.0");
    EXPECT_EQ(first.size, 1234);
    EXPECT_EQ(first.dateTime, *ParseDateTime("2017/05/01 10:20:30"));
    EXPECT_TRUE(first.restart);
    EXPECT_EQ(first.dlfile, "z.new");
    EXPECT_EQ(first.dlparam, QString(64, QChar('p')));
    // Only "1" asks for a restart.
    EXPECT_FALSE(parsed.entries[1].restart);
}

// The notice date is read before the file count is checked, so it survives a refused file list.
TEST(UpdateManifest, ANoticeDateIsKeptEvenWhenTheFilesAreRejected) {
    const TUpdateManifest parsed = ParseManifest(
        manifest(App + "<info><date>2017/05/01</date></info><count>3</count>" + file()));
    EXPECT_EQ(parsed.code, UpdateCode::FileCountDiffers);
    EXPECT_EQ(parsed.noticeDate, "2017/05/01");
}

// Digits must sit at fixed positions: a single-digit month, a letter or a sign where a digit
// belongs, or a missing seconds field gives no value.
TEST(UpdateManifest, DateAndTimeAreReadByCharacterPositions) {
    const struct {
        const char* text;
        std::optional<DateTimeParts> parts;
    } cases[] = {
        {"2017/05/01 10:20:30", DateTimeParts{2017, 5, 1, 10, 20, 30, 0}},
        {"2017-05-01T10:20:30", DateTimeParts{2017, 5, 1, 10, 20, 30, 0}},
        {"1899/12/30 00:00:00", DateTimeParts{}},
        {"2016/02/29 23:59:59", DateTimeParts{2016, 2, 29, 23, 59, 59, 0}},
        {"2017/02/29 00:00:00", std::nullopt},
        {"2017/05/01 24:00:00", std::nullopt},
        {"2017/05/01 10:20", std::nullopt},
        {"2017/5/1 10:20:30", std::nullopt},
        {"20a7/05/01 10:20:30", std::nullopt},
        {"+017/05/01 10:20:30", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<TDateTime> value = ParseDateTime(c.text);
        ASSERT_EQ(value.has_value(), c.parts.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(decodeDateTime(*value), *c.parts) << c.text;
        }
    }
}

// Missing fields count as 0 and each field compares as a number, so 1.10 beats 1.9.
TEST(UpdateManifest, VersionsCompareNumberByNumber) {
    const struct {
        const char* manifest;
        const char* local;
        bool newer;
    } cases[] = {
        {"1.2", "1.2.0.0", false},       {"1.2.0.0", "1.2", false}, {"1.10", "1.9", true},
        {"1.9", "1.10", false},          {"2", "1.99.99.99", true}, {"1.2.0.1", "1.2", true},
        {"0.0.0.1", "", true},           {"0.0.0.0", "", false},    {"1.x.3", "1.0.2", true},
        {"1.2.3.4.9", "1.2.3.4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.manifest, c.local), c.newer) << c.manifest << " " << c.local;
}

// The normalized form is what gets written to updateinfo.dat, so it must never compare as newer
// than the version it came from.
TEST(UpdateManifest, AVersionIsRecordedAsTheComparisonReadsIt) {
    const struct {
        const char* version;
        const char* normalized;
    } cases[] = {{"", ""}, {"1.10", "1.10.0.0"}, {"1.x.3", "1.0.3.0"}, {"1.2.3.4.9", "1.2.3.4"}};
    for (const auto& c : cases) {
        const QString normalized = NormalizedVersion(c.version);
        EXPECT_EQ(normalized, c.normalized) << c.version;
        EXPECT_FALSE(IsNewerVersion(c.version, normalized)) << c.version;
    }
}

} // namespace

// The updater's instruction file holds each name in the code page, and the updater reads it as
// its own system does: a name passes only when that is the name that was checked.
TEST(UpdateManifest, NamesAreCheckedAsTheUpdaterReadsThem) {
    // Puts the given path into an otherwise valid file element.
    const auto withPath = [](const QString& path) {
        return file("a.dll", "2017/05/01 10:20:30", "<path>" + path + "</path>");
    };
    // Builds a valid entry whose dlfile is the given name.
    const auto withDlfile = [](const QString& dlfile) {
        return "<file><name>a.dll</name><size>10</size><datetime>2017/05/01 10:20:30</datetime>"
               "<dlfile>" +
               dlfile + "</dlfile><dlparam>a</dlparam></file>";
    };
    const struct {
        const char* what;
        QString file;
        int code;
    } cases[] = {
        {"yen signs written as backslashes", file(u"x¥..¥..¥outside¥secret.dll"_qs),
         UpdateCode::NameNotPlain},
        {"yen signs in the path", withPath(u"a¥..¥..¥"_qs), UpdateCode::NameNotPlain},
        {"a character the code page lacks", file(u"😀.dll"_qs), UpdateCode::NameNotPlain},
        {"an accented letter", file(u"café.dll"_qs), UpdateCode::NameNotPlain},
        {"an overline written as a tilde", file(u"a‾b.dll"_qs), UpdateCode::NameNotPlain},
        {"a drive", file("C:x.dll"), UpdateCode::NameNotPlain},
        {"a drive in the path", withPath("C:\\"), UpdateCode::NameNotPlain},
        {"a stream", file("a.dll:hidden"), UpdateCode::NameNotPlain},
        {"a trailing dot", file("a.dll."), UpdateCode::NameNotPlain},
        {"trailing blanks", file("a.dll  "), UpdateCode::NameNotPlain},
        {"a trailing dot in the path", withPath("sub.\\"), UpdateCode::NameNotPlain},
        {"a wildcard", file("a*.dll"), UpdateCode::NameNotPlain},
        {"a stream as the download", withDlfile("a.new:x"), UpdateCode::NameNotPlain},
        {"a yen sign in the download", withDlfile(u"a¥b"_qs), UpdateCode::NameNotPlain},
        {"Japanese names",
         file(u"住所録～.dll"_qs, "2017/05/01 10:20:30", u"<path>データ\\</path>"_qs),
         UpdateCode::Ok},
        {"a dot inside and a blank", file("a b.v2.dll"), UpdateCode::Ok},
    };
    for (const auto& c : cases) {
        const TUpdateManifest parsed =
            ParseManifest(manifest(App + "<count>1</count><dlpath>/d/</dlpath>" + c.file));
        EXPECT_EQ(parsed.code, c.code) << c.what;
    }
}
