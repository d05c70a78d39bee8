#include "base/little_endian.h"

#include <gtest/gtest.h>

TEST(LittleEndian, WritesAndReadsLowByteFirst) {
    LittleEndianWriter writer;
    writer.writeInt32(-2);
    writer.writeUInt8(0xAB);
    writer.writeDouble(1.0);
    writer.writeBytes("xy");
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
    EXPECT_EQ(reader.readInt32(), std::nullopt);
    EXPECT_EQ(reader.readDouble(), std::nullopt);
    EXPECT_EQ(reader.readBytes(4), std::nullopt);
    EXPECT_EQ(reader.readUInt8(), 0x01);
    EXPECT_EQ(reader.readBytes(2), "\x02\x03");
    EXPECT_EQ(reader.readUInt8(), std::nullopt);
}
