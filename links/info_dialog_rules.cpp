/*
 * Keeps the notice text of the notices dialog: a stamp compared with the server's notice date, and
 * the memo lines. LoadNotice reads the stored file, fetches a newer notice when the date is later,
 * and falls back to the welcome text; WriteNoticeFile stores the stamp and, unless the memo is the
 * welcome text, the memo lines, each ending in CRLF, in the code page.
 */
#include "links/info_dialog_rules.h"

#include "base/cp932_codec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// A stored notice is a few kilobytes; more is not read.
constexpr qint64 MaxNoticeFileSize = 1 << 20;
constexpr const char* LineEnd = "\r\n";

QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text ending in CRLF splits into a trailing empty item; dropping it makes "a\r\nb\r\n" two
    // lines, not three.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

QStringList welcomeLines() {
    return linesOf(QString::fromUtf8(TInfoDialogRules::WelcomeText));
}

} // namespace

void TInfoDialogRules::LoadNotice(bool welcomeOnly, const QString& noticeDate,
                                  const FetchNotice& fetch) {
    if (!welcomeOnly) {
        ReadNoticeFile();
        // The dates compare as text ignoring case, so an empty stamp makes any non-empty date
        // newer. A failed fetch keeps the stored memo and stamp.
        if (noticeDate.compare(Stamp, Qt::CaseInsensitive) > 0) {
            if (const std::optional<QStringList> notice = fetch()) {
                Memo = *notice;
                Stamp = noticeDate;
            }
        }
        if (Memo.isEmpty())
            Memo = welcomeLines();
    }
    // With welcomeOnly, or no stamp because the file was missing or shorter than the stamp, the
    // welcome text replaces the memo.
    if (welcomeOnly || Stamp.isEmpty())
        Memo = welcomeLines();
}

void TInfoDialogRules::ReadNoticeFile() {
    Stamp.clear();
    QFile file(Folder + QLatin1String(NoticeFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.read(MaxNoticeFileSize);
    if (bytes.size() < StampLength)
        return;
    // The text ends at the first NUL byte; the stamp is still cut from the first StampLength
    // bytes.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    Stamp = toWide(AnsiString::fromBytes(bytes.left(StampLength).toStdString()));
    Memo += linesOf(toWide(AnsiString::fromBytes(bytes.toStdString())));
    // The file's first line holds the stamp, so it is dropped from the memo.
    if (!Memo.isEmpty())
        Memo.removeFirst();
}

bool TInfoDialogRules::WriteNoticeFile() const {
    if (Stamp.isEmpty())
        return true;
    if (!QDir().mkpath(Folder))
        return false;
    QString text = Stamp + QLatin1String(LineEnd);
    // A welcome memo is not saved, so the file then holds only the stamp line.
    if (!Memo.isEmpty() && !memoIsWelcome())
        for (const QString& line : Memo)
            text += line + QLatin1String(LineEnd);
    const AnsiString bytes = toAnsi(text);
    QSaveFile file(Folder + QLatin1String(NoticeFileName));
    // QSaveFile writes to a temporary file and commit replaces the stored file, so a short write
    // or failed commit returns false and keeps the old file.
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size()) &&
           file.commit();
}

bool TInfoDialogRules::memoIsWelcome() const {
    return Memo.join(QLatin1String(LineEnd))
               .compare(QString::fromUtf8(WelcomeText), Qt::CaseInsensitive) == 0;
}
