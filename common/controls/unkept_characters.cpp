/*
 * Stands between text the user typed and its storage as CP932, which would turn some characters
 * into "?". FindUnkeptCharacters runs UnkeptCharacters over each text and keeps, for each text
 * that has any, its index, its first hit and the hits as strings. ConfirmKeptCharacters pairs
 * those with the typed captions, builds the question through UnkeptCharactersQuestion and
 * UnkeptFieldLines, and asks Yes or No. A caller that gets a text back hands its found character
 * to SelectUnkeptCharacter. Every message line ends in two spaces and CR LF, and codePointText
 * names each character's code point in fullwidth parentheses.
 */
#include "common/controls/unkept_characters.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <algorithm>

namespace {

// "（U+20BB7）": the code point of a character (a surrogate pair whole, a lone one as it is).
QString codePointText(const QString& character) {
    // An empty character gives an empty code point text, so UnkeptCharacterText of "" is "".
    if (character.isEmpty())
        return {};
    // Only a two-unit string that is a valid pair is combined into one code point. Anything else
    // reads just its first unit, so a lone high surrogate D842 shows as U+D842.
    const char32_t code = character.size() == 2 && character.at(0).isHighSurrogate() &&
                                  character.at(1).isLowSurrogate()
                              ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                              : character.at(0).unicode();
    // The width of 4 pads with zeros, so 'A' (0x41) gives "（U+0041）", while 0x20BB7 keeps all five
    // digits. toUpper changes only the hex letters.
    return QString("（U+%1）").arg(static_cast<uint>(code), 4, 16, QChar('0')).toUpper();
}

QStringList characterTexts(const std::vector<UnkeptCharacter>& found) {
    QStringList characters;
    for (const UnkeptCharacter& character : found)
        characters.append(character.character);
    return characters;
}

// "𠮷（U+20BB7）→「?」": the character and what it is stored as.
QString storedCharacterText(const QString& character) {
    return UnkeptCharacterText(character) + "→「" + StoredCharacter(character) + "」";
}

QString unkeptCharactersText(const QStringList& characters) {
    constexpr qsizetype namedCharacters = 4;
    QStringList named;
    // QStringList::first(n) needs n no larger than the list, which the min guarantees.
    for (const QString& character : characters.first(std::min(characters.size(), namedCharacters)))
        named.append(storedCharacterText(character));
    if (characters.size() > namedCharacters)
        named.append(QString("ほか%1文字").arg(characters.size() - namedCharacters));
    return named.join("、");
}

} // namespace

QString UnkeptCharacterText(const QString& character) {
    return character + codePointText(character);
}

// Each result carries the index of its text in the input, so the caller can map it back to a
// field. Texts with nothing found are skipped, so the indices ascend but may have gaps.
std::vector<UnkeptText> FindUnkeptCharacters(const std::vector<QString>& texts) {
    std::vector<UnkeptText> unkept;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<UnkeptCharacter> found = UnkeptCharacters(texts[i]);
        // front() is the first entry UnkeptCharacters returns, which is the one the caller selects
        // when going back.
        if (!found.empty())
            unkept.push_back({i, found.front(), characterTexts(found)});
    }
    return unkept;
}

std::optional<UnkeptField> UnkeptFieldOf(const QString& caption, const QString& text) {
    const std::vector<UnkeptCharacter> found = UnkeptCharacters(text);
    if (found.empty())
        return std::nullopt;
    return UnkeptField{caption, characterTexts(found)};
}

QString UnkeptFieldLines(const std::vector<UnkeptField>& fields) {
    // At most 8 fields get a line. With 10 fields, 8 are named and "ほか2項目" counts the other 2.
    constexpr std::size_t namedFields = 8;
    QString lines;
    for (std::size_t i = 0; i < fields.size() && i < namedFields; ++i)
        lines += "　　" + fields[i].caption + "：" + unkeptCharactersText(fields[i].characters) +
                 "  \r\n";
    if (fields.size() > namedFields)
        lines += QString("　　ほか%1項目  \r\n").arg(fields.size() - namedFields);
    return lines;
}

QString UnkeptCharactersQuestion(const std::vector<UnkeptField>& fields, const QString& place,
                                 UnkeptUse use) {
    // Searching uses "検索" with the particle "で", and storing uses "保存" with "に". The same verb
    // appears in the headline and in the Yes line.
    const bool searched = use == UnkeptUse::Searched;
    const QString verb = searched ? "検索" : "保存";
    return "次の項目に、" + place + (searched ? "で" : "に") + "そのまま" + verb +
           "できない文字があります  \r\n\r\n" + UnkeptFieldLines(fields) +
           "\r\n→の右の文字に置き換えて" + verb +
           "する場合は「はい」  \r\n"
           "入力し直す場合は「いいえ」  \r\n\r\nを押してください  ";
}

// Returns nothing both when no text holds such a character and when the user answers Yes. Any
// other answer returns the first text found, whose index refers to `texts`.
std::optional<UnkeptText> ConfirmKeptCharacters(QWidget* owner, const std::vector<TypedText>& texts,
                                                const QString& place, UnkeptUse use) {
    std::vector<QString> plain;
    for (const TypedText& text : texts)
        plain.push_back(text.text);
    // plain is built in the order of `texts`, so each index found also picks the right caption on
    // the next lines.
    const std::vector<UnkeptText> unkept = FindUnkeptCharacters(plain);
    if (unkept.empty())
        return std::nullopt;
    std::vector<UnkeptField> fields;
    for (const UnkeptText& text : unkept)
        fields.push_back({texts[text.index].caption, text.characters});
    // No is the default button, so Enter goes back to editing rather than storing "?".
    if (AppMessageBox(owner, UnkeptCharactersQuestion(fields, place, use), ProductTitle,
                      MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::Yes)
        return std::nullopt;
    return unkept.front();
}

namespace {

// Brings forward every page of a tab control that holds the control.
void showPagesOf(QWidget* control) {
    // Every ancestor is checked, so nested tab controls each switch to the page that holds the
    // control, from the innermost outward.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(parent))
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->widget(page)->isAncestorOf(control))
                    tabs->setCurrentIndex(page);
}

} // namespace

// A null control does nothing. The position and length count UTF-16 units, so a surrogate pair is
// selected whole.
void SelectUnkeptCharacter(QWidget* control, const UnkeptCharacter& found) {
    if (!control)
        return;
    showPagesOf(control);
    const auto start = static_cast<int>(found.position);
    const auto length = static_cast<int>(found.character.size());
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    // An editable list is handled through its line edit. A list that is not editable gives no line
    // edit, so it falls through to plain focus.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        edit = combo->lineEdit();
    if (edit) {
        edit->setFocus();
        edit->setSelection(start, length);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        QTextCursor cursor = memo->textCursor();
        // The anchor goes at the start and the cursor at the end, selecting exactly the
        // character's units.
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        memo->setFocus();
    } else {
        control->setFocus();
    }
}

// The character is shown in 「」 with its code point, then a second line gives the reason.
QString UnkeptCharacterRefusal(const QString& subject, const QString& character) {
    return subject + "に「" + character + "」" + codePointText(character) +
           "は使えません  \r\nシフトJISにない文字のため、保存できません  ";
}
