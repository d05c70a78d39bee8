#pragma once

#include "exchange/fileexport/export_layout.h"
#include "exchange/fileexport/export_writer.h"

#include <QString>

class IniFile;

// What the text export window decides, without its widgets: its settings, the checks before an
// export and the texts it shows.

enum class TOutputType { Encrypted = 0, Plain = 1 };

// Section [FILE EXPORT] of the settings file, but the window position.
struct TFileExportSettings {
    TExportLayout Layout;
    int DataSelect = 0;
    int BeginPos = 0;
    int EndPos = 0;
    TOutputType Type = TOutputType::Encrypted;
    TExportOptions Options;
    QString FileEncrypt;
    QString FileNormal;
};

// Why an export is refused before anything is asked or written.
enum class TExportRefusal { None, NoEntries, AdminModeRequired, EncryptionRequired };

class TFileExportRules {
public:
    static TFileExportSettings LoadSettings(const IniFile& Ini);
    // Writes every key but Left and Top; the caller writes the file out.
    static void SaveSettings(IniFile& Ini, const TFileExportSettings& Settings);

    // The checks of the export button in their order: an empty output list; then the first
    // protected item decides: with an administrator password set and administrator mode off it
    // cannot be exported at all, otherwise only encrypted.
    static TExportRefusal CheckEntries(const std::vector<TExportEntry>& Entries, TOutputType Type,
                                       bool AdminPasswordSet, bool AdminMode);
    static QString RefusalText(TExportRefusal Refusal);
    static unsigned RefusalFlags(TExportRefusal Refusal);

    static QString ConfirmText();
    static QString CompletionText(int TargetCount, int Written);
    // What the export could not write whole (shown after the completion, with the warning
    // icon): how many records, which items by their names, and the first record numbers.
    static QString LossText(const TExportLosses& Losses, const TExportItemNames& Names);
    static QString TargetText(int TargetCount) { return QString::number(TargetCount) + " 件"; }
    static QString LimitText();
    static bool ExportEnabled(int TargetCount, int EntryCount) {
        return TargetCount > 0 && EntryCount > 0;
    }

    // The plain file's extension: a name without one gets ".csv" with the second filter and
    // ".txt" with the others.
    static QString WithTextExtension(const QString& Name, int FilterIndex);
    // What the output grid shows for an entry: the column number right-aligned in three
    // characters, or nothing for a joined entry.
    static QString ColumnText(const TExportEntry& Entry);
};
