#pragma once

#include "base/ansi_string.h"
#include "base/fixed_text.h"
#include "base/little_endian.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The program's own document and catalogue files: a magic text stored with every byte
// complemented, usually a 32-bit format version after it, little-endian integers, and texts
// either as complemented counted strings or as fixed short-text fields. Every reader here is
// bounded by what remains and gives nothing, leaving the position where it was, when the bytes
// run out or are not of the form asked for.

// Every byte inverted (b xor 0xFF); the transform is its own inverse.
std::string complementBytes(std::string_view bytes);

// The magic text, complemented, with no length before it and no terminator after it.
void writeComplementedMagic(LittleEndianWriter& writer, std::string_view magic);
// True when the next magic.size() bytes are the complemented magic; they are consumed then.
bool readComplementedMagic(LittleEndianReader& reader, std::string_view magic);

// The complemented magic followed by the int32 format version.
void writeDocumentHeader(LittleEndianWriter& writer, std::string_view magic, std::int32_t version);
// The format version after a matching magic; nothing for another magic or a short file.
std::optional<std::int32_t> readDocumentHeader(LittleEndianReader& reader, std::string_view magic);

// A signed int32 count of bytes, then the CP932 bytes each complemented. An empty text is the
// count 0 alone.
void writeInvertedAnsiString(LittleEndianWriter& writer, const AnsiString& text);
// Nothing for a negative count or a count beyond the end.
std::optional<AnsiString> readInvertedAnsiString(LittleEndianReader& reader);

// A signed int32 count of UTF-16 units, then the units little-endian, each complemented.
void writeInvertedWideString(LittleEndianWriter& writer, const QString& text);
std::optional<QString> readInvertedWideString(LittleEndianReader& reader);

// A fixed short-text field of 1 + Capacity bytes: the length byte, the text, zero bytes after
// it.
template <std::size_t Capacity>
void writeShortText(LittleEndianWriter& writer, const ShortText<Capacity>& text) {
    writer.writeUInt8(static_cast<std::uint8_t>(text.size()));
    writer.writeBytes(text.text().view());
    writer.writeZeros(Capacity - text.size());
}

// The bytes behind the text mean nothing; a length byte beyond the field is taken as the
// whole field, so a damaged length never reaches past it.
template <std::size_t Capacity>
std::optional<ShortText<Capacity>> readShortText(LittleEndianReader& reader) {
    const std::optional<std::string_view> field = reader.readBytes(1 + Capacity);
    if (!field)
        return std::nullopt;
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(field->front()), Capacity);
    return ShortText<Capacity>(AnsiString::fromBytes(field->data() + 1, length));
}

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readDocumentFile(const QString& path);

// Writes a file anew through a temporary file in the same folder renamed into place, so the
// file is never seen half written and a failure leaves the earlier one whole. The folder is
// created when missing. False when anything failed.
bool writeWholeFile(const QString& path, std::string_view bytes);
// The same for a file only its owner may read or write, whatever the earlier one allowed.
bool writePrivateFile(const QString& path, std::string_view bytes);

// "$$" followed by the file's name, in the same folder: the earlier version while a document
// is saved.
QString documentBackupPath(const QString& path);

// Saves a document over an earlier one: the new content is written to a temporary file first;
// then the earlier file steps aside as its "$$" copy, the new one takes its place and the copy
// is deleted. A "$$" copy already there (left by an interrupted save) is not overwritten; it is
// deleted after a successful save, and put back when the save fails and no file is in place.
// On failure the earlier file is back in place and the result is false.
bool saveDocumentFile(const QString& path, std::string_view bytes);
