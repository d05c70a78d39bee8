#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The mounted volumes of the machine, in the role of the drive letters of the original system.
enum class VolumeKind { Fixed, Optical, Network, Other };

struct Volume {
    QString rootPath; // the mount point
    VolumeKind kind = VolumeKind::Other;
    QString label;              // the volume label; empty when the volume has none
    std::int64_t blockSize = 0; // the allocation unit in bytes; 0 when unknown
    std::int64_t freeBytes = 0; // bytes free for the user; 0 when unknown
};

// A volume's kind from its file-system type and device: optical media by their file systems,
// network shares by theirs, fixed disks by a block device; pseudo file systems are Other.
VolumeKind volumeKindOf(const QByteArray& fileSystemType, const QByteArray& device);

// The volumes that are mounted and ready, ordered by mount point, followed by the staged disc
// folders. While a provider is installed (tests), its list instead.
std::vector<Volume> mountedVolumes();

// Folders that stand for mounted data discs: ZELMOT_DISC_FOLDERS, separated by ":". Each counts
// as an optical volume whose label is the first line of its ".volume-label" file (the folder's
// name when there is none). The build's sample disc is staged this way, so the program finds
// a phone book on a machine without a disc drive.
std::vector<Volume> stagedDiscVolumes();

// The test seam of the volume list.
class VolumeProvider {
public:
    virtual ~VolumeProvider() = default;
    virtual std::vector<Volume> volumes() = 0;
};

// Installs a provider (nullptr restores the machine's volumes). Returns the previous one.
VolumeProvider* setVolumeProvider(VolumeProvider* provider);
