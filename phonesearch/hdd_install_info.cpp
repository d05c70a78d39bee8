/*
 * Reads and writes the binary record of which regions sit on the hard disk. Texts pass through a
 * byte mapping that is its own inverse, so one routine serves both ways. The record is a
 * length-prefixed identity, a count byte, then for each entry a region index byte, a 16-bit path
 * length and that many path bytes. Reading stops at the first short or out-of-range field and
 * returns a HddInstallResult code instead of throwing; only a file that exists but cannot be
 * opened, or cannot be written, raises EStreamError.
 */
#include "phonesearch/hdd_install_info.h"

#include "base/binary_document.h"
#include "base/exceptions.h"
#include "base/little_endian.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The longest folder a region entry may name, as the record's fixed path field holds it.
constexpr std::uint16_t MaxPathLength = 260;

// Swaps the two 4-bit halves and complements the result; the shift promotes to int and the cast
// drops the spill above 8 bits. For example, 0x12 gives ~0x121, whose low byte is 0xDE, and 0xDE
// maps back to 0x12.
std::uint8_t scrambled(std::uint8_t byte) {
    return static_cast<std::uint8_t>(~((byte << 4) | (byte >> 4)));
}

AnsiString mapBytes(const AnsiString& text) {
    std::string bytes = text.bytes();
    for (char& byte : bytes)
        byte = static_cast<char>(scrambled(static_cast<std::uint8_t>(byte)));
    return AnsiString::fromBytes(std::move(bytes));
}

int readRegions(LittleEndianReader& reader, THddInstallInfo& info, int count) {
    // Every region starts as -1, so regions the file does not list count as not on the hard disk.
    // On an early error return, the entries read so far stay filled in.
    for (THddInstallRegion& region : info.Regions)
        region = {-1, AnsiString()};
    for (int entry = 0; entry < count; ++entry) {
        const auto index = reader.readUInt8();
        if (!index)
            return HddInstallResult::IndexMissing;
        const auto length = reader.readUInt16();
        if (!length)
            return HddInstallResult::PathLengthMissing;
        if (*index >= RegionCount || *length > MaxPathLength)
            return HddInstallResult::RegionOutOfRange;
        // A repeated index overwrites the earlier entry. Bytes after the last counted entry are
        // ignored.
        THddInstallRegion& region = info.Regions[*index];
        region.PathLength = *length;
        region.Path = AnsiString();
        if (*length > 0) {
            const auto path = reader.readBytes(*length);
            if (!path)
                return HddInstallResult::PathShort;
            region.Path = UnscrambleInstallText(AnsiString::fromBytes(std::string(*path)));
        }
    }
    return HddInstallResult::Read;
}

} // namespace

bool IsUsableRegionBase(const QString& folder) {
    // Only a whole ".." component is rejected: "/a/../b" fails, while "/a/..b" passes.
    return QDir::isAbsolutePath(folder) && !folder.split('/').contains(QStringLiteral(".."));
}

AnsiString ScrambleInstallText(const AnsiString& text) {
    return mapBytes(text);
}

AnsiString UnscrambleInstallText(const AnsiString& text) {
    return mapBytes(text);
}

int ReadHddInstallInfo(THddInstallInfo& info) {
    if (!QFileInfo::exists(info.FileName))
        return HddInstallResult::NoFile;
    QFile file(info.FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("ファイル %1 を開けません").arg(info.FileName));
    const std::string bytes = file.readAll().toStdString();
    LittleEndianReader reader(bytes);
    const auto identityLength = reader.readUInt8();
    if (!identityLength)
        return HddInstallResult::IdentityLengthMissing;
    const auto identity = reader.readBytes(*identityLength);
    if (!identity)
        return HddInstallResult::IdentityShort;
    // The stored identity is compared only after unscrambling, so a record from another product is
    // rejected before any region is read.
    if (UnscrambleInstallText(AnsiString::fromBytes(std::string(*identity))) != info.Identity)
        return HddInstallResult::OtherProduct;
    const auto count = reader.readUInt8();
    if (!count)
        return HddInstallResult::CountMissing;
    // Count is set even if reading a later entry fails.
    info.Count = *count;
    return readRegions(reader, info, *count);
}

int CreateHddInstallInfo(const THddInstallInfo& info) {
    LittleEndianWriter writer;
    const std::string identity = ScrambleInstallText(info.Identity).bytes();
    writer.writeUInt8(static_cast<std::uint8_t>(identity.size()));
    writer.writeBytes(identity);
    writer.writeUInt8(static_cast<std::uint8_t>(info.Count));
    for (int index = 0; index < RegionCount; ++index) {
        const THddInstallRegion& region = info.Regions[index];
        if (region.PathLength < 0)
            continue;
        writer.writeUInt8(static_cast<std::uint8_t>(index));
        writer.writeUInt16(static_cast<std::uint16_t>(region.PathLength));
        if (region.PathLength > 0) {
            // The path field holds PathLength bytes, as the length before it says.
            std::string path = region.Path.bytes();
            // Pads with NUL bytes when Path is shorter than PathLength, and cuts it when longer,
            // so the field always matches the length written just before it.
            path.resize(static_cast<std::size_t>(region.PathLength), '\0');
            writer.writeBytes(ScrambleInstallText(AnsiString::fromBytes(path)).bytes());
        }
    }
    if (!writeWholeFile(info.FileName, writer.bytes()))
        throw EStreamError(QStringLiteral("ファイル %1 を作成できません").arg(info.FileName));
    return 0;
}
