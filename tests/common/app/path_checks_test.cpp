/*
 * Exercises three name checks. IsPlainFileName accepts only a name that cannot leave its folder.
 * IsCodePageFileName and IsWindowsFileName are checked case by case against a table of names.
 */
#include "common/app/path_checks.h"

#include <gtest/gtest.h>

TEST(PathChecks, PlainNamesStayInsideTheirFolder) {
    for (const char* plain : {"アドレス", "Book 1", "a..b", ".hidden", "Adrs.DB"})
        EXPECT_TRUE(IsPlainFileName(QString::fromUtf8(plain))) << plain;
    // Empty names, . and .., any slash or backslash, and a drive prefix all fail; dots inside a
    // name, as in a..b, do not.
    for (const char* unsafe : {"", ".", "..", "../x", "a/b", "/etc", "a\\b", "C:\\x"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(unsafe))) << unsafe;
    // An embedded NUL also fails.
    EXPECT_FALSE(IsPlainFileName(QString("a") + QChar(0) + "b"));
}

// The yen sign, the overline, é, an emoji, a tab and .. fail both checks. A colon, a trailing dot
// or blank, ? and | pass the code-page check but fail the Windows one.
TEST(PathChecks, CodePageAndWindowsNamesAreTheNamesTheirFilesHold) {
    const struct {
        const char16_t* name;
        bool codePage;
        bool windows;
    } cases[] = {
        {u"アドレス帳", true, true}, {u"～波ダッシュ", true, true}, {u"a.b c", true, true},
        {u"a¥b", false, false},      {u"a‾b", false, false},        {u"é", false, false},
        {u"😀", false, false},        {u"a\tb", false, false},       {u"..", false, false},
        {u"a:b", true, false},       {u"C:", true, false},          {u"a.", true, false},
        {u"a ", true, false},        {u"a?", true, false},          {u"a|b", true, false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(IsCodePageFileName(name), c.codePage) << name.toStdString();
        EXPECT_EQ(IsWindowsFileName(name), c.windows) << name.toStdString();
    }
}
