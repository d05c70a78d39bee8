/*
 * Tests the mark-file export at three levels. CollectMarkEntries picks the positioned records from
 * an address table, and WriteMarkFile writes them through libraries bound by BindMarkLibraries.
 * The TMarkExport window drives both through scripted message boxes and file dialogs. AddressTable
 * builds a real table in a temporary folder, which a test can read directly or hand to the data
 * module. The engine fixture binds the libraries before each test. The window fixture swaps the
 * program's exe and settings folders and the global data module in SetUp and restores them in
 * TearDown. Every expected file size is a whole number of 532-byte records.
 */
#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/record_range.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/text/stored_path.h"
#include "links/maps/mark_export.h"
#include "links/maps/mark_export_rules.h"
#include "links/maps/views/atlas_mate_libraries.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include "tests/links/outside_test_folder.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A position that yields a mark: the golden test gets one record for it. The other records in
// these tests are placed at or around it.
constexpr std::int32_t TokyoLatitude = 128'412'005;
constexpr std::int32_t TokyoLongitude = 503'130'250;

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing inside the helper.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from the helper; the calling test records the failure
// and keeps running.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An address table in a fresh folder with records appended in order (RecNo 1, 2, ...).
class AddressTable {
public:
    // path_ is built from folder_, which works because folder_ is declared first and members
    // initialise in declaration order. The schema file is created before the table is opened on
    // it.
    AddressTable() : path_(folder_.filePath("Adrs.DB")) {
        Table::create(path_, AdrsTableSchema());
        table_ = std::make_unique<Table>(path_);
        table_->open();
    }
    // person chooses the name field: NameKanji as wide text for a person, CorpKanji as ANSI bytes
    // for a company. PrivCorp records which one was filled.
    void add(bool person, const char* name, std::int32_t latitude, std::int32_t longitude) {
        TAddressRecord record;
        record.PrivCorp = person;
        if (person)
            record.NameKanji = EncodeWideText(QString::fromUtf8(name));
        else
            record.CorpKanji = ansiFromUtf8(name);
        record.Latitude = latitude;
        record.Longitude = longitude;
        // Each record gets its own cursor, append and post, so RecNos follow the order of the
        // calls.
        TableCursor cursor(*table_);
        cursor.append();
        WriteAddressRecord(record, cursor);
        cursor.post();
    }
    Table& table() { return *table_; }
    // After release, table_ is empty, so table() must not be called again.
    std::unique_ptr<Table> release() { return std::move(table_); }

private:
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<Table> table_;
};

// Binds the mark libraries from the outside test folder before every test and points file at
// marks.mri in a fresh temporary folder.
class MarkExportEngine : public ::testing::Test {
protected:
    void SetUp() override {
        libraries.SetProgramFolder(outsideTestFolder());
        ASSERT_EQ(BindMarkLibraries(libraries), 0);
        file = folder.filePath("marks.mri");
    }
    // Lists every file, hidden and system ones included, so a test can check that writing leaves
    // nothing beside marks.mri.
    QStringList leftovers() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    AtlasMateLibraries libraries;
    QTemporaryDir folder;
    QString file;
    // Two entries one latitude unit apart, a person then a company, for the tests that write more
    // than one record.
    const std::vector<TMarkEntry> two = {
        {TokyoLatitude, TokyoLongitude, ansiFromUtf8("山田 太郎")},
        {TokyoLatitude + 1, TokyoLongitude, ansiFromUtf8("見本商事")}};
};

} // namespace

// Asks for RecNos 2, 5, 3, 99, 1, 4 and expects only 2 then 1. Record 3 has no longitude, 4 a
// negative one, 5 neither, and 99 names no record. The result follows the order asked for, not
// RecNo order.
TEST(MarkExportEntries, OnlyRecordsWithBothCoordinatesAboveZeroInRowOrder) {
    AddressTable book;
    book.add(true, "山田 太郎", TokyoLatitude, TokyoLongitude); // 1
    book.add(false, "見本商事", 124'200'000, 487'800'000);      // 2
    book.add(true, "緯度だけ", TokyoLatitude, 0);               // 3
    book.add(true, "経度が負", TokyoLatitude, -TokyoLongitude); // 4
    book.add(false, "位置なし", 0, 0);                          // 5
    const std::vector<TMarkEntry> entries = CollectMarkEntries(book.table(), {2, 5, 3, 99, 1, 4});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Label, ansiFromUtf8("見本商事"));
    EXPECT_EQ(entries[0].Latitude, 124'200'000);
    EXPECT_EQ(entries[1].Label, ansiFromUtf8("山田 太郎"));
    EXPECT_EQ(entries[1].Longitude, TokyoLongitude);
}

// One entry gives one 532-byte record and one progress call. The record is 26 leading bytes, 502
// zero bytes, then the 4 trailing bytes checked here.
TEST_F(MarkExportEngine, GoldenRecordOfANewFile) {
    int progress = 0;
    EXPECT_EQ(WriteMarkFile(libraries, file, false, {two[0]}, [&] { ++progress; }), 1);
    EXPECT_EQ(progress, 1);
    const QByteArray bytes = readAll(file);
    ASSERT_EQ(bytes.size(), 532);
    EXPECT_EQ(hexBytes(bytes.left(26).toStdString()),
              "01 00 00 00 DB 14 04 06 E5 2E 00 00 2A 76 00 00 "
              "8E 52 93 63 20 91 BE 98 59 00");
    EXPECT_EQ(bytes.mid(26, 502), QByteArray(502, '\0'));
    EXPECT_EQ(hexBytes(bytes.mid(528).toStdString()), "00 00 01 00");
    EXPECT_EQ(leftovers(), QStringList{"marks.mri"});
}

// Runs append, then overwrite, rewriting the 532-byte record of 0x5A bytes before each pass.
// Append gives 3 × 532 bytes that start with the old record; overwrite gives 2 × 532 without it.
TEST_F(MarkExportEngine, AppendKeepsTheOldMarksAndOverwriteReplacesThem) {
    const QByteArray old(532, '\x5A');
    for (const bool append : {true, false}) {
        writeAll(file, old);
        int progress = 0;
        EXPECT_EQ(WriteMarkFile(libraries, file, append, two, [&] { ++progress; }), 2);
        EXPECT_EQ(progress, 2);
        const QByteArray bytes = readAll(file);
        EXPECT_EQ(bytes.size(), append ? 3 * 532 : 2 * 532);
        EXPECT_EQ(bytes.startsWith(old), append);
        EXPECT_EQ(leftovers(), QStringList{"marks.mri"});
    }
}

// Two ways of writing nothing: an entry with no mesh position, and libraries never bound. Each is
// tried with append and with overwrite. The file must keep its 12 bytes, while progress still runs
// once per entry.
TEST_F(MarkExportEngine, NothingWrittenLeavesTheOldFileByteForByte) {
    const QByteArray old("old marks\0\x01\x02", 12);
    writeAll(file, old);
    // Off the map's area: no mesh position, so no mark.
    const std::vector<TMarkEntry> offMap = {{1'000, 1'000, ansiFromUtf8("遠方")}};
    // Has its folder set but is never passed to BindMarkLibraries.
    AtlasMateLibraries unbound;
    unbound.SetProgramFolder(outsideTestFolder());
    const struct {
        AtlasMateLibraries* libraries;
        const std::vector<TMarkEntry>* entries;
    } cases[] = {{&libraries, &offMap}, {&unbound, &two}};
    for (const auto& c : cases) {
        for (const bool append : {true, false}) {
            int progress = 0;
            EXPECT_EQ(WriteMarkFile(*c.libraries, file, append, *c.entries, [&] { ++progress; }),
                      0);
            EXPECT_EQ(progress, static_cast<int>(c.entries->size()));
            EXPECT_EQ(readAll(file), old);
            EXPECT_EQ(leftovers(), QStringList{"marks.mri"});
        }
    }
}

// A folder without the libraries gives code 100 and the not-installed text. A folder whose library
// lacks AtlasCreateWindow2 gives 102 and the GetProcAddress text. Each case expects exactly one
// message box.
TEST(MarkExportBinding, FailingBindStopsWithItsMessage) {
    const struct {
        QString folder;
        std::int32_t code;
        QString message;
    } cases[] = {
        {outsideTestFolder() + "missing/", 100, AtlasMateNotInstalledMessage},
        {outsideTestFolder() + "noentries/", 102,
         "AtlasCreateWindow2 (Atm95.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        AtlasMateLibraries libraries;
        libraries.SetProgramFolder(c.folder);
        EXPECT_EQ(BindMarkLibraries(libraries), c.code);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, c.message);
    }
}

// The texts must match exactly, trailing double spaces and CRLF breaks included. The done message
// takes the row count first, then the mark count.
TEST(MarkExportMessages, FinalMessageCountsRowsAndMarks) {
    EXPECT_EQ(MarkExportDoneMessage(5, 2),
              "マークファイルの出力が完了しました  \r\n\r\n対象件数 : 5 件  \r\n出力件数 : 2 件  ");
    EXPECT_EQ(ConfirmMarkExportMessage(3),
              "地図情報を持つ 3 件のデータを  \r\nマークファイルとして出力します  "
              "\r\nよろしいですか？  ");
    EXPECT_EQ(NoMarkEntriesMessage(TDataSelect::NumericRange),
              "指定した範囲のデータの中には  \r\n地図情報を持つデータがありませんでした  ");
}

namespace {

// The address-book list as the window reads it: rows of RecNos, some selected.
struct FakeRows : TMarkExportRows {
    // RecNo of each list row, indexed by row.
    std::vector<std::int32_t> recNos;
    // Selected row indices in the order given. The first and last selected rows are its front and
    // back, not the lowest and highest values.
    std::vector<int> selected;
    int GetRowCount() const override { return static_cast<int>(recNos.size()); }
    int GetSelCount() const override { return static_cast<int>(selected.size()); }
    bool IsRowSelected(int Row) const override {
        return std::find(selected.begin(), selected.end(), Row) != selected.end();
    }
    int GetFirstSelectedRow() const override { return selected.empty() ? -1 : selected.front(); }
    int GetLastSelectedRow() const override { return selected.empty() ? -1 : selected.back(); }
    // A row outside the list gives RecNo -1.
    std::int32_t GetRowRecNo(int Row) const override {
        return Row >= 0 && Row < GetRowCount() ? recNos[static_cast<std::size_t>(Row)] : -1;
    }
};

// Shown when the chosen file exists. The window tests confirm that No appends and Yes overwrites.
const QString OverwriteOrAppend =
    "既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n追加するなら「いいえ」  \r\n"
    "中止するなら「キャンセル」  \r\nを選択してください  ";

class MarkExportWindow : public ::testing::Test {
protected:
    // Builds four records: RecNo 1 and 2 with positions, 3 with none, 4 with latitude only. The
    // table goes to the module set as the global DMZelmot215, and the list shows the rows as
    // RecNos 3, 1, 4, 2.
    void SetUp() override {
        AddressTable book;
        book.add(true, "山田 太郎", TokyoLatitude, TokyoLongitude);
        book.add(false, "見本商事", 124'200'000, 487'800'000);
        book.add(true, "位置なし", 0, 0);
        book.add(false, "緯度だけ", TokyoLatitude, 0);
        module.AdrsTable = book.release();
        DMZelmot215 = &module;
        rows.recNos = {3, 1, 4, 2};
        // The program-wide folders are saved so TearDown can restore them for later tests.
        savedExe = programState().ExeFolder;
        savedSettings = programState().SettingsFolder;
        programState().ExeFolder = outsideTestFolder();
        // The window's settings file, a fresh one for each test.
        programState().SettingsFolder = settingsFolder.path() + "/";
        file = folder.filePath("marks.mri");
    }
    void TearDown() override {
        programState().ExeFolder = savedExe;
        programState().SettingsFolder = savedSettings;
        // Clears the global pointer because module is destroyed with the fixture.
        DMZelmot215 = nullptr;
    }
    // The tests call this before constructing the window, which picks up the mode and file from
    // the MARK EXPORT section. The path is stored as ANSI text.
    void storeSettings(int dataSelect, const QString& stored) {
        IniFile ini(programSettingsFile());
        ini.WriteInteger("MARK EXPORT", "DataSelect", dataSelect);
        ini.WriteString("MARK EXPORT", "File", toAnsi(stored));
        EXPECT_TRUE(ini.UpdateFile());
    }
    // Reads the remembered file through PathFromStoredText, so tests compare against the real
    // path.
    QString storedFile() const {
        return PathFromStoredText(
            IniFile(programSettingsFile()).ReadString("MARK EXPORT", "File", {}));
    }

    TDMZelmot215 module;
    FakeRows rows;
    QString savedExe, savedSettings;
    QTemporaryDir settingsFolder;
    QTemporaryDir folder;
    QString file;
};

} // namespace

// Mode 2 counts all four rows, and two of them have positions. So the confirmation says 2, and the
// done message says 4 rows, 2 marks. The dialog's answer has surrounding spaces and no extension,
// yet sub/marks.mri is what gets written.
TEST_F(MarkExportWindow, ExportsTheRowsWithAPositionThroughTheDialogAndCountsBoth) {
    storeSettings(2, {});
    QPointer<TMarkExport> window = new TMarkExport(rows);
    EXPECT_EQ(window->lblDataCount->text(), "4 件");
    window->show();
    saveScreenshot(*window, "TMarkExport");
    // A window at the work area's bottom-right corner still gets its dialog inside the area.
    const QRect work = workAreaOf(*window);
    // Puts the window near the work area's bottom-right corner, where a dialog placed beside it
    // would fall outside unless pulled back in.
    window->move(work.bottomRight() - QPoint(5, 5));
    ScriptedMessageBoxes boxes;
    boxes.expect(ConfirmMarkExportMessage(2), MessageBoxResult::Yes)
        .expect(MarkExportDoneMessage(4, 2));
    ScriptedFileDialogs dialogs;
    dialogs.answer(FileDialogAnswer{" " + folder.filePath("sub/marks") + " "});
    window->btnExport->click();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].filter,
              "マークファイル (*.mri)|*.mri|すべてのファイル (*.*)|*.*");
    ASSERT_TRUE(dialogs.requests()[0].position.has_value());
    EXPECT_TRUE(work.contains(*dialogs.requests()[0].position));
    EXPECT_LT(dialogs.requests()[0].position->x(), work.right());
    const QString written = folder.filePath("sub/marks.mri");
    const QByteArray bytes = readAll(written);
    ASSERT_EQ(bytes.size(), 2 * 532);
    // In list order: row 1 (RecNo 1) before row 3 (RecNo 2).
    EXPECT_EQ(bytes.mid(16, 9), ansiFromUtf8("山田 太郎").bytes().c_str());
    EXPECT_EQ(storedFile(), written);
    // Runs pending deferred deletes; the window must have scheduled its own deletion once the
    // export finished.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A file whose path Shift-JIS cannot hold is remembered whole, not as a "?" path that names no
// file.
TEST_F(MarkExportWindow, AFilePathShiftJisCannotHoldIsRememberedWhole) {
    storeSettings(2, {});
    QPointer<TMarkExport> window = new TMarkExport(rows);
    ScriptedMessageBoxes boxes;
    boxes.expect(ConfirmMarkExportMessage(2), MessageBoxResult::Yes)
        .expect(MarkExportDoneMessage(4, 2));
    ScriptedFileDialogs dialogs;
    // The name has no extension; the test expects the file written with .mri added.
    dialogs.answer(FileDialogAnswer{folder.filePath("marks𠮷")});
    window->btnExport->click();
    const QString written = folder.filePath("marks𠮷.mri");
    EXPECT_EQ(readAll(written).size(), 2 * 532);
    EXPECT_EQ(storedFile(), written);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each case remembers the existing file and declines to change the destination, then answers the
// overwrite-or-append prompt. No appends, giving 3 × 532 bytes that keep the old record; Yes
// overwrites, giving 2 × 532. The third box must default to No.
TEST_F(MarkExportWindow, ExistingFileIsAppendedToOrOverwritten) {
    const QByteArray old(532, '\x5A');
    const struct {
        int answer;
        int size;
    } cases[] = {{MessageBoxResult::No, 3 * 532}, {MessageBoxResult::Yes, 2 * 532}};
    for (const auto& c : cases) {
        // Rewritten in every pass because the previous case changed the file.
        writeAll(file, old);
        storeSettings(2, file);
        auto* window = new TMarkExport(rows);
        ScriptedMessageBoxes boxes;
        boxes.expect(ConfirmMarkExportMessage(2), MessageBoxResult::Yes)
            .expect(file + "  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ",
                    MessageBoxResult::No)
            .expect(OverwriteOrAppend, c.answer)
            .expect(MarkExportDoneMessage(4, 2));
        window->btnExport->click();
        const QByteArray bytes = readAll(file);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.startsWith(old), c.answer == MessageBoxResult::No);
        EXPECT_EQ(boxes.requests()[2].flags, MessageBoxFlags::YesNoCancelDefaultNo);
    }
}

// The bind fails after the confirmation but before any destination question, so no file dialog
// opens and the 7-byte file stays as it was.
TEST_F(MarkExportWindow, FailedBindStopsBeforeTheFileAndLeavesItAsItWas) {
    const QByteArray old("keep me", 7);
    writeAll(file, old);
    storeSettings(2, file);
    programState().ExeFolder = outsideTestFolder() + "noentries/";
    auto* window = new TMarkExport(rows);
    ScriptedMessageBoxes boxes;
    boxes.expect(ConfirmMarkExportMessage(2), MessageBoxResult::Yes)
        .expect("AtlasCreateWindow2 (Atm95.dll) GetProcAddress Error\r\n"
                "関数の割り当てに失敗しました");
    ScriptedFileDialogs dialogs;
    window->btnExport->click();
    EXPECT_EQ(readAll(file), old);
    EXPECT_TRUE(dialogs.requests().empty());
    delete window;
}

// Mode 0 uses the selected rows. Rows 0 and 2 hold RecNos 3 and 4, and neither has both
// coordinates. So the count is 2 件, the selected-rows message is shown, and no file is made.
TEST_F(MarkExportWindow, NoRowWithAPositionGivesTheModesMessage) {
    storeSettings(0, {});
    rows.selected = {0, 2}; // RecNos 3 and 4: no position, latitude only
    auto* window = new TMarkExport(rows);
    EXPECT_EQ(window->lblDataCount->text(), "2 件");
    ScriptedMessageBoxes boxes;
    boxes.expect(NoMarkEntriesMessage(TDataSelect::SelectedRows));
    window->btnExport->click();
    EXPECT_FALSE(QFile::exists(file));
    delete window;
}

// A stored range of 2..3 gives 2 件. Recounting with the same four rows keeps the range. Three rows
// reset it to 1..3. No rows set its begin to 0 and disable the export button.
TEST_F(MarkExportWindow, ANewRowCountResetsTheRangeToAllRows) {
    {
        IniFile ini(programSettingsFile());
        ini.WriteInteger("MARK EXPORT", "DataSelect", 1);
        ini.WriteInteger("MARK EXPORT", "BeginPos", 2);
        ini.WriteInteger("MARK EXPORT", "EndPos", 3);
        EXPECT_TRUE(ini.UpdateFile());
    }
    auto* window = new TMarkExport(rows);
    EXPECT_EQ(window->lblDataCount->text(), "2 件");
    window->UpdateDataCount(); // same number of rows: the range stays
    EXPECT_EQ(window->grpRange->Rules().RangeBegin(), 2);
    rows.recNos = {1, 2, 3};
    window->UpdateDataCount();
    EXPECT_EQ(window->grpRange->Rules().RangeBegin(), 1);
    EXPECT_EQ(window->grpRange->Rules().RangeEnd(), 3);
    EXPECT_EQ(window->lblDataCount->text(), "3 件");
    rows.recNos.clear();
    window->UpdateDataCount();
    EXPECT_EQ(window->grpRange->Rules().RangeBegin(), 0);
    EXPECT_FALSE(window->btnExport->isEnabled());
    delete window;
}
