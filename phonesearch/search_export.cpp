/*
 * Turns the window's two export settings into an item list and back, converts that list for the
 * item dialog, and builds each comma-separated line of an export. A row's values are first filled
 * into an array indexed by item-table row, from the hit's full listing when a written item needs
 * it and from the hit alone otherwise. joinWritten then walks the list in output order, skips
 * unticked items and reads each value by the entry's clamped Index. The header line uses the same
 * walk with the captions.
 */
#include "phonesearch/search_export.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"
#include "phonesearch/search_jobs.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace {

using Values = std::array<AnsiString, ExportItemTable.size()>;

// The record's fixed-width char arrays need not end in NUL, so strnlen stops at N: a 16-byte field
// full of text gives all 16 bytes, then trimmed.
template <std::size_t N> AnsiString field(const char (&bytes)[N]) {
    return AnsiString::fromBytes(bytes, strnlen(bytes, N)).trimmed();
}

// Always gives at least one part: "" gives one empty part, "1,,2" gives three with an empty
// middle, and a trailing comma gives an empty last part. When no comma is left, substr takes the
// rest of the text.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string_view::npos)
            return parts;
        from = comma + 1;
    }
}

// The whole text must be a number: "3x", " 3" and "" give nullopt, as does a value beyond the
// range of int32.
std::optional<std::int32_t> numberOf(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Every table item in table order, each ticked for output.
std::vector<TExportItemEntry> tableOrder() {
    std::vector<TExportItemEntry> items;
    for (std::int32_t id = 0; id < ExportItemCount; ++id)
        items.push_back({id, id, 1});
    return items;
}

AnsiString ansi(const char* utf8) {
    return toAnsi(QString::fromUtf8(utf8));
}

// The three number items of a division: normal, fax-shared and main numbers are telephone
// numbers; fax and fax-shared numbers are fax numbers; a main number is marked "代表".
void putNumber(Values& values, const AnsiString& number, std::int32_t division) {
    // A division of 0 or any other value outside 1 to 3 fills only Tel; division 2 puts the same
    // number in both Tel and Fax.
    values[ExportItemId::Tel] = division == 1 ? AnsiString() : number;
    values[ExportItemId::Fax] = division == 1 || division == 2 ? number : AnsiString();
    values[ExportItemId::MainNumber] = division == 3 ? ansi("代表") : AnsiString();
}

// A hit cannot tell a person from a company, so its display name fills both Company and Name; of
// its address only the prefecture is kept, and every detail-only item stays empty.
Values valuesOfHit(const TAreaSearchItem& hit) {
    Values values;
    putNumber(values, HitNumber(hit), hit.Division);
    AnsiString prefecture;
    AnsiString rest;
    SplitPrefecture(field(hit.Address), prefecture, rest);
    values[ExportItemId::Prefecture] = prefecture;
    values[ExportItemId::Company] = field(hit.DisplayName);
    values[ExportItemId::Name] = field(hit.DisplayName);
    values[ExportItemId::FirstListed] = FormatExportListedMonth(field(hit.Listed));
    return values;
}

Values valuesOfDetail(const TListingDetail& detail) {
    Values values;
    putNumber(values, field(detail.Number), detail.Division);
    values[ExportItemId::PostalCode] = FormatExportPostalCode(field(detail.PostalCode));
    values[ExportItemId::AddressKana] = field(detail.PrefectureKana) + field(detail.CityKana) +
                                        field(detail.TownKana) + field(detail.AzaKana) +
                                        field(detail.Reserved1);
    values[ExportItemId::Prefecture] = field(detail.PrefectureName);
    values[ExportItemId::Address1] = field(detail.CityName);
    values[ExportItemId::Address2] =
        field(detail.TownName) + field(detail.AzaName) + field(detail.AddressText);
    // The city code is the first five characters of the address code.
    values[ExportItemId::CityCode] = field(detail.AddressCode).mid(0, 5);
    // Kind 99 marks an individual: reading and name go to the Name columns, otherwise to the
    // Company columns, and the other pair stays empty.
    const bool individual = detail.Kind == 99;
    const AnsiString reading = field(detail.Reading);
    const AnsiString name = field(detail.Name);
    values[individual ? ExportItemId::NameKana : ExportItemId::CompanyKana] = reading;
    values[individual ? ExportItemId::Name : ExportItemId::Company] = name;
    values[ExportItemId::PersonOrCompany] = ansi(individual ? "個人" : "会社");
    values[ExportItemId::FirstListed] = FormatExportListedMonth(field(detail.Listed));
    return values;
}

std::size_t tableRowOf(const TExportItemEntry& item) {
    // Keeps a stray Index from reading past the table: Index 20 reads row 14 and Index -3 reads
    // row 0.
    return std::size_t(std::clamp(item.Index, 0, ExportItemCount - 1));
}

const ExportItemDefinition& definitionOf(const TExportItemEntry& item) {
    return ExportItemTable[tableRowOf(item)];
}

// The texts of the written items, in output order, joined by ",".
template <typename TextOf>
AnsiString joinWritten(const std::vector<TExportItemEntry>& items, const TextOf& textOf) {
    // With no ticked item the line is empty, and the export job skips an empty row rather than
    // writing a blank line.
    AnsiString line;
    bool first = true;
    for (const TExportItemEntry& item : items) {
        if (item.Output == 0)
            continue;
        if (!first)
            line.append(",");
        line += textOf(item);
        first = false;
    }
    return line;
}

} // namespace

std::vector<TExportItemEntry> LoadExportItems(const AnsiString& indexKey,
                                              const AnsiString& exportKey) {
    const std::vector<std::string_view> ids = splitAtCommas(indexKey.view());
    // Exactly one id per table item is needed; an empty setting splits into one empty part and so
    // also gives the table order.
    if (ids.size() != ExportItemTable.size())
        return tableOrder();
    std::vector<TExportItemEntry> items;
    for (std::string_view part : ids) {
        const std::optional<std::int32_t> id = numberOf(part);
        // A list that is not all numbers is no list: the window opens with the table order.
        if (!id)
            return tableOrder();
        // An id outside the table is kept as the entry's Id, so it is written back unchanged, but
        // its Index becomes 0, so it shows the telephone number's caption and value. Repeated ids
        // are kept as they are.
        const bool known = *id >= 0 && *id < ExportItemCount;
        items.push_back({*id, known ? *id : 0, 1});
    }
    const std::vector<std::string_view> flags = splitAtCommas(exportKey.view());
    // With a flag count that does not match, every item stays ticked; only the exact text "1"
    // ticks, so "2" or " 1" unticks.
    if (flags.size() == items.size()) {
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].Output = flags[i] == "1" ? 1 : 0;
    }
    return items;
}

AnsiString ExportItemIndexText(const std::vector<TExportItemEntry>& items) {
    std::string text;
    for (const TExportItemEntry& item : items)
        text += (text.empty() ? "" : ",") + std::to_string(item.Id);
    return AnsiString::fromAscii(text);
}

AnsiString ExportItemExportText(const std::vector<TExportItemEntry>& items) {
    std::string text;
    for (const TExportItemEntry& item : items)
        text += std::string(text.empty() ? "" : ",") + (item.Output != 0 ? "1" : "0");
    return AnsiString::fromAscii(text);
}

ItemOrder ToItemOrder(const std::vector<TExportItemEntry>& items) {
    std::vector<OrderedItem> ordered;
    for (const TExportItemEntry& item : items)
        ordered.push_back({item.Id, item.Index, item.Output != 0});
    return ItemOrder(std::move(ordered));
}

std::vector<TExportItemEntry> FromItemOrder(const ItemOrder& order) {
    std::vector<TExportItemEntry> items;
    for (const OrderedItem& item : order.items())
        items.push_back({item.Id, item.TableIndex, item.Checked ? 1 : 0});
    return items;
}

// Example: a"b,c is written as "a""b,c", while a value with spaces but none of these characters is
// left as it is.
AnsiString QuoteExportValue(const AnsiString& value) {
    // Neither a comma, a quote nor a line break is ever the second byte of a double-byte
    // character, so looking at single bytes is safe in CP932.
    if (value.view().find_first_of(",\"\r\n") == std::string_view::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value.view()) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return AnsiString::fromBytes(std::move(quoted));
}

AnsiString FormatExportPostalCode(const AnsiString& code) {
    // "1234567" gives "123-4567" and "12345" gives "123-45"; a 6-character code stays as it is.
    if (code.size() != 5 && code.size() != 7)
        return code;
    return code.mid(0, 3) + AnsiString::fromAscii("-") + code.mid(3);
}

AnsiString FormatExportListedMonth(const AnsiString& listed) {
    // A listing without its month shows nothing, as the result list does, rather than "年月".
    if (listed.size() < 6)
        return {};
    // "201705" gives "2017年05月"; only the first six characters are used, so a longer field loses
    // its tail.
    return listed.mid(0, 4) + ansi("年") + listed.mid(4, 2) + ansi("月");
}

AnsiString SearchExportFormat::BuildHeaderLine(const std::vector<TExportItemEntry>& items) const {
    return joinWritten(
        items, [](const TExportItemEntry& item) { return ansi(definitionOf(item).Caption); });
}

AnsiString SearchExportFormat::BuildExportRow(const TAreaSearchItem& hit,
                                              const std::vector<TExportItemEntry>& items,
                                              const DetailFetch& fetchDetail) const {
    // The listing is fetched only when a ticked item needs it, which spares one library call per
    // hit for exports of hit-only items.
    const bool needsDetail = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item.Output != 0 && definitionOf(item).NeedsDetail;
    });
    // A hit whose listing cannot be fetched is written with what the hit itself holds.
    std::optional<Values> values;
    if (needsDetail && fetchDetail) {
        TListingDetail detail{};
        // A failing fetch, or no fetch function at all, leaves values empty and falls back to the
        // hit's own values.
        if (fetchDetail(HitNumber(hit), hit.SubNumber, detail) == QuarniSuccess)
            values = valuesOfDetail(detail);
    }
    if (!values)
        values = valuesOfHit(hit);
    return joinWritten(items, [&values](const TExportItemEntry& item) {
        // Each value is read by the entry's table row, so the output order follows the list while
        // the values stay in table order.
        return QuoteExportValue((*values)[tableRowOf(item)]);
    });
}

namespace SearchExportTexts {

QString ConfirmExportAll() {
    return QStringLiteral("検索条件に該当するデータを  \r\nCSV形式でテキストファイルに出力します  "
                          "\r\nよろしいですか？  ");
}

QString ConfirmExportSelected(int count) {
    return QString::number(count) +
           QStringLiteral(" 件のデータを  \r\nCSV形式でテキストファイルに出力します  "
                          "\r\nよろしいですか？  ");
}

QString AskChangeTarget(const QString& path) {
    return path + QStringLiteral("  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  ");
}

QString AskOverwrite() {
    return QStringLiteral("既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n"
                          "追加するなら「いいえ」  \r\n中止するなら「キャンセル」  \r\n"
                          "を選択してください  ");
}

QString Done(std::int32_t rows) {
    return QString::number(rows) + QStringLiteral(" 件のデータを出力しました  ");
}

QString Failed(std::int32_t result) {
    return QStringLiteral("ファイル出力エラー  \r\nRC = ") + QString::number(result) +
           QStringLiteral("  ");
}

QString NotWritable(const QString& fileName) {
    return QStringLiteral("ファイル \"%1\" に書き込めません。").arg(fileName);
}

} // namespace SearchExportTexts

// A name that already has a suffix keeps it, so "list.dat" stays; "list" becomes "list.csv" for
// filter 2 and "list.txt" for any other filter, and an empty name stays empty.
QString ChosenExportFileName(const QString& chosen, int filterIndex) {
    const QString name = chosen.trimmed();
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + (filterIndex == 2 ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}
