/*
 * Tests the export password rules and the dialog built on them. `CheckPasswords`,
 * `EncodeSavedPassword` and `DecodeSavedPassword` are pure checks and conversions.
 * `TFileExportPasswordRules` ties them to a saved-password file in a settings folder: `Accept`
 * writes or deletes that file, and `Open` reads it back to pre-fill the next dialog. The
 * `PasswordFolder` fixture gives each test an empty temporary folder. Each call builds fresh rules
 * from that folder, so anything carried between calls can only travel through the file.
 */
#include "exchange/fileexport/file_export_password.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/screenshots.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Check = TFileExportPasswordRules::Check;

// Rules and files live in a `QTemporaryDir` that is removed when the fixture ends, so no saved
// password outlives a test.
class PasswordFolder : public ::testing::Test {
protected:
    QString folder() const { return settings_.path() + "/"; }
    QString iniFile() const { return folder() + "Zelmot215.ini"; }
    QString passwordFile() const { return folder() + "FExport.pwd"; }
    // A new rules object is built on every call, so a test that reads back what it wrote proves
    // the value went through the file.
    TFileExportPasswordRules rules() const { return {folder(), iniFile()}; }
    // `ASSERT_TRUE` in a void helper ends only this helper on failure; the test goes on.
    void writePasswordFile(const QByteArray& bytes) const {
        QFile file(passwordFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns an empty array when the file is missing, which lets tests compare contents without
    // checking existence first.
    QByteArray passwordFileBytes() const {
        QFile file(passwordFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir settings_;
};

} // namespace

TEST(FileExportPasswordRules, ChecksRunInOrderAndTakeOnlyHalfWidthLettersAndDigits) {
    struct Case {
        const char* first;
        const char* second;
        Check expected;
    };
    // The checks run in a fixed order, and the first failing one is reported. Both fields are
    // empty in the first case, but only `FirstEmpty` is given. Lengths 7 and 17 fail while 8 and
    // 16 pass, so 8 to 16 is the accepted range. Bad characters are caught even when both fields
    // match. The comparison is case sensitive.
    const Case cases[] = {
        {"", "", Check::FirstEmpty},
        {"abcd1234", "", Check::SecondEmpty},
        {"abc1234", "abc1234", Check::BadLength},
        {"abcdefgh123456789", "abcdefgh123456789", Check::BadLength},
        {"abcd123!", "abcd123!", Check::BadCharacter},
        {"abcd1234Ａ", "abcd1234Ａ", Check::BadCharacter}, // a full-width letter
        {"abcd 1234", "abcd 1234", Check::BadCharacter},
        {"abcd1234", "ABCD1234", Check::Mismatch},
        {"abcd1234", "abcd1235", Check::Mismatch},
        {"abcdEFGH", "abcdEFGH", Check::Accepted},
        {"Ab3456789012345Z", "Ab3456789012345Z", Check::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(TFileExportPasswordRules::CheckPasswords(QString::fromUtf8(c.first),
                                                           QString::fromUtf8(c.second)),
                  c.expected);
    }
}

TEST(FileExportPasswordRules, SavedPasswordIsItsLengthAndComplementedBytes) {
    const QByteArray bytes = TFileExportPasswordRules::EncodeSavedPassword("abcd1234");
    // The first four bytes hold the length 8 as a little-endian integer. Each password byte
    // follows, complemented: 'a' (0x61) becomes 0x9E.
    EXPECT_EQ(hexBytes(bytes.toStdString()), "08 00 00 00 9E 9D 9C 9B CE CD CC CB");
    EXPECT_EQ(TFileExportPasswordRules::DecodeSavedPassword(bytes), QString("abcd1234"));
}

TEST(FileExportPasswordRules, DamagedSavedPasswordsAreDropped) {
    const QByteArray good = TFileExportPasswordRules::EncodeSavedPassword("abcd1234");
    // The cases cover a length shorter than four bytes, fewer password bytes than the length says,
    // and a length of -1. They also cover 17 (0x11), which is over the 16-character maximum, and a
    // well-formed encoding whose text fails the character check.
    const QByteArray cases[] = {
        QByteArray(),
        good.left(3),                                              // length cut
        good.left(10),                                             // bytes cut
        QByteArray::fromHex("FFFFFFFF") + good.mid(4),             // negative length
        QByteArray::fromHex("11000000") + QByteArray(17, '\x9E'),  // longer than a password
        TFileExportPasswordRules::EncodeSavedPassword("abcd-234"), // a symbol
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(hexBytes(bytes.toStdString()));
        EXPECT_FALSE(TFileExportPasswordRules::DecodeSavedPassword(bytes).has_value());
    }
}

TEST_F(PasswordFolder, TickedSaveFillsNextTimeAndUntickingDeletesTheFile) {
    EXPECT_FALSE(rules().Open().saveTicked);
    // Ticking save writes the file, and the file is readable and writable by its owner only.
    ASSERT_TRUE(rules().Accept("abcd1234", true));
    EXPECT_EQ(hexBytes(passwordFileBytes().toStdString()), "08 00 00 00 9E 9D 9C 9B CE CD CC CB");
    EXPECT_EQ(std::filesystem::status(passwordFile().toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto opening = rules().Open();
    EXPECT_TRUE(opening.saveTicked);
    EXPECT_EQ(opening.password, "abcd1234");
    // Accepting with the box unticked deletes the file, so the next `Open` finds nothing.
    ASSERT_TRUE(rules().Accept("abcd1234", false));
    EXPECT_FALSE(QFileInfo::exists(passwordFile()));
    EXPECT_FALSE(rules().Open().saveTicked);
}

TEST_F(PasswordFolder, AFailedWriteKeepsThePasswordSavedBefore) {
    ASSERT_TRUE(rules().Accept("abcd1234", true));
    const QByteArray saved = passwordFileBytes();
    {
        // While the limit holds, the 16-character password needs 20 bytes and cannot be written.
        // The earlier 12-byte file must come out unchanged.
        const FileSizeLimit full(8);
        EXPECT_FALSE(rules().Accept("abcdefgh12345678", true));
    }
    EXPECT_EQ(passwordFileBytes(), saved);
    EXPECT_EQ(rules().Open().password, "abcd1234");
    // A file that others could read is replaced by one only its owner can.
    QFile::setPermissions(passwordFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther | QFileDevice::ReadGroup);
    ASSERT_TRUE(rules().Accept("abcdefgh12345678", true));
    EXPECT_EQ(std::filesystem::status(passwordFile().toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(rules().Open().password, "abcdefgh12345678");
}

TEST_F(PasswordFolder, ABadOrMissingFileUnticksTheBoxAndABadFileStays) {
    ASSERT_TRUE(rules().Accept("abcd1234", true));
    // The file is well formed but holds an underscore, so it decodes to nothing. `Open` then
    // unticks the box and leaves the fields empty, yet does not delete the file.
    const QByteArray bad = TFileExportPasswordRules::EncodeSavedPassword("abcd_234");
    writePasswordFile(bad);
    const auto opening = rules().Open();
    EXPECT_FALSE(opening.saveTicked);
    EXPECT_TRUE(opening.password.isEmpty());
    EXPECT_EQ(passwordFileBytes(), bad);
    QFile::remove(passwordFile());
    EXPECT_FALSE(rules().Open().saveTicked);
}

TEST_F(PasswordFolder, DialogRefusesWithItsMessageAndKeepsTheSavedPasswordNextTime) {
    // Records every message box the dialog raises instead of showing it, so the test can check the
    // text and flags.
    MessageBoxRecorder boxes;
    {
        TFileExportPassword dialog(nullptr, folder(), iniFile());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("自己復元パスワードの入力"));
        EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
        // The 16-character maximum matches the upper length bound of `CheckPasswords`.
        EXPECT_EQ(dialog.edPassword->maxLength(), 16);
        dialog.edPassword->setText("abcd1234");
        dialog.edConfirm->setText("abcd1235");
        // A mismatch shows the rules' own text as an information box and clears only the
        // confirmation field. The dialog stays open.
        dialog.btnOkClick();
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, TFileExportPasswordRules::CheckText(Check::Mismatch));
        EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Information);
        EXPECT_TRUE(dialog.edConfirm->text().isEmpty());
        EXPECT_NE(dialog.result(), QDialog::Accepted);

        // With the box ticked, this accept also saves the password for the dialog built below.
        dialog.edConfirm->setText("abcd1234");
        dialog.cbSave->setChecked(true);
        dialog.btnOkClick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Password, "abcd1234");
    }
    // A new dialog over the same folder pre-fills both fields and ticks the box from the saved
    // file. No further message appears.
    TFileExportPassword next(nullptr, folder(), iniFile());
    next.show();
    saveScreenshot(next, QStringLiteral("TFileExportPassword"));
    EXPECT_EQ(next.edPassword->text(), "abcd1234");
    EXPECT_EQ(next.edConfirm->text(), "abcd1234");
    EXPECT_TRUE(next.cbSave->isChecked());
    EXPECT_EQ(boxes.requests.size(), 1u);
}
