/*
 * Tests the three copy helpers, CopyFilePatterns, CopyFileList and CopyMatchingFiles. Each test
 * builds source and destination trees in a temporary folder with the fixture's writeFile, runs one
 * helper, and checks both the CopyResult it returns and the bytes left on disk. The cases cover a
 * named set that is copied whole or not at all, and a destination path that runs through a plain
 * file. They also cover an empty list, a wildcard match that lands only in part, and the
 * makeWritable option.
 */
#include "exchange/backup/file_set_copy.h"

#include "tests/exchange/backup/data_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileSetCopyTest : public testing::Test {
protected:
    // Joins with a slash, so a relative path such as "src/a" lands inside the temporary folder;
    // folders handed to the helpers keep their trailing slash.
    QString path(const QString& relative) const { return dir.path() + "/" + relative; }

    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileSetCopyTest, ASetThatFailsHalfWayLeavesTheFilesThatWereThere) {
    writeFile(path("src/a"), "new a");
    writeFile(path("dst/a"), "old a");
    writeFile(path("dst/b"), "old b");
    // "b" is missing from the source: the set cannot be copied whole.
    EXPECT_EQ(CopyFilePatterns(path("src/"), path("dst/"), {"a", "b"}), CopyResult::Failed);
    EXPECT_EQ(readFile(path("dst/a")), "old a");
    EXPECT_EQ(readFile(path("dst/b")), "old b");
    // Hidden entries are counted as well, which shows the failed copy left no extra file beside a
    // and b.
    EXPECT_EQ(QDir(path("dst")).entryList(QDir::Files | QDir::Hidden).size(), 2);

    writeFile(path("src/b"), "new b");
    EXPECT_EQ(CopyFilePatterns(path("src/"), path("dst/"), {"a", "b"}), CopyResult::Copied);
    EXPECT_EQ(readFile(path("dst/a")), "new a");
    EXPECT_EQ(readFile(path("dst/b")), "new b");
    EXPECT_EQ(QDir(path("dst")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FileSetCopyTest, ADestinationThatCannotBeAFolderCopiesNothing) {
    writeFile(path("src/a"), "a");
    // A plain file sits where the path needs a folder, so file/sub/ can never be created.
    writeFile(path("file"), "a plain file where a folder should go");
    EXPECT_EQ(CopyFilePatterns(path("src/"), path("file/sub/"), {"a"}),
              CopyResult::FolderNotCreatable);
    EXPECT_EQ(CopyMatchingFiles(path("src/"), path("file/sub/"), "*"),
              CopyResult::FolderNotCreatable);
}

TEST_F(FileSetCopyTest, TheListCopyOfARestoreSaysWhenNothingIsThere) {
    EXPECT_EQ(CopyFileList(path("src/"), path("dst/"), {"a"}, {}), CopyResult::NothingToCopy);
    EXPECT_FALSE(QDir(path("dst")).exists());
}

TEST_F(FileSetCopyTest, MatchingFilesCountCopiedPartlyAndFailed) {
    EXPECT_EQ(CopyMatchingFiles(path("src/"), path("dst/"), "*.gpl"), CopyResult::NothingToCopy);
    writeFile(path("src/a.gpl"), "a");
    writeFile(path("src/B.GPL"), "b");
    writeFile(path("src/c.txt"), "c");
    EXPECT_EQ(CopyMatchingFiles(path("src/"), path("dst/"), "*.gpl"), CopyResult::Copied);
    // Both a.gpl and B.GPL are copied, so the pattern matches regardless of letter case; c.txt is
    // left out.
    EXPECT_EQ(QDir(path("dst")).entryList(QDir::Files).size(), 2);

    // A folder in the place of one destination file: that file cannot be written.
    writeFile(path("dst2/a.gpl/keep"), "x");
    // One of the two matching files cannot be written, which gives Partly; when both are blocked,
    // as in dst3, the result is Failed.
    EXPECT_EQ(CopyMatchingFiles(path("src/"), path("dst2/"), "*.gpl"), CopyResult::Partly);
    writeFile(path("dst3/a.gpl/keep"), "x");
    writeFile(path("dst3/B.GPL/keep"), "x");
    EXPECT_EQ(CopyMatchingFiles(path("src/"), path("dst3/"), "*.gpl"), CopyResult::Failed);
    EXPECT_EQ(readFile(path("dst3/a.gpl/keep")), "x");
}

TEST_F(FileSetCopyTest, RestoredFilesAreWritableForTheirOwner) {
    writeFile(path("src/a"), "a");
    // The source is readable only by its owner; makeWritable must still give the copy its owner's
    // write bit.
    ASSERT_TRUE(QFile::setPermissions(path("src/a"), QFile::ReadOwner));
    CopyOptions options;
    options.makeWritable = true;
    EXPECT_EQ(CopyFileList(path("src/"), path("dst/"), {"a"}, options), CopyResult::Copied);
    EXPECT_TRUE(QFile::permissions(path("dst/a")) & QFile::WriteOwner);
}
