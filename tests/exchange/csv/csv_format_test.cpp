#include "exchange/csv/csv_format.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

namespace {

AnsiString sjis(const char* utf8) {
    return ansiFromUtf8(utf8);
}

std::vector<std::string> split(const char* utf8, TCsvLineKind kind = TCsvLineKind::Data) {
    std::vector<std::string> texts;
    for (const AnsiString& field : SplitCsvLine(sjis(utf8), kind))
        texts.push_back(toWide(field).toStdString());
    return texts;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(CsvFormat, RecordLineJoinsItemsIntoColumnsAndQuotesThemOnRequest) {
    const std::vector<TCsvValue> values{
        {true, "山田　太郎"}, {false, "様"}, {true, "0312345678"}, {true, ""}};
    EXPECT_EQ(BuildRecordLine(values, false), "山田　太郎様,0312345678,");
    EXPECT_EQ(BuildRecordLine(values, true), "\"山田　太郎様\",\"0312345678\",\"\"");
    EXPECT_EQ(BuildRecordLine({{true, ""}}, false), "");
    EXPECT_EQ(BuildRecordLine({}, true), "");
}

// A value with commas or quotes is quoted and comes back unchanged. The reader takes a line
// for a record: a break in any value, pasted into a keyword or left by older data, is written
// as a TAB like a memo's, so the record stays one line, and reads back as that TAB.
TEST(CsvFormat, ValuesWithCommasQuotesOrLineBreaksStayInTheirColumnOnOneLine) {
    struct Case {
        const char* value;
        bool quote;
        const char* written;
        const char* read = nullptr; // nullptr: the value
    };
    const Case cases[] = {
        {"東京都,港区", false, "a,\"東京都,港区\",z"},
        {"東京都,港区", true, "\"a\",\"東京都,港区\",\"z\""},
        {"３\"の店", false, "a,\"３\"\"の店\",z"},
        {"３\"の店", true, "\"a\",\"３\"\"の店\",\"z\""},
        {"\"", true, "\"a\",\"\"\"\",\"z\""},
        {"\",\"", false, "a,\"\"\",\"\"\",z"},
        {"k\r\nw", false, "a,k\tw,z", "k\tw"},
        {"k\r\nw", true, "\"a\",\"k\tw\",\"z\"", "k\tw"},
        {"\r\n\r\nk\nw\r", false, "a,\t\tk\tw\t,z", "\t\tk\tw\t"},
        {"語,\r\n", false, "a,\"語,\t\",z", "語,\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const QString line = BuildRecordLine(
            {{true, "a"}, {true, QString::fromUtf8(c.value)}, {true, "z"}}, c.quote);
        EXPECT_EQ(line.toStdString(), c.written);
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
        const AnsiString bytes = toAnsi(line);
        EXPECT_EQ(CountFields(bytes), 3);
        EXPECT_EQ(split(line.toUtf8().constData()), (Texts{"a", c.read ? c.read : c.value, "z"}));
    }
}

TEST(CsvFormat, HeaderJoinsNamesWithoutBlanksAndIsNeverQuoted) {
    EXPECT_EQ(BuildHeaderLine({{true, "名前"},
                               {false, "敬称"},
                               {false, "連名 １"},
                               {true, "電話　番号"},
                               {true, "FAX番号"}}),
              "名前＋敬称＋連名１,電話番号,FAX番号");
    EXPECT_EQ(BuildHeaderLine({{true, "趣\r\n味"}, {false, "好物"}}), "趣\t味＋好物");
    EXPECT_EQ(BuildHeaderLine({}), "");
}

TEST(CsvFormat, LinesAreCp932WithCrLfAndUnmappableCharactersBecomeQuestionMarks) {
    std::string output;
    AppendCsvLine(output, "名,a");
    AppendCsvLine(output, "");
    AppendCsvLine(output, QString::fromUtf8("\xF0\x9F\x98\x80x")); // an emoji
    EXPECT_EQ(output, "\x96\xBC,a\r\n\r\n?x\r\n");
}

TEST(CsvFormat, ReadingRulesCountAndSplitFieldsLikeEveryReader) {
    struct Case {
        const char* line;
        int count;
        Texts data;
        Texts firstLine;
    };
    const Case cases[] = {
        {"a,\"b,c\",d", 3, {"a", "b,c", "d"}, {"a", "\"b,c\"", "d"}},
        {"\"ab,c", 1, {"\"ab,c"}, {"\"ab,c"}},
        {"x,\"y", 2, {"x", "\"y"}, {"x", "\"y"}},
        {"a,\"", 2, {"a", "\""}, {"a", "\""}},
        {"", 1, {""}, {""}},
        {"\"名前\",電話番号", 2, {"名前", "電話番号"}, {"\"名前\"", "電話番号"}},
        {"\"\",\"\"", 2, {"", ""}, {"\"\"", "\"\""}},
        // A doubled quote inside a quoted field reads as one quote.
        {"\"a\"\"b\"", 1, {"a\"b"}, {"\"a\"\"b\""}},
        // Characters whose second byte is 0x5C (ソ 83 5C, 表 95 5C) stay whole.
        {"ソ表,\"カ,ナ\"", 2, {"ソ表", "カ,ナ"}, {"ソ表", "\"カ,ナ\""}},
        // Quoting off, a value with a comma written by an old export: one field more.
        {"a,b,c", 3, {"a", "b", "c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CountFields(sjis(c.line)), c.count);
        EXPECT_EQ(split(c.line), c.data);
        EXPECT_EQ(split(c.line, TCsvLineKind::FirstLine), c.firstLine);
    }
}

TEST(CsvFormat, DoubleByteCharactersHideTheirSecondBytes) {
    // Bytes built by hand: a lead byte followed by "," or "\"" is one character, not a
    // separator or a quote (such pairs do not occur in valid text, but damaged files hold them).
    const AnsiString line = AnsiString::fromBytes(std::string("\x81,\x81\",b"));
    EXPECT_EQ(CountFields(line), 2);
    const auto fields = SplitCsvLine(line, TCsvLineKind::Data);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].bytes(), "b");
}
