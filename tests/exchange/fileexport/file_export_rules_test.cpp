/*
 * Tests the pure rules behind file export. `CheckEntries` decides whether a layout may be exported
 * given the output type, whether an administrator password exists, and administrator mode.
 * `RefusalFlags` picks the message box style for each refusal. `LoadSettings` and `SaveSettings`
 * map the export settings to the "FILE EXPORT" section of an ini file, with defaults for missing
 * or bad values. The remaining helpers build message text, column labels and default file
 * extensions.
 */
#include "exchange/fileexport/file_export_rules.h"

#include "common/app/app_message_box.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FileExportRules, ProtectedItemsAreRefusedByModeAndOutputType) {
    // Each entry is a pair whose second value is an item number. Items 17 and 73 are the protected
    // ones here.
    const std::vector<TExportEntry> plain{{1, 23}, {2, 3}};
    const std::vector<TExportEntry> withMyNumber{{1, 23}, {2, 17}};
    const std::vector<TExportEntry> withNote{{1, 73}};
    struct Case {
        const char* what;
        std::vector<TExportEntry> entries;
        TOutputType type;
        bool password, adminMode;
        TExportRefusal want;
    };
    // `NoEntries` wins over everything. With a password set and administrator mode off, a
    // protected item is refused even in encrypted output. In administrator mode, or with no
    // password, only plain output of a protected item is refused.
    const Case cases[] = {
        {"empty", {}, TOutputType::Plain, false, false, TExportRefusal::NoEntries},
        {"plain items", plain, TOutputType::Plain, true, false, TExportRefusal::None},
        {"protected, plain output", withMyNumber, TOutputType::Plain, false, false,
         TExportRefusal::EncryptionRequired},
        {"protected, encrypted", withMyNumber, TOutputType::Encrypted, false, false,
         TExportRefusal::None},
        {"protected, password, no admin mode, even encrypted", withMyNumber, TOutputType::Encrypted,
         true, false, TExportRefusal::AdminModeRequired},
        {"protected, password, no admin mode, plain", withNote, TOutputType::Plain, true, false,
         TExportRefusal::AdminModeRequired},
        {"protected, admin mode, plain", withNote, TOutputType::Plain, true, true,
         TExportRefusal::EncryptionRequired},
        {"protected, admin mode, encrypted", withNote, TOutputType::Encrypted, true, true,
         TExportRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TFileExportRules::CheckEntries(c.entries, c.type, c.password, c.adminMode),
                  c.want);
    }
    // Missing administrator mode warns with an exclamation box, while needing encryption is only
    // an information box.
    EXPECT_EQ(TFileExportRules::RefusalFlags(TExportRefusal::AdminModeRequired),
              MessageBoxFlags::Exclamation);
    EXPECT_EQ(TFileExportRules::RefusalFlags(TExportRefusal::EncryptionRequired),
              MessageBoxFlags::Information);
}

TEST(FileExportRules, SettingsHaveTheirDefaultsAndRoundTrip) {
    const QString path = QDir::home().filePath("Zelmot215.ini");
    IniFile ini(path);
    // A file with no "FILE EXPORT" section yields the defaults: an empty layout, encrypted output,
    // a header, no quoting, hyphen editing on and all five hyphen boxes ticked.
    TFileExportSettings read = TFileExportRules::LoadSettings(ini);
    EXPECT_EQ(read.Layout.Count(), 0);
    EXPECT_EQ(read.Type, TOutputType::Encrypted);
    EXPECT_TRUE(read.Options.OutHeader);
    EXPECT_FALSE(read.Options.BindDblQuote);
    EXPECT_TRUE(read.Options.EditHyphen);
    EXPECT_EQ(read.Options.HyphenBoxes, (std::array<bool, 5>{true, true, true, true, true}));

    TFileExportSettings settings;
    settings.Layout.SetItem(23, 0);
    settings.Layout.JoinItem(25, 0);
    settings.DataSelect = 1;
    settings.BeginPos = 3;
    settings.EndPos = 9;
    settings.Type = TOutputType::Plain;
    // Every option is flipped from its default, so the round trip cannot pass by reading defaults
    // back.
    settings.Options = {false, true, false, {true, false, true, false, true}};
    settings.FileNormal = "/tmp/名簿.csv";
    settings.FileEncrypt = "/tmp/名簿.exe";
    TFileExportRules::SaveSettings(ini, settings);
    read = TFileExportRules::LoadSettings(IniFile(path));
    EXPECT_EQ(read.Layout.Entries(), settings.Layout.Entries());
    EXPECT_EQ(read.DataSelect, 1);
    EXPECT_EQ(read.BeginPos, 3);
    EXPECT_EQ(read.EndPos, 9);
    EXPECT_EQ(read.Type, TOutputType::Plain);
    EXPECT_EQ(read.Options.OutHeader, false);
    EXPECT_EQ(read.Options.BindDblQuote, true);
    EXPECT_EQ(read.Options.EditHyphen, false);
    EXPECT_EQ(read.Options.HyphenBoxes, settings.Options.HyphenBoxes);
    EXPECT_EQ(read.FileNormal, settings.FileNormal);
    EXPECT_EQ(read.FileEncrypt, settings.FileEncrypt);

    // A stored type outside the known values falls back to encrypted output, the same as a missing
    // one.
    ini.WriteInteger("FILE EXPORT", "Type", 5);
    EXPECT_EQ(TFileExportRules::LoadSettings(ini).Type, TOutputType::Encrypted);
}

TEST(FileExportRules, AFileNameWithALineBreakReadsAsOneLineAndCanBeSavedAgain) {
    const QString path = QDir::home().filePath("broken.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each value holds a lone carriage return inside the name; the ini reader turns it into a
    // space.
    file.write("[FILE EXPORT]\r\nFileNormal=/tmp/a\rb.csv\r\nFileEncrypt=/tmp/\rc.exe\r\n");
    file.close();
    IniFile ini(path);
    const TFileExportSettings read = TFileExportRules::LoadSettings(ini);
    EXPECT_EQ(read.FileNormal, "/tmp/a b.csv");
    EXPECT_EQ(read.FileEncrypt, "/tmp/ c.exe");
    // Saving the names read back must not throw, even though they came from a damaged file.
    EXPECT_NO_THROW(TFileExportRules::SaveSettings(ini, read));
}

TEST(FileExportRules, TextsAndNames) {
    EXPECT_EQ(
        TFileExportRules::CompletionText(12, 10),
        "テキストファイルの出力が完了しました  \r\n\r\n対象件数 : 12 件  \r\n出力件数 : 10 件  ");
    EXPECT_EQ(TFileExportRules::LimitText(), "セットできる最大項目数は150項目です  ");
    // A non-zero column is right-aligned in three characters. Column 0 gives empty text, which is
    // how joined entries appear in the window.
    EXPECT_EQ(TFileExportRules::ColumnText({7, 3}), "  7");
    EXPECT_EQ(TFileExportRules::ColumnText({0, 3}), "");
    // With no extension in the name, filter index 2 adds ".csv" and other indexes add ".txt". An
    // extension already present is kept.
    EXPECT_EQ(TFileExportRules::WithTextExtension("/d/a", 1), "/d/a.txt");
    EXPECT_EQ(TFileExportRules::WithTextExtension("/d/a", 2), "/d/a.csv");
    EXPECT_EQ(TFileExportRules::WithTextExtension("/d/a", 3), "/d/a.txt");
    EXPECT_EQ(TFileExportRules::WithTextExtension("/d/a.dat", 2), "/d/a.dat");
    // Both counts must be non-zero for export to be enabled.
    EXPECT_FALSE(TFileExportRules::ExportEnabled(0, 3));
    EXPECT_FALSE(TFileExportRules::ExportEnabled(3, 0));
    EXPECT_TRUE(TFileExportRules::ExportEnabled(1, 1));
}
