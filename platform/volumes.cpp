/*
 * Lists the volumes the program can choose from. By default these are the ready mounts Qt reports,
 * each classified by file-system type and device and sorted by mount point. The folders named in
 * ZELMOT_DISC_FOLDERS follow as optical volumes. An installed VolumeProvider replaces the whole
 * list, staged folders included, until nullptr is installed again.
 */
#include "platform/volumes.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QtGlobal>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 2> OpticalFileSystems = {"iso9660", "udf"};
constexpr std::array<const char*, 9> NetworkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs"};

template <std::size_t N>
bool isOneOf(const QByteArray& type, const std::array<const char*, N>& types) {
    // Exact, case-sensitive comparison against each listed type name.
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

// Never deleted here; the caller keeps the provider alive while it is installed.
VolumeProvider* installedProvider = nullptr;

QString stagedDiscLabel(const QString& folder) {
    // Only the first line counts, trimmed. A missing or unreadable file falls back to the folder's
    // last path component.
    QFile file(QDir(folder).filePath(".volume-label"));
    if (!file.open(QIODevice::ReadOnly))
        return QDir(folder).dirName();
    return QString::fromUtf8(file.readLine()).trimmed();
}

} // namespace

VolumeKind volumeKindOf(const QByteArray& fileSystemType, const QByteArray& device) {
    if (isOneOf(fileSystemType, OpticalFileSystems))
        return VolumeKind::Optical;
    if (isOneOf(fileSystemType, NetworkFileSystems))
        return VolumeKind::Network;
    // Checked last, so an optical or network file system wins even on a /dev/ device.
    if (device.startsWith("/dev/"))
        return VolumeKind::Fixed;
    return VolumeKind::Other;
}

std::vector<Volume> mountedVolumes() {
    if (installedProvider)
        return installedProvider->volumes();
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        volumes.push_back({storage.rootPath(),
                           volumeKindOf(storage.fileSystemType(), storage.device()), storage.name(),
                           storage.blockSize(), storage.bytesAvailable()});
    }
    // The sort runs before the staged folders are appended, so those folders stay at the end in
    // the order the variable lists them.
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    const std::vector<Volume> staged = stagedDiscVolumes();
    volumes.insert(volumes.end(), staged.begin(), staged.end());
    return volumes;
}

std::vector<Volume> stagedDiscVolumes() {
    std::vector<Volume> volumes;
    const QString folders = qEnvironmentVariable("ZELMOT_DISC_FOLDERS");
    // Empty entries from doubled or trailing separators are skipped, as are folders that do not
    // exist. Block size and free space come from the volume holding the folder.
    for (const QString& folder : folders.split(':', Qt::SkipEmptyParts)) {
        if (!QDir(folder).exists())
            continue;
        const QStorageInfo storage(folder);
        volumes.push_back({QDir(folder).absolutePath(), VolumeKind::Optical,
                           stagedDiscLabel(folder), storage.blockSize(), storage.bytesAvailable()});
    }
    return volumes;
}

VolumeProvider* setVolumeProvider(VolumeProvider* provider) {
    VolumeProvider* previous = installedProvider;
    installedProvider = provider;
    return previous;
}
