#pragma once

#include "common/text/ansi_fit.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

class QWidget;

// Text the user typed that is about to be stored as CP932 (a table, a settings or data file):
// a character CP932 cannot hold would become "?", so the user is asked first, with the same
// question and the same choice wherever such a text is stored, or, where "?" cannot stand in
// (a name that is also a folder's), told that the character cannot be used.

// One typed text, named by the caption of the field it was typed in.
struct TypedText {
    QString caption;
    QString text;
};

// A text of a list that holds such a character: which text (its index), its first one (for the
// field to go back to) and every one, each once.
struct UnkeptText {
    std::size_t index = 0;
    UnkeptCharacter found;
    QStringList characters;
};
std::vector<UnkeptText> FindUnkeptCharacters(const std::vector<QString>& texts);

// A character as a message names it: itself and its code point ("𠮷（U+20BB7）"), so that one
// the screen's fonts cannot draw, or one that looks like a character CP932 holds (〜 and ～),
// can still be told.
QString UnkeptCharacterText(const QString& character);

// A field and every character of it, each once, that would not be stored as itself.
struct UnkeptField {
    QString caption;
    QStringList characters;
};
// The field of a text, when the text holds such a character.
std::optional<UnkeptField> UnkeptFieldOf(const QString& caption, const QString& text);
// One line per field, each character with what it is stored as
// ("　　名前：〜（U+301C）→「～」、𠮷（U+20BB7）→「?」  "); a few fields and a few characters of
// each are named, the rest counted, so the box stays on the screen.
QString UnkeptFieldLines(const std::vector<UnkeptField>& fields);
// Where the texts are stored, as the question names it: "次の項目に、<place>にそのまま保存
// できない文字があります".
inline const QString BookPlace = QStringLiteral("アドレス帳");

// What becomes of the texts, as the question words it: stored in the place, or searched for in
// it ("次の項目に、<place>でそのまま検索できない文字があります"), the search key, like a stored
// text, holding "?" in place of the character.
enum class UnkeptUse { Stored, Searched };

// The question before such a save or search. Yes stores or searches each character as what the
// lines name; No goes back to the first field.
QString UnkeptCharactersQuestion(const std::vector<UnkeptField>& fields,
                                 const QString& place = BookPlace,
                                 UnkeptUse use = UnkeptUse::Stored);

// Asks the question when one of the texts holds such a character. Nothing when storing or
// searching may go on (no such character, or the user chose "?"); otherwise the first text that
// holds one, for the caller to go back to.
std::optional<UnkeptText> ConfirmKeptCharacters(QWidget* owner, const std::vector<TypedText>& texts,
                                                const QString& place = BookPlace,
                                                UnkeptUse use = UnkeptUse::Stored);

// Goes back to the character in a one-line edit, an editable list or a memo: the control takes
// the focus with the character selected, on its page of any tab control that holds it.
void SelectUnkeptCharacter(QWidget* control, const UnkeptCharacter& found);

// The refusal of a name that cannot take "?" in place of the character: "<subject>に「c」は
// 使えません" with the reason.
QString UnkeptCharacterRefusal(const QString& subject, const QString& character);
