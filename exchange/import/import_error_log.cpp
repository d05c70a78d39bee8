#include "exchange/import/import_error_log.h"

#include "base/cp932_codec.h"
#include "exchange/csv/csv_format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <set>
#include <string>
#include <string_view>

namespace {

const char* errorTextUtf8(int code) {
    switch (code) {
    case 1:
        return "１件目と項目数が不一致";
    case 9:
        return "最大登録件数10万件に達したため登録できない";
    case 11:
    case 23:
        return "顧客コードに使用不可な文字が含まれていた";
    case 12:
    case 24:
        return "同じ顧客コードのデータが登録済み";
    case 19:
        return "アドレス帳登録失敗";
    case 21:
        return "内容が同じなので更新の必要が無い";
    case 22:
        return "突き合わす項目と一致するデータが無い";
    case 29:
        return "アドレス帳更新失敗";
    case 98:
        return "１行の長さが上限を超えていた";
    default:
        return "その他のエラー";
    }
}

// The text with every line break, CR LF, a lone CR or a lone LF, written as one TAB; neither
// byte is ever part of a double-byte character.
std::string entryOnOneLine(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const bool lineEnd = bytes[at] == '\r' || bytes[at] == '\n';
        text += lineEnd ? '\t' : bytes[at];
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
    }
    return text;
}

} // namespace

AnsiString ImportErrorText(int code) {
    return ansiFromUtf8(errorTextUtf8(code));
}

bool ImportErrorLog::open() {
    // A new file is made private from the start; an older one is narrowed before it is filled.
    // Each entry goes to the file as it is written, so that a failed one can be cut off whole.
    const QFile::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, ownerOnly))
        return false;
    return file_.setPermissions(ownerOnly);
}

namespace {

// A reason naming an item: quoted when the name holds a comma or a double quote.
AnsiString reasonText(const QString& reason) {
    return toAnsi(BuildRecordLine({TCsvValue{true, reason}}, false));
}

} // namespace

AnsiString CutValueErrorText(const QString& item) {
    return reasonText(QStringLiteral("「%1」が長すぎるため次の部分を切り捨てて登録した").arg(item));
}

AnsiString NumberWithWordsErrorText(const QString& item) {
    return reasonText(
        QStringLiteral("「%1」に番号以外の文字があるため最初の番号だけを登録した").arg(item));
}

AnsiString CallerIdPrefixErrorText(const QString& item) {
    return reasonText(
        QStringLiteral("「%1」の先頭の184・186は番号通知の指定のため除いて登録した").arg(item));
}

AnsiString ForeignNumberErrorText(const QString& item) {
    return reasonText(QStringLiteral("「%1」が外国の電話番号のため登録しなかった").arg(item));
}

AnsiString WrongLengthNumberErrorText(const QString& item) {
    return reasonText(
        QStringLiteral("「%1」の桁数が国内の電話番号に合わないため登録しなかった").arg(item));
}

AnsiString NoNumberErrorText(const QString& item) {
    return reasonText(QStringLiteral("「%1」に番号が無いため登録しなかった").arg(item));
}

AnsiString UngroupedLineErrorText(bool update) {
    return reasonText(
        update
            ? QStringLiteral("グループ名をアドレス帳に設定できないためグループを変えずに更新した")
            : QStringLiteral("グループ名をアドレス帳に設定できないためグループ無しで登録した"));
}

bool ImportErrorLog::write(int lineNo, int code, const AnsiString& line) {
    return writeNote(lineNo, ImportErrorText(code), line);
}

bool ImportErrorLog::writeNote(int lineNo, const AnsiString& reason, const AnsiString& note) {
    if (!file_.isOpen() && !open())
        return false;
    const std::string text =
        std::to_string(lineNo) + "," + entryOnOneLine(reason.bytes() + "," + note.bytes()) + "\r\n";
    const auto size = static_cast<qint64>(text.size());
    if (file_.write(text.data(), size) != size) {
        cutBackTo(written_);
        return false;
    }
    written_ += size;
    return true;
}

void ImportErrorLog::dropUnkept() {
    if (file_.isOpen() && written_ > kept_)
        cutBackTo(kept_);
}

void ImportErrorLog::cutBackTo(qint64 size) {
    if (file_.resize(size) && file_.seek(size)) {
        written_ = size;
        return;
    }
    file_.close();
    file_.remove();
    written_ = kept_ = 0;
}

namespace {

// The name of a stopped run's log for the time it stopped; another of the same second is told
// apart by a number.
QString stoppedImportLogName(const QDateTime& stoppedAt, int attempt) {
    const QString stamp = stoppedAt.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString number = attempt > 1 ? QStringLiteral("_%1").arg(attempt) : QString();
    return QStringLiteral("InError_%1%2.txt").arg(stamp, number);
}

} // namespace

QString ImportErrorLog::keepAside() {
    if (kept_ == 0)
        return {};
    file_.close();
    const QFileInfo log(path());
    const QDateTime now = QDateTime::currentDateTime();
    // A stop every second for a minute is beyond any user: past that, the entries stay put.
    constexpr int MaxAttempts = 60;
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const QString name = stoppedImportLogName(now, attempt);
        if (QFile::rename(log.filePath(), log.dir().filePath(name))) {
            written_ = kept_ = 0;
            return name;
        }
    }
    return log.fileName();
}

QString ImportErrorLog::failureText() const {
    return QStringLiteral("エラー内容を出力するファイルに書き込めませんでした  \r\n") + path() +
           QStringLiteral("  ");
}

void ImportLogCounts::countNotes(const ImportValueCuts& cuts) {
    if (cuts.empty())
        return;
    ++CutLineCount;
    std::set<ImportCutKind> kinds;
    for (const ImportValueCut& cut : cuts)
        kinds.insert(cut.Kind);
    for (const ImportCutKind kind : kinds)
        ++NotedLineCounts[kind];
}

namespace {

// How the messages tell the lines of one kind of note: the count's name, and what became of the
// values noted.
struct ImportNoteWording {
    const char* Count;
    const char* Outcome;
};

ImportNoteWording importNoteWording(ImportCutKind kind) {
    switch (kind) {
    case ImportCutKind::NotOnlyNumber:
        return {"番号以外の文字を含む件数",
                "番号以外の文字や２つ目の番号を含む項目は最初の番号だけを取り込みました"};
    case ImportCutKind::CallerIdPrefix:
        return {"番号通知の指定を含む件数",
                "先頭の184・186（番号通知の指定）は除いて番号を取り込みました"};
    case ImportCutKind::ForeignNumber:
        return {"外国の電話番号の件数", "外国の電話番号は取り込みませんでした"};
    case ImportCutKind::NoNumber:
        return {"番号が無い件数", "番号の無い値は取り込みませんでした"};
    case ImportCutKind::WrongLength:
        return {"桁数が合わない電話番号の件数",
                "桁数が国内の電話番号に合わない値は取り込みませんでした"};
    case ImportCutKind::TooLong:
        break;
    }
    return {"文字数超過件数", "項目に入りきらない部分は切り捨てて取り込みました"};
}

QString logCountLine(const QString& name, int count) {
    return QStringLiteral("%1 : %2 件  \r\n").arg(name).arg(count);
}

} // namespace

QString ImportLogSummary(const ImportLogCounts& counts, bool update, const QString& logName) {
    if (!counts.anyLogged())
        return {};
    QString lines;
    QString outcomes;
    if (counts.RefusedLineCount > 0)
        lines += logCountLine(update ? QStringLiteral("更新しなかった件数")
                                     : QStringLiteral("登録しなかった件数"),
                              counts.RefusedLineCount);
    for (const auto& [kind, count] : counts.NotedLineCounts) {
        const ImportNoteWording wording = importNoteWording(kind);
        lines += logCountLine(QString::fromUtf8(wording.Count), count);
        outcomes += QString::fromUtf8(wording.Outcome) + QStringLiteral("  \r\n");
    }
    if (counts.UngroupedLineCount > 0) {
        lines += logCountLine(QStringLiteral("グループ名を取り込めなかった件数"),
                              counts.UngroupedLineCount);
        outcomes += update ? QStringLiteral("グループ名を取り込めなかった行は"
                                            "グループを変えずに更新しました  \r\n")
                           : QStringLiteral("グループ名を取り込めなかった行は"
                                            "グループ無しで登録しました  \r\n");
    }
    const QString where =
        logName.isEmpty()
            ? QStringLiteral("行の番号と理由と内容を出力したファイルは残せませんでした  ")
            : QStringLiteral("行の番号と理由と内容は  \r\nデータフォルダーの %1 へ出力しました  ")
                  .arg(logName);
    return lines + QStringLiteral("\r\n") + outcomes + where;
}
