/*
 * Checks replaceFileWhole, replaceFileBytes and FileReplacement by what they leave behind: the
 * target's bytes, its permissions, and a folder listing that must hold only the target after every
 * success, failure or throw. Each TEST_F starts in a fresh temporary folder, writes an old file
 * with writeOld, runs the call under test and reads the result back with contents.
 * copyDeviceContents is checked on its own, between in-memory buffers.
 */
#include "base/file_replace.h"

#include "tests/support/file_size_limit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FileReplace : public testing::Test {
protected:
    // If the temporary folder could not be made, every later path would be meaningless, so the
    // test stops here.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString path() const { return folder_.filePath(QStringLiteral("宛先一覧.csv")); }

    void writeOld(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray contents() const {
        QFile file(path());
        // A missing file reads as "(none)". That differs from any expected contents, empty ones
        // included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    QStringList filesInFolder() const {
        // Hidden files are listed too, so a leftover hidden working file would spoil the match
        // with the single target name.
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir folder_;
};

bool writeNew(QIODevice& file) {
    // Succeeds only when all 5 bytes were taken, so a short write counts as a failed writer.
    return file.write("new\r\n") == 5;
}

} // namespace

TEST_F(FileReplace, WritesTheFileWholeAfterOrInPlaceOfTheOld) {
    struct Case {
        bool oldExists;
        bool append;
        QByteArray expected;
    };
    const Case cases[] = {
        {false, false, "new\r\n"},
        {false, true, "new\r\n"},
        {true, false, "new\r\n"},
        {true, true, "old\r\nnew\r\n"},
    };
    // Removing the file first makes each case start from the state its oldExists asks for, not
    // from the previous case's result.
    for (const Case& c : cases) {
        QFile::remove(path());
        if (c.oldExists)
            writeOld("old\r\n");
        EXPECT_TRUE(replaceFileWhole(path(), c.append, writeNew));
        EXPECT_EQ(contents(), c.expected) << c.oldExists << c.append;
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("宛先一覧.csv")});
    }
}

TEST_F(FileReplace, AFailedOrBrokenWriteLeavesTheOldFileByteForByte) {
    // Built with an explicit length of 7 because the NUL would end a C string. The NUL and 0xFF
    // bytes must come back unchanged.
    const QByteArray old("old\0\xff\r\n", 7);
    for (const bool append : {false, true}) {
        writeOld(old);
        // The writer puts out bytes before it reports failure, and the check after it shows they
        // never reach the target.
        EXPECT_FALSE(replaceFileWhole(path(), append, [](QIODevice& file) {
            file.write("half");
            return false;
        }));
        EXPECT_EQ(contents(), old);
        EXPECT_THROW(replaceFileWhole(path(), append,
                                      [](QIODevice& file) -> bool {
                                          file.write("half");
                                          throw std::runtime_error("stopped");
                                      }),
                     std::runtime_error);
        EXPECT_EQ(contents(), old);
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("宛先一覧.csv")});
    }
}

TEST_F(FileReplace, TheReplacedFileKeepsItsPermissions) {
    writeOld("old\r\n");
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(), shared));
    ASSERT_TRUE(replaceFileWhole(path(), false, writeNew));
    const QFile::Permissions ownerGroupOther =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
        QFile::ExeOther;
    // The mask drops Qt's separate user flags, which would otherwise sit beside the owner flags
    // and spoil the comparison.
    EXPECT_EQ(QFile::permissions(path()) & ownerGroupOther, shared);
}

TEST_F(FileReplace, ADiscThatRefusesAWriteOrTheFlushLeavesTheOldFile) {
    const QByteArray old("old\r\n");
    const std::string small(100, 's');
    const std::string large(100'000, 'l');
    const struct {
        const char* what;
        const std::string* bytes;
        rlim_t limit;
    } cases[] = {
        {"small, refused at the flush", &small, 50},
        {"small, nothing fits", &small, 0},
        {"large, refused at the write", &large, 70'000},
        {"large, all but the last byte", &large, 99'999},
    };
    for (const auto& c : cases) {
        writeOld(old);
        {
            // The limit lasts only for this block, so reading the file back afterwards is not held
            // to it.
            const FileSizeLimit full(c.limit);
            EXPECT_FALSE(replaceFileBytes(path(), *c.bytes)) << c.what;
        }
        EXPECT_EQ(contents(), old) << c.what;
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("宛先一覧.csv")}) << c.what;
    }
}

// A writer of many pieces (a PDF document) may stop at the first write the disc takes only in
// part without saying so: the commit still refuses the cut-off file.
TEST_F(FileReplace, APieceByPieceWriteThatTheDiscCutsIsNotCommitted) {
    const QByteArray old("old\r\n");
    writeOld(old);
    FileReplacement replacement(path());
    QIODevice* file = replacement.open();
    ASSERT_NE(file, nullptr);
    {
        const FileSizeLimit full(70'000);
        // Only part of the 100,000 bytes fits under the limit, and the write's result goes
        // unchecked. Commit must still see the cut and refuse.
        file->write(std::string(100'000, 'l').c_str(), 100'000);
        EXPECT_FALSE(replacement.commit());
    }
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("宛先一覧.csv")});

    // A new replacement after the refused one still works, and its two writes land in order as one
    // file.
    FileReplacement whole(path());
    file = whole.open();
    ASSERT_NE(file, nullptr);
    file->write("new\r\n");
    file->write("more\r\n");
    EXPECT_TRUE(whole.commit());
    EXPECT_EQ(contents(), "new\r\nmore\r\n");
}

TEST_F(FileReplace, ASetIsPutInPlaceOnlyByItsCommitsAndGivenPermissionsHold) {
    writeOld("old\r\n");
    const QString other = folder_.filePath(QStringLiteral("b.dat"));
    FileReplaceOptions privateFile;
    privateFile.permissions = QFile::ReadOwner | QFile::WriteOwner;
    {
        FileReplacement first(path(), privateFile);
        FileReplacement second(other);
        ASSERT_TRUE(first.write(writeNew));
        ASSERT_TRUE(second.write(writeNew));
        EXPECT_EQ(contents(), "old\r\n");
        // Neither write has reached its target before a commit: the old bytes remain and b.dat
        // does not exist.
        EXPECT_FALSE(QFile::exists(other));
        EXPECT_TRUE(first.commit());
        // The second is dropped without its commit.
    }
    EXPECT_EQ(contents(), "new\r\n");
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("宛先一覧.csv")});
}

TEST(CopyDeviceContents, CopiesWhatRemainsInBlocks) {
    QByteArray source(200'000, '\0');
    // Each byte is its index times 7, cut to a char, so a dropped or repeated run of bytes changes
    // what follows it.
    for (int i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>(i * 7);
    QBuffer from(&source);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    // The copy starts at the current position, so the first 3 bytes must not appear in the target.
    from.seek(3);
    QByteArray target;
    QBuffer to(&target);
    ASSERT_TRUE(to.open(QIODevice::WriteOnly));
    EXPECT_TRUE(copyDeviceContents(from, to));
    EXPECT_EQ(target, source.mid(3));
}
