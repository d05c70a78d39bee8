#include "common/controls/unkept_characters.h"

#include <gtest/gtest.h>

TEST(UnkeptCharacters, CharactersCp932CannotHoldAreFoundAndNamed) {
    struct Case {
        QString text;
        qsizetype position; // -1: kept whole
        QString character;
    } cases[] = {
        {"前😀後", 1, "😀"},
        {"café", 3, "é"},
        {"한글", 0, "한"},
        {"100€", 3, "€"},
        {"置換\uFFFD", 2, "\uFFFD"},
        {QString("a") + QChar(0xD800) + "b", 1, QString(QChar(0xD800))},
        {"かなカナｶﾅ漢字①～＼￥?\\~", -1, {}},
        {"", -1, {}},
    };
    std::vector<QString> texts;
    for (const Case& c : cases)
        texts.push_back(c.text);
    const std::vector<UnkeptText> found = FindUnkeptCharacters(texts);
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].position < 0)
            continue;
        ASSERT_LT(next, found.size());
        EXPECT_EQ(found[next].index, i);
        EXPECT_EQ(found[next].found.position, cases[i].position) << i;
        EXPECT_EQ(found[next].found.character, cases[i].character) << i;
        ++next;
    }
    EXPECT_EQ(next, found.size());

    // Eight fields are named, the rest counted.
    std::vector<UnkeptField> fields;
    for (int i = 1; i <= 10; ++i)
        fields.push_back({"キーワード" + QString::number(i), {"😀"}});
    const QString question = UnkeptCharactersQuestion(fields);
    EXPECT_TRUE(question.contains("　　キーワード8：😀（U+1F600）→「?」  \r\n　　ほか2項目  \r\n"))
        << question.toStdString();
    EXPECT_FALSE(question.contains("キーワード9"));

    // The code point tells a character the fonts cannot draw, or one that looks like a kept one.
    EXPECT_EQ(UnkeptCharacterText("𠮷"), "𠮷（U+20BB7）");
    EXPECT_EQ(UnkeptCharacterText("〜"), "〜（U+301C）");
    EXPECT_EQ(UnkeptCharacterText(QString(QChar(0xD800))), QString(QChar(0xD800)) + "（U+D800）");
}

// The question names every character of a field, each once and with what it is stored as: a
// character CP932 lacks becomes "?", one it holds in another form becomes that form (〜, the wave
// dash, is stored as the full-width tilde). A few characters of a field are named, the rest
// counted, so the box stays on the screen.
TEST(UnkeptCharacters, TheQuestionNamesEveryCharacterAndWhatItBecomes) {
    const std::vector<UnkeptText> found =
        FindUnkeptCharacters({"顧客〜一覧", "〜𠮷と〜と𠮷", "かな", "😀"});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].index, 1u);
    EXPECT_EQ(found[1].found.position, 0);
    EXPECT_EQ(found[1].characters, QStringList({"〜", "𠮷"}));
    EXPECT_EQ(StoredCharacter("〜"), "～");
    EXPECT_EQ(StoredCharacter("𠮷"), "?");

    struct Case {
        QString text;
        QString line;
    } cases[] = {
        {"〜𠮷と〜と𠮷", "　　タイトル：〜（U+301C）→「～」、𠮷（U+20BB7）→「?」  \r\n"},
        {"😀é€한〜𠮷", "　　タイトル：😀（U+1F600）→「?」、é（U+00E9）→「?」、€（U+20AC）→「?」、"
                      "한（U+D55C）→「?」、ほか2文字  \r\n"},
        {"かな", ""},
    };
    for (const Case& c : cases) {
        const std::optional<UnkeptField> field = UnkeptFieldOf("タイトル", c.text);
        ASSERT_EQ(field.has_value(), !c.line.isEmpty()) << c.text.toStdString();
        if (field)
            EXPECT_EQ(UnkeptFieldLines({*field}), c.line) << c.text.toStdString();
    }

    EXPECT_EQ(UnkeptCharactersQuestion({*UnkeptFieldOf("タイトル", "〜𠮷")}, "設定"),
              "次の項目に、設定にそのまま保存できない文字があります  \r\n\r\n"
              "　　タイトル：〜（U+301C）→「～」、𠮷（U+20BB7）→「?」  \r\n\r\n"
              "→の右の文字に置き換えて保存する場合は「はい」  \r\n"
              "入力し直す場合は「いいえ」  \r\n\r\nを押してください  ");
}
