/*
 * Decides whether a password pair is acceptable and keeps the save choice between runs. The choice
 * is a bool in the settings file. The password goes in a file in the settings folder: a 4-byte
 * length, lowest byte first, then each Latin-1 byte of the password bitwise complemented. Open
 * trusts the file only when the setting is on and the bytes decode to an allowed password. Accept
 * writes the setting first, then writes or removes the file.
 */
#include "exchange/fileexport/file_export_password_rules.h"

#include "base/binary_document.h"
#include "platform/ini_file.h"

#include <QFile>
#include <algorithm>

namespace {

constexpr char Section[] = "FILE EXPORT PASSWORD";
constexpr char SaveKey[] = "SavePassword";
constexpr char PasswordFileName[] = "FExport.pwd";
constexpr int LengthSize = 4;
// A saved password file is never longer than its length and the longest password.
constexpr qint64 MaxPasswordFileSize = LengthSize + TFileExportPasswordRules::MaxLength;

// Allows only ASCII digits and letters: "Abc12345" passes, while "abc-1234" fails at '-' and so
// does any full-width character.
bool isPasswordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

TFileExportPasswordRules::TFileExportPasswordRules(QString settingsFolder, QString settingsFile)
    : settingsFolder_(std::move(settingsFolder)), settingsFile_(std::move(settingsFile)) {}

// An empty text passes, since std::all_of holds over no characters. Emptiness is caught separately
// in CheckPasswords.
bool TFileExportPasswordRules::IsPasswordCharacters(const QString& text) {
    return std::all_of(text.begin(), text.end(), isPasswordCharacter);
}

// The checks run in a fixed order, and the first one that fails is reported. For example, first
// "abc" with an empty second gives SecondEmpty, not BadLength. Length and characters are checked
// on the first text only; the second is only compared with it. So "abcdefgh" against "abcdefgX"
// gives Mismatch.
TFileExportPasswordRules::Check TFileExportPasswordRules::CheckPasswords(const QString& first,
                                                                         const QString& second) {
    if (first.isEmpty())
        return Check::FirstEmpty;
    if (second.isEmpty())
        return Check::SecondEmpty;
    // Counts UTF-16 units, with 8 and 16 both allowed.
    if (first.size() < MinLength || first.size() > MaxLength)
        return Check::BadLength;
    if (!IsPasswordCharacters(first))
        return Check::BadCharacter;
    if (first != second)
        return Check::Mismatch;
    return Check::Accepted;
}

QString TFileExportPasswordRules::CheckText(Check check) {
    switch (check) {
    case Check::FirstEmpty:
        return QStringLiteral("パスワードを入力してください  ");
    case Check::SecondEmpty:
        return QStringLiteral("確認用のパスワードも入力してください  ");
    case Check::BadLength:
        return QStringLiteral("パスワードは8文字～16文字で入力してください  ");
    case Check::BadCharacter:
        return QStringLiteral("パスワードに使用できる文字は  \r\n　半角数字  \r\n　半角英大文字  "
                              "\r\n　半角英小文字  \r\nのいずれかになります  ");
    case Check::Mismatch:
        return QStringLiteral("確認用パスワードが一致しません  \r\n再度入力してください  ");
    case Check::Accepted:
        break;
    }
    return {};
}

// "abcdefgh" becomes 08 00 00 00 followed by eight complemented bytes. For example, 'a' (0x61) is
// stored as 0x9E.
QByteArray TFileExportPasswordRules::EncodeSavedPassword(const QString& password) {
    const QByteArray plain = password.toLatin1();
    QByteArray bytes;
    const auto length = static_cast<quint32>(plain.size());
    for (int i = 0; i < LengthSize; ++i)
        bytes.append(static_cast<char>(length >> (8 * i)));
    for (const char c : plain)
        bytes.append(static_cast<char>(~c));
    return bytes;
}

// Rebuilds the length from the highest byte down. It is held in qint64 so the four shifted bytes
// cannot overflow. A length over MaxLength, or longer than the bytes that follow, rejects the
// data; bytes beyond the length are ignored. For example, 10 00 00 00 followed by five bytes gives
// length 16, which is more than 5, so the result is nothing.
std::optional<QString> TFileExportPasswordRules::DecodeSavedPassword(const QByteArray& bytes) {
    if (bytes.size() < LengthSize)
        return std::nullopt;
    qint64 length = 0;
    for (int i = LengthSize - 1; i >= 0; --i)
        length = (length << 8) | static_cast<quint8>(bytes[i]);
    if (length > MaxLength || length > bytes.size() - LengthSize)
        return std::nullopt;
    QString password;
    for (qint64 i = 0; i < length; ++i)
        password.append(QChar(static_cast<char16_t>(static_cast<quint8>(~bytes[LengthSize + i]))));
    // Complementing again restores each byte. The character check makes a damaged file yield
    // nothing rather than an unusable password.
    if (!IsPasswordCharacters(password))
        return std::nullopt;
    return password;
}

QString TFileExportPasswordRules::PasswordFile() const {
    return settingsFolder_ + QString::fromLatin1(PasswordFileName);
}

// Each failure returns the default Opening, unticked and empty. The file itself is left in place.
TFileExportPasswordRules::Opening TFileExportPasswordRules::Open() const {
    Opening opening;
    if (!IniFile(settingsFile_).ReadBool(Section, SaveKey, false))
        return opening;
    QFile file(PasswordFile());
    if (!file.open(QIODevice::ReadOnly))
        return opening;
    // Reading at most 20 bytes keeps an oversized file from being read whole. The length check
    // then rejects it.
    const auto password = DecodeSavedPassword(file.read(MaxPasswordFileSize));
    if (!password)
        return opening;
    opening.saveTicked = true;
    opening.password = *password;
    return opening;
}

bool TFileExportPasswordRules::Accept(const QString& password, bool saveTicked) const {
    IniFile settings(settingsFile_);
    settings.WriteBool(Section, SaveKey, saveTicked);
    // A setting the file does not hold leaves the saved password as the setting has it.
    if (!settings.UpdateFile())
        return false;
    // When unticked, a missing file counts as success, the same as a removed one.
    if (!saveTicked)
        return !QFile::exists(PasswordFile()) || QFile::remove(PasswordFile());
    // The new file takes the old one's place in one step: a failed write (a full disc) keeps
    // the password saved before. Only its owner may ever read it.
    const QByteArray bytes = EncodeSavedPassword(password);
    return writePrivateFile(
        PasswordFile(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
