/*
 * Tests DynamicLibrary against a library in the program folder. The cases cover loading by full
 * path, symbol lookup, moving ownership, unloading, and refusing missing files and bare names.
 * isMapped asks the loader, through RTLD_NOLOAD, whether the file is still mapped, so the test can
 * tell that unload released it and the move did not.
 */
#include "platform/dynamic_library.h"
#include "tests/support/test_environment.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

QString standInPath() {
    return QString::fromStdString(programFolder() + "Fennoro.dll");
}

// Whether the process still has the library mapped (RTLD_NOLOAD never loads it).
bool isMapped(const QString& path) {
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    // A successful RTLD_NOLOAD open adds a reference, so it is closed again to leave the mapping
    // as it was.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(DynamicLibrary, LoadsByFullPathResolvesAndUnloads) {
    DynamicLibrary library;
    ASSERT_TRUE(library.load(standInPath())) << library.errorString().toStdString();
    EXPECT_TRUE(library.isLoaded());
    EXPECT_NE(library.resolve("GetHyphen"), nullptr);
    EXPECT_EQ(library.resolve("NoSuchEntry"), nullptr);
    EXPECT_FALSE(library.errorString().isEmpty());

    DynamicLibrary moved(std::move(library));
    // The moved-from object holds nothing, yet the mapping stays because the moved-to object now
    // owns it.
    EXPECT_FALSE(library.isLoaded());
    EXPECT_NE(moved.resolve("GetHyphen"), nullptr);
    EXPECT_TRUE(isMapped(standInPath()));
    moved.unload();
    EXPECT_FALSE(moved.isLoaded());
    EXPECT_EQ(moved.resolve("GetHyphen"), nullptr);
    EXPECT_FALSE(isMapped(standInPath()));
}

TEST(DynamicLibrary, RefusesMissingFilesAndBareNames) {
    DynamicLibrary library;
    for (const QString& path :
         {QString::fromStdString(testRootFolder() + "/Missing.dll"), QStringLiteral("libc.so.6")}) {
        EXPECT_FALSE(library.load(path)) << path.toStdString();
        EXPECT_FALSE(library.isLoaded());
        EXPECT_FALSE(library.errorString().isEmpty());
    }
}
