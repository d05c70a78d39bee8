/*
 * Checks LittleEndianWriter and LittleEndianReader as a pair. The writer's bytes are compared with
 * literal bytes, then read back with the matching reader calls. A failed read returns
 * std::nullopt, keeps the position and sets a shortRead flag that stays set. skip, seek and
 * patchInt32 must stay inside the buffer.
 */
#include "base/little_endian.h"

#include <gtest/gtest.h>

TEST(LittleEndian, WritesAndReadsLowByteFirst) {
    LittleEndianWriter writer;
    writer.writeInt32(-2);
    writer.writeUInt8(0xAB);
    writer.writeDouble(1.0);
    writer.writeBytes("xy");
    // -2 as an int32 is 0xFFFFFFFE, which goes out low byte first as FE FF FF FF. The 15 bytes are
    // 4 + 1 + 8 + 2.
    EXPECT_EQ(writer.bytes(), std::string("\xFE\xFF\xFF\xFF\xAB"
                                          "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                          "xy",
                                          15));

    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(reader.readInt32(), -2);
    EXPECT_EQ(reader.readUInt8(), 0xAB);
    EXPECT_EQ(reader.readDouble(), 1.0);
    EXPECT_EQ(reader.readBytes(2), "xy");
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(LittleEndian, AShortReadGivesNothingAndKeepsThePosition) {
    const std::string bytes("\x01\x02\x03", 3);
    LittleEndianReader reader(bytes);
    // Each failed read keeps the position at 0, so the one-byte read after them still gets the
    // first byte.
    EXPECT_EQ(reader.readInt32(), std::nullopt);
    EXPECT_EQ(reader.readDouble(), std::nullopt);
    EXPECT_EQ(reader.readBytes(4), std::nullopt);
    EXPECT_EQ(reader.readUInt8(), 0x01);
    EXPECT_EQ(reader.readBytes(2), "\x02\x03");
    EXPECT_EQ(reader.readUInt8(), std::nullopt);
}

TEST(LittleEndian, EveryWidthRoundTripsAtItsExtremes) {
    LittleEndianWriter writer;
    writer.writeInt8(-128);
    writer.writeUInt8(255);
    writer.writeInt16(-32768);
    writer.writeUInt16(0xBEEF);
    writer.writeInt32(INT32_MIN);
    writer.writeUInt32(0xDEADBEEF);
    writer.writeInt64(-2);
    writer.writeFloat(-1.5f);
    writer.writeDouble(0.1);
    writer.writeZeros(3);
    // The 37 bytes are 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 3 zeros. INT32_MIN, 0x80000000, ends in
    // 80.
    EXPECT_EQ(writer.bytes(), std::string("\x80\xFF"
                                          "\x00\x80"
                                          "\xEF\xBE"
                                          "\x00\x00\x00\x80"
                                          "\xEF\xBE\xAD\xDE"
                                          "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                                          "\x00\x00\xC0\xBF"
                                          "\x9A\x99\x99\x99\x99\x99\xB9\x3F"
                                          "\x00\x00\x00",
                                          37));

    LittleEndianReader reader(writer.bytes());
    EXPECT_EQ(reader.readInt8(), -128);
    EXPECT_EQ(reader.readUInt8(), 255);
    EXPECT_EQ(reader.readInt16(), -32768);
    EXPECT_EQ(reader.readUInt16(), 0xBEEF);
    EXPECT_EQ(reader.readInt32(), INT32_MIN);
    EXPECT_EQ(reader.readUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.readInt64(), -2);
    EXPECT_EQ(reader.readFloat(), -1.5f);
    // Exact equality holds for 0.1 because the reader gets back the same 8 bytes the writer put
    // out.
    EXPECT_EQ(reader.readDouble(), 0.1);
    EXPECT_TRUE(reader.skip(3));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.shortRead());
}

TEST(LittleEndian, EveryWidthRefusesAShortBufferAndTheFailureIsRemembered) {
    const std::string bytes("\x01", 1);
    LittleEndianReader reader(bytes);
    EXPECT_EQ(reader.readInt16(), std::nullopt);
    EXPECT_EQ(reader.readUInt16(), std::nullopt);
    EXPECT_EQ(reader.readUInt32(), std::nullopt);
    EXPECT_EQ(reader.readInt64(), std::nullopt);
    EXPECT_EQ(reader.readFloat(), std::nullopt);
    EXPECT_TRUE(reader.shortRead());
    EXPECT_EQ(reader.position(), 0u);
    EXPECT_EQ(reader.readInt8(), 1);
    EXPECT_EQ(reader.readInt8(), std::nullopt);
}

TEST(LittleEndian, SkipAndSeekStayInsideTheBuffer) {
    const std::string bytes("abcdef");
    LittleEndianReader reader(bytes);
    EXPECT_FALSE(reader.skip(7));
    EXPECT_EQ(reader.position(), 0u);
    EXPECT_TRUE(reader.skip(2));
    EXPECT_EQ(reader.readBytes(1), "c");
    // Seeking past the 6-byte end is refused and the position stays at 3. Seeking to 6, just past
    // the last byte, is allowed.
    EXPECT_FALSE(reader.seek(7));
    EXPECT_EQ(reader.position(), 3u);
    EXPECT_TRUE(reader.seek(6));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(reader.seek(0));
    EXPECT_EQ(reader.readBytes(6), "abcdef");
    // shortRead is still true from the refused skip or seek, even though this read succeeded.
    EXPECT_TRUE(reader.shortRead());
}

TEST(LittleEndian, ALengthWrittenBeforeItsBlockIsPatchedInPlace) {
    LittleEndianWriter writer;
    writer.writeUInt8(7);
    const std::size_t lengthAt = writer.position();
    writer.writeInt32(0);
    writer.writeBytes("jpeg");
    // lengthAt is 1, just after the byte 7. The placeholder 0 there becomes 4, the length of
    // "jpeg".
    writer.patchInt32(lengthAt, 4);
    EXPECT_EQ(writer.bytes(), std::string("\x07\x04\x00\x00\x00jpeg", 9));
    // Offset 6 would need bytes 6 to 9 of a 9-byte buffer, so the patch throws instead of growing
    // the buffer.
    EXPECT_THROW(writer.patchInt32(6, 1), std::out_of_range);
    EXPECT_THROW(writer.patchInt32(100, 1), std::out_of_range);
    // Offset 5 covers bytes 5 to 8, exactly the last four, so "jpeg" becomes FF FF FF FF, which is
    // -1.
    writer.patchInt32(5, -1);
    EXPECT_EQ(writer.bytes(), std::string("\x07\x04\x00\x00\x00\xFF\xFF\xFF\xFF", 9));
}
