/*
 * Builds, reads and patches settings blocks in the ANSI device-mode layout, held as raw bytes.
 * create writes the padded device name and the header words, zero-fills up to StructureSize, then
 * appends driver-extra bytes naming the backend and the full printer name. owner parses those
 * bytes back only when the header's sizes account for every byte. All access goes through field,
 * which gives an empty view past the end. As a result, reads of a short block come back 0, and
 * overwrite drops writes that would not fit.
 */
#include "platform/printing/dev_mode.h"

#include "base/cp932_codec.h"
#include "base/little_endian.h"

namespace {

// Our driver-extra bytes: a uint16 length and the backend's ASCII key, then a uint16 length
// and the printer's full name in UTF-8.
std::string ownerBytes(const DevModeOwner& owner) {
    // The backend key is written as Latin-1; the printer name can be any text, so it is written as
    // UTF-8.
    const QByteArray backend = owner.backend.toLatin1();
    const QByteArray name = owner.printerName.toUtf8();
    LittleEndianWriter writer;
    writer.writeUInt16(static_cast<std::uint16_t>(backend.size()));
    writer.writeBytes(std::string_view(backend.constData(), backend.size()));
    writer.writeUInt16(static_cast<std::uint16_t>(name.size()));
    writer.writeBytes(std::string_view(name.constData(), name.size()));
    return writer.bytes();
}

// Reads one 16-bit length and that many UTF-8 bytes; a length or body cut short by the end of the
// bytes yields nothing.
std::optional<QString> readCountedText(LittleEndianReader& reader) {
    const std::optional<std::uint16_t> length = reader.readUInt16();
    if (!length)
        return std::nullopt;
    const std::optional<std::string_view> text = reader.readBytes(*length);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
}

} // namespace

DevModeBlock DevModeBlock::create(const DevModeOwner& owner, std::uint16_t driverVersion) {
    const std::string extra = ownerBytes(owner);
    // The name is truncated to 31 bytes, so the 32-byte field always keeps at least one NUL.
    const std::string name =
        toAnsi(owner.printerName).truncated(DevModeLayout::DeviceNameSize - 1).bytes();
    LittleEndianWriter writer;
    writer.writeBytes(name);
    // Padding to 32 bytes puts dmSpecVersion at 32 and the driver version, size and extra words at
    // 34, 36 and 38.
    writer.writeBytes(std::string(DevModeLayout::DeviceNameSize - name.size(), '\0'));
    writer.writeUInt16(0); // dmSpecVersion
    writer.writeUInt16(driverVersion);
    writer.writeUInt16(DevModeLayout::StructureSize);
    writer.writeUInt16(static_cast<std::uint16_t>(extra.size()));
    std::string bytes = writer.bytes();
    // Everything from offset 40 up to 156, dmFields included, is left zero; the extra bytes follow
    // at 156.
    bytes.resize(DevModeLayout::StructureSize, '\0');
    return DevModeBlock(bytes + extra);
}

QString DevModeBlock::deviceName() const {
    std::string_view name =
        field(DevModeLayout::DeviceNameOffset).substr(0, DevModeLayout::DeviceNameSize);
    // The name is cut at its first NUL; a field with no NUL in its 32 bytes is kept whole.
    name = name.substr(0, name.find('\0'));
    return toWide(AnsiString::fromBytes(std::string(name)));
}

std::optional<DevModeOwner> DevModeBlock::owner() const {
    const std::size_t extraStart = structureSize();
    // The extra bytes are parsed only when the stated structure size is at least 156 and structure
    // plus extra equals the block's length exactly.
    if (extraStart < DevModeLayout::StructureSize || extraStart + driverExtra() != bytes_.size())
        return std::nullopt;
    LittleEndianReader reader(field(extraStart));
    const std::optional<QString> backend = readCountedText(reader);
    // The name is read only after a backend was read. Any bytes left over after the name also mean
    // the block is not one of ours.
    const std::optional<QString> name = backend ? readCountedText(reader) : std::nullopt;
    if (!name || reader.remaining() != 0)
        return std::nullopt;
    return DevModeOwner{*backend, *name};
}

std::string_view DevModeBlock::field(std::size_t offset) const {
    const std::string_view all(bytes_);
    // An offset at or past the end gives an empty view, so the readers find no bytes and their
    // value_or answers 0.
    return offset < all.size() ? all.substr(offset) : std::string_view();
}

std::uint16_t DevModeBlock::readUInt16(std::size_t offset) const {
    return LittleEndianReader(field(offset)).readUInt16().value_or(0);
}

std::int16_t DevModeBlock::readInt16(std::size_t offset) const {
    return LittleEndianReader(field(offset)).readInt16().value_or(0);
}

std::uint32_t DevModeBlock::readUInt32(std::size_t offset) const {
    return LittleEndianReader(field(offset)).readUInt32().value_or(0);
}

void DevModeBlock::overwrite(std::size_t offset, std::string_view bytes) {
    // A write that would reach past the end is dropped whole, not cut; for example, 4 bytes at
    // offset 154 of a 156-byte block change nothing.
    if (offset + bytes.size() <= bytes_.size())
        bytes_.replace(offset, bytes.size(), bytes);
}

void DevModeBlock::writeUInt16(std::size_t offset, std::uint16_t value) {
    LittleEndianWriter writer;
    writer.writeUInt16(value);
    overwrite(offset, writer.bytes());
}

void DevModeBlock::writeInt16(std::size_t offset, std::int16_t value) {
    LittleEndianWriter writer;
    writer.writeInt16(value);
    overwrite(offset, writer.bytes());
}

void DevModeBlock::writeUInt32(std::size_t offset, std::uint32_t value) {
    LittleEndianWriter writer;
    writer.writeUInt32(value);
    overwrite(offset, writer.bytes());
}
