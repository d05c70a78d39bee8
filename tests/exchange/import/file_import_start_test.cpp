/*
 * Drives ConfirmImportStart, the questions asked when 取り込み is pressed, through a table of cases,
 * and checks a round trip of the remembered file path through the settings file. Each case builds
 * a ProgramState, an ImportSourceMap and a script of message boxes with their answers, then runs
 * the questions once. The test checks four things: where they stopped, whether the custom-code
 * item lost its source and was reported through the callback, that every other item kept its
 * source, and that each box carried the import caption.
 */
#include "exchange/import/file_import_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"

#include "tests/support/scripted_seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int PhoneItem = 3;
constexpr int MyNumberItem = 18;

const QString NotLoadedText = QStringLiteral("テキストファイルが読み込まれていません  ");
const QString ProtectedText = QStringLiteral("管理者モードでなければマイナンバー項目や  \r\n"
                                             "保護メモ項目などに対して取り込むことはできません  ");

// Built from the same UTF-8 constants the import code shows, so only the texts local to this file
// are spelled out here.
const QString ImportConfirm = QString::fromUtf8(ImportConfirmText);
const QString CustomCodeIgnored = QString::fromUtf8(CustomCodeIgnoredText);
const QString NoSource = QString::fromUtf8(NoSourceText);
const QString OneLineOnly = QString::fromUtf8(OneLineOnlyText);

// One press of 取り込み: what the window has set up, the messages in order with their answers,
// and where the questions stop.
struct ImportStartCase {
    const char* name;
    // With the default text, the line count passed on is two, one per '\n': the column names and
    // one record.
    bool fileLoaded = true;
    // The import file's lines as checked, the first one the column names.
    const char* fileText = "code,name\r\nC1,Aoki\r\n";
    bool skipFirstLine = false;
    bool update = false;
    bool matchByCustomCode = false;
    std::vector<int> items = {};  // items given a file column as their source
    bool protectedLocked = false; // a password is stored and administrator mode is off
    // Each pair is a box's expected text and the answer it returns, taken in order.
    std::vector<std::pair<QString, int>> messages = {};
    // Go, the default, is the outcome when every question lets the run proceed.
    ImportStart expected = ImportStart::Go;
    bool customCodeCleared = false;
};

// With an update matched by custom code, the custom-code item cannot also be a source. It is
// dropped with a message, and if nothing else has a source, the no-source message follows and the
// result is NothingLeft.
const ImportStartCase ImportStartCases[] = {
    {.name = "NoFileLoaded",
     .fileLoaded = false,
     .items = {PhoneItem},
     .messages = {{NotLoadedText, MessageBoxResult::Ok}},
     .expected = ImportStart::Refused},
    {.name = "NoSource",
     .messages = {{NoSource, MessageBoxResult::Ok}},
     .expected = ImportStart::Refused},
    {.name = "ProtectedItemOutsideAdministratorMode",
     .items = {PhoneItem, MyNumberItem},
     .protectedLocked = true,
     .messages = {{ProtectedText, MessageBoxResult::Ok}},
     .expected = ImportStart::Refused},
    {.name = "OnlyTheColumnNames",
     .fileText = "code,name\r\n",
     .skipFirstLine = true,
     .items = {PhoneItem},
     .messages = {{OneLineOnly, MessageBoxResult::Ok}},
     .expected = ImportStart::NoLines},
    {.name = "CustomCodeWasTheOnlySource",
     .update = true,
     .matchByCustomCode = true,
     .items = {ImportCustomCodeItem},
     .messages = {{CustomCodeIgnored, MessageBoxResult::Ok}, {NoSource, MessageBoxResult::Ok}},
     .expected = ImportStart::NothingLeft,
     .customCodeCleared = true},
    {.name = "CustomCodeDroppedOthersKept",
     .update = true,
     .matchByCustomCode = true,
     .items = {ImportCustomCodeItem, PhoneItem},
     .messages = {{CustomCodeIgnored, MessageBoxResult::Ok},
                  {ImportConfirm, MessageBoxResult::Yes}},
     .customCodeCleared = true},
    {.name = "UpdateByRecordNumberKeepsTheCustomCode",
     .update = true,
     .items = {ImportCustomCodeItem, PhoneItem},
     .messages = {{ImportConfirm, MessageBoxResult::Yes}}},
    {.name = "ConfirmationDeclined",
     .items = {PhoneItem},
     .messages = {{ImportConfirm, MessageBoxResult::No}},
     .expected = ImportStart::Declined},
    {.name = "ConfirmedAfterSkippingTheColumnNames",
     .skipFirstLine = true,
     .items = {PhoneItem},
     .messages = {{ImportConfirm, MessageBoxResult::Yes}}},
};

class FileImportStart : public testing::TestWithParam<ImportStartCase> {};

} // namespace

TEST_P(FileImportStart, TheQuestionsBeforeARunStopWhereTheCaseSays) {
    const ImportStartCase& c = GetParam();

    ProgramState state;
    // Storing a password is how a case locks protected items.
    if (c.protectedLocked)
        state.AdminPassword = AnsiString::fromAscii("secret");
    ImportSourceMap sources;
    // Every item gets column 0 as its source, because which column is used does not matter to the
    // questions.
    for (int item : c.items)
        sources.addColumn(item, 0, QStringLiteral("code"));
    ScriptedMessageBoxes boxes;
    for (const auto& [text, answer] : c.messages)
        boxes.expect(text, answer);
    std::vector<int> shown;
    // In OnlyTheColumnNames, "code,name\r\n" counts as 1 line, and skipping the first line leaves
    // none, so the result is NoLines.
    const ImportStartRequest request{c.fileLoaded, QByteArray(c.fileText).count('\n'),
                                     c.skipFirstLine, c.update, c.matchByCustomCode};

    EXPECT_EQ(ConfirmImportStart(nullptr, request, sources, state,
                                 [&](int item) { shown.push_back(item); }),
              c.expected);
    // Only a cleared custom-code item is reported, and only once. Otherwise the callback must stay
    // silent.
    if (c.customCodeCleared) {
        EXPECT_FALSE(sources.hasSource(ImportCustomCodeItem));
        EXPECT_EQ(shown, std::vector<int>{ImportCustomCodeItem}) << "the cleared item is shown";
    } else {
        EXPECT_TRUE(shown.empty());
    }
    // A refusal or a decline leaves the mapping as it was.
    for (int item : c.items) {
        if (!(c.customCodeCleared && item == ImportCustomCodeItem)) {
            EXPECT_TRUE(sources.hasSource(item)) << "item " << item << " keeps its source";
        }
    }
    for (const MessageBoxRequest& box : boxes.requests())
        EXPECT_EQ(box.caption, QString::fromUtf8(FileImportCaption));
}

// The case name becomes the test's suffix, so each name must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, FileImportStart, testing::ValuesIn(ImportStartCases),
                         [](const testing::TestParamInfo<ImportStartCase>& info) {
                             return std::string(info.param.name);
                         });

// A file whose path Shift-JIS cannot hold is offered again whole, not as a "?" path that names
// no file; a plain path is stored as it always was.
TEST(FileImportSettingsFile, AFilePathIsRememberedWhole) {
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath("Zelmot215.ini");
    // The plain path comes last, so that its form is the one left in the file for the raw read
    // below.
    for (const QString& path : {folder.filePath("名簿𠮷.csv"), folder.filePath("名簿.csv")}) {
        SCOPED_TRACE(path.toStdString());
        FileImportSettings settings;
        settings.File = path;
        {
            IniFile ini(settingsFile);
            SaveFileImportSettings(ini, settings);
            ASSERT_TRUE(ini.UpdateFile());
        }
        EXPECT_EQ(LoadFileImportSettings(IniFile(settingsFile)).File, path);
    }
    // The plain path is stored as its ANSI bytes, read raw from the FILE IMPORT section.
    EXPECT_EQ(IniFile(settingsFile).ReadString("FILE IMPORT", "File", {}),
              toAnsi(folder.filePath("名簿.csv")));
}
