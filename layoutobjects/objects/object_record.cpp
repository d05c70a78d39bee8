/*
 * Wraps a little-endian reader and writer for object records. Every read on the reader turns a
 * failed read into EStreamError. The free functions store texts as a count followed by
 * complemented bytes or UTF-16 units. The page extent is a settable global that starts at 1480.
 */
#include "layoutobjects/objects/object_record.h"

#include "base/binary_document.h"
#include "base/exceptions.h"

#include <optional>

namespace {

std::int32_t pageExtent = 1480;

// An empty optional from the underlying reader becomes the EStreamError that all record reads rely
// on.
template <typename T> T orStreamError(std::optional<T> value) {
    if (!value)
        throw EStreamError(QStringLiteral("Stream read error"));
    return *value;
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

std::uint16_t ObjectRecordReader::readUInt16() {
    return orStreamError(reader_.readUInt16());
}

std::int32_t ObjectRecordReader::readInt32() {
    return orStreamError(reader_.readInt32());
}

std::string_view ObjectRecordReader::readBytes(std::size_t count) {
    return orStreamError(reader_.readBytes(count));
}

AnsiString ReadInvertedAnsiString(ObjectRecordReader& Stream) {
    const std::int32_t count = Stream.readInt32();
    // A zero or negative count gives an empty text and reads no bytes.
    if (count <= 0)
        return {};
    return AnsiString::fromBytes(
        complementBytes(Stream.readBytes(static_cast<std::size_t>(count))));
}

void WriteInvertedAnsiString(const AnsiString& Text, ObjectRecordWriter& Stream) {
    writeInvertedAnsiString(Stream.writer_, Text);
}

QString ReadInvertedWideString(ObjectRecordReader& Stream) {
    const std::int32_t count = Stream.readInt32();
    if (count <= 0)
        return {};
    const std::size_t units = static_cast<std::size_t>(count);
    // Each unit takes two bytes, so a count of 1000 needs 2000 remaining bytes. Checking this
    // before reserve keeps a damaged count from allocating anything.
    if (Stream.remaining() / 2 < units)
        throw EStreamError(QStringLiteral("Stream read error"));
    QString text;
    text.reserve(static_cast<qsizetype>(units));
    for (std::size_t i = 0; i < units; ++i)
        text += QChar(static_cast<char16_t>(~Stream.readUInt16()));
    return text;
}

void WriteInvertedWideString(const QString& Text, ObjectRecordWriter& Stream) {
    writeInvertedWideString(Stream.writer_, Text);
}
