/*
 * Loads and saves the text export's settings and makes the export window's decisions and messages.
 * These cover whether the chosen entries may be exported, the text and icon of each refusal, and
 * the confirmation, completion, loss and limit reports. It also adds a default file extension and
 * formats the column label. LoadSettings and SaveSettings use the same keys in FileExportSection,
 * so saved settings load back as they were. The column layout is read and written by
 * TExportLayout's own Load and Save.
 */
#include "exchange/fileexport/file_export_rules.h"

#include "common/app/app_message_box.h"
#include "common/text/stored_path.h"
#include "platform/ini_file.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

// The hyphenation boxes' keys, in THyphenBox order.
constexpr std::array<std::string_view, HyphenBoxCount> HyphenBoxKeys{
    "EditTel", "EditFax", "EditPos", "EditPortable1", "EditPortable2"};

} // namespace

TFileExportSettings TFileExportRules::LoadSettings(const IniFile& Ini) {
    TFileExportSettings settings;
    settings.Layout.Load(Ini);
    settings.DataSelect = Ini.ReadInteger(FileExportSection, "DataSelect", 0);
    settings.BeginPos = Ini.ReadInteger(FileExportSection, "BeginPos", 0);
    settings.EndPos = Ini.ReadInteger(FileExportSection, "EndPos", 0);
    // Only a stored 1 loads as Plain; any other value loads as Encrypted, including the default 0
    // of a missing key.
    settings.Type = Ini.ReadInteger(FileExportSection, "Type", 0) == 1 ? TOutputType::Plain
                                                                       : TOutputType::Encrypted;
    TExportOptions& options = settings.Options;
    // With no settings, the header and hyphen editing are on, double quotes are off, and every
    // hyphenation box is on.
    options.OutHeader = Ini.ReadBool(FileExportSection, "OutHeader", true);
    options.BindDblQuote = Ini.ReadBool(FileExportSection, "BindDblQuote", false);
    options.EditHyphen = Ini.ReadBool(FileExportSection, "EditHyphen", true);
    // Index i ties each key to its HyphenBoxes slot, because both follow THyphenBox order.
    for (std::size_t i = 0; i < HyphenBoxKeys.size(); ++i)
        options.HyphenBoxes[i] = Ini.ReadBool(FileExportSection, HyphenBoxKeys[i], true);
    settings.FileEncrypt =
        PathFromStoredText(Ini.ReadLineString(FileExportSection, "FileEncrypt", AnsiString()));
    settings.FileNormal =
        PathFromStoredText(Ini.ReadLineString(FileExportSection, "FileNormal", AnsiString()));
    return settings;
}

// Writes the same keys that LoadSettings reads, with paths converted by the StoredPathText
// counterpart of PathFromStoredText.
void TFileExportRules::SaveSettings(IniFile& Ini, const TFileExportSettings& Settings) {
    Settings.Layout.Save(Ini);
    Ini.WriteInteger(FileExportSection, "DataSelect", Settings.DataSelect);
    Ini.WriteInteger(FileExportSection, "BeginPos", Settings.BeginPos);
    Ini.WriteInteger(FileExportSection, "EndPos", Settings.EndPos);
    Ini.WriteInteger(FileExportSection, "Type", static_cast<int>(Settings.Type));
    const TExportOptions& options = Settings.Options;
    Ini.WriteBool(FileExportSection, "OutHeader", options.OutHeader);
    Ini.WriteBool(FileExportSection, "BindDblQuote", options.BindDblQuote);
    Ini.WriteBool(FileExportSection, "EditHyphen", options.EditHyphen);
    for (std::size_t i = 0; i < HyphenBoxKeys.size(); ++i)
        Ini.WriteBool(FileExportSection, HyphenBoxKeys[i], options.HyphenBoxes[i]);
    Ini.WriteString(FileExportSection, "FileEncrypt", StoredPathText(Settings.FileEncrypt));
    Ini.WriteString(FileExportSection, "FileNormal", StoredPathText(Settings.FileNormal));
}

// An empty list is refused first. Without a protected item, the type and the mode do not matter. A
// protected item needs admin mode only when an admin password is set, and then it needs the
// Encrypted type. For example, a protected item with a password set and admin mode on gives
// EncryptionRequired for Plain and None for Encrypted. With no admin password, admin mode is not
// needed.
TExportRefusal TFileExportRules::CheckEntries(const std::vector<TExportEntry>& Entries,
                                              TOutputType Type, bool AdminPasswordSet,
                                              bool AdminMode) {
    if (Entries.empty())
        return TExportRefusal::NoEntries;
    const bool anyProtected = std::any_of(Entries.begin(), Entries.end(), [](const auto& entry) {
        return IsProtectedExportItem(entry.Item);
    });
    if (!anyProtected)
        return TExportRefusal::None;
    if (AdminPasswordSet && !AdminMode)
        return TExportRefusal::AdminModeRequired;
    return Type == TOutputType::Plain ? TExportRefusal::EncryptionRequired : TExportRefusal::None;
}

QString TFileExportRules::RefusalText(TExportRefusal Refusal) {
    switch (Refusal) {
    case TExportRefusal::NoEntries:
        return QStringLiteral("出力する項目をセットしてください  ");
    case TExportRefusal::AdminModeRequired:
        return QStringLiteral("管理者モードでなければマイナンバー項目や  \r\n"
                              "保護メモ項目などを出力できません  ");
    case TExportRefusal::EncryptionRequired:
        return QStringLiteral("マイナンバー項目や保護メモ項目などを出力する場合  \r\n"
                              "出力タイプを「暗号化出力」にする必要があります  ");
    case TExportRefusal::None:
        break;
    }
    return {};
}

// Only the admin-mode refusal gets the exclamation icon. All other values, None included, get
// information.
unsigned TFileExportRules::RefusalFlags(TExportRefusal Refusal) {
    return Refusal == TExportRefusal::AdminModeRequired ? MessageBoxFlags::Exclamation
                                                        : MessageBoxFlags::Information;
}

QString TFileExportRules::ConfirmText() {
    return QStringLiteral("アドレス帳のデータをファイルに出力します  \r\nよろしいですか？  ");
}

// CompletionText(120, 118) reports 対象件数 : 120 件 and 出力件数 : 118 件 on separate lines.
QString TFileExportRules::CompletionText(int TargetCount, int Written) {
    return QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : ") +
           QString::number(TargetCount) + QStringLiteral(" 件  \r\n出力件数 : ") +
           QString::number(Written) + QStringLiteral(" 件  ");
}

// Item numbers are turned into names through Names. When Records is more than the record numbers
// listed, a trailing "…" shows that some records are not listed. For example, Records 12 with ten
// numbers shows those ten and then "…".
QString TFileExportRules::LossText(const TExportLosses& Losses, const TExportItemNames& Names) {
    QStringList items;
    for (const int item : Losses.Items)
        items << Names.at(static_cast<std::size_t>(item));
    QStringList recNos;
    for (const std::int32_t recNo : Losses.RecNos)
        recNos << QString::number(recNo);
    if (static_cast<std::size_t>(Losses.Records) > Losses.RecNos.size())
        recNos << QStringLiteral("…");
    return QStringLiteral("次のデータにはシフトJIS（Shift-JIS）で表せない文字があったため  \r\n"
                          "その文字を「?」にして出力しました  \r\n\r\n件数 : ") +
           QString::number(Losses.Records) + QStringLiteral(" 件  \r\n項目 : ") +
           items.join(QStringLiteral("、")) + QStringLiteral("  \r\nレコード番号 : ") +
           recNos.join(QStringLiteral("、")) + QStringLiteral("  ");
}

// The limit shown comes from MaxExportEntries, so the message follows that constant.
QString TFileExportRules::LimitText() {
    return QStringLiteral("セットできる最大項目数は") + QString::number(MaxExportEntries) +
           QStringLiteral("項目です  ");
}

// A name that already has any extension is kept as given. Otherwise filter index 2 adds ".csv" and
// every other index adds ".txt". For example, "out" with index 2 gives "out.csv", while "out.dat"
// stays unchanged.
QString TFileExportRules::WithTextExtension(const QString& Name, int FilterIndex) {
    if (!QFileInfo(Name).suffix().isEmpty())
        return Name;
    return Name + (FilterIndex == 2 ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

// Column 0 shows blank. Other columns are right-aligned to width 3, so 7 shows as "  7" and 81 as
// " 81".
QString TFileExportRules::ColumnText(const TExportEntry& Entry) {
    return Entry.Column == 0 ? QString() : QStringLiteral("%1").arg(Entry.Column, 3);
}
