#include "layoutobjects/objects/object_record.h"

#include "base/exceptions.h"

#include <optional>

namespace {

std::int32_t pageExtent = 1480;

template <typename T> T orStreamError(std::optional<T> value) {
    if (!value)
        throw EStreamError(QStringLiteral("Stream read error"));
    return *value;
}

std::string complemented(std::string_view bytes) {
    std::string result(bytes);
    for (char& byte : result)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    return result;
}

} // namespace

std::int32_t PageExtent() {
    return pageExtent;
}

void SetPageExtent(std::int32_t extent) {
    pageExtent = extent;
}

std::uint8_t ObjectRecordReader::readByte() {
    return orStreamError(reader_.readUInt8());
}

std::int32_t ObjectRecordReader::readInt32() {
    return orStreamError(reader_.readInt32());
}

std::string_view ObjectRecordReader::readBytes(std::size_t count) {
    return orStreamError(reader_.readBytes(count));
}

AnsiString ReadInvertedAnsiString(ObjectRecordReader& Stream) {
    const std::int32_t count = Stream.readInt32();
    if (count <= 0)
        return {};
    return AnsiString::fromBytes(complemented(Stream.readBytes(static_cast<std::size_t>(count))));
}

void WriteInvertedAnsiString(const AnsiString& Text, ObjectRecordWriter& Stream) {
    Stream.writeInt32(static_cast<std::int32_t>(Text.size()));
    Stream.writeBytes(complemented(Text.view()));
}
