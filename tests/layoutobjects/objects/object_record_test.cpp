/*
 * Round-trips length-prefixed inverted strings through ObjectRecordWriter and ObjectRecordReader,
 * and checks that an int32 can be patched after it is written. Each string is stored as a
 * little-endian int32 count followed by its units with every bit complemented. So the CP932 bytes
 * 97 6C are stored as 68 93, the UTF-16 unit of 様 as 27 96, and an empty string as a count of zero
 * alone. A read raises EStreamError when the count or its units run past the end, while a negative
 * count reads as empty.
 */
#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "layoutobjects/objects/object_record.h"
#include "tests/layoutobjects/objects/record_bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectRecord, StoredStringsByHand) {
    ObjectRecordWriter writer;
    // The CP932 byte 0x97 is stored as its complement 0x68, and 0x6C as 0x93.
    WriteInvertedAnsiString(AnsiString::fromBytes("\x97\x6C"), writer); // 様 in CP932
    WriteInvertedWideString(u"様"_qs, writer);
    WriteInvertedAnsiString(AnsiString(), writer);
    WriteInvertedWideString(QString(), writer);
    EXPECT_EQ(hexBytes(writer.bytes()), "02 00 00 00 68 93 01 00 00 00 27 96 "
                                        "00 00 00 00 00 00 00 00");

    ObjectRecordReader reader(writer.bytes(), CurrentFileVersion);
    EXPECT_EQ(ReadInvertedAnsiString(reader).view(), "\x97\x6C");
    EXPECT_EQ(ReadInvertedWideString(reader), u"様"_qs);
    EXPECT_TRUE(ReadInvertedAnsiString(reader).empty());
    EXPECT_TRUE(ReadInvertedWideString(reader).isEmpty());
    // Empty strings consume only their four-byte counts, so nothing is left over.
    EXPECT_EQ(reader.remaining(), 0u);
}

// The wide form carries raw UTF-16 units: a lone high surrogate, a lone low surrogate and a
// surrogate pair all come back unchanged.
TEST(ObjectRecord, WideStringsKeepLoneSurrogates) {
    QString text = u"a"_qs;
    text += QChar(char16_t(0xD800));
    text += u"b"_qs;
    text += QChar(char16_t(0xDC00));
    text += u"𠀋"_qs;
    ObjectRecordWriter writer;
    WriteInvertedWideString(text, writer);
    ObjectRecordReader reader(writer.bytes(), CurrentFileVersion);
    EXPECT_EQ(ReadInvertedWideString(reader), text);
}

TEST(ObjectRecord, CountsAreBoundedByWhatRemains) {
    const struct {
        const char* bytes;
        bool raises;
    } cases[] = {
        {"FF FF FF 7F 01 02 03", true}, // 0x7FFFFFFF with 3 bytes left
        {"02 00 00 00 FF", true},       // one byte short
        {"FF FF FF FF 41 41", false},   // negative: empty, the bytes stay
        {"00 00", true},                // the count itself is short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string bytes = fromHex(c.bytes);
        // Separate readers over the same bytes, so the ANSI and wide reads each start at the
        // count.
        ObjectRecordReader ansi(bytes, CurrentFileVersion);
        ObjectRecordReader wide(bytes, CurrentFileVersion);
        if (c.raises) {
            EXPECT_THROW(ReadInvertedAnsiString(ansi), EStreamError);
            EXPECT_THROW(ReadInvertedWideString(wide), EStreamError);
        } else {
            EXPECT_TRUE(ReadInvertedAnsiString(ansi).empty());
            EXPECT_TRUE(ReadInvertedWideString(wide).isEmpty());
            // A negative count consumes only its four bytes, leaving the two 41 bytes unread.
            EXPECT_EQ(ansi.remaining(), 2u);
        }
    }
    // Wide units are two bytes each: a count of 2 with 3 bytes left is short.
    const std::string odd = fromHex("02 00 00 00 01 02 03");
    ObjectRecordReader reader(odd, CurrentFileVersion);
    EXPECT_THROW(ReadInvertedWideString(reader), EStreamError);
}

TEST(ObjectRecord, PatchingAnInt32WrittenEarlier) {
    ObjectRecordWriter writer;
    writer.writeByte(9);
    const std::size_t lengthAt = writer.position();
    writer.writeInt32(0);
    writer.writeBytes("abc");
    // The byte 9 puts lengthAt at 1 and "abc" ends at position 8, so 8 - 1 - 4 = 3 is written over
    // the zero placeholder.
    writer.patchInt32(lengthAt, static_cast<std::int32_t>(writer.position() - lengthAt - 4));
    EXPECT_EQ(hexBytes(writer.bytes()), "09 03 00 00 00 61 62 63");
}

} // namespace
