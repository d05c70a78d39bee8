#include "platform/machine_registry.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(MachineRegistry, ReadsValuesFromTheFirstConfigFolder) {
    const QString first = QDir::home().filePath("xdg-first");
    qputenv("XDG_CONFIG_DIRS", (first + ":/etc/xdg").toUtf8());
    EXPECT_EQ(MachineRegistry::filePath(), first + "/QWX/Zelmot/21.5.ini");
    EXPECT_FALSE(MachineRegistry::readValue("Type").has_value());

    QDir().mkpath(first + "/QWX/Zelmot");
    QFile file(MachineRegistry::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nType=ABC\r\n");
    file.close();
    EXPECT_EQ(MachineRegistry::readValue("type")->bytes(), "ABC");
    EXPECT_FALSE(MachineRegistry::readValue("Point").has_value());

    // A folder in the file's place reads as a missing key.
    QFile::remove(MachineRegistry::filePath());
    QDir().mkpath(MachineRegistry::filePath());
    EXPECT_FALSE(MachineRegistry::readValue("Type").has_value());
}

TEST(MachineRegistry, DefaultsToEtcXdg) {
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(MachineRegistry::filePath(), "/etc/xdg/QWX/Zelmot/21.5.ini");
}
