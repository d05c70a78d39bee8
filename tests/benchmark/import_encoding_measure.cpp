// The import's encoding check, measured both ways, line by line and file by file:
//
// - Shift-JIS that must be taken: every CP932 double-byte character after a half-width kana
//   (kana and character), and with a kana after it too; a million random reading lines of
//   half-width kana with full-width blanks, Ａ to Ｚ, ０ to ９ and 様殿ー・（）, one to three
//   fields of one to ten characters, and as many with half-width letters among the kana; the
//   readings of common surnames and given names, with a blank of either width between them or
//   none, and 様, 殿, Ａ, （ｶ） or ・ｻﾏ after them, or a title (先生, 御中, 君…); company
//   names with their kind (株式会社, ｶﾌﾞｼｷｶﾞｲｼｬ, (株), ㈱…); as many readings built of
//   syllables around the kana pairs whose bytes form the digits of the Arabic script in UTF-8
//   (ﾛｰ to ﾛｹ, ﾙ｡ to ﾙｩ) as random reading lines; files of such readings, and realistic address
//   books. No line may be judged UTF-8, no file refused; the lines asked about, and the files,
//   are counted.
// - UTF-8 that must never be stored unasked: names of many languages in every form they are
//   written in (title case, capitals, small letters, single words, names of two-letter words,
//   initials, decomposed, look-alike letters of another script), common ones and ones made of
//   each language's letters; whole contact lines of 60 and more languages (name, reading,
//   postcode, address with house numbers, ordinals and units, telephone, company with its legal
//   form, e-mail, note) as written, in capitals and in small letters, composed and decomposed;
//   contact lines of the languages that write numbers in the digits of the Arabic script or
//   N'Ko (Persian, Dari, Pashto, Urdu, Arabic of Egypt, Saudi Arabia and Iraq, in their script
//   and in Latin letters, and Manding in N'Ko) with their postcodes, house numbers, telephone
//   numbers and amounts in those digits, the number signs of the Arabic script (۱۲٫۵, ۱۲٬۰۰۰,
//   ۱۲٪) and its comma between the parts of an address; contact lines of the Cyrillic languages
//   with words of consonants written without a full stop (кв 12, 10 кг, Хк); a number sign of the
//   Arabic script glued after a word of its letters (ت٪) or among the digits of a date
//   (۱۴۰۱؍۱۱؍۱۹); and lines of one Latin-1 sign, × or ÷ in the places people type them. Each as
//   lines and as files, alone or one to three appended to a Shift-JIS list. No line may be
//   judged Shift-JIS, no file taken unasked.
// - Shift-JIS again: every CP932 double-byte character after a half-width kana in the places of
//   a book's line (ﾘ君 as a field, Andy ﾛｳ Chen), as lines and appended to a book; every run of
//   three of the kana pairs that form the digits of the Arabic script (ﾛｱﾛｲﾛｳ) where the
//   Shift-JIS reading is weighed least plausible.
//
// A line valid in both encodings is judged UTF-8, Shift-JIS, or asked about (and, by the rule
// of before, left to the other lines): a file taken or asked about by what they show.
//
// Run: build/tests/import_encoding_measure [random lines] [seed]
// or: build/tests/import_encoding_measure --record FILE [random lines] [seed] (writes each
//     verdict, so that a later build compares with it)
// or: build/tests/import_encoding_measure --compare FIRST SECOND [random lines] [seed] (counts,
//     line by line and file by file, where this build judges UTF-8 what the Shift-JIS material
//     either recorded build did not, takes as Shift-JIS what of the UTF-8 material either did not,
//     and asks where neither asked; the builds must measure the same material: this file and the
//     encoding_* files beside it built against each version of the check)
// or: build/tests/import_encoding_measure /path/of/a/file (times the check of that file, and the
//     judgement of its lines alone)
// or: build/tests/import_encoding_measure --lines text... (judges each text in both encodings)
// or: build/tests/import_encoding_measure --write book|pairs /path/of/a/file [lines] (writes a
//     realistic Shift-JIS address book, or readings around the pairs that form the digits of the
//     Arabic script that are valid in both encodings, of 100,000 lines unless told, to time the
//     check on)

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "exchange/import/import_encoding.h"
#include "tests/benchmark/encoding_contact_lines.h"
#include "tests/benchmark/encoding_name_lists.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The samples of tallies added together, up to `most`.
void keepSamples(std::vector<std::string>& samples, const std::vector<std::string>& added,
                 std::size_t most) {
    for (const std::string& sample : added)
        if (samples.size() < most)
            samples.push_back(sample);
}

bool isAsciiOnly(const std::string& line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool validInBoth(const std::string& line) {
    return QByteArrayView(line).isValidUtf8() &&
           !wideFromAnsiBytes(line).contains(QChar::ReplacementCharacter);
}

// The verdicts of a run, one letter each in the order they are given (of lines valid in both
// encodings: U, D, S; of files: r refused, a asked, t taken), written by one build of the check
// and read back by another on the same material, so that each line and file is compared with
// how two earlier versions judged it.
class VerdictRecord {
public:
    void record(const QString& path) { recordPath_ = path; }
    bool comparing() const { return !earlier_[0].isEmpty(); }
    void compareWith(const QString& first, const QString& second) {
        earlier_ = {readAll(first), readAll(second)};
    }
    // The verdicts of the two earlier versions on what this run judges as `verdict`.
    std::array<char, 2> next(char verdict) {
        recorded_ += verdict;
        if (!comparing())
            return {verdict, verdict};
        const std::array<char, 2> earlier = {at(earlier_[0]), at(earlier_[1])};
        ++position_;
        return earlier;
    }
    void finish() {
        if (!recordPath_.isEmpty()) {
            QFile file(recordPath_);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(recorded_.data(), static_cast<qint64>(recorded_.size())) !=
                    static_cast<qint64>(recorded_.size()))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(recordPath_));
        }
        for (const QByteArray& earlier : earlier_)
            if (comparing() && earlier.size() != static_cast<qsizetype>(position_))
                std::printf("the verdicts compared with are of other material: %lld, not %zu\n",
                            static_cast<long long>(earlier.size()), position_);
    }

private:
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            std::exit(1);
        }
        return file.readAll();
    }
    char at(const QByteArray& earlier) const {
        return static_cast<qsizetype>(position_) < earlier.size() ? earlier[position_] : '?';
    }

    QString recordPath_;
    std::string recorded_;
    std::array<QByteArray, 2> earlier_;
    std::size_t position_ = 0;
};

VerdictRecord& verdicts() {
    static VerdictRecord record;
    return record;
}

char verdictLetter(ImportLineEncoding encoding) {
    return encoding == ImportLineEncoding::Utf8       ? 'U'
           : encoding == ImportLineEncoding::Doubtful ? 'D'
           : encoding == ImportLineEncoding::ShiftJis ? 'S'
                                                      : '-';
}

// How a verdict compares with the two earlier versions': taken for one reading where either of
// them did not take it so, and asked where neither asked.
struct Comparison {
    long long utf8WhereEither = 0;
    long long shiftJisWhereEither = 0;
    long long askedWhereNeither = 0;
    std::array<std::vector<std::string>, 3> samples;

    // `now`, `utf8`, `shiftJis`, `asked`: the letters of the verdicts.
    void take(const std::string& sample, char now, std::array<char, 2> earlier, char utf8,
              char shiftJis, char asked) {
        const auto count = [&](long long& tally, std::vector<std::string>& kept) {
            ++tally;
            if (kept.size() < 6)
                kept.push_back(sample);
        };
        const bool bothSame = earlier[0] == now && earlier[1] == now;
        if (now == utf8 && !bothSame)
            count(utf8WhereEither, samples[0]);
        if (now == shiftJis && !bothSame)
            count(shiftJisWhereEither, samples[1]);
        if (now == asked && earlier[0] != asked && earlier[1] != asked)
            count(askedWhereNeither, samples[2]);
    }
    void add(const Comparison& other) {
        utf8WhereEither += other.utf8WhereEither;
        shiftJisWhereEither += other.shiftJisWhereEither;
        askedWhereNeither += other.askedWhereNeither;
        for (std::size_t i = 0; i < samples.size(); ++i)
            keepSamples(samples[i], other.samples[i], 6);
    }
};

// How the lines of one kind were judged: those valid in both encodings (beyond ASCII) judged
// UTF-8, asked about or left to the other lines, and any other verdict on them.
struct LineTally {
    long long lines = 0;
    long long inBoth = 0;
    std::array<long long, 5> judged{};
    std::vector<std::string> samples[5];
    // By the two earlier versions, where they are compared with.
    std::array<std::array<long long, 5>, 2> judgedBefore{};
    Comparison compared;

    void take(const std::string& line) {
        ++lines;
        if (isAsciiOnly(line) || !validInBoth(line))
            return;
        ++inBoth;
        const ImportLineEncoding encoding = JudgeImportLine(line);
        const auto index = static_cast<std::size_t>(encoding);
        ++judged[index];
        if (samples[index].size() < 8)
            samples[index].push_back(line);
        const char now = verdictLetter(encoding);
        const std::array<char, 2> earlier = verdicts().next(now);
        for (std::size_t version = 0; version < earlier.size(); ++version)
            for (const ImportLineEncoding each :
                 {ImportLineEncoding::Utf8, ImportLineEncoding::Doubtful,
                  ImportLineEncoding::ShiftJis})
                if (verdictLetter(each) == earlier[version])
                    ++judgedBefore[version][static_cast<std::size_t>(each)];
        compared.take(line, now, earlier, 'U', 'S', 'D');
    }
    long long of(ImportLineEncoding encoding) const {
        return judged[static_cast<std::size_t>(encoding)];
    }
    void add(const LineTally& other) {
        lines += other.lines;
        inBoth += other.inBoth;
        for (std::size_t i = 0; i < judged.size(); ++i) {
            judged[i] += other.judged[i];
            keepSamples(samples[i], other.samples[i], 8);
            for (std::size_t version = 0; version < judgedBefore.size(); ++version)
                judgedBefore[version][i] += other.judgedBefore[version][i];
        }
        compared.add(other.compared);
    }
};

void printLineHeader() {
    std::printf("%-36s %10s %10s %8s %8s %8s %9s\n", "lines", "total", "in both", "UTF-8", "asked",
                "left", "Shift-JIS");
}

QString shown(const std::string& line, bool shiftJis) {
    return shiftJis ? wideFromAnsiBytes(line) : QString::fromStdString(line);
}

// What a comparison found against the verdicts wanted of the material: no Shift-JIS judged
// UTF-8 where either earlier version took or asked, no UTF-8 taken as Shift-JIS where either
// asked or refused; and the lines or files asked where neither asked.
void printComparison(const Comparison& compared, bool shiftJis, bool samples,
                     const std::function<QString(const std::string&)>& show) {
    const long long against = shiftJis ? compared.utf8WhereEither : compared.shiftJisWhereEither;
    std::printf(
        "    %s where either earlier version did not: %lld; asked where neither did: %lld\n",
        shiftJis ? "judged UTF-8" : "taken as Shift-JIS", against, compared.askedWhereNeither);
    if (!samples)
        return;
    for (const auto& [list, name] : {std::pair{&compared.samples[shiftJis ? 0 : 1], "against"},
                                     std::pair{&compared.samples[2], "newly asked"}}) {
        if (list->empty())
            continue;
        std::printf("      %s, e.g.:", name);
        for (const std::string& sample : *list)
            std::printf(" [%s]", show(sample).toUtf8().constData());
        std::printf("\n");
    }
}

void printLines(const QString& title, const LineTally& tally, bool shiftJis, bool samples) {
    std::printf("%-36s %10lld %10lld %8lld %8lld %8lld %9lld\n", title.toUtf8().constData(),
                tally.lines, tally.inBoth, tally.of(ImportLineEncoding::Utf8),
                tally.of(ImportLineEncoding::Doubtful), tally.of(ImportLineEncoding::Either),
                tally.of(ImportLineEncoding::ShiftJis));
    if (verdicts().comparing()) {
        for (std::size_t version = 0; version < tally.judgedBefore.size(); ++version) {
            const auto& before = tally.judgedBefore[version];
            std::printf("    %-32s %21lld %8lld %8s %9lld\n",
                        version == 0 ? "first earlier version" : "second earlier version",
                        before[static_cast<std::size_t>(ImportLineEncoding::Utf8)],
                        before[static_cast<std::size_t>(ImportLineEncoding::Doubtful)], "",
                        before[static_cast<std::size_t>(ImportLineEncoding::ShiftJis)]);
        }
        printComparison(tally.compared, shiftJis, samples,
                        [shiftJis](const std::string& line) { return shown(line, shiftJis); });
    }
    if (!samples)
        return;
    const std::pair<ImportLineEncoding, const char*> kinds[] = {
        {ImportLineEncoding::Utf8, "UTF-8"},
        {ImportLineEncoding::Doubtful, "asked"},
        {ImportLineEncoding::Either, "left"},
        {ImportLineEncoding::ShiftJis, "Shift-JIS"}};
    for (const auto& [kind, name] : kinds) {
        // Only what must not happen, or what is asked: UTF-8 among Shift-JIS, left or Shift-JIS
        // among UTF-8.
        if ((kind == ImportLineEncoding::Utf8) != shiftJis && kind != ImportLineEncoding::Doubtful)
            continue;
        const auto& list = tally.samples[static_cast<std::size_t>(kind)];
        if (list.empty())
            continue;
        std::printf("    %s, e.g.:", name);
        for (const std::string& line : list)
            std::printf(" [%s]", shown(line, shiftJis).toUtf8().constData());
        std::printf("\n");
    }
}

std::string sjis(const QString& text) {
    return toAnsi(text).bytes();
}

// Every double-byte character code page 932 maps.
std::vector<std::string> cp932DoubleByteCharacters() {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
            const QString wide = wideFromAnsiBytes(character);
            if (wide.size() == 1 && wide != QChar::ReplacementCharacter)
                characters.push_back(character);
        }
    }
    return characters;
}

std::vector<std::string> halfWidthKana() {
    std::vector<std::string> kana;
    for (int byte = 0xA1; byte <= 0xDF; ++byte)
        kana.emplace_back(1, static_cast<char>(byte));
    return kana;
}

void measureKanaWithEveryCharacter() {
    const std::vector<std::string> characters = cp932DoubleByteCharacters();
    const std::vector<std::string> kana = halfWidthKana();
    LineTally pairs;
    LineTally triples;
    for (const std::string& first : kana) {
        for (const std::string& character : characters) {
            pairs.take(first + character);
            for (const std::string& last : kana)
                triples.take(first + character + last);
        }
    }
    printLines(QStringLiteral("kana + character"), pairs, true, true);
    printLines(QStringLiteral("kana + character + kana"), triples, true, true);
}

// Random reading lines: half-width kana (three in four characters), and full-width blanks,
// letters, digits and 様殿ー・（）, or with `halfWidthLetters` half-width A to Z among them too.
void measureRandomReadings(long long count, unsigned seed, bool halfWidthLetters) {
    const std::vector<std::string> kana = halfWidthKana();
    std::vector<std::string> others;
    QString fullWidth = QStringLiteral("　様殿ー・（）");
    for (char16_t c = u'Ａ'; c <= u'Ｚ'; ++c)
        fullWidth += QChar(c);
    for (char16_t c = u'０'; c <= u'９'; ++c)
        fullWidth += QChar(c);
    for (const QChar c : fullWidth)
        others.push_back(sjis(QString(c)));
    if (halfWidthLetters)
        for (char c = 'A'; c <= 'Z'; ++c)
            others.emplace_back(1, c);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> fieldCount(1, 3);
    std::uniform_int_distribution<int> fieldLength(1, 10);
    std::uniform_real_distribution<double> pick(0, 1);
    std::uniform_int_distribution<std::size_t> kanaIndex(0, kana.size() - 1);
    std::uniform_int_distribution<std::size_t> otherIndex(0, others.size() - 1);
    LineTally tally;
    for (long long n = 0; n < count; ++n) {
        std::string line;
        const int fields = fieldCount(random);
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                line += ',';
            const int length = fieldLength(random);
            for (int c = 0; c < length; ++c)
                line += pick(random) < 0.75 ? kana[kanaIndex(random)] : others[otherIndex(random)];
        }
        tally.take(line);
    }
    printLines(halfWidthLetters ? QStringLiteral("random readings, half-width letters")
                                : QStringLiteral("random reading lines"),
               tally, true, true);
}

// Readings of common surnames and given names.
const char* const SurnameReadings =
    "ｻﾄｳ ｽｽﾞｷ ﾀｶﾊｼ ﾀﾅｶ ｲﾄｳ ﾜﾀﾅﾍﾞ ﾔﾏﾓﾄ ﾅｶﾑﾗ ｺﾊﾞﾔｼ ｶﾄｳ ﾖｼﾀﾞ ﾔﾏﾀﾞ ｻｻｷ ﾔﾏｸﾞﾁ ﾏﾂﾓﾄ ｲﾉｳｴ ｷﾑﾗ "
    "ﾊﾔｼ ｻｲﾄｳ ｼﾐｽﾞ ﾔﾏｻﾞｷ ﾓﾘ ｲｹﾀﾞ ﾊｼﾓﾄ ｱﾍﾞ ｲｼｶﾜ ﾔﾏｼﾀ ﾅｶｼﾞﾏ ｲｼｲ ｵｶﾞﾜ ﾏｴﾀﾞ ｵｶﾀﾞ ﾊｾｶﾞﾜ ﾌｼﾞﾀ ｺﾞﾄｳ "
    "ｺﾝﾄﾞｳ ﾑﾗｶﾐ ｴﾝﾄﾞｳ ｱｵｷ ｻｶﾓﾄ ﾌｸﾀﾞ ｵｵﾀ ﾆｼﾑﾗ ﾌｼﾞｲ ｶﾈｺ ｵｶﾓﾄ ﾌｼﾞﾜﾗ ﾅｶﾉ ﾐｳﾗ ﾊﾗﾀﾞ ﾏﾂﾀﾞ ﾀｹｳﾁ ｵﾉ "
    "ﾀﾑﾗ ﾅｶﾔﾏ ﾜﾀﾞ ｲｼﾀﾞ ﾓﾘﾀ ｳｴﾀﾞ ﾊﾗ ｼﾊﾞﾀ ｻｶｲ ｸﾄﾞｳ ﾖｺﾔﾏ ﾐﾔｻﾞｷ ﾐﾔﾓﾄ ｳﾁﾀﾞ ﾀｶｷﾞ ｱﾝﾄﾞｳ ｼﾏﾀﾞ ﾀﾆｸﾞﾁ "
    "ｵｵﾉ ﾀｶﾀﾞ ﾏﾙﾔﾏ ｲﾏｲ ｺｳﾉ ﾌｼﾞﾓﾄ ﾑﾗﾀ ﾀｹﾀﾞ ｳｴﾉ ｽｷﾞﾔﾏ ﾏｽﾀﾞ ｺﾔﾏ ｵｵﾂｶ ﾋﾗﾉ ｽｶﾞﾜﾗ ｸﾎﾞ ﾏﾂｲ ﾁﾊﾞ ｲﾜｻｷ "
    "ｻｸﾗｲ ｷﾉｼﾀ ﾉｸﾞﾁ ﾏﾂｵ ｷｸﾁ ﾉﾑﾗ ｱﾗｲ ﾜﾀﾍﾞ ｻﾉ ｽｷﾞﾓﾄ ｵｵﾆｼ ﾎｼ ﾐｽﾞﾉ ﾂｶﾀﾞ ﾂｼﾞ ﾃｼｶﾞﾜﾗ ﾋｻｼ ﾄｷﾀ ﾈﾓﾄ "
    "ﾒｸﾞﾛ ﾕｱｻ ﾘｭｳ ﾍﾝﾐ ﾐﾅﾐ ﾐﾔ ﾐﾂｲ ﾐｿﾞｸﾞﾁ ﾐｶﾐ ﾑﾄｳ ﾊｲﾂ ﾏｺﾄ ﾐｽﾐ ﾐﾉ ﾐﾈ ﾐﾀ ﾐﾖｼ ﾐｼﾏ ﾄﾐﾀ ﾆｼ ﾇﾏﾀ ｿﾉﾀﾞ "
    "ｹﾝﾓﾂ ﾌｸｼﾏ ﾐｷ";
const char* const GivenNameReadings =
    "ﾋﾛｼ ﾀｶｼ ｱｷﾗ ﾏｺﾄ ﾂﾖｼ ｻﾄｼ ｹﾝｼﾞ ｺｳｼﾞ ﾕｳｼﾞ ﾀﾞｲｽｹ ｼｮｳﾀ ｹﾝﾀ ﾕｳﾀ ｼｮｳ ﾀｸﾔ ﾅｵｷ ｶｽﾞﾔ ﾘｮｳ ﾂﾊﾞｻ "
    "ﾊﾙﾄ ｿｳﾀ ﾕｳﾄ ｲﾁﾛｳ ﾀﾛｳ ｼﾞﾛｳ ｻﾌﾞﾛｳ ﾐﾉﾙ ｽｽﾑ ｲｻﾑ ｵｻﾑ ﾖｼｵ ﾄｼｵ ﾏｻｵ ﾃﾂﾔ ｶｽﾞｵ ﾋﾃﾞｷ ﾉﾎﾞﾙ ﾕｳｷ "
    "ｶｲﾄ ﾚﾝ ﾐｶ ﾐｷ ﾐｻｷ ﾏｷ ﾕｷ ﾕｲ ﾕｳｺ ﾖｳｺ ｹｲｺ ｶｽﾞｺ ﾋﾛｺ ﾄﾓｺ ｻﾁｺ ﾐﾂｺ ﾌｸｺ ﾊﾅｺ ｱｲ ｱﾔ ﾏｲ ﾏｵ ﾐｵ ﾐｴ "
    "ﾒｸﾞﾐ ｶｵﾘ ｻｸﾗ ﾅﾂﾐ ﾊﾙｶ ｱｽｶ ﾐﾄﾞﾘ ﾐﾕｷ ﾁｴ ｴﾐ ｴﾘ ﾘｴ ｻｵﾘ ｱﾕﾐ ﾅｵﾐ ﾋﾄﾐ ﾔｽｺ ﾖｼｺ ﾉﾘｺ ﾏﾕﾐ ﾏﾘ ﾕﾘ "
    "ｱｶﾈ ｱｵｲ ﾋﾅ ﾕﾅ ﾘｺ ﾐｸ ﾕﾒ ｽﾐﾚ ｶﾅ ﾅﾅ ﾓﾓｺ ﾂﾄﾑ ﾃﾙ ﾌﾐｺ ﾏﾘｺ ｸﾐ ﾉｿﾞﾐ ﾐﾅ ﾐﾎ ﾐﾜ ﾎｸﾄ ﾃﾂ ﾅｵ ｱﾂｺ "
    "ｾﾂｺ ｴﾂｺ ﾃﾂｺ ｲﾂｺ ﾘﾂｺ ﾉﾌﾞｺ ｼｽﾞｺ";
const char* const NameTails[] = {"", "様", "殿", "Ａ", "（ｶ）", "・ｻﾏ"};
const char* const Blanks[] = {"　", " ", ""};
// Titles after a name or its reading, with a blank of either width or none.
const char* const Titles[] = {"先生", "様", "殿", "君", "さん", "氏",   "御中",
                              "各位", "ｻﾏ", "ｸﾝ", "ｻﾝ", "ﾁｬﾝ",  "ｾﾝｾｲ", "ﾄﾞﾉ"};
// Company names: the kind before or after the name, in kanji, abbreviated or read.
const char* const CompanyKinds[] = {"株式会社",   "有限会社",   "（株）", "(株)", "㈱", "㈲",
                                    "ｶﾌﾞｼｷｶﾞｲｼｬ", "ﾕｳｹﾞﾝｶﾞｲｼｬ", "(ｶ)",    "ｶ)",   "(ﾕ)"};
const char* const CompanyWords[] = {"ｼｮｳｼﾞ", "ｻﾝｷﾞｮｳ", "ｺｳｷﾞｮｳ", "ｹﾝｾﾂ",  "ｼｮｳﾃﾝ",
                                    "ﾃﾞﾝｷ",  "ｾｲｻｸｼｮ", "ﾌﾄﾞｳｻﾝ", "ｼｮｳｶｲ", ""};

QStringList readingList(const char* readings) {
    return QString::fromUtf8(readings).split(u' ');
}

// A reading as a list holds it: ",reading,phone".
std::string readingLine(const QString& surname, const char* blank, const QString& given,
                        const char* tail) {
    return sjis(u',' + surname + QString::fromUtf8(blank) + given + QString::fromUtf8(tail) +
                QStringLiteral(",090-1234-5678"));
}

void measureNameReadings() {
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    LineTally withBlank;
    LineTally withoutBlank;
    for (const QString& surname : surnames)
        for (const QString& given : givenNames)
            for (const char* blank : Blanks)
                for (const char* tail : NameTails)
                    (*blank ? withBlank : withoutBlank)
                        .take(readingLine(surname, blank, given, tail));
    printLines(QStringLiteral("readings with a blank"), withBlank, true, true);
    printLines(QStringLiteral("readings without a blank"), withoutBlank, true, true);
}

// Readings of names with a title after them, with and without blanks.
void measureTitledReadings() {
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    LineTally tally;
    for (const QString& surname : surnames)
        for (const QString& given : givenNames)
            for (const char* blank : Blanks)
                for (const char* title : Titles)
                    for (const char* titleBlank : {"", "　"})
                        tally.take(readingLine(surname, blank, given,
                                               (std::string(titleBlank) + title).c_str()));
    printLines(QStringLiteral("readings with titles"), tally, true, true);
}

// A company name: its kind before or after a surname's reading and a word of trade.
QString companyName(const QString& surname, const char* word, const char* kind, bool kindFirst,
                    const char* blank) {
    const QString name = surname + QString::fromUtf8(word);
    const QString kindText = QString::fromUtf8(kind);
    return kindFirst ? kindText + QString::fromUtf8(blank) + name
                     : name + QString::fromUtf8(blank) + kindText;
}

// Company names with readings and titles, as a list holds them: ",company,phone", and with 御中.
void measureCompanyReadings() {
    const QStringList surnames = readingList(SurnameReadings);
    LineTally tally;
    for (const QString& surname : surnames)
        for (const char* word : CompanyWords)
            for (const char* kind : CompanyKinds)
                for (const bool kindFirst : {true, false})
                    for (const char* blank : Blanks)
                        for (const char* tail : {"", "御中", "　御中"})
                            tally.take(
                                sjis(u',' + companyName(surname, word, kind, kindFirst, blank) +
                                     QString::fromUtf8(tail) + QStringLiteral(",03-1234-5678")));
    printLines(QStringLiteral("company readings"), tally, true, true);
}

// Names with a particle of one letter beyond ASCII, and initials, as people write them.
const char* const ParticleNames[] = {"Mikkjal á Ryggi",
                                     "Jógvan í Líð",
                                     "Ole å Berg",
                                     "Kari á Lakjuni",
                                     "Sigrid í Gøtu",
                                     "Jens ó Dal",
                                     "Ž. Horvat",
                                     "Č. Novák",
                                     "Š. Kovač",
                                     "Ø. Hansen",
                                     "Å. Berg",
                                     "É. Durand",
                                     "Ŋá",
                                     "Ďá",
                                     "Čõ",
                                     "Олексiй Бiлик",
                                     "Марiя Iваненко",
                                     "ГIалиев",
                                     "ХIажи ГIалиев",
                                     "ג׳ורג׳",
                                     "בת־שבע",
                                     "ג׳ורג׳ בן־דוד",
                                     "Ăşăр Ҫĕмĕнов",
                                     "Ɛli Aɛrab",
                                     "εli Aεrab"};

void measureNameLines() {
    std::mt19937 random(7);
    LineTally all;
    LineTally particles;
    for (const char* name : ParticleNames) {
        particles.take(name);
        particles.take(std::string(name) + ",090-1234-5678");
        particles.take(QString::fromUtf8(name).toUpper().toStdString());
    }
    printLines(QStringLiteral("particles, initials, look-alikes"), particles, false, true);
    all.add(particles);
    for (const NameLanguage& language : NameLanguages()) {
        LineTally tally;
        for (const QString& line : NameLines(language, 1500, 400, random))
            tally.take(line.toStdString());
        printLines(QString::fromUtf8(language.Language), tally, false, true);
        all.add(tally);
    }
    printLines(QStringLiteral("all name lists"), all, false, false);
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The last line of a file: the name, alone or after a Shift-JIS list.
std::string lastLine(const std::string& bytes) {
    const std::size_t end = bytes.rfind("\r\n");
    const std::size_t previous = end > 0 ? bytes.rfind('\n', end - 1) : std::string::npos;
    const std::size_t begin = previous == std::string::npos ? 0 : previous + 1;
    return bytes.substr(begin, end - begin);
}

// How files were judged. `shiftJis`: the files are Shift-JIS, so that a refusal is the fault
// compared; else an unasked take is.
struct FileTally {
    explicit FileTally(bool shiftJis = false) : shiftJisFiles(shiftJis) {}

    bool shiftJisFiles;
    long long files = 0;
    long long mixed = 0;
    long long refused = 0;
    long long asked = 0;
    long long taken = 0;
    std::vector<std::string> takenSamples;
    std::vector<std::string> askedSamples; // as the question shows them
    Comparison compared;

    void take(const QString& path, const std::string& bytes) {
        writeFile(path, bytes);
        ++files;
        const ImportEncoding encoding = JudgeImportEncoding(path);
        char now = 't';
        if (encoding.Refusal) {
            ++(encoding.Refusal->contains(QStringLiteral("混在")) ? mixed : refused);
            now = 'r';
        } else if (!encoding.Doubts.empty()) {
            takeAsked(encoding.Doubts.front());
            now = 'a';
        } else {
            takeUnasked(bytes);
        }
        compared.take(lastLine(bytes), now, verdicts().next(now), 'r', 't', 'a');
    }
    void add(const FileTally& other) {
        files += other.files;
        mixed += other.mixed;
        refused += other.refused;
        asked += other.asked;
        taken += other.taken;
        keepSamples(takenSamples, other.takenSamples, 3);
        keepSamples(askedSamples, other.askedSamples, 3);
        compared.add(other.compared);
    }

private:
    void takeAsked(const ImportEncodingDoubt& doubt) {
        ++asked;
        if (askedSamples.size() < 3)
            askedSamples.push_back(doubt.Shown.toStdString());
    }
    void takeUnasked(const std::string& bytes) {
        ++taken;
        if (takenSamples.size() < 3)
            takenSamples.push_back(lastLine(bytes));
    }
};

void printFileHeader() {
    std::printf("%-36s %8s %8s %8s %8s %8s\n", "files", "total", "mixed", "refused", "asked",
                "taken");
}

void printFiles(const QString& title, const FileTally& tally, bool shiftJis) {
    std::printf("%-36s %8lld %8lld %8lld %8lld %8lld\n", title.toUtf8().constData(), tally.files,
                tally.mixed, tally.refused, tally.asked, tally.taken);
    // What must not happen, or should not: a name taken unasked, a reading list asked about.
    for (const std::string& line : shiftJis ? tally.askedSamples : tally.takenSamples)
        std::printf("    %s: [%s]\n", shiftJis ? "asked" : "taken", line.c_str());
    if (verdicts().comparing())
        printComparison(
            tally.compared, tally.shiftJisFiles, true,
            [&tally](const std::string& line) { return shown(line, tally.shiftJisFiles); });
}

const char* const KanjiNames[] = {"山田　太郎", "三浦　美香", "三木　美紀", "三上　敦子",
                                  "三角　節子", "星　裕子",   "辻　結衣",   "水野　誠",
                                  "塚田　翼",   "中島　健二", "福田　光子", "髙橋　﨑子"};

// A line of a Shift-JIS list: a reading, with the full-width name before it now and then.
std::string readingListLine(std::mt19937& random, const QStringList& surnames,
                            const QStringList& givenNames) {
    const auto pickReading = [&](const QStringList& list) {
        return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
    };
    const std::string name = std::uniform_int_distribution(0, 3)(random) == 0
                                 ? sjis(QString::fromUtf8(PickFrom(KanjiNames, random)))
                                 : "";
    return name +
           readingLine(pickReading(surnames), PickFrom(Blanks, random), pickReading(givenNames),
                       PickFrom(NameTails, random)) +
           "\r\n";
}

const char* const ReadingHeaders[] = {"", "name,kana,tel\r\n", "名前,名前カナ,電話番号\r\n"};

void measureReadingFiles(const QString& path, int count) {
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    std::mt19937 random(11);
    FileTally small(true);
    FileTally large(true);
    for (int n = 0; n < count; ++n) {
        std::string bytes = sjis(QString::fromUtf8(PickFrom(ReadingHeaders, random)));
        const int lines = n % 2 == 0 ? std::uniform_int_distribution(1, 5)(random)
                                     : std::uniform_int_distribution(6, 60)(random);
        for (int l = 0; l < lines; ++l)
            bytes += readingListLine(random, surnames, givenNames);
        (n % 2 == 0 ? small : large).take(path, bytes);
    }
    printFiles(QStringLiteral("reading lists of 1-5 lines"), small, true);
    printFiles(QStringLiteral("reading lists of 6-60 lines"), large, true);
}

const char* const Addresses[] = {"東京都三鷹市下連雀",
                                 "大阪府大阪市北区梅田",
                                 "北海道札幌市中央区北一条西",
                                 "福岡県福岡市博多区博多駅前",
                                 "愛知県名古屋市中区栄",
                                 "京都府京都市左京区吉田",
                                 "神奈川県横浜市西区みなとみらい"};
const char* const Buildings[] = {"",          "ｺｰﾎﾟ三浦 101", "ﾒｿﾞﾝ辻 2F",  "ｻﾝﾊｲﾂ 305",
                                 "ｸﾞﾗﾝﾄﾞﾊｲﾂ", "ﾐｶﾐﾋﾞﾙ 4F",    "ﾏﾝｼｮﾝ星 B棟"};

// A line of a realistic address book: name, reading, postcode, address, telephone, company and
// its reading, title; fields left empty now and then.
std::string addressBookLine(std::mt19937& random, const QStringList& surnames,
                            const QStringList& givenNames) {
    const auto pickReading = [&](const QStringList& list) {
        return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
    };
    const auto now = [&](int inTen) { return std::uniform_int_distribution(0, 9)(random) < inTen; };
    const QString surname = pickReading(surnames);
    QString line = now(8) ? QString::fromUtf8(PickFrom(KanjiNames, random)) : QString();
    line += u',' + surname + QString::fromUtf8(PickFrom(Blanks, random)) + pickReading(givenNames);
    line += QStringLiteral(",%1-%2,")
                .arg(std::uniform_int_distribution(100, 999)(random))
                .arg(std::uniform_int_distribution(0, 9999)(random), 4, 10, QChar(u'0'));
    line += QString::fromUtf8(PickFrom(Addresses, random)) +
            QStringLiteral("%1-%2-%3 ")
                .arg(std::uniform_int_distribution(1, 9)(random))
                .arg(std::uniform_int_distribution(1, 30)(random))
                .arg(std::uniform_int_distribution(1, 20)(random)) +
            QString::fromUtf8(PickFrom(Buildings, random));
    line += QStringLiteral(",0%1-%2-%3,")
                .arg(std::uniform_int_distribution(3, 99)(random))
                .arg(std::uniform_int_distribution(100, 9999)(random))
                .arg(std::uniform_int_distribution(1000, 9999)(random));
    if (now(3)) {
        const QString company =
            companyName(pickReading(surnames), PickFrom(CompanyWords, random),
                        PickFrom(CompanyKinds, random), now(5), PickFrom(Blanks, random));
        line += company + u',' + company;
    } else {
        line += u',';
    }
    line += u',' + QString::fromUtf8(PickFrom(Titles, random));
    return sjis(line) + "\r\n";
}

// A realistic Shift-JIS address book of `lines` lines after its header.
std::string addressBook(std::mt19937& random, int lines) {
    static const QStringList surnames = readingList(SurnameReadings);
    static const QStringList givenNames = readingList(GivenNameReadings);
    std::string bytes = sjis(QStringLiteral("名前,名前カナ,郵便番号,住所,電話番号,会社名,"
                                            "会社名カナ,敬称\r\n"));
    for (int l = lines; l > 0; --l)
        bytes += addressBookLine(random, surnames, givenNames);
    return bytes;
}

void measureAddressBooks(const QString& path, int count) {
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    std::mt19937 random(17);
    FileTally books(true);
    for (int n = 0; n < count; ++n) {
        std::string bytes = n % 3 == 0
                                ? ""
                                : sjis(QStringLiteral("名前,名前カナ,郵便番号,住所,電話番号,会社名,"
                                                      "会社名カナ,敬称\r\n"));
        for (int l = std::uniform_int_distribution(1, 60)(random); l > 0; --l)
            bytes += addressBookLine(random, surnames, givenNames);
        books.take(path, bytes);
    }
    printFiles(QStringLiteral("address books of 1-60 lines"), books, true);
}

// Every CP932 double-byte character after a half-width kana, in the places of a book's line: a
// field of its own ("ﾘ君"), a word between Latin words ("Andy ﾛｳ Chen"), the end of a reading;
// as lines, and those valid in both encodings in the first place appended to a Shift-JIS book.
void measureKanaWithEveryCharacterInPlace(const QString& path) {
    const std::vector<std::string> characters = cp932DoubleByteCharacters();
    const std::vector<std::string> kana = halfWidthKana();
    const QString places[] = {QStringLiteral("%1,,,090-1111-2222"),
                              QStringLiteral("Andy Lou,Andy %1 Chen,090-1111-2222"),
                              QStringLiteral(",ﾄｵ%1,090-1234-5678")};
    std::mt19937 random(41);
    FileTally appended(true);
    for (const QString& place : places) {
        const std::string before = sjis(place.section(QStringLiteral("%1"), 0, 0));
        const std::string after = sjis(place.section(QStringLiteral("%1"), 1));
        LineTally tally;
        for (const std::string& first : kana) {
            for (const std::string& character : characters) {
                const std::string line = before + first + character + after;
                tally.take(line);
                if (&place == &places[0] && validInBoth(line))
                    appended.take(path, addressBook(random, 3) + line + "\r\n");
            }
        }
        printLines(QStringLiteral("kana + character in ") + place, tally, true, true);
    }
    printFiles(QStringLiteral("kana + character appended to a book"), appended, true);
}

// The half-width syllables readings are made of: each kana of a syllable, voiced and
// semi-voiced, and with a small ya, yu or yo; and what ends a syllable now and then.
const char* const ReadingSyllables =
    "ｱ ｲ ｳ ｴ ｵ ｶ ｷ ｸ ｹ ｺ ｻ ｼ ｽ ｾ ｿ ﾀ ﾁ ﾂ ﾃ ﾄ ﾅ ﾆ ﾇ ﾈ ﾉ ﾊ ﾋ ﾌ ﾍ ﾎ ﾏ ﾐ ﾑ ﾒ ﾓ ﾔ ﾕ ﾖ ﾗ ﾘ ﾙ ﾚ ﾛ ﾜ "
    "ｶﾞ ｷﾞ ｸﾞ ｹﾞ ｺﾞ ｻﾞ ｼﾞ ｽﾞ ｾﾞ ｿﾞ ﾀﾞ ﾁﾞ ﾂﾞ ﾃﾞ ﾄﾞ ﾊﾞ ﾋﾞ ﾌﾞ ﾍﾞ ﾎﾞ ﾊﾟ ﾋﾟ ﾌﾟ ﾍﾟ ﾎﾟ ｷｬ ｷｭ ｷｮ ｼｬ "
    "ｼｭ ｼｮ ﾁｬ ﾁｭ ﾁｮ ﾆｬ ﾆｭ ﾆｮ ﾋｬ ﾋｭ ﾋｮ ﾐｬ ﾐｭ ﾐｮ ﾘｬ ﾘｭ ﾘｮ ｷﾞｬ ｷﾞｭ ｷﾞｮ ｼﾞｬ ｼﾞｭ ｼﾞｮ ﾋﾞｬ ﾋﾞｮ ﾋﾟｮ";
const char* const SyllableEnds = "ﾝ ｰ";

// The kana pairs whose bytes form the digits of the Arabic script in UTF-8: ﾛ and ｰ to ｹ read
// ۰ to ۹, ﾙ and ｡ to ｩ read ١ to ٩. ﾛ stands inside readings (ﾀﾛｳ, ﾄｼﾛｳ) and begins some
// (ﾛｰﾗ, ﾛｲﾔﾙ); ﾙ before those kana ends a word (ﾊﾙ｡, ﾐﾂﾙ･ｻﾄｳ, ｢ﾎﾀﾙ｣) but for ﾙｧ and ﾙｨ. Readings
// in kana order, as the Shift-JIS reading weighs it, end a word at ｡ and ､, close at ｣ a ｢ that
// opened it, and hold no ｦ, a particle of sentences, nor a small ｩ after ﾙ; a name after them
// has two syllables or more, as one beside 様 is no name's. The readings that break that order,
// a word right after ｡｢｣､ or those kana, are counted apart.
struct DigitPairs {
    const char* Title;
    QChar First;
    const char* Seconds;
    int FewestBefore;
    int MostBefore;
    int FewestAfter;
    bool InOrder;
};
const DigitPairs DigitPairsOf[] = {
    {"readings, ro + o..ke inside (0-9)", u'ﾛ', "ｰｱｲｳｴｵｶｷｸｹ", 1, 2, 0, true},
    {"readings, ro + o..ke first (0-9)", u'ﾛ', "ｰｱｲｳｴｵｶｷｸｹ", 0, 0, 1, true},
    {"readings, ru + . ] , / a i", u'ﾙ', "｡｣､･ｧｨ", 1, 2, 0, true}};
const DigitPairs OutOfOrderPairs = {
    "ru + . [ ] , wo u, out of order", u'ﾙ', "｡｢｣､ｦｩ", 1, 2, 0, false};

QString syllables(std::mt19937& random, int fewest, int most) {
    static const QStringList all = readingList(ReadingSyllables);
    static const QStringList ends = readingList(SyllableEnds);
    QString word;
    for (int n = std::uniform_int_distribution(fewest, most)(random); n > 0; --n) {
        word += PickOne(all, random);
        if (std::uniform_int_distribution(0, 9)(random) == 0)
            word += PickOne(ends, random);
    }
    return word;
}

// A reading built around one of the pairs: syllables before its ﾛ or ﾙ, and after its second
// kana or the word that follows it.
QString readingWithDigitPair(const DigitPairs& pairs, std::mt19937& random) {
    const QString seconds = QString::fromUtf8(pairs.Seconds);
    const QChar second =
        seconds[std::uniform_int_distribution<qsizetype>(0, seconds.size() - 1)(random)];
    const QString word =
        syllables(random, pairs.FewestBefore, pairs.MostBefore) + pairs.First + second;
    if (!pairs.InOrder)
        return word + syllables(random, pairs.FewestAfter, 3);
    const QString nextWord = std::uniform_int_distribution(0, 1)(random) == 0
                                 ? QString()
                                 : QStringLiteral(" ") + syllables(random, 2, 3);
    switch (second.unicode()) {
    case u'｣':
        return u'｢' + word + nextWord;
    case u'｡':
    case u'､':
        return word + nextWord;
    case u'･':
        return word + syllables(random, 2, 3);
    default:
        if (QStringLiteral("ｶｷｸｹ").contains(second) &&
            std::uniform_int_distribution(0, 4)(random) == 0)
            return word + u'ﾞ' + syllables(random, pairs.FewestAfter, 2);
        return word + syllables(random, pairs.FewestAfter, 2);
    }
}

// A reading line with such a reading as the given name, the surname or alone, a blank of either
// width or none and the tails of names.
std::string digitPairLine(const DigitPairs& pairs, std::mt19937& random) {
    static const QStringList surnames = readingList(SurnameReadings);
    static const QStringList givenNames = readingList(GivenNameReadings);
    const QString reading = readingWithDigitPair(pairs, random);
    const char* blank = PickFrom(Blanks, random);
    const char* tail = PickFrom(NameTails, random);
    // In kana order a word that ends at ｡､｣ is followed by a blank, and by no title.
    if (pairs.InOrder && QStringLiteral("｡､｣").contains(reading.back())) {
        blank = *blank != '\0' ? blank : " ";
        tail = "";
    }
    switch (std::uniform_int_distribution(0, 2)(random)) {
    case 0:
        return readingLine(PickOne(surnames, random), blank, reading, tail);
    case 1:
        return readingLine(reading, blank, PickOne(givenNames, random), tail);
    default:
        return readingLine(reading, "", {}, tail);
    }
}

// Readings built around each kind of pair, as lines.
void measureDigitPairReadings(long long count, unsigned seed) {
    std::mt19937 random(seed);
    LineTally all;
    for (const DigitPairs& pairs : DigitPairsOf) {
        LineTally tally;
        for (long long n = 0; n < count; ++n)
            tally.take(digitPairLine(pairs, random));
        printLines(QString::fromUtf8(pairs.Title), tally, true, true);
        all.add(tally);
    }
    printLines(QStringLiteral("readings around digit pairs"), all, true, false);
    LineTally outOfOrder;
    for (long long n = 0; n < count; ++n)
        outOfOrder.take(digitPairLine(OutOfOrderPairs, random));
    printLines(QString::fromUtf8(OutOfOrderPairs.Title), outOfOrder, true, true);
}

// Every run of three of the pairs that form a digit of the Arabic script (ﾛｱﾛｲﾛｳ reads ۱۲۳: a
// number no name's reading holds), in the places of a book's line where the Shift-JIS reading is
// weighed as least plausible: alone, between Latin words, before a kana alone before a kanji.
void measureDigitPairRuns() {
    QStringList pairs;
    for (const DigitPairs& each : {DigitPairsOf[0], DigitPairsOf[2]})
        for (const QChar second : QString::fromUtf8(each.Seconds))
            pairs << QString(each.First) + second;
    const QString places[] = {QStringLiteral(",%1,090-1234-5678"),
                              QStringLiteral("Andy Lou,Andy %1 Chen,090-1111-2222"),
                              QStringLiteral("%1 ﾘ君,,,090-1111-2222")};
    for (const QString& place : places) {
        LineTally tally;
        for (const QString& first : pairs)
            for (const QString& second : pairs)
                for (const QString& third : pairs)
                    tally.take(
                        sjis(QString(place).replace(QStringLiteral("%1"), first + second + third)));
        printLines(QStringLiteral("three digit pairs in ") + place, tally, true, true);
    }
}

// Shift-JIS lists of one to five reading lines with one to three readings built around the pairs
// among them.
void measureDigitPairFiles(const QString& path) {
    std::mt19937 random(31);
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    FileTally files(true);
    for (int n = 0; n < 10000; ++n) {
        std::vector<std::string> lines;
        for (int l = std::uniform_int_distribution(1, 5)(random); l > 0; --l)
            lines.push_back(readingListLine(random, surnames, givenNames));
        for (int l = std::uniform_int_distribution(1, 3)(random); l > 0; --l)
            lines.insert(lines.begin() +
                             std::uniform_int_distribution<std::size_t>(0, lines.size())(random),
                         digitPairLine(PickFrom(DigitPairsOf, random), random) + "\r\n");
        std::string bytes = sjis(QString::fromUtf8(PickFrom(ReadingHeaders, random)));
        for (const std::string& line : lines)
            bytes += line;
        files.take(path, bytes);
    }
    printFiles(QStringLiteral("reading lists with digit pairs"), files, true);
}

// A Shift-JIS list of one to five reading lines with one to three lines of UTF-8 appended.
template <typename MakeLine> std::string appendedToShiftJis(std::mt19937& random, MakeLine line) {
    static const QStringList surnames = readingList(SurnameReadings);
    static const QStringList givenNames = readingList(GivenNameReadings);
    std::string list = sjis(QStringLiteral("名前,名前カナ,電話番号\r\n"));
    for (int l = std::uniform_int_distribution(1, 5)(random); l > 0; --l)
        list += readingListLine(random, surnames, givenNames);
    for (int l = std::uniform_int_distribution(1, 3)(random); l > 0; --l)
        list += line();
    return list;
}

void measureNameFiles(const QString& path, int perLanguage) {
    std::mt19937 random(13);
    FileTally allAlone;
    FileTally allAppended;
    for (const NameLanguage& language : NameLanguages()) {
        FileTally alone;
        FileTally appended;
        for (int n = 0; n < perLanguage; ++n) {
            const auto nameLine = [&] {
                return RandomName(language, random).toStdString() + ",090-1234-5678\r\n";
            };
            std::string bytes = n % 2 == 0 ? "" : "Name,Phone\r\n";
            for (int l = std::uniform_int_distribution(1, 6)(random); l > 0; --l)
                bytes += nameLine();
            alone.take(path, bytes);
            appended.take(path, appendedToShiftJis(random, nameLine));
        }
        printFiles(QString::fromUtf8(language.Language) + QStringLiteral(" alone"), alone, false);
        printFiles(QString::fromUtf8(language.Language) + QStringLiteral(" appended"), appended,
                   false);
        allAlone.add(alone);
        allAppended.add(appended);
    }
    printFiles(QStringLiteral("all name files alone"), allAlone, true);
    printFiles(QStringLiteral("all name files appended"), allAppended, true);
}

const std::pair<ContactLineForm, const char*> ContactLineForms[] = {
    {{LetterForm::AsWritten, false}, "as written"},
    {{LetterForm::Capitals, false}, "capitals"},
    {{LetterForm::Small, false}, "small letters"},
    {{LetterForm::AsWritten, true}, "as written, NFD"},
    {{LetterForm::Capitals, true}, "capitals, NFD"},
    {{LetterForm::Small, true}, "small, NFD"}};

// How the contact lines of one kind were judged, as lines and in files.
struct ContactTally {
    LineTally lines;
    FileTally alone;
    FileTally appended;

    void add(const ContactTally& other) {
        lines.add(other.lines);
        alone.add(other.alone);
        appended.add(other.appended);
    }
    void print(const QString& title, bool samples) const {
        printLines(QStringLiteral("contact lines, ") + title, lines, false, samples);
        printFiles(title + QStringLiteral(" contacts alone"), alone, !samples);
        printFiles(title + QStringLiteral(" contacts appended"), appended, !samples);
    }
};

// A language's contact lines, in the form asked.
struct ContactLanguage {
    QString Title;
    std::function<QString(ContactLineForm, std::mt19937&)> Line;
};

// Whole contact lines of each language in each form: as lines, as UTF-8 files of one to four
// lines (with a header now and then), and one to three appended to a Shift-JIS list. `kind`
// names what the lines are, `label` begins the title of each form's and the overall figures.
void measureContactLines(const QString& path, int perForm, std::mt19937::result_type seed,
                         const std::vector<ContactLanguage>& languages, const char* kind,
                         const QString& label) {
    std::mt19937 random(seed);
    std::array<ContactTally, std::size(ContactLineForms)> byForm;
    ContactTally all;
    for (const ContactLanguage& language : languages) {
        ContactTally tally;
        for (std::size_t f = 0; f < byForm.size(); ++f) {
            const auto contactLine = [&] {
                return language.Line(ContactLineForms[f].first, random).toStdString() + "\r\n";
            };
            ContactTally ofForm;
            for (int n = 0; n < perForm; ++n) {
                std::string line = contactLine();
                ofForm.lines.take(line.substr(0, line.size() - 2));
                std::string bytes = n % 3 == 0 ? std::string(ContactHeader) + "\r\n" : "";
                for (int l = std::uniform_int_distribution(1, 4)(random); l > 0; --l)
                    bytes += contactLine();
                ofForm.alone.take(path, bytes);
                ofForm.appended.take(path, appendedToShiftJis(random, contactLine));
            }
            tally.add(ofForm);
            byForm[f].add(ofForm);
        }
        tally.print(label + language.Title, true);
        all.add(tally);
    }
    std::printf("%s of %zu languages, each in %zu forms\n", kind, languages.size(), byForm.size());
    for (std::size_t f = 0; f < byForm.size(); ++f)
        byForm[f].print(label + QString::fromUtf8(ContactLineForms[f].second), false);
    all.print(label + QStringLiteral("all"), false);
}

void measureContactLines(const QString& path, int perForm) {
    std::vector<ContactLanguage> languages;
    for (const NameLanguage& language : NameLanguages())
        if (HasContactWords(language))
            languages.push_back({QString::fromUtf8(language.Language),
                                 [&language](ContactLineForm form, std::mt19937& random) {
                                     return RandomContactLine(language, form, random);
                                 }});
    measureContactLines(path, perForm, 19, languages, "contact lines", {});
}

// Contact lines with numbers in the digits of the Arabic script and N'Ko.
void measureDigitContactLines(const QString& path, int perForm) {
    std::vector<ContactLanguage> languages;
    for (std::size_t language = 0; language < DigitLanguageCount(); ++language)
        languages.push_back({QString::fromUtf8(DigitLanguageName(language)),
                             [language](ContactLineForm form, std::mt19937& random) {
                                 return RandomDigitContactLine(language, form, random);
                             }});
    measureContactLines(path, perForm, 29, languages,
                        "contact lines with the digits of the Arabic script and N'Ko",
                        QStringLiteral("digits, "));
}

// Contact lines of the Cyrillic languages with words of consonants written without a full stop.
void measureConsonantWordLines(const QString& path, int perForm) {
    std::vector<ContactLanguage> languages;
    for (const NameLanguage& language : NameLanguages())
        for (const char* name : {"Russian", "Ukrainian", "Bulgarian", "Kazakh", "Mongolian"})
            if (std::string_view(language.Language) == name)
                languages.push_back({QString::fromUtf8(name),
                                     [&language](ContactLineForm form, std::mt19937& random) {
                                         return RandomConsonantWordLine(language, form, random);
                                     }});
    measureContactLines(path, perForm, 43, languages,
                        "contact lines with words of consonants without a full stop",
                        QStringLiteral("consonants, "));
}

// Lines with a number sign of the Arabic script glued after a word of its letters, or among the
// digits of a date.
void measureArabicSignLines(const QString& path, int perForm) {
    measureContactLines(path, perForm, 47,
                        {{QStringLiteral("Arabic number signs"),
                          [](ContactLineForm form, std::mt19937& random) {
                              return RandomArabicSignLine(form, random);
                          }}},
                        "lines with the number signs of the Arabic script",
                        QStringLiteral("signs, "));
}

// The Latin-1 signs, × and ÷ each alone in the places people type them: after a number, a
// word, a letter beyond ASCII, before a word, between words.
void measureOneSignLines(const QString& path) {
    const char* const places[] = {"Baker Street 12%1",
                                  "Smith %1",
                                  "Fee %120",
                                  "ACME%1",
                                  "%1Hola",
                                  "Ágnes Nagy %1 3",
                                  "Nagy%1 Ágnes",
                                  "Rua Augusta 12, 3.%1 andar"};
    std::mt19937 random(23);
    LineTally lines;
    FileTally alone;
    FileTally appended;
    for (char32_t sign = 0xA1; sign <= 0xF7; ++sign) {
        if ((sign > 0xBF && sign != 0xD7 && sign != 0xF7) || sign == 0xB7)
            continue;
        for (const char* place : places) {
            const std::string line = QString::fromUtf8(place)
                                         .replace(QStringLiteral("%1"), QString::fromUcs4(&sign, 1))
                                         .toStdString();
            lines.take(line);
            alone.take(path, line + "\r\n");
            appended.take(path, appendedToShiftJis(random, [&] { return line + "\r\n"; }));
        }
    }
    printLines(QStringLiteral("one-sign lines"), lines, false, true);
    printFiles(QStringLiteral("one-sign files alone"), alone, true);
    printFiles(QStringLiteral("one-sign lines appended"), appended, true);
}

template <typename Work> void timeFiveTimes(const char* what, Work work) {
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        std::printf(
            "%s %.1f ms\n", what,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
}

// The whole check of the file, and the judgement of its lines alone, in memory: what the rules
// of the two readings cost without the reading and the digests.
void timeCheck(const QString& path) {
    timeFiveTimes("check", [&] { JudgeImportEncoding(path); });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QByteArray bytes = file.readAll();
    std::vector<std::string_view> lines;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::string_view line = text.substr(begin, end - begin);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        begin = end + 1;
    }
    long long doubtful = 0;
    timeFiveTimes("lines judged", [&] {
        doubtful = 0;
        for (const std::string_view line : lines)
            doubtful += JudgeImportLine(line) == ImportLineEncoding::Doubtful ? 1 : 0;
    });
    std::printf("%zu lines, %lld doubtful\n", lines.size(), doubtful);
}

// A file to time the check on, of `count` lines: a realistic Shift-JIS address book ("book"), or
// readings built around the pairs that form the digits of the Arabic script, each valid in both
// encodings ("pairs").
void writeTimedFile(const std::string& kind, const QString& path, long long count) {
    std::mt19937 random(37);
    const QStringList surnames = readingList(SurnameReadings);
    const QStringList givenNames = readingList(GivenNameReadings);
    const bool book = kind == "book";
    std::string bytes = book ? sjis(QStringLiteral("名前,名前カナ,郵便番号,住所,電話番号,会社名,"
                                                   "会社名カナ,敬称\r\n"))
                             : std::string();
    for (long long n = 0; n < count; ++n) {
        if (book) {
            bytes += addressBookLine(random, surnames, givenNames);
            continue;
        }
        std::string line;
        for (int attempt = 0; attempt < 10000 && (isAsciiOnly(line) || !validInBoth(line));
             ++attempt)
            line = digitPairLine(PickFrom(DigitPairsOf, random), random);
        bytes += line + "\r\n";
    }
    writeFile(path, bytes);
    std::printf("%s: %lld lines, %.1f MiB\n", qPrintable(path), count,
                static_cast<double>(bytes.size()) / (1 << 20));
}

} // namespace

// How each text given is judged, written in UTF-8 and in Shift-JIS.
void judgeTexts(int argc, char** argv) {
    const char* const names[] = {"either", "Shift-JIS", "UTF-8", "asked", "neither"};
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] == '/') {
            const ImportEncoding encoding = JudgeImportEncoding(QString::fromLocal8Bit(argv[i]));
            std::printf("%s: %s\n", argv[i],
                        encoding.Refusal           ? qPrintable(*encoding.Refusal)
                        : !encoding.Doubts.empty() ? qPrintable(encoding.Doubts.front().Shown)
                                                   : "taken");
            continue;
        }
        const std::string utf8 = argv[i];
        const std::string cp932 = sjis(QString::fromUtf8(argv[i]));
        std::printf("%s: as UTF-8 %s, as Shift-JIS %s\n", argv[i],
                    names[static_cast<int>(JudgeImportLine(utf8))],
                    names[static_cast<int>(JudgeImportLine(cp932))]);
    }
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--lines") {
        judgeTexts(argc, argv);
        return 0;
    }
    if (argc > 3 && std::string(argv[1]) == "--write") {
        writeTimedFile(argv[2], QString::fromLocal8Bit(argv[3]),
                       argc > 4 ? std::max(1LL, std::atoll(argv[4])) : 100000);
        return 0;
    }
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).contains(u'/')) {
        timeCheck(QString::fromLocal8Bit(argv[1]));
        return 0;
    }
    // The verdicts written for another build to compare with, or read from two earlier builds'.
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--record") {
        verdicts().record(QString::fromLocal8Bit(argv[2]));
        first = 3;
    } else if (argc > 3 && std::string(argv[1]) == "--compare") {
        verdicts().compareWith(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        first = 4;
    }
    const long long randomLines = argc > first ? std::atoll(argv[first]) : 1000000;
    const unsigned seed = argc > first + 1 ? static_cast<unsigned>(std::atol(argv[first + 1])) : 1;
    const auto start = std::chrono::steady_clock::now();
    printLineHeader();
    measureKanaWithEveryCharacter();
    measureRandomReadings(randomLines, seed, false);
    measureRandomReadings(randomLines, seed, true);
    measureNameReadings();
    measureTitledReadings();
    measureCompanyReadings();
    measureDigitPairReadings(randomLines, seed);
    measureDigitPairRuns();
    measureNameLines();
    // Many small files: in memory where the system has a folder for it.
    const QString inMemory = QStringLiteral("/dev/shm");
    QTemporaryDir folder((QDir(inMemory).exists() ? inMemory : QDir::tempPath()) +
                         QStringLiteral("/import_encoding_measure-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("measured.csv"));
    printFileHeader();
    measureReadingFiles(path, 20000);
    measureAddressBooks(path, 7000);
    measureDigitPairFiles(path);
    measureNameFiles(path, 600);
    measureContactLines(path, 60);
    measureDigitContactLines(path, 60);
    measureConsonantWordLines(path, 60);
    measureArabicSignLines(path, 300);
    measureOneSignLines(path);
    measureKanaWithEveryCharacterInPlace(path);
    verdicts().finish();
    std::printf("%.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
