/*
 * Checks the window-free rules behind the record editor: how stored postal codes, publication
 * months and time stamps are shown, and how notes convert between shown text and stored lines or
 * CRLF bytes. It also covers how a phone-book listing record becomes form values, and how
 * copy-item settings and clipboard text are read and written. Further checks cover My Number
 * status, which links may be opened, refusals of typed codes and phone numbers, and the record
 * limit. Listings start from sampleListing and are altered field by field in each test. The
 * fixed-width char fields are filled with memcpy, so a text ends at a NUL only when it is shorter
 * than its field and the rest was zero.
 */
#include "shell/recordeditor/data_inquiry_rules.h"

#include "base/cp932_codec.h"

#include "quarni17.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

#include "tests/support/test_environment.h"

namespace {

// Copies at most N bytes and adds no terminator; shorter text relies on the field already being
// zero. A string_view made from a literal leaves out the literal's own NUL, so embedded bytes up
// to the end are copied.
template <std::size_t N> void putBytes(char (&field)[N], std::string_view bytes) {
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

// Converts the text with the CP932 codec first, so width counts bytes of the converted text, not
// characters; a two-byte kanji takes two of them.
void putText(char* field, std::size_t width, const QString& text) {
    const AnsiString ansi = toAnsi(text);
    std::memcpy(field, ansi.data(), std::min(ansi.size(), width));
}

// Value-initialised, so every field not set below is zero and every text put into it ends at a
// NUL.
TListingDetail sampleListing() {
    TListingDetail detail{};
    putBytes(detail.Number, "03-1234-5678");
    detail.Division = 0;
    putBytes(detail.PostalCode, "1000001");
    putText(detail.Name, sizeof detail.Name, "山田　太郎");
    putBytes(detail.Reading, "\xD4\xCF\xC0\xDE \xC0\xDB\xB3"); // ﾔﾏﾀﾞ ﾀﾛｳ
    putText(detail.PrefectureName, sizeof detail.PrefectureName, "東京都");
    putText(detail.CityName, sizeof detail.CityName, "千代田区");
    putText(detail.TownName, sizeof detail.TownName, "千代田");
    putText(detail.AzaName, sizeof detail.AzaName, "一丁目");
    putText(detail.AddressText, sizeof detail.AddressText, "１－１");
    putBytes(detail.PrefectureKana, "\xC4\xB3\xB7\xAE\xB3\xC4"); // ﾄｳｷｮｳﾄ
    putBytes(detail.CityKana, "\xC1\xD6\xC0\xDE\xB8");           // ﾁﾖﾀﾞｸ
    putBytes(detail.AddressCode, "13101001001");
    // The tests show Kind 99 read as an individual and Kind 1 as a company.
    detail.Kind = 99;
    putBytes(detail.Listed, "201504");
    return detail;
}

} // namespace

// A postal code gets its hyphen after the third digit only at lengths 7 and 5; a length of 3 or 6
// is shown unchanged, and an empty code stays empty.
TEST(DataInquiryRules, ShownFormsOfStoredValues) {
    struct Case {
        const char* stored;
        QString postal;
    } cases[] = {{"1234567", "123-4567"},
                 {"12345", "123-45"},
                 {"123", "123"},
                 {"", ""},
                 {"123456", "123456"}};
    for (const Case& c : cases)
        EXPECT_EQ(TDataInquiryRules::PostalCodeText(AnsiString::fromAscii(c.stored)), c.postal)
            << c.stored;
    // A six-digit year-and-month is shown with a leading space; blanks alone give an empty text.
    EXPECT_EQ(TDataInquiryRules::PubDateText(AnsiString::fromAscii("201504")), " 2015年04月");
    EXPECT_EQ(TDataInquiryRules::PubDateText(AnsiString::fromAscii("  ")), "");
    // A stamp of 0 counts as no stamp. The fraction .5 of a day count shows as 12:00:00.
    EXPECT_EQ(TDataInquiryRules::StampText(0), "");
    EXPECT_EQ(TDataInquiryRules::StampText(42109.5), " 2015/04/15 12:00:00");
}

// Each LF becomes CRLF in the CP932 bytes, and the stored note is held to 1000 bytes. In the last
// two cases, 998 bytes plus CR and LF make exactly 1000, while 999 bytes plus CR reach the limit
// with the LF left over. The lone CR is then dropped too.
TEST(DataInquiryRules, TheProtectedNoteIsStoredWithCrLfBreaksAndShownWithLf) {
    struct Case {
        QString shown;
        std::string stored;
    } cases[] = {
        {"一\n二\n三", "\x88\xEA\r\n\x93\xF1\r\n\x8E\x4F"},
        {"a\n", "a\r\n"},
        {"", ""},
        // 998 bytes and a break fill the limit; what follows is cut.
        {QString(998, 'a') + "\nb", std::string(998, 'a') + "\r\n"},
        // A cut between CR and LF drops the half break.
        {QString(999, 'a') + "\nb", std::string(999, 'a')},
    };
    for (const Case& c : cases) {
        const AnsiString stored = TDataInquiryRules::StoredProtectNote(c.shown);
        EXPECT_EQ(stored.bytes(), c.stored) << c.shown.left(20).toStdString();
    }
    // Shown text survives a store and read-back unchanged.
    EXPECT_EQ(
        TDataInquiryRules::ProtectNoteText(TDataInquiryRules::StoredProtectNote("一\n二\n三")),
        "一\n二\n三");
    // Older data and other programs leave bare CR or LF breaks: each shows as one line break.
    EXPECT_EQ(TDataInquiryRules::ProtectNoteText(AnsiString::fromAscii("a\rb\nc\r\nd")),
              "a\nb\nc\nd");
}

// MemoText ends every line with a break, so an empty list gives empty text and a list of one empty
// line gives a single break. MemoLines reads each case back as the same list, taking the final
// break as the end of the last line rather than the start of another.
TEST(DataInquiryRules, TheNoteReadsBackAsTheListItWasGiven) {
    // Builds an AnsiStringList from UTF-8 literals converted by the codec.
    const auto list = [](std::initializer_list<const char*> lines) {
        AnsiStringList result;
        for (const char* line : lines)
            result.push_back(ansiFromUtf8(line));
        return result;
    };
    struct Case {
        AnsiStringList lines;
        QString shown;
    } cases[] = {
        {list({"末尾空行", "", ""}), "末尾空行\n\n\n"},
        {list({""}), "\n"},
        {list({"", ""}), "\n\n"},
        {list({"一", "", "二", ""}), "一\n\n二\n\n"},
        {list({"一"}), "一\n"},
        {list({}), ""},
    };
    // Both directions are checked on each case, so text and list must round-trip exactly.
    for (const Case& c : cases) {
        EXPECT_EQ(TDataInquiryRules::MemoText(c.lines), c.shown) << c.shown.toStdString();
        EXPECT_EQ(TDataInquiryRules::MemoLines(c.shown), c.lines) << c.shown.toStdString();
    }
    // A note typed without a final break reads as the same lines as with one.
    EXPECT_EQ(TDataInquiryRules::MemoLines("一\n二"), list({"一", "二"}));
}

// An individual listing of division 0 gives only a telephone. The seven-digit postal code is
// hyphenated. The second address line joins town, aza and address text, and the address reading
// joins prefecture and city readings. The 11-character address code splits into its first 5 and
// last 6 characters.
TEST(DataInquiryRules, ListingOfAnIndividual) {
    const ListingValues values = TDataInquiryRules::ValuesFromListing(sampleListing());
    EXPECT_EQ(values.Tel, "03-1234-5678");
    EXPECT_EQ(values.Fax, "");
    EXPECT_FALSE(values.MainNumber);
    EXPECT_EQ(values.PubDate, " 2015年04月");
    EXPECT_EQ(values.Pos, "100-0001");
    EXPECT_EQ(values.Tdfkn, "東京都");
    EXPECT_EQ(values.Adrs1, "千代田区");
    EXPECT_EQ(values.Adrs2, "千代田一丁目１－１");
    EXPECT_EQ(values.AdrsKana, "ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ");
    EXPECT_EQ(values.JisCode, "13101");
    EXPECT_EQ(values.KajoCode, "001001");
    EXPECT_TRUE(values.Individual);
    EXPECT_EQ(values.NameKanji, "山田　太郎");
    EXPECT_EQ(values.NameKana, "ﾔﾏﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(values.CorpKanji, "");
}

// The division chooses where the number goes: 0 telephone only, 1 fax only, 2 both, and 3
// telephone marked as the main number.
TEST(DataInquiryRules, ListingDivisionsDecideTelephoneAndFax) {
    struct Case {
        int division;
        QString tel, fax;
        bool main;
    } cases[] = {{0, "03-1234-5678", "", false},
                 {1, "", "03-1234-5678", false},
                 {2, "03-1234-5678", "03-1234-5678", false},
                 {3, "03-1234-5678", "", true}};
    for (const Case& c : cases) {
        TListingDetail detail = sampleListing();
        detail.Division = c.division;
        const ListingValues values = TDataInquiryRules::ValuesFromListing(detail);
        EXPECT_EQ(values.Tel, c.tel) << c.division;
        EXPECT_EQ(values.Fax, c.fax) << c.division;
        EXPECT_EQ(values.MainNumber, c.main) << c.division;
    }
}

// A company listing writes out the abbreviated legal form in front of the name, moves the reading
// to the company reading, and leaves the personal name empty.
TEST(DataInquiryRules, ListingOfACompanyWritesOutItsLegalForm) {
    TListingDetail detail = sampleListing();
    detail.Kind = 1;
    // The name is zeroed first so that bytes of the sample name beyond the new text cannot trail
    // after it.
    std::memset(detail.Name, 0, sizeof detail.Name);
    putText(detail.Name, sizeof detail.Name, "（株）ゼルモット");
    const ListingValues values = TDataInquiryRules::ValuesFromListing(detail);
    EXPECT_FALSE(values.Individual);
    EXPECT_EQ(values.CorpKanji, "株式会社ゼルモット");
    EXPECT_EQ(values.CorpKana, "ﾔﾏﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(values.NameKanji, "");
}

// The negated longitude shows the rounding is symmetric: -16 gives -62.5 and is expected as -63,
// where rounding halves upward would give -62.
TEST(DataInquiryRules, ListingPositionsRoundHalvesAwayFromZero) {
    // 1000 x / 256: exact for 256, 32, 64; a half for 16 (62.5) and 48 (187.5).
    struct Case {
        std::int32_t stored, expected;
    } cases[] = {{256, 1000}, {1, 4}, {32, 125}, {64, 250}, {16, 63}, {48, 188}, {0, 0}};
    for (const Case& c : cases) {
        TListingDetail detail = sampleListing();
        detail.Latitude = c.stored;
        detail.Longitude = -c.stored;
        const ListingValues values = TDataInquiryRules::ValuesFromListing(detail);
        EXPECT_EQ(values.Latitude, c.expected) << c.stored;
        EXPECT_EQ(values.Longitude, -c.expected) << c.stored;
    }
}

// The address reading takes the aza reading up to its NUL, then the reserved bytes up to theirs,
// so the bytes after that NUL never appear. The name and reading fields are filled completely with
// no NUL, and each is expected as exactly its own field's bytes.
TEST(DataInquiryRules, ListingTextsStopAtTheirNulAndTheReadingRunsIntoTheReservedBytes) {
    TListingDetail detail = sampleListing();
    std::memset(detail.AzaKana, 0, sizeof detail.AzaKana);
    putBytes(detail.AzaKana, "\xB2\xC1"); // ｲﾁ
    // Reserved bytes after the aza reading: text, a NUL, then text that must not be taken.
    std::memcpy(detail.Reserved1, "\xC1\xAE\xB3\xD2\0\xDE\xDE\xDE", 8);
    // A name filling its whole width without a NUL is taken whole and never runs on.
    std::memset(detail.Name, 'A', sizeof detail.Name);
    detail.Kind = 99;
    std::memset(detail.Reading, 'B', sizeof detail.Reading);
    // Kind stays 99, so the filled name is read as a personal name.
    const ListingValues values = TDataInquiryRules::ValuesFromListing(detail);
    EXPECT_EQ(values.AdrsKana, "ﾄｳｷｮｳﾄﾁﾖﾀﾞｸｲﾁﾁｮｳﾒ");
    EXPECT_EQ(values.NameKanji, QString(120, 'A'));
    EXPECT_EQ(values.NameKana, QString(62, 'B'));
}

// Seventy-three copy items, read from a comma-separated id list and a flag list. Ids of the wrong
// count, here 72, fall back to the defaults, and so do empty texts. A flag list of the wrong
// count, here 70, is ignored and every item is copied.
TEST(DataInquiryRules, CopyItemSettings) {
    const TCopyItemOrder defaults = TDataInquiryRules::DefaultCopyItems();
    QStringList ids73, ids72, flags73, flags70;
    // Ids run from 72 down to 0; flags alternate 1, 0 starting with 1.
    for (int i = 0; i < 73; ++i)
        ids73 << QString::number(72 - i);
    ids72 = ids73.mid(0, 72);
    for (int i = 0; i < 73; ++i)
        flags73 << (i % 2 ? "0" : "1");
    flags70 = flags73.mid(0, 70);
    const auto read = [](const QStringList& ids, const QStringList& flags) {
        return TDataInquiryRules::ReadCopyItems(toAnsi(ids.join(',')), toAnsi(flags.join(',')));
    };
    EXPECT_EQ(read(ids72, flags73), defaults);
    EXPECT_EQ(read({}, {}), defaults);
    // With all 73 ids given, each entry takes its id as its table index, so position i holds item
    // 72-i.
    const TCopyItemOrder reversed = read(ids73, flags70);
    for (int i = 0; i < 73; ++i) {
        EXPECT_EQ(reversed[i].Id, 72 - i);
        EXPECT_EQ(reversed[i].TableIndex, 72 - i);
        EXPECT_TRUE(reversed[i].Copy);
    }
    // With both lists of 73, flag i is applied to position i, and the two texts written back equal
    // the lists read in.
    const TCopyItemOrder flagged = read(ids73, flags73);
    EXPECT_TRUE(flagged[0].Copy);
    EXPECT_FALSE(flagged[1].Copy);
    EXPECT_EQ(toWide(TDataInquiryRules::CopyItemIndexText(flagged)), ids73.join(','));
    EXPECT_EQ(toWide(TDataInquiryRules::CopyItemCopyText(flagged)), flags73.join(','));
}

// Twelve digits is a personal number and thirteen a corporate one; each needs a correct check
// digit. A non-digit makes the number faulty but still counts toward the shown length, so the
// 12-character case with a letter shows 12. An empty number is neither faulty nor counted.
TEST(DataInquiryRules, MyNumberStatus) {
    struct Case {
        QString text;
        bool faulty;
        QString image, count;
    } cases[] = {
        {"", false, "", ""},
        {"123456789010", true, "", "12桁"}, // wrong check digit
        {"123456789018", false, "MYNUMBERPRIV", "12桁"},
        {"12345678901", true, "", "11桁"},
        {"1234567890123", true, "", "13桁"},
        {"8700110005901", false, "MYNUMBERCORP", "13桁"},
        {"12345678901a", true, "", "12桁"},
    };
    // Image is empty for every faulty number.
    for (const Case& c : cases) {
        const MyNumberStatus status = TDataInquiryRules::MyNumberStatusOf(c.text);
        EXPECT_EQ(status.Faulty, c.faulty) << c.text.toStdString();
        EXPECT_EQ(status.Image, c.image) << c.text.toStdString();
        EXPECT_EQ(status.CountText, c.count) << c.text.toStdString();
    }
}

// Only http and https, in any letter case, open as web addresses, and every other scheme is
// refused. A file opens only when it exists at an absolute path and is a document such as the PDF
// here. The executable, the script, the launcher, the folder, the missing file and the relative
// path are all refused.
TEST(DataInquiryRules, OnlyWebAddressesAndDocumentsOpen) {
    const QString folder = QString::fromStdString(testRootFolder());
    // Writes the bytes into the test folder and returns the full path, which is then used as the
    // link itself.
    const auto write = [&](const QString& name, const QByteArray& bytes, bool executable) {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Only the program is given the owner's execute bit.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return file.fileName();
    };
    const QString document = write("見積書.pdf", "%PDF-1.4", false);
    const QString program = write("tool",
                                  "\x7f"
                                  "ELF",
                                  true);
    const QString script = write("notes.txt", "#!/bin/sh\nrm -rf ~\n", false);
    const QString launcher = write("start.desktop", "[Desktop Entry]\n", false);
    struct Case {
        QString link;
        LinkKind kind;
    } cases[] = {
        {"https://example.jp/a?b=c", LinkKind::WebAddress},
        {"HTTP://example.jp", LinkKind::WebAddress},
        {"ftp://example.jp/file", LinkKind::Refused},
        {"javascript:alert(1)", LinkKind::Refused},
        {"file:///etc/passwd", LinkKind::Refused},
        {document, LinkKind::Document},
        {program, LinkKind::Refused},
        {script, LinkKind::Refused},
        {launcher, LinkKind::Refused},
        {folder, LinkKind::Refused},
        {folder + "/missing.pdf", LinkKind::Refused},
        {"relative.pdf", LinkKind::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDataInquiryRules::ClassifyLink(c.link), c.kind) << c.link.toStdString();
}

// Custom codes allow half-width letters, digits, blanks, hyphens and slashes, including outer
// blanks and the empty code. Full-width letters, half-width kana, underscore, dot and tab are
// refused.
TEST(DataInquiryRules, InputChecksOfASave) {
    struct CodeCase {
        QString code;
        bool valid;
    } codes[] = {{"AB-12/x y", true}, {"  abc  ", true}, {"", true},     {"ＡＢ", false},
                 {"ｱｲｳ", false},      {"A_B", false},    {"A.B", false}, {"A\tB", false}};
    // Each mismatch is reported with the code that caused it.
    for (const CodeCase& c : codes)
        EXPECT_EQ(TDataInquiryRules::CustomCodeCharactersValid(c.code), c.valid)
            << c.code.toStdString();
    // Each number is named in its refusal and held to the digits of its field.
    struct PhoneCase {
        int field;
        QString number;
        QString refusal;
    } phones[] = {{0, "03-1234-5678", ""},
                  {0, "0312345678901", "電話番号は数字11桁までが有効です  "},
                  {1, "(03)1234-5678", "FAX番号は半角数字かハイフンのみが有効です  "},
                  {2, "090-1234-56789", "携帯番号は数字11桁までが有効です  "},
                  {3, " 090-1234-5678 ", ""},
                  {0, "03-1234-56789", "電話番号は03で始まる番号では数字10桁までが有効です  "},
                  {1, "12345678901", "FAX番号は市外局番の無い番号では数字8桁までが有効です  "}};
    // Fields 0 to 3 are the telephone, fax and two portable numbers, named in that order by the
    // messages. A number may have at most 11 digits, at most 10 when it starts with 03, and at
    // most 8 without an area code. The fax also refuses characters other than digits and hyphens.
    // Outer blanks are allowed, and every refusal ends in two spaces.
    for (const PhoneCase& c : phones)
        EXPECT_EQ(TDataInquiryRules::PhoneRefusal(c.field, c.number), c.refusal)
            << c.number.toStdString();
    // A number shown as the record being updated holds it is not checked again; the same digits
    // in another field are.
    TAddressRecord stored;
    stored.Tel = AnsiString::fromAscii("12345678901");
    // The stored telephone matches the typed one once the blanks are trimmed, so field 0 passes
    // unchecked. Field 1 gets no such pass and is refused at 11 digits without an area code.
    EXPECT_EQ(TDataInquiryRules::PhoneRefusal(0, " 12345678901 ", &stored), "");
    EXPECT_EQ(TDataInquiryRules::PhoneRefusal(1, "12345678901", &stored),
              "FAX番号は市外局番の無い番号では数字8桁までが有効です  ");
}

// The limit counts records up to 100000: 99999 is below it, and 100000 and any higher count have
// reached it.
TEST(DataInquiryRules, TheLimitCountsTheTablesRecords) {
    EXPECT_FALSE(TDataInquiryRules::RecordLimitReached(99999));
    EXPECT_TRUE(TDataInquiryRules::RecordLimitReached(100000));
    EXPECT_TRUE(TDataInquiryRules::RecordLimitReached(100001));
}

// With the default items, the 73 values appear in order, separated by 72 commas, and the last flag
// adds a CRLF.
TEST(DataInquiryRules, CopyTextKeepsItsShape) {
    std::array<AnsiString, CopyItemCount> values;
    for (int i = 0; i < CopyItemCount; ++i)
        values[i] = AnsiString::fromAscii("v" + std::to_string(i));
    const TCopyItemOrder defaults = TDataInquiryRules::DefaultCopyItems();
    // The values are v0 to v72, so the start and end of the text show the order.
    const QString all = toWide(TDataInquiryRules::CopyText(values, defaults, true));
    EXPECT_TRUE(all.startsWith("v0,v1,v2,"));
    EXPECT_TRUE(all.endsWith("v71,v72\r\n"));
    EXPECT_EQ(all.count(','), 72);

    // A value holding a comma or a double quote is quoted, with each quote doubled. A tab is left
    // as it is and unquoted.
    values[1] = toAnsi("株式会社A,B");
    values[2] = AnsiString::fromAscii("say \"hi\"");
    values[3] = AnsiString::fromAscii("a\tb");
    // Every item from index 4 on is left out, so only the first four values are copied.
    TCopyItemOrder four = defaults;
    for (int i = 4; i < CopyItemCount; ++i)
        four[i].Copy = false;
    EXPECT_EQ(toWide(TDataInquiryRules::CopyText(values, four, false)),
              "v0,\"株式会社A,B\",\"say \"\"hi\"\"\",a\tb");
    for (TCopyItemEntry& entry : four)
        entry.Copy = false;
    // With nothing to copy the text is empty, or just the CRLF when the line end is asked for.
    EXPECT_EQ(toWide(TDataInquiryRules::CopyText(values, four, false)), "");
    EXPECT_EQ(toWide(TDataInquiryRules::CopyText(values, four, true)), "\r\n");
    // Masking writes one star per byte of the CP932 text: the kana takes 2 bytes and the digit 1,
    // giving 3 stars.
    EXPECT_EQ(toWide(TDataInquiryRules::MaskedValue(toAnsi("あ1"))), "***");
    // Items 2 and 17 are also the positions the clipboard test finds masked or decrypted; the
    // other ids listed are not protected.
    for (int id : {2, 17, 39, 43, 56, 65, 66})
        EXPECT_TRUE(TDataInquiryRules::IsProtectedCopyItem(id)) << id;
    for (int id : {1, 38, 44, 55, 67})
        EXPECT_FALSE(TDataInquiryRules::IsProtectedCopyItem(id)) << id;
}

TEST(DataInquiryRules, WebAndMailAddressesAsTheyAreHandedOn) {
    struct Case {
        QString typed;
        std::optional<QString> url;
    };
    const Case pages[] = {
        {"www.example.com", "http://www.example.com"},
        {" https://example.jp/a?b=1 ", "https://example.jp/a?b=1"},
        {"http://example.jp", "http://example.jp"},
    };
    // Each url is compared only when the expected case has one, after the presence check above.
    for (const Case& c : pages) {
        const std::optional<QUrl> url = TDataInquiryRules::WebPageUrl(c.typed);
        EXPECT_EQ(url.has_value(), c.url.has_value()) << c.typed.toStdString();
        if (url && c.url) {
            EXPECT_EQ(url->toString(), *c.url) << c.typed.toStdString();
        }
    }
    // Whatever else is typed goes to the browser as a web address, never as a file or script.
    for (const QString typed : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/env"}) {
        const std::optional<QUrl> url = TDataInquiryRules::WebPageUrl(typed);
        EXPECT_TRUE(!url || url->scheme() == "http") << typed.toStdString();
    }
    // A bare address gets mailto: and an existing mailto: is kept. Anything with a query, such as
    // ? or &, and anything that is not an address gives no url.
    const Case mails[] = {
        {"a@b.example", "mailto:a@b.example"},
        {"mailto:a@b.example", "mailto:a@b.example"},
        {"a@b.example?attach=/etc/passwd", std::nullopt},
        {"a@b.example&cc=x@y", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const Case& c : mails) {
        const std::optional<QUrl> url = TDataInquiryRules::MailUrl(c.typed);
        EXPECT_EQ(url.has_value(), c.url.has_value()) << c.typed.toStdString();
        if (url && c.url) {
            EXPECT_EQ(url->toString(), *c.url) << c.typed.toStdString();
        }
    }
    // Captured text must be a url as a whole once trimmed; a url inside other words gives an empty
    // result.
    EXPECT_EQ(TDataInquiryRules::CapturedUrl("  https://example.jp/x  "), "https://example.jp/x");
    EXPECT_EQ(TDataInquiryRules::CapturedUrl("see https://example.jp"), "");
    // The failure message carries the result code it was given.
    EXPECT_EQ(TDataInquiryRules::MailFailedMessage(0),
              "メールソフトが起動できませんでした  \r\nResult = 0  ");
}
