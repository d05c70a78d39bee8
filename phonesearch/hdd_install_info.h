#pragma once

#include "base/ansi_string.h"
#include "common/app/program_state.h"

#include <QString>
#include <array>
#include <cstdint>

// The record of which phone-book regions were copied to the hard disk, and where: the file
// Zelmot215.hdi in the settings folder, written by the installer and read once at start-up.
struct THddInstallRegion {
    std::int32_t PathLength = 0; // -1 not on the hard disk, 0 the settings folder, else Path's
    AnsiString Path;             // the region's base folder when PathLength > 0 (ends with "/")
};

struct THddInstallInfo {
    QString FileName;    // full path of the record file
    AnsiString Identity; // the product identity, "Zelmot215"
    std::int32_t Count = 0;
    std::array<THddInstallRegion, RegionCount> Regions;
};

// The record file's name in the settings folder and the identity this program writes.
inline constexpr const char* HddInstallFileName = "Zelmot215.hdi";
inline constexpr const char* HddInstallIdentity = "Zelmot215";

// The results of ReadHddInstallInfo.
namespace HddInstallResult {
constexpr int Read = 0;
constexpr int NoFile = 1;
constexpr int IdentityLengthMissing = 2;
constexpr int IdentityShort = 3;
constexpr int OtherProduct = 4;
constexpr int CountMissing = 5;
constexpr int IndexMissing = 6;
constexpr int PathLengthMissing = 7;
constexpr int PathShort = 8;
// A region index above 6 or a folder longer than a path can be: damage, reading stops there.
constexpr int RegionOutOfRange = 9;
} // namespace HddInstallResult

// Whether a recorded base folder may be used: absolute and without "..".
bool IsUsableRegionBase(const QString& folder);

// Texts in the file are stored with each byte's halves swapped and complemented; the mapping
// is its own inverse.
AnsiString ScrambleInstallText(const AnsiString& text);
AnsiString UnscrambleInstallText(const AnsiString& text);

// Reads the record file named by info.FileName into info (see HddInstallResult). An existing
// file that cannot be opened raises EStreamError.
int ReadHddInstallInfo(THddInstallInfo& info);

// Writes info to the file info.FileName, replacing an existing one: the identity, the low byte
// of Count, then each region whose PathLength is 0 or more in region order. The bytes go to a
// temporary file that is renamed into place, so a failed write leaves the earlier record
// whole; such a failure raises EStreamError. Returns 0.
int CreateHddInstallInfo(const THddInstallInfo& info);
