/*
 * Folder chores: trimming and adding the trailing slash, the config folder, making and deleting
 * folder trees, filling the program state's drive list, and choosing a folder. Tree deletion works
 * on std::filesystem paths through deleteDirectory and deleteEntry, which call each other. Folder
 * choice goes to an installed responder when there is one, else to a Qt dialog.
 */
#include "common/app/folder_helpers.h"

#include "common/app/program_state.h"

#include "platform/volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

FolderDialogResponder* installedFolderResponder = nullptr;

fs::path toPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

bool deleteDirectory(const fs::path& folder, bool keepFiles);

bool deleteEntry(const fs::path& path, bool keepFiles) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder counts as a non-folder: it is
    // removed as a link, or kept when keepFiles is set.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return false;
    if (fs::is_directory(status))
        return deleteDirectory(path, keepFiles);
    if (keepFiles)
        return true;
    return fs::remove(path, error) && !error;
}

std::vector<fs::path> entriesOf(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> entries;
    // Listing stops at the first error and returns what it read so far, with the error set.
    // Listing everything before deleting means nothing is removed while the iterator walks the
    // folder.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    return entries;
}

bool deleteDirectory(const fs::path& folder, bool keepFiles) {
    std::error_code error;
    // Entries of a read-only folder cannot be removed; the folder goes anyway.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    const std::vector<fs::path> entries = entriesOf(folder, error);
    bool complete = !error;
    for (const fs::path& entry : entries)
        complete = deleteEntry(entry, keepFiles) && complete;
    // With keepFiles, a folder that still holds files stays; one that is now empty falls through
    // and is removed.
    if (keepFiles && !fs::is_empty(folder, error))
        return complete && !error;
    return fs::remove(folder, error) && !error && complete;
}

// Example: kinds 5 (Fixed and Network) gives 5 & 2 = 0 for Optical, so optical volumes are
// skipped; Other is never listed.
bool kindWanted(int kinds, VolumeKind kind) {
    switch (kind) {
    case VolumeKind::Fixed:
        return kinds & DriveKinds::Fixed;
    case VolumeKind::Optical:
        return kinds & DriveKinds::Optical;
    case VolumeKind::Network:
        return kinds & DriveKinds::Network;
    case VolumeKind::Other:
        break;
    }
    return false;
}

std::optional<QString> showFolderDialog(const FolderDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A read-only dialog offers no button for making a folder.
    dialog.setOption(QFileDialog::ReadOnly, !request.withEditBox);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString withoutTrailingSlash(QString folder) {
    // Example: "/a//" becomes "/a", while "/" and "//" both end as "/".
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

QString withTrailingSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString GetCommonAppDataFolder() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).trimmed();
    return withTrailingSlash(folder);
}

bool CreateSharedFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkpath(folder);
}

// Takes the group and other bits off the creation mode of every later file, for the whole process:
// 0777 becomes 0700 and 0666 becomes 0600.
void KeepNewFilesPrivate() {
    ::umask(S_IRWXG | S_IRWXO);
}

bool DeleteFolderTree(const QString& folder, bool keepFiles) {
    const fs::path root = toPath(folder);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(root, error);
    if (error || fs::is_symlink(status)) {
        // A link in the folder's place is removed itself; its target is none of ours.
        return !error && fs::remove(root, error) && !error;
    }
    // A plain file in the folder's place is neither deleted nor counted as success.
    return fs::is_directory(status) && deleteDirectory(root, keepFiles);
}

void fillDriveList(int kinds, const std::vector<Volume>& volumes, ProgramState& state) {
    // Every slot is cleared first, so entries from an earlier call do not linger past the new
    // count.
    state.DriveList.fill(QString());
    state.DriveCount = 0;
    for (const Volume& volume : volumes) {
        if (state.DriveCount == static_cast<int>(state.DriveList.size()))
            break;
        if (kindWanted(kinds, volume.kind))
            state.DriveList[state.DriveCount++] = volume.rootPath;
    }
}

void EnumerateDrives(int kinds) {
    fillDriveList(kinds, mountedVolumes(), programState());
}

FolderDialogResponder* setFolderDialogResponder(FolderDialogResponder* responder) {
    return std::exchange(installedFolderResponder, responder);
}

bool BrowseForFolder(QString& folder, QWidget* owner, const QString& title, bool useProgramFolder,
                     bool withEditBox) {
    FolderDialogRequest request;
    request.owner = owner;
    request.title = title;
    request.withEditBox = withEditBox;
    // A missing start folder, or one that is not a folder, leaves startFolder empty unless the
    // program's folder is asked for.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        request.startFolder = folder;
    else if (useProgramFolder)
        request.startFolder = QCoreApplication::applicationDirPath();
    // An installed responder's answer is taken as it is, without checking that it names a folder.
    const std::optional<QString> chosen = installedFolderResponder
                                              ? installedFolderResponder->chooseFolder(request)
                                              : showFolderDialog(request);
    if (!chosen)
        return false;
    folder = *chosen;
    return true;
}
