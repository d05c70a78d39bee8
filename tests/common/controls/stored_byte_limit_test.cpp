#include "common/controls/stored_byte_limit.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

// A text is weighed as it is stored, and the part selected after a refusal is exactly what the
// field cannot hold: blanks the stored form drops take no room, and no character is split.
TEST(StoredByteLimit, WhatDoesNotFitIsSelectedWhole) {
    struct Case {
        QString text;
        std::size_t limit;
        std::size_t stored;
        QString selected;
    } cases[] = {
        {QString(60, u'区'), 100, 120, QString(10, u'区')},
        {"  " + QString(13, u'区') + " ", 25, 26, "区 "},
        {"x" + QString(12, u'区'), 25, 25, ""},
        {QString(30, QChar(0xFF71)), 25, 30, QString(5, QChar(0xFF71))},
        // A character CP932 lacks is stored as one "?" and selected whole.
        {QString(24, 'a') + "😀😀", 25, 26, "😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StoredLineBytes(c.text), c.stored);
        QLineEdit edit;
        edit.setText(c.text);
        SelectBeyondByteLimit(edit, c.limit);
        EXPECT_EQ(edit.selectedText(), c.selected);
        EXPECT_EQ(edit.text(), c.text);
    }
}

TEST(StoredByteLimit, TheMarkIsFoundOnAnEditAndOnACombosEditAndTheMessageNamesTheLimit) {
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    EXPECT_EQ(storedByteLimit(edit), 0u);
    setStoredByteLimit(edit, 100);
    setStoredByteLimit(*combo.lineEdit(), 10);
    EXPECT_EQ(storedByteLimit(edit), 100u);
    EXPECT_EQ(storedByteLimit(combo), 10u);
    EXPECT_EQ(lineEditOf(combo), combo.lineEdit());
    edit.setText(QString(300, 'x'));
    EXPECT_EQ(edit.text().size(), 300) << "the edit itself takes any length";
    EXPECT_EQ(ByteLimitMessage("キーワード１", 100),
              "キーワード１の長さは全角で５０文字分（半角で１００文字）までです  ");
    EXPECT_EQ(ByteLimitMessage("社員番号", 15),
              "社員番号の長さは全角で７文字分（半角で１５文字）までです  ");
}

// A name is weighed in characters as its field counts them (a character beyond the basic plane
// takes two), without the blanks, half- or full-width, at either end; what does not fit is
// selected without splitting a character.
TEST(StoredCharacterLimit, WhatDoesNotFitIsSelectedWhole) {
    struct Case {
        QString text;
        std::size_t limit;
        std::size_t stored;
        QString selected;
    } cases[] = {
        {QString(20, u'名'), 15, 20, QString(5, u'名')},
        {"　 " + QString(12, u'名') + "　", 11, 12, QString(1, u'名') + "　"},
        {QString(14, u'名') + "𠮷", 15, 16, "𠮷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StoredNameCharacters(c.text), c.stored);
        QLineEdit edit;
        edit.setText(c.text);
        SelectBeyondCharacterLimit(edit, c.limit);
        EXPECT_EQ(edit.selectedText(), c.selected);
    }
    EXPECT_EQ(StoredNameCharacters("　" + QString(15, u'名') + " "), 15u);
    QLineEdit edit;
    EXPECT_EQ(storedCharacterLimit(edit), 0u);
    setStoredCharacterLimit(edit, 11);
    EXPECT_EQ(storedCharacterLimit(edit), 11u);
    EXPECT_EQ(storedByteLimit(edit), 0u);
    EXPECT_EQ(CharacterLimitMessage("連名１", 11), "連名１の長さは１１文字までです  ");
}
