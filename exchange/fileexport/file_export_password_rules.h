#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the self-extracting password dialog decides: the checks of 設定 in their order, the
// saved password file "FExport.pwd" (int32 n, then the n bytes of the password each
// complemented) and the save box's setting.
class TFileExportPasswordRules {
public:
    enum class Check { Accepted, FirstEmpty, SecondEmpty, BadLength, BadCharacter, Mismatch };

    static constexpr int MinLength = 8;
    static constexpr int MaxLength = 16;

    // settingsFolder ends with "/"; settingsFile is the program's settings file.
    TFileExportPasswordRules(QString settingsFolder, QString settingsFile);

    // The first failing check of 設定, or Accepted.
    static Check CheckPasswords(const QString& first, const QString& second);
    // The information message of a failed check.
    static QString CheckText(Check check);
    static bool IsPasswordCharacters(const QString& text);

    static QByteArray EncodeSavedPassword(const QString& password);
    // The password, or nothing when the bytes are cut, hold more than a password can or a
    // character outside the allowed set.
    static std::optional<QString> DecodeSavedPassword(const QByteArray& bytes);

    // On opening: the saved password when the save box is on and the file holds an allowed
    // one; without it the box is shown unticked (a file with a bad password stays).
    struct Opening {
        bool saveTicked = false;
        QString password;
    };
    Opening Open() const;
    // After 設定 accepted password: the box's setting is written; ticked, the file is written
    // anew (readable by its owner only), else an existing file is deleted. False when the file
    // could not be written or deleted.
    bool Accept(const QString& password, bool saveTicked) const;

    QString PasswordFile() const;

private:
    QString settingsFolder_;
    QString settingsFile_;
};
