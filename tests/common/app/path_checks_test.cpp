#include "common/app/path_checks.h"

#include <gtest/gtest.h>

TEST(PathChecks, PlainNamesStayInsideTheirFolder) {
    for (const char* plain : {"アドレス", "Book 1", "a..b", ".hidden", "Adrs.DB"})
        EXPECT_TRUE(IsPlainFileName(QString::fromUtf8(plain))) << plain;
    for (const char* unsafe : {"", ".", "..", "../x", "a/b", "/etc", "a\\b", "C:\\x"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(unsafe))) << unsafe;
    EXPECT_FALSE(IsPlainFileName(QString("a") + QChar(0) + "b"));
}
