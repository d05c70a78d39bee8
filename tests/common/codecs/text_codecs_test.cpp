#include "base/cp932_codec.h"
#include "common/codecs/aes.h"
#include "common/codecs/text_codecs.h"

#include "tests/support/sample_text.h"
#include <gtest/gtest.h>

namespace {

const AnsiString FieldKey = ansiBytes("q7vm2kx9rt4wp8hd");

// Computed with another AES implementation under the key above.
constexpr std::string_view MyNumberStored = "0CE851D0F4B14AF54C5453867C9C433C7E";
constexpr std::string_view MemoStored = "088B8450D4335B27AAF6832DA51147D90E";

template <typename Error> void expectThrows(const AnsiString& stored, const AnsiString& key) {
    EXPECT_THROW(DecryptText(stored, key), Error) << stored.bytes();
}

} // namespace

TEST(TextCodecs, HexEncodesAndDecodesBytes) {
    EXPECT_EQ(HexEncodeBytes(ansiBytes("abc")), ansiBytes("616263"));
    EXPECT_EQ(HexEncodeBytes(ansiBytes(std::string_view("\x00\xff\x0c", 3))), ansiBytes("00FF0C"));
    EXPECT_EQ(HexEncodeBytes({}), AnsiString());

    EXPECT_EQ(HexDecodeBytes(ansiBytes("616263")), ansiBytes("abc"));
    EXPECT_EQ(HexDecodeBytes(ansiBytes("6")), ansiBytes("\x06"));
    EXPECT_EQ(HexDecodeBytes(ansiBytes("4a4B6")), ansiBytes("JK\x06"));
    EXPECT_EQ(HexDecodeBytes({}), AnsiString());
}

TEST(TextCodecs, HexDecodeRejectsNonHexPairs) {
    for (const char* text : {"6G", "G", "61 62", "-1", "0x", "\x82\xa0"})
        EXPECT_THROW(HexDecodeBytes(ansiBytes(text)), EConvertError) << text;
}

TEST(TextCodecs, WideTextCarriesEveryUtf16Unit) {
    EXPECT_EQ(EncodeWideText(QString::fromUtf8("亜")), ansiBytes("@4E9C"));
    EXPECT_EQ(EncodeWideText(QStringLiteral("ab")), ansiBytes("@0061@0062"));
    EXPECT_EQ(EncodeWideText({}), AnsiString());
    // A character outside CP932 and one outside the basic plane (two units) survive.
    const QString wide = QString::fromUtf8("髙橋𠮷野 ☃");
    EXPECT_EQ(DecodeWideText(EncodeWideText(wide)), wide);
    EXPECT_EQ(EncodeWideText(QString::fromUtf8("𠮷")), ansiBytes("@D842@DFB7"));
}

TEST(TextCodecs, DecodeWideTextReadsStoredForms) {
    const struct {
        const char* stored;
        const char* utf8;
    } cases[] = {
        {"", ""},
        {"@0061@0062", "ab"},
        {"@4e9c", "亜"},
        {"abc", "abc"},       // plain text stored before the wide form existed
        {"@0061x0062", "ab"}, // later "@" are not checked
        {"@0061@00", "a"},    // a trailing incomplete group is ignored
        {"@", ""},
        {"\x93\x8c\x8b\x9e", "東京"}, // plain CP932 text
    };
    for (const auto& [stored, utf8] : cases)
        EXPECT_EQ(DecodeWideText(ansiBytes(stored)), QString::fromUtf8(utf8)) << stored;
    for (const char* stored : {"@00G1", "@0061@ 062", "@-001"})
        EXPECT_THROW(DecodeWideText(ansiBytes(stored)), EConvertError) << stored;
}

TEST(TextCodecs, EncryptTextMatchesAnIndependentAesAndDecryptsBack) {
    const struct {
        AnsiString plain;
        std::string_view stored;
    } cases[] = {
        {ansiBytes("123456789012"), MyNumberStored},
        {ansiFromUtf8("保護メモ"), MemoStored},
    };
    for (const auto& [plain, stored] : cases) {
        EXPECT_EQ(EncryptText(plain, FieldKey), ansiBytes(stored));
        EXPECT_EQ(DecryptText(ansiBytes(stored), FieldKey), plain);
    }
}

TEST(TextCodecs, ProtectedValueLengthFollowsTheTextLength) {
    // 2 + 32 * ceil(n / 16) characters, the first two the byte length mod 256.
    const struct {
        std::size_t bytes;
        std::size_t storedLength;
        const char* lengthByte;
    } cases[] = {{1, 34, "01"},   {12, 34, "0C"},   {16, 34, "10"},  {17, 66, "11"},
                 {64, 130, "40"}, {255, 514, "FF"}, {256, 514, "00"}};
    for (const auto& [bytes, storedLength, lengthByte] : cases) {
        const AnsiString text = ansiBytes(std::string(bytes, '7'));
        const AnsiString stored = EncryptText(text, FieldKey);
        EXPECT_EQ(stored.size(), storedLength) << bytes;
        EXPECT_EQ(stored.mid(0, 2), ansiBytes(lengthByte)) << bytes;
        if (bytes < 256)
            EXPECT_EQ(DecryptText(stored, FieldKey), text) << bytes;
        else
            expectThrows<EAbort>(stored, FieldKey); // stored, but never readable
    }
}

TEST(TextCodecs, EncryptTextOfBlankTextIsEmpty) {
    for (const char* text : {"", " ", "   ", "\t\r\n", "\x01 \x1f"})
        EXPECT_EQ(EncryptText(ansiBytes(text), FieldKey), AnsiString()) << text;
}

TEST(TextCodecs, DecryptTextOfEmptyOrBlankValueIsEmpty) {
    for (const char* stored : {"", "  ", "\r\n"})
        EXPECT_EQ(DecryptText(ansiBytes(stored), FieldKey), AnsiString()) << stored;
}

TEST(TextCodecs, DecryptTextGivesBackBlanksAtEitherEnd) {
    // Outer blanks and control characters were lost on reading once: such a value was stored
    // but could never be read again.
    for (const char* text : {" 123", "123 ", "123\t", " memo line ", "\x01x", "  \x82\xa0 "}) {
        const AnsiString stored = EncryptText(ansiBytes(text), FieldKey);
        EXPECT_EQ(DecryptText(stored, FieldKey), ansiBytes(text)) << text;
        expectThrows<EAbort>(stored, ansiBytes("another key text"));
    }
    // A whole block of text has no padding to check.
    const AnsiString sixteen = ansiBytes("0123456789abcde ");
    EXPECT_EQ(DecryptText(EncryptText(sixteen, FieldKey), FieldKey), sixteen);
}

TEST(TextCodecs, DecryptTextAbortsSilentlyOnWrongKeyOrLength) {
    expectThrows<EAbort>(ansiBytes(MyNumberStored), ansiBytes("another key text"));
    expectThrows<EAbort>(ansiBytes(MemoStored), ansiBytes("another key text"));
    // Length bytes that disagree with the data: one pointing into the zero padding, one
    // cutting the text short, one past the blocks.
    for (const char* lengthByte : {"0D", "10", "0B", "01", "11", "FF"}) {
        std::string wrongLength(MyNumberStored);
        wrongLength.replace(0, 2, lengthByte);
        expectThrows<EAbort>(ansiBytes(wrongLength), FieldKey);
    }
    // A damaged block.
    std::string damaged(MyNumberStored);
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    expectThrows<EAbort>(ansiBytes(damaged), FieldKey);
    // One digit lost at the end: the lone digit is read as a byte, the block deciphers to
    // noise.
    expectThrows<EAbort>(ansiBytes(MyNumberStored.substr(0, 33)), FieldKey);
}

TEST(TextCodecs, DecryptTextReportsBrokenValues) {
    // A length byte alone (the cipher then takes the whole one-byte value), or a ciphertext
    // that is not whole blocks.
    for (std::string_view stored :
         {std::string_view("0C"), std::string_view("00"), MyNumberStored.substr(0, 32),
          MyNumberStored.substr(0, 31), std::string_view("0C00")}) {
        try {
            DecryptText(ansiBytes(stored), FieldKey);
            ADD_FAILURE() << stored;
        } catch (const EAESError& error) {
            EXPECT_EQ(error.message(), "Invalid buffer size for decryption");
        }
    }
    // Text that is not hexadecimal, including blanks inside or around the digits.
    expectThrows<EConvertError>(ansiBytes("ZZ"), FieldKey);
    expectThrows<EConvertError>(ansiBytes(" 0CE851D0F4B14AF54C5453867C9C433C7E"), FieldKey);
    expectThrows<EConvertError>(ansiBytes("0CE851D0F4B14AF5 C5453867C9C433C7E"), FieldKey);
}

TEST(TextCodecs, KeyTextUsesItsFirstSixteenBytesZeroPadded) {
    const AnsiString text = ansiBytes("4501234567890");
    EXPECT_EQ(EncryptText(text, ansiBytes("q7vm2kx9rt4wp8hd and more")),
              EncryptText(text, FieldKey));
    EXPECT_EQ(EncryptText(text, ansiBytes("short")),
              EncryptText(text, ansiBytes(std::string_view("short\0\0\0\0\0\0\0\0\0\0\0", 16))));
}

TEST(TextCodecs, ScrambleSwapsNibblesAndComplements) {
    EXPECT_EQ(ScrambleBytes(ansiBytes("\x0c")), ansiBytes("\x3f"));
    EXPECT_EQ(UnscrambleBytes(ansiBytes("\x3f")), ansiBytes("\x0c"));
    EXPECT_EQ(ScrambleBytes(ansiBytes("\x12\xf0")), ansiBytes("\xde\xf0"));
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    EXPECT_EQ(UnscrambleBytes(ScrambleBytes(ansiBytes(every))), ansiBytes(every));
}

namespace {

// "Ab1" as the administrator tool stores it: "Ａ", "ｂ", "１" and filler characters, each
// group its trail byte first, groups 0-7 at every eighth digit and 8-15 four digits on.
constexpr std::string_view StoredAb1 =
    "60827C818282968150825E817B817B817C817C81968196815E815E817B817B81";

} // namespace

TEST(TextCodecs, DecodeStoredPasswordReadsTheAdministratorToolsForm) {
    const struct {
        std::string_view stored;
        const char* utf8;
    } cases[] = {
        {StoredAb1, "Ab1"},
        // Lower-case digits; "パ" in group 3 and "９" in group 12 between fillers: voiced
        // kana are narrowed into two characters.
        {"9681968196819681968196817083968196815882968196819681968196819681", "ﾊﾟ9"},
        {"60827c818282968150825e817b817b817c817c81968196815e815e817b817b81", "Ab1"},
    };
    for (const auto& [stored, utf8] : cases) {
        const StartupPassword password = DecodeStoredPassword(ansiBytes(stored));
        EXPECT_TRUE(password.isRequired()) << stored;
        EXPECT_TRUE(password.matches(ansiFromUtf8(utf8))) << stored;
    }
    const StartupPassword ab1 = DecodeStoredPassword(ansiBytes(StoredAb1));
    for (const char* typed : {"", "ab1", "Ab1 ", " Ab1", "Ab", "Ａｂ１"})
        EXPECT_FALSE(ab1.matches(ansiFromUtf8(typed))) << typed;
}

TEST(TextCodecs, DecodeStoredPasswordWithoutPasswordAsksForNone) {
    // An empty value, and a well-formed value of filler characters only.
    for (std::string_view stored :
         {std::string_view(),
          std::string_view("9681968196819681968196819681968196819681968196819681"
                           "968196819681")})
        EXPECT_EQ(DecodeStoredPassword(ansiBytes(stored)), StartupPassword::none()) << stored;
}

TEST(TextCodecs, DamagedStoredPasswordMatchesNoInput) {
    const std::string wellFormed(StoredAb1);
    const std::string damaged[] = {
        "A", // too short for a group
        "ABC",
        "  ",
        "6082",                     // one group
        "6082608",                  // one group and a part of one
        wellFormed.substr(0, 63),   // one digit lost
        wellFormed + "0",           // one digit too many
        "G" + wellFormed.substr(1), // not a digit
        " " + wellFormed.substr(1), // a blank
        std::string(64, ' '),
    };
    for (const std::string& stored : damaged) {
        const StartupPassword password = DecodeStoredPassword(ansiBytes(stored));
        EXPECT_EQ(password, StartupPassword::unmatchable()) << stored;
        EXPECT_TRUE(password.isRequired()) << stored;
        for (const char* typed : {"", "Ab1", "ABC"})
            EXPECT_FALSE(password.matches(ansiBytes(typed))) << stored;
    }
}

TEST(TextCodecs, EncodeStoredPasswordRoundTripsWhatItCanCarry) {
    for (const char* utf8 : {"Ab1", "0123456789abcdef", "a b", "\\~@", "ｱｶﾞ", "漢字", "￥"}) {
        const AnsiString password = ansiFromUtf8(utf8);
        const std::optional<AnsiString> stored = EncodeStoredPassword(password);
        ASSERT_TRUE(stored.has_value()) << utf8;
        EXPECT_EQ(DecodeStoredPassword(*stored), StartupPassword::text(password)) << utf8;
    }
    EXPECT_EQ(EncodeStoredPassword(ansiBytes("Ab1")), ansiBytes(StoredAb1));
    for (const char* utf8 : {"", "0123456789abcdefg", "a+b", "x/", "パ", "\x01"})
        EXPECT_FALSE(EncodeStoredPassword(ansiFromUtf8(utf8)).has_value()) << utf8;
}
