/*
 * Checks TDataFormRec's fixed 108-byte little-endian record against hand-built bytes. It covers
 * the factory defaults, each field's offset on reading, byte-exact rewriting, bounds on damaged
 * short strings and cut input, and which fields each editor's two take-back functions copy.
 * Expected bytes are assembled with putShortText and putInt32 on a zero-filled buffer and compared
 * with what write produces through bytesOf, so a moved or resized field shows up as a byte
 * mismatch.
 */
#include "layoutobjects/printdata/data_form_rec.h"

#include "base/cp932_codec.h"
#include "base/little_endian.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Serialises through the record's own write, so every byte comparison below also covers the
// writer's layout, not just the field values.
std::string bytesOf(const TDataFormRec& record) {
    LittleEndianWriter writer;
    record.write(writer);
    return writer.bytes();
}

// Lays out a short string as one length byte followed by its text; bytes after the text inside the
// string's room keep whatever they held, which is why callers start from a zeroed buffer.
void putShortText(std::string& bytes, std::size_t offset, std::string_view text) {
    bytes[offset] = static_cast<char>(text.size());
    bytes.replace(offset + 1, text.size(), text);
}

// Stores value little-endian, byte i holding bits 8i to 8i+7: 3 at offset 60 gives 03 00 00 00,
// and 0xFFFFFFFF gives four 0xFF bytes.
void putInt32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The default address layout with a paper picture, byte by byte.
std::string addressLayoutGolden() {
    // Starting from zeros means every byte not set below is expected to be written as zero.
    std::string bytes(108, '\0');
    // The four short strings start 11 bytes apart (16, 27, 38, 49): a length byte and 10 bytes of
    // room each.
    putShortText(bytes, 16, "\x97\x6C");         // 様
    putShortText(bytes, 27, "\x8C\xE4\x92\x86"); // 御中
    putShortText(bytes, 38, "\x97\x6C");         // 様
    putShortText(bytes, 49, "\x8D\x73");         // 行
    // Six 32-bit sizes at 60, 64, 68, 72, 76 and 80, each 3 by default.
    for (std::size_t offset = 60; offset <= 80; offset += 4)
        putInt32(bytes, offset, 3);
    // Three 32-bit ratios follow at 84, 88 and 92.
    putInt32(bytes, 84, 3);
    putInt32(bytes, 88, 4);
    putInt32(bytes, 92, 5);
    // Byte 96 is the only single-byte field set by default; bytes 97 to 107 stay zero.
    bytes[96] = 1;
    return bytes;
}

} // namespace

// Each factory is described as a few edits to the address-layout bytes, so the test also records
// how the layouts differ from one another.
TEST(DataFormRec, NewRecordsHaveTheDocumentsDefaultBytes) {
    const std::string withPicture = addressLayoutGolden();
    EXPECT_EQ(bytesOf(TDataFormRec::forAddressLayout(true)), withPicture);

    std::string withoutPicture = withPicture;
    // Without the picture, PosMark (offset 8) becomes 2 and SendPosMark (offset 12) becomes 1.
    putInt32(withoutPicture, 8, 2);
    putInt32(withoutPicture, 12, 1);
    EXPECT_EQ(bytesOf(TDataFormRec::forAddressLayout(false)), withoutPicture);

    std::string labelSheet = withPicture;
    putInt32(labelSheet, 8, 2);
    EXPECT_EQ(bytesOf(TDataFormRec::forLabelSheet()), labelSheet);

    std::string businessCard = withPicture;
    // Business cards carry no honorifics: the whole string area from 16 up to the first size at 60
    // is zeroed, length bytes included.
    std::fill(businessCard.begin() + 16, businessCard.begin() + 60, '\0');
    putInt32(businessCard, 8, 1);
    EXPECT_EQ(bytesOf(TDataFormRec::forBusinessCard()), businessCard);

    // Built from the business-card bytes, so the message design also has empty honorifics; offset
    // 68 is the third of the six sizes.
    std::string messageDesign = businessCard;
    putInt32(messageDesign, 8, 0);
    putInt32(messageDesign, 12, 1);
    putInt32(messageDesign, 68, 0);
    EXPECT_EQ(bytesOf(TDataFormRec::forMessageDesign()), messageDesign);
}

// Every field gets a distinct value at its offset, so a swapped or shifted field fails one named
// expectation, and the final comparison proves reading then writing loses nothing, the bytes 101
// to 107 included.
TEST(DataFormRec, ReadsEveryFieldAtItsOffsetAndWritesTheSameBytes) {
    std::string bytes(108, '\0');
    bytes[0] = 1;
    bytes[3] = 1;
    putInt32(bytes, 4, 2);
    putInt32(bytes, 8, 7);
    // SendPosMark is signed, so four 0xFF bytes read as -1.
    putInt32(bytes, 12, 0xFFFFFFFF);
    // Ten bytes fill the string's whole room, testing the largest length that fits.
    putShortText(bytes, 16,
                 "\x81\x40"
                 "abcdefgh"); // 10 bytes: a full-width blank and 8 letters
    putShortText(bytes, 49, "x");
    putInt32(bytes, 60, 5);
    putInt32(bytes, 80, 1);
    putInt32(bytes, 92, 2);
    bytes[97] = 3;
    bytes[98] = 2;
    bytes[99] = 1;
    bytes[100] = 1;
    for (int i = 0; i < 7; ++i)
        bytes[101 + i] = static_cast<char>(i + 1);

    LittleEndianReader reader(bytes);
    const auto record = TDataFormRec::read(reader);
    ASSERT_TRUE(record);
    // Reading consumes exactly the 108 bytes of one record.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_TRUE(record->HideTdfkn);
    EXPECT_FALSE(record->VertNumeral);
    EXPECT_TRUE(record->Connect);
    EXPECT_EQ(record->CorpOmit, 2);
    EXPECT_EQ(record->PosMark, 7);
    EXPECT_EQ(record->SendPosMark, -1);
    // The size counts bytes, not characters: the full-width blank takes two.
    EXPECT_EQ(record->DefHonor.size(), 10u);
    EXPECT_EQ(record->SenderHonor.text(), AnsiString::fromAscii("x"));
    EXPECT_TRUE(record->CorpHonor.empty());
    EXPECT_EQ(record->AddressSize, 5);
    EXPECT_EQ(record->SendAdditionSize, 1);
    EXPECT_EQ(record->PostRatio, 2);
    EXPECT_EQ(record->NameAlign, 3);
    EXPECT_EQ(record->SendNameAlign, 2);
    EXPECT_TRUE(record->SenderJoint);
    EXPECT_TRUE(record->CorpBreak);
    EXPECT_EQ(bytesOf(*record), bytes);
}

TEST(DataFormRec, ShortStringsAreWrittenWithZerosAfterTheirText) {
    // Another program may leave old bytes after a short string's length; we read only the
    // length and write zeros, so equal records are equal bytes.
    std::string bytes = addressLayoutGolden();
    // Offset 32 is the first byte past the four-byte text of the string at 27: inside its room but
    // beyond its length.
    bytes[27 + 5] = 'Z';
    LittleEndianReader reader(bytes);
    const auto record = TDataFormRec::read(reader);
    ASSERT_TRUE(record);
    // The stray byte is not part of the record, so it compares equal to the default, and writing
    // it back puts a zero where the 'Z' was.
    EXPECT_EQ(*record, TDataFormRec::forAddressLayout(true));
    EXPECT_EQ(bytesOf(*record), addressLayoutGolden());
}

TEST(DataFormRec, DamagedLengthsAndShortInputAreBounded) {
    std::string bytes(108, '\0');
    putShortText(bytes, 16, "abcdefghij");
    // The length 200 is clamped to the 10 bytes of room, so the text is exactly the ten letters
    // and reading does not run into the next field.
    bytes[16] = static_cast<char>(200); // a length past the string's room
    LittleEndianReader reader(bytes);
    const auto record = TDataFormRec::read(reader);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->DefHonor.text(), AnsiString::fromAscii("abcdefghij"));

    // One byte short of a record: read returns nothing and consumes nothing, leaving all 107 bytes
    // in the reader.
    const std::string cut(107, '\0');
    LittleEndianReader shortReader(cut);
    EXPECT_FALSE(TDataFormRec::read(shortReader));
    EXPECT_EQ(shortReader.remaining(), 107u);
}

TEST(DataFormRec, EditorsTakeBackOnlyTheirFields) {
    // Every field of answered is made non-zero, unlike a default-constructed record, so a copied
    // field shows its answered value and an untouched one stays at the default, as the AddressSize
    // and HideTdfkn checks rely on.
    TDataFormRec answered;
    answered.HideTdfkn = answered.VertNumeral = answered.ChineseNumeral = answered.Connect = true;
    answered.CorpOmit = answered.PosMark = answered.SendPosMark = 2;
    answered.DefHonor = answered.CorpHonor = answered.PostHonor = answered.SenderHonor =
        ansiFromUtf8("殿");
    answered.AddressSize = answered.NameSize = answered.AdditionSize = 5;
    answered.SendAddressSize = answered.SendNameSize = answered.SendAdditionSize = 5;
    answered.CorpRatio = answered.DptmntRatio = answered.PostRatio = 1;
    answered.CharSpace = answered.SenderJoint = answered.CorpBreak = true;
    answered.NameAlign = answered.SendNameAlign = 3;
    answered.Unused.fill('u');

    const TDataFormRec before;
    // Each flag says whether that editor's take-back copies the group; fields without a flag are
    // expected to be copied for all three editors.
    struct Case {
        DataFormEditor editor;
        bool sendPosMark, honorifics;
        bool additionSize, nameAlign, senderSizes;
    };
    for (const Case& c : {Case{DataFormEditor::AddressLayout, true, true, true, true, true},
                          Case{DataFormEditor::LabelAndCard, false, true, true, true, false},
                          Case{DataFormEditor::MessageDesign, true, false, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        TDataFormRec format = before;
        // takeBackDataForm copies only the formatting fields; the sizes, ratios and alignments
        // stay at their defaults.
        takeBackDataForm(c.editor, answered, format);
        EXPECT_TRUE(format.HideTdfkn && format.VertNumeral && format.ChineseNumeral &&
                    format.Connect);
        EXPECT_EQ(format.CorpOmit, 2);
        EXPECT_EQ(format.PosMark, 2);
        EXPECT_EQ(format.SendPosMark, c.sendPosMark ? 2 : 0);
        EXPECT_EQ(format.DefHonor == answered.DefHonor, c.honorifics);
        EXPECT_EQ(format.SenderHonor == answered.SenderHonor, c.honorifics);
        EXPECT_EQ(format.AddressSize, 0); // the detail fields are the other dialog's
        EXPECT_EQ(format.Unused, before.Unused);

        TDataFormRec detail = before;
        // takeBackLayoutDetail copies the detail fields. With each ratio 1 in answered and 0
        // before, a sum of 3 shows all three ratios were copied.
        takeBackLayoutDetail(c.editor, answered, detail);
        EXPECT_EQ(detail.AddressSize, 5);
        EXPECT_EQ(detail.NameSize, 5);
        EXPECT_EQ(detail.AdditionSize, c.additionSize ? 5 : 0);
        EXPECT_EQ(detail.NameAlign, c.nameAlign ? 3 : 0);
        EXPECT_EQ(detail.SendAddressSize, c.senderSizes ? 5 : 0);
        EXPECT_EQ(detail.SendNameSize, c.senderSizes ? 5 : 0);
        EXPECT_EQ(detail.SendAdditionSize, c.senderSizes ? 5 : 0);
        EXPECT_EQ(detail.SendNameAlign, c.senderSizes ? 3 : 0);
        EXPECT_EQ(detail.CorpRatio + detail.DptmntRatio + detail.PostRatio, 3);
        EXPECT_TRUE(detail.CharSpace && detail.SenderJoint && detail.CorpBreak);
        EXPECT_FALSE(detail.HideTdfkn); // the formatting fields are the other dialog's
        EXPECT_TRUE(detail.DefHonor.empty());
        // Unused is never taken back by either function.
        EXPECT_EQ(detail.Unused, before.Unused);
    }
}
