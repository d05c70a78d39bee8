#include "phonesearch/hdd_install_info.h"

#include "base/exceptions.h"
#include "base/little_endian.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The longest folder a region entry may name, as the record's fixed path field holds it.
constexpr std::uint16_t MaxPathLength = 260;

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

AnsiString ScrambleInstallText(const AnsiString& text) { return mapBytes(text); }

AnsiString UnscrambleInstallText(const AnsiString& text) { return mapBytes(text); }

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
    if (UnscrambleInstallText(AnsiString::fromBytes(std::string(*identity))) != info.Identity)
        return HddInstallResult::OtherProduct;
    const auto count = reader.readUInt8();
    if (!count)
        return HddInstallResult::CountMissing;
    info.Count = *count;
    return readRegions(reader, info, *count);
}
