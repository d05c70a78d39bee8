/*
 * Backs the install dialog's rules. It works out what each region takes on disk, rounded to the
 * target's cluster size, and copies a region's files from the data disc into the settings folder
 * with a shared progress callback. It also removes region folders without following links, and
 * turns ProgramState's AreaOnHdd and AreaHddFolder into the record file. THDDInstallRules keeps
 * the checked flags of both lists together with their byte sums. recalculate fills RegionBytes,
 * and checkChanged adds or subtracts from it, so recalculate has to run before checks are counted.
 * Volume facts come from mountedVolumes, looked up afresh on each call.
 */
#include "phonesearch/hdd_install_rules.h"

#include "base/cp932_codec.h"
#include "base/file_replace.h"
#include "common/app/app_message_box.h"
#include "common/app/folder_helpers.h"
#include "platform/volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <optional>

namespace {

// The copy reads and writes one mebibyte at a time, calling progress after each chunk.
constexpr qint64 CopyChunkBytes = 1 << 20;

QString regionSourceFolder(const QString& drive, int region) {
    return withTrailingSlash(drive) + DiscDataFolder + RegionFolders[region];
}

bool copyOneFile(const QString& source, const QString& target, std::int64_t& done,
                 std::int64_t total, const CopyProgress& progress) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The disc's files are read-only; the copies must be replaceable and removable.
    FileReplaceOptions options;
    options.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // done is shared across all files of a region, so progress reports against the region's total,
    // not each file's. A false from progress, a read error or a short write makes the writer
    // return false.
    return replaceFileWith(
        target,
        [&](QIODevice& out) {
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(CopyChunkBytes);
                if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                    return false;
                if (out.write(chunk) != chunk.size())
                    return false;
                done += chunk.size();
                if (!progress(done, total))
                    return false;
            }
            return true;
        },
        options);
}

struct RegionFiles {
    QStringList names;
    std::vector<std::int64_t> sizes; // looked up once with their presence
    std::int64_t total = 0;
};

// Rounds up to whole clusters: 5000 bytes with 4096-byte clusters becomes 8192, and 0 stays 0. A
// cluster size of 0 or less, as GetClusterSize gives for an unknown volume, leaves the size
// unrounded.
std::int64_t roundedToClusters(std::int64_t size, std::int32_t clusterSize) {
    if (clusterSize <= 0)
        return size;
    return (size + clusterSize - 1) / clusterSize * clusterSize;
}

// The files a region's copy takes: the seven data files, each of which must be there, and
// those of the fax set that the disc holds. Nothing when a data file is missing.
std::optional<RegionFiles> regionFilesToCopy(const QString& source) {
    RegionFiles files;
    const auto take = [&files, &source](const char* name) {
        const QFileInfo file(source + name);
        if (!file.isFile())
            return false;
        files.names << QString::fromLatin1(name);
        files.sizes.push_back(file.size());
        files.total += file.size();
        return true;
    };
    for (const char* name : RegionDataFiles) {
        if (!take(name))
            return std::nullopt;
    }
    // Fax files are optional: a missing one is silently left out of the names, sizes and total.
    for (const char* name : RegionFaxFiles)
        take(name);
    return files;
}

bool copyRegionFiles(const QString& source, const QString& target, const CopyProgress& progress) {
    const std::optional<RegionFiles> files = regionFilesToCopy(source);
    if (!files)
        return false;
    if (!QDir().mkpath(target))
        return false;
    std::int64_t done = 0;
    // Files are copied in list order, and the first failure ends the copy with earlier files left
    // in place for the caller to remove.
    for (const QString& name : files->names) {
        if (!copyOneFile(source + name, target + name, done, files->total, progress))
            return false;
    }
    return true;
}

bool isUsableBase(const QString& base) {
    if (!IsUsableRegionBase(base))
        return false;
    QString withoutSlash = base;
    // Trailing slashes are dropped so isSymLink checks the folder entry itself; a lone "/" is
    // kept. A base that is a link is refused, so a deletion cannot be steered elsewhere through
    // it.
    while (withoutSlash.size() > 1 && withoutSlash.endsWith('/'))
        withoutSlash.chop(1);
    return !QFileInfo(withoutSlash).isSymLink();
}

} // namespace

// Picks the volume with the longest root that contains path: for "/mnt/data/x" with roots "/" and
// "/mnt/data", the latter wins. Matching against root plus "/" keeps "/mnt/database" from counting
// as inside "/mnt/data". The pointer points into volumes, so the vector must outlive it.
const Volume* volumeHolding(const QString& path, const std::vector<Volume>& volumes) {
    const QString cleaned = QDir::cleanPath(path);
    const Volume* best = nullptr;
    for (const Volume& volume : volumes) {
        const QString root = QDir::cleanPath(volume.rootPath);
        const bool holds = cleaned == root || cleaned.startsWith(withTrailingSlash(root));
        if (holds && (!best || root.size() > QDir::cleanPath(best->rootPath).size()))
            best = &volume;
    }
    return best;
}

// Returns -2 for an empty drive or one that is not a mounted volume root, -1 when the label,
// trimmed and lower-cased, lacks the data-disc prefix, and 0 for the data disc.
int CheckDataDisc(const QString& drive) {
    if (drive.isEmpty())
        return -2;
    for (const Volume& volume : mountedVolumes()) {
        if (QDir::cleanPath(volume.rootPath) != QDir::cleanPath(drive))
            continue;
        return volume.label.trimmed().toLower().startsWith(DataDiscLabelPrefix) ? 0 : -1;
    }
    return -2;
}

std::int32_t GetClusterSize(const QString& path) {
    const std::vector<Volume> volumes = mountedVolumes();
    const Volume* volume = volumeHolding(path, volumes);
    return volume ? static_cast<std::int32_t>(volume->blockSize) : 0;
}

std::int64_t GetFreeBytes(const QString& path) {
    const std::vector<Volume> volumes = mountedVolumes();
    const Volume* volume = volumeHolding(path, volumes);
    return volume ? volume->freeBytes : 0;
}

std::int64_t THDDInstallRules::regionBytes(int region, std::int32_t clusterSize) {
    std::int64_t sum = 0;
    // Uses the fixed size table, not the files on disc; at throws for a region outside the table.
    for (const std::int64_t size : RegionFileSizes.at(region))
        sum += roundedToClusters(size, clusterSize);
    return sum;
}

QString THDDInstallRules::megabytes(std::int64_t bytes) {
    // The C locale with default options gives a period decimal point and comma grouping whatever
    // the user's locale, with two decimals: 1572864 bytes shows as 1.50.
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<double>(bytes) / 1048576.0, 'f', 2);
}

THDDInstallRules::InstallStart THDDInstallRules::installStart(std::int64_t freeBytes,
                                                              std::int64_t selectedBytes,
                                                              bool anyChecked) {
    // Space is checked before the selection, so a disk that is too full reports NotEnoughSpace
    // even with nothing checked. Free space must exceed the selection plus InstallWorkingBytes;
    // equality is not enough.
    if (freeBytes - selectedBytes <= InstallWorkingBytes)
        return InstallStart::NotEnoughSpace;
    return anyChecked ? InstallStart::Confirm : InstallStart::NothingChecked;
}

QString THDDInstallRules::installDoneMessage(const std::array<bool, RegionCount>& checked,
                                             const std::array<bool, RegionCount>& onHdd) {
    int installed = 0;
    QString failed;
    // A checked region counts as installed only if onHdd now marks it. Unchecked regions are never
    // listed as failures.
    for (int region = 0; region < RegionCount; ++region) {
        if (!checked[region])
            continue;
        if (onHdd[region])
            ++installed;
        else
            failed += "\r\n　　" + QString::fromUtf8(RegionNames[region]) + "  ";
    }
    // When no checked region made it, the whole install is reported as cancelled rather than
    // listing every region.
    if (installed == 0)
        return QString::fromUtf8(InstallCancelledMessage);
    QString text = "電話帳データのインストールが完了しました  \r\n\r\n";
    if (!failed.isEmpty())
        text += "以下の地域はインストールできませんでした  " + failed;
    return text;
}

THDDInstallRules::Message
THDDInstallRules::uninstallDoneMessage(const std::array<QString, RegionCount>& leftFolders) {
    QString left;
    for (int region = 0; region < RegionCount; ++region) {
        if (!leftFolders[region].isEmpty())
            left += "\r\n　　" + QString::fromUtf8(RegionNames[region]) + "  \r\n　　　　" +
                    leftFolders[region] + "  ";
    }
    const QString done = QString::fromUtf8(UninstallDoneMessage);
    // A full removal is an Information box; any folder left behind turns it into an Exclamation
    // listing each region and its folder.
    if (left.isEmpty())
        return {done, MessageBoxFlags::Information};
    return {done + "以下の地域のデータを削除できませんでした  " + left,
            MessageBoxFlags::Exclamation};
}

THddInstallInfo THDDInstallRules::installRecord(const ProgramState& state) {
    THddInstallInfo info;
    info.FileName = state.SettingsFolder + HddInstallFileName;
    info.Identity = AnsiString::fromAscii(HddInstallIdentity);
    for (int region = 0; region < RegionCount; ++region) {
        THddInstallRegion& entry = info.Regions[region];
        entry = {-1, AnsiString()};
        if (!state.AreaOnHdd[region])
            continue;
        ++info.Count;
        const QString& folder = state.AreaHddFolder[region];
        // A folder equal to the settings folder, ignoring case, is recorded as length 0 with no
        // path, so the record names it without storing it.
        if (folder.compare(state.SettingsFolder, Qt::CaseInsensitive) == 0) {
            entry.PathLength = 0;
            continue;
        }
        entry.Path = toAnsi(folder);
        // The length is the ANSI byte count, which can exceed the QString length when characters
        // take two bytes.
        entry.PathLength = static_cast<std::int32_t>(entry.Path.bytes().size());
    }
    return info;
}

void THDDInstallRules::recalculate(std::int32_t clusterSize, std::int64_t freeBytes) {
    ClusterSize = clusterSize;
    for (int region = 0; region < RegionCount; ++region)
        RegionBytes[region] = regionBytes(region, clusterSize);
    FreeBytes = freeBytes;
}

void THDDInstallRules::clearChecks() {
    InstallChecked.fill(false);
    UninstallChecked.fill(false);
}

void THDDInstallRules::clearSums() {
    InstallSelectedBytes = 0;
    UninstallSelectedBytes = 0;
}

bool THDDInstallRules::checkChanged(AreaList list, int region, bool checked) {
    auto& flags = list == AreaList::Install ? InstallChecked : UninstallChecked;
    auto& sum = list == AreaList::Install ? InstallSelectedBytes : UninstallSelectedBytes;
    // An unchanged flag returns false without touching the sum, so checking the same region twice
    // adds its bytes once. The sum stays right only while RegionBytes is unchanged since the
    // region was checked.
    if (flags.at(region) == checked)
        return false;
    flags[region] = checked;
    sum += checked ? RegionBytes[region] : -RegionBytes[region];
    return true;
}

void WriteInstallRecord(const ProgramState& state) {
    const THddInstallInfo info = THDDInstallRules::installRecord(state);
    // With no region on the hard disk, the record file is deleted instead of writing an empty one.
    // An EStreamError from the write passes to the caller.
    if (info.Count > 0)
        CreateHddInstallInfo(info);
    else
        QFile::remove(info.FileName);
}

std::int64_t RegionCopyBytes(const QString& drive, int region, std::int32_t clusterSize) {
    // Measures the files actually on the disc rather than the size table, and gives 0 when a
    // required data file is missing.
    const std::optional<RegionFiles> files = regionFilesToCopy(regionSourceFolder(drive, region));
    if (!files)
        return 0;
    std::int64_t sum = 0;
    for (const std::int64_t size : files->sizes)
        sum += roundedToClusters(size, clusterSize);
    return sum;
}

bool CopyRegionFromDisc(const QString& drive, int region, const QString& settingsFolder,
                        const CopyProgress& progress) {
    const QString target = settingsFolder + RegionFolders.at(region);
    if (copyRegionFiles(regionSourceFolder(drive, region), target, progress))
        return true;
    // A failed copy removes the partly filled region folder, so no half copy stays behind.
    RemoveRegionFolder(settingsFolder, region);
    return false;
}

QString RemoveRegionFolder(const QString& baseFolder, int region) {
    QString folder = withTrailingSlash(baseFolder) + RegionFolders.at(region);
    folder.chop(1); // the entry itself, so a link in its place is not followed
    // The tree is deleted only under a usable, non-link base. Otherwise nothing is removed and the
    // folder is returned as left behind.
    if (isUsableBase(baseFolder))
        DeleteFolderTree(folder, false);
    const QFileInfo left(folder);
    // A dangling link still counts as left, because exists follows links while isSymLink does not.
    return left.exists() || left.isSymLink() ? folder : QString();
}
