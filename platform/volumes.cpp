#include "platform/volumes.h"

#include <QStorageInfo>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 2> OpticalFileSystems = {"iso9660", "udf"};
constexpr std::array<const char*, 9> NetworkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs"};

template <std::size_t N>
bool isOneOf(const QByteArray& type, const std::array<const char*, N>& types) {
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

} // namespace

VolumeKind volumeKindOf(const QByteArray& fileSystemType, const QByteArray& device) {
    if (isOneOf(fileSystemType, OpticalFileSystems))
        return VolumeKind::Optical;
    if (isOneOf(fileSystemType, NetworkFileSystems))
        return VolumeKind::Network;
    if (device.startsWith("/dev/"))
        return VolumeKind::Fixed;
    return VolumeKind::Other;
}

std::vector<Volume> mountedVolumes() {
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        volumes.push_back(
            {storage.rootPath(), volumeKindOf(storage.fileSystemType(), storage.device())});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}
