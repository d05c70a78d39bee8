/*
 * Runs the administrator tool as a child process, one command per run with the password on
 * standard input, and checks what it leaves in the machine registry. Before each test the shipped
 * machine settings are installed, so the key values the tool needs are there. The stored values
 * are read back with the same decoders the program uses. This confirms the stored form, that
 * refused input writes nothing, and that the admin password cannot be set without the admin key.
 */
#include "base/cp932_codec.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "platform/machine_registry.h"
#include "tests/support/machine_settings.h"

#include "tests/support/sample_text.h"
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// exitCode is -1 when the tool timed out or did not exit normally; errors then holds Qt's process
// error text, or else the tool's standard error read as UTF-8.
struct ToolResult {
    int exitCode;
    QString errors;
};

// Runs the administrator tool with one command, the input given on standard input.
ToolResult runAdminTool(const QString& command, const QByteArray& input = {}) {
    QProcess tool;
    tool.start(qEnvironmentVariable("ZELMOT_BIN_DIR") + "/zelmot215-admin", {command});
    tool.write(input);
    tool.closeWriteChannel();
    // Closing the write channel ends the tool's input, so a tool reading to the end of its input
    // can finish; the wait stops after 10 seconds.
    if (!tool.waitForFinished(10000))
        return {-1, tool.errorString()};
    // A crashed process reports -1, because Qt gives no meaningful exit code for one.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

// nullopt means the value is absent, which the tests use to check that clearing deletes it and
// that refused commands write nothing.
std::optional<AnsiString> machineValue(std::string_view name) {
    return MachineRegistry::readValue(name);
}

class AdminTool : public testing::Test {
protected:
    // Each test starts from the shipped machine settings, so the admin key and the field key exist
    // unless a test removes the file.
    void SetUp() override { installShippedMachineSettings(); }
};

} // namespace

TEST_F(AdminTool, StartPasswordIsStoredInTheFormTheStartReads) {
    const struct {
        const char* typed;
        AnsiString expected;
    } cases[] = {
        {"Ab1\n", ansiBytes("Ab1")},
        {"0123456789abcdef\r\n", ansiBytes("0123456789abcdef")},
        {"p@ss~\\ w", ansiBytes("p@ss~\\ w")},
        {"ｶﾞ漢", ansiFromUtf8("ｶﾞ漢")},
    };
    for (const auto& [typed, expected] : cases) {
        // A trailing newline or CRLF is not part of the password, and the half-width katakana and
        // kanji case is compared in its ANSI form.
        ASSERT_EQ(runAdminTool("set-start-password", typed).exitCode, 0) << typed;
        const AnsiString stored = machineValue(MachineValueNames::StartPassword).value();
        // For every case here, 3 to 16 characters alike, the stored value has 64 characters, so
        // its length does not reveal the password's.
        EXPECT_EQ(stored.size(), 64u);
        const StartupPassword password = DecodeStoredPassword(stored);
        EXPECT_TRUE(password.isRequired());
        EXPECT_TRUE(password.matches(expected)) << typed;
    }
    // The key values beside it stay.
    EXPECT_EQ(FieldKeyText(), ansiBytes("q7vm2kx9rt4wp8hd"));

    ASSERT_EQ(runAdminTool("clear-start-password").exitCode, 0);
    EXPECT_FALSE(machineValue(MachineValueNames::StartPassword).has_value());
    // Clearing an already absent password still exits with 0.
    EXPECT_EQ(runAdminTool("clear-start-password").exitCode, 0);
}

TEST_F(AdminTool, AdminPasswordIsStoredEncryptedUnderTheAdminKey) {
    ASSERT_EQ(runAdminTool("set-admin-password", "admin-pass\n").exitCode, 0);
    const AnsiString stored = machineValue(MachineValueNames::AdminPassword).value();
    // Checking the exact stored bytes, not only the decrypted round trip, means any change to the
    // stored form fails here.
    EXPECT_EQ(stored, ansiBytes("0AA2CF909F69E29CA35B0CCAAF0E8C65AF"));
    EXPECT_EQ(DecryptText(stored, AdminKeyText()), ansiBytes("admin-pass"));

    ASSERT_EQ(runAdminTool("clear-admin-password").exitCode, 0);
    EXPECT_FALSE(machineValue(MachineValueNames::AdminPassword).has_value());
}

TEST_F(AdminTool, RefusesPasswordsItCannotStoreAndWritesNothing) {
    const struct {
        const char* command;
        const char* typed;
    } cases[] = {
        {"set-start-password", ""},
        {"set-start-password", "\n"},
        {"set-start-password", "0123456789abcdefg\n"}, // 17 characters
        {"set-start-password", "a+b\n"},               // a filler character
        {"set-start-password", "パス\n"},              // would read back narrowed
        {"set-start-password", "☃\n"},                 // no CP932 character
        {"set-admin-password", " padded\n"},
        {"set-admin-password", "padded\t\n"},
        {"set-admin-password", "\n"},
        {"no-such-command", ""},
    };
    for (const auto& [command, typed] : cases) {
        // Each refused case must exit nonzero and leave both password values absent; the cases
        // include empty input, 17 characters, text that is not CP932, blanks or a tab around an
        // admin password, and an unknown command.
        EXPECT_NE(runAdminTool(command, typed).exitCode, 0) << command << " " << typed;
        EXPECT_FALSE(machineValue(MachineValueNames::StartPassword).has_value()) << typed;
        EXPECT_FALSE(machineValue(MachineValueNames::AdminPassword).has_value()) << typed;
    }
}

TEST_F(AdminTool, AdminPasswordNeedsTheAdminKey) {
    // Removing the registry file takes away the admin key, so the tool must exit with 1 and name
    // AdminKey in its error output.
    QFile::remove(MachineRegistry::filePath());
    const ToolResult result = runAdminTool("set-admin-password", "admin-pass\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains("AdminKey")) << result.errors.toStdString();
    EXPECT_FALSE(machineValue(MachineValueNames::AdminPassword).has_value());
}
