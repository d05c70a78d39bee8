/*
 * Checks PageMemory, which writes a page index to an INI file under a section and key and reads it
 * back for a given number of pages. A missing file, or a stored index outside 0 to count − 1,
 * opens page 0.
 */
#include "common/controls/page_memory.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageMemory, StoredPagesOutsideThePagesOpenTheFirst) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("Zelmot215.ini");
    const PageMemory memory(file, "PRINTFORM", "Detail");
    EXPECT_EQ(memory.load(3), 0); // no file yet

    struct Case {
        int stored;
        int opened;
    };
    // With 3 pages, the stored value 2 opens page 2, while 3, 7 and −1 fall outside the pages and
    // open page 0. The raw value is still written as given, which the default of −99 would expose
    // if it were not.
    for (const auto& [stored, opened] : {Case{2, 2}, Case{3, 0}, Case{7, 0}, Case{-1, 0}}) {
        memory.store(stored);
        EXPECT_EQ(IniFile(file).ReadInteger("PRINTFORM", "Detail", -99), stored);
        EXPECT_EQ(memory.load(3), opened) << stored;
    }
}
