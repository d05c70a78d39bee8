#pragma once

#include "base/ansi_string.h"
#include "common/text/text_helpers.h"

#include <QString>
#include <QStringList>
#include <array>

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
inline constexpr const char* SaveFailedMessage = "保存できませんでした  ";
inline constexpr const char* TitleTakenMessage =
    "おなじ登録名が存在します．別の登録名を入力してください  ";
inline constexpr const char* ClearFailedMessage = "クリアできませんでした  ";
inline constexpr const char* DeleteFailedMessage = "削除できませんでした  ";
// What the NumberChars flags keep of a typed text (the digits by default).
QString DigitsOf(const QString& text, int flags = NumberChars::Digits);

// The question before a sender is deleted.
QString DeleteQuestion(const QString& title);

// The name of a new sender: "差出人1" for an empty table, else "差出人" + (n + k) with n the
// number of senders and k the smallest value from 0 for which no sender has that name.
QString NewSenderTitle(const QStringList& titles);

// A stored postal code of 5 or 7 characters shown with "-" after the third; others as they are.
QString ShownPostalCode(const QString& stored);

// The index of an offered caption equal to caption, -1 for a caption of the user's own.
int CaptionIndex(const QString& caption);

// A contact value as shown: the value stored as the digits of the sender's telephone (under
// "TEL" or "TEL/FAX") or fax (under "FAX") number shows that number as the form shows it.
QString ShownAddition(const QString& caption, const QString& value, const QString& telDigits,
                      const QString& shownTel, const QString& faxDigits, const QString& shownFax);

// A contact value as stored: the telephone field's text under "TEL"/"TEL/FAX" and the fax
// field's text under "FAX" become their digits; every other value is trimmed.
AnsiString StoredAddition(int captionIndex, const QString& value, const QString& telText,
                          const QString& faxText);

// The toggle to release when toggle `pressed` goes down while two others are down: the
// higher-numbered of them; -1 when fewer than two others are down.
int ReleasedPrintToggle(const std::array<bool, 4>& down, int pressed);

} // namespace TSenderFormRules
