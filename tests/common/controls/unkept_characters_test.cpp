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
        fields.push_back({"キーワード" + QString::number(i), "😀"});
    const QString question = UnkeptCharactersQuestion(fields);
    EXPECT_TRUE(question.contains("　　キーワード8：😀（U+1F600）  \r\n　　ほか2項目  \r\n"))
        << question.toStdString();
    EXPECT_FALSE(question.contains("キーワード9"));

    // The code point tells a character the fonts cannot draw, or one that looks like a kept one.
    EXPECT_EQ(UnkeptCharacterText("𠮷"), "𠮷（U+20BB7）");
    EXPECT_EQ(UnkeptCharacterText("〜"), "〜（U+301C）");
    EXPECT_EQ(UnkeptCharacterText(QString(QChar(0xD800))), QString(QChar(0xD800)) + "（U+D800）");
}
