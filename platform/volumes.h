#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The mounted volumes of the machine, in the role of the drive letters of the original system.
enum class VolumeKind { Fixed, Optical, Network, Other };

struct Volume {
    QString rootPath; // the mount point
    VolumeKind kind = VolumeKind::Other;
};

// A volume's kind from its file-system type and device: optical media by their file systems,
// network shares by theirs, fixed disks by a block device; pseudo file systems are Other.
VolumeKind volumeKindOf(const QByteArray& fileSystemType, const QByteArray& device);

// The volumes that are mounted and ready, ordered by mount point.
std::vector<Volume> mountedVolumes();
