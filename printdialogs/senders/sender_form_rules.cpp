#include "printdialogs/senders/sender_form_rules.h"

#include "base/cp932_codec.h"

namespace TSenderFormRules {

QString DigitsOf(const QString& text, int flags) {
    return toWide(FilterNumberChars(toAnsi(text), flags));
}

QString DeleteQuestion(const QString& title) {
    return QStringLiteral("差出人'") + title.trimmed() + QStringLiteral("'を削除します  ") +
           "\r\n" + QStringLiteral("よろしいですか？");
}

QString NewSenderTitle(const QStringList& titles) {
    if (titles.isEmpty())
        return QStringLiteral("差出人1");
    for (qsizetype number = titles.size();; ++number) {
        const QString title = QStringLiteral("差出人") + QString::number(number);
        if (!titles.contains(title))
            return title;
    }
}

QString ShownPostalCode(const QString& stored) {
    if (stored.size() != 5 && stored.size() != 7)
        return stored;
    return stored.left(3) + '-' + stored.mid(3);
}

int CaptionIndex(const QString& caption) {
    return static_cast<int>(HeadCaptions.indexOf(caption));
}

QString ShownAddition(const QString& caption, const QString& value, const QString& telDigits,
                      const QString& shownTel, const QString& faxDigits, const QString& shownFax) {
    if ((caption == HeadCaptions[TelCaption] || caption == HeadCaptions[TelFaxCaption]) &&
        value == telDigits)
        return shownTel;
    if (caption == HeadCaptions[FaxCaption] && value == faxDigits)
        return shownFax;
    return value;
}

AnsiString StoredAddition(int captionIndex, const QString& value, const QString& telText,
                          const QString& faxText) {
    const bool telephone = captionIndex == TelCaption || captionIndex == TelFaxCaption;
    if ((telephone && value == telText) || (captionIndex == FaxCaption && value == faxText))
        return toAnsi(DigitsOf(value));
    return toAnsi(value.trimmed());
}

int ReleasedPrintToggle(const std::array<bool, 4>& down, int pressed) {
    int others = 0;
    int highest = -1;
    for (int i = 0; i < 4; ++i)
        if (i != pressed && down[i]) {
            ++others;
            highest = i;
        }
    return others >= 2 ? highest : -1;
}

} // namespace TSenderFormRules
