// Sample address-book records for the benchmarks: invented, reproducible, realistic in size.

#include "tests/benchmark/sample_address_book.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/hyphen_library.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

namespace {

// Draws one entry uniformly; the distribution's upper bound is inclusive, hence size() - 1.
AnsiString pick(std::mt19937& random, const std::vector<AnsiString>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// Converts each UTF-8 literal once through ansiFromUtf8, so the vocabulary is built from
// AnsiString values.
std::vector<AnsiString> sjisList(std::initializer_list<const char*> texts) {
    std::vector<AnsiString> list;
    for (const char* text : texts)
        list.push_back(ansiFromUtf8(text));
    return list;
}

// Concatenates count independent picks: for example, two draws from the kanji list give a
// two-character surname such as 山田.
AnsiString word(std::mt19937& random, const std::vector<AnsiString>& parts, int count) {
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += pick(random, parts);
    return text;
}

} // namespace

// pick indexes into these lists, so reordering or extending any of them changes every generated
// record.
Vocabulary::Vocabulary()
    : syllables(sjisList({"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ", "ｷ", "ｼ", "ﾁ", "ﾆ",
                          "ﾋ", "ﾐ", "ﾘ", "ｸ", "ｽ", "ﾂ", "ﾇ", "ﾌ", "ﾑ", "ﾕ", "ﾙ", "ｹ", "ｾ"})),
      kanji(sjisList({"川", "田", "山", "本", "森", "林", "石", "井", "木", "村", "原", "野", "中",
                      "西", "東", "北", "南"})),
      towns(sjisList(
          {"中央区銀杏町", "北区若葉台", "緑区桜ヶ丘", "港区海岸通", "西区梅林", "東区新町"})),
      prefectures(sjisList({"東京都", "大阪府", "北海道", "福岡県"})),
      keywords(sjisList({"取引先", "友人", "親戚", "年賀状", "同窓会"})) {}

// Each character takes one draw, so leading zeros are kept, and a count of 0 gives an empty
// string.
AnsiString digits(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + random() % 10);
    return AnsiString::fromAscii(text);
}

void fillSampleRecord(TableCursor& cursor, std::mt19937& random, const Vocabulary& words,
                      int number) {
    // Every field below draws from the shared generator in this order, so moving or adding a draw
    // changes this record and all later ones; nothing is stored until post().
    cursor.append();
    cursor.field("Group").setInteger(static_cast<int>(random() % 11));
    cursor.field("CustomCode").setString(AnsiString::fromAscii("C" + std::to_string(number)));
    // A number of Japan never begins with "00", which dials abroad.
    const char areaDigit = static_cast<char>('1' + random() % 9);
    cursor.field("Tel").setString(AnsiString::fromAscii(std::string{'0', areaDigit}) +
                                  digits(random, 8));
    cursor.field("Portable1").setString(AnsiString::fromAscii("090") + digits(random, 8));
    cursor.field("Pos").setString(digits(random, 7));
    cursor.field("Tdfkn").setString(pick(random, words.prefectures));
    cursor.field("Adrs1").setString(pick(random, words.towns));
    // Builds a block address such as 3丁目12-4: one digit, 丁目, two digits, a hyphen, one digit.
    cursor.field("Adrs2").setString(digits(random, 1) + ansiFromUtf8("丁目") + digits(random, 2) +
                                    AnsiString::fromAscii("-") + digits(random, 1));
    cursor.field("JisCode").setString(digits(random, 5));
    cursor.field("PrivCorp").setBoolean(random() % 4 != 0);
    cursor.field("NameKanji")
        .setString(word(random, words.kanji, 2) + ansiFromUtf8("　") +
                   word(random, words.kanji, 2));
    // Three syllables, an ASCII space, and three more; NameKanji above uses a full-width space
    // instead.
    cursor.field("NameKana")
        .setString(word(random, words.syllables, 3) + AnsiString::fromAscii(" ") +
                   word(random, words.syllables, 3));
    cursor.field("Honor").setString(ansiFromUtf8("様"));
    cursor.field("EMail1").setString(
        AnsiString::fromAscii("user" + std::to_string(number) + "@example.jp"));
    cursor.field("Keyword1").setString(pick(random, words.keywords));
    cursor.field("Note").setLines({ansiFromUtf8("メモ一行目"), ansiFromUtf8("メモ二行目")});
    // Advances by 1/1000 per record, so record 2500 gets 45002.5; AddDateTime and UpdDateTime
    // start out equal.
    cursor.field("AddDateTime").setDateTime(45000.0 + number / 1000.0);
    cursor.field("UpdDateTime").setDateTime(45000.0 + number / 1000.0);
    cursor.post();
}

void appendSampleRecords(Table& table, int count, int batchSize) {
    TableCursor cursor(table);
    // A fixed seed and one generator for all batches make the records identical on every run,
    // whatever batchSize is.
    std::mt19937 random(215);
    const Vocabulary words;
    // A batchSize of 0 or less would never advance start, so it is raised to 1.
    batchSize = std::max(1, batchSize);
    for (int start = 0; start < count; start += batchSize) {
        // One batch per slice, committed at the end of the slice: with count 12000 and batchSize
        // 5000, the slices are 0–4999, 5000–9999 and 10000–11999.
        TableBatch batch(table);
        for (int number = start; number < std::min(start + batchSize, count); ++number)
            fillSampleRecord(cursor, random, words, number);
        batch.commit();
    }
}

double timedMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    // nsecsElapsed keeps sub-millisecond precision, which a whole-millisecond reading would lose
    // for short steps.
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's order alone; for example, {3, 1, 2, 4}
// sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void useBenchmarkHome(const QString& root) {
    // Qt reads QT_QPA_PLATFORM when the GUI application object is created, so this must run before
    // that for the offscreen platform to apply.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + "/etc"));
}

bool loadProgramHyphenation() {
    // ZELMOT_BIN_DIR is a string-literal macro joined with "/" at compile time; the dictionaries
    // are read from its Dic subfolder.
    const QString binFolder = QStringLiteral(ZELMOT_BIN_DIR "/");
    return LoadHyphenLibrary(binFolder, binFolder + "Dic/") == 0;
}

void useBenchmarkBook(const QString& root, const char* book) {
    ProgramState& state = programState();
    state.SettingsFolder = root + "/settings/";
    state.setDataFolder(root + "/data/");
    // The book name fills both members of the entry, and each call appends the entry again.
    state.AddressBooks.push_back({AnsiString::fromAscii(book), AnsiString::fromAscii(book)});
    state.AdrsName = AnsiString::fromAscii(book);
}

void prepareBenchmarkBook(const QString& root, const char* book, int count) {
    useBenchmarkBook(root, book);
    ProgramState& state = programState();
    QDir().mkpath(state.SettingsFolder);
    // AdrsFolder is read only after useBenchmarkBook has set the data folder, so the two calls
    // above must stay in this order.
    QDir().mkpath(state.AdrsFolder + book);
    // The book's table file is prepared before Table opens it below.
    EnsureAdrsTableFile(state.AdrsFolder + book);
    Table table(state.AdrsFolder + book + "/Adrs.DB");
    table.open();
    // Uses the default batch size of 5000.
    appendSampleRecords(table, count);
}
