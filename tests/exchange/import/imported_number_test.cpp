/*
 * Tests run ReadImportedNumber over written values. Each value is first converted from the UTF-8
 * literals here to an AnsiString. The tests compare the digits returned, and one reading folded
 * from the result's flags, against the expected ones. Most cases go through expectReadings, which
 * checks each case as one (given text, digits, reading) triple; the caller-ID test adds the prefix
 * flag. A generated corpus is tallied by WrittenPhoneTally, which names an outcome for each value
 * by family and lists the first misreadings on failure. Other tests bound the time for a very long
 * value, separate empty from wordless values for the Phone, Postal and Plain kinds, and check
 * ConvertImportedPhone's rewriting of old numbers.
 */
#include "exchange/import/imported_number.h"

#include "base/cp932_codec.h"
#include "tests/exchange/import/written_phone_values.h"
#include "tests/support/fixed_clock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The outcomes a case can expect of one read; readingOf maps every ImportedNumber onto exactly one
// of them, so several flags never yield two expectations.
enum class NumberReading { Number, FirstOfMore, Foreign, WrongLength, NoNumber, Empty };

// One expectation for expectReadings: the UTF-8 text given, the digits expected back as plain
// ASCII, and the reading expected.
struct ReadingCase {
    const char* given;
    const char* digits;
    NumberReading reading;
};

// Names a reading for messages; EXPECT_STREQ compares these names rather than enum values so a
// failure prints readable words on both sides. The final return covers a value outside the
// enumerators, which the switch leaves unhandled.
const char* readingName(NumberReading reading) {
    switch (reading) {
    case NumberReading::Number:
        return "number";
    case NumberReading::FirstOfMore:
        return "first number and more";
    case NumberReading::Foreign:
        return "foreign";
    case NumberReading::WrongLength:
        return "no number of Japan";
    case NumberReading::NoNumber:
        return "no number";
    case NumberReading::Empty:
        return "empty";
    }
    return "";
}

// Flags are checked in a fixed order: Foreign, then WrongLength, then NoNumber, then empty digits.
// A result with more than one flag set reads as the first of them. Only when none applies does
// OnlyNumber choose between one number and a first number followed by more. The long-value test
// sets WrongLength and OnlyNumber together, and this reports WrongLength.
NumberReading readingOf(const ImportedNumber& number) {
    if (number.Foreign)
        return NumberReading::Foreign;
    if (number.WrongLength)
        return NumberReading::WrongLength;
    if (number.NoNumber)
        return NumberReading::NoNumber;
    if (number.Digits.empty())
        return NumberReading::Empty;
    return number.OnlyNumber ? NumberReading::Number : NumberReading::FirstOfMore;
}

// Reads each case as the given kind and checks its digits and reading; SCOPED_TRACE tags any
// failure with the given text, since all cases share one test body.
void expectReadings(ImportNumberKind kind, std::initializer_list<ReadingCase> cases) {
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.given);
        // The literals in this file are UTF-8 while ReadImportedNumber takes an AnsiString, so
        // each is converted first; full-width characters such as ＃, ０ and the ideographic space
        // reach the reader in that encoding.
        const ImportedNumber number = ReadImportedNumber(ansiFromUtf8(c.given), kind);
        // Digits is compared through bytes(), so expected digits are plain strings; refused and
        // wordless values expect the empty string.
        EXPECT_EQ(number.Digits.bytes(), c.digits);
        EXPECT_STREQ(readingName(readingOf(number)), readingName(c.reading));
    }
}

} // namespace

// A caller-ID prefix before a number with its area code is dropped and told; where no such
// number follows, its digits are read as they stand. A # code and the digits of a word give no
// number; a whole number beside a word is read.
TEST(ImportedNumber, CallerIdPrefixesCodesAndDigitsOfWordsAreReadAsWhatTheyAre) {
    // Widens ReadingCase with the expected CallerIdPrefix, which only this test checks. The rows
    // show the prefix is taken only when a whole number with its area code follows:
    // "184-03-1234-5678" gives 0312345678 with the flag set, while "1841234" keeps all seven
    // digits and no flag.
    const struct Case {
        const char* given;
        const char* digits;
        NumberReading reading;
        bool prefix;
    } cases[] = {
        {"184-03-1234-5678", "0312345678", NumberReading::Number, true},
        {"(184)03-1234-5678", "0312345678", NumberReading::Number, true},
        {"184 090-1234-5678", "09012345678", NumberReading::Number, true},
        {"186 0120-123-456", "0120123456", NumberReading::Number, true},
        {"1840312345678", "0312345678", NumberReading::Number, true},
        {"184061234567", "061234567", NumberReading::Number, true},
        {"184-03-1234-5678 内線12", "0312345678", NumberReading::FirstOfMore, true},
        {"184-03-1234-56789", "", NumberReading::WrongLength, true},
        {"184 010-1-212-555-0100", "", NumberReading::Foreign, true},
        {"184", "184", NumberReading::Number, false},
        {"1841234", "1841234", NumberReading::Number, false},
        {"18401234", "18401234", NumberReading::Number, false},
        {"184-1234", "1841234", NumberReading::Number, false},
        {"1-860-555-0100", "", NumberReading::Foreign, false},
        {"#8000", "", NumberReading::NoNumber, false},
        {"＃７１１９", "", NumberReading::NoNumber, false},
        {"# 9110", "", NumberReading::NoNumber, false},
        {"2号館", "", NumberReading::NoNumber, false},
        {"3F", "", NumberReading::NoNumber, false},
        {"内線12", "", NumberReading::NoNumber, false},
        {"TEL03-1234-5678", "0312345678", NumberReading::FirstOfMore, false},
        {"03-1234-5678内線12", "0312345678", NumberReading::FirstOfMore, false},
        {"110番", "110", NumberReading::FirstOfMore, false},
        {"03-1234-5678 #12", "0312345678", NumberReading::FirstOfMore, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const ImportedNumber number =
            ReadImportedNumber(ansiFromUtf8(c.given), ImportNumberKind::Phone);
        EXPECT_EQ(number.Digits.bytes(), c.digits);
        EXPECT_STREQ(readingName(readingOf(number)), readingName(c.reading));
        // The prefix flag is expected even on refused values: "184-03-1234-56789" has the prefix
        // flagged while the rest reads as WrongLength with empty digits.
        EXPECT_EQ(number.CallerIdPrefix, c.prefix);
    }
}

// Blanks stand between the groups of one number until the digits before one are a whole
// number of Japan; then what follows is a second number or an extension.
TEST(ImportedNumber, BlanksJoinTheGroupsOfOneNumberAndPartASecondOne) {
    // Hyphens, parentheses, blanks, full-width digits and ideographic spaces are all expected to
    // give the same digits. The FirstOfMore rows show where reading stops: after "03 1234 5678"
    // ten digits make a whole number, so the trailing " 12" is not joined and the digits stay
    // 0312345678.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"03-1234-5678", "0312345678", NumberReading::Number},
                       {"(03)1234-5678", "0312345678", NumberReading::Number},
                       {"０３－１２３４－５６７８", "0312345678", NumberReading::Number},
                       {"03 1234 5678", "0312345678", NumberReading::Number},
                       {"090 1234 5678", "09012345678", NumberReading::Number},
                       {"０９０　１２３４　５６７８", "09012345678", NumberReading::Number},
                       {"0120 123 456", "0120123456", NumberReading::Number},
                       {"0570-000-000", "0570000000", NumberReading::Number},
                       {"0800 123 4567", "08001234567", NumberReading::Number},
                       {"050 1234 5678", "05012345678", NumberReading::Number},
                       {"06 123 4567", "061234567", NumberReading::Number},
                       {"010 123 4567", "0101234567", NumberReading::Number},
                       {"110", "110", NumberReading::Number},
                       {"117", "117", NumberReading::Number},
                       {"1234 5678", "12345678", NumberReading::Number},
                       {"123 4567", "1234567", NumberReading::Number},
                       {"03-1234-5678 1", "0312345678", NumberReading::FirstOfMore},
                       {"03-1234-5678 03-1234-5679", "0312345678", NumberReading::FirstOfMore},
                       {"03 1234 5678 12", "0312345678", NumberReading::FirstOfMore},
                       {"０３－１２３４－５６７８　０３－１２３４－５６７９", "0312345678",
                        NumberReading::FirstOfMore},
                       {"090 1234 5678 090 8765 4321", "09012345678", NumberReading::FirstOfMore},
                       {"0120 123 456 789", "0120123456", NumberReading::FirstOfMore},
                       {"03-1234-5678/03-1234-5679", "0312345678", NumberReading::FirstOfMore},
                       {"03-1234-5678 内線12", "0312345678", NumberReading::FirstOfMore},
                       {"#7119", "", NumberReading::NoNumber},
                   });
    // Digits past any number of Japan with its prefix make none, whatever follows them.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"0312345678901234567890123 4", "", NumberReading::WrongLength},
                       {"0081 0312345678901234567890 4", "", NumberReading::WrongLength},
                   });
}

// A number of the old numbering, or one without its area code, ends at a separator as today's
// numbers do: an extension or a second number after it never joins it into another number.
// A call abroad whose digits begin as such a number does goes on.
TEST(ImportedNumber, OldAndLocalNumbersEndBeforeAnExtensionOrASecondNumber) {
    // Nine-digit old area numbers such as 06-123-4567 and local numbers such as 1234-5678 each
    // stop at their separator. A hyphen or a parenthesis counts as a separator just as a blank
    // does, so "06-123-4567-1" still gives 061234567. The "+81 6 123 4567 1" row shows the same
    // stop after a country code.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"06-123-4567 1", "061234567", NumberReading::FirstOfMore},
                       {"06-123-4567-1", "061234567", NumberReading::FirstOfMore},
                       {"080-123-4567 1", "0801234567", NumberReading::FirstOfMore},
                       {"050-123-4567 1", "0501234567", NumberReading::FirstOfMore},
                       {"020-123-4567 1", "0201234567", NumberReading::FirstOfMore},
                       {"080-123-4567 03-1234-5678", "0801234567", NumberReading::FirstOfMore},
                       {"050-123-4567 050-123-4568", "0501234567", NumberReading::FirstOfMore},
                       {"010-123-4567 1", "0101234567", NumberReading::FirstOfMore},
                       {"010-123-4567(03-1234-5678)", "0101234567", NumberReading::FirstOfMore},
                       {"+81 6 123 4567 1", "061234567", NumberReading::FirstOfMore},
                       {"1234-5678 1", "12345678", NumberReading::FirstOfMore},
                       {"1234-5678 1234-5679", "12345678", NumberReading::FirstOfMore},
                       {"2-3456 2-3457", "23456", NumberReading::FirstOfMore},
                       {"110 119", "110", NumberReading::FirstOfMore},
                       {"(03)1234-5678 (03)1234-5679", "0312345678", NumberReading::FirstOfMore},
                       {"03-1234-5678 - 03-1234-5679", "0312345678", NumberReading::FirstOfMore},
                       {"03-1234-5678(03-1234-5679)", "0312345678", NumberReading::FirstOfMore},
                       {"03-1234-5678-1", "0312345678", NumberReading::FirstOfMore},
                       {"0120-123-456-7", "0120123456", NumberReading::FirstOfMore},
                       {"090-1234-5678-0", "09012345678", NumberReading::FirstOfMore},
                   });
    // Where the digits of a call abroad may go on across the separator, as the groups of one
    // number do, they are read on.
    expectReadings(ImportNumberKind::Phone, {
                                                {"123 4567", "1234567", NumberReading::Number},
                                                {"117 1234", "1171234", NumberReading::Number},
                                                {"010-852-1234-5678", "", NumberReading::Foreign},
                                                {"010-7-495-123-45-67", "", NumberReading::Foreign},
                                                {"7 495 123-45-67", "", NumberReading::Foreign},
                                                {"852 1234 5678", "", NumberReading::Foreign},
                                                {"86 10 1234 5678", "", NumberReading::Foreign},
                                                {"0049 30 123 456", "", NumberReading::Foreign},
                                                {"0033 1 23 45 67 89", "", NumberReading::Foreign},
                                            });
}

// Digits more than any number of Japan that begins as they do has dial someone else, or no one:
// they are no number the book can dial. Fewer are part of a number, kept as written.
TEST(ImportedNumber, DigitsOfNoNumberOfJapanAreToldApart) {
    // WrongLength is expected both for digits that begin with no prefix of Japan, such as
    // 212-555-0199, and for a domestic number one digit too long, such as 03-1234-56789. A
    // trailing extension does not change that, as the 090 row with 内線1 shows. Refused rows always
    // expect empty digits.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"212-555-0199", "", NumberReading::WrongLength},
                       {"49 30 123456", "", NumberReading::WrongLength},
                       {"90-1234-5678", "", NumberReading::WrongLength},
                       {"65 6123 4567", "", NumberReading::WrongLength},
                       {"123456789", "", NumberReading::WrongLength},
                       {"03-1234-56789", "", NumberReading::WrongLength},
                       {"031234567812", "", NumberReading::WrongLength},
                       {"0120 123 4567", "", NumberReading::WrongLength},
                       {"090-1234-56789 内線1", "", NumberReading::WrongLength},
                       {"+81 3 1234 56789", "", NumberReading::WrongLength},
                       {"+81 10 1234 5678", "", NumberReading::WrongLength},
                       {"0000 0000 0000", "", NumberReading::WrongLength},
                       {"03-1234", "031234", NumberReading::Number},
                       {"1234", "1234", NumberReading::Number},
                   });
}

// From Japan, 00 and two digits is a carrier's code, before the carrier's own numbers: 00 dials
// abroad only where the digits are more than any number of Japan has.
TEST(ImportedNumber, CarriersNumbersAreKeptAsWritten) {
    // "0088-21-2000 03-1234-5678" is the row that turns: read on across the blank, the carrier's
    // digits and the ten after them exceed any number of Japan, so the whole is expected Foreign
    // instead of a first number. The 0081 row, by contrast, gives the domestic 061234567.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"0077-7-111", "00777111", NumberReading::Number},
                       {"0088-21-2000", "0088212000", NumberReading::Number},
                       {"００７７－７７７", "0077777", NumberReading::Number},
                       {"0077-7-111 1", "00777111", NumberReading::FirstOfMore},
                       {"0088-21-2000 1", "0088212000", NumberReading::FirstOfMore},
                       {"0088-21-2000 03-1234-5678", "", NumberReading::Foreign},
                       {"0088-21-2000 内線12", "0088212000", NumberReading::FirstOfMore},
                       {"0081-6-123-4567", "061234567", NumberReading::Number},
                       {"0044 20 7946 0000", "", NumberReading::Foreign},
                   });
}

// How the generated values of every number, form and tail were read against how they are meant,
// by family.
struct WrittenPhoneTally {
    // Counts per generator family, then per outcome name; both levels are std::map, so text()
    // prints families and outcomes in sorted, stable order.
    std::map<std::string, std::map<std::string, int>> ByFamily;
    // Every misreading is counted here, including those past the ones kept in Misread.
    int MisreadCount = 0;
    // At most 40 entries, each giving the value, the digits read, the reading's name and whether a
    // prefix was found.
    std::vector<std::string> Misread; // the first of them

    // Names the outcome of one value and counts it under its family. "as meant" and "told" are the
    // only outcomes taken as correct; any other adds to MisreadCount.
    void take(const written_phones::WrittenPhone& phone, const ImportedNumber& number) {
        const std::string outcome = outcomeOf(phone, number);
        ++ByFamily[phone.Family][outcome];
        if (outcome == "as meant" || outcome == "told")
            return;
        // Only the first 40 misreadings are kept, so the failure message stays bounded while
        // MisreadCount still gives the full number.
        if (++MisreadCount <= 40)
            Misread.push_back(phone.Value + " -> " + number.Digits.bytes() + " (" +
                              readingName(readingOf(number)) +
                              (number.CallerIdPrefix ? ", after a prefix" : "") + ")");
    }
    // Renders one line per family, with each outcome and its count, then the kept misreadings
    // indented below; it serves as the corpus test's failure message.
    std::string text() const {
        std::ostringstream out;
        for (const auto& [family, outcomes] : ByFamily) {
            out << family << ":";
            for (const auto& [outcome, count] : outcomes)
                out << " " << outcome << " " << count << ";";
            out << "\n";
        }
        for (const std::string& value : Misread)
            out << "  " << value << "\n";
        return out.str();
    }

private:
    // Compares the reading against phone.Expected and returns "as meant" or "told" on a match. On
    // a mismatch, it names what the reader actually did instead.
    static std::string outcomeOf(const written_phones::WrittenPhone& phone,
                                 const ImportedNumber& number) {
        using written_phones::Reading;
        const NumberReading reading = readingOf(number);
        // Foreign and WrongLength both mean the value was refused, so nothing was stored for it.
        const bool refused =
            reading == NumberReading::Foreign || reading == NumberReading::WrongLength;
        // A first number is right only when both its digits and its caller-ID prefix flag match
        // what the generator recorded.
        const bool rightFirst =
            number.Digits.bytes() == phone.Digits && number.CallerIdPrefix == phone.CallerIdPrefix;
        switch (phone.Expected) {
        case Reading::Number:
            if (reading == NumberReading::Number && rightFirst)
                return "as meant";
            break;
        case Reading::FirstOfMore:
            if (reading == NumberReading::FirstOfMore && rightFirst)
                return "as meant";
            break;
        case Reading::Foreign:
            if (reading == NumberReading::Foreign)
                return "as meant";
            break;
        case Reading::WrongLength:
            if (reading == NumberReading::WrongLength)
                return "as meant";
            break;
        case Reading::NoNumber:
            if (reading == NumberReading::NoNumber)
                return "as meant";
            break;
        // A Told value passes when refused, or when read as the right first number with
        // FirstOfMore. A plain Number reading of it fails, because the rest would go unnoted.
        case Reading::Told:
            if (refused || (reading == NumberReading::FirstOfMore && rightFirst))
                return "told";
            break;
        }
        // Mismatches are named by what happened: refused, no digits, or digits stored with or
        // without the FirstOfMore note, each split by whether the digits were right. For example,
        // a value meant as Number but read as FirstOfMore with the right digits gives "stored with
        // a needless note".
        if (refused)
            return "stored nowhere";
        if (number.Digits.empty())
            return "read as no number";
        if (reading == NumberReading::Number)
            return rightFirst ? "stored, the rest not told" : "stored other digits unseen";
        return rightFirst ? "stored with a needless note" : "stored other digits, told";
    }
};

// Measured both ways over the whole space of written telephone values: every number of Japan of
// both numberings in every written form, alone and before an extension or a second number, with
// calls abroad and digits of no number of Japan beside them.
TEST(ImportedNumber, EveryWrittenFormOfEveryNumberIsReadAsMeant) {
    // The generator supplies each value with its family, expected reading, first digits and prefix
    // flag, which outcomeOf compares against.
    const std::vector<written_phones::WrittenPhone> phones =
        written_phones::GenerateWrittenPhones();
    // The lower bound keeps an empty or shrunken corpus from passing with no misreads.
    ASSERT_GT(phones.size(), 2000u);
    WrittenPhoneTally tally;
    for (const written_phones::WrittenPhone& phone : phones)
        tally.take(phone, ReadImportedNumber(ansiFromUtf8(phone.Value), ImportNumberKind::Phone));
    // The tally text is streamed into the message, so per-family counts and the first misreadings
    // appear only when the count is not zero.
    EXPECT_EQ(tally.MisreadCount, 0) << tally.text();
}

// A damaged value of many one-digit groups is read once, not again at each of its blanks: a
// line may hold megabytes of it.
TEST(ImportedNumber, AValueOfManyGroupsIsReadInTimeOfItsLength) {
    // 200000 groups of "0 " make a 400000-byte value. A reader that began again at each blank
    // would do work on the order of the square of that length, which the two-second bound catches.
    constexpr int Groups = 200000;
    std::string value;
    for (int group = 0; group < Groups; ++group)
        value += "0 ";
    const auto start = std::chrono::steady_clock::now();
    const ImportedNumber number =
        ReadImportedNumber(AnsiString::fromBytes(value), ImportNumberKind::Phone);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(number.WrongLength) << "more digits than any number of Japan";
    // OnlyNumber is expected true alongside WrongLength, which readingOf would hide behind
    // WrongLength, so the flag is checked directly.
    EXPECT_TRUE(number.OnlyNumber);
}

// A number dialled abroad is read from its country code: Japan's is the domestic 0, any other
// is another country's number, whichever prefix stands before it.
TEST(ImportedNumber, NumbersDialledAbroadAreReadFromTheirCountryCode) {
    // Prefixes such as +, 0081, 010, 001-010 and 0033-010 before 81 all give the domestic form
    // with its leading 0. "+81 (0)3" shows that a written trunk 0 is not doubled. A bare leading
    // 81 also reads as Japan's code, while "010-1234-5678" reads as another country's number.
    expectReadings(ImportNumberKind::Phone,
                   {
                       {"+81 3-1234-5678", "0312345678", NumberReading::Number},
                       {"+81 (0)3 1234 5678", "0312345678", NumberReading::Number},
                       {"+81 90 1234 5678", "09012345678", NumberReading::Number},
                       {"＋８１－３－１２３４－５６７８", "0312345678", NumberReading::Number},
                       {"0081-3-1234-5678", "0312345678", NumberReading::Number},
                       {"010-81-3-1234-5678", "0312345678", NumberReading::Number},
                       {"001-010-81-3-1234-5678", "0312345678", NumberReading::Number},
                       {"0033-010-81-90-1234-5678", "09012345678", NumberReading::Number},
                       {"001-81-3-1234-5678", "0312345678", NumberReading::Number},
                       {"81-3-1234-5678", "0312345678", NumberReading::Number},
                       {"81 90 1234 5678", "09012345678", NumberReading::Number},
                       {"+81 3 1234 5678 1", "0312345678", NumberReading::FirstOfMore},
                       {"81 3 1234 5678 1", "0312345678", NumberReading::FirstOfMore},
                       {"+1-212-555-0100", "", NumberReading::Foreign},
                       {"010-1-212-555-0100", "", NumberReading::Foreign},
                       {"010 1 212 555 0100", "", NumberReading::Foreign},
                       {"010-1234-5678", "", NumberReading::Foreign},
                       {"0044 20 7946 0000", "", NumberReading::Foreign},
                       {"001-010-44-20-7946-0000", "", NumberReading::Foreign},
                       {"0041-010-1-212-555-0100", "", NumberReading::Foreign},
                       {"009130-010-44-20-7946-0000", "", NumberReading::Foreign},
                       {"001-44-20-7946-0000", "", NumberReading::Foreign},
                       {"1-212-555-0100", "", NumberReading::Foreign},
                       {"44 20 7946 0000", "", NumberReading::Foreign},
                   });
}

// Only an empty value clears a field; a value without a number is no empty one.
TEST(ImportedNumber, AValueWithoutANumberIsNoEmptyValue) {
    // Blank values, whether ASCII spaces or an ideographic space, read as Empty. Other text
    // without a number, including a lone "+" or "+81", reads as NoNumber.
    expectReadings(ImportNumberKind::Phone, {
                                                {"同上", "", NumberReading::NoNumber},
                                                {"不明", "", NumberReading::NoNumber},
                                                {"内線のみ", "", NumberReading::NoNumber},
                                                {"-", "", NumberReading::NoNumber},
                                                {"()", "", NumberReading::NoNumber},
                                                {"+", "", NumberReading::NoNumber},
                                                {"+81", "", NumberReading::NoNumber},
                                                {"+81 内線のみ", "", NumberReading::NoNumber},
                                                {"", "", NumberReading::Empty},
                                                {"  ", "", NumberReading::Empty},
                                                {"　", "", NumberReading::Empty},
                                            });
    // For Postal, the 〒 mark is passed over and the seven digits are joined across the hyphen or
    // blank; 〒 alone reads as NoNumber.
    expectReadings(ImportNumberKind::Postal, {
                                                 {"〒123-4567", "1234567", NumberReading::Number},
                                                 {"123 4567", "1234567", NumberReading::Number},
                                                 {"〒", "", NumberReading::NoNumber},
                                                 {"不明", "", NumberReading::NoNumber},
                                                 {"", "", NumberReading::Empty},
                                             });
    // Plain joins all groups, twelve digits here, a length that no Phone row accepts as a single
    // number.
    expectReadings(ImportNumberKind::Plain,
                   {
                       {"1234 5678 9012", "123456789012", NumberReading::Number},
                       {"不明", "", NumberReading::NoNumber},
                   });
}

// The numbering conversion rewrites the old numbers it names, and no other.
TEST(ImportedNumber, PhonesComeInTheCurrentNumberingOnlyWhereTheyAreOldNumbers) {
    // Holds the test's clock at one fixed moment for every case below.
    const FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    struct Case {
        const char* given;
        const char* digits;
    };
    // Old numbers are rewritten: 010-123-4567 becomes 09011234567, and 06-123-4567 becomes
    // 0661234567, also when written after +81. Short values such as 06123 and today's ten- and
    // eleven-digit numbers come back with their digits as written.
    const Case cases[] = {
        {"010-123-4567", "09011234567"},
        {"06-123-4567", "0661234567"},
        {"0720-12-3456", "0728123456"},
        {"+81 6 123 4567", "0661234567"},
        {"06123", "06123"},
        {"0101234", "0101234"},
        {"06-1234-5678", "0612345678"},
        {"090 1234 5678", "09012345678"},
    };
    // The streamed c.given names the failing case, as SCOPED_TRACE does in the other tests.
    for (const Case& c : cases)
        EXPECT_EQ(ConvertImportedPhone(ansiFromUtf8(c.given)).Digits.bytes(), c.digits) << c.given;
}
