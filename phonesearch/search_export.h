#pragma once

#include "base/ansi_string.h"
#include "common/controls/item_order.h"
#include "phonesearch/export_line_format.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The comma-separated export of phone-book hits: the items a line can hold, their order and
// selection as the search window keeps them, and the line built from a hit. No widgets.

struct ExportItemDefinition {
    const char* Caption;
    // The value comes from the hit's full listing, which costs one library call per hit.
    bool NeedsDetail;
};

namespace ExportItemId {
enum : std::int32_t {
    Tel = 0,
    MainNumber = 1,
    Fax = 2,
    PostalCode = 3,
    AddressKana = 4,
    Prefecture = 5,
    Address1 = 6,
    Address2 = 7,
    CityCode = 8,
    CompanyKana = 9,
    Company = 10,
    NameKana = 11,
    Name = 12,
    PersonOrCompany = 13,
    FirstListed = 14,
};
} // namespace ExportItemId

// The fixed item table; an item's id is its row.
inline constexpr std::array<ExportItemDefinition, 15> ExportItemTable = {{
    {"電話番号", false},
    {"代表電話", false},
    {"FAX番号", false},
    {"郵便番号", true},
    {"住所カナ", true},
    {"都道府県", false},
    {"住所１", true},
    {"住所２", true},
    {"市町村コード", true},
    {"会社名カナ", true},
    {"会社名", true},
    {"名前カナ", true},
    {"名前", true},
    {"個人会社区分", true},
    {"初期掲載年月", false},
}};
inline constexpr int ExportItemCount = static_cast<int>(ExportItemTable.size());

// The item list from the window's two settings: ExportItemIndex (the ids in output order) and
// ExportItemExport (the output flags). A list that is not 15 numbers gives the table order,
// every item written; flags that are not 15 parts tick every item.
std::vector<TExportItemEntry> LoadExportItems(const AnsiString& indexKey,
                                              const AnsiString& exportKey);
// The two settings of a list: the ids joined by ",", the flags as "0"/"1" joined by ",".
AnsiString ExportItemIndexText(const std::vector<TExportItemEntry>& items);
AnsiString ExportItemExportText(const std::vector<TExportItemEntry>& items);

// Between the window's list and the move rules of the item dialog.
ItemOrder ToItemOrder(const std::vector<TExportItemEntry>& items);
std::vector<TExportItemEntry> FromItemOrder(const ItemOrder& order);

// A value as a field of a line: one holding a comma, a quote or a line break is put in quotes,
// its quotes doubled, so that it stays one field; every other value is written as it is.
AnsiString QuoteExportValue(const AnsiString& value);

// A postal code of 5 or 7 characters gets "-" after the third; other lengths stay.
AnsiString FormatExportPostalCode(const AnsiString& code);

// "YYYY年MM月" from a first-listed field "YYYYMM"; empty for a field without its month.
AnsiString FormatExportListedMonth(const AnsiString& listed);

// The line format of both exports: the window's selected rows and the worker's export job.
class SearchExportFormat : public ExportLineFormat {
public:
    AnsiString BuildHeaderLine(const std::vector<TExportItemEntry>& items) const override;
    AnsiString BuildExportRow(const TAreaSearchItem& hit,
                              const std::vector<TExportItemEntry>& items,
                              const DetailFetch& fetchDetail) const override;
};

// The texts of the export.
namespace SearchExportTexts {
// The question before an export of all hits.
QString ConfirmExportAll();
// The question before an export of `count` selected rows.
QString ConfirmExportSelected(int count);
// A remembered path whose folder is there: keep it or choose another?
QString AskChangeTarget(const QString& path);
// The chosen file exists: overwrite (Yes), append (No) or stop (Cancel)?
QString AskOverwrite();
QString Done(std::int32_t rows);
QString Failed(std::int32_t result);
// The file of an export could not be written whole (a full disc, a folder in its place): the
// earlier file stays as it was.
QString NotWritable(const QString& fileName);
inline const QString FolderNotCreated = QStringLiteral("フォルダーが作成できませんでした  ");
inline const QString SaveFilter = QStringLiteral(
    "テキストファイル (*.txt)|*.txt|CSVファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
inline const QString DefaultFileName = QStringLiteral("検索結果");
} // namespace SearchExportTexts

// The name chosen in the save dialog: trimmed, and without an extension given ".csv" for the
// second filter and ".txt" for the others.
QString ChosenExportFileName(const QString& chosen, int filterIndex);
