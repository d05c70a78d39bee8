#pragma once

#include "base/ansi_string.h"
#include "common/controls/record_form_mapping.h"
#include "common/data/sender_record.h"
#include "common/text/ansi_fit.h"
#include "common/text/text_helpers.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// What the sender records editor decides without widgets: the names of new senders, the shown
// and stored forms of postal codes and contact items, and which print toggle gives way.
namespace TSenderFormRules {

// The captions offered in each contact item's caption box, by index.
inline const QStringList HeadCaptions = {QString(),
                                         QStringLiteral("TEL"),
                                         QStringLiteral("FAX"),
                                         QStringLiteral("TEL/FAX"),
                                         QStringLiteral("携帯"),
                                         QStringLiteral("URL"),
                                         QStringLiteral("E-Mail")};
constexpr int TelCaption = 1;
constexpr int FaxCaption = 2;
constexpr int TelFaxCaption = 3;

inline constexpr const char* CreateFailedMessage = "差出人情報の作成に失敗しました  ";
inline constexpr const char* TitleMissingMessage = "登録名を入力してください  ";
inline constexpr const char* TitleTakenMessage =
    "おなじ登録名が存在します．別の登録名を入力してください  ";
inline constexpr const char* ClearFailedMessage = "クリアできませんでした  ";
inline constexpr const char* DeleteFailedMessage = "削除できませんでした  ";
// A save the table keeps refusing (a read-only or full disk) must not lock the user in.
inline constexpr const char* DiscardQuestion =
    "保存できませんでした  \r\n変更を破棄してよろしいですか？";
inline constexpr const char* RecordGoneMessage = "表示中の差出人は削除されています  ";
// A text that came in other than by typing (a look-up, a list) and is longer than its field.
inline constexpr const char* TooLongMessage = "入力できる文字数を超えています  ";
// What the NumberChars flags keep of a typed text (the digits by default).
QString DigitsOf(const QString& text, int flags = NumberChars::Digits);

// The question before a sender is deleted.
QString DeleteQuestion(const QString& title);

// The name of a new sender: "差出人1" for an empty table, else "差出人" + (n + k) with n the
// number of senders and k the smallest value from 0 for which no sender has that name.
QString NewSenderTitle(const QStringList& titles);

// A stored postal code of 5 or 7 characters shown with "-" after the third; others as they are.
QString ShownPostalCode(const AnsiString& stored);

// The index of an offered caption equal to caption, -1 for a caption of the user's own.
int CaptionIndex(const QString& caption);

// Contact item `item` as shown: a value stored as the digits of the sender's telephone (under
// "TEL" or "TEL/FAX") or fax (under "FAX") number shows that number as the form shows it.
QString ShownAddition(const TSenderRecord& record, std::size_t item);

// A contact value as stored: the telephone field's text under "TEL"/"TEL/FAX" and the fax
// field's text under "FAX" become their digits; every other value is trimmed.
AnsiString StoredAddition(int captionIndex, const QString& value, const QString& telText,
                          const QString& faxText);

// The toggle to release when toggle `pressed` goes down while two others are down: the
// higher-numbered of them; -1 when fewer than two others are down.
int ReleasedPrintToggle(const std::array<bool, 4>& down, int pressed);

// The form's whole mapping: one table of control, field and conversion that shows a record and
// reads it back, so no field can be shown and forgotten on saving. The contact values are in it
// as typed; ShownAddition and StoredAddition add what they owe to the numbers.
std::vector<FieldMapping<TSenderRecord>> FormMapping();

// A stored telephone or fax number as the form shows it: hyphenated.
QString ShownPhone(const AnsiString& digits);

// The text a control shows, looked up by the control's name.
using ShownTexts = std::function<QString(const QString& control)>;
// A text over what its field holds, as the save refuses it.
struct OverlongText {
    QString control;
    QString message; // names the field and what it holds
    // What the field holds: characters for a name, else bytes; 0 for a number, whose digits
    // count.
    std::size_t limit = 0;
    bool name = false;
};
// The first control of the mapping whose text does not fit its field once stored; nothing when
// all fit. The edits take what is typed or pasted whole, and nothing is ever cut on saving.
std::optional<OverlongText>
FirstOverlongText(const std::vector<FieldMapping<TSenderRecord>>& mapping, const ShownTexts& texts);
// The name of a text field of the form, for a message about it.
QString FieldCaption(const QString& control);

// A number of the form (TEL, FAX, 〒) that cannot be stored whole as its digits: its control
// and the message that tells why, as the record editor tells it.
struct RefusedNumber {
    QString control;
    QString message;
};
// The first such number, checked before anything is saved; nothing when all may be stored. A
// number left as `stored` shows it is not checked: saving keeps it as it is.
std::optional<RefusedNumber> FirstRefusedNumber(const ShownTexts& texts,
                                                const TSenderRecord& stored);

// The fields a save stores as CP932 text (the names keep their wide text): each one's control
// and the caption a question about it names it by, in the form's order.
struct StoredTextField {
    QString control;
    QString caption;
};
std::vector<StoredTextField> StoredTextFields();
// Asks about characters of those texts that CP932 cannot hold (see ConfirmKeptCharacters):
// nothing when the save may go on, else the field to go back to and its character.
struct UnkeptTextField {
    QString control;
    UnkeptCharacter found;
};
std::optional<UnkeptTextField> ConfirmStoredTexts(QWidget* owner, const ShownTexts& texts);

// The navigation buttons, and the record that becomes current when the shown one is deleted.
enum class Step { First, Prior, Next, Last };
// The sender a step from `current` reaches among the RecNos (ascending, as the table holds
// them); `current` need not be among them any more (deleted meanwhile): Next is then the first
// after it, Prior the last before it. Next at the end stays on the last, Prior at the start on
// the first; nothing for no senders.
std::optional<std::int32_t> NeighbourRecNo(const std::vector<std::int32_t>& recNos,
                                           std::int32_t current, Step step);
// The 1-based position of the sender among the RecNos, 0 when it is not there.
int RecordPosition(const std::vector<std::int32_t>& recNos, std::int32_t recNo);

} // namespace TSenderFormRules
