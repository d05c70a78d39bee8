#pragma once

#include "common/app/program_state.h"
#include "phonesearch/hdd_install_info.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct Volume;

// The seven files of a region's data that go to the hard disk, in the order of the size table.
inline constexpr std::array<const char*, 7> RegionDataFiles = {
    "dba17ai1", "dba17ai2", "dba17ai3", "dba17am", "dba17ti1", "dba17ti2", "dba17tm"};

// The expected size in bytes of each region's files, one row per region, in file order.
inline constexpr std::array<std::array<std::int64_t, 7>, RegionCount> RegionFileSizes = {{
    {1024, 4096, 398336, 101957632, 4096, 151552, 151748608},
    {1024, 4096, 458752, 117303296, 4096, 176128, 178888704},
    {1024, 2048, 142336, 36243456, 4096, 57344, 57372672},
    {1024, 5120, 585728, 149944320, 4096, 225280, 226795520},
    {1024, 3072, 378880, 96878592, 4096, 147456, 146923520},
    {1024, 3072, 335872, 85757952, 4096, 131072, 131022848},
    {1024, 3072, 349184, 89313280, 4096, 135168, 136691712},
}};

// The fax set of a region's data. It is not counted in the size table, but it goes to the hard
// disk with the region whenever the disc holds it: the library's fax search must find on the
// hard disk what it finds on the disc.
inline constexpr std::array<const char*, 4> RegionFaxFiles = {"dba17afi1", "dba17afi2", "dba17afi3",
                                                              "dba17afm"};

// The lower-case start of the data disc's volume label.
inline constexpr const char* DataDiscLabelPrefix = "zelmot";

// The data folder of the disc below a drive's mount point.
inline constexpr const char* DiscDataFolder = "Zelmot215/";

// What installing needs beyond the data itself, as working space.
inline constexpr std::int64_t InstallWorkingBytes = 10485760;

// 0 when the drive's volume label, trimmed and in lower case, begins with DataDiscLabelPrefix;
// -1 when it does not; -2 when no mounted volume has that mount point.
int CheckDataDisc(const QString& drive);

// The volume whose mount point holds `path` (the longest matching mount point), or nullptr.
const Volume* volumeHolding(const QString& path, const std::vector<Volume>& volumes);

// The allocation unit of the volume holding `path`; 0 when it cannot be told.
std::int32_t GetClusterSize(const QString& path);

// The free bytes of the volume holding `path`; 0 when it cannot be told.
std::int64_t GetFreeBytes(const QString& path);

// Which list of the installer a check belongs to.
enum class AreaList { Install, Uninstall };

// What the installer decides, apart from its widgets: sizes, checks, sums, messages and the
// record it writes.
class THDDInstallRules {
public:
    enum class InstallStart { NotEnoughSpace, NothingChecked, Confirm };

    static constexpr const char* NotEnoughSpaceMessage =
        "空き容量が足りません  \r\n\r\n※作業領域として10MBほど余分に必要です  ";
    static constexpr const char* NothingToInstallMessage =
        "インストールする地域を指定してください  ";
    static constexpr const char* ConfirmInstallMessage =
        "選択した地域の電話帳データをハードディスクにインストールします  \r\nよろしいですか？  ";
    static constexpr const char* InstallCancelledMessage =
        "電話帳データのインストールを中止しました  ";
    static constexpr const char* NothingToUninstallMessage =
        "アンインストールする地域を指定してください  ";
    static constexpr const char* ConfirmUninstallMessage =
        "選択した地域の電話帳データをアンインストールします  \r\nよろしいですか？  ";
    static constexpr const char* UninstallDoneMessage =
        "電話帳データのアンインストールが完了しました  \r\n\r\n";
    static constexpr const char* AskForDiscMessage =
        "Moxtiel2017 Ver.21.5のDVD-ROMの場所を指定してください  \r\n\r\n"
        "キャンセルすると、インストール処理を中止します  ";

    // A region's files rounded up each to whole clusters; plain sums when clusterSize is 0.
    static std::int64_t regionBytes(int region, std::int32_t clusterSize);

    // Bytes as megabytes with two decimals and thousands separators ("1,234.50").
    static QString megabytes(std::int64_t bytes);

    // The free-space test comes before the test for a checked row.
    static InstallStart installStart(std::int64_t freeBytes, std::int64_t selectedBytes,
                                     bool anyChecked);

    // The message after copying: checked are the regions checked when the button was pressed.
    static QString installDoneMessage(const std::array<bool, RegionCount>& checked,
                                      const std::array<bool, RegionCount>& onHdd);

    // The message after removing: leftFolders holds, per region, the data folder that is still
    // on the disk (empty for the regions that went). With every folder gone the plain
    // completion; otherwise the completion names what is left, with the icon of a warning.
    struct Message {
        QString text;
        unsigned flags;
    };
    static Message uninstallDoneMessage(const std::array<QString, RegionCount>& leftFolders);

    // The record of the regions on the hard disk: PathLength 0 for the settings folder (letter
    // case ignored), else the region's own folder; FileName and Identity filled.
    static THddInstallInfo installRecord(const ProgramState& state);

    // Sizes and free space of the drive of the settings folder.
    void recalculate(std::int32_t clusterSize, std::int64_t freeBytes);

    // The sums and check flags start again (after the lists are filled).
    void clearChecks();
    void clearSums();

    // A row's check box changed: the flag and the sum follow. False when nothing changed.
    bool checkChanged(AreaList list, int region, bool checked);

    std::int32_t ClusterSize = 0;
    std::int64_t InstallSelectedBytes = 0;
    std::int64_t UninstallSelectedBytes = 0;
    std::array<std::int64_t, RegionCount> RegionBytes{};
    std::int64_t FreeBytes = 0;
    std::array<bool, RegionCount> InstallChecked{};
    std::array<bool, RegionCount> UninstallChecked{};
};

// Rewrites Zelmot215.hdi in the settings folder from AreaOnHdd and AreaHddFolder, or deletes it
// when no region is on the hard disk. A file that cannot be written raises EStreamError.
void WriteInstallRecord(const ProgramState& state);

// The bytes a region's copy takes on a volume of `clusterSize` (0: unknown): every file that
// goes from the disc below `drive` to the hard disk, the fax set included, each rounded up to
// whole clusters. 0 when the region's data is not complete on the disc, since nothing of it
// is then copied.
std::int64_t RegionCopyBytes(const QString& drive, int region, std::int32_t clusterSize);

// Copies a region's seven files, and its fax set where the disc holds it, from the disc below
// `drive` to the settings folder and makes them writable. `progress` is told the bytes copied of
// the total and answers false to stop. On failure or stop, the region's target folder is deleted
// again and the answer is false.
using CopyProgress = std::function<bool(std::int64_t done, std::int64_t total)>;
bool CopyRegionFromDisc(const QString& drive, int region, const QString& settingsFolder,
                        const CopyProgress& progress);

// Deletes a region's data folder below its hard-disk base folder. Nothing is deleted when the
// base is not absolute, names "..", or is itself a link; a link in the data folder's place is
// removed as a link. Returns the data folder when anything of it is still there afterwards,
// else an empty text.
QString RemoveRegionFolder(const QString& baseFolder, int region);
