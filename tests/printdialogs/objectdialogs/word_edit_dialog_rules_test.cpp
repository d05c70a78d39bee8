/*
 * Tests the rules behind the word-edit dialog directly on strings, with no dialog: splitting comma
 * text, reading the example index and example files from CP932 bytes, appending an example to the
 * typed words, and clamping the stored example state and form size.
 */
#include "printdialogs/objectdialogs/word_edit_dialog_rules.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

namespace {

using WordEditRules = TWordEditDialogRules;

// Encodes to CP932 bytes, the form in which the index and example files are read.
std::string cp932(const QString& text) {
    return toAnsi(text).bytes();
}

// Unquoted items are trimmed and also split at inner spaces. Quotes keep commas and spaces, a
// doubled quote gives one quote, empty items between commas are kept, an unclosed quote runs to
// the end, and empty text gives no items.
TEST(WordEditDialogRules, CommaTextSplitsAsTheStringList) {
    struct Case {
        const char* line;
        QStringList items;
    } cases[] = {
        {"季節,Text\\Season.txt", {"季節", "Text\\Season.txt"}},
        {"  a b,c  ", {"a", "b", "c"}},
        {"\"お礼, お祝い\",Text\\Thanks.txt,more", {"お礼, お祝い", "Text\\Thanks.txt", "more"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a , b", {"a", "b"}},
        {"\"open", {"open"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WordEditRules::SplitCommaText(QString::fromUtf8(c.line)), c.items);
    }
}

TEST(WordEditDialogRules, IndexStopsAtTheFirstBlankLineAndRefusesDamage) {
    // Reading stops at the first line made only of spaces, so the entry after it is never read.
    // Backslashes in paths become slashes.
    const auto index = WordEditRules::ReadIndex(cp932(QStringLiteral(
        "季節,Text\\Season.txt\r\nお知らせ,Text/Notice.txt\r\n  \r\nお礼,Text\\T.txt\r\n")));
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), 2u);
    EXPECT_EQ((*index)[0], (ExampleCategory{"季節", "Text/Season.txt"}));
    EXPECT_EQ((*index)[1].path, "Text/Notice.txt");

    // An entry with no path, a path that climbs with .., an absolute path, a drive path, or a bad
    // line after good ones rejects the whole index. Empty input gives an empty index, not a
    // failure.
    for (const char* damaged : {"季節\r\n", "季節,..\\..\\etc\\passwd\r\n", "季節,/etc/passwd\r\n",
                                "季節,C:\\Windows\\win.ini\r\n", "a,Text\\x\r\nb\r\n"}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(WordEditRules::ReadIndex(cp932(QString::fromUtf8(damaged))));
    }
    EXPECT_EQ(WordEditRules::ReadIndex(std::string())->size(), 0u);
}

TEST(WordEditDialogRules, ExampleFileGivesEachExampleWithItsLines) {
    // The file starts with the number of examples; each example then gives its line count and that
    // many lines, which come back joined with CRLF. ListEntry numbers entries from 1.
    const auto examples = WordEditRules::ReadExamples(
        cp932(QStringLiteral("2\r\n3\r\n見出し\r\n二行目\r\n三行目\r\n1\r\n一行だけ\r\n")));
    ASSERT_TRUE(examples);
    EXPECT_EQ(*examples, (QStringList{"見出し\r\n二行目\r\n三行目", "一行だけ"}));
    EXPECT_EQ(WordEditRules::ListEntry(0, examples->front().section("\r\n", 0, 0)), "1: 見出し");

    // These are rejected: empty input, a non-numeric count, fewer examples than the count, a line
    // count of zero or less, fewer lines than stated, and a non-numeric line count.
    for (const char* damaged : {"", "x\r\n1\r\na\r\n", "2\r\n1\r\na\r\n", "1\r\n0\r\n",
                                "1\r\n-1\r\n", "1\r\n3\r\na\r\nb\r\n", "1\r\nabc\r\na\r\n"}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(WordEditRules::ReadExamples(cp932(QString::fromUtf8(damaged))));
    }
}

// Trailing blank lines are dropped, leading spaces are trimmed, and one CRLF joins the words and
// the example. Words made only of ASCII whitespace stay as they are, with nothing between them and
// the example, while an ideographic space counts as text.
TEST(WordEditDialogRules, AppendingAddsExactlyOneLineBreak) {
    struct Case {
        const char* words;
        const char* result;
    } cases[] = {
        {"", "例文"},
        {" \r\n\r\n", " \r\n\r\n例文"},
        {"本文\r\n\r\n \r\n", "本文\r\n例文"},
        {"  本文", "本文\r\n例文"},
        {"　", "　\r\n例文"}, // an ideographic space is text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(WordEditRules::Appended(QString::fromUtf8(c.words), QStringLiteral("例文")),
                  QString::fromUtf8(c.result));
    }
}

TEST(WordEditDialogRules, StoredStateAndSize) {
    // Only 1 survives as the example state; anything else becomes 0. In these cases FormSize
    // raises the width to 500 and the height to 179 when hidden or 451 when shown, and leaves
    // larger sizes as they are.
    EXPECT_EQ(WordEditRules::ExampleState(1), 1);
    for (const int stored : {0, 5, -1, 2})
        EXPECT_EQ(WordEditRules::ExampleState(stored), 0);
    EXPECT_EQ(WordEditRules::FormSize(300, 100, 0), QSize(500, 179));
    EXPECT_EQ(WordEditRules::FormSize(300, 300, 1), QSize(500, 451));
    EXPECT_EQ(WordEditRules::FormSize(640, 520, 1), QSize(640, 520));
}

} // namespace
