#include "printdialogs/printdata/print_data_title_rules.h"

#include "common/text/ansi_fit.h"

#include <algorithm>

namespace {

const QString ForbiddenCharacters = QStringLiteral("\\/:;*?\"<>|");

bool hasOtherTitle(const QStringList& titles, int except, const QString& title) {
    for (int i = 0; i < titles.size(); ++i)
        if (i != except && TPrintDataTitleRules::SameTitle(titles[i], title))
            return true;
    return false;
}

} // namespace

QString TPrintDataTitleRules::ForbiddenCharacterMessage() {
    QString message = QStringLiteral("ファイル名には次の文字は使えません\r\n   ");
    for (QChar c : ForbiddenCharacters)
        message += c + QLatin1Char(' ');
    return message;
}

bool TPrintDataTitleRules::HasForbiddenCharacter(const QString& title) {
    return std::any_of(title.begin(), title.end(),
                       [](QChar c) { return ForbiddenCharacters.contains(c); });
}

QString TPrintDataTitleRules::CutTitle(const QString& title) {
    // A title is a file name of this file system, which keeps every character: the cut counts
    // CP932 bytes but never puts "?" in place of one.
    return FittingLineText(title, static_cast<std::size_t>(MaxTitleBytes));
}

bool TPrintDataTitleRules::SameTitle(const QString& a, const QString& b) {
    // As typed, never as converted: Shift-JIS would make every character it lacks the same "?",
    // and the file system keeps each of them apart.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TPrintDataTitleRules::RenameDecision
TPrintDataTitleRules::DecideRename(const QStringList& titles, int index, const QString& typed,
                                   const QString& currentName) {
    const QString& old = titles.at(index);
    const QString trimmed = typed.trimmed();
    if (trimmed == old || trimmed.isEmpty())
        return {Rename::Unchanged, old};
    if (SameTitle(old, currentName))
        return {Rename::OpenDocument, old};
    const QString title = CutTitle(trimmed);
    // A cut that gives the old title back leaves the file as it is.
    if (title == old)
        return {Rename::Unchanged, old};
    if (HasForbiddenCharacter(title))
        return {Rename::Forbidden, old};
    if (hasOtherTitle(titles, index, title))
        return {Rename::Exists, old};
    return {Rename::Rename, title};
}

TPrintDataTitleRules::Save
TPrintDataTitleRules::DecideSave(const QString& typed,
                                 const std::function<bool(const QString&)>& exists) {
    const QString title = typed.trimmed();
    if (title.isEmpty())
        return Save::StayQuietly;
    if (HasForbiddenCharacter(title))
        return Save::Forbidden;
    if (exists(title))
        return Save::AskOverwrite;
    return Save::Save;
}
