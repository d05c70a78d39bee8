#include "exchange/import/import_encoding.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "exchange/import/import_engine.h"
#include "exchange/import/import_error_log.h"
#include "tests/exchange/import/line_encoding_name.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string sjisBytes(std::string_view utf8) {
    return ansiFromUtf8(utf8).bytes();
}

bool writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// Readings of names with what follows them in a list, each also valid UTF-8: a kana from ﾂ to
// ﾟ before 先生 forms a character of three bytes with 先's second byte and 生 ("ﾐｳﾗ先生" reads
// "гא搶"), three ﾐ-syllables form three Cyrillic letters ("ﾐｶﾐｷﾐｺ" reads "жзк", without a vowel),
// ﾂ and a kana an ordinal or fraction glued to a letter ("ﾅｶﾉｱﾂｺ" reads "Ŷɱº", "ﾂｼﾏ様" "¼ϗl"),
// others archaic Greek ("ﾏｷﾏｲ" reads "Ϸϲ") or a word of no vowel ("ﾐｷ ﾔｽﾕｷ" reads "з Խշ"): all
// taken as Shift-JIS. Where the UTF-8 reading is text too ("ﾐｶﾐｸﾐｺ" reads "жик", "ﾃｨﾌｧﾆｰ" "ȩ̀ư",
// words in small letters), the line is asked about.
struct KanaReading {
    const char* Reading;
    bool Asked;
};
const KanaReading ReadingsFormingUtf8[] = {
    {"ﾐｳﾗ先生", false}, {"ﾂｼﾞ　ﾅｵﾐ先生", false}, {"ﾐｶﾐｷﾐｺ", false},  {"ﾐｶﾐｸﾐｺ", true},
    {"ﾏｷﾏｲ", false},    {"ﾐｷ ﾔｽﾕｷ", false},      {"ﾐｶﾐ御中", false}, {"ﾐｶﾐ先生", false},
    {"ﾅｶﾉｱﾂｺ", false},  {"ﾂｼﾏ様", false},        {"ﾃｨﾌｧﾆｰ", true}};

// Readings with the kana pairs whose bytes form the digits of the Arabic script in UTF-8 (ﾛｰ to
// ﾛｹ read ۰ to ۹, ﾙ｡ to ﾙｩ read ١ to ٩): Shift-JIS where their bytes are no UTF-8 (ｼﾞﾛｳ, ﾀﾛｳ様)
// or where the digit stands glued to a letter beyond ASCII ("ﾄｼﾛｳ" reads "ļ۳", "ﾄｸﾛｳ" "ĸ۳"),
// and asked where the digit stands alone ("ﾛｲ" reads "۲"), as an address's number may.
const KanaReading ReadingsWithDigitPairs[] = {
    {"ｼﾞﾛｳ", false}, {"ﾀﾛｳ様", false}, {"ﾊﾙｶ", false}, {"ﾔﾏﾀﾞ ｻﾌﾞﾛｳ", false},
    {"ﾄｼﾛｳ", false}, {"ﾄｸﾛｳ", false},  {"ﾛｲ", true}};

// Lines of UTF-8 contact files, each also whole CP932 characters: names with an initial or a
// word of one letter, two accented letters, look-alikes of another script typed for a letter of
// the word's own (a Latin i or I in Cyrillic, Greek ε for Latin ɛ), the Hebrew geresh and maqaf;
// names in small letters only, with a small initial or a lone small letter; addresses, notes and
// company names with the Latin-1 signs people type: ordinals, units, fractions, quotes,
// currencies, the soft hyphen; numbers and dates in the digits of the Arabic script and N'Ko,
// with its number signs and its comma, and a sign glued to a word; and legal forms, parts of
// addresses and units in small letters or capitalised that spell no vowel.
const char* const Utf8LinesFormingCp932[] = {
    "Mikkjal á Ryggi", "Ž. Horvat", "Ole å Berg", "Ŋá", "Ďá", "Čõ", "Олексiй Бiлик", "ГIалиев",
    "ג׳ורג׳", "בת־שבע",
    // Ewe with Greek ε typed for ɛ: one look-alike beside one letter of the word's own script.
    "Dε Ʋa", "Ʋe Tε",
    // Small letters only.
    "łukasz nowak", "ü. özdemir", "и. иванов", "ŵ. ŷ", "võ ý nhi", "ĺ олійник", "εmirouche",
    // Signs in addresses, companies and notes.
    "12 rue Victor Hugo, n° 5", "Rua Augusta 12, 3.º andar", "Av. Brasil, Nº 1234", "Office 45 m²",
    "Baker Street 12½", "Popescu «Șerban»", "Ágnes Nagy, 3.º", "5 µm", "Temp 12°C", "Smith ±",
    "Angelo D´Angelo", "ACME®", "Fee £20", "¡Hola!", "Anne\u00ADMarie",
    // Addresses, postcodes and telephone numbers in the digits of the Arabic script and N'Ko, in
    // Latin letters and in the script's own: Persian digits, Arabic-Indic ones, N'Ko's.
    "Reza Karimi,Tehran ۱۴۱۵۵,+98 21 1234 5678", "Vanak Sq. No. ۱۲", "Vanak Sq. No. ٣",
    "گذر سرخ ۱۲", "تخت ۱۴۱۵۵", "Tel ٧٨٥ ٨٥٧٨", "ߓߡߊ߬ߞߐ߬ ߂߃A",
    // The decimal separator, the percent sign and the comma of the Arabic script, the latter
    // between two telephone numbers and glued to a town in Latin letters.
    "No. ۱۲٫۵", "Tehran, ۱۲٪", "۸۸۷۷۶۶۵۵،۸۸۷۷۶۶۵۶", "Vanak Sq. No. ۱۲،Tehran",
    // A percent sign glued to a letter, and the date separator of the Arabic script.
    "ت٪", "Kabul ۱۴۰۱؍۱۱؍۱۹",
    // Kazakh жк (жеке кәсіпкер) as a phone exports it; a flat, a building, a block, a square,
    // units, amounts and years without a full stop; a Mongolian legal form capitalised.
    ",,,,+69 254 195024,жк һүдаң,,", "анна иванова,кв 12,+7 701 234 5678", "мама,10 кг",
    "дом 5 зд 2 бл 3", "пл 12, бл 3", "12 мм, 5 км", "1 млн", "1990-1995 гг", "Хк Найман"};

// Each reading alone, as the middle field of a list line and among the other fields of one, is
// Shift-JIS, or asked about where it says so; never UTF-8. `formUtf8`: the lines are valid UTF-8.
void expectReadingLinesShiftJisOrAsked(std::span<const KanaReading> readings, bool formUtf8) {
    for (const auto& [reading, asked] : readings) {
        for (const std::string& line :
             {sjisBytes(reading), sjisBytes(std::string(",") + reading + ",090-1234-5678"),
              sjisBytes(std::string("Sakura Kato,") + reading + ",0422-28-3825,Mitaka")}) {
            SCOPED_TRACE(line);
            if (formUtf8) {
                ASSERT_TRUE(QByteArrayView(line).isValidUtf8());
            }
            EXPECT_STREQ(lineEncodingName(JudgeImportLine(line)),
                         lineEncodingName(asked ? ImportLineEncoding::Doubtful
                                                : ImportLineEncoding::ShiftJis));
        }
    }
}

// A half-width reading whose Shift-JIS bytes also form UTF-8 is Shift-JIS, or asked about where
// its UTF-8 reading is text too: as a reading with a title, without a blank, or among the other
// fields of a list line; never UTF-8.
TEST(ImportEncodingLine, ReadingsThatAlsoFormUtf8AreShiftJisOrAsked) {
    expectReadingLinesShiftJisOrAsked(ReadingsFormingUtf8, true);
}

// A reading with a kana pair that forms a digit of the Arabic script is Shift-JIS, or asked about
// where the digit stands alone; never UTF-8.
TEST(ImportEncodingLine, ReadingsWithThePairsOfDigitsAreShiftJisOrAsked) {
    expectReadingLinesShiftJisOrAsked(ReadingsWithDigitPairs, false);
}

// A UTF-8 line whose bytes also form CP932 is never Shift-JIS: UTF-8, or doubtful where its
// Shift-JIS reading is as plausible.
TEST(ImportEncodingLine, Utf8LinesThatAlsoFormCp932AreNeverShiftJis) {
    for (const char* text : Utf8LinesFormingCp932) {
        for (const std::string& line : {std::string(text), std::string(text) + ",090-1234-5678"}) {
            SCOPED_TRACE(line);
            ASSERT_FALSE(wideFromAnsiBytes(line).contains(QChar::ReplacementCharacter));
            const ImportLineEncoding judged = JudgeImportLine(line);
            EXPECT_TRUE(judged == ImportLineEncoding::Utf8 ||
                        judged == ImportLineEncoding::Doubtful)
                << lineEncodingName(judged);
        }
    }
}

// Each rule of the two readings on its own, in lines valid in both encodings.
TEST(ImportEncodingLine, EachReadingIsWeighedAsTextOfItsKind) {
    struct Case {
        std::string bytes;
        ImportLineEncoding expected;
    };
    const Case cases[] = {
        // The UTF-8 reading is no text's: a word of Cyrillic and Hebrew ("гא搶"), no vowel
        // ("жз", "Խշ"), an archaic letter ("Ϸ"), an ordinal glued to a letter ("бº").
        {sjisBytes("ﾐｳﾗ先生"), ImportLineEncoding::ShiftJis},
        {sjisBytes("ﾐｶﾐｷ"), ImportLineEncoding::ShiftJis},
        {sjisBytes("ﾐｷ ﾔｽﾕｷ"), ImportLineEncoding::ShiftJis},
        {sjisBytes("ﾏｷﾏｲ"), ImportLineEncoding::ShiftJis},
        {sjisBytes("ﾐｶﾐｱﾂｺ"), ImportLineEncoding::ShiftJis},
        // A digit or number sign of the Arabic script glued to a letter beyond ASCII ("ļ۳",
        // "ļ٪"), where a percent sign or decimal separator stands among digits only.
        {sjisBytes("ﾄｼﾛｳ"), ImportLineEncoding::ShiftJis},
        {sjisBytes("ﾄｼﾙｪ"), ImportLineEncoding::ShiftJis},
        // Small letters only, a lone small letter, and ordinals, fractions and units after a
        // number, an ASCII letter or a full stop are text: where the Shift-JIS reading is too,
        // the line is asked about.
        {sjisBytes("Sakura,ﾐｶﾐｸﾐｺ"), ImportLineEncoding::Doubtful},
        {sjisBytes("ﾅｵ"), ImportLineEncoding::Doubtful},
        {"Rua Augusta 12, 3.º andar", ImportLineEncoding::Doubtful},
        {"Office 45 m²", ImportLineEncoding::Doubtful},
        // The digits of the Arabic script and N'Ko are text among ASCII and beside the letters of
        // their script only as exceptions: such a line is asked about, also where the half-width
        // kana they read as break kana order (the ﾟ that begins a N'Ko digit, on no kana), as
        // "Andy ﾛｳ Chen" reads "Andy ۳ Chen"; so is a percent sign glued to an Arabic letter,
        // which the exceptions hold for no text, as "ﾄｼﾙｪ" reads "ļ٪".
        {"Vanak Sq. No. ۱۲", ImportLineEncoding::Doubtful},
        {"گذر سرخ ۱۲", ImportLineEncoding::Doubtful},
        {"۱۲٪", ImportLineEncoding::Doubtful},
        {"ߓߡߊ߬ߞߐ߬ ߂߃A", ImportLineEncoding::Doubtful},
        {"ت٪", ImportLineEncoding::Doubtful},
        {sjisBytes("Andy Lou,Andy ﾛｳ Chen,090-1111-2222"), ImportLineEncoding::Doubtful},
        // Also beside a telephone number in those digits: runs of the kana pairs that form them
        // are readings too ("ﾛｰﾙ｡ﾛｰ").
        {"Call after ٣ pm", ImportLineEncoding::Doubtful},
        {"Call after ٣ pm,+٩٦٤ ٧٦٦ ٧١١ ٥٦٥٩", ImportLineEncoding::Doubtful},
        // So are the punctuation of the Arabic script ("ﾘ君" reads "،N") and a word of
        // consonants that abbreviates a unit ("ﾐｺﾐｳ" reads "кг").
        {sjisBytes("ﾘ君,,,090-1111-2222"), ImportLineEncoding::Doubtful},
        {sjisBytes("ﾐｺﾐｳ"), ImportLineEncoding::Doubtful},
        // A legal form in small letters without a vowel is a word ("ﾐｶﾐｺ" reads "жк"); other
        // such words are not ("ﾐｶﾐｷ" above).
        {sjisBytes("ﾐｶﾐｺ"), ImportLineEncoding::Doubtful},
        // A small word beside a capitalised one of its script is a particle.
        {"Əli oğlu", ImportLineEncoding::Utf8},
        // The Shift-JIS reading breaks kana order: ﾞ on a kana that takes none ("Ş" reads
        // "ﾅﾞ"), a small kana after one it cannot follow ("Ů" reads "ﾅｮ").
        {"Ş", ImportLineEncoding::Utf8},
        {"Ů", ImportLineEncoding::Utf8},
        // ｡｢｣､ between letters ("Fernﾃ｡ndez"); a kana of one syllable beside Latin words
        // ("Mikkjal ﾃ｡"), among the Latin letters of a word ("Josﾃｩ", "Zhﾇｫﾌ…dli"), beside a
        // full-width kana or kanji ("ﾐ寅ｸ" of "Гиа"); rare characters as many as common ones
        // ("螻ｱ逕ｰ" of "山田").
        {"Fernández", ImportLineEncoding::Utf8},
        {"José", ImportLineEncoding::Utf8},
        {"Zhǫ́ddli Zį́wé", ImportLineEncoding::Utf8},
        {"Гиа Еԋе", ImportLineEncoding::Doubtful},
        {"山田　太郎", ImportLineEncoding::Utf8},
        {"やまだ　たろう", ImportLineEncoding::Utf8},
        // A kana or two between Latin words ("Tokyo ﾂｷ Osaka").
        {"Tokyo · Osaka", ImportLineEncoding::Utf8},
        // Both plausible, or neither: asked.
        {sjisBytes(",ﾄＢ,"), ImportLineEncoding::Doubtful},
        {sjisBytes("ﾆｼﾎｸﾄ様"), ImportLineEncoding::Doubtful},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(QByteArrayView(c.bytes).isValidUtf8());
        EXPECT_STREQ(lineEncodingName(JudgeImportLine(c.bytes)), lineEncodingName(c.expected));
    }
}

// A Shift-JIS list of readings whose bytes may form UTF-8 is never refused: taken without a
// question, or the reading asked about where its UTF-8 reading is text too; with a header of
// either kind or none, alone or among lines readable only as Shift-JIS.
void expectListsOfReadingsTakenOrAsked(const QString& path, std::span<const KanaReading> readings) {
    for (const auto& [reading, asked] : readings) {
        SCOPED_TRACE(reading);
        const std::string line =
            sjisBytes(std::string("Sakura Kato,") + reading + ",0422-28-3825,Mitaka 1-2-3\r\n");
        const std::string readingLine =
            sjisBytes(std::string(",") + reading + ",090-1234-5678\r\n");
        for (const std::string& bytes : {sjisBytes("名前,名前カナ,電話番号,住所\r\n") + line,
                                         "name,kana,tel\r\n" + readingLine + readingLine,
                                         sjisBytes(std::string("レコード番号,名前カナ\r\n1,") +
                                                   reading + "\r\n2,ﾐｳﾗ ﾐｶ\r\n")}) {
            ASSERT_TRUE(writeBytes(path, bytes));
            const ImportEncoding encoding = JudgeImportEncoding(path);
            EXPECT_FALSE(encoding.Refusal.has_value()) << encoding.Refusal->toStdString();
            EXPECT_EQ(encoding.Doubts.empty(), !asked)
                << (asked ? "taken unasked" : encoding.Doubts.front().Shown.toStdString());
        }
    }
}

TEST(ImportEncodingFile, AShiftJisListOfReadingsFormingUtf8IsTakenOrAskedNeverRefused) {
    QTemporaryDir folder;
    expectListsOfReadingsTakenOrAsked(folder.filePath(QStringLiteral("list.csv")),
                                      ReadingsFormingUtf8);
}

TEST(ImportEncodingFile, AShiftJisListOfReadingsWithThePairsOfDigitsIsTakenOrAskedNeverRefused) {
    QTemporaryDir folder;
    expectListsOfReadingsTakenOrAsked(folder.filePath(QStringLiteral("list.csv")),
                                      ReadingsWithDigitPairs);
}

// A UTF-8 line, alone in a file, appended to a Shift-JIS list or to a UTF-8 file of ASCII, is
// never taken unasked: the file is refused, or the line put to the user.
TEST(ImportEncodingFile, AUtf8LineAloneOrAppendedToAShiftJisListIsNeverTakenUnasked) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    const std::string list =
        sjisBytes("名前,名前カナ,電話番号\r\n三浦　美香,ﾐｳﾗ ﾐｶ,090-1234-5678\r\n");
    const std::string asciiList = "Name,Note,Phone\r\nAnna Lee,,+7 701 234 5679\r\n";
    for (const char* text : Utf8LinesFormingCp932) {
        for (const std::string& bytes :
             {std::string(text) + "\r\n", list + text + ",03-1234-5678\r\n",
              asciiList + text + "\r\n"}) {
            SCOPED_TRACE(bytes);
            ASSERT_TRUE(writeBytes(path, bytes));
            const ImportEncoding encoding = JudgeImportEncoding(path);
            EXPECT_TRUE(encoding.Refusal.has_value() || !encoding.Doubts.empty());
        }
    }
}

// Shift-JIS lines whose half-width kana form the digits or punctuation of the Arabic script
// beside ASCII ("ﾘ君" reads "،N", "ﾛｳ" between Latin words "۳"), appended to a book or a list of
// nicknames, are never refused as UTF-8: the file is asked about.
TEST(ImportEncodingFile, ShiftJisLinesFormingArabicDigitsOrPunctuationAreNeverRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.csv"));
    const std::string book =
        sjisBytes("名前,名前カナ,会社名,電話番号\r\n三浦　美香,ﾐｳﾗ ﾐｶ,,090-1234-5678\r\n");
    const char* const lines[] = {"ﾘ君,,,090-1111-2222", "ﾘ兄",
                                 "Andy Lou,Andy ﾛｳ Chen,090-1111-2222", "ﾄｵﾘ君", "ﾛ係"};
    for (const char* line : lines) {
        for (const std::string& bytes : {book + sjisBytes(line) + "\r\n", sjisBytes(line) + "\r\n",
                                         sjisBytes(std::string(line) + "\r\nﾘ兄\r\nﾘ君\r\n")}) {
            SCOPED_TRACE(bytes);
            ASSERT_TRUE(writeBytes(path, bytes));
            const ImportEncoding encoding = JudgeImportEncoding(path);
            EXPECT_FALSE(encoding.Refusal.has_value()) << encoding.Refusal->toStdString();
            EXPECT_FALSE(encoding.Doubts.empty());
        }
    }
}

// An update keyed by レコード番号 takes a Shift-JIS reading that also forms UTF-8 without a
// question and stores it as written.
class ImportEncodingRunTest : public MaintenanceFixture {};

TEST_F(ImportEncodingRunTest, AnUpdateStoresReadingsThatAlsoFormUtf8) {
    const QString path = root + QStringLiteral("/input.csv");
    ImportSourceMap map;
    ImportConversionContext conversion;
    map.addColumn(24, 0, QStringLiteral("名前"));
    ImportRunOptions add;
    add.ColumnCount = 1;
    add.SkipFirstLine = true;
    ASSERT_TRUE(writeBytes(path, sjisBytes("名前\r\n三浦\r\n辻\r\n三上\r\n")));
    const QString log = ImportErrorLogPath(programState());
    ASSERT_EQ(ImportEngine(book(), map, add, conversion, log).run(path).DoneCount, 3);

    map.clearAll();
    map.addColumn(25, 1, QStringLiteral("名前カナ"));
    ImportRunOptions update = add;
    update.ColumnCount = 2;
    update.Update = true;
    update.MatchBy = ImportMatch::RecordNumber;
    update.MatchColumn = 0;
    ASSERT_TRUE(writeBytes(path, sjisBytes("レコード番号,名前カナ\r\n1,ﾐｳﾗ先生\r\n"
                                           "2,ﾂｼﾞ　ﾅｵﾐ先生\r\n3,ﾐｶﾐｷﾐｺ\r\n")));
    try {
        EXPECT_EQ(ImportEngine(book(), map, update, conversion, log).run(path).DoneCount, 3);
    } catch (const EInOutError& error) {
        FAIL() << error.message().toStdString();
    }
    EXPECT_EQ(column(book(), "NameKana"),
              (std::vector<std::string>{sjisBytes("ﾐｳﾗ先生"), sjisBytes("ﾂｼﾞ　ﾅｵﾐ先生"),
                                        sjisBytes("ﾐｶﾐｷﾐｺ")}));
}

} // namespace
