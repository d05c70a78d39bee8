#include "links/notices/info_dialog_rules.h"

#include "base/cp932_codec.h"
#include "base/file_replace.h"

#include <QDir>
#include <QFile>

namespace {

// A stored notice is a few kilobytes; more is not read.
constexpr qint64 MaxNoticeFileSize = 1 << 20;
constexpr const char* LineEnd = "\r\n";

QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

QStringList welcomeLines() {
    return linesOf(QString::fromUtf8(TInfoDialogRules::WelcomeText));
}

// The stored text ends at a NUL, as a memo's text does.
QByteArray untilNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QString wideText(const QByteArray& bytes) {
    return toWide(AnsiString::fromBytes(untilNul(bytes).toStdString()));
}

// The memo's lines up to a NUL, the form in which they are stored and read back.
QStringList storedLines(const QStringList& memo) {
    QStringList lines;
    for (const QString& line : memo) {
        const qsizetype nul = line.indexOf(QChar(0));
        lines += line.left(nul);
        if (nul >= 0)
            break;
    }
    return lines;
}

// The date becomes the stamp stored as one line of the code page and compared with what is read
// back: a line break would end the stamp and put the rest into the notice, and a character the
// code page lacks would come back as "?", so the same date would seem newer at every start.
bool storableStamp(const QString& date) {
    const bool oneLine = !date.contains(QLatin1Char('\r')) && !date.contains(QLatin1Char('\n')) &&
                         !date.contains(QChar(0));
    return oneLine && toWide(toAnsi(date)) == date;
}

} // namespace

void TInfoDialogRules::LoadNotice(bool welcomeOnly, const QString& noticeDate,
                                  const FetchNotice& fetch) {
    if (!welcomeOnly) {
        ReadNoticeFile();
        if (storableStamp(noticeDate) && noticeDate.compare(Stamp, Qt::CaseInsensitive) > 0) {
            if (const std::optional<QStringList> notice = fetch()) {
                Memo = *notice;
                Stamp = noticeDate;
            }
        }
        if (Memo.isEmpty())
            Memo = welcomeLines();
    }
    if (welcomeOnly || Stamp.isEmpty())
        Memo = welcomeLines();
}

void TInfoDialogRules::ReadNoticeFile() {
    Stamp.clear();
    QFile file(Folder + QLatin1String(NoticeFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(MaxNoticeFileSize);
    // The stamp is the first line, however short (a stamp written alone may take fewer bytes than
    // a whole stamp); the notice is everything after its line end.
    const qsizetype lineEnd = bytes.indexOf(LineEnd);
    const QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    Stamp = wideText(firstLine).left(StampLength);
    if (lineEnd >= 0)
        Memo += linesOf(wideText(bytes.mid(lineEnd + qstrlen(LineEnd))));
}

bool TInfoDialogRules::WriteNoticeFile() const {
    // The stamp is read back up to a NUL, so it is stored that way; the rest would end the notice.
    const QString stamp = Stamp.left(Stamp.indexOf(QChar(0)));
    if (stamp.isEmpty())
        return true;
    if (!QDir().mkpath(Folder))
        return false;
    QString text = stamp + QLatin1String(LineEnd);
    if (!Memo.isEmpty() && !memoIsWelcome())
        for (const QString& line : storedLines(Memo))
            text += line + QLatin1String(LineEnd);
    return replaceFileBytes(Folder + QLatin1String(NoticeFileName), toAnsi(text).view());
}

bool TInfoDialogRules::memoIsWelcome() const {
    return Memo.join(QLatin1String(LineEnd))
               .compare(QString::fromUtf8(WelcomeText), Qt::CaseInsensitive) == 0;
}
