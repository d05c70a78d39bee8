#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The printer's settings block in the layout of the ANSI device mode of the original platform:
// a 156-byte structure with the fields below at their documented offsets, every other field
// zero, followed by dmDriverExtra bytes of the driver's own. Our drivers keep there the backend
// and the full printer name, since dmDeviceName holds at most 31 bytes and a printer must be
// found again by the name it really has.
namespace DevModeLayout {
constexpr std::size_t DeviceNameOffset = 0;
constexpr std::size_t DeviceNameSize = 32;
constexpr std::size_t DriverVersionOffset = 34;
constexpr std::size_t SizeOffset = 36;
constexpr std::size_t DriverExtraOffset = 38;
constexpr std::size_t FieldsOffset = 40;
constexpr std::size_t OrientationOffset = 44;
constexpr std::size_t PaperSizeOffset = 46;
constexpr std::size_t PaperLengthOffset = 48;
constexpr std::size_t PaperWidthOffset = 50;
constexpr std::size_t ScaleOffset = 52;
constexpr std::size_t CopiesOffset = 54;
constexpr std::uint16_t StructureSize = 156;
} // namespace DevModeLayout

// dmFields bits: which fields of the block a driver is asked to take.
namespace DevModeFields {
constexpr std::uint32_t Orientation = 0x00000001;
constexpr std::uint32_t PaperSize = 0x00000002;
constexpr std::uint32_t PaperLength = 0x00000004;
constexpr std::uint32_t PaperWidth = 0x00000008;
constexpr std::uint32_t Scale = 0x00000010;
constexpr std::uint32_t Copies = 0x00000100;
} // namespace DevModeFields

constexpr std::int16_t OrientationPortrait = 1;
constexpr std::int16_t OrientationLandscape = 2;
// The paper id of a size given by dmPaperWidth and dmPaperLength.
constexpr std::int16_t PaperUser = 256;

// Who made a block: the backend and the full name of its printer, from our driver-extra bytes.
struct DevModeOwner {
    QString backend;
    QString printerName;
};

// One settings block, held as its bytes. Fields read outside the block read as 0 and writes
// outside it are dropped, so a damaged block can be looked at without a read past its end.
class DevModeBlock {
public:
    DevModeBlock() = default;
    static DevModeBlock fromBytes(std::string bytes) { return DevModeBlock(std::move(bytes)); }
    // A fresh block for a printer: the structure with its size and name, every listed field
    // zero, and the driver-extra bytes naming the owner.
    static DevModeBlock create(const DevModeOwner& owner, std::uint16_t driverVersion);

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // dmDeviceName up to its first NUL, as CP932 text turned wide.
    QString deviceName() const;
    std::uint16_t driverVersion() const { return readUInt16(DevModeLayout::DriverVersionOffset); }
    std::uint16_t structureSize() const { return readUInt16(DevModeLayout::SizeOffset); }
    std::uint16_t driverExtra() const { return readUInt16(DevModeLayout::DriverExtraOffset); }
    std::uint32_t fields() const { return readUInt32(DevModeLayout::FieldsOffset); }
    std::int16_t orientation() const { return readInt16(DevModeLayout::OrientationOffset); }
    std::int16_t paperSize() const { return readInt16(DevModeLayout::PaperSizeOffset); }
    std::int16_t paperLength() const { return readInt16(DevModeLayout::PaperLengthOffset); }
    std::int16_t paperWidth() const { return readInt16(DevModeLayout::PaperWidthOffset); }
    std::int16_t scale() const { return readInt16(DevModeLayout::ScaleOffset); }
    std::int16_t copies() const { return readInt16(DevModeLayout::CopiesOffset); }
    // The owner our driver-extra bytes name, or nothing when they are not ours or damaged.
    std::optional<DevModeOwner> owner() const;

    void setFields(std::uint32_t value) { writeUInt32(DevModeLayout::FieldsOffset, value); }
    void addFields(std::uint32_t bits) { setFields(fields() | bits); }
    void removeFields(std::uint32_t bits) { setFields(fields() & ~bits); }
    void setOrientation(std::int16_t value) { writeInt16(DevModeLayout::OrientationOffset, value); }
    void setPaperSize(std::int16_t value) { writeInt16(DevModeLayout::PaperSizeOffset, value); }
    void setPaperLength(std::int16_t value) { writeInt16(DevModeLayout::PaperLengthOffset, value); }
    void setPaperWidth(std::int16_t value) { writeInt16(DevModeLayout::PaperWidthOffset, value); }
    void setScale(std::int16_t value) { writeInt16(DevModeLayout::ScaleOffset, value); }
    void setCopies(std::int16_t value) { writeInt16(DevModeLayout::CopiesOffset, value); }

    friend bool operator==(const DevModeBlock&, const DevModeBlock&) = default;

private:
    explicit DevModeBlock(std::string bytes) : bytes_(std::move(bytes)) {}

    std::uint16_t readUInt16(std::size_t offset) const;
    std::int16_t readInt16(std::size_t offset) const;
    std::uint32_t readUInt32(std::size_t offset) const;
    void writeUInt16(std::size_t offset, std::uint16_t value);
    void writeInt16(std::size_t offset, std::int16_t value);
    void writeUInt32(std::size_t offset, std::uint32_t value);
    void overwrite(std::size_t offset, std::string_view bytes);
    std::string_view field(std::size_t offset) const;

    std::string bytes_;
};
