#pragma once

#include "base/ansi_string.h"
#include "base/little_endian.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// The version every object writer writes; readers branch on the version of the stream they read.
constexpr std::int32_t CurrentFileVersion = 600;

// The longer side of the active paper in 0.1 mm, by which text heights scale (/ 1480). The print
// editors set it when a paper format is set up or loaded; a postcard until then.
std::int32_t PageExtent();
void SetPageExtent(std::int32_t extent);

// Reads one object record. The version of the stream travels with the reader, so a record read
// inside another read (a clipboard or undo stream) never changes the outer one. A read beyond
// the end throws EStreamError: the container stops and says so.
class ObjectRecordReader {
public:
    ObjectRecordReader(std::string_view bytes, std::int32_t readingFileVersion)
        : reader_(bytes), readingFileVersion_(readingFileVersion) {}
    // The reader views the bytes: a temporary would be gone before the first read.
    ObjectRecordReader(std::string&& bytes, std::int32_t readingFileVersion) = delete;

    std::int32_t ReadingFileVersion() const { return readingFileVersion_; }
    std::size_t remaining() const { return reader_.remaining(); }

    std::uint8_t readByte();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::string_view readBytes(std::size_t count);

private:
    LittleEndianReader reader_;
    std::int32_t readingFileVersion_;
};

// Writes object records, always in the newest layout.
class ObjectRecordWriter {
public:
    void writeByte(std::uint8_t value) { writer_.writeUInt8(value); }
    void writeUInt16(std::uint16_t value) { writer_.writeUInt16(value); }
    void writeInt32(std::int32_t value) { writer_.writeInt32(value); }
    void writeBytes(std::string_view bytes) { writer_.writeBytes(bytes); }
    std::size_t position() const { return writer_.position(); }
    // Rewrites an int32 written earlier at Offset (a count or length known only afterwards).
    void patchInt32(std::size_t Offset, std::int32_t Value) { writer_.patchInt32(Offset, Value); }
    const std::string& bytes() const { return writer_.bytes(); }

private:
    friend void WriteInvertedAnsiString(const AnsiString& Text, ObjectRecordWriter& Stream);
    friend void WriteInvertedWideString(const QString& Text, ObjectRecordWriter& Stream);
    LittleEndianWriter writer_;
};

// Anything that writes one stored record: the page objects, and the page background, whose
// snapshots the undo history keeps.
class StoredRecord {
public:
    virtual ~StoredRecord() = default;
    virtual void SaveToStream(ObjectRecordWriter& Stream) const = 0;
};

// Texts in object records: an int32 byte count, then the CP932 bytes each complemented. A
// negative count reads as an empty text; a count beyond the record throws before anything is
// allocated.
AnsiString ReadInvertedAnsiString(ObjectRecordReader& Stream);
void WriteInvertedAnsiString(const AnsiString& Text, ObjectRecordWriter& Stream);

// Wide texts in object records: an int32 count of UTF-16 units, then each unit complemented,
// unit for unit (a lone surrogate comes back as it was). Counts as for the ANSI texts.
QString ReadInvertedWideString(ObjectRecordReader& Stream);
void WriteInvertedWideString(const QString& Text, ObjectRecordWriter& Stream);
