/*
 * Tests MachineRegistry and RegistryKey, which map registry-style keys onto INI files under the
 * XDG config folders. The machine root is the first folder in XDG_CONFIG_DIRS, or /etc/xdg when
 * that is empty; the user root is XDG_CONFIG_HOME. A backslash-separated key name drops its
 * leading SOFTWARE part, and the rest becomes folders ending in a .ini file whose section repeats
 * the full key name. Paths follow the variables as they are set, so each test sets them first.
 * Names that could leave the root, folders in place of files and oversized files all read as
 * missing.
 */
#include "platform/machine_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(MachineRegistry, ReadsValuesFromTheFirstConfigFolder) {
    const QString first = QDir::home().filePath("xdg-first");
    qputenv("XDG_CONFIG_DIRS", (first + ":/etc/xdg").toUtf8());
    // Only the first listed folder is used; nothing is there yet, so reading gives no value.
    EXPECT_EQ(MachineRegistry::filePath(), first + "/QWX/Zelmot/21.5.ini");
    EXPECT_FALSE(MachineRegistry::readValue("Type").has_value());

    QDir().mkpath(first + "/QWX/Zelmot");
    QFile file(MachineRegistry::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nType=ABC\r\n");
    file.close();
    // Value names match regardless of case.
    EXPECT_EQ(MachineRegistry::readValue("type")->bytes(), "ABC");
    EXPECT_FALSE(MachineRegistry::readValue("Point").has_value());

    // A folder in the file's place reads as a missing key.
    QFile::remove(MachineRegistry::filePath());
    QDir().mkpath(MachineRegistry::filePath());
    EXPECT_FALSE(MachineRegistry::readValue("Type").has_value());
}

TEST(MachineRegistry, DefaultsToEtcXdg) {
    // An empty variable falls back to /etc/xdg.
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(MachineRegistry::filePath(), "/etc/xdg/QWX/Zelmot/21.5.ini");
}

namespace {

void writeRegistryFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders so that the open below can succeed.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(RegistryKey, KeysAreIniFilesBelowTheirRootFolder) {
    const QString machine = QDir::home().filePath("xdg-machine");
    const QString user = QDir::home().filePath("xdg-user");
    qputenv("XDG_CONFIG_DIRS", machine.toUtf8());
    qputenv("XDG_CONFIG_HOME", user.toUtf8());
    writeRegistryFile(machine + "/ALPS/PROATLAS.ini",
                      "[SOFTWARE\\ALPS\\PROATLAS]\r\ninstallpath=/opt/pa\r\nAppPath= \r\n");
    writeRegistryFile(
        user + "/ZENRIN/EmapZ/InstallInfo.ini",
        "[Software\\ZENRIN\\EmapZ\\InstallInfo]\r\nDirectory=/opt/emap/Emapz.exe\r\n");

    // The part after SOFTWARE becomes the path below the machine root, ending in the .ini file
    // written above.
    const auto key = RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\PROATLAS");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->readValue("InstallPath")->bytes(), "/opt/pa");
    EXPECT_EQ(key->readValue("AppPath")->bytes(), "");
    EXPECT_FALSE(key->readValue("Version").has_value());
    // readRegistryText gives the value's text directly and, as checked below, an empty text for a
    // missing key.
    EXPECT_EQ(readRegistryText(RegistryRoot::CurrentUser, "Software\\ZENRIN\\EmapZ\\InstallInfo",
                               "Directory")
                  .bytes(),
              "/opt/emap/Emapz.exe");
    // The same key under the other root is not there.
    EXPECT_FALSE(
        RegistryKey::open(RegistryRoot::CurrentUser, "SOFTWARE\\ALPS\\PROATLAS").has_value());
    EXPECT_TRUE(
        readRegistryText(RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\MISSING", "x").empty());
    // Names that could leave the root folder stand for no key.
    for (const char* name : {"SOFTWARE\\..\\ALPS\\PROATLAS", "SOFTWARE\\\\ALPS", "SOFTWARE",
                             "SOFTWARE\\ALPS/PROATLAS"})
        EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, name).has_value()) << name;
}

TEST(RegistryKey, SubkeysAreTheFilesAndFoldersOfTheKeysFolder) {
    const QString machine = QDir::home().filePath("xdg-subkeys");
    qputenv("XDG_CONFIG_DIRS", machine.toUtf8());
    writeRegistryFile(machine + "/Maker/Map/4.0.ini", "[SOFTWARE\\Maker\\Map\\4.0]\r\n");
    writeRegistryFile(machine + "/Maker/Map/3.0/Deeper.ini", "");
    writeRegistryFile(machine + "/Maker/Map/3.0.ini", ""); // values and subkeys: one subkey
    // Only .ini files and folders count as subkeys.
    writeRegistryFile(machine + "/Maker/Map/readme.txt", "");
    // A key that has only subkeys opens.
    const auto key = RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\Maker\\Map");
    ASSERT_TRUE(key.has_value());
    // 3.0 is both a folder and a file, yet it is listed once.
    EXPECT_EQ(key->subkeyNames(), QStringList({"3.0", "4.0"}));
    // A key that only has subkeys holds no values.
    EXPECT_FALSE(key->readValue("x").has_value());
    const auto leaf = RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\Maker\\Map\\4.0");
    ASSERT_TRUE(leaf.has_value());
    EXPECT_TRUE(leaf->subkeyNames().isEmpty());
}

TEST(RegistryKey, AnOversizedKeyFileIsNotRead) {
    const QString machine = QDir::home().filePath("xdg-large");
    qputenv("XDG_CONFIG_DIRS", machine.toUtf8());
    QByteArray bytes = "[SOFTWARE\\Big]\r\nValue=1\r\n";
    // 2 << 20 is 2,097,152 bytes of comment, so the file is oversized; the key still opens but its
    // values are not read.
    bytes.append(QByteArray(2 << 20, ';'));
    writeRegistryFile(machine + "/Big.ini", bytes);
    const auto key = RegistryKey::open(RegistryRoot::LocalMachine, "SOFTWARE\\Big");
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(key->readValue("Value").has_value());
}
