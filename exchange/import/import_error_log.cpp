#include "exchange/import/import_error_log.h"

#include "base/cp932_codec.h"
#include "exchange/csv/csv_format.h"

#include <string>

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
    default:
        return "その他のエラー";
    }
}

} // namespace

AnsiString ImportErrorText(int code) {
    return ansiFromUtf8(errorTextUtf8(code));
}

bool ImportErrorLog::open() {
    // A new file is made private from the start; an older one is narrowed before it is filled.
    const QFile::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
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

AnsiString ForeignNumberErrorText(const QString& item) {
    return reasonText(QStringLiteral("「%1」が外国の電話番号のため登録しなかった").arg(item));
}

AnsiString UngroupedLineErrorText(bool update) {
    return reasonText(
        update
            ? QStringLiteral("グループ名をアドレス帳に設定できないためグループを変えずに更新した")
            : QStringLiteral("グループ名をアドレス帳に設定できないためグループ無しで登録した"));
}

bool ImportErrorLog::write(int lineNo, int code, const AnsiString& line) {
    return write(lineNo, ImportErrorText(code), line);
}

bool ImportErrorLog::writeNote(int lineNo, const AnsiString& reason, const AnsiString& note) {
    std::string text;
    const std::string& bytes = note.bytes();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const bool crLf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        const bool lineEnd = bytes[at] == '\r' || bytes[at] == '\n';
        text += lineEnd ? '\t' : bytes[at];
        if (crLf)
            ++at;
    }
    return write(lineNo, reason, AnsiString::fromBytes(std::move(text)));
}

bool ImportErrorLog::write(int lineNo, const AnsiString& reason, const AnsiString& line) {
    if (!file_.isOpen() && !open())
        return false;
    const std::string text =
        std::to_string(lineNo) + "," + reason.bytes() + "," + line.bytes() + "\r\n";
    const auto size = static_cast<qint64>(text.size());
    return file_.write(text.data(), size) == size && file_.flush();
}
