#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "platform/machine_registry.h"
#include "tests/support/machine_settings.h"

#include "tests/support/sample_text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void writeMachineSettings(const char* content) {
    const QString path = MachineRegistry::filePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// Values stored by earlier versions, computed with another AES implementation under the
// original key texts: the shipped file must keep reading them.
TEST(MachineKeys, ShippedKeysReadExistingProtectedValues) {
    installShippedMachineSettings();
    EXPECT_EQ(DecryptText(ansiBytes("0CE851D0F4B14AF54C5453867C9C433C7E"), FieldKeyText()),
              ansiBytes("123456789012"));
    EXPECT_EQ(DecryptText(ansiBytes("0AA2CF909F69E29CA35B0CCAAF0E8C65AF"), AdminKeyText()),
              ansiBytes("admin-pass"));
    EXPECT_EQ(TablePassword(), ansiBytes("k4tn8wq2z"));
}

TEST(MachineKeys, MissingOrEmptyValueIsAnErrorNamingIt) {
    const struct {
        const char* file; // nullptr: no file at all
        AnsiString (*read)();
        const char* name;
    } cases[] = {
        {nullptr, FieldKeyText, "FieldKey"},
        {"[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nAdminKey=x\r\n", FieldKeyText, "FieldKey"},
        {"[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nFieldKey=\r\n", FieldKeyText, "FieldKey"},
        {"[OTHER]\r\nAdminKey=Hoprel8364105297\r\n", AdminKeyText, "AdminKey"},
        {"[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nFieldKey=x\r\n", TablePassword, "TablePassword"},
    };
    for (const auto& [file, read, name] : cases) {
        QFile::remove(MachineRegistry::filePath());
        if (file)
            writeMachineSettings(file);
        try {
            read();
            ADD_FAILURE() << name << " read from " << (file ? file : "no file");
        } catch (const EMissingKeyValue& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(name))) << error.what();
            EXPECT_TRUE(error.message().contains(MachineRegistry::filePath())) << error.what();
        }
    }
}

// A run of protected values reads the file once; a new run sees a changed key, and a key that
// cannot be read fails every value that asks, never one cached failure or an empty key.
TEST(MachineKeys, FieldKeyReaderReadsOncePerRun) {
    writeMachineSettings("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nFieldKey=first\r\n");
    TFieldKeyReader key;
    EXPECT_EQ(key.Text(), ansiBytes("first"));
    writeMachineSettings("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nFieldKey=second\r\n");
    EXPECT_EQ(key.Text(), ansiBytes("first"));
    key.Forget();
    EXPECT_EQ(key.Text(), ansiBytes("second"));

    QFile::remove(MachineRegistry::filePath());
    key.Forget();
    for (int value = 0; value < 2; ++value)
        EXPECT_THROW(key.Text(), EMissingKeyValue) << value;
    writeMachineSettings("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nFieldKey=third\r\n");
    EXPECT_EQ(key.Text(), ansiBytes("third"));
}
