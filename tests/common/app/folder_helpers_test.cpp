/*
 * Exercises folder deletion, the shared configuration folder, the drive list and the folder
 * browser against real files under the home folder. DeleteFolderTree is checked with symlinks, a
 * read-only subfolder, missing paths and its keep-files mode. fillDriveList is fed a fixed volume
 * list, so its filtering, order and cap can be checked without real mounts. BrowseForFolder runs
 * once against a scripted folder dialog and once against the real QFileDialog, accepted from its
 * modal loop.
 */
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "platform/volumes.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, so a path several levels deep can be written in one call. An
// ASSERT failure here returns only from this helper, not from the calling test.
void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// QFileInfo::exists follows links, so a dangling link reports false; checking isSymLink as well
// still counts the link itself.
bool exists(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

// Links inside the tree, to a file and to a folder outside it, go as links; what they point
// at stays. A read-only subfolder does not stop the deletion.
TEST(DeleteFolderTree, RemovesLinksWithoutFollowingThem) {
    const QString outside = QDir::home().filePath("outside");
    writeFile(outside + "/keep.txt");
    const QString tree = QDir::home().filePath("tree");
    writeFile(tree + "/a.txt");
    writeFile(tree + "/sub/.hidden");
    writeFile(tree + "/locked/b.txt");
    // Three links are made: one to a folder outside the tree, one to a file outside it, and one
    // whose target never exists.
    QFile::link(outside, tree + "/sub/to-folder");
    QFile::link(outside + "/keep.txt", tree + "/to-file");
    QFile::link(tree + "/gone", tree + "/dangling");
    // The owner keeps read and enter rights but not write, yet the folder and its file must still
    // go.
    QFile(tree + "/locked").setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    // false means files are deleted as well, not only folders left empty.
    EXPECT_TRUE(DeleteFolderTree(tree, false));
    EXPECT_FALSE(exists(tree));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
}

TEST(DeleteFolderTree, ALinkInTheFoldersPlaceGoesAlone) {
    const QString outside = QDir::home().filePath("target");
    writeFile(outside + "/keep.txt");
    const QString link = QDir::home().filePath("link");
    QFile::link(outside, link);
    // A link given as the root is removed itself, while the folder it points at keeps its file.
    EXPECT_TRUE(DeleteFolderTree(link, false));
    EXPECT_FALSE(exists(link));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
}

TEST(DeleteFolderTree, ReportsWhatCouldNotBeDone) {
    // A path that does not exist and a plain file both answer false, and the file is left in
    // place.
    EXPECT_FALSE(DeleteFolderTree(QDir::home().filePath("never-made"), false));
    const QString file = QDir::home().filePath("a-file");
    writeFile(file);
    EXPECT_FALSE(DeleteFolderTree(file, false));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(DeleteFolderTree, KeepFilesRemovesOnlyEmptiedFolders) {
    const QString tree = QDir::home().filePath("keep");
    writeFile(tree + "/a/one.txt");
    QDir().mkpath(tree + "/b/c");
    // With files kept, the folder holding one.txt stays, while b, which holds only the empty c,
    // goes entirely.
    EXPECT_TRUE(DeleteFolderTree(tree, true));
    EXPECT_TRUE(QFileInfo::exists(tree + "/a/one.txt"));
    EXPECT_FALSE(exists(tree + "/b"));
}

TEST(SharedFolder, CommonAppDataIsTheUsersConfigFolder) {
    // The common folder is XDG_CONFIG_HOME with a trailing slash.
    EXPECT_EQ(GetCommonAppDataFolder(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/");
    const QString folder = GetCommonAppDataFolder() + "KRV/Zelmot215";
    EXPECT_TRUE(CreateSharedFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Calling again on an existing folder still succeeds, and the folder is not writable by
    // others.
    EXPECT_TRUE(CreateSharedFolder(folder));
    EXPECT_FALSE(QFileInfo(folder).permissions() & QFile::WriteOther);

    writeFile(QDir::home().filePath("blocker"));
    // A regular file standing in the path makes creation fail.
    EXPECT_FALSE(CreateSharedFolder(QDir::home().filePath("blocker/sub")));
}

TEST(EnumerateDrives, ListsTheWantedKindsInOrder) {
    const std::vector<Volume> volumes = {
        {"/", VolumeKind::Fixed, {}},
        {"/media/E", VolumeKind::Optical, {}},
        {"/mnt/share", VolumeKind::Network, {}},
        {"/media/G", VolumeKind::Optical, {}},
        {"/proc", VolumeKind::Other, {}},
    };
    ProgramState state;
    // A stale entry beyond the new count is cleared.
    state.DriveList[5] = "stale";
    // Only optical volumes are listed, in list order: E, then G.
    fillDriveList(DriveKinds::Optical, volumes, state);
    EXPECT_EQ(state.DriveCount, 2);
    EXPECT_EQ(state.DriveList[0], "/media/E");
    EXPECT_EQ(state.DriveList[1], "/media/G");
    EXPECT_TRUE(state.DriveList[5].isEmpty());

    // Kinds combine as flags; the /proc volume of kind Other is left out.
    fillDriveList(DriveKinds::Fixed | DriveKinds::Network, volumes, state);
    EXPECT_EQ(state.DriveCount, 2);
    EXPECT_EQ(state.DriveList[0], "/");
    EXPECT_EQ(state.DriveList[1], "/mnt/share");

    // Thirty matching volumes are capped at 26 entries.
    std::vector<Volume> many(30, Volume{"/media/x", VolumeKind::Optical, {}, 0, 0});
    fillDriveList(DriveKinds::Optical, many, state);
    EXPECT_EQ(state.DriveCount, 26);
}

TEST(EnumerateDrives, VolumeKindsComeFromFileSystemAndDevice) {
    // The kind follows the file system type: iso9660 and udf are optical, nfs4 and cifs are
    // network, ext4 is fixed and tmpfs is other.
    EXPECT_EQ(volumeKindOf("iso9660", "/dev/sr0"), VolumeKind::Optical);
    EXPECT_EQ(volumeKindOf("udf", "/dev/sr1"), VolumeKind::Optical);
    EXPECT_EQ(volumeKindOf("nfs4", "server:/export"), VolumeKind::Network);
    EXPECT_EQ(volumeKindOf("cifs", "//server/share"), VolumeKind::Network);
    EXPECT_EQ(volumeKindOf("ext4", "/dev/sda1"), VolumeKind::Fixed);
    EXPECT_EQ(volumeKindOf("tmpfs", "tmpfs"), VolumeKind::Other);
    // The machine's real mounts vary, so only the cap is checked.
    EnumerateDrives(DriveKinds::Fixed | DriveKinds::Optical | DriveKinds::Network);
    EXPECT_LE(programState().DriveCount, 26);
}

TEST(BrowseForFolder, StartsInAnExistingFolderAndKeepsItOnCancel) {
    ScriptedFolderDialogs dialog;
    dialog.answer("/chosen").answer(std::nullopt).answer(std::nullopt);

    QString folder = QDir::homePath();
    // An existing folder is used as the start folder, and the chosen folder replaces it.
    EXPECT_TRUE(BrowseForFolder(folder, nullptr, "データの保存先", false, true));
    EXPECT_EQ(folder, "/chosen");
    EXPECT_EQ(dialog.requests().back().startFolder, QDir::homePath());
    EXPECT_EQ(dialog.requests().back().title, "データの保存先");

    folder = QDir::home().filePath("missing");
    // A missing folder opens the dialog with no start folder, and Cancel leaves the variable
    // unchanged.
    EXPECT_FALSE(BrowseForFolder(folder, nullptr, "t", false, true));
    EXPECT_EQ(folder, QDir::home().filePath("missing"));
    EXPECT_TRUE(dialog.requests().back().startFolder.isEmpty());

    // With the fourth argument true, the start folder is the application's folder; false as the
    // fifth argument turns off the edit box.
    EXPECT_FALSE(BrowseForFolder(folder, nullptr, "t", true, false));
    EXPECT_EQ(dialog.requests().back().startFolder, QCoreApplication::applicationDirPath());
    EXPECT_FALSE(dialog.requests().back().withEditBox);
}

TEST(BrowseForFolder, TheRealDialogAnswersTheAcceptedFolder) {
    const QString start = QDir::home().filePath("start");
    QDir().mkpath(start);
    const SeamGuard<setFolderDialogResponder> realDialog(nullptr);
    // Accepting at once answers the start folder.
    const WhenModal<QFileDialog> accept(
        [](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    QString folder = start;
    EXPECT_TRUE(BrowseForFolder(folder, nullptr, "t", false, true));
    EXPECT_EQ(folder, start);
}
