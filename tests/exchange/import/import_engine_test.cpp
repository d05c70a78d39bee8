#include "exchange/import/import_engine.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/book_name_length.h"
#include "common/app/folder_helpers.h"
#include "common/app/path_checks.h"
#include "common/app/seam_guard.h"
#include "common/codecs/text_codecs.h"
#include "common/data/history_data.h"
#include "exchange/backup/backup_data_rules.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/backup/restore_data_rules.h"
#include "exchange/backup/safety_folder_marks.h"
#include "exchange/csv/csv_format.h"
#include "exchange/import/file_import_rules.h"
#include "exchange/import/import_error_log.h"
#include "exchange/import/import_file.h"
#include "exchange/import/import_held_copies_rules.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/ini_file.h"
#include "tests/exchange/backup/data_folder_fixture.h"
#include "tests/exchange/import/failing_import_reads.h"
#include "tests/exchange/import/held_copies.h"
#include "tests/exchange/import/line_encoding_name.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/fixed_clock.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A number item's value, what an add and what an update store of it, and the reason its note
// gives ("%" for the item's name), or nothing.
struct NumberCase {
    int item;
    const char* field;
    std::string given;
    std::string added;   // stored by an add
    std::string updated; // stored by an update of the numbers the fixture stores first
    std::string reason;
};
const std::string WordsNote = "「%」に番号以外の文字があるため最初の番号だけを登録した,";
const std::string ForeignNote = "「%」が外国の電話番号のため登録しなかった,";
const std::string NoNumberNote = "「%」に番号が無いため登録しなかった,";
const std::string WrongLengthNote = "「%」の桁数が国内の電話番号に合わないため登録しなかった,";
const std::string PrefixNote = "「%」の先頭の184・186は番号通知の指定のため除いて登録した,";

// A book with the import's file, map and log in its data folder.
class ImportEngineTest : public MaintenanceFixture {
protected:
    // Writes the file (lines joined with CR LF, UTF-8 written as CP932) and runs the import
    // of it with the first line as its column names.
    ImportRunResult import(const std::vector<std::string>& lines, ImportRunOptions options = {},
                           const std::function<void()>& step = {}) {
        writeDataFile(lines);
        options.ColumnCount = CountFields(sjis(lines.front()));
        return runDataFile(options, step);
    }
    // Runs the import of the file as it stands, with its first line as its column names.
    ImportRunResult runDataFile(const ImportRunOptions& options,
                                const std::function<void()>& step = {}) {
        return engineFor(options).run(dataFile(), step);
    }
    // The same as the import window runs it, with the safety copy of the book: while copies are
    // held, the run's review sees what the window would show, and answers reviewAnswer.
    ImportRunResult runWithSafetyCopy(const ImportRunOptions& options,
                                      const std::function<void()>& step = {}) {
        ImportEngine engine = engineFor(options);
        return RunImportWithSafetyCopy(programState(), engine, dataFile(), step, [this] {
            reviewed.push_back(ChooseImportSafetyFolder(programState()));
            return reviewAnswer;
        });
    }
    // The path of an import's safety folder of that name ("backup.imp/").
    QString
    importSafetyFolder(const QString& name = QString::fromLatin1(ImportSafetyFolder)) const {
        return programState().DataFolder + name;
    }
    // The last review before a run showed the held copies, each as folder and book, and the
    // folder the run copies its book into; no review shows none.
    void expectReviewed(const char* folder, const std::vector<std::pair<QString, QString>>& held) {
        ASSERT_FALSE(reviewed.empty()) << "no review before the run";
        std::vector<std::pair<QString, QString>> shown;
        for (const HeldImportSafetyCopy& copy : reviewed.back().Held)
            shown.emplace_back(copy.Folder, copy.Book);
        EXPECT_EQ(shown, held);
        EXPECT_EQ(reviewed.back().Folder, QString::fromLatin1(folder));
    }
    // Imports two records into Book2 as the import window does.
    void importIntoBook2() {
        ASSERT_NO_FATAL_FAILURE(openBook(2));
        writeDataFile({"code,name", "N-1,田中", "N-2,高橋"});
        ImportRunOptions options;
        options.ColumnCount = 2;
        runWithSafetyCopy(options);
    }
    // The safety copy in that folder holds the book alone, and is held for it or for none.
    void expectCopyOf(const char* folder, const char* book, bool held) {
        const QString path = importSafetyFolder(QString::fromLatin1(folder));
        EXPECT_EQ(QDir(path + "Adrs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QString::fromLatin1(book)})
            << folder;
        EXPECT_EQ(heldBook(QString::fromLatin1(folder)),
                  held ? std::optional<QString>(QString::fromLatin1(book)) : std::nullopt)
            << folder;
    }
    ImportEngine engineFor(ImportRunOptions options) {
        options.SkipFirstLine = true;
        return ImportEngine(book(), map, options, conversion, logPath(), history);
    }
    // Writes the file: lines joined with CR LF, UTF-8 written as CP932. Answers where each line
    // begins, and where the file ends.
    std::vector<qint64> writeDataFile(const std::vector<std::string>& lines) {
        std::string bytes;
        std::vector<qint64> starts;
        for (const std::string& line : lines) {
            starts.push_back(static_cast<qint64>(bytes.size()));
            bytes += sjis(line).bytes() + "\r\n";
        }
        starts.push_back(static_cast<qint64>(bytes.size()));
        QFile file(dataFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        return starts;
    }
    // The map: item i from file column c for every pair.
    void mapColumns(std::initializer_list<std::pair<int, int>> pairs) {
        for (const auto& [item, column] : pairs)
            map.addColumn(item, column, QStringLiteral("列"));
    }
    QString dataFile() const { return root + "/input.csv"; }
    QString logPath() const { return ImportErrorLogPath(programState()); }
    // The entries of the log, or of the file of that name in the data folder.
    std::vector<std::string>
    logLines(const QString& name = QString::fromLatin1(ImportErrorLogName)) const {
        QFile file(programState().DataFolder + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        std::vector<std::string> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.push_back(
                    toWide(AnsiString::fromBytes(line.chopped(1).toStdString())).toStdString());
        }
        return lines;
    }
    std::int64_t count() { return book().recordCount(); }
    std::vector<int> groupColumn() {
        std::vector<int> values;
        TableCursor cursor(book());
        for (cursor.first(); !cursor.eof(); cursor.next())
            values.push_back(cursor.field("Group").asInteger());
        return values;
    }

    // How each number value is stored by an add, and by an update over stored numbers, and what
    // the log tells of it.
    void expectNumbersStoredAndTold(const std::vector<NumberCase>& cases);

    ImportSourceMap map;
    ImportConversionContext conversion;
    ImportHistoryLists history;
    std::vector<ImportSafetyFolderChoice> reviewed;
    bool reviewAnswer = true;
}; // namespace

void ImportEngineTest::expectNumbersStoredAndTold(const std::vector<NumberCase>& cases) {
    const std::string storedNumbers = "0311112222,0311113333,09011112222,09011113333,1000001";
    ImportRunOptions update;
    update.Update = true;
    update.MatchBy = ImportMatch::CustomCode;
    // A run that logs nothing leaves the log of the run before.
    const auto freshImport = [this](const std::vector<std::string>& lines,
                                    ImportRunOptions options = {}) {
        QFile::remove(logPath());
        return import(lines, options);
    };
    int lineNo = 0;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string code = std::to_string(++lineNo);
        std::string note = c.reason;
        if (!note.empty())
            note.replace(note.find('%'), 1, ImportItemName(c.item, {}).toStdString());
        const std::vector<std::string> logged =
            note.empty() ? std::vector<std::string>{}
                         : std::vector<std::string>{"1," + note + c.given};

        map.clearAll();
        mapColumns({{2, 0}, {c.item, 1}});
        const ImportRunResult added =
            freshImport({"コード,番号", "A" + code + ",\"" + c.given + "\""});
        EXPECT_EQ(added.DoneCount, 1);
        EXPECT_EQ(column(book(), c.field).back(), c.added);
        EXPECT_EQ(logLines(), logged);

        map.clearAll();
        mapColumns({{2, 0}, {3, 1}, {5, 2}, {7, 3}, {8, 4}, {9, 5}});
        import({"コード,電話,FAX,携帯1,携帯2,郵便", "U" + code + "," + storedNumbers});
        map.clearAll();
        mapColumns({{c.item, 1}});
        const std::string line = "U" + code + ",\"" + c.given + "\"";
        const ImportRunResult updated = freshImport({"コード,番号", line}, update);
        EXPECT_EQ(column(book(), c.field).back(), c.updated);
        EXPECT_EQ(updated.CutLineCount, note.empty() ? 0 : 1);
        EXPECT_EQ(logLines(),
                  updated.DoneCount == 1 || !note.empty()
                      ? logged
                      : std::vector<std::string>{"1,内容が同じなので更新の必要が無い," + line});
    }
}

// The header of a file of these bytes, as the import window reads it.
ImportHeader headerOfBytes(const QString& file, const QString& dataFolder,
                           const std::string& bytes) {
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
    return ReadImportHeader(file, dataFolder);
}

std::string ansiBytes(std::string_view utf8) {
    return ansiFromUtf8(utf8).bytes();
}

// A data folder with a file to import and the place of the list of its doubtful lines.
struct DoubtfulFileFolder {
    QTemporaryDir folder;
    QString data = folder.path() + QStringLiteral("/");
    QString file = data + QStringLiteral("doubtful.csv");
    QString list = data + QString::fromLatin1(ImportDoubtListName);
};

// A header and `count` lines whose bytes cannot tell whether they are Shift-JIS or UTF-8.
std::string doubtfulLines(std::size_t count) {
    std::string bytes = "name,tel\r\n";
    for (std::size_t line = 0; line < count; ++line)
        bytes += "Can Ư,03\r\n";
    return bytes;
}

} // namespace

TEST_F(ImportEngineTest, AddsLinesAndLogsWhatItCannotTake) {
    mapColumns({{2, 0}, {24, 1}});
    const ImportRunResult result = import({
        "顧客コード,名前",
        "A-1,山田",      // added
        "",              // padded to two fields: a record of defaults
        "A_2,鈴木",      // code 11
        "A-1,佐藤",      // code 12: the first line took the code
        "B-1,田中,余分", // code 1, one field too many
        "\"B-2,高橋",    // an unclosed quote swallows the padding: logged, not lost
        "B 3/x,伊藤",    // letters, digits, blank and slash pass
    });
    EXPECT_EQ(result.LineNo, 7) << "the skipped first line is not counted";
    EXPECT_EQ(result.DoneCount, 3);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "3,顧客コードに使用不可な文字が含まれていた,A_2,鈴木",
                              "4,同じ顧客コードのデータが登録済み,A-1,佐藤",
                              "5,１件目と項目数が不一致,B-1,田中,余分",
                              "6,１件目と項目数が不一致,\"B-2,高橋,",
                          }));
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"A-1", "", "B 3/x"}));
}

TEST_F(ImportEngineTest, AColumnReadByTwoItemsReachesBothAndConstantsJoinColumns) {
    map.addConstant(2, QStringLiteral("K-")); // 顧客コード: "K-" and the first column
    map.addColumn(2, 0, QStringLiteral("番号"));
    mapColumns({{21, 1}, {63, 1}, {62, 1}}); // 部署, 備考 and キーワード８ from the second
    const ImportRunResult result = import({"番号,部署", "1,Sales", "2,Accounts department"});
    EXPECT_EQ(result.DoneCount, 2);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"K-1", "K-2"}));
    EXPECT_EQ(column(book(), "Dptmnt"), (std::vector<std::string>{"Sales", "Accounts department"}));
    EXPECT_EQ(column(book(), "Note"),
              (std::vector<std::string>{"Sales\r\n", "Accounts department\r\n"}));
    EXPECT_EQ(column(book(), "Keyword8"),
              (std::vector<std::string>{"Sales", "Accounts department"}));
}

// A line longer than any record needs is refused and logged as such with the head the bound
// holds; one at the bound is taken, and the lines around are read as ever.
TEST_F(ImportEngineTest, ALineOverTheBoundIsLoggedAsSuchLinesAroundItAreTaken) {
    ASSERT_LE(ImportMaxLineBytes, 16 << 20) << "a line far beyond any record is taken whole";
    mapColumns({{2, 0}, {63, 1}}); // 顧客コード, 備考
    const auto bound = static_cast<std::size_t>(ImportMaxLineBytes);
    const std::string atBound = "A-1," + std::string(bound - 4, 'x');
    const std::string overBound = "A-2," + std::string(bound - 3, 'y');
    const ImportRunResult result = import({"顧客コード,備考", atBound, overBound, "A-3,z"});
    EXPECT_EQ(result.LineNo, 3);
    EXPECT_EQ(result.DoneCount, 2);
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"A-1", "A-3"}));
    // The line at the bound arrives whole, its note with the line end the table adds.
    EXPECT_EQ(column(book(), "Note").at(0).size(), bound - 4 + 2);
    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), 1u);
    const std::string head = "2,１行の長さが上限を超えていた,";
    EXPECT_EQ(log[0].substr(0, head.size() + 5), head + "A-2,y");
    EXPECT_EQ(log[0].size(), head.size() + bound);
    EXPECT_EQ(ReadImportContent(dataFile())->LineCount, 4);
}

// An overlong line is logged with as many whole characters as the bound holds: never the
// lead byte of a double-byte character without its trail byte, and a half-width kana (a
// single byte in the lead bytes' neighbourhood) counts as one character.
TEST_F(ImportEngineTest, AnOverlongLineIsLoggedCutBetweenCharacters) {
    mapColumns({{2, 0}, {63, 1}}); // 顧客コード, 備考
    ImportRunOptions options;
    options.MaxLineBytes = 12;
    struct Case {
        const char* line;
        const char* logged;
    };
    const Case cases[] = {
        {"A-1,xあいうえ", "A-1,xあいう"},   // え would cross byte 12
        {"A-2,ｱｱｱｱｱｱｱｱｱ", "A-2,ｱｱｱｱｱｱｱｱ"},  // single bytes: cut at 12
        {"A-3,あいうえお", "A-3,あいうえ"}, // え ends on byte 12
    };
    std::vector<std::string> lines = {"顧客コード,備考"};
    std::string expectedLog;
    int lineNo = 0;
    for (const Case& c : cases) {
        lines.push_back(c.line);
        expectedLog += std::to_string(++lineNo) + "," +
                       ImportErrorText(ImportCode::LineTooLong).bytes() + "," +
                       sjis(c.logged).bytes() + "\r\n";
    }
    lines.push_back("A-4,y");
    const ImportRunResult result = import(lines, options);
    EXPECT_EQ(result.LineNo, 4);
    EXPECT_EQ(result.DoneCount, 1);
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().toStdString(), expectedLog);
}

TEST_F(ImportEngineTest, UpdatesTheMatchedRecordOnly) {
    mapColumns({{2, 0}, {24, 1}});
    import({"顧客コード,名前", "C-1,山田", "C-2,鈴木"});
    map.clearAll();
    mapColumns({{24, 1}, {3, 2}});
    ImportRunOptions options;
    options.Update = true;
    options.MatchBy = ImportMatch::CustomCode;
    const ImportRunResult result = import({"顧客コード,名前,電話",
                                           "C-1,山田,",             // unchanged: 21
                                           "C-2,鈴木,03-1234-5678", // changed
                                           "C-9,誰か,",             // no such code: 22
                                           ""},                     // empty: 22, padded
                                          options);
    EXPECT_EQ(result.LineNo, 4);
    EXPECT_EQ(result.DoneCount, 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "1,内容が同じなので更新の必要が無い,C-1,山田,",
                              "3,突き合わす項目と一致するデータが無い,C-9,誰か,",
                              "4,突き合わす項目と一致するデータが無い,,,",
                          }));
    EXPECT_EQ(column(book(), "Tel")[1], "0312345678");
}

TEST_F(ImportEngineTest, UpdateByRecordNumberChecksTheCustomCode) {
    mapColumns({{2, 0}});
    import({"顧客コード", "D-1", "D-2"});
    map.clearAll();
    mapColumns({{2, 1}});
    ImportRunOptions options;
    options.Update = true;
    options.MatchColumn = 0;
    const ImportRunResult result = import({"レコード番号,顧客コード",
                                           "1,D-1",  // its own code: unchanged, 21
                                           "1,D-2",  // another record's code: 24
                                           "2,Ｄ-3", // a double-byte character: 23
                                           "x,D-4",  // not a number: 22
                                           "2,D-5"},
                                          options);
    EXPECT_EQ(result.DoneCount, 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "1,内容が同じなので更新の必要が無い,1,D-1",
                              "2,同じ顧客コードのデータが登録済み,1,D-2",
                              "3,顧客コードに使用不可な文字が含まれていた,2,Ｄ-3",
                              "4,突き合わす項目と一致するデータが無い,x,D-4",
                          }));
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"D-1", "D-5"}));
}

TEST_F(ImportEngineTest, AFullBookTakesNothingAndTheLineIsLogged) {
    mapColumns({{24, 0}});
    ImportRunOptions options;
    options.RecordLimit = 2;
    const ImportRunResult result = import({"名前", "一", "二", "三", "四"}, options);
    EXPECT_TRUE(result.LimitReached);
    EXPECT_EQ(result.DoneCount, 2);
    EXPECT_EQ(result.LineNo, 3) << "the run stops at the line that found the book full";
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0].substr(0, 2), "3,");
}

TEST_F(ImportEngineTest, TheLogKeepsProtectedValuesAsReadForItsOwnerOnly) {
    mapColumns({{18, 0}, {15, 1}});
    import({"マイナンバー,緯度", "123456789012,北緯"});
    EXPECT_EQ(logLines(), (std::vector<std::string>{"1,その他のエラー,123456789012,北緯"}));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(logPath().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(count(), 0) << "a coordinate that is not a number rejects the line";

    import({"マイナンバー,緯度", "123456789012,0"});
    EXPECT_EQ(logLines().size(), 1u) << "a run without rejections leaves the last log";
    EXPECT_EQ(count(), 1);
}

// Whatever a line held, its entry stays one line of the log: a lone CR inside a refused line
// is written as the TAB that stands for a line break, as in the notes of cut values.
TEST_F(ImportEngineTest, ALineBreakInsideALoggedLineIsWrittenAsTab) {
    mapColumns({{2, 0}, {24, 1}});
    import({"顧客コード,名前", "A_1,山田\r太郎", "B-1,田中,余\r\r分", "C_1,\r"});
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().toStdString(),
              sjis("1,顧客コードに使用不可な文字が含まれていた,A_1,山田\t太郎\r\n"
                   "2,１件目と項目数が不一致,B-1,田中,余\t\t分\r\n"
                   "3,顧客コードに使用不可な文字が含まれていた,C_1,\t\r\n")
                  .bytes());
}

// A log that cannot be written (a folder in its place) stops the run as any stop part-way: the
// line whose entry it could not take goes back unread, and a line taken already goes back out
// with its batch, its cut notes missing. The book keeps the rest, and the user is told what,
// from which line to go on, and why; no log is claimed.
TEST_F(ImportEngineTest, ALogThatCannotBeWrittenStopsTheRunAsAnyStopPartWay) {
    mapColumns({{2, 0}, {21, 1}}); // 顧客コード, 部署 (100 bytes)
    QDir().mkpath(logPath());
    const QString head = QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                        "取り込みを中止しました  \r\n\r\n");
    const QString why =
        QStringLiteral("\r\n\r\nエラー内容を出力するファイルに書き込めませんでした  "
                       "\r\n") +
        logPath() + QStringLiteral("  ");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int stored;
        QString told;
    };
    const Case cases[] = {
        {"a refused line",
         {"顧客コード,部署", "E-1,営業", "E_2,総務", "E-3,経理"},
         1,
         head +
             QStringLiteral("ファイルの 2 行目までを取り込みました  \r\n登録件数 : 1 件  \r\n\r\n"
                            "続きを取り込むときは  \r\n"
                            "ファイルの 3 行目以降だけを取り込んでください  ") +
             why},
        {"a value cut to its field",
         {"顧客コード,部署", "F-1,営業", "F-2," + std::string(120, 'x'), "F-3,経理"},
         0,
         head + QStringLiteral("アドレス帳には何も登録されていません  ") + why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = count();
        try {
            import(c.lines);
            ADD_FAILURE() << "the run went on without its log";
        } catch (const EImportStopped& stopped) {
            EXPECT_EQ(stopped.message().toStdString(), c.told.toStdString());
            EXPECT_EQ(stopped.stop().StoredCount, c.stored);
        }
        EXPECT_FALSE(book().inBatch());
        EXPECT_EQ(count() - before, c.stored);
    }
}

// The log of a stopped run lists only lines the book kept: the user goes on from the first line
// that the committed batches did not take, and that import reads and logs the lines after it
// again. The entries of a batch the full disc rolled back, refusals and cuts alike, leave it.
TEST_F(ImportEngineTest, TheLogOfAStoppedRunListsOnlyLinesOfCommittedBatches) {
    mapColumns({{2, 0}, {21, 1}}); // 顧客コード, 部署 (100 bytes)
    struct Case {
        const char* name;
        int fullFrom; // the line from which the disc has no more room
        std::size_t logged;
    };
    const Case cases[] = {
        {"within the first batch", 1500, 0},
        {"after the first batch", ImportBatchSize + 500, 2 * ImportBatchSize / 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines{"code,dept"};
        for (int i = 1; i <= ImportBatchSize + 1000; ++i) {
            const std::string code = std::string(c.name).substr(0, 5) + std::to_string(i);
            if (i % 1000 == 7)
                lines.push_back(code + "_refused,x");
            else if (i % 1000 == 9)
                lines.push_back(code + "," + std::string(120, 'c'));
            else
                lines.push_back(code + ",営業");
        }
        int read = 0;
        int storedLines = -1;
        QString logName;
        try {
            import(lines, {}, [&] {
                if (++read == c.fullFrom)
                    book().setPageLimit(1);
        });
        ADD_FAILURE() << "the run went on through a full disc";
    }
    catch (const EImportStopped& stopped) {
        storedLines = stopped.stop().StoredLines;
        logName = stopped.stop().LogName;
        EXPECT_TRUE(
            stopped.message().endsWith(QStringLiteral("\r\n\r\nディスクの空き容量が足りません  ")))
            << stopped.message().toStdString();
        // The ten values cut and the ten lines refused of the stored batch are told.
        const QString counts = QStringLiteral("登録件数 : 9990 件  \r\n"
                                              "登録しなかった件数 : 10 件  \r\n"
                                              "文字数超過件数 : 10 件  \r\n");
        EXPECT_EQ(stopped.message().contains(counts), c.logged > 0)
            << stopped.message().toStdString();
    }
    book().setPageLimit(1'000'000'000);
    EXPECT_EQ(logName.isEmpty(), c.logged == 0) << "a log is kept aside when it holds entries";
    const std::vector<std::string> log =
        logLines(logName.isEmpty() ? QString::fromLatin1(ImportErrorLogName) : logName);
    EXPECT_EQ(log.size(), c.logged);
    for (const std::string& entry : log)
        EXPECT_LE(std::stoi(entry.substr(0, entry.find(','))), storedLines) << entry;
}
}

TEST_F(ImportEngineTest, EveryDataLineEndsInTheBookOrInTheLog) {
    mapColumns({{2, 0}, {24, 1}});
    std::vector<std::string> lines = {"顧客コード,名前"};
    for (int i = 0; i < 2500; ++i)
        lines.push_back(i % 100 == 7 ? "bad_" + std::to_string(i) + ",x"
                                     : "C" + std::to_string(i) + ",名前" + std::to_string(i));
    const ImportRunResult result = import(lines);
    EXPECT_EQ(result.LineNo, 2500);
    EXPECT_EQ(count() + static_cast<std::int64_t>(logLines().size()), 2500);
    EXPECT_EQ(logLines().size(), 25u);
}

// A file with lines naming groups the book does not have stores nothing, in either mode and
// whatever else its lines would do: taking the other lines alone would leave the user, once
// the groups are named, to import the file again and get them twice. The names and the lines
// are counted before the first line is stored; an empty group and the book's names,
// "指定なし" among them, pass, and lines the run logs for their form are left to it.
TEST_F(ImportEngineTest, AFileNamingGroupsTheBookLacksStoresNothingAndNamesThem) {
    std::array<AnsiString, GroupCount> groups;
    groups[0] = sjis("指定なし");
    groups[1] = sjis("得意先");
    groups[2] = sjis("仕入先");
    conversion.GroupNames = groups;
    const auto names = [](const ImportGroupNames& missing) {
        std::vector<std::string> utf8;
        for (const AnsiString& name : missing.Names)
            utf8.push_back(toWide(name).toStdString());
        return utf8;
    };
    const std::vector<std::string> lines = {
        "グループ名,名前",
        "得意先,山田",        // group 1
        ",鈴木",              // no group
        "家族,佐藤",          // no such group
        "\"友人,知人\",高橋", // a name with a comma
        " 指定なし ,伊藤",    // group 0 by its name
        "家族,渡辺",          // the same name again
        "取引先,田中,余分",   // a field too many: the run logs it for that
    };
    mapColumns({{1, 0}, {24, 1}});
    const ImportRunResult refused = import(lines);
    EXPECT_EQ(refused.LineNo, 0);
    EXPECT_EQ(refused.DoneCount, 0);
    EXPECT_EQ(refused.MissingGroups.lineCount(), 3);
    EXPECT_EQ(refused.MissingGroups.Nameable.LineCount, 3);
    EXPECT_EQ(names(refused.MissingGroups.Nameable),
              (std::vector<std::string>{"家族", "友人,知人"}));
    EXPECT_FALSE(refused.MissingGroups.Nameable.More);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(QFile::exists(logPath()));

    // A constant group names the group of every line.
    map.clearAll();
    map.addConstant(1, QStringLiteral("家族"));
    mapColumns({{24, 1}});
    EXPECT_EQ(import({"名前", "山田", "鈴木"}).MissingGroups.lineCount(), 2);
    EXPECT_EQ(count(), 0);

    // Once the book names them, every line is taken with its group.
    groups[3] = sjis("家族");
    groups[4] = sjis("友人,知人");
    map.clearAll();
    mapColumns({{1, 0}, {24, 1}});
    const ImportRunResult taken = import(lines);
    EXPECT_EQ(taken.MissingGroups.lineCount(), 0);
    EXPECT_EQ(taken.LineNo, 7);
    EXPECT_EQ(taken.DoneCount, 6);
    EXPECT_EQ(groupColumn(), (std::vector<int>{1, 0, 3, 4, 0, 3}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"7,１件目と項目数が不一致,取引先,田中,余分"}));

    // An update whose new group the book lacks changes no record, not even the lines whose
    // group it has.
    groups[3] = AnsiString();
    map.clearAll();
    mapColumns({{1, 1}});
    ImportRunOptions update;
    update.Update = true;
    const ImportRunResult updated =
        import({"レコード番号,グループ名", "1,仕入先", "2,家族", "3,"}, update);
    EXPECT_EQ(updated.DoneCount, 0);
    EXPECT_EQ(updated.MissingGroups.lineCount(), 1);
    EXPECT_EQ(groupColumn(), (std::vector<int>{1, 0, 3, 4, 0, 3}));
}

// The first line is the group column's name: without the skip option it is a line of data,
// whose group the book lacks like any other.
TEST_F(ImportEngineTest, TheFirstLineCountsForItsGroupOnlyWhenItIsTaken) {
    std::array<AnsiString, GroupCount> groups;
    groups[1] = sjis("得意先");
    conversion.GroupNames = groups;
    mapColumns({{1, 0}});
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        ImportRunOptions options;
        options.SkipFirstLine = skip;
        options.ColumnCount = 1;
        const std::string bytes = sjis("グループ\r\n得意先\r\n").bytes();
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        const ImportRunResult result =
            ImportEngine(book(), map, options, conversion, logPath()).run(dataFile());
        EXPECT_EQ(result.MissingGroups.lineCount(), skip ? 0 : 1);
        EXPECT_EQ(result.DoneCount, skip ? 1 : 0);
    }
}

// A name is the book's group when the group dialog would store it as that group's name: blanks
// of either width around it are no part of it, and blanks alone name no group.
TEST_F(ImportEngineTest, AGroupNameIsTheBooksAsTheGroupDialogStoresIt) {
    std::array<AnsiString, GroupCount> groups;
    groups[1] = sjis("取引先");
    conversion.GroupNames = groups;
    mapColumns({{1, 0}, {24, 1}});
    const ImportRunResult added =
        import({"グループ,名前", "取引先　,山田", "　取引先,鈴木", "取引先 ,佐藤", "　,伊藤"});
    EXPECT_EQ(added.MissingGroups.lineCount(), 0);
    EXPECT_EQ(added.DoneCount, 4);
    EXPECT_EQ(groupColumn(), (std::vector<int>{1, 1, 1, 0}));

    map.clearAll();
    mapColumns({{1, 1}});
    ImportRunOptions update;
    update.Update = true;
    EXPECT_EQ(import({"レコード番号,グループ", "4,取引先　"}, update).DoneCount, 1);
    EXPECT_EQ(groupColumn(), (std::vector<int>{1, 1, 1, 1}));
}

// A group the book can never have (a name longer than a group name can be, a new name when no
// group is unused) keeps the whole file from the book, saying why, until the user chooses to
// take its lines without it: then each such line is logged, and every other line keeps its
// group. A group is unused when no record is in it and no line of the file names it.
TEST_F(ImportEngineTest, LinesOfGroupsTheBookCannotHaveAreTakenWithoutThemOnlyWhenAsked) {
    std::array<AnsiString, GroupCount> groups;
    groups[0] = sjis("指定なし");
    for (int group = 1; group < GroupCount; ++group)
        groups[static_cast<std::size_t>(group)] = sjis(("組" + std::to_string(group)).c_str());
    conversion.GroupNames = groups;
    mapColumns({{1, 0}, {24, 1}});
    const std::string longName = "とても長い取引先の名前です"; // 26 bytes
    std::vector<std::string> lines = {"グループ,名前"};
    for (int group = 1; group < GroupCount; ++group)
        lines.push_back("組" + std::to_string(group) + ",名" + std::to_string(group));
    lines.push_back("組11,十一");
    lines.push_back(longName + ",長い");
    lines.push_back("組1,最後");

    // While a group is unused, a new name can still be given it: the file stays out even when
    // asked to go on, and the user is advised to name the group first.
    ImportRunOptions goOn;
    goOn.TakeUngrouped = true;
    const ImportRunResult advised =
        import({"グループ,名前", "組11,十一", longName + ",長い", "組1,最後"}, goOn);
    EXPECT_EQ(advised.DoneCount, 0);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(ImportOffersUngrouped(advised.MissingGroups));
    EXPECT_EQ(ImportMissingGroupsMessage(advised.MissingGroups),
              QStringLiteral("テキストファイルにアドレス帳に無いグループ名があるため  \r\n"
                             "１件も取り込みませんでした  \r\n\r\n"
                             "グループ名 : 「組11」  \r\n"
                             "グループ名不一致件数 : 1 件  \r\n\r\n"
                             "20バイトを超えるため設定できないグループ名 : "
                             "「とても長い取引先の名前です」  \r\n"
                             "件数 : 1 件  \r\n\r\n"
                             "「グループ名の設定」でグループ名を設定してから  \r\n"
                             "取り込み直してください  \r\n"
                             "設定できないグループ名の行は  \r\n"
                             "取り込み直すときにグループ無しで取り込むこともできます  \r\n"
                             "グループ名を取り込まない場合は  \r\n"
                             "グループ名の行をクリアしてから取り込んでください  "));

    const ImportRunResult refused = import(lines);
    const ImportMissingGroups& missing = refused.MissingGroups;
    EXPECT_EQ(refused.DoneCount, 0);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(missing.Nameable.LineCount, 0);
    ASSERT_EQ(missing.NoUnusedGroup.Names.size(), 1u);
    EXPECT_EQ(toWide(missing.NoUnusedGroup.Names[0]).toStdString(), "組11");
    ASSERT_EQ(missing.TooLong.Names.size(), 1u);
    EXPECT_EQ(toWide(missing.TooLong.Names[0]).toStdString(), longName);
    EXPECT_TRUE(ImportOffersUngrouped(missing));
    EXPECT_EQ(ImportMissingGroupsMessage(missing),
              QStringLiteral("テキストファイルにアドレス帳に設定できないグループ名があるため  \r\n"
                             "まだ１件も取り込んでいません  \r\n\r\n"
                             "20バイトを超えるため設定できないグループ名 : "
                             "「とても長い取引先の名前です」  \r\n"
                             "件数 : 1 件  \r\n\r\n"
                             "空いているグループが足りないため設定できないグループ名 : 「組11」  "
                             "\r\n件数 : 1 件  \r\n"
                             "（空いているグループはデータも取り込む行も無いグループです）  "
                             "\r\n\r\n"
                             "これらの行はグループ無しで取り込みますか？  \r\n"
                             "ほかの行はそれぞれのグループで取り込みます  \r\n"
                             "グループ名を取り込めなかった行は  \r\n"
                             "データフォルダーの InError.txt へ出力します  \r\n"
                             "「いいえ」を選ぶと何も取り込みません  "));

    const ImportRunResult taken = import(lines, goOn);
    EXPECT_EQ(taken.MissingGroups.lineCount(), 0);
    EXPECT_EQ(taken.DoneCount, 13);
    EXPECT_EQ(taken.UngroupedLineCount, 2);
    EXPECT_EQ(groupColumn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 1}));
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{
                  "11,グループ名をアドレス帳に設定できないためグループ無しで登録した,組11",
                  "12,グループ名をアドレス帳に設定できないためグループ無しで登録した," + longName,
              }));
    EXPECT_EQ(ImportCompletionMessage(false, taken),
              QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                             "読込件数 : 13 件  \r\n登録件数 : 13 件  \r\n"
                             "グループ名を取り込めなかった件数 : 2 件  \r\n\r\n"
                             "グループ名を取り込めなかった行はグループ無しで登録しました  \r\n"
                             "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt "
                             "へ出力しました  "));

    // Now every group holds records: a new name has no group left, whatever the file names.
    const ImportRunResult full = import({"グループ,名前", "家族,山田"});
    EXPECT_EQ(full.MissingGroups.NoUnusedGroup.LineCount, 1);
    EXPECT_EQ(count(), 13);
}

// However many names a file gives, the count is of all its lines and the message gets the first
// names of each kind, each once and cut between characters. A new book's ten unused groups can
// take the first ten new names the file gives; the names after them and a name longer than a
// group name can be are kept apart.
TEST_F(ImportEngineTest, ManyMissingGroupNamesAreCountedAndTheFirstKept) {
    mapColumns({{1, 0}});
    std::vector<std::string> lines = {"グループ"};
    for (int i = 0; i < 50; ++i)
        lines.push_back("組" + std::to_string(i % 25));
    lines.push_back(std::string(39, 'x') + "長い名前");
    const ImportMissingGroups missing = import(lines).MissingGroups;
    EXPECT_EQ(missing.lineCount(), 51);
    EXPECT_EQ(missing.Nameable.LineCount, 20);
    ASSERT_EQ(missing.Nameable.Names.size(), ImportMissingGroupNamesKept);
    EXPECT_EQ(toWide(missing.Nameable.Names[9]).toStdString(), "組9");
    EXPECT_FALSE(missing.Nameable.More);
    EXPECT_EQ(missing.NoUnusedGroup.LineCount, 30);
    ASSERT_EQ(missing.NoUnusedGroup.Names.size(), ImportMissingGroupNamesKept);
    EXPECT_EQ(toWide(missing.NoUnusedGroup.Names[0]).toStdString(), "組10");
    EXPECT_TRUE(missing.NoUnusedGroup.More);
    EXPECT_EQ(missing.TooLong.LineCount, 1);

    const ImportRunResult longName = import({"グループ", std::string(39, 'x') + "長い名前"});
    ASSERT_EQ(longName.MissingGroups.TooLong.Names.size(), 1u);
    EXPECT_EQ(toWide(longName.MissingGroups.TooLong.Names[0]).toStdString(),
              std::string(39, 'x') + "…")
        << "the first character of 長い would cross byte 40";
    EXPECT_FALSE(longName.MissingGroups.TooLong.More);
}

// A value longer than its field is stored cut, whole characters only, and never in silence:
// the log tells the line, the item and the text cut off, and the run counts the line. Blanks
// beyond a field are no loss; a line break cut off is logged as the TAB the file holds.
TEST_F(ImportEngineTest, AValueLongerThanItsFieldIsStoredCutAndTheCutIsLogged) {
    // 127 bytes before a double-byte character: byte 128 of the URL is half of it.
    const std::string url = "https://example.jp/" + std::string(108, 'a') + "資料資料b";
    ASSERT_EQ(sjis(url).size(), 136u);
    const std::string longUrl = url + std::string(100, 'c'); // 236 bytes
    std::string department;
    for (int i = 0; i < 51; ++i)
        department += "部";
    std::string address;
    for (int i = 0; i < 60; ++i)
        address += "丁";
    mapColumns({{12, 0}, {21, 1}, {24, 2}, {28, 3}, {55, 4}, {74, 5}});
    ImportRunOptions options;
    options.Captions.Keywords[0] = QStringLiteral("趣味");
    const ImportRunResult result = import(
        {
            "住所３,部署,名前,URL,趣味,保護フリーメモ",
            address + "," + department + ",山田太郎山田太郎山田太郎山田太郎," + longUrl + "," +
                std::string(100, 'x') + "   ," + std::string(998, 'm') + "\tnext\tend",
            "一丁目,総務部,鈴木,https://example.jp/,釣り,メモ",
        },
        options);
    EXPECT_EQ(result.LineNo, 2);
    EXPECT_EQ(result.DoneCount, 2);
    EXPECT_EQ(result.CutLineCount, 1);
    const std::string cut = "1,「%」が長すぎるため次の部分を切り捨てて登録した,";
    const auto logged = [&cut](const std::string& item, const std::string& text) {
        return std::string(cut).replace(cut.find('%'), 1, item) + text;
    };
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              logged("住所３", "丁丁"),
                              logged("部署", "部"),
                              logged("名前", "郎"),
                              logged("URL", "資料資料b" + std::string(100, 'c')),
                              logged("保護フリーメモ", "next\tend"),
                          }));
    EXPECT_EQ(column(book(), "URL"),
              (std::vector<std::string>{sjis(url).bytes().substr(0, 127), "https://example.jp/"}));
    EXPECT_EQ(column(book(), "Dptmnt")[0].size(), 100u);
    EXPECT_EQ(column(book(), "Adrs3")[0].size(), 116u);
    EXPECT_EQ(column(book(), "Keyword1")[0], std::string(100, 'x'));
    EXPECT_EQ(column(book(), "ProtectNote")[0], std::string(998, 'm') + "\r\n");
    EXPECT_EQ(ImportCompletionMessage(false, result),
              QStringLiteral(
                  "テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                  "読込件数 : 2 件  \r\n登録件数 : 2 件  \r\n"
                  "文字数超過件数 : 1 件  \r\n\r\n"
                  "項目に入りきらない部分は切り捨てて取り込みました  \r\n"
                  "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt へ出力しました  "));

    // An update tells the cut of every line, of a line whose record keeps what it held too:
    // that line is told by its cut, not as one that changes nothing.
    map.clearAll();
    mapColumns({{28, 1}});
    ImportRunOptions update;
    update.Update = true;
    const ImportRunResult updated =
        import({"レコード番号,URL", "1," + longUrl, "2," + std::string(130, 'u')}, update);
    EXPECT_EQ(updated.DoneCount, 1);
    EXPECT_EQ(updated.CutLineCount, 2);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              logged("URL", "資料資料b" + std::string(100, 'c')),
                              "2,「URL」が長すぎるため次の部分を切り捨てて登録した,uu",
                          }));
    EXPECT_EQ(column(book(), "URL")[1], std::string(128, 'u'));
}

// The import keeps the digits of a postal code and the table fewer of them than a line may give:
// what the table cannot hold is told as any other cut, in both modes. A telephone number is never
// longer than the table keeps: the digits past a whole number of Japan are a second number or an
// extension, told with the value whole.
TEST_F(ImportEngineTest, ANumberLongerThanTheTableKeepsIsCountedAndLogged) {
    mapColumns({{3, 0}, {5, 1}, {7, 2}, {9, 3}});
    const ImportRunResult result = import({
        "電話,FAX,携帯,郵便番号",
        "03-1234-5678-99,06-1234-5678,090-1234-5678-0,123-45678",
        "03-1234-5678,,090-1234-5678,123-4567",
    });
    EXPECT_EQ(result.DoneCount, 2);
    EXPECT_EQ(result.CutLineCount, 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "1,「電話番号」に番号以外の文字があるため最初の番号だけを登録した,"
                              "03-1234-5678-99",
                              "1,「携帯番号１」に番号以外の文字があるため最初の番号だけを登録した,"
                              "090-1234-5678-0",
                              "1,「郵便番号」が長すぎるため次の部分を切り捨てて登録した,8",
                          }));
    EXPECT_EQ(column(book(), "Tel"), (std::vector<std::string>{"0312345678", "0312345678"}));
    EXPECT_EQ(column(book(), "Fax")[0], "0612345678");
    EXPECT_EQ(column(book(), "Portable1"),
              (std::vector<std::string>{"09012345678", "09012345678"}));
    EXPECT_EQ(column(book(), "Pos"), (std::vector<std::string>{"1234567", "1234567"}));

    map.clearAll();
    mapColumns({{5, 1}, {9, 2}});
    ImportRunOptions update;
    update.Update = true;
    const ImportRunResult updated =
        import({"レコード番号,FAX,郵便", "1,06-1234-5678-12,100-00011", "2,06-1234-5678,"}, update);
    EXPECT_EQ(updated.DoneCount, 2);
    EXPECT_EQ(updated.CutLineCount, 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "1,「FAX番号」に番号以外の文字があるため最初の番号だけを登録した,"
                              "06-1234-5678-12",
                              "1,「郵便番号」が長すぎるため次の部分を切り捨てて登録した,1",
                          }));
    EXPECT_EQ(column(book(), "Fax"), (std::vector<std::string>{"0612345678", "0612345678"}));
    EXPECT_EQ(column(book(), "Pos"), (std::vector<std::string>{"1000001", ""}));
}

// No digit of a number is lost unseen: the digits beyond what the table keeps are told as any
// cut; a value that holds words or a second number keeps its first number and is told whole;
// another country's number, and digits of no number of Japan, are stored nowhere and told
// whole. "+81" is the domestic "0", and full-width digits are digits.
TEST_F(ImportEngineTest, EveryDigitANumberLosesIsTold) {
    struct Case {
        int item;
        const char* field;
        std::string given;
        std::string stored;
        std::string logged; // the reason and the text after the line number, or nothing
    };
    const std::string tooLong = "「%」が長すぎるため次の部分を切り捨てて登録した,";
    const auto note = [](std::string reason, const std::string& item, const std::string& text) {
        return reason.replace(reason.find('%'), 1, item) + text;
    };
    const Case cases[] = {
        {3, "Tel", "03-1234-5678-90123", "0312345678",
         note(WordsNote, "電話番号", "03-1234-5678-90123")},
        {3, "Tel", "031234567890123", "", note(WrongLengthNote, "電話番号", "031234567890123")},
        {3, "Tel", "03-1234-5678 内線123", "0312345678",
         note(WordsNote, "電話番号", "03-1234-5678 内線123")},
        {3, "Tel", "TEL 03-1234-5678", "0312345678",
         note(WordsNote, "電話番号", "TEL 03-1234-5678")},
        {3, "Tel", "03-1234-5678/03-1234-5679", "0312345678",
         note(WordsNote, "電話番号", "03-1234-5678/03-1234-5679")},
        {3, "Tel", "+81-3-1234-5678", "0312345678", ""},
        {3, "Tel", "+81 90-1234-5678", "09012345678", ""},
        {3, "Tel", "０３－１２３４－５６７８", "0312345678", ""},
        {3, "Tel", "+1-212-555-0100", "", note(ForeignNote, "電話番号", "+1-212-555-0100")},
        {5, "Fax", "+81 (0)6-1234-5678", "0612345678", ""},
        {5, "Fax", "06-123-4567 FAX専用", "0661234567",
         note(WordsNote, "FAX番号", "06-123-4567 FAX専用")},
        {7, "Portable1", "+81 90-1234-5678", "09012345678", ""},
        {8, "Portable2", "090-1234-5678-012", "09012345678",
         note(WordsNote, "携帯番号２", "090-1234-5678-012")},
        {8, "Portable2", "+44 20 7946 0000", "",
         note(ForeignNote, "携帯番号２", "+44 20 7946 0000")},
        {9, "Pos", "〒１２３－４５６７", "1234567", ""},
        {9, "Pos", "123-4567 本社", "1234567", note(WordsNote, "郵便番号", "123-4567 本社")},
        {9, "Pos", "123-45678", "1234567", note(tooLong, "郵便番号", "8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        map.clearAll();
        mapColumns({{c.item, 0}});
        QFile::remove(logPath());
        const ImportRunResult result = import({"番号", "\"" + c.given + "\""});
        EXPECT_EQ(result.DoneCount, 1);
        EXPECT_EQ(column(book(), c.field).back(), sjis(c.stored).bytes());
        EXPECT_EQ(result.CutLineCount, c.logged.empty() ? 0 : 1);
        EXPECT_EQ(logLines(), c.logged.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{"1," + c.logged});
    }

    // My Number keeps 13 digits; what it cannot take is told as for the other numbers.
    map.clearAll();
    mapColumns({{18, 0}});
    const ImportRunResult myNumber =
        import({"マイナンバー", "1234 5678 9012 345", "１２３４５６７８９０１２ (本人)"});
    EXPECT_EQ(myNumber.CutLineCount, 2);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{
                  "1," + note(tooLong, "マイナンバー", "45"),
                  "2," + note(WordsNote, "マイナンバー", "１２３４５６７８９０１２ (本人)"),
              }));

    // An update leaves a number alone where the value gives none the book can dial.
    map.clearAll();
    mapColumns({{3, 1}, {5, 2}});
    ImportRunOptions update;
    update.Update = true;
    const ImportRunResult updated =
        import({"レコード番号,電話,FAX", "1,+1-212-555-0100,06-1234-5678"}, update);
    EXPECT_EQ(updated.DoneCount, 1);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"1," + note(ForeignNote, "電話番号", "+1-212-555-0100")}));
    EXPECT_EQ(column(book(), "Tel")[0], "0312345678");
    EXPECT_EQ(column(book(), "Fax")[0], "0612345678");
}

// A number is stored as it is dialled from Japan, or not at all, and never one that dials
// someone else unseen: a second number after a blank, a call abroad written with a prefix or a
// bare country code, a value without a number. An add stores what it gives; an update keeps the
// stored number where the value gives none it can dial, and a line that then changes nothing
// is told by its note, not as one the book already holds.
TEST_F(ImportEngineTest, ANumberIsStoredAsDialledOrKeptAndToldInBothModes) {
    expectNumbersStoredAndTold({
        {3, "Tel", "03-1234-5678 1", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "03-1234-5678 03-1234-5679", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "０３－１２３４－５６７８　０３－１２３４－５６７９", "0312345678", "0312345678",
         WordsNote},
        {3, "Tel", "090 1234 5678", "09012345678", "09012345678", ""},
        {3, "Tel", "03 1111 2222", "0311112222", "0311112222", ""},
        {3, "Tel", "+81 (0)3 1234 5678", "0312345678", "0312345678", ""},
        {3, "Tel", "0081-3-1234-5678", "0312345678", "0312345678", ""},
        {3, "Tel", "81-3-1234-5678", "0312345678", "0312345678", ""},
        {3, "Tel", "010-1-212-555-0100", "", "0311112222", ForeignNote},
        {3, "Tel", "001-010-44-20-7946-0000", "", "0311112222", ForeignNote},
        {3, "Tel", "+1-212-555-0100", "", "0311112222", ForeignNote},
        {3, "Tel", "010-123-4567", "09011234567", "09011234567", ""},
        {3, "Tel", "06123", "06123", "06123", ""},
        {3, "Tel", "0101234", "0101234", "0101234", ""},
        {3, "Tel", "同上", "", "0311112222", NoNumberNote},
        {3, "Tel", "+81", "", "0311112222", NoNumberNote},
        {3, "Tel", "", "", "", ""},
        {3, "Tel", "　", "", "", ""},
        {5, "Fax", "-", "", "0311113333", NoNumberNote},
        {5, "Fax", "0044 20 7946 0000", "", "0311113333", ForeignNote},
        {7, "Portable1", "内線のみ", "", "09011112222", NoNumberNote},
        {8, "Portable2", "090 1234 5678 090 8765 4321", "09012345678", "09012345678", WordsNote},
        {9, "Pos", "不明", "", "1000001", NoNumberNote},
        {9, "Pos", "〒123 4567", "1234567", "1234567", ""},
    });
}

// An old number, a number without its area code and a carrier's number are stored as written
// (the old ones in today's numbering), and an extension or a second number after them is told,
// never joined into the number; digits of no number of Japan are told and stored nowhere, an
// update keeps the stored number.
TEST_F(ImportEngineTest, OldLocalAndCarriersNumbersAreStoredAsWrittenAndToldInBothModes) {
    expectNumbersStoredAndTold({
        {3, "Tel", "06-123-4567 1", "0661234567", "0661234567", WordsNote},
        {3, "Tel", "06-123-4567-1", "0661234567", "0661234567", WordsNote},
        {3, "Tel", "080-123-4567 1", "09081234567", "09081234567", WordsNote},
        {3, "Tel", "050-123-4567 1", "07051234567", "07051234567", WordsNote},
        {3, "Tel", "020-123-4567 1", "09021234567", "09021234567", WordsNote},
        {3, "Tel", "080-123-4567 03-1234-5678", "09081234567", "09081234567", WordsNote},
        {3, "Tel", "050-123-4567 050-123-4568", "07051234567", "07051234567", WordsNote},
        {3, "Tel", "010-123-4567 1", "09011234567", "09011234567", WordsNote},
        {5, "Fax", "1234-5678 1", "12345678", "12345678", WordsNote},
        {5, "Fax", "110 119", "110", "110", WordsNote},
        {5, "Fax", "1234-5678 1234-5679", "12345678", "12345678", WordsNote},
        {3, "Tel", "(03)1234-5678 (03)1234-5679", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "03-1234-5678 - 03-1234-5679", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "03-1234-5678(03-1234-5679)", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "03-1234-5678-1", "0312345678", "0312345678", WordsNote},
        {3, "Tel", "0120-123-456-7", "0120123456", "0120123456", WordsNote},
        {3, "Tel", "212-555-0199", "", "0311112222", WrongLengthNote},
        {3, "Tel", "49 30 123456", "", "0311112222", WrongLengthNote},
        {5, "Fax", "90-1234-5678", "", "0311113333", WrongLengthNote},
        {3, "Tel", "03-1234-56789", "", "0311112222", WrongLengthNote},
        {3, "Tel", "0077-7-111", "00777111", "00777111", ""},
        {3, "Tel", "0088-21-2000", "0088212000", "0088212000", ""},
        {5, "Fax", "0088-21-2000 内線12", "0088212000", "0088212000", WordsNote},
        {7, "Portable1", "080-123-4567 1", "0801234567", "0801234567", WordsNote},
        {7, "Portable1", "0077-7-111", "00777111", "00777111", ""},
        {8, "Portable2", "90-1234-5678", "", "09011113333", WrongLengthNote},
    });

    // The end message counts the lines of digits of no number of Japan and says what became of
    // them.
    map.clearAll();
    mapColumns({{3, 0}});
    const ImportRunResult result = import({"電話", "212-555-0199", "03-1234-5678"});
    EXPECT_EQ(ImportCompletionMessage(false, result),
              QStringLiteral(
                  "テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                  "読込件数 : 2 件  \r\n登録件数 : 2 件  \r\n"
                  "桁数が合わない電話番号の件数 : 1 件  \r\n\r\n"
                  "桁数が国内の電話番号に合わない値は取り込みませんでした  \r\n"
                  "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt へ出力しました  "));
}

// A caller-ID prefix (184, 186) before a number is no part of it: the number after it is
// stored, and the value told. A # code and the digits of a word give no number: an add stores
// nothing, an update keeps the stored number, and the value is told. Digits of the same shape
// that are a number (a short or a local number, a whole number beside a word) are stored.
TEST_F(ImportEngineTest, ACallerIdPrefixIsDroppedAndCodesOrDigitsOfWordsAreNoNumbers) {
    expectNumbersStoredAndTold({
        {3, "Tel", "184-03-1234-5678", "0312345678", "0312345678", PrefixNote},
        {3, "Tel", "(184)03-1234-5678", "0312345678", "0312345678", PrefixNote},
        {7, "Portable1", "184 090-1234-5678", "09012345678", "09012345678", PrefixNote},
        {3, "Tel", "186 0120-123-456", "0120123456", "0120123456", PrefixNote},
        {5, "Fax", "1840312345678", "0312345678", "0312345678", PrefixNote},
        {5, "Fax", "１８６－０６－１２３－４５６７", "0661234567", "0661234567", PrefixNote},
        {3, "Tel", "#8000", "", "0311112222", NoNumberNote},
        {5, "Fax", "＃７１１９", "", "0311113333", NoNumberNote},
        {3, "Tel", "2号館", "", "0311112222", NoNumberNote},
        {8, "Portable2", "3F", "", "09011113333", NoNumberNote},
        {3, "Tel", "110", "110", "110", ""},
        {3, "Tel", "117", "117", "117", ""},
        {3, "Tel", "184", "184", "184", ""},
        {5, "Fax", "1841234", "1841234", "1841234", ""},
        {5, "Fax", "0077-7-111", "00777111", "00777111", ""},
        {3, "Tel", "TEL03-1234-5678", "0312345678", "0312345678", WordsNote},
    });

    // The end message counts the lines whose prefix was dropped and says what became of them.
    map.clearAll();
    mapColumns({{3, 0}});
    const ImportRunResult result = import({"電話", "184-03-1234-5678", "03-1234-5678"});
    EXPECT_EQ(ImportCompletionMessage(false, result),
              QStringLiteral(
                  "テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                  "読込件数 : 2 件  \r\n登録件数 : 2 件  \r\n"
                  "番号通知の指定を含む件数 : 1 件  \r\n\r\n"
                  "先頭の184・186（番号通知の指定）は除いて番号を取り込みました  \r\n"
                  "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt へ出力しました  "));
}

// An update line whose only change is a value its record does not get, or a group the book
// cannot have, is logged for that: the notes of a line that changes nothing are kept, and the
// run counts the lines taken without their group as the question before it did.
TEST_F(ImportEngineTest, AnUpdateThatOnlyDropsAValueIsLoggedForIt) {
    mapColumns({{2, 0}, {3, 1}, {24, 2}});
    import({"コード,電話,名前", "K1,03-1111-2222,山田", "K2,03-1111-3333,鈴木",
            "K3,03-1111-4444,佐藤"});
    const std::string longName = "とても長い取引先の名前です"; // longer than a group name can be
    map.clearAll();
    mapColumns({{1, 1}, {3, 2}});
    const std::vector<std::string> lines = {
        "コード,グループ,電話",
        "K1," + longName + ",+1-212-555-0100",
        "K2," + longName + ",03-1111-3333",
        "K3,,03-1111-4444",
    };
    ImportRunOptions update;
    update.Update = true;
    update.MatchBy = ImportMatch::CustomCode;
    const ImportRunResult asked = import(lines, update);
    ASSERT_TRUE(ImportOffersUngrouped(asked.MissingGroups));

    update.TakeUngrouped = true;
    const ImportRunResult taken = import(lines, update);
    EXPECT_EQ(taken.DoneCount, 0);
    EXPECT_EQ(taken.UngroupedLineCount, asked.MissingGroups.unnameableLineCount());
    EXPECT_EQ(taken.UngroupedLineCount, 2);
    EXPECT_EQ(taken.CutLineCount, 1);
    const std::string ungrouped =
        "グループ名をアドレス帳に設定できないためグループを変えずに更新した,";
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "1,「電話番号」が外国の電話番号のため登録しなかった,+1-212-555-0100",
                              "1," + ungrouped + longName,
                              "2," + ungrouped + longName,
                              "3,内容が同じなので更新の必要が無い,K3,,03-1111-4444",
                          }));
    EXPECT_EQ(column(book(), "Tel"),
              (std::vector<std::string>{"0311112222", "0311113333", "0311114444"}));
}

// The encoding is judged over the whole file before its first line is stored: a file whose
// UTF-8 text begins after 64 KB of ASCII lines, or after a mebibyte of Shift-JIS lines, stores
// nothing and says why.
TEST_F(ImportEngineTest, AFileInAnotherEncodingFurtherDownStoresNothing) {
    mapColumns({{2, 0}, {24, 1}});
    std::string ascii = "code,name\r\n";
    for (int i = 0; ascii.size() < 70000; ++i)
        ascii += "C" + std::to_string(i) + ",Name\r\n";
    std::string shiftJis = "code,name\r\n";
    for (int i = 0; shiftJis.size() < (1 << 20) + 100; ++i)
        shiftJis += "S" + std::to_string(i) + sjis(",山田　太郎\r\n").bytes();
    const QString anotherEncoding =
        QStringLiteral("指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  "
                       "\r\n入力ファイルとして指定できません  \r\n\r\n"
                       "シフトJISで保存したファイルを指定してください  ");
    struct Case {
        const char* name;
        std::string bytes;
        QString refusalStart;
    };
    const Case cases[] = {
        {"UTF-8 after ASCII", ascii + "U-1,山田　太郎\r\n", anotherEncoding},
        {"UTF-8 after Shift-JIS", shiftJis + "U-1,山田東京\r\n",
         QStringLiteral("指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が")},
        // Each line is whole CP932 characters too: "Josﾃｩ Garcﾃｭa", "Anna Straﾃ歹r".
        {"UTF-8 of European names after ASCII",
         ascii + "E-1,José García\r\nE-2,Anna Straßer\r\nE-3,Ελένη\r\nE-4,Marek Dvořák\r\n",
         anotherEncoding},
        {"UTF-8 of European names after Shift-JIS", shiftJis + "E-1,Hans Müller\r\n",
         QStringLiteral("指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        file.close();
        ImportRunOptions options;
        options.ColumnCount = 2;
        try {
            runDataFile(options);
            ADD_FAILURE() << "the run took the file";
        } catch (const EInOutError& error) {
            EXPECT_TRUE(error.message().startsWith(c.refusalStart))
                << error.message().toStdString();
        }
        EXPECT_EQ(count(), 0);
        EXPECT_FALSE(QFile::exists(logPath()));
    }
}

// A generated phone list of half-width readings, a full-width space between surname and given
// name, is Shift-JIS through and through, though some of its lines are valid UTF-8 as well
// ("ﾂｼﾞ　ﾐｶ" reads as two-byte letters in UTF-8): every line is stored as written.
TEST_F(ImportEngineTest, AGeneratedListOfHalfWidthReadingsIsStoredWhole) {
    mapColumns({{25, 0}, {3, 1}}); // 名前カナ, 電話番号
    const std::array<std::string_view, 40> surnames = {
        "ｱｵｷ",  "ｲﾄｳ",  "ｳｴﾉ",  "ｴﾝﾄﾞｳ", "ｵｶﾞﾜ", "ｶﾄｳ",  "ｷﾑﾗ", "ｸﾎﾞ",  "ｹﾝﾓﾂ", "ｺﾊﾞﾔｼ",
        "ｻﾄｳ",  "ｼﾐｽﾞ", "ｽｽﾞｷ", "ｾｷ",    "ｿﾉﾀﾞ", "ﾀﾅｶ",  "ﾁﾊﾞ", "ﾂｼﾞ",  "ﾃﾗﾀﾞ", "ﾄﾐﾀ",
        "ﾅｶﾑﾗ", "ﾆｼ",   "ﾇﾏﾀ",  "ﾈﾓﾄ",   "ﾉｸﾞﾁ", "ﾊｲﾂ",  "ﾋﾗﾉ", "ﾌｼﾞｲ", "ﾍﾝﾐ",  "ﾎﾝﾀﾞ",
        "ﾏﾂﾓﾄ", "ﾐｳﾗ",  "ﾑﾗｶﾐ", "ﾒｸﾞﾛ",  "ﾓﾘ",   "ﾔﾏﾀﾞ", "ﾕｱｻ", "ﾖｼﾀﾞ", "ﾜﾀﾞ",  "ﾘｭｳ"};
    const std::array<std::string_view, 50> givenNames = {
        "ｱｲ",  "ｲﾁﾛｳ", "ｳﾀ",   "ｴﾐ",  "ｵｻﾑ", "ｶｵﾙ", "ｷｮｳｺ", "ｸﾐ",   "ｹﾝ",  "ｺｳｼﾞ",
        "ｻｸﾗ", "ｼﾝｼﾞ", "ｽﾐﾚ",  "ｾｲｺ", "ﾀﾛｳ", "ﾁｴ",  "ﾂﾖｼ",  "ﾃﾙ",   "ﾄﾓｺ", "ﾅｵ",
        "ﾆﾅ",  "ﾇｲ",   "ﾈﾈ",   "ﾉﾘｺ", "ﾊﾅｺ", "ﾋﾛｼ", "ﾌﾐｺ",  "ﾍｲｽｹ", "ﾎﾀﾙ", "ﾏｺﾄ",
        "ﾐｶ",  "ﾑﾂﾐ",  "ﾒｸﾞﾐ", "ﾓﾓｺ", "ﾔｽｼ", "ﾕｲ",  "ﾖｳｺ",  "ﾗﾝ",   "ﾘｮｳ", "ﾙﾐ",
        "ﾚｲ",  "ﾛｸﾛｳ", "ﾜｶ",   "ｱｷﾗ", "ｲｻﾑ", "ｳﾐ",  "ｴｲｼﾞ", "ｵﾄ",   "ｶﾝﾀ", "ｷﾖｼ"};
    std::vector<std::string> lines = {"名前カナ,電話番号"};
    std::vector<std::string> readings;
    int formingUtf8 = 0;
    for (std::size_t s = 0; s < surnames.size(); ++s) {
        for (std::size_t g = 0; g < givenNames.size(); ++g) {
            const std::string reading =
                std::string(surnames[s]) + "　" + std::string(givenNames[g]);
            const std::string line = reading + QStringLiteral(",090-%1-%2")
                                                   .arg(s, 4, 10, QChar(u'0'))
                                                   .arg(g, 4, 10, QChar(u'0'))
                                                   .toStdString();
            formingUtf8 += QByteArrayView(sjis(line).bytes()).isValidUtf8() ? 1 : 0;
            readings.push_back(sjis(reading).bytes());
            lines.push_back(line);
        }
    }
    ASSERT_GT(formingUtf8, 0) << "the list shows no line that forms UTF-8";
    const ImportRunResult result = import(lines);
    EXPECT_EQ(result.DoneCount, 2000);
    EXPECT_EQ(column(book(), "NameKana"), readings);
}

// A file with a line whose bytes cannot tell its encoding stores nothing unless the user, shown
// the line, chose to take it: then the line is stored as it reads in Shift-JIS.
TEST_F(ImportEngineTest, AFileWithADoubtfulLineIsStoredOnlyWhenTheUserTookIt) {
    mapColumns({{24, 0}, {3, 1}}); // 名前, 電話番号
    const std::string bytes = "name,tel\r\nCan Ư,03-1234-5678\r\n";
    QFile file(dataFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    ImportRunOptions options;
    options.ColumnCount = 2;
    try {
        runDataFile(options);
        ADD_FAILURE() << "the run took the file unasked";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.message(),
                  ImportEncodingDoubtRefusal({{2, QStringLiteral("Can ﾆｯ,03-1234-5678")}}, 1));
    }
    EXPECT_EQ(count(), 0);

    options.TakeDoubtfulEncoding = true;
    EXPECT_EQ(runDataFile(options).DoneCount, 1);
    const std::vector<std::string> names = column(book(), "NameKanji");
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(DecodeWideText(names.front()), QStringLiteral("Can ﾆｯ"));
}

// A disc that fills part-way (the book's file may grow no further from a given line on) stops
// the run, whether a post or the COMMIT finds it full: SQLite rolls back the batch of posts
// since the last commit. The committed batches stay, and the run says in its own words how many
// records they hold and from which line of the file a new import goes on, or that nothing was
// stored. Space made again, the book takes another import and its backup in the same session.
TEST_F(ImportEngineTest, ADiscFillingPartWayStopsTheRunAndTellsWhatTheBookKeeps) {
    mapColumns({{2, 0}, {24, 1}});
    struct Case {
        const char* name;
        int lines;
        int fullFrom; // the line from which the disc has no more room
        int stored;
        QString told;
    };
    const QString head = QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                        "取り込みを中止しました  \r\n\r\n");
    const Case cases[] = {
        {"within the first batch", 3000, 1500, 0,
         head + QStringLiteral("アドレス帳には何も登録されていません  ")},
        {"after the first batch", ImportBatchSize + 1000, ImportBatchSize + 500, ImportBatchSize,
         head + QStringLiteral("ファイルの 10001 行目までを取り込みました  \r\n"
                               "登録件数 : 10000 件  \r\n\r\n続きを取り込むときは  \r\n"
                               "ファイルの 10002 行目以降だけを取り込んでください  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = count();
        std::vector<std::string> lines{"code,name"};
        for (int i = 1; i <= c.lines; ++i)
            lines.push_back(std::string(c.name).substr(0, 5) + "-" + std::to_string(i) +
                            ",山田　太郎" + std::to_string(i));
        int read = 0;
        try {
            import(lines, {}, [&] {
                if (++read == c.fullFrom)
                    book().setPageLimit(1);
        });
        ADD_FAILURE() << "the run went on through a full disc";
    }
    catch (const EImportStopped& stopped) {
        EXPECT_EQ(stopped.stop().StoredCount, c.stored);
        const QString message = stopped.message();
        EXPECT_EQ(message.left(c.told.size()), c.told);
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\n\r\nディスクの空き容量が足りません  ")))
            << message.toStdString();
    }
    EXPECT_FALSE(book().inBatch());
    EXPECT_EQ(count() - before, c.stored);

    book().setPageLimit(1'000'000'000);
    const ImportRunResult again = import({"code,name", "A-" + std::to_string(c.lines) + ",again"});
    EXPECT_EQ(again.DoneCount, 1);
    EXPECT_EQ(count() - before, c.stored + 1);
    EXPECT_TRUE(MakeImportSafetyCopy(programState()));
    TBackupDataRules backup(programState());
    ASSERT_TRUE(backup.AcceptDestination(root + "/backup " + QString::number(c.lines)));
    backup.Backup();
    ASSERT_FALSE(backup.Results[TablesGroup].empty());
    EXPECT_EQ(backup.Results[TablesGroup][0].text, BookLabel(QStringLiteral("Book1")));
    EXPECT_EQ(backup.Results[TablesGroup][0].code, CopyResult::Copied);
    Table copy(backup.DestFolder + "Adrs/Book1/Adrs.DB");
    copy.open();
    EXPECT_EQ(copy.recordCount(), count());
}
}

namespace {

// Opens the import's files from the disc; from a given opening on, with other bytes, as a file
// saved again while the import reads it.
class ChangingImportReads : public ImportFileOpener {
public:
    ChangingImportReads(int sameOpens, QByteArray changed)
        : sameOpens_(sameOpens), changed_(std::move(changed)) {}
    std::unique_ptr<QIODevice> open(const QString& path) override {
        if (opens_++ < sameOpens_) {
            auto file = std::make_unique<QFile>(path);
            return file->open(QIODevice::ReadOnly) ? std::move(file) : nullptr;
        }
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(changed_);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }

private:
    int sameOpens_;
    QByteArray changed_;
    int opens_ = 0;
};

} // namespace

// The run imports the content checked. A file whose content is another than the import window
// checked stores nothing. One that changes between the run's own check and its reading of the
// lines keeps only the batches whose lines are the lines checked: a change within the first
// batch stores nothing, a change after it stops the run with the first batch, and the user is
// told why.
TEST_F(ImportEngineTest, TheRunStoresOnlyTheContentChecked) {
    mapColumns({{2, 0}, {24, 1}});
    std::vector<std::string> lines{"code,name"};
    for (int i = 1; i <= ImportBatchSize + 10; ++i)
        lines.push_back("C-" + std::to_string(i) + ",山田");
    const auto bytesWith = [&](std::size_t line) {
        std::vector<std::string> changed = lines;
        changed[line] = "C-" + std::to_string(line) + ",鈴木";
        writeDataFile(changed);
        QFile file(dataFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QString changedText = ImportFileChangedText(dataFile());
    ImportRunOptions options;
    options.ColumnCount = 2;
    writeDataFile(lines);
    options.CheckedContent = ReadImportHeader(dataFile(), programState().DataFolder).Content;
    ASSERT_EQ(options.CheckedContent.size(), 3U) << "cut after lines 10000 and 10001";

    bytesWith(5);
    try {
        runDataFile(options);
        ADD_FAILURE() << "the run took a file other than the one checked";
    } catch (const EInOutError& refused) {
        EXPECT_EQ(refused.message().toStdString(), changedText.toStdString());
    }
    EXPECT_EQ(count(), 0);

    struct Case {
        const char* name;
        std::size_t changedLine;
        int stored;
    };
    for (const Case c : {Case{"within the first batch", 5, 0},
                         Case{"at the first batch's last line", ImportBatchSize, 0},
                         Case{"after the first batch", ImportBatchSize + 5, ImportBatchSize}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = count();
        ChangingImportReads reads(1, bytesWith(c.changedLine));
        writeDataFile(lines);
        const SeamGuard<setImportFileOpener> changing(&reads);
        try {
            runDataFile(options);
            ADD_FAILURE() << "the run went on through a changed file";
        } catch (const EImportStopped& stopped) {
            EXPECT_EQ(stopped.stop().StoredCount, c.stored);
            EXPECT_TRUE(stopped.message().endsWith(ImportFileChangedInRunText(dataFile())))
                << stopped.message().toStdString();
        }
        EXPECT_FALSE(book().inBatch());
        EXPECT_EQ(count() - before, c.stored);
    }
    for (const std::string& name : column(book(), "NameKanji"))
        EXPECT_EQ(DecodeWideText(name), QStringLiteral("山田")) << "no line of another content";
}

namespace {

// The file saved again while the run reads it: the bytes before a point are the file's as it
// was, those from there on the file's as it is now.
class SavedAgainWhileRead : public QBuffer {
public:
    SavedAgainWhileRead(QByteArray before, QByteArray now, qint64 savedAt)
        : before_(std::move(before)), now_(std::move(now)), savedAt_(savedAt) {
        setBuffer(&now_);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 at = pos();
        if (at >= savedAt_)
            return QBuffer::readData(data, maxSize);
        const qint64 count = std::min(maxSize, savedAt_ - at);
        std::copy_n(before_.constData() + at, count, data);
        return count;
    }

private:
    QByteArray before_;
    QByteArray now_;
    qint64 savedAt_;
};

// The check before the run reads the file as it was, the run meets it saved again from a byte
// on, and every later opening reads it as it is on the disc.
class SavedAgainDuringRun : public ImportFileOpener {
public:
    SavedAgainDuringRun(QByteArray before, qint64 savedAt)
        : before_(std::move(before)), savedAt_(savedAt) {}
    std::unique_ptr<QIODevice> open(const QString& path) override {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        switch (opens_++) {
        case 0: {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(before_);
            buffer->open(QIODevice::ReadOnly);
            return buffer;
        }
        case 1:
            return std::make_unique<SavedAgainWhileRead>(before_, file->readAll(), savedAt_);
        default:
            return file;
        }
    }

private:
    QByteArray before_;
    qint64 savedAt_;
    int opens_ = 0;
};

// A way a run of a file of ImportBatchSize + 2000 lines ends early, its data lines counted from
// 1: what of the file changes while it runs, and what else stops it.
struct StopKind {
    const char* name;
    int changedLine = 0;    // a line the file saved again holds changed
    int rewrittenLine = 0;  // a line the file saved again holds changed to as many bytes
    int insertedBefore = 0; // a line before which the file saved again holds one more
    int savedAt = 0;        // the line from whose start the run reads the file saved again
    std::int64_t limit = ImportRecordLimit;
    int refusedLine = 0;  // a line the log refuses, and the log cannot be written
    int fullFrom = 0;     // the line from which the disc is full
    int failWithin = 0;   // the line within which the file cannot be read on
    bool restore = false; // the advice brings the book back from the safety copy
};

const StopKind StopKinds[] = {
    {.name = "LineInsertedAboveTheStopPoint",
     .insertedBefore = 5,
     .savedAt = 10500,
     .restore = true},
    {.name = "LineChangedInTheBatchInHand", .changedLine = 11000, .savedAt = 10500},
    {.name = "LineChangedAtTheEnd", .changedLine = ImportBatchSize + 2000, .savedAt = 10500},
    {.name = "RecordLimit", .limit = 10500},
    {.name = "RecordLimitAndAChange", .changedLine = 11500, .savedAt = 10400, .limit = 10500},
    {.name = "RecordLimitAndAChangeAbove",
     .insertedBefore = 7,
     .savedAt = 10400,
     .limit = 10500,
     .restore = true},
    {.name = "RecordLimitInAFileChangedWhereItWasRead",
     .rewrittenLine = 9000,
     .savedAt = 10400,
     .limit = 10500,
     .restore = true},
    {.name = "LogCannotBeWritten", .refusedLine = 10500},
    {.name = "LogCannotBeWrittenInAChangedFile",
     .changedLine = 11000,
     .savedAt = 10400,
     .refusedLine = 10500},
    {.name = "FullDisc", .fullFrom = 10500},
    {.name = "FullDiscInAFileChangedAbove",
     .insertedBefore = 9000,
     .savedAt = 10400,
     .fullFrom = 10500,
     .restore = true},
    {.name = "FileCannotBeReadOn", .failWithin = 10500},
};

// A case of a table named for the tests' names.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A run stopped as its kind has it, and what it told.
struct StoppedRun {
    std::vector<std::string> now; // the file's lines as they are after the run
    ImportRunOptions options;
    std::size_t book = 0;                // the entry of the book list the run imported into
    std::vector<std::string> bookBefore; // the book's customer codes before the run
    QString told;
    int advisedLine = 0;   // the line the message says to go on from; 0: the restore is advised
    QString advisedFolder; // the folder of the data folder the message says to restore from
};

class ImportStopAdvice : public ImportEngineTest, public testing::WithParamInterface<StopKind> {
protected:
    ImportStopAdvice() { mapColumns({{2, 0}, {24, 1}}); }
    QByteArray dataFileBytes() const {
        QFile file(dataFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Brings the book back from the safety copy of the import in that folder of the data folder
    // with the program's restore, which lists that book alone.
    void restoreSafetyCopy(const QString& folder, const QString& book) {
        TRestoreDataRules rules(programState());
        QString refused;
        ASSERT_EQ(rules.CheckFolders(importSafetyFolder(folder + '/'), true, QString(), refused),
                  TRestoreDataRules::Accepted)
            << refused.toStdString();
        rules.FindBackupBooks();
        rules.Restore();
        QStringList restored;
        for (const ResultLine& line : rules.Results[TablesGroup])
            restored << line.text;
        EXPECT_EQ(restored, QStringList{BookLabel(book)});
    }
    // Imports before this run's: into Book2, which holds its records since, and into Old, which
    // the user has deleted since (its folder waits to go).
    void importEarlierIntoTheOtherBooks() {
        ProgramState& state = programState();
        IniFile pending(state.AdrsFolder + "AdrsOp.ini");
        pending.WriteInteger("DELETE", "Count", 1);
        pending.WriteString("DELETE", "1", ascii("Old"));
        for (const std::size_t entry : {std::size_t{0}, std::size_t{2}})
            ASSERT_TRUE(MakeSafetyCopy(state, QString::fromLatin1(ImportSafetyFolder),
                                       &state.AddressBooks[entry], false));
        Table book2(bookPath("Book2"));
        book2.open();
        addRecords(book2, 3, [](TableCursor& cursor, int i) {
            cursor.field("CustomCode").setString(AnsiString::fromAscii("B2-" + std::to_string(i)));
        });
        book2.close();
    }
    // The other books are as the user left them: Book2 with the records of its import, Old
    // deleted, and no book added nor waiting for a new name.
    void expectTheOtherBooksAsLeft() {
        const ProgramState& state = programState();
        EXPECT_EQ(columnOfFile(bookPath("Book2"), "CustomCode"),
                  (std::vector<std::string>{"B2-0", "B2-1", "B2-2"}));
        EXPECT_EQ(QDir(state.AdrsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  (QStringList{"Book1", "Book2", "Old"}));
        EXPECT_EQ(IniFile(state.AdrsFolder + "AdrsOp.ini").ReadInteger("RENAME", "Count", 0), 0);
        EXPECT_EQ(state.AddressBooks.size(), 3U);
    }
    // Runs the import of a file of ImportBatchSize + 2000 lines into the open book, as the
    // import window does, to the stop of the kind; a change to the file while the run reads it
    // is told.
    void stopTheRun(const StopKind& c, StoppedRun& stopped);
    // Does what the message said: imports into the book the lines from the line it names, once
    // the book has room, or brings the book back from the safety copy in the folder it names
    // and imports the whole file again.
    void followTheAdvice(const StopKind& c, const StoppedRun& stopped);
    // The stopped run's book holds what it held before the run and every line of the file as it
    // is now, each once.
    void expectEveryLineOnce(const StoppedRun& stopped);

    // The customer codes of the lines of the file the next stopped run imports begin so.
    std::string codePrefix = "L-";
};

void ImportStopAdvice::stopTheRun(const StopKind& c, StoppedRun& stopped) {
    std::vector<std::string> before{"code,name"};
    for (int k = 1; k <= ImportBatchSize + 2000; ++k)
        before.push_back((k == c.refusedLine ? "BAD_" : codePrefix) + std::to_string(k) + ",山田");
    std::vector<std::string>& now = stopped.now;
    now = before;
    if (c.changedLine > 0)
        now[static_cast<std::size_t>(c.changedLine)] =
            "CHANGED-" + std::to_string(c.changedLine) + ",鈴木";
    if (c.rewrittenLine > 0)
        now[static_cast<std::size_t>(c.rewrittenLine)] =
            "X-" + std::to_string(c.rewrittenLine) + ",鈴木";
    if (c.insertedBefore > 0)
        now.insert(now.begin() + c.insertedBefore, "INSERTED,佐藤");
    const std::vector<qint64> starts = writeDataFile(before);
    const QByteArray beforeBytes = dataFileBytes();
    writeDataFile(now);
    stopped.book = static_cast<std::size_t>(programState().CurrentBook);
    stopped.bookBefore = column(book(), "CustomCode");
    if (c.refusedLine > 0) {
        ASSERT_TRUE(QDir().mkpath(logPath()));
    }
    std::unique_ptr<ImportFileOpener> reads;
    if (c.savedAt > 0)
        reads = std::make_unique<SavedAgainDuringRun>(beforeBytes,
                                                      starts[static_cast<std::size_t>(c.savedAt)]);
    else if (c.failWithin > 0)
        reads = std::make_unique<FailingImportReads>(
            1, starts[static_cast<std::size_t>(c.failWithin)] + 2);
    ImportRunOptions& options = stopped.options;
    options.ColumnCount = 2;
    options.RecordLimit = c.limit;
    QString& told = stopped.told;
    {
        const SeamGuard<setImportFileOpener> seam(reads.get());
        int read = 0;
        try {
            const ImportRunResult result = runWithSafetyCopy(options, [&] {
                if (++read == c.fullFrom)
                    book().setPageLimit(1);
            });
            EXPECT_TRUE(result.LimitReached) << "the run ended early";
            told = ImportRecordLimitMessage(result, true);
        } catch (const EImportStopped& stopped) {
            told = stopped.message();
        }
    }
    book().setPageLimit(1'000'000'000);
    QDir().rmdir(logPath());
    EXPECT_EQ(told.contains(QStringLiteral("最大登録件数")), c.limit != ImportRecordLimit)
        << told.toStdString();
    EXPECT_EQ(told.contains(QStringLiteral("変更され")),
              c.changedLine > 0 || c.rewrittenLine > 0 || c.insertedBefore > 0)
        << told.toStdString();
    EXPECT_EQ(told.contains(QStringLiteral("「復元」")), c.restore) << told.toStdString();

    const QRegularExpressionMatch advised =
        QRegularExpression(QStringLiteral("ファイルの (\\d+) 行目以降だけを取り込んでください"))
            .match(told);
    ASSERT_NE(advised.hasMatch(), c.restore) << told.toStdString();
    stopped.advisedLine = advised.hasMatch() ? advised.captured(1).toInt() : 0;
    const QRegularExpressionMatch folder =
        QRegularExpression(QStringLiteral("データフォルダーの (\\S+) フォルダーにあります"))
            .match(told);
    ASSERT_EQ(folder.hasMatch(), c.restore) << told.toStdString();
    stopped.advisedFolder = folder.captured(1);
    options.RecordLimit = ImportRecordLimit;
}

void ImportStopAdvice::followTheAdvice(const StopKind& c, const StoppedRun& stopped) {
    const QString book = toWide(programState().AddressBooks.at(stopped.book).Name);
    if (c.restore) {
        ASSERT_NO_FATAL_FAILURE(restoreSafetyCopy(stopped.advisedFolder, book));
        ASSERT_NO_FATAL_FAILURE(openBook(stopped.book));
        EXPECT_EQ(column(this->book(), "CustomCode"), stopped.bookBefore)
            << "the book as it was before the stopped run";
        writeDataFile(stopped.now);
    } else {
        ASSERT_NO_FATAL_FAILURE(openBook(stopped.book));
        std::vector<std::string> rest{stopped.now.front()};
        rest.insert(rest.end(), stopped.now.begin() + stopped.advisedLine - 1, stopped.now.end());
        writeDataFile(rest);
    }
    runDataFile(stopped.options);
}

void ImportStopAdvice::expectEveryLineOnce(const StoppedRun& stopped) {
    std::vector<std::string> expected = stopped.bookBefore;
    for (auto line = stopped.now.begin() + 1; line != stopped.now.end(); ++line) {
        const std::string code = line->substr(0, line->find(','));
        if (!code.starts_with("BAD_"))
            expected.push_back(code);
    }
    const QString book = toWide(programState().AddressBooks.at(stopped.book).Folder);
    std::vector<std::string> stored = columnOfFile(bookPath(book), "CustomCode");
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
}

} // namespace

// Whatever stops a run, doing what its message says (importing the lines from the line it names,
// once the book has room, or bringing the book back from the safety copy made before the run and
// importing the whole file again) leaves the book with every line of the file as it is now, each
// once. Once that is done, the copy is kept for the book no longer.
TEST_P(ImportStopAdvice, FollowingTheAdviceStoresEveryLineOnce) {
    const StopKind& c = GetParam();
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(importEarlierIntoTheOtherBooks());
    ASSERT_NO_FATAL_FAILURE(stopTheRun(c, stopped));
    EXPECT_EQ(stopped.advisedFolder, c.restore ? QStringLiteral("backup.imp") : QString());
    ASSERT_NO_FATAL_FAILURE(followTheAdvice(c, stopped));
    expectEveryLineOnce(stopped);
    expectTheOtherBooksAsLeft();
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportStopAdvice, testing::ValuesIn(StopKinds), caseName<StopKind>);

namespace {

// The stops whose advice brings the book back from the safety copy.
std::vector<StopKind> restoreAdvisingStops() {
    std::vector<StopKind> kinds;
    std::copy_if(std::begin(StopKinds), std::end(StopKinds), std::back_inserter(kinds),
                 [](const StopKind& c) { return c.restore; });
    return kinds;
}

class HeldStopAdvice : public ImportStopAdvice {};

} // namespace

// The advice of a stop stays true until it is followed, whatever is imported before that into
// another book: that import is told where the program keeps the stopped book and where its own
// copy goes, and stores its records. The advice followed then brings back the stopped book alone
// as it was before its run, the whole file imported again leaves it with every line once, and
// the other book keeps its new records. No mark of the program's reaches a book or the data
// folder.
TEST_P(HeldStopAdvice, TheAdviceHoldsThroughAnImportIntoAnotherBook) {
    const StopKind& c = GetParam();
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(importEarlierIntoTheOtherBooks());
    ASSERT_NO_FATAL_FAILURE(stopTheRun(c, stopped));
    ASSERT_EQ(stopped.advisedFolder, QStringLiteral("backup.imp"));

    ASSERT_NO_FATAL_FAILURE(importIntoBook2());
    expectReviewed("backup.imp2/", {{"backup.imp/", "Book1"}});
    const std::vector<std::string> book2After{"B2-0", "B2-1", "B2-2", "N-1", "N-2"};
    EXPECT_EQ(column(book(), "CustomCode"), book2After);
    expectCopyOf("backup.imp/", "Book1", true);
    expectCopyOf("backup.imp2/", "Book2", false);

    ASSERT_NO_FATAL_FAILURE(followTheAdvice(c, stopped));
    expectEveryLineOnce(stopped);
    EXPECT_EQ(columnOfFile(bookPath("Book2"), "CustomCode"), book2After);
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);
    for (const char* mark : {SafetyCopyRunFile, WorkFolderMarkFile, SafetyFolderMarkFile}) {
        EXPECT_FALSE(QFile::exists(programState().DataFolder + mark) ||
                     QFile::exists(programState().AdrsFolder + "Book1/" + mark))
            << "the restore brings back no mark of the program's: " << mark;
    }
}

// A run that stops while an earlier stop's copy is kept copies its book elsewhere, and its advice
// names that folder: followed, it brings back that run's book alone, as it was before that run,
// and leaves the earlier stop's copy kept; followed too, the earlier advice brings back its own
// book alone.
TEST_P(HeldStopAdvice, ASecondStopAdvisesTheFolderItCopiedInto) {
    const StopKind& c = GetParam();
    StoppedRun first;
    ASSERT_NO_FATAL_FAILURE(importEarlierIntoTheOtherBooks());
    ASSERT_NO_FATAL_FAILURE(stopTheRun(c, first));
    const std::vector<std::string> book1Stopped = columnOfFile(bookPath("Book1"), "CustomCode");

    ASSERT_NO_FATAL_FAILURE(openBook(2));
    StoppedRun second;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(c, second));
    expectReviewed("backup.imp2/", {{"backup.imp/", "Book1"}});
    EXPECT_EQ(second.advisedFolder, QStringLiteral("backup.imp2"));
    EXPECT_EQ(second.bookBefore, (std::vector<std::string>{"B2-0", "B2-1", "B2-2"}));
    expectCopyOf("backup.imp2/", "Book2", true);

    ASSERT_NO_FATAL_FAILURE(followTheAdvice(c, second));
    expectEveryLineOnce(second);
    EXPECT_EQ(columnOfFile(bookPath("Book1"), "CustomCode"), book1Stopped);
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp2/")), std::nullopt);
    expectCopyOf("backup.imp/", "Book1", true);

    const std::vector<std::string> book2Whole = columnOfFile(bookPath("Book2"), "CustomCode");
    ASSERT_NO_FATAL_FAILURE(followTheAdvice(c, first));
    expectEveryLineOnce(first);
    EXPECT_EQ(columnOfFile(bookPath("Book2"), "CustomCode"), book2Whole);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeldStopAdvice, testing::ValuesIn(restoreAdvisingStops()),
                         caseName<StopKind>);

namespace {

// Opens the import's files from the disc as long as they are there; from a given opening on
// they are gone.
class GoneAfterOpens : public ImportFileOpener {
public:
    explicit GoneAfterOpens(int opens) : left_(opens) {}
    std::unique_ptr<QIODevice> open(const QString& path) override {
        ++opens_;
        if (left_-- <= 0)
            return nullptr;
        auto file = std::make_unique<QFile>(path);
        return file->open(QIODevice::ReadOnly) ? std::move(file) : nullptr;
    }
    int opens() const { return opens_; }

private:
    int left_;
    int opens_ = 0;
};

// The first stop that advises the restore: a line inserted above the stop point.
const StopKind& restoreAdvisingStop() {
    return StopKinds[0];
}

// What becomes of a stopped run's held copy over the life of its book and of later runs.
class HeldCopyLife : public ImportStopAdvice {
protected:
    void SetUp() override {
        ImportStopAdvice::SetUp();
        addRecords(book(), 3, [](TableCursor& cursor, int i) {
            cursor.field("CustomCode").setString(AnsiString::fromAscii("B1-" + std::to_string(i)));
        });
    }
    // The program's restore from `folder` into the data folder in use, the backup's books found.
    TRestoreDataRules restoreRules(const QString& folder) {
        TRestoreDataRules rules(programState());
        QString refused;
        EXPECT_EQ(rules.CheckFolders(folder, true, QString(), refused), TRestoreDataRules::Accepted)
            << refused.toStdString();
        rules.FindBackupBooks();
        return rules;
    }
    // Restores from `folder` into the data folder in use with the program's restore, and
    // answers the result lines of the books.
    QStringList restoreFrom(const QString& folder) {
        TRestoreDataRules rules = restoreRules(folder);
        rules.Restore();
        QStringList lines;
        for (const ResultLine& line : rules.Results[TablesGroup])
            lines << line.text;
        return lines;
    }
    std::vector<std::string> codesOf(const QString& bookFolder) const {
        return columnOfFile(bookPath(bookFolder), "CustomCode");
    }
    QStringList bookFolders() const {
        return QDir(programState().AdrsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // A history list whose file cannot be written: its folder is a file.
    std::unique_ptr<THistoryData> unwritableHistoryList() const {
        writeFile(root + "/History", "not a folder");
        return std::make_unique<THistoryData>(root + "/History/Dptmnt.mtd", true, 40);
    }
    void importTheWholeFileAgain(const StoppedRun& stopped) {
        ASSERT_NO_FATAL_FAILURE(openBook(stopped.book));
        writeDataFile(stopped.now);
        runDataFile(stopped.options);
    }
    // Stops a run in Book1, then renames Book1 to BookR3 while another book is open, as the
    // book list records it until the next start or as that start carries it out.
    void stopAndRename(StoppedRun& stopped, bool carriedOut);
    // Deletes the book in that folder, another book being open, and makes a new book of its
    // name, holding records E-0 .. E-2.
    void makeTheBookAgain(const QString& folder);
    // A new book of that name, holding records D-0 .. D-2, whose copy a stopped run holds in
    // backup.imp; Book2 is open afterwards. Answers the book's records.
    std::vector<std::string> heldCopyOfANewBook(const QString& name);
    // The restore from `folder` into the data folder in use as its wizard goes: its questions,
    // each answered Yes, then the copy when they let it start. Answers where the questions
    // stopped; the texts the user was shown are in boxes.
    CopyStart restoreAsTheWizardDoes(const QString& folder);
    // The restore after that brings the book back under its new name, its tables in `folder`,
    // the books' folders then being `folders` and `pendingRenames` renames waiting.
    void expectRenamedBookRestored(bool carriedOut, const QString& folder,
                                   const QStringList& folders, int pendingRenames);
};

void HeldCopyLife::expectRenamedBookRestored(bool carriedOut, const QString& folder,
                                             const QStringList& folders, int pendingRenames) {
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(stopAndRename(stopped, carriedOut));
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), QStringLiteral("BookR3"));
    EXPECT_EQ(restoreFrom(importSafetyFolder()), QStringList{BookLabel("BookR3")});
    EXPECT_EQ(codesOf(folder), stopped.bookBefore);
    EXPECT_EQ(bookFolders(), folders);
    EXPECT_EQ(IniFile(programState().AdrsFolder + "AdrsOp.ini").ReadInteger("RENAME", "Count", 0),
              pendingRenames);
    ASSERT_NO_FATAL_FAILURE(importTheWholeFileAgain(stopped));
    expectEveryLineOnce(stopped);
}

void HeldCopyLife::makeTheBookAgain(const QString& folder) {
    const ProgramState& state = programState();
    ASSERT_TRUE(QDir(state.AdrsFolder + folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(state.AdrsFolder + folder));
    ASSERT_TRUE(EnsureAdrsTableFile(state.AdrsFolder + folder));
    Table fresh(bookPath(folder));
    fresh.open();
    addRecords(fresh, 3, [](TableCursor& cursor, int i) {
        cursor.field("CustomCode").setString(AnsiString::fromAscii("E-" + std::to_string(i)));
    });
}

std::vector<std::string> HeldCopyLife::heldCopyOfANewBook(const QString& name) {
    ProgramState& state = programState();
    EXPECT_TRUE(QDir().mkpath(state.AdrsFolder + name));
    EXPECT_TRUE(EnsureAdrsTableFile(state.AdrsFolder + name));
    state.AddressBooks.push_back({toAnsi(name), toAnsi(name)});
    openBook(state.AddressBooks.size() - 1);
    addRecords(book(), 3, [](TableCursor& cursor, int i) {
        cursor.field("CustomCode").setString(AnsiString::fromAscii("D-" + std::to_string(i)));
    });
    makeHeldCopy();
    openBook(2);
    return codesOf(name);
}

CopyStart HeldCopyLife::restoreAsTheWizardDoes(const QString& folder) {
    TRestoreDataRules rules = restoreRules(folder);
    rules.ComputeNeededSize();
    const CopyStart start = rules.ConfirmRestore(nullptr, [] { return true; });
    if (start == CopyStart::Go)
        rules.Restore();
    return start;
}

void HeldCopyLife::stopAndRename(StoppedRun& stopped, bool carriedOut) {
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), stopped));
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    ProgramState& state = programState();
    if (carriedOut) {
        ASSERT_TRUE(QDir().rename(state.AdrsFolder + "Book1", state.AdrsFolder + "BookR3"));
        state.AddressBooks[1] = {ascii("BookR3"), ascii("BookR3")};
    } else {
        IniFile pending(state.AdrsFolder + "AdrsOp.ini");
        pending.WriteInteger("RENAME", "Count", 1);
        pending.WriteString("RENAME", "1", ascii("Book1/BookR3"));
        ASSERT_TRUE(pending.UpdateFile());
        state.AddressBooks[1] = {ascii("BookR3"), ascii("Book1"), AddressBookEntry::RenamePending};
    }
}

} // namespace

// A stopped run's copy is its book's: once the book is deleted and a new book made under its
// name, a run into the new book shows the copy as the deleted book's and copies elsewhere, and
// restoring every folder the notices name brings the deleted book back as a book of its own,
// while the new book keeps its records and its import.
TEST_F(HeldCopyLife, ADeletedBooksCopyNeverComesBackOverANewBookOfItsName) {
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), stopped));
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    const ProgramState& state = programState();
    ASSERT_NO_FATAL_FAILURE(makeTheBookAgain("Book1"));
    ASSERT_NO_FATAL_FAILURE(openBook(1));
    writeDataFile({"code,name", "N-1,田中", "N-2,高橋"});
    ImportRunOptions options;
    options.ColumnCount = 2;
    runWithSafetyCopy(options);
    ASSERT_EQ(reviewed.size(), 1U);
    ASSERT_EQ(reviewed.back().Held.size(), 1U);
    EXPECT_TRUE(reviewed.back().Held[0].BookDeleted);
    EXPECT_EQ(reviewed.back().Folder, QStringLiteral("backup.imp2/"));
    const std::vector<std::string> newBook{"E-0", "E-1", "E-2", "N-1", "N-2"};
    ASSERT_EQ(codesOf("Book1"), newBook);

    for (const QString& folder : {stopped.advisedFolder + '/', reviewed.back().Held[0].Folder})
        EXPECT_EQ(restoreFrom(importSafetyFolder(folder)), QStringList{BookLabel("Book1（1）")});
    EXPECT_EQ(codesOf("Book1"), newBook);
    EXPECT_EQ(codesOf("Book1（1）"), stopped.bookBefore);
    EXPECT_EQ(bookFolders(), (QStringList{"Book1", "Book1（1）", "Book2", "Old"}));
    EXPECT_TRUE(ChooseImportSafetyFolder(state).Held.empty());
}

// A deleted book whose name is as long as a book's name may be, restored while a new book bears
// its name, comes back under a name the create dialog takes: the name cut, between characters,
// as far as its number needs, which the question before the restore names and says. The new
// book keeps its records, and the copy is held no longer.
TEST_F(HeldCopyLife, ADeletedBookOfALongestNameComesBackUnderANameABookMayHave) {
    const QChar fullWidthA(u'Ａ');
    const QChar halfWidthKana(u'ｱ');
    const QChar kanji(u'漢');
    const struct {
        const char* kind;
        QString name;
        QString back;
    } cases[] = {
        // 100 bytes in the code page: with "（1）" (5) no more than 47 letters.
        {"50 full-width letters", QString(50, fullWidthA), QString(47, fullWidthA) + "（1）"},
        // 255 bytes of UTF-8: with "（1）" (7) no more than 82 kana.
        {"85 half-width kana", QString(85, halfWidthKana), QString(82, halfWidthKana) + "（1）"},
        // 100 bytes in the code page ending in kanji of two each: three of them go.
        {"100 code-page bytes of three kinds",
         QString(20, u'x') + QString(20, halfWidthKana) + QString(30, kanji),
         QString(20, u'x') + QString(20, halfWidthKana) + QString(27, kanji) + "（1）"},
    };
    const QString head = QStringLiteral("復元元はテキストファイルの取り込み前のデータです  \r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(BookNameLengthOf(c.name), BookNameLength::Fits);
        const std::vector<std::string> deleted = heldCopyOfANewBook(c.name);
        ASSERT_NO_FATAL_FAILURE(makeTheBookAgain(c.name));
        const std::size_t asked = boxes.requests().size();
        boxes
            .expect(head +
                        QStringLiteral(
                            "このデータのアドレス帳「%1」は削除されています  \r\n"
                            "復元すると新しいアドレス帳「%2」として戻します  \r\n"
                            "（アドレス帳の名前の長さに収まるように名前の終わりを短くしています）"
                            "  \r\n\r\nよろしいですか？  ")
                            .arg(c.name, c.back),
                    MessageBoxResult::Yes)
            .expect(QString(), MessageBoxResult::Yes);
        EXPECT_EQ(restoreAsTheWizardDoes(importSafetyFolder()), CopyStart::Go);
        EXPECT_EQ(boxes.requests().size(), asked + 2);
        EXPECT_EQ(BookNameLengthOf(c.back), BookNameLength::Fits);
        EXPECT_TRUE(IsCodePageFileName(c.back));
        EXPECT_EQ(codesOf(c.back), deleted);
        EXPECT_EQ(codesOf(c.name), (std::vector<std::string>{"E-0", "E-1", "E-2"}));
        EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);
    }
}

// Where every name a deleted book could come back under is taken (a file in the place of one
// takes it too), the restore says so and what frees a name before anything is copied, and
// changes nothing: the copy stays held. Once a name is free, the book comes back under it.
TEST_F(HeldCopyLife, ADeletedBookWithEveryNameTakenIsToldAndNothingChanges) {
    const QString name(85, u'ｱ');
    const QString cut(82, u'ｱ');
    const std::vector<std::string> deleted = heldCopyOfANewBook(name);
    ASSERT_NO_FATAL_FAILURE(makeTheBookAgain(name));
    const QString adrs = programState().AdrsFolder;
    writeFile(adrs + cut + "（1）", "not a folder");
    for (int k = 2; k <= FreshBookNumbersMax; ++k)
        ASSERT_TRUE(QDir().mkdir(adrs + cut + QStringLiteral("（%1）").arg(k)));
    const std::map<QString, QByteArray> files = treeOf(adrs);
    const QStringList folders = bookFolders();

    boxes.expect(QStringLiteral("復元元はテキストファイルの取り込み前のデータです  \r\n"
                                "このデータのアドレス帳「%1」は削除されています  \r\n"
                                "新しいアドレス帳として戻す名前がないため復元できません  \r\n"
                                "（「%1」から「%2（999）」までの名前がすべて使われています）  \r\n"
                                "\r\n"
                                "これらの名前のアドレス帳のどれかを削除するか名前を変更して  \r\n"
                                "Moxtiel2017 Ver.21.5 を起動し直してから復元してください  \r\n"
                                "何も変更していません  ")
                     .arg(name, cut));
    EXPECT_EQ(restoreAsTheWizardDoes(importSafetyFolder()), CopyStart::Impossible);
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::Stop);
    EXPECT_EQ(treeOf(adrs), files);
    EXPECT_EQ(bookFolders(), folders);
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), name);

    ASSERT_TRUE(QDir(adrs + cut + "（500）").removeRecursively());
    boxes.expect(QString(), MessageBoxResult::Yes).expect(QString(), MessageBoxResult::Yes);
    EXPECT_EQ(restoreAsTheWizardDoes(importSafetyFolder()), CopyStart::Go);
    EXPECT_EQ(codesOf(cut + "（500）"), deleted);
    EXPECT_EQ(codesOf(name), (std::vector<std::string>{"E-0", "E-1", "E-2"}));
}

// A run lets its copy go whenever it stored nothing or ended whole, however it ends: the file
// gone once the run has copied the book, or the history lists not written after a complete run.
// A complete import into the book follows, no notice names a copy to restore, and the book keeps
// what every run stored.
TEST_F(HeldCopyLife, ARunThatStoredNothingOrEndedWholeHoldsNoCopy) {
    mapColumns({{21, 1}});
    ImportRunOptions options;
    options.ColumnCount = 2;

    writeDataFile({"code,name", "G-1,山田"});
    {
        // The encoding check reads the file whole; by the run's reading it has gone.
        GoneAfterOpens gone(1);
        const SeamGuard<setImportFileOpener> seam(&gone);
        EXPECT_THROW(runWithSafetyCopy(options), EInOutError);
        EXPECT_EQ(gone.opens(), 2);
    }
    EXPECT_TRUE(ReadSafetyCopyRun(importSafetyFolder())) << "the run had copied the book";

    const std::unique_ptr<THistoryData> departments = unwritableHistoryList();
    history.Departments = departments.get();
    writeDataFile({"code,name", "H-1,山田", "H-2,鈴木"});
    const ImportRunResult whole = runWithSafetyCopy(options);
    history.Departments = nullptr;
    EXPECT_EQ(whole.DoneCount, 2);
    const QString told = ImportCompletionMessage(false, whole);
    EXPECT_TRUE(told.contains(QStringLiteral("登録件数 : 2 件"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("入力候補の一覧を保存できませんでした")))
        << told.toStdString();

    writeDataFile({"code,name", "C-1,田中"});
    EXPECT_EQ(runWithSafetyCopy(options).DoneCount, 1);
    EXPECT_TRUE(reviewed.empty()) << "a notice named a copy to restore";
    EXPECT_TRUE(ChooseImportSafetyFolder(programState()).Held.empty());
    EXPECT_EQ(column(book(), "CustomCode"),
              (std::vector<std::string>{"B1-0", "B1-1", "B1-2", "H-1", "H-2", "C-1"}));
}

// The copy is held from just before the run first changes the book, so that a run killed after
// its first batch leaves it held and one killed before leaves none; a run that ends whole lets it
// go.
TEST_F(HeldCopyLife, ACopyIsHeldFromTheRunsFirstStoreUntilTheRunEndsWhole) {
    std::vector<std::string> lines{"code,name"};
    for (int k = 1; k <= ImportBatchSize + 10; ++k)
        lines.push_back("K-" + std::to_string(k) + ",山田");
    writeDataFile(lines);
    ImportRunOptions options;
    options.ColumnCount = 2;
    int read = 0;
    std::vector<bool> heldAt;
    runWithSafetyCopy(options, [&] {
        ++read;
        if (read == 1 || read == ImportBatchSize + 1)
            heldAt.push_back(heldBook(QStringLiteral("backup.imp/")).has_value());
    });
    EXPECT_EQ(heldAt, (std::vector<bool>{false, true}));
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);
}

// A renamed book is still its copy's: the restore brings it back as it was before the stopped
// run under the name it has now, and no book appears under the old name nor waits for it;
// importing the whole file again into it then stores every line once. So whether the rename
// waits for the next start or that start has carried it out.
TEST_F(HeldCopyLife, ARenamedBookComesBackUnderItsNewNameBeforeTheNextStart) {
    expectRenamedBookRestored(false, "Book1", {"Book1", "Book2", "Old"}, 1);
}

TEST_F(HeldCopyLife, ARenamedBookComesBackUnderItsNewNameAfterTheNextStart) {
    expectRenamedBookRestored(true, "BookR3", {"Book2", "BookR3", "Old"}, 0);
}

// A held copy restored from a copy of it elsewhere (a memory stick, say): nothing is written
// there, the book comes back as it was before its run, and the data folder's own copy of that run
// is held no longer.
TEST_F(HeldCopyLife, ARestoreFromACopyElsewhereWritesNothingThereAndLetsTheHeldCopyGo) {
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), stopped));
    const QString stick = root + "/stick/backup.imp/";
    for (const auto& [file, bytes] : treeOf(importSafetyFolder()))
        writeFile(stick + file, bytes);
    const std::map<QString, QByteArray> before = treeOf(stick);
    ASSERT_TRUE(before.contains(QString::fromLatin1(SafetyCopyRunFile)));

    EXPECT_EQ(restoreFrom(stick), QStringList{BookLabel("Book1")});
    EXPECT_EQ(treeOf(stick), before);
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), std::nullopt);
    EXPECT_EQ(column(book(), "CustomCode"), stopped.bookBefore);
}

// A history list that cannot be written never hides what a run stored: a run stopped for a
// change is told with its counts and its advice to restore, the list's failure beside them, and
// its copy is held as the advice says.
TEST_F(HeldCopyLife, AnUnwritableHistoryListIsToldBesideAStopsCountsAndAdvice) {
    mapColumns({{21, 1}});
    const std::unique_ptr<THistoryData> departments = unwritableHistoryList();
    history.Departments = departments.get();
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), stopped));
    history.Departments = nullptr;
    for (const char* part :
         {"登録件数 : 10000 件", "データフォルダーの backup.imp フォルダーにあります",
          "取り込み中に変更されました", "入力候補の一覧を保存できませんでした"})
        EXPECT_TRUE(stopped.told.contains(QString::fromUtf8(part))) << part << "\n"
                                                                    << stopped.told.toStdString();
    EXPECT_EQ(heldBook(QStringLiteral("backup.imp/")), QStringLiteral("Book1"));
}

// Before a restore from an import's copy the user is asked, first, about what it brings back:
// which book, to before which run, and that every change since goes with it; for a copy no stop
// advises any longer, that no notice asks for it; for a book deleted since, the name of the new
// book it comes back as. No declines the restore.
TEST_F(HeldCopyLife, TheRestoreAsksAboutWhatAnImportsCopyBringsBack) {
    StoppedRun stopped;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), stopped));
    const HeldImportSafetyCopy held = ChooseImportSafetyFolder(programState()).Held.at(0);
    const auto question = [this] {
        TRestoreDataRules rules(programState());
        QString refused;
        EXPECT_EQ(rules.CheckFolders(importSafetyFolder(), true, QString(), refused),
                  TRestoreDataRules::Accepted);
        rules.FindBackupBooks();
        return rules.RunCopyQuestion();
    };
    const QString head = QStringLiteral("復元元はテキストファイルの取り込み前のデータです  \r\n");
    const QString asHeld =
        head + QStringLiteral("アドレス帳「Book1」を %1 の取り込みの前の状態に戻します  \r\n"
                              "その後にこのアドレス帳に加えた変更は  \r\n"
                              "ほかの取り込みも含めてすべて元に戻ります  \r\n")
                   .arg(held.Made.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    const QString ask = QStringLiteral("\r\nよろしいですか？  ");
    EXPECT_EQ(question(), asHeld + ask);

    ASSERT_TRUE(ReleaseHeldCopy(programState(), held));
    EXPECT_EQ(question(),
              asHeld +
                  QStringLiteral("\r\nこのデータは復元が必要なデータとして残されている"
                                 "ものではありません  \r\n"
                                 "（取り込みが完了したか、解放または復元が済んでいます）"
                                 "  \r\n") +
                  ask);

    ASSERT_NO_FATAL_FAILURE(openBook(2));
    ASSERT_TRUE(QDir(programState().AdrsFolder + "Book1").removeRecursively());
    const QString deleted =
        head +
        QStringLiteral("このデータのアドレス帳「Book1」は削除されています  \r\n"
                       "復元すると新しいアドレス帳「Book1」として戻します  \r\n") +
        ask;
    EXPECT_EQ(question(), deleted);

    TRestoreDataRules rules(programState());
    QString refused;
    ASSERT_EQ(rules.CheckFolders(importSafetyFolder(), true, QString(), refused),
              TRestoreDataRules::Accepted);
    rules.FindBackupBooks();
    rules.ComputeNeededSize();
    boxes.expect(deleted, MessageBoxResult::No);
    EXPECT_EQ(rules.ConfirmRestore(nullptr, {}), CopyStart::Declined);
    EXPECT_FALSE(QFileInfo::exists(programState().AdrsFolder + "Book1"));
}

// Two stops in one book hold two copies, each shown with the run it brings the book back to
// before. Restoring the older brings the book back to before both runs and lets the later copy
// go with it, so that no notice leads to it afterwards; the whole file imported again then
// stores every line once.
TEST_F(HeldCopyLife, RestoringABooksOlderCopyLetsItsLaterCopyGo) {
    StoppedRun first;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), first));
    codePrefix = "M-";
    StoppedRun second;
    ASSERT_NO_FATAL_FAILURE(stopTheRun(restoreAdvisingStop(), second));
    expectReviewed("backup.imp2/", {{"backup.imp/", "Book1"}});
    EXPECT_EQ(second.advisedFolder, QStringLiteral("backup.imp2"));
    const std::vector<HeldImportSafetyCopy> held = ChooseImportSafetyFolder(programState()).Held;
    ASSERT_EQ(held.size(), 2U);
    EXPECT_EQ(held[0].Folder, QStringLiteral("backup.imp/"));
    EXPECT_NE(HeldCopyLine(held[0]), HeldCopyLine(held[1]));
    const QString notice = ImportSafetyCopyElsewhereText({QStringLiteral("backup.imp3/"), held},
                                                         QStringLiteral("Book1"));
    EXPECT_TRUE(notice.contains(
        QStringLiteral("古いデータから復元するとその後の取り込みもすべて元に戻ります")))
        << notice.toStdString();

    ASSERT_NO_FATAL_FAILURE(followTheAdvice(restoreAdvisingStop(), first));
    expectEveryLineOnce(first);
    EXPECT_TRUE(ChooseImportSafetyFolder(programState()).Held.empty());
}

// Before a run into another book than the held copy's, the review tells the two paragraphs apart
// by one blank line, as it does where it has notes between them.
TEST(HeldCopiesReviewText, AnotherBooksCopyIsToldWithOneBlankLineBetweenParagraphs) {
    const HeldImportSafetyCopy held{QStringLiteral("backup.imp/"), QStringLiteral("Book1"), false,
                                    QDateTime(QDate(2026, 12, 17), QTime(12, 0)), NewBookId()};
    EXPECT_EQ(ImportSafetyCopyElsewhereText({QStringLiteral("backup.imp2/"), {held}},
                                            QStringLiteral("Book2")),
              QStringLiteral("取り込みが途中で止まったアドレス帳の取り込み前のデータが  \r\n"
                             "まだ復元されずにデータフォルダーに残っています  \r\n\r\n"
                             "このデータはそのまま残し  \r\n"
                             "アドレス帳「Book2」の取り込み前のデータは  \r\n"
                             "backup.imp2 フォルダーに保存します  "));
}

namespace {

// What becomes of a book's held copies when the book's folder is copied by hand, backed up and
// restored whole, moved, linked or left by the previous version, or when the clock goes back.
class BookOfACopy : public HeldCopyLife {
protected:
    static void addCodes(Table& table, const std::string& prefix, int count) {
        addRecords(table, count, [&](TableCursor& cursor, int i) {
            cursor.field("CustomCode").setString(AnsiString::fromAscii(prefix + std::to_string(i)));
        });
    }
    // What a run that stopped after storing lines leaves: the open book copied into the folder
    // the next run takes and held, then the stopped run's lines in the book.
    QString stopInOpenBook(const std::string& prefix) {
        const QString folder = ChooseImportSafetyFolder(programState()).Folder;
        EXPECT_FALSE(folder.isEmpty());
        makeHeldCopy(folder);
        addCodes(book(), prefix, 4);
        return folder;
    }
    // Imports two records into the open book as the import window does.
    void importTwo(const std::string& prefix) {
        writeDataFile({"code,name", prefix + "1,田中", prefix + "2,高橋"});
        ImportRunOptions options;
        options.ColumnCount = 2;
        EXPECT_EQ(runWithSafetyCopy(options).DoneCount, 2);
    }
    // Restores every copy the review lists, as it lists them, as a user following every notice.
    void restoreEveryListedCopy() {
        for (int copies = 0; copies < ImportSafetyFoldersMax; ++copies) {
            const std::vector<HeldImportSafetyCopy> held =
                ChooseImportSafetyFolder(programState()).Held;
            if (held.empty())
                return;
            restoreFrom(importSafetyFolder(held.front().Folder));
        }
        ADD_FAILURE() << "a restore let its copy stay held";
    }
    // A safety copy of the open book as the previous version left it after a stop: marked with
    // the book's name alone, then the stopped run's lines in the book.
    void previousVersionsStop() {
        ASSERT_TRUE(MakeImportSafetyCopy(programState()));
        writeFile(importSafetyFolder() + LegacyHoldFile, "Book1");
        addCodes(book(), "S-", 4);
    }
    // Backs the data folder up with the backup tool into `folder`.
    void backUpInto(const QString& folder) {
        TBackupDataRules backup(programState());
        ASSERT_TRUE(backup.AcceptDestination(folder));
        backup.Backup();
    }
    static std::vector<std::string> joined(std::vector<std::string> codes,
                                           const std::vector<std::string>& more) {
        codes.insert(codes.end(), more.begin(), more.end());
        return codes;
    }
};

// A book folder copied by hand, before or after a stop in the book it was copied from, and a
// stop in each book; each advice followed, the copy's first or the original's.
struct HandCopyCase {
    bool copiedAfterTheFirstStop;
    bool copysAdviceFirst;
};

class HandCopiedBook : public BookOfACopy {
protected:
    void expectEachAdviceBringsBackItsOwnBookAlone(const HandCopyCase& c);
};

} // namespace

void HandCopiedBook::expectEachAdviceBringsBackItsOwnBookAlone(const HandCopyCase& c) {
    ProgramState& state = programState();
    ASSERT_NO_FATAL_FAILURE(importTwo("P-"));
    const QString copy = QStringLiteral("Book1 - コピー");
    const auto copyBook1 = [&] {
        for (const auto& [file, bytes] : treeOf(state.AdrsFolder + "Book1/"))
            writeFile(state.AdrsFolder + copy + '/' + file, bytes);
        state.AddressBooks.push_back({toAnsi(copy), toAnsi(copy)});
    };
    if (!c.copiedAfterTheFirstStop)
        copyBook1();
    const std::vector<std::string> book1Before = codesOf("Book1");
    const QString book1Stop = stopInOpenBook("S1-");
    if (c.copiedAfterTheFirstStop)
        copyBook1();
    ASSERT_NO_FATAL_FAILURE(openBook(3));
    const std::vector<std::string> copyBefore = codesOf(copy);
    const QString copyStop = stopInOpenBook("SQ-");
    const std::vector<std::string> book1Stopped = codesOf("Book1");
    const std::vector<std::string> copyStopped = codesOf(copy);

    if (c.copysAdviceFirst) {
        EXPECT_EQ(restoreFrom(importSafetyFolder(copyStop)), QStringList{BookLabel(copy)});
        EXPECT_EQ(codesOf(copy), copyBefore);
        EXPECT_EQ(codesOf("Book1"), book1Stopped);
        EXPECT_EQ(restoreFrom(importSafetyFolder(book1Stop)), QStringList{BookLabel("Book1")});
    } else {
        EXPECT_EQ(restoreFrom(importSafetyFolder(book1Stop)), QStringList{BookLabel("Book1")});
        EXPECT_EQ(codesOf("Book1"), book1Before);
        EXPECT_EQ(codesOf(copy), copyStopped);
        EXPECT_EQ(restoreFrom(importSafetyFolder(copyStop)), QStringList{BookLabel(copy)});
    }
    EXPECT_EQ(codesOf("Book1"), book1Before);
    EXPECT_EQ(codesOf(copy), copyBefore);
    EXPECT_EQ(bookFolders(), (QStringList{"Book1", copy, "Book2", "Old"}));
    EXPECT_TRUE(ChooseImportSafetyFolder(state).Held.empty());
}

// A book folder copied by hand is a book of its own: each stop's advice, followed in either
// order, brings back its own book as it was before its run and leaves the other as it is.
TEST_F(HandCopiedBook, CopiedBeforeTheStopsTheOriginalsAdviceFirst) {
    expectEachAdviceBringsBackItsOwnBookAlone({false, false});
}

TEST_F(HandCopiedBook, CopiedBeforeTheStopsTheCopysAdviceFirst) {
    expectEachAdviceBringsBackItsOwnBookAlone({false, true});
}

TEST_F(HandCopiedBook, CopiedAfterTheFirstStopTheOriginalsAdviceFirst) {
    expectEachAdviceBringsBackItsOwnBookAlone({true, false});
}

TEST_F(HandCopiedBook, CopiedAfterTheFirstStopTheCopysAdviceFirst) {
    expectEachAdviceBringsBackItsOwnBookAlone({true, true});
}

// The previous version's copy, restored as its advice said before this version listed it, is
// let go: an import after it stays whatever the user restores of what is listed then.
TEST_F(BookOfACopy, APreviousVersionsCopyRestoredBeforeAnyImportIsLetGo) {
    const std::vector<std::string> before = codesOf("Book1");
    ASSERT_NO_FATAL_FAILURE(previousVersionsStop());
    EXPECT_EQ(restoreFrom(importSafetyFolder()), QStringList{BookLabel("Book1")});
    EXPECT_EQ(codesOf("Book1"), before);
    ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
    EXPECT_TRUE(reviewed.empty()) << "a restored copy was shown as still to be restored";
    restoreEveryListedCopy();
    EXPECT_EQ(codesOf("Book1"), joined(before, {"N-1", "N-2"}));
}

// The previous version's copy of a book that has no folder now is shown as a deleted book's,
// comes back as a book of its own, and is let go by that restore.
TEST_F(BookOfACopy, APreviousVersionsCopyOfABookWithoutAFolderIsLetGoByItsRestore) {
    const std::vector<std::string> before = codesOf("Book1");
    ASSERT_TRUE(MakeImportSafetyCopy(programState()));
    ASSERT_TRUE(QDir().rename(importSafetyFolder() + "Adrs/Book1", importSafetyFolder() + "Adrs/Gone"));
    writeFile(importSafetyFolder() + LegacyHoldFile, "Gone");
    const std::vector<HeldImportSafetyCopy> held = ChooseImportSafetyFolder(programState()).Held;
    ASSERT_EQ(held.size(), 1U);
    EXPECT_TRUE(held[0].BookDeleted);
    EXPECT_EQ(restoreFrom(importSafetyFolder()), QStringList{BookLabel("Gone")});
    EXPECT_EQ(codesOf("Gone"), before);
    EXPECT_TRUE(ChooseImportSafetyFolder(programState()).Held.empty());
}

// The previous version's copy taken over while the list of held copies cannot be written stays
// its book's: a run meanwhile stores nothing and copies nothing over it, and once the list can be
// written the copy is held and brings its book back.
TEST_F(BookOfACopy, APreviousVersionsCopyStaysHeldWhileTheHeldListCannotBeWritten) {
    const std::vector<std::string> before = codesOf("Book1");
    ASSERT_NO_FATAL_FAILURE(previousVersionsStop());
    const QString list = programState().DataFolder + HeldCopiesFile;
    ASSERT_TRUE(QDir().mkpath(list));
    ChooseImportSafetyFolder(programState());
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    writeDataFile({"code,name", "N-1,田中"});
    ImportRunOptions options;
    options.ColumnCount = 2;
    EXPECT_THROW(runWithSafetyCopy(options), EInOutError);
    expectCopyOf("backup.imp/", "Book1", true);

    ASSERT_TRUE(QDir().rmdir(list));
    ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
    expectReviewed("backup.imp2/", {{"backup.imp/", "Book1"}});
    expectCopyOf("backup.imp/", "Book1", true);
    EXPECT_EQ(restoreFrom(importSafetyFolder()), QStringList{BookLabel("Book1")});
    EXPECT_EQ(codesOf("Book1"), before);
    EXPECT_EQ(codesOf("Book2"), (std::vector<std::string>{"N-1", "N-2"}));
}

// A book deleted and brought back by the backup tool's restore is the book its held copy was
// made of: the copy's restore brings it back in its folder, and no second book appears.
TEST_F(BookOfACopy, ABookBroughtBackByTheWholeRestoreIsItsCopysBook) {
    ProgramState& state = programState();
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    const std::vector<std::string> before = codesOf("Book2");
    const QString stop = stopInOpenBook("S-");
    ASSERT_NO_FATAL_FAILURE(backUpInto(root + "/backup/"));
    ASSERT_NO_FATAL_FAILURE(openBook(1));
    ASSERT_TRUE(QDir(state.AdrsFolder + "Book2").removeRecursively());
    state.AddressBooks.pop_back();

    EXPECT_EQ(restoreFrom(root + "/backup/"), (QStringList{BookLabel("Book1"), BookLabel("Book2")}));
    state.AddressBooks.push_back({ascii("Book2"), ascii("Book2")});
    expectCopyOf("backup.imp/", "Book2", true);
    EXPECT_EQ(restoreFrom(importSafetyFolder(stop)), QStringList{BookLabel("Book2")});
    EXPECT_EQ(codesOf("Book2"), before);
    EXPECT_EQ(bookFolders(), (QStringList{"Book1", "Book2", "Old"}));
}

// A whole restore from a backup made before a held run brings the book back to before that run:
// its copy is let go, so an import after it stays whatever the user restores of what is listed;
// the copy of a run before the backup stays held and still brings the book back.
TEST_F(BookOfACopy, AWholeRestoreFromBeforeAHeldRunLetsItsCopyGo) {
    const std::vector<std::string> before = codesOf("Book1");
    ASSERT_NO_FATAL_FAILURE(backUpInto(root + "/backup/"));
    stopInOpenBook("S-");
    restoreFrom(root + "/backup/");
    EXPECT_EQ(codesOf("Book1"), before);
    ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
    restoreEveryListedCopy();
    EXPECT_EQ(codesOf("Book1"), joined(before, {"N-1", "N-2"}));

    const std::vector<std::string> beforeEarlier = codesOf("Book1");
    const QString earlier = stopInOpenBook("E-");
    ASSERT_NO_FATAL_FAILURE(backUpInto(root + "/backup2/"));
    stopInOpenBook("L-");
    restoreFrom(root + "/backup2/");
    const std::vector<HeldImportSafetyCopy> held = ChooseImportSafetyFolder(programState()).Held;
    ASSERT_EQ(held.size(), 1U);
    EXPECT_EQ(held[0].Folder, earlier);
    restoreEveryListedCopy();
    EXPECT_EQ(codesOf("Book1"), beforeEarlier);
}

// A link in the place of the list of held copies or of a book's identity is never written
// through, whether it leads to a file or nowhere: the files outside stay as they were, and the
// stop's advice brings its book back.
TEST_F(BookOfACopy, NothingIsWrittenThroughALinkInThePlaceOfTheHeldListOrAnIdentity) {
    const ProgramState& state = programState();
    const QString outside = root + "/outside/";
    writeFile(outside + "list", "mine");
    writeFile(outside + "identity", "mine too");
    ASSERT_TRUE(QFile::link(outside + "list", state.DataFolder + HeldCopiesFile));
    ASSERT_TRUE(QFile::link(outside + "identity", state.AdrsFolder + "Book1/" + BookIdentityFile));
    ASSERT_TRUE(QFile::link(outside + "nowhere", state.AdrsFolder + "Book2/" + BookIdentityFile));
    const std::map<QString, QByteArray> outsideBefore = treeOf(outside);
    const std::vector<std::string> before = codesOf("Book1");

    const QString stop = stopInOpenBook("S-");
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
    expectReviewed("backup.imp2/", {{"backup.imp/", "Book1"}});
    EXPECT_EQ(restoreFrom(importSafetyFolder(stop)), QStringList{BookLabel("Book1")});
    EXPECT_EQ(codesOf("Book1"), before);
    EXPECT_EQ(treeOf(outside), outsideBefore);
    EXPECT_FALSE(QFileInfo::exists(outside + "nowhere"));
    EXPECT_TRUE(ChooseImportSafetyFolder(state).Held.empty());
}

// The previous version's copy behind a link in the place of the import's folder is the user's
// business: no listing takes it over and no run writes into it.
TEST_F(BookOfACopy, APreviousVersionsCopyBehindALinkIsNeitherTakenOverNorWrittenInto) {
    const QString outside = root + "/outside/backup.imp";
    ASSERT_TRUE(MakeImportSafetyCopy(programState()));
    writeFile(importSafetyFolder() + LegacyHoldFile, "Book1");
    ASSERT_TRUE(QDir().mkpath(root + "/outside"));
    ASSERT_TRUE(QDir().rename(withoutTrailingSlash(importSafetyFolder()), outside));
    ASSERT_TRUE(QFile::link(outside, withoutTrailingSlash(importSafetyFolder())));
    const std::map<QString, QByteArray> before = treeOf(outside + '/');

    EXPECT_TRUE(ChooseImportSafetyFolder(programState()).Held.empty());
    writeDataFile({"code,name", "N-1,田中"});
    ImportRunOptions options;
    options.ColumnCount = 2;
    EXPECT_THROW(runWithSafetyCopy(options), EInOutError);
    EXPECT_EQ(treeOf(outside + '/'), before);
    EXPECT_EQ(codesOf("Book1"), (std::vector<std::string>{"B1-0", "B1-1", "B1-2"}));
}

// A held copy moved out of the data folder and restored from there is let go all the same: moved
// back, it is not listed, and an import after the restore stays.
TEST_F(BookOfACopy, ACopyRestoredWhileMovedOutIsNotHeldOnceMovedBack) {
    const std::vector<std::string> before = codesOf("Book1");
    const QString stop = stopInOpenBook("S-");
    const QString away = root + "/away/";
    ASSERT_TRUE(QDir().mkpath(away));
    ASSERT_TRUE(QDir().rename(importSafetyFolder(stop), away + stop));
    EXPECT_EQ(restoreFrom(away + stop), QStringList{BookLabel("Book1")});
    EXPECT_EQ(codesOf("Book1"), before);
    ASSERT_TRUE(QDir().rename(away + stop, importSafetyFolder(stop)));
    ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
    restoreEveryListedCopy();
    EXPECT_EQ(codesOf("Book1"), joined(before, {"N-1", "N-2"}));
}

namespace {

// A file the program keeps about a stop's copy or its book, damaged between the stop and the
// advice.
class DamagedKeptFile : public BookOfACopy {
protected:
    // Stops a run in Book1, damages, imports into Book2, then follows the stop's advice and
    // restores every copy listed: the review kept the copy as Book1's, the run copied elsewhere,
    // Book1 is as before its run and Book2 keeps its import.
    void expectTheAdviceHoldsThrough(const std::function<void()>& damage) {
        const std::vector<std::string> before = codesOf("Book1");
        const QString stop = stopInOpenBook("S-");
        damage();
        ASSERT_NO_FATAL_FAILURE(openBook(2));
        ASSERT_NO_FATAL_FAILURE(importTwo("N-"));
        expectReviewed("backup.imp2/", {{stop, "Book1"}});
        EXPECT_EQ(restoreFrom(importSafetyFolder(stop)), QStringList{BookLabel("Book1")});
        restoreEveryListedCopy();
        EXPECT_EQ(codesOf("Book1"), before);
        EXPECT_EQ(codesOf("Book2"), (std::vector<std::string>{"N-1", "N-2"}));
        EXPECT_EQ(bookFolders(), (QStringList{"Book1", "Book2", "Old"}));
    }
    QString listPath() const { return programState().DataFolder + HeldCopiesFile; }
};

} // namespace

TEST_F(DamagedKeptFile, ARunsRecordThatCannotBeRead) {
    expectTheAdviceHoldsThrough(
        [this] { writeFile(importSafetyFolder() + SafetyCopyRunFile, "Run=damaged\n"); });
}

TEST_F(DamagedKeptFile, AHeldListWithALineThatCannotBeRead) {
    expectTheAdviceHoldsThrough([this] { writeFile(listPath(), readFile(listPath()) + "garbage\n"); });
}

TEST_F(DamagedKeptFile, AHeldListGone) {
    expectTheAdviceHoldsThrough([this] { ASSERT_TRUE(QFile::remove(listPath())); });
}

TEST_F(DamagedKeptFile, AnIdentityOfAnIdAndMoreText) {
    expectTheAdviceHoldsThrough([] {
        const QString identity = programState().AdrsFolder + "Book1/" + BookIdentityFile;
        writeFile(identity, readFile(identity) + "more text\n" + NewBookId().toUtf8() + "x\n");
    });
}

namespace {

// Two stops of one book with the clock set back between them.
class ClockSetBack : public BookOfACopy {
protected:
    // Follows the advice of one stop, the later or the earlier, and then every copy listed.
    void expectTheBookAsBeforeTheFirstStop(bool laterFirst);
};

} // namespace

void ClockSetBack::expectTheBookAsBeforeTheFirstStop(bool laterFirst) {
    const std::vector<std::string> before = codesOf("Book1");
    QString first;
    QString second;
    {
        const FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        first = stopInOpenBook("A-");
    }
    {
        const FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(11, 0)));
        second = stopInOpenBook("B-");
    }
    restoreFrom(importSafetyFolder(laterFirst ? second : first));
    restoreEveryListedCopy();
    EXPECT_EQ(codesOf("Book1"), before);
}

// Runs on a book are told apart by their order on the book, not by the clock: following either
// stop's advice first and then every copy listed never brings back the first stop's lines.
TEST_F(ClockSetBack, TheEarlierStopsAdviceFirst) {
    expectTheBookAsBeforeTheFirstStop(false);
}

TEST_F(ClockSetBack, TheLaterStopsAdviceFirst) {
    expectTheBookAsBeforeTheFirstStop(true);
}

namespace {

// An entry of the user's under the name of the first folder a run would copy into elsewhere.
struct UsersEntryCase {
    const char* name;
    std::function<void(const QString& entry)> make;
};

const UsersEntryCase UsersEntryCases[] = {
    {"AFolderWithFiles",
     [](const QString& entry) {
         writeFile(entry + "/README.txt", "my copy of Book1 in the spring");
         writeFile(entry + "/Adrs/Book1/Adrs.DB", "not a table of the program's");
     }},
    {"AFile", [](const QString& entry) { writeFile(entry, "a file of mine"); }},
    {"ACopyOfTheProgramsFolderUnderAnotherName",
     [](const QString& entry) {
         writeFile(entry + "/Zelmot215.copy", "backup.imp3");
         writeFile(entry + "/Adrs/Book1/Adrs.DB", "a copy");
     }},
    {"ALinkToAFolderOfThePrograms",
     [](const QString& entry) {
         const QString target = withoutTrailingSlash(entry) + ".target";
         writeFile(target + "/Zelmot215.copy", QFileInfo(entry).fileName().toUtf8());
         ASSERT_TRUE(QFile::link(target, entry));
     }},
};

// What an entry holds: where a link leads, a file's bytes, or every file below a folder.
std::map<QString, QByteArray> contentOf(const QString& entry) {
    const QFileInfo info(entry);
    if (info.isSymLink())
        return {{QString(), info.symLinkTarget().toUtf8()}};
    if (info.isFile())
        return {{QString(), readFile(entry)}};
    return treeOf(entry);
}

class UsersEntryBesideTheSafetyFolder : public ImportEngineTest,
                                        public testing::WithParamInterface<UsersEntryCase> {};

} // namespace

// While a copy is kept, a run copies elsewhere only under a name where nothing of the user's
// stands or that the program made itself: an entry of the user's under the first such name is
// passed over and stays as it was, and the run copies into the next name.
TEST_P(UsersEntryBesideTheSafetyFolder, IsPassedOverAndKept) {
    mapColumns({{2, 0}, {24, 1}});
    ASSERT_NO_FATAL_FAILURE(makeHeldCopy());
    const QString data = programState().DataFolder;
    ASSERT_NO_FATAL_FAILURE(GetParam().make(data + "backup.imp2"));
    const std::map<QString, QByteArray> before = contentOf(data + "backup.imp2");

    ASSERT_NO_FATAL_FAILURE(importIntoBook2());
    expectReviewed("backup.imp3/", {{"backup.imp/", "Book1"}});
    EXPECT_EQ(column(book(), "CustomCode"), (std::vector<std::string>{"N-1", "N-2"}));
    EXPECT_EQ(contentOf(data + "backup.imp2"), before);
    expectCopyOf("backup.imp/", "Book1", true);
    expectCopyOf("backup.imp3/", "Book2", false);
}

INSTANTIATE_TEST_SUITE_P(Entries, UsersEntryBesideTheSafetyFolder,
                         testing::ValuesIn(UsersEntryCases), caseName<UsersEntryCase>);

// When every folder a run could copy into holds a held copy or an entry of the user's, the run
// is refused before it stores anything, naming the held copies; the copies and the user's
// entries stay as they were. A copy let go frees its folder for the next run.
TEST_F(ImportEngineTest, ARunIsRefusedWhenEveryCopyIsHeld) {
    const QString data = programState().DataFolder;
    for (int number = 1; number <= ImportSafetyFoldersMax; ++number) {
        const QString folder = ImportSafetyFolderName(number);
        if (number == 5)
            writeFile(data + folder + "README.txt", "mine");
        else
            ASSERT_NO_FATAL_FAILURE(makeHeldCopy(folder));
    }
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    const std::map<QString, QByteArray> before = treeOf(data);
    const ImportSafetyFolderChoice choice = ChooseImportSafetyFolder(programState());
    ASSERT_EQ(choice.Held.size(), 8U);
    EXPECT_EQ(choice.Folder, QString());
    ASSERT_EQ(count(), 0);
    writeDataFile({"code,name", "N-1,田中"});
    ImportRunOptions options;
    options.ColumnCount = 2;
    try {
        runWithSafetyCopy(options);
        ADD_FAILURE() << "the run was not refused";
    } catch (const EInOutError& refused) {
        EXPECT_EQ(refused.message(), ImportSafetyFoldersHeldText(choice));
        for (const HeldImportSafetyCopy& copy : choice.Held)
            EXPECT_TRUE(refused.message().contains(HeldCopyLine(copy)));
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(treeOf(data), before);

    ASSERT_TRUE(ReleaseHeldCopy(programState(), choice.Held[3]));
    EXPECT_EQ(runWithSafetyCopy(options).DoneCount, 1);
    EXPECT_EQ(reviewed.back().Folder, QStringLiteral("backup.imp4/"));
    EXPECT_EQ(ChooseImportSafetyFolder(programState()).Held.size(), 7U);
}

// A copy that the previous version held by its book's name alone stays held, as a run of its
// own for the book of that name: shown as that book's, its folder passed over.
TEST_F(ImportEngineTest, ACopyHeldByItsBooksNameAloneStaysHeld) {
    ASSERT_TRUE(MakeImportSafetyCopy(programState()));
    writeFile(importSafetyFolder() + LegacyHoldFile, "Book1");
    const ImportSafetyFolderChoice choice = ChooseImportSafetyFolder(programState());
    ASSERT_EQ(choice.Held.size(), 1U);
    EXPECT_EQ(choice.Held[0].Book, QStringLiteral("Book1"));
    EXPECT_FALSE(choice.Held[0].BookDeleted);
    EXPECT_EQ(choice.Folder, QStringLiteral("backup.imp2/"));
    EXPECT_FALSE(QFile::exists(importSafetyFolder() + LegacyHoldFile));
    const std::optional<SafetyCopyRun> run = ReadSafetyCopyRun(importSafetyFolder());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->BookId, ReadBookIdentity(programState().AdrsFolder + "Book1/").value().Id);
}

// A file that cannot be read on part-way (a disc or a stick that gives out) is never taken for
// one that ends there. The run stops as at a full disc: the batches committed before the failure
// stay, the batch in hand, which cannot be read on to be compared with the lines checked, goes,
// and the user is told from which line to go on and why. The passes that read the file through
// before its first line is stored (the encoding check, the group scan) store nothing and say
// why, and so do the count of its lines and the reading of its column names.
TEST_F(ImportEngineTest, AFileThatCannotBeReadOnStopsTheRunAndSaysFromWhichLineToGoOn) {
    const std::vector<std::string> lines{"code,name", "R-1,山田", "R-2,鈴木", "R-3,佐藤",
                                         "R-4,田中"};
    const std::vector<qint64> starts = writeDataFile(lines);
    const QString head = QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                        "取り込みを中止しました  \r\n\r\n");
    const QString why = QStringLiteral("\r\n\r\n") + ImportReadFailedText(dataFile());
    struct Case {
        const char* name;
        bool groups;    // whether the file gives the records' groups
        int wholeOpens; // the file's openings read whole before the failing one
        qint64 failAt;
        std::optional<int> stored; // nothing: refused before the first line
        QString told;
    };
    const Case cases[] = {
        {"the encoding check", false, 0, starts[3] + 2, std::nullopt,
         ImportReadFailedText(dataFile())},
        {"the group scan", true, 1, starts[3] + 2, std::nullopt, ImportReadFailedText(dataFile())},
        {"the run, within its third line", false, 1, starts[3] + 2, 0,
         head + QStringLiteral("アドレス帳には何も登録されていません  ") + why},
        {"the run, at a line's start", false, 1, starts[2], 0,
         head + QStringLiteral("アドレス帳には何も登録されていません  ") + why},
        {"the run, within the column names", false, 1, 3, 0,
         head + QStringLiteral("アドレス帳には何も登録されていません  ") + why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.clearAll();
        mapColumns({{24, 1}}); // 名前
        if (c.groups)
            mapColumns({{ImportGroupItem, 0}});
        const std::int64_t before = count();
        FailingImportReads reads(c.wholeOpens, c.failAt);
        const SeamGuard<setImportFileOpener> failing(&reads);
        ImportRunOptions options;
        options.ColumnCount = 2;
        try {
            runDataFile(options);
            ADD_FAILURE() << "the run took the file for read whole";
        } catch (const EImportStopped& stopped) {
            EXPECT_TRUE(c.stored.has_value()) << "the run began";
            EXPECT_EQ(stopped.message().toStdString(), c.told.toStdString());
            EXPECT_EQ(stopped.stop().StoredCount, c.stored.value_or(0));
        } catch (const EInOutError& refused) {
            EXPECT_FALSE(c.stored.has_value()) << "the run did not begin";
            EXPECT_EQ(refused.message().toStdString(), c.told.toStdString());
        }
        EXPECT_EQ(reads.opens(), c.wholeOpens + 1) << "the failing opening is the last";
        EXPECT_FALSE(book().inBatch());
        EXPECT_EQ(count() - before, c.stored.value_or(0));
    }
    const std::string failed = ImportReadFailedText(dataFile()).toStdString();
    {
        FailingImportReads reads(0, starts[4] + 1);
        const SeamGuard<setImportFileOpener> failing(&reads);
        try {
            const std::int64_t counted = ReadImportContent(dataFile())->LineCount;
            ADD_FAILURE() << "counted " << counted << " lines of a file read in part";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.message().toStdString(), failed);
        }
    }
    for (const int wholeOpens : {0, 1}) {
        SCOPED_TRACE(wholeOpens == 0 ? "the encoding check" : "the column names");
        FailingImportReads reads(wholeOpens, 5);
        const SeamGuard<setImportFileOpener> failing(&reads);
        const ImportHeader header = ReadImportHeader(dataFile(), root);
        EXPECT_EQ(header.Refusal.value_or(QString()).toStdString(), failed);
        EXPECT_TRUE(header.Columns.isEmpty());
    }
}

// A stopped run tells what the log holds of the lines it stored, and keeps that log aside under
// a name of its own, which it gives: the continuation it advises, a file that begins at the line
// to go on from, numbers its lines from there and empties the log with its first entry. A
// continuation that stops as well keeps its log beside the first.
TEST_F(ImportEngineTest, TheLogOfAStoppedRunOutlivesTheContinuationItAdvises) {
    mapColumns({{2, 0}, {3, 1}, {21, 2}}); // 顧客コード, 電話番号, 部署 (100 bytes)
    const std::string header = "顧客コード,電話,部署";
    ImportRunOptions options;
    options.ColumnCount = 3;
    // Runs the file of the lines given after enough lines before them that the first batch ends
    // with them; its second opening, the run's own after the encoding check, fails within the
    // line after them.
    int fillers = 0;
    const auto stopAfterBatch = [&](const std::vector<std::string>& batchEnd,
                                    const std::string& lineAfter) {
        std::vector<std::string> lines{header};
        for (std::size_t k = batchEnd.size(); k < ImportBatchSize; ++k)
            lines.push_back("F-" + std::to_string(++fillers) + ",,営業");
        lines.insert(lines.end(), batchEnd.begin(), batchEnd.end());
        lines.push_back(lineAfter);
        const std::vector<qint64> starts = writeDataFile(lines);
        FailingImportReads reads(1, starts[ImportBatchSize + 1] + 2);
        const SeamGuard<setImportFileOpener> failing(&reads);
        try {
            runDataFile(options);
        } catch (const EImportStopped& stopped) {
            return stopped.stop();
        }
        ADD_FAILURE() << "the run took the file for read whole";
        return ImportStop();
    };
    const ImportStop first = stopAfterBatch({"K-1,03-1234-5678," + std::string(100, 'd') + "余り",
                                             "K_2,,総務", "K-3,03-1234-5678 内線12,経理"},
                                            "K-4,,営業");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^InError_\\d{8}_\\d{6}\\.txt$"))
                    .match(first.LogName)
                    .hasMatch())
        << first.LogName.toStdString();
    EXPECT_EQ(ImportStoppedMessage(first).toStdString(),
              (QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                              "取り込みを中止しました  \r\n\r\n"
                              "ファイルの 10001 行目までを取り込みました  \r\n"
                              "登録件数 : 9999 件  \r\n"
                              "登録しなかった件数 : 1 件  \r\n"
                              "文字数超過件数 : 1 件  \r\n"
                              "番号以外の文字を含む件数 : 1 件  \r\n\r\n"
                              "項目に入りきらない部分は切り捨てて取り込みました  \r\n"
                              "番号以外の文字や２つ目の番号を含む項目は"
                              "最初の番号だけを取り込みました  \r\n"
                              "行の番号と理由と内容は  \r\nデータフォルダーの ") +
               first.LogName +
               QStringLiteral(" へ出力しました  \r\n\r\n"
                              "続きを取り込むときは  \r\n"
                              "ファイルの 10002 行目以降だけを取り込んでください  \r\n\r\n") +
               ImportReadFailedText(dataFile()))
                  .toStdString());
    const std::vector<std::string> firstLog{
        "9998,「部署」が長すぎるため次の部分を切り捨てて登録した,余り",
        "9999,顧客コードに使用不可な文字が含まれていた,K_2,,総務",
        "10000,「電話番号」に番号以外の文字があるため最初の番号だけを登録した,03-1234-5678 "
        "内線12",
    };
    EXPECT_EQ(logLines(first.LogName), firstLog);
    EXPECT_FALSE(QFile::exists(logPath())) << "nothing of the stopped run is left to empty";

    // The continuation stops as well, in the same second or a later one.
    const ImportStop second = stopAfterBatch({"K-4,,営業", "K_5,,人事"}, "K-6,,企画");
    EXPECT_NE(second.LogName, first.LogName);
    EXPECT_EQ(
        logLines(second.LogName),
        (std::vector<std::string>{"10000,顧客コードに使用不可な文字が含まれていた,K_5,,人事"}));

    writeDataFile({header, "K-6,,企画", "K_7,,広報"});
    const ImportRunResult last = runDataFile(options);
    EXPECT_EQ(last.DoneCount, 1);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"2,顧客コードに使用不可な文字が含まれていた,K_7,,広報"}));
    EXPECT_EQ(logLines(first.LogName), firstLog);
    EXPECT_EQ(logLines(second.LogName).size(), 1u);
    std::vector<std::string> codes = column(book(), "CustomCode");
    std::erase_if(codes, [](const std::string& code) { return code.starts_with("F-"); });
    EXPECT_EQ(codes, (std::vector<std::string>{"K-1", "K-3", "K-4", "K-6"}));
}

// The stop message names the file that holds the log of the stored lines. Where the log could
// not be moved aside, the user is asked to keep it before going on; where it could not be kept
// at all, no file is claimed.
TEST(ImportStoppedMessageText, TellsWhereTheLogOfTheStoredLinesIs) {
    ImportStop stop;
    stop.StoredCount = 3;
    stop.StoredLines = 3;
    stop.FirstDataLine = 2;
    stop.Reason = QStringLiteral("ディスクの空き容量が足りません  ");
    stop.Logged.CutLineCount = 1;
    stop.Logged.NotedLineCounts[ImportCutKind::ForeignNumber] = 1;
    const QString head = QStringLiteral("テキストファイルの取り込み中にエラーが発生したため  \r\n"
                                        "取り込みを中止しました  \r\n\r\n"
                                        "ファイルの 4 行目までを取り込みました  \r\n"
                                        "登録件数 : 3 件  \r\n"
                                        "外国の電話番号の件数 : 1 件  \r\n\r\n"
                                        "外国の電話番号は取り込みませんでした  \r\n");
    const QString tail = QStringLiteral("\r\n\r\n続きを取り込むときは  \r\n"
                                        "ファイルの 5 行目以降だけを取り込んでください  \r\n\r\n"
                                        "ディスクの空き容量が足りません  ");
    struct Case {
        QString logName;
        QString told;
    };
    const Case cases[] = {
        {QStringLiteral("InError_20260401_093000.txt"),
         QStringLiteral(
             "行の番号と理由と内容は  \r\nデータフォルダーの InError_20260401_093000.txt "
             "へ出力しました  ")},
        {QStringLiteral("InError.txt"),
         QStringLiteral(
             "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt へ出力しました  "
             "\r\n続きを取り込む前にこのファイルを別の名前で保存してください  ")},
        {QString(), QStringLiteral("行の番号と理由と内容を出力したファイルは残せませんでした  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logName.toStdString());
        stop.LogName = c.logName;
        EXPECT_EQ(ImportStoppedMessage(stop).toStdString(), (head + c.told + tail).toStdString());
    }
}

// A stop whose stored lines are no longer the file's advises the restore only where those lines
// added or changed records: where they changed nothing (an update of the same values), the
// whole file is imported again without it, and nothing is held for the run.
TEST(ImportStoppedMessageText, AdvisesTheRestoreOnlyWhereTheBookChanged) {
    ImportStop stop;
    stop.Update = true;
    stop.StoredLines = 3;
    stop.FirstDataLine = 2;
    stop.StoredNow = ImportReread::Changed;
    stop.LogName = QStringLiteral("InError.txt");
    stop.Reason = ImportFileChangedInRunText(QStringLiteral("/tmp/book.csv"));
    EXPECT_FALSE(ImportAdvisesRestore(stop));
    const QString told = ImportStoppedMessage(stop);
    EXPECT_TRUE(
        told.contains(QStringLiteral("続きを行番号で指定して取り込むことはできません  \r\n\r\n"
                                     "この取り込みではアドレス帳のデータは変わっていないため  \r\n"
                                     "ファイル全体を取り込み直してください  ")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("「復元」"))) << told.toStdString();

    stop.StoredCount = 1;
    EXPECT_TRUE(ImportAdvisesRestore(stop));
    EXPECT_TRUE(ImportStoppedMessage(stop).contains(QStringLiteral("「復元」")));
}

// The end message counts the lines not taken and, by the kind of note, the lines taken with what
// their record did not get, each kind with what became of its values; a line counts once for
// each kind it has. The log is named once.
TEST_F(ImportEngineTest, TheEndMessageCountsRefusedLinesAndWordsEachKindOfNote) {
    const std::string longDept = std::string(100, 'd') + "余り";
    const QString added = QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n");
    const QString log = QStringLiteral(
        "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt へ出力しました  ");
    const QString cut = QStringLiteral("項目に入りきらない部分は切り捨てて取り込みました  \r\n");
    const QString words = QStringLiteral(
        "番号以外の文字や２つ目の番号を含む項目は最初の番号だけを取り込みました  \r\n");
    const QString foreign = QStringLiteral("外国の電話番号は取り込みませんでした  \r\n");
    struct Case {
        const char* name;
        bool update;
        std::vector<std::string> lines;
        QString told;
    };
    const Case cases[] = {
        {"a line over the bound",
         false,
         {"顧客コード,電話,部署", "A-1,,営業", "A-2,," + std::string(300, 'x'), "A-3,,総務"},
         added +
             QStringLiteral("読込件数 : 3 件  \r\n登録件数 : 2 件  \r\n"
                            "登録しなかった件数 : 1 件  \r\n\r\n") +
             log},
        {"a value cut to its field",
         false,
         {"顧客コード,電話,部署", "B-1,," + longDept},
         added +
             QStringLiteral("読込件数 : 1 件  \r\n登録件数 : 1 件  \r\n"
                            "文字数超過件数 : 1 件  \r\n\r\n") +
             cut + log},
        {"a number given with words",
         false,
         {"顧客コード,電話,部署", "C-1,03-1234-5678 内線12,"},
         added +
             QStringLiteral("読込件数 : 1 件  \r\n登録件数 : 1 件  \r\n"
                            "番号以外の文字を含む件数 : 1 件  \r\n\r\n") +
             words + log},
        {"a foreign number",
         false,
         {"顧客コード,電話,部署", "D-1,+1-212-555-0100,"},
         added +
             QStringLiteral("読込件数 : 1 件  \r\n登録件数 : 1 件  \r\n"
                            "外国の電話番号の件数 : 1 件  \r\n\r\n") +
             foreign + log},
        {"a number value without a number",
         false,
         {"顧客コード,電話,部署", "F-1,同上,"},
         added +
             QStringLiteral("読込件数 : 1 件  \r\n登録件数 : 1 件  \r\n"
                            "番号が無い件数 : 1 件  \r\n\r\n"
                            "番号の無い値は取り込みませんでした  \r\n") +
             log},
        {"every kind at once",
         false,
         {"顧客コード,電話,部署", "E-1,TEL 03-1234-5678 / 03-1234-5679," + longDept,
          "E-2,+44 20 7946 0000," + longDept, "E_3,,", "E-4,03-1234-5678,"},
         added +
             QStringLiteral("読込件数 : 4 件  \r\n登録件数 : 3 件  \r\n"
                            "登録しなかった件数 : 1 件  \r\n"
                            "文字数超過件数 : 2 件  \r\n"
                            "番号以外の文字を含む件数 : 1 件  \r\n"
                            "外国の電話番号の件数 : 1 件  \r\n\r\n") +
             cut + words + foreign + log},
        {"an update",
         true,
         {"レコード番号,電話,部署", "1,TEL 03-9999-8888,", "999,03-1111-2222,"},
         QStringLiteral("テキストファイルの更新取り込みが完了しました  \r\n\r\n"
                        "読込件数 : 2 件  \r\n更新件数 : 1 件  \r\n"
                        "更新しなかった件数 : 1 件  \r\n"
                        "番号以外の文字を含む件数 : 1 件  \r\n\r\n") +
             words + log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.clearAll();
        if (c.update)
            mapColumns({{3, 1}, {21, 2}});
        else
            mapColumns({{2, 0}, {3, 1}, {21, 2}});
        ImportRunOptions options;
        options.Update = c.update;
        options.MaxLineBytes = 200;
        const ImportRunResult result = import(c.lines, options);
        EXPECT_EQ(ImportCompletionMessage(c.update, result).toStdString(), c.told.toStdString());
    }
}

// Every line read is counted once at the end, as stored (登録件数, 更新件数) or not (登録しなかった
// 件数, 更新しなかった件数), whatever became of it; the lines with notes count besides. An update
// line whose only change is a value its record does not get changed nothing: it is a line the
// update did not take, though its notes stand in the log in its place.
TEST_F(ImportEngineTest, TheEndCountsAddUpToTheLinesRead) {
    const std::string longDept = std::string(100, 'd') + "余り";
    const std::string longGroup = "とても長い取引先の名前です"; // longer than a group name can be
    mapColumns({{2, 0}, {3, 2}, {21, 3}});
    import({"顧客コード,グループ,電話,部署", "K-1,,03-1111-0001,営業", "K-2,,03-1111-0002,営業",
            "K-3,,03-1111-0003,営業", "K-7,,03-1111-0007," + longDept});
    struct Case {
        const char* name;
        bool update;
        std::string line;
        bool stored;
    };
    const Case cases[] = {
        {"a changed update", true, "K-1,,03-9999-0001,営業", true},
        {"a changed update with a note", true, "K-3,,+1-212-555-0100,総務", true},
        {"an unchanged update", true, "K-2,,03-1111-0002,営業", false},
        {"an update whose only change is a foreign number", true, "K-2,,+1-212-555-0100,営業",
         false},
        {"an update whose only change is a value without a number", true, "K-2,,同上,営業", false},
        {"an update whose only change is a second number", true,
         "K-2,,03-1111-0002 / 03-1111-0009,営業", false},
        {"an update whose only change is a value cut to its field", true,
         "K-7,,03-1111-0007," + longDept, false},
        {"an update whose only change is a group the book cannot have", true,
         "K-2," + longGroup + ",03-1111-0002,営業", false},
        {"an update without a matching record", true, "K-9,,03-1111-0009,営業", false},
        {"an update line of more fields", true, "K-2,,03-1111-0002,営業,余分", false},
        {"an update line over the bound", true, "K-2,,," + std::string(300, 'x'), false},
        {"an added line", false, "A-1,,03-1111-0011,営業", true},
        {"an added line with notes", false, "A-2," + longGroup + ",+1-212-555-0100," + longDept,
         true},
        {"an added line of another record's customer code", false, "K-1,,,", false},
        {"an added line of a customer code with a bad character", false, "A_3,,,", false},
        {"an added line of more fields", false, "A-4,,,,余分", false},
        {"an added line over the bound", false, "A-5,,," + std::string(300, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.clearAll();
        if (c.update)
            mapColumns({{1, 1}, {3, 2}, {21, 3}});
        else
            mapColumns({{2, 0}, {1, 1}, {3, 2}, {21, 3}});
        ImportRunOptions options;
        options.Update = c.update;
        options.MatchBy = ImportMatch::CustomCode;
        options.MaxLineBytes = 200;
        options.TakeUngrouped = true;
        const ImportRunResult result = import({"顧客コード,グループ,電話,部署", c.line}, options);
        EXPECT_EQ(result.LineNo, 1);
        EXPECT_EQ(result.DoneCount, c.stored ? 1 : 0);
        EXPECT_EQ(result.RefusedLineCount, c.stored ? 0 : 1);
    }

    // The add that finds the book full stops at that line, which it counts as not taken.
    map.clearAll();
    mapColumns({{2, 0}, {24, 1}});
    ImportRunOptions full;
    full.RecordLimit = count() + 1;
    const ImportRunResult limited = import({"顧客コード,名前", "B-1,一", "B-2,二", "B-3,三"}, full);
    EXPECT_TRUE(limited.LimitReached);
    EXPECT_EQ(limited.LineNo, 2);
    EXPECT_EQ(limited.DoneCount + limited.RefusedLineCount, limited.LineNo);

    // What the user read in the end message: three lines read, one record changed, and the two
    // lines that lost their only change counted nowhere.
    map.clearAll();
    mapColumns({{3, 1}, {21, 2}});
    ImportRunOptions update;
    update.Update = true;
    update.MatchBy = ImportMatch::CustomCode;
    const ImportRunResult told = import({"顧客コード,電話,部署", "K-1,03-8888-0001,営業",
                                         "K-2,+1-212-555-0100,営業", "K-2,同上,営業"},
                                        update);
    EXPECT_EQ(ImportCompletionMessage(true, told).toStdString(),
              QStringLiteral("テキストファイルの更新取り込みが完了しました  \r\n\r\n"
                             "読込件数 : 3 件  \r\n更新件数 : 1 件  \r\n"
                             "更新しなかった件数 : 2 件  \r\n"
                             "外国の電話番号の件数 : 1 件  \r\n"
                             "番号が無い件数 : 1 件  \r\n\r\n"
                             "外国の電話番号は取り込みませんでした  \r\n"
                             "番号の無い値は取り込みませんでした  \r\n"
                             "行の番号と理由と内容は  \r\nデータフォルダーの InError.txt "
                             "へ出力しました  ")
                  .toStdString());
}

// An update stopped by a full disc after its first batch tells what the book keeps in counts
// that add up to the lines it took, and the continuation it advises counts its own lines alike:
// together they count every line of the file once.
TEST_F(ImportEngineTest, AStoppedUpdateAndItsContinuationCountEveryLineOnce) {
    const int lines = ImportBatchSize + 200;
    mapColumns({{2, 0}, {3, 1}});
    std::vector<std::string> added{"顧客コード,電話,部署"};
    for (int i = 1; i <= lines; ++i)
        added.push_back("S-" + std::to_string(i) + ",03-1111-2222,");
    ASSERT_EQ(import(added).DoneCount, lines);

    // Every tenth line changes nothing but drops a foreign number, every tenth but one is the
    // record as it stands; the others give the record a department that makes it grow.
    map.clearAll();
    mapColumns({{3, 1}, {21, 2}});
    ImportRunOptions update;
    update.Update = true;
    update.MatchBy = ImportMatch::CustomCode;
    std::vector<std::string> file{"顧客コード,電話,部署"};
    for (int i = 1; i <= lines; ++i) {
        const std::string code = "S-" + std::to_string(i);
        if (i % 10 == 3)
            file.push_back(code + ",+1-212-555-0100,");
        else if (i % 10 == 4)
            file.push_back(code + ",03-1111-2222,");
        else
            file.push_back(code + ",03-1111-2222," + std::string(90, 'd') + std::to_string(i));
    }
    int read = 0;
    ImportStop stop;
    try {
        import(file, update, [&] {
            if (++read == ImportBatchSize + 100)
                book().setPageLimit(1);
    });
    ADD_FAILURE() << "the run went on through a full disc";
}
catch (const EImportStopped& stopped) {
    stop = stopped.stop();
}
book().setPageLimit(1'000'000'000);
EXPECT_EQ(stop.StoredLines, ImportBatchSize);
EXPECT_EQ(stop.StoredCount + stop.Logged.RefusedLineCount, stop.StoredLines);
EXPECT_EQ(stop.Logged.RefusedLineCount, 2 * ImportBatchSize / 10);
EXPECT_TRUE(ImportStoppedMessage(stop).contains(
    QStringLiteral("更新件数 : 8000 件  \r\n更新しなかった件数 : 2000 件  \r\n")))
    << ImportStoppedMessage(stop).toStdString();

std::vector<std::string> rest{file.front()};
rest.insert(rest.end(), file.begin() + 1 + stop.StoredLines, file.end());
const ImportRunResult continued = import(rest, update);
EXPECT_EQ(continued.LineNo, lines - stop.StoredLines);
EXPECT_EQ(continued.DoneCount + continued.RefusedLineCount, continued.LineNo);
EXPECT_EQ(stop.StoredCount + continued.DoneCount, lines * 8 / 10);
} // namespace

TEST(ImportHeaderLine, AFirstLineOfMoreColumnsThanTheLimitIsRefused) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("wide.csv");
    struct Case {
        const char* name;
        std::string firstLine;
        std::optional<int> columns; // nothing: refused
    };
    const std::string limit(ImportMaxColumns - 1, ',');
    const Case cases[] = {
        {"at the limit", limit, ImportMaxColumns},
        {"one above", limit + ",", std::nullopt},
        {"a quoted comma is no column", "\"a,b\"" + limit, ImportMaxColumns},
        {"a line of a mebibyte of commas", std::string(1 << 20, ','), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(c.firstLine + "\r\ndata\r\n"));
        out.close();
        const ImportHeader header = ReadImportHeader(file, data);
        if (c.columns) {
            EXPECT_FALSE(header.Refusal.has_value());
            EXPECT_EQ(header.Columns.size(), *c.columns);
        } else {
            ASSERT_TRUE(header.Refusal.has_value());
            EXPECT_EQ(*header.Refusal,
                      QStringLiteral("指定したテキストファイルは項目数が1000を超えているため  "
                                     "\r\n入力ファイルとして指定できません  "));
            EXPECT_TRUE(header.Columns.isEmpty());
        }
    }
}

// A file in another encoding is refused with a word of why before its columns are shown: a
// spreadsheet's UTF-8, with or without its byte-order mark, or bytes that are no CP932 text.
TEST(ImportHeaderLine, AFileNotWrittenInShiftJisIsRefusedBeforeTheMapping) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("encoded.csv");
    const std::string shiftJis = ansiFromUtf8("名前,電話番号\r\n山田　太郎,0312345678\r\n").bytes();
    std::string asciiHead = "name,tel\r\n";
    while (asciiHead.size() < 70000)
        asciiHead += "Yamada,0312345678\r\n";
    // A line of ASCII that ends `before` bytes short of the first block's end.
    const auto blockHead = [](std::size_t before) { return std::string((1 << 20) - before, 'a'); };
    struct Case {
        const char* name;
        std::string bytes;
        int columns; // 0: refused
    };
    const Case cases[] = {
        {"Shift-JIS", shiftJis, 2},
        {"ASCII only", "name,tel\r\nx,1\r\n", 2},
        {"Shift-JIS after a first line longer than the sample",
         std::string(100000, 'a') + ansiFromUtf8("名前\r\n").bytes(), 1},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF名前,電話番号\r\n", 0},
        {"UTF-8 with the mark and ASCII only", "\xEF\xBB\xBFname,tel\r\n", 0},
        {"UTF-8 without the mark", "名前,電話番号\r\n山田　太郎,0312345678\r\n", 0},
        {"UTF-8 Japanese only in the second line", "name,tel\r\n山田,03\r\n", 0},
        {"a lead byte without its trail byte", "name,tel\r\nx\x81\x20,1\r\n", 0},
        {"UTF-16 with its byte-order mark", std::string("\xFF\xFEn\0a\0", 6), 0},
        {"UTF-8 after more than 64 KB of ASCII", asciiHead + "山田,03\r\n", 0},
        {"Shift-JIS after more than 64 KB of ASCII",
         asciiHead + ansiFromUtf8("山田,03\r\n").bytes(), 2},
        // ﾃｨ is C3 A8 and ﾐｰ D0 B0 in Shift-JIS: the UTF-8 of "è" and "а".
        {"Shift-JIS whose only kana are half-width and form UTF-8",
         ansiFromUtf8("ﾃｨ,ﾐｰ\r\nﾃｨﾐｰ,ﾐｰﾃｨ\r\n").bytes(), 2},
        // The file is read in blocks of a mebibyte: a character across the border is one.
        {"UTF-8 across a reading block's end", blockHead(1) + "名\r\n", 0},
        {"Shift-JIS across a reading block's end", blockHead(1) + ansiFromUtf8("名\r\n").bytes(),
         1},
        {"Shift-JIS with trail bytes that could lead, across the end",
         blockHead(3) + ansiFromUtf8("亜亜\r\n").bytes(), 1},
        {"the same ending a block with a whole character",
         blockHead(2) + ansiFromUtf8("亜亜\r\n").bytes(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportHeader header = headerOfBytes(file, data, c.bytes);
        if (c.columns > 0) {
            EXPECT_FALSE(header.Refusal.has_value());
            EXPECT_EQ(header.Columns.size(), c.columns);
        } else {
            ASSERT_TRUE(header.Refusal.has_value());
            EXPECT_EQ(
                *header.Refusal,
                QStringLiteral(
                    "指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  "
                    "\r\n入力ファイルとして指定できません  \r\n\r\n"
                    "シフトJISで保存したファイルを指定してください  "));
            EXPECT_TRUE(header.Columns.isEmpty());
        }
    }
}

// A file holding lines of both encodings is refused before the mapping, naming the first line
// of each, though its UTF-8 lines happen to be CP932 characters too, as Japanese in UTF-8 often
// is ("山田" reads as "螻ｱ逕ｰ"); the kana of a reading, never UTF-8 as Shift-JIS, count too, and
// so do two-byte letters of UTF-8 that are no CP932 text. A line that reads alike in both
// (ASCII, or Shift-JIS readings that happen to form two-byte letters of UTF-8) takes neither
// side.
TEST(ImportHeaderLine, AFileOfBothEncodingsIsRefusedNamingTheFirstLineOfEach) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("mixed.csv");
    const std::string utf8Line = "山田,東京,03-1234-5678,株式会社,電話\r\n";
    const std::string shiftJisLine =
        ansiFromUtf8("鈴木,大阪,06-1234-5678,有限会社,電話\r\n").bytes();
    const std::string kanaLine = ansiFromUtf8("ﾔﾏﾀﾞ,ｵｵｻｶ,06-1234-5678,ﾕｳｹﾞﾝｶﾞｲｼｬ,ﾃﾞﾝﾜ\r\n").bytes();
    // Valid UTF-8 too, of Cyrillic, Hebrew, Greek and Latin letters.
    const std::string readingLine =
        ansiFromUtf8("ﾐｳﾗ　ﾐｶ,ﾂｼﾞ　ﾕｲ,090-1234-5678,ﾏｺﾄ様,ﾐｶ\r\n").bytes();
    // Lines of one kind up to a mebibyte, a reading block's worth.
    const auto mebibyteOf = [](const std::string& line, int& lines) {
        std::string bytes;
        for (lines = 0; bytes.size() < (1 << 20); ++lines)
            bytes += line;
        return bytes;
    };
    int shiftJisLines = 0;
    int utf8Lines = 0;
    int kanaLines = 0;
    const std::string shiftJisMebibyte = mebibyteOf(shiftJisLine, shiftJisLines);
    const std::string utf8Mebibyte = mebibyteOf(utf8Line, utf8Lines);
    struct Case {
        const char* name;
        std::string bytes;
        int firstLine; // 0: taken
        const char* firstEncoding;
        int otherLine;
        const char* otherEncoding;
    };
    const Case cases[] = {
        {"a Shift-JIS line, then a UTF-8 line", shiftJisLine + utf8Line, 1, "シフトJIS", 2,
         "UTF-8"},
        {"a UTF-8 line, then a Shift-JIS line", "code\r\n" + utf8Line + shiftJisLine, 2, "UTF-8", 3,
         "シフトJIS"},
        {"a mebibyte of Shift-JIS, then a UTF-8 line", shiftJisMebibyte + utf8Line, 1, "シフトJIS",
         shiftJisLines + 1, "UTF-8"},
        {"a mebibyte of UTF-8, then a Shift-JIS line", utf8Mebibyte + shiftJisLine, 1, "UTF-8",
         utf8Lines + 1, "シフトJIS"},
        {"UTF-8 with one line of half-width kana in Shift-JIS",
         utf8Line + utf8Line + kanaLine + utf8Line, 1, "UTF-8", 3, "シフトJIS"},
        {"Shift-JIS after a line of kana that form UTF-8",
         ansiFromUtf8("ﾃｨ,ﾐｰ,ﾃｨ,ﾐｰ,ﾃｨ\r\n").bytes() + shiftJisLine, 0, "", 0, ""},
        {"Shift-JIS with a mebibyte of kana only", mebibyteOf(kanaLine, kanaLines), 0, "", 0, ""},
        {"a Shift-JIS line, a reading that forms UTF-8, then a UTF-8 line",
         shiftJisLine + readingLine + utf8Line, 1, "シフトJIS", 3, "UTF-8"},
        {"a reading that forms UTF-8, a UTF-8 line, then a Shift-JIS line",
         readingLine + utf8Line + shiftJisLine, 1, "シフトJIS", 2, "UTF-8"},
        {"a Shift-JIS line, then UTF-8 of two-byte letters that are no CP932 text",
         shiftJisLine + "Groß,Berlin,030-1234-5678,GmbH,Telefon\r\n", 1, "シフトJIS", 2, "UTF-8"},
        // Whole CP932 characters too, as "Anna Straﾃ歹r" and "ﾎ偏ｻﾎｭﾎｽﾎｷ".
        {"a Shift-JIS line, a reading that forms UTF-8, then UTF-8 of European names",
         shiftJisLine + readingLine + "Anna Straßer,München,089-1234-5678,GmbH,Telefon\r\n", 1,
         "シフトJIS", 3, "UTF-8"},
        {"UTF-8 of Greek, then a Shift-JIS line",
         "Ελένη Αγγελίδη,Αθήνα,210-123-4567,Καλαμάκη,Αθηνά\r\n" + shiftJisLine, 1, "UTF-8", 2,
         "シフトJIS"},
        {"Shift-JIS lines, then UTF-8 of an uppercase name",
         shiftJisLine + shiftJisLine + "ÉMILE DURAND,Paris,01-23-45-67-89,SA,Téléphone\r\n", 1,
         "シフトJIS", 3, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportHeader header = headerOfBytes(file, data, c.bytes);
        if (c.firstLine == 0) {
            EXPECT_FALSE(header.Refusal.has_value()) << header.Refusal->toStdString();
            EXPECT_EQ(header.Columns.size(), 5);
            continue;
        }
        if (!header.Refusal) {
            ADD_FAILURE() << "the file was taken";
            continue;
        }
        EXPECT_EQ(*header.Refusal,
                  QStringLiteral(
                      "指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が  \r\n"
                      "混在しているため入力ファイルとして指定できません  \r\n\r\n"
                      "%1 行目は%2、%3 行目は%4で書かれています  \r\n\r\n"
                      "すべての行をシフトJISで保存したファイルを指定してください  ")
                      .arg(c.firstLine)
                      .arg(QString::fromUtf8(c.firstEncoding))
                      .arg(c.otherLine)
                      .arg(QString::fromUtf8(c.otherEncoding)));
        EXPECT_TRUE(header.Columns.isEmpty());
    }
}

// A Shift-JIS line of half-width readings with a full-width character, or without a blank, may
// be valid UTF-8 too, as two-byte letters of Latin, Greek, Cyrillic or Hebrew that no name
// holds: the file is taken without a question, beside a line readable only as Shift-JIS (of
// kanji, or of half-width kana that form no UTF-8), before or after it, or alone.
TEST(ImportHeaderLine, AShiftJisFileWhoseReadingsAlsoFormUtf8IsTaken) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("readings.csv");
    const std::string kanjiHeader = ansiFromUtf8("名前,名前カナ,電話番号\r\n").bytes();
    const std::string asciiHeader = "name,kana,tel\r\n";
    const std::string kanjiLine = ansiFromUtf8("三浦　美香,ﾐｳﾗ ﾐｶ,090-1234-5678\r\n").bytes();
    const std::string kanaLine = ansiFromUtf8(",ﾔﾏﾀﾞ ﾀﾛｳ,03-1234-5678\r\n").bytes();
    // Each the middle field of a line with an empty first field.
    const char* const readings[] = {"ﾐｳﾗ　ﾐｶ", "ﾂｼﾞ　ﾕｲ", "ﾏｺﾄ様",  "ﾐｳﾗＡ",
                                    "ﾊｲﾂＡ",   "ﾐｷﾐｶ",    "ﾐｶﾐｱﾂｺ", "ﾐｽﾐｾﾂｺ"};
    for (const char* reading : readings) {
        SCOPED_TRACE(reading);
        const std::string line =
            ansiFromUtf8(std::string(",") + reading + ",090-1234-5678\r\n").bytes();
        ASSERT_TRUE(QByteArrayView(line).isValidUtf8());
        for (const std::string& bytes :
             {kanjiHeader + line, kanjiHeader + line + kanjiLine, kanjiHeader + kanjiLine + line,
              asciiHeader + line + kanjiLine, asciiHeader + kanaLine + line}) {
            const ImportHeader header = headerOfBytes(file, data, bytes);
            EXPECT_FALSE(header.Refusal.has_value()) << header.Refusal->toStdString();
            EXPECT_TRUE(header.EncodingDoubts.empty()) << "asked of " << reading;
            EXPECT_EQ(header.Columns.size(), 3);
        }
        const ImportHeader alone = headerOfBytes(file, data, asciiHeader + line + line);
        EXPECT_FALSE(alone.Refusal.has_value()) << alone.Refusal->toStdString();
        EXPECT_TRUE(alone.EncodingDoubts.empty()) << "asked of " << reading;
    }
}

// A UTF-8 file of names is refused, though each of its lines is whole CP932 characters too
// ("José García" reads as "Josﾃｩ Garcﾃｭa", "Ελένη" as "ﾎ偏ｻﾎｭﾎｽﾎｷ", "Dương" as "Dﾆｰﾆ｡ng") and holds
// no character of three bytes: whether it has a header in English or none, its byte-order mark
// or Japanese lines; appended to a Shift-JIS list, it is refused as mixed. Letters beyond
// Latin-1 and Extended-A count as any other: Vietnamese ư and ơ, Azerbaijani ə, ß among
// capitals, the modifier ʻ, the IPA letters of Hausa and Akan, tone marks as combining marks.
TEST(ImportHeaderLine, AUtf8FileOfNamesIsRefusedWhateverItsHeader) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("names.csv");
    struct NameList {
        const char* language;
        std::string lines;
    };
    const NameList lists[] = {
        {"mixed", "José García,090-1234-5678,jose@example.com\r\n"
                  "Hans Müller,030-1234-5678,hans@example.com\r\n"
                  "Anna Straßer,089-1234-5678,anna@example.com\r\n"
                  "Ελένη,210-123-4567,eleni@example.com\r\n"
                  "Marek Dvořák,222-123-456,marek@example.com\r\n"},
        {"French", "Hélène Lefèvre,01-23-45-67-89\r\nJérôme Bérubé,01-23-45-67-90\r\n"
                   "Zoé Côté,01-23-45-67-91\r\n"},
        {"French in capitals", "ÉMILE DURAND,01-23-45-67-92\r\n"},
        {"Spanish", "Begoña Ibáñez,91-123-45-67\r\nRaúl Muñoz,91-123-45-68\r\n"
                    "Lucía Jiménez,91-123-45-69\r\n"},
        {"Portuguese", "João Gonçalves,21-123-4567\r\nConceição Magalhães,21-123-4568\r\n"},
        {"Hungarian", "Erzsébet Szilágyi,1-234-5678\r\nIldikó Mészáros,1-234-5679\r\n"
                      "Gyöngyi Kovács,1-234-5670\r\n"},
        {"Turkish", "Çiğdem Yıldırım,212-123-4567\r\nGülşen Öztürk,212-123-4568\r\n"
                    "Hüseyin Kılıç,212-123-4569\r\n"},
        {"Czech", "Kateřina Procházková,222-123-456\r\nVojtěch Růžička,222-123-458\r\n"},
        {"Polish", "Małgorzata Wiśniewska,22-123-45-67\r\nGrażyna Woźniak,22-123-45-69\r\n"},
        {"Greek", "Ελένη Αγγελίδη,210-123-4567\r\nΑθηνά Καλαμάκη,210-123-4568\r\n"},
        {"Russian", "Елена Лебедева,495-123-45-67\r\nИван Волков,495-123-45-68\r\n"},
        {"Ukrainian", "Олена Коваленко,44-123-45-67\r\nГанна Бойко,44-123-45-68\r\n"},
        {"Vietnamese without tone marks",
         "Dương Phương,090-1234-5678\r\nTrương Thư,090-1234-5679\r\n"
         "Lưu Quang Vũ,090-1234-5670\r\n"},
        // Tone marks as code page 1258 writes them, and fully decomposed.
        {"Vietnamese, tone marks combining", "Nguyê\u0303n Văn Đức,090-1234-5671\r\n"},
        {"Vietnamese, decomposed", "Nguye\u0302\u0303n Thi\u0323 Lan,090-1234-5672\r\n"},
        {"Azerbaijani", "Əli Həsənov,050-123-45-67\r\nNərgiz Əliyeva,050-123-45-68\r\n"},
        {"German in capitals", "GROßMANN,030-1234-5678\r\nSTRAßER,089-1234-5678\r\n"},
        {"Uzbek", "Oʻgʻiloy Toʻxtayeva,71-123-45-67\r\nSarvinoʻz Qoʻchqorova,71-123-45-68\r\n"},
        {"Hausa", "Ɗanjuma Ɓello,803-123-4567\r\nƊahiru Ƙasimu,803-123-4568\r\n"},
        {"Akan", "Kwadwo Bɔatɛng,24-123-4567\r\nƐfua Mɛnsa,24-123-4568\r\n"},
        {"Hawaiian", "Kaʻiulani,808-123-4567\r\n"},
        {"Khoekhoe", "ǃNamises,61-123-456\r\n"},
        {"Ukrainian with its apostrophe", "Ольга Зіновʼєва,44-123-45-67\r\n"
                                          "Олена Соловʼйова,44-123-45-68\r\n"},
        {"Kazakh", "Айгүл Әлиева,727-123-45-67\r\n"},
        {"Armenian", "Անի Սիմոնյան,10-12-34-56\r\nԳայանե Ավետիսյան,10-12-34-57\r\n"},
        {"Hebrew", "אשר פרץ,03-123-4567\r\nליאת,03-123-4568\r\n"},
        {"Arabic", "رشيد,06-123-4567\r\nسعيد,06-123-4568\r\n"},
        // The middle dot its only character beyond ASCII.
        {"Catalan", "Gal·la Puig,93-123-4567\r\nMarcel·lí Roca,93-123-4568\r\n"},
    };
    const QString anotherEncoding =
        QStringLiteral("指定したテキストファイルは文字コードがシフトJIS（Shift-JIS）ではないため  "
                       "\r\n入力ファイルとして指定できません  \r\n\r\n"
                       "シフトJISで保存したファイルを指定してください  ");
    const std::string shiftJisList = ansiBytes("名前,電話番号\r\n山田　太郎,03-1234-5678\r\n");
    const QString mixedRefusal =
        QStringLiteral("指定したテキストファイルにはシフトJIS（Shift-JIS）の行とUTF-8の行が  \r\n"
                       "混在しているため入力ファイルとして指定できません  \r\n\r\n"
                       "1 行目はシフトJIS、3 行目はUTF-8で書かれています  \r\n\r\n"
                       "すべての行をシフトJISで保存したファイルを指定してください  ");
    for (const NameList& list : lists) {
        SCOPED_TRACE(list.language);
        ASSERT_FALSE(wideFromAnsiBytes(list.lines).contains(QChar::ReplacementCharacter))
            << "the names are whole CP932 characters too";
        for (const std::string& bytes :
             {list.lines, "Name,Phone\r\n" + list.lines, "\xEF\xBB\xBFName,Phone\r\n" + list.lines,
              list.lines + "山田　太郎,03-1234-5678\r\n"}) {
            const ImportHeader header = headerOfBytes(file, data, bytes);
            EXPECT_EQ(header.Refusal, std::optional<QString>(anotherEncoding)) << bytes;
            EXPECT_TRUE(header.Columns.isEmpty());
        }
        const ImportHeader appended = headerOfBytes(file, data, shiftJisList + list.lines);
        EXPECT_EQ(appended.Refusal, std::optional<QString>(mixedRefusal));
    }
}

// A line whose bytes settle nothing (UTF-8 of a short name, "Ư", is the CP932 of "ﾆｯ", as a
// reading could be) is shown as the import would store it: a long line with its long stretches
// of ASCII shortened to their ends. Every such line is shown, in the file's order, unless a line
// of UTF-8 refuses the file.
TEST(ImportHeaderLine, ALineTheBytesCannotSettleIsShownAsTheImportWouldStoreIt) {
    QTemporaryDir folder;
    const QString data = folder.path() + QStringLiteral("/");
    const QString file = data + QStringLiteral("doubtful.csv");
    const std::string kanjiHeader = ansiFromUtf8("名前,電話番号\r\n").bytes();
    const std::string longHead(300, 'x');
    const std::string digits(200, '1');
    const std::string shortened = std::string(30, 'x') + "…" + std::string(25, 'x');
    const std::string digitsShortened = std::string(29, '1') + "…" + std::string(30, '1');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::int64_t, std::string>> shown; // empty: refused
    };
    const Case cases[] = {
        {"a short name in UTF-8",
         "name,tel\r\nCan Ư,03-1234-5678\r\n",
         {{2, "Can ﾆｯ,03-1234-5678"}}},
        {"the same twice after Shift-JIS",
         kanjiHeader + "Can Ư,03\r\nCan Ư,04\r\n",
         {{2, "Can ﾆｯ,03"}, {3, "Can ﾆｯ,04"}}},
        {"a reading with a kanji whose UTF-8 is text too",
         kanjiHeader + ansiFromUtf8(",ﾎｼ ﾎｸﾄ様,03\r\n").bytes(),
         {{2, ",ﾎｼ ﾎｸﾄ様,03"}}},
        {"a long line",
         "name,tel\r\n" + longHead + ",Can Ư," + digits + "\r\n",
         {{2, shortened + ",Can ﾆｯ," + digitsShortened}}},
        {"a line without its end, a TAB in it", "name,tel\r\nCan\tƯ", {{2, "Can ﾆｯ"}}},
        {"a name alone", "Name,Phone\r\nƯ,090-1234-5678\r\n", {{2, "ﾆｯ,090-1234-5678"}}},
        {"a long reading",
         "name,tel\r\n" + longHead + ansiFromUtf8(",ﾆｼﾎｸﾄ様,").bytes() + digits,
         {{2, std::string(30, 'x') + "…" + std::string(29, 'x') + ",ﾆｼﾎｸﾄ様," + digitsShortened}}},
        {"a doubtful line after a reading",
         "name,tel\r\n" + ansiFromUtf8(",ﾐｳﾗ　ﾐｶ,03\r\n").bytes() + "Can Ư,03\r\n",
         {{3, "Can ﾆｯ,03"}}},
        {"beside a line of European names", "Can Ư,03\r\nAnna Straßer,089\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportHeader header = headerOfBytes(file, data, c.bytes);
        if (c.shown.empty()) {
            EXPECT_TRUE(header.Refusal.has_value());
            EXPECT_TRUE(header.EncodingDoubts.empty());
            continue;
        }
        EXPECT_FALSE(header.Refusal.has_value()) << header.Refusal->toStdString();
        std::vector<std::pair<std::int64_t, std::string>> shown;
        for (const ImportEncodingDoubt& doubt : header.EncodingDoubts)
            shown.emplace_back(doubt.Line, doubt.Shown.toStdString());
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(header.Columns.isEmpty());
    }
}

// A question shows the doubtful lines, as many as it can hold. A file of more is asked all the
// same: the question says how many lines it does not show and names the list in the data folder
// that holds every one, written as they are found. Where that list cannot be written, the file is
// refused with what to do about it.
TEST(ImportHeaderLine, MoreDoubtfulLinesThanAQuestionShowsAreListedInTheDataFolder) {
    const DoubtfulFileFolder folder;
    const QString& data = folder.data;
    const QString& file = folder.file;
    const QString& list = folder.list;
    const std::string bytes = doubtfulLines(ImportDoubtsShownMax);
    const ImportHeader shown = headerOfBytes(file, data, bytes);
    EXPECT_FALSE(shown.Refusal.has_value());
    ASSERT_EQ(shown.EncodingDoubts.size(), ImportDoubtsShownMax);
    EXPECT_EQ(shown.DoubtCount, static_cast<std::int64_t>(ImportDoubtsShownMax));
    EXPECT_EQ(shown.EncodingDoubts.back().Line,
              static_cast<std::int64_t>(ImportDoubtsShownMax) + 1);
    EXPECT_FALSE(QFile::exists(list)) << "the question shows every line";

    const ImportHeader asked = headerOfBytes(file, data, bytes + "Can Ư,04\r\n");
    EXPECT_FALSE(asked.Refusal.has_value());
    EXPECT_EQ(asked.EncodingDoubts.size(), ImportDoubtsShownMax);
    EXPECT_EQ(asked.DoubtCount, static_cast<std::int64_t>(ImportDoubtsShownMax) + 1);
    EXPECT_EQ(ImportEncodingQuestion(asked.EncodingDoubts, asked.DoubtCount).toStdString(),
              QStringLiteral("指定したテキストファイルの次の 10001 行は  \r\n"
                             "シフトJIS（Shift-JIS）とUTF-8のどちらで書かれているか判定できません  "
                             "\r\nシフトJISとして取り込むと下のようになります  \r\n"
                             "下には最初の 10000 行を表示しています  \r\n"
                             "表示していない 1 行も含めたすべての行を  \r\n"
                             "データフォルダーの InDoubt.txt へ出力しました  \r\n\r\n"
                             "文字化けしているときは「いいえ」を押してください  \r\n"
                             "このまま取り込みますか？  ")
                  .toStdString());
    QFile written(list);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> entries = written.readAll().split('\n');
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(ImportDoubtsShownMax) + 2);
    EXPECT_EQ(entries.front().toStdString(), ansiBytes("2 行目 : Can ﾆｯ,03\r"));
    EXPECT_EQ(entries[entries.size() - 2].toStdString(), ansiBytes("10002 行目 : Can ﾆｯ,04\r"));

    written.close();
    ASSERT_TRUE(QFile::remove(list));
    ASSERT_TRUE(QDir().mkpath(list));
    const ImportHeader refused = headerOfBytes(file, data, bytes + "Can Ư,04\r\n");
    EXPECT_TRUE(refused.EncodingDoubts.empty());
    EXPECT_EQ(
        refused.Refusal.value_or(QString()).toStdString(),
        (QStringLiteral("指定したテキストファイルには  \r\n"
                        "シフトJIS（Shift-JIS）とUTF-8のどちらで書かれているか判定できない行が  "
                        "\r\n10000 行を超えてあります  \r\n"
                        "そのすべての行を書き出すファイルに書き込めなかったため  \r\n"
                        "入力ファイルとして指定できません  \r\n\r\n") +
         list + QStringLiteral("  \r\n\r\n書き込めるようにしてから指定し直してください  "))
            .toStdString());
    EXPECT_EQ(ReadImportHeader(data + "sub/../" + ImportDoubtListName, data).Refusal.value_or(""),
              QStringLiteral("指定したテキストファイルは  \r\n"
                             "文字コードを判定できない行を出力するファイルと同じため  "
                             "\r\n入力ファイルとして指定できません  "))
        << "the list is no file to import";
}

// The list of the doubtful lines replaces the one before only when it is whole, its last bytes on
// the disc included, and only for a file that is taken: a list that a full disc cut refuses the
// file instead of being named as holding every line, and a file refused for what it holds leaves
// the list of an earlier file as it was.
TEST(ImportHeaderLine, TheDoubtfulLinesListReplacesTheOneBeforeOnlyWholeAndForAFileTaken) {
    const DoubtfulFileFolder folder;
    const QString& data = folder.data;
    const QString& file = folder.file;
    const QString& list = folder.list;
    const std::string bytes = doubtfulLines(ImportDoubtsShownMax + 1);
    ASSERT_FALSE(headerOfBytes(file, data, bytes).Refusal.has_value());
    const auto whole = static_cast<rlim_t>(QFileInfo(list).size());
    ASSERT_GT(whole, bytes.size()) << "the file itself is written whole under the limit";
    const QByteArray earlier = "1 行目 : an earlier file's line\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        rlim_t limit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"the list's last bytes not on the disc", bytes, whole - 1},
        {"a line in UTF-8 at the end", bytes + "Anna Straßer,089\r\n"},
        {"bytes that CP932 does not map at the end", bytes + "\x85\x40,03\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile before(list);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(earlier);
        before.close();
        std::optional<QString> refusal;
        {
            const FileSizeLimit full(c.limit);
            refusal = headerOfBytes(file, data, c.bytes).Refusal;
        }
        EXPECT_TRUE(refusal.has_value()) << "the question would name a list not whole";
        QFile after(list);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), earlier);
        EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{"InDoubt.txt", "doubtful.csv"}))
            << "no part of the new list is left";
    }
}

// A line valid in both encodings is judged by both its readings: names in UTF-8 read in CP932
// as kana among Latin letters, or beside kanji, and rare kanji; what half-width readings form
// in UTF-8 (scripts side by side, Hebrew points after no Hebrew letter, combining marks after
// no letter, C1 controls and signs, an ordinal glued to a letter, small letters without a
// vowel, case mixed inside a word) is no text's. Where neither or both read as plausible, the
// line is doubtful.
TEST(ImportLineEncoding, ALineOfBothEncodingsIsJudgedByBothItsReadings) {
    struct Case {
        std::string bytes;
        ImportLineEncoding expected;
    };
    const Case cases[] = {
        // European names in UTF-8, each whole CP932 characters too.
        {"José García,090-1234-5678", ImportLineEncoding::Utf8},
        {"Anna Straßer", ImportLineEncoding::Utf8},
        {"Ελένη", ImportLineEncoding::Utf8},
        {"Marek Dvořák", ImportLineEncoding::Utf8},
        {"ÉMILE DURAND", ImportLineEncoding::Utf8},
        {"Émile", ImportLineEncoding::Utf8},
        {"Zoé Côté", ImportLineEncoding::Utf8},
        {"Çiğdem Yıldırım", ImportLineEncoding::Utf8},
        {"Елена Лебедева", ImportLineEncoding::Utf8},
        {"Ганна Бойко", ImportLineEncoding::Utf8},
        {"MacÉwan", ImportLineEncoding::Utf8},
        // Accents decomposed, as some systems write them.
        {"Mu\xCC\x88ller", ImportLineEncoding::Utf8},
        {"Ελε\xCC\x81νη", ImportLineEncoding::Utf8},
        // Letters beyond Latin-1 and Extended-A, each name whole CP932 characters too.
        {"Dương Phương", ImportLineEncoding::Utf8}, // "Dﾆｰﾆ｡ng Phﾆｰﾆ｡ng"
        {"Trương Thư", ImportLineEncoding::Utf8},
        {"Lưu Quang Vũ", ImportLineEncoding::Utf8},
        {"Əli", ImportLineEncoding::Utf8},      // "ﾆ粛i"
        {"GROßMANN", ImportLineEncoding::Utf8}, // "GROﾃ櫪ANN"
        {"STRAßER", ImportLineEncoding::Utf8},
        {"Oʻgʻiloy", ImportLineEncoding::Utf8},
        {"Ɗanjuma Ɓello", ImportLineEncoding::Utf8},
        {"Kwadwo Bɔatɛng", ImportLineEncoding::Utf8},
        {"ǃNamises", ImportLineEncoding::Utf8},
        {"Nguyê\u0303n Văn", ImportLineEncoding::Utf8}, // tone marks as code page 1258 writes them
        {"Nguye\u0302\u0303n Thi\u0323", ImportLineEncoding::Utf8},
        {"Олена Соловʼйова", ImportLineEncoding::Utf8},
        {"Айгүл Әлиева", ImportLineEncoding::Utf8},
        {"Анна Хакобян", ImportLineEncoding::Utf8},
        {"Անի Սիմոնյան", ImportLineEncoding::Utf8},
        {"אשר פרץ", ImportLineEncoding::Utf8},
        {"سعيد", ImportLineEncoding::Utf8},
        // The middle dot joins letters into a name's word, and parts words elsewhere.
        {"Gal·la Puig", ImportLineEncoding::Utf8},
        {"Av. Paral·lel 12", ImportLineEncoding::Utf8},
        {"José · María", ImportLineEncoding::Utf8},
        {"Tokyo · Osaka", ImportLineEncoding::Utf8},
        {"Paral· lel", ImportLineEncoding::Utf8},
        // Readings in Shift-JIS that form UTF-8 as well.
        {ansiBytes(",ﾐｳﾗ　ﾐｶ,090-1234-5678"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾏｺﾄ様,"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾐｳﾗＡ,"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾃｨﾌｧﾆｰ,"), ImportLineEncoding::Doubtful}, // "ȩ̀ư", small letters
        {ansiBytes(",ﾂｼﾞ　ﾕｲ,"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾊｲﾂＡ,"), ImportLineEncoding::ShiftJis},
        {ansiBytes("ﾃｨ,ﾐｰ,ﾃｨ,ﾐｰ,ﾃｨ"), ImportLineEncoding::Doubtful}, // letters alone, "è,а,è"
        {ansiBytes("ﾅ５"), ImportLineEncoding::ShiftJis}, // "łT": the case changes inside the word
        // Readings without a blank: two small Cyrillic letters ("жз"), and after them "º".
        {ansiBytes(",ﾐｶﾐｷ,"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾐｷﾐｶ,090-1234-5678"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾐｶﾐｱﾂｺ,090-1234-5678"), ImportLineEncoding::ShiftJis},
        {ansiBytes(",ﾐｽﾐｾﾂｺ,090-1234-5678"), ImportLineEncoding::ShiftJis},
        // Short names whose CP932 reading is a kana beside a kanji or Latin words ("ﾃ奔",
        // "ﾐｯﾐｽ ﾐ嶺ｸ", "ﾄ食 ﾆｯ").
        {"Can Öz", ImportLineEncoding::Utf8},
        {"Ян Ли", ImportLineEncoding::Utf8},
        {"ĐU Ư", ImportLineEncoding::Utf8},
        // Both readings plausible: "Ăa" in UTF-8.
        {ansiBytes(",ﾄＢ,"), ImportLineEncoding::Doubtful},
        // A kana of one syllable beside kanji is what two-byte letters form, and "ėlēa" a word.
        {ansiBytes("ﾄ様ﾄ殿"), ImportLineEncoding::Utf8},
        // European words beside what readings form.
        {"José " + ansiBytes("ﾐｳﾗ　ﾐｶ"), ImportLineEncoding::Doubtful},
        // One encoding only, or neither.
        {ansiBytes("山田　太郎"), ImportLineEncoding::ShiftJis},
        {"山田　太郎", ImportLineEncoding::Utf8},
        {"Weiß,030", ImportLineEncoding::Utf8}, // "ß," is no CP932
        {"name,tel", ImportLineEncoding::Either},
        {"x\x81\x20", ImportLineEncoding::Neither},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_STREQ(lineEncodingName(JudgeImportLine(c.bytes)), lineEncodingName(c.expected));
    }
}

// Every letter of the blocks whose characters take two bytes in UTF-8 may stand in a name (Latin
// with its extensions and the IPA letters, Greek and Coptic, Cyrillic with its Supplement,
// Armenian, Hebrew, Arabic, Syriac, Thaana, N'Ko), and so may the modifier letters and the marks
// on letters: among letters of its script, capitalised or in capitals, no line of them is taken
// for Shift-JIS, whether or not it is whole CP932 characters too.
TEST(ImportLineEncoding, EveryLetterOfTwoByteScriptsStandsInANameOfUtf8) {
    struct Script {
        char32_t first;
        char32_t last;
        const char* before; // letters of the script the letter stands between
        const char* after;
    };
    const Script scripts[] = {
        {0x00C0, 0x036F, "Ka", "ta"}, // with the modifier letters and the combining marks
        {0x0370, 0x03FF, "Κα", "τα"}, {0x0400, 0x052F, "Ма", "ка"}, {0x0530, 0x058F, "Մա", "նա"},
        {0x0590, 0x05FF, "אש", "ר"},  {0x0600, 0x06FF, "سع", "يد"}, {0x0700, 0x074F, "ܡܠ", "ܟܐ"},
        {0x0750, 0x077F, "سع", "يد"}, {0x0780, 0x07BF, "ހނ", "ރ"},  {0x07C0, 0x07FF, "ߓߊ", "ߟߌ"},
    };
    // In capitals letter by letter, as people write them: ß stays ß. A letter whose capital is
    // of another block (ı, ſ, ͅ) leaves its script in capitals.
    const auto capitals = [](QString text) {
        for (QChar& c : text)
            c = c.toUpper();
        return text;
    };
    const auto capitalInItsBlock = [](char32_t c, const Script& script) {
        const char32_t capital = QChar::toUpper(c);
        return capital >= script.first && capital <= script.last;
    };
    int letters = 0;
    int asked = 0;
    QStringList judgedOtherwise;
    for (const Script& script : scripts) {
        for (char32_t c = script.first; c <= script.last; ++c) {
            if (!QChar::isLetter(c) && !QChar::isMark(c))
                continue;
            ++letters;
            const QString word =
                QString::fromUtf8(script.before) + QChar(c) + QString::fromUtf8(script.after);
            QStringList lines = {word};
            if (capitalInItsBlock(c, script))
                lines.push_back(capitals(word));
            for (const QString& line : lines) {
                const ImportLineEncoding judged = JudgeImportLine(line.toStdString());
                asked += judged == ImportLineEncoding::Doubtful ? 1 : 0;
                if (judged != ImportLineEncoding::Utf8 && judged != ImportLineEncoding::Doubtful)
                    judgedOtherwise.push_back(line + QStringLiteral(" (U+%1)").arg(
                                                         static_cast<uint>(c), 4, 16, QChar(u'0')));
            }
        }
    }
    EXPECT_GT(letters, 1000);
    // Archaic letters make the UTF-8 reading implausible: such a word is asked about where its
    // CP932 reading is implausible too.
    EXPECT_LT(asked, letters / 5);
    EXPECT_TRUE(judgedOtherwise.isEmpty())
        << judgedOtherwise.size() << " neither UTF-8 nor asked, among them "
        << judgedOtherwise.sliced(0, std::min<qsizetype>(judgedOtherwise.size(), 20))
               .join(u' ')
               .toStdString();
}

// Generated readings of surnames and given names with what follows them in an address book
// (a blank of either width or none, 様, a letter, a company's kind) are never UTF-8, though many
// of them form UTF-8; a few are asked about, where the UTF-8 reading is text too: a letter
// alone ("ﾎｼ" reads "μ", "ﾐｷ" "з") or a small Cyrillic word ("ﾐｷﾐｵ" reads "зе").
TEST(ImportLineEncoding, GeneratedReadingsAreNeverUtf8AndSeldomAsked) {
    const std::array<std::string_view, 23> surnames = {
        "ﾐｳﾗ",  "ﾏｺﾄ",   "ﾂｼﾞ", "ﾊｲﾂ", "ﾎｼ",  "ﾐｽﾞﾉ", "ﾂｶﾀﾞ", "ﾃｼｶﾞﾜﾗ",
        "ﾌｸﾀﾞ", "ﾅｶｼﾞﾏ", "ﾋｻｼ", "ﾄｷﾀ", "ﾈﾓﾄ", "ﾉｸﾞﾁ", "ﾀﾅｶ",  "ﾑﾗｶﾐ",
        "ﾒｸﾞﾛ", "ﾕｱｻ",   "ﾘｭｳ", "ﾍﾝﾐ", "ﾐｷ",  "ﾐｶﾐ",  "ﾐｽﾐ"};
    const std::array<std::string_view, 22> givenNames = {
        "ﾐｶ", "ﾐｷ", "ﾐｻｷ", "ﾏｷ", "ﾕｷ",  "ﾌｸｺ", "ﾂﾄﾑ", "ﾃﾂﾔ", "ﾐﾂｺ", "ﾄｼｵ", "ﾐｴ",
        "ﾐｵ", "ﾏｲ", "ﾏｵ",  "ﾕｲ", "ﾎｸﾄ", "ﾕｳｷ", "ﾃﾙ",  "ﾋﾛｼ", "ﾂﾖｼ", "ｱﾂｺ", "ｾﾂｺ"};
    const std::array<std::string_view, 3> blanks = {"　", " ", ""};
    const std::array<std::string_view, 6> after = {"", "様", "殿", "Ａ", "（ｶ）", "・ｻﾏ"};
    int formingUtf8 = 0;
    int asked = 0;
    for (const std::string_view surname : surnames) {
        for (const std::string_view given : givenNames) {
            for (const std::string_view blank : blanks) {
                for (const std::string_view tail : after) {
                    const std::string line =
                        ansiBytes(std::string(",") + std::string(surname) + std::string(blank) +
                                  std::string(given) + std::string(tail) + ",090-1234-5678");
                    formingUtf8 += QByteArrayView(line).isValidUtf8() ? 1 : 0;
                    const ImportLineEncoding judged = JudgeImportLine(line);
                    asked += judged == ImportLineEncoding::Doubtful ? 1 : 0;
                    EXPECT_TRUE(judged == ImportLineEncoding::Either ||
                                judged == ImportLineEncoding::ShiftJis ||
                                judged == ImportLineEncoding::Doubtful)
                        << line << ": " << lineEncodingName(judged);
                }
            }
        }
    }
    EXPECT_LT(asked, formingUtf8 / 4);
    EXPECT_GT(formingUtf8, 50) << "the list shows few lines that form UTF-8";
}
