/*
 * Maps item numbers 0 to 62 of the table print to their captions, default widths and alignments,
 * and to the text each item takes from an address record. BuildListPrintItemTable turns the static
 * row table into the per-book item table, replacing the keyword and protected-memo names with the
 * book's captions, and ListPrintHeaderCaption reads that table for the row of item names.
 * ListPrintCellText is where a record becomes cell text: a switch for single fields, then index
 * ranges for the repeated joint, joint My Number, keyword and protected-memo fields. Protected
 * values are decrypted there with the context's field key.
 */
#include "exchange/listprint/list_print_items.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record.h"
#include "common/data/list_columns.h"

#include <string_view>

namespace {

// One static row per item, in item-number order, so the array index is the item number;
// BuildListPrintItemTable copies the four fields into TListPrintItemInfo's Name, Size, Align and
// Header.
struct ItemRow {
    std::string_view name;
    std::int32_t size;
    std::int32_t align;
    std::string_view header;
};

// Items 36-43 and 45-54 are named by the book's captions when the table is built.
constexpr std::array<ItemRow, ListPrintItemCount> ItemRows = {{
    {"＜空白＞", 2, 0, ""},
    {"＜通番＞", 4, 0, "No."},
    {"グループ", 12, 0, ""},
    {"顧客コード", 20, 0, "顧CD"},
    {"電話番号", 13, 0, "TEL"},
    {"代表電話", 4, 1, "代表"},
    {"FAX番号", 13, 0, "FAX"},
    {"初期掲載年月", 8, 0, "初期掲載"},
    {"携帯番号１", 13, 0, "携帯1"},
    {"携帯番号２", 13, 0, "携帯2"},
    {"郵便番号", 8, 0, "〒"},
    {"住所", 50, 0, ""},
    {"住所カナ", 30, 0, ""},
    {"市町村コード", 5, 0, "住CD"},
    {"個人会社区分", 4, 0, "個会"},
    {"マイナンバー", 13, 0, ""},
    {"会社名", 50, 0, ""},
    {"会社名カナ", 30, 0, ""},
    {"部署", 40, 0, ""},
    {"役職", 30, 0, ""},
    {"従業員番号", 15, 0, ""},
    {"名前", 14, 0, ""},
    {"名前カナ", 14, 0, ""},
    {"URL", 50, 0, "URL"},
    {"メールアドレス１", 30, 0, "E-Mail1"},
    {"メールアドレス２", 30, 0, "E-Mail2"},
    {"連名１", 8, 0, "連名1"},
    {"連名２", 8, 0, "連名2"},
    {"連名３", 8, 0, "連名3"},
    {"連名４", 8, 0, "連名4"},
    {"連名５", 8, 0, "連名5"},
    {"連名マイナンバー１", 13, 0, "連名ﾏｲﾅﾝﾊﾞｰ1"},
    {"連名マイナンバー２", 13, 0, "連名ﾏｲﾅﾝﾊﾞｰ2"},
    {"連名マイナンバー３", 13, 0, "連名ﾏｲﾅﾝﾊﾞｰ3"},
    {"連名マイナンバー４", 13, 0, "連名ﾏｲﾅﾝﾊﾞｰ4"},
    {"連名マイナンバー５", 13, 0, "連名ﾏｲﾅﾝﾊﾞｰ5"},
    {"キーワード１", 30, 0, ""},
    {"キーワード２", 30, 0, ""},
    {"キーワード３", 30, 0, ""},
    {"キーワード４", 30, 0, ""},
    {"キーワード５", 30, 0, ""},
    {"キーワード６", 30, 0, ""},
    {"キーワード７", 30, 0, ""},
    {"キーワード８", 30, 0, ""},
    {"備考", 60, 0, ""},
    {"保護メモ１", 30, 0, ""},
    {"保護メモ２", 30, 0, ""},
    {"保護メモ３", 30, 0, ""},
    {"保護メモ４", 30, 0, ""},
    {"保護メモ５", 30, 0, ""},
    {"保護メモ６", 30, 0, ""},
    {"保護メモ７", 30, 0, ""},
    {"保護メモ８", 30, 0, ""},
    {"保護メモ９", 30, 0, ""},
    {"保護メモ１０", 30, 0, ""},
    {"保護フリーメモ", 60, 0, ""},
    {"シンボル", 5, 1, "ｼﾝﾎﾞﾙ"},
    {"登録日時", 19, 0, ""},
    {"登録日付", 10, 0, ""},
    {"登録時刻", 8, 0, ""},
    {"更新日時", 19, 0, ""},
    {"更新日付", 10, 0, ""},
    {"更新時刻", 8, 0, ""},
}};

// Converts a table literal using the view's own length, since a string_view need not end in a
// null; an empty view gives an empty string.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Trims the stored bytes before widening, so blanks around the stored value never reach a cell.
QString trimmedWide(const AnsiString& text) {
    return toWide(text.trimmed());
}

// Names go through DecodeWideText rather than toWide, and are trimmed after decoding.
QString decodedName(const AnsiString& stored) {
    return DecodeWideText(stored).trimmed();
}

QString decrypted(const AnsiString& stored, const TListPrintCellContext& context) {
    // An empty stored value returns an empty cell without calling DecryptText, so a blank
    // protected field is never handed to the decryption.
    if (stored.empty())
        return {};
    return toWide(DecryptText(stored, context.FieldKey).trimmed());
}

// Memo lines stand on one line of the table, each line break as one blank.
QString joinedLines(const std::optional<AnsiStringList>& lines) {
    // A record without a note gives an empty cell, as does an empty list; lines A, B and C give "A
    // B C".
    if (!lines)
        return {};
    QString text;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += toWide((*lines)[i]);
    }
    return text;
}

QString withBlankForLineBreaks(const AnsiString& text) {
    // Only CRLF pairs become blanks: "a\r\nb" gives "a b", while a lone CR or LF is left in the
    // text.
    return toWide(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString pubDateText(const AnsiString& pubDate) {
    const AnsiString date = pubDate.trimmed();
    if (date.empty())
        return {};
    // The trimmed value is read as year then month: its first four characters, a slash, then the
    // next two.
    return toWide(date.mid(0, 4)) + QLatin1Char('/') + toWide(date.mid(4, 2));
}

// The trimmed parts are joined with no separator; with ignoreTdfkn the Tdfkn part is left out and
// the text starts at Adrs1.
QString addressText(const TAddressRecord& record, bool ignoreTdfkn) {
    QString text = ignoreTdfkn ? QString() : trimmedWide(record.Tdfkn.text());
    text += trimmedWide(record.Adrs1.text());
    text += trimmedWide(record.Adrs2.text());
    text += trimmedWide(record.Adrs3.text());
    return text;
}

QString groupText(const TAddressRecord& record, const TListPrintCellContext& context) {
    // No group-name array, or a Group outside 1 to GroupCount-1, gives an empty cell, so group 0
    // never shows a name; the same check keeps the index inside the array.
    if (!context.GroupNames || record.Group < 1 || record.Group >= GroupCount)
        return {};
    return trimmedWide((*context.GroupNames)[static_cast<std::size_t>(record.Group)]);
}

enum class DatePart { DateAndTime, Date, Time };

// Every part is zero-padded: hour 9, minute 5, second 0 gives 09:05:00, and a year below 1000 is
// padded to four digits.
QString dateTimeText(TDateTime value, DatePart part) {
    const DateTimeParts p = decodeDateTime(value);
    const QString date = QStringLiteral("%1/%2/%3")
                             .arg(p.year, 4, 10, QLatin1Char('0'))
                             .arg(p.month, 2, 10, QLatin1Char('0'))
                             .arg(p.day, 2, 10, QLatin1Char('0'));
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(p.hour, 2, 10, QLatin1Char('0'))
                             .arg(p.minute, 2, 10, QLatin1Char('0'))
                             .arg(p.second, 2, 10, QLatin1Char('0'));
    // DateAndTime breaks out of the switch and reaches the join below, which puts one blank
    // between date and time.
    switch (part) {
    case DatePart::Date:
        return date;
    case DatePart::Time:
        return time;
    case DatePart::DateAndTime:
        break;
    }
    return date + QLatin1Char(' ') + time;
}

} // namespace

// Rows are copied first; then only the Name of each keyword and protected-memo item is replaced,
// counting from FirstKeyword and FirstProtectMemo, while Size, Align and the empty Header stay as
// in ItemRows. Captions are widened untrimmed; ListPrintHeaderCaption trims them when drawing.
TListPrintItemTable
BuildListPrintItemTable(const std::array<AnsiString, KeywordCount>& keywordCaptions,
                        const std::array<AnsiString, ProtectMemoCount>& protectMemoCaptions) {
    TListPrintItemTable table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {utf8(ItemRows[i].name), ItemRows[i].size, ItemRows[i].align,
                    utf8(ItemRows[i].header)};
    for (std::size_t k = 0; k < keywordCaptions.size(); ++k)
        table[ListPrintItems::FirstKeyword + k].Name = toWide(keywordCaptions[k]);
    for (std::size_t k = 0; k < protectMemoCaptions.size(); ++k)
        table[ListPrintItems::FirstProtectMemo + k].Name = toWide(protectMemoCaptions[k]);
    return table;
}

bool IsListPrintItem(int itemNo) {
    // Accepts 0 through 62; the spacer, item 0, counts as an item.
    return itemNo >= 0 && itemNo < ListPrintItemCount;
}

bool IsProtectedListPrintItem(int itemNo) {
    // Item 15 and items 31 to 35 are the My Number fields, 45 to 54 the protected memos and 55 the
    // protected free memo, the same items ListPrintCellText decrypts or takes from ProtectNote.
    return itemNo == 15 || (itemNo >= 31 && itemNo <= 35) || (itemNo >= 45 && itemNo <= 55);
}

QString ListPrintHeaderCaption(const TListPrintItemTable& table, int itemNo) {
    if (!IsListPrintItem(itemNo) || itemNo == ListPrintItems::Spacer)
        return {};
    const TListPrintItemInfo& info = table[static_cast<std::size_t>(itemNo)];
    // A set header wins: item 3 draws its header rather than its name, while an item with an empty
    // header, such as 2, draws its trimmed name, which is how keyword and memo captions reach the
    // header row.
    return info.Header.isEmpty() ? info.Name.trimmed() : info.Header;
}

QString ListPrintCellText(int itemNo, const TAddressRecord& r,
                          const TListPrintCellContext& context) {
    // The switch covers the single fields; item 0, items 26 to 54 other than 44, and any unknown
    // number fall through to the ranges below or to the empty result.
    switch (itemNo) {
    case 1:
        // The running number comes from the context, which the caller sets per row, not from the
        // record.
        return QString::number(context.RunningNumber);
    case 2:
        return groupText(r, context);
    case 3:
        return trimmedWide(r.CustomCode.text());
    case 4:
        return trimmedWide(r.Tel.text());
    case 5:
        // Only TelDiv 3 shows the mark; every other value leaves the cell empty.
        return r.TelDiv == 3 ? QStringLiteral("○") : QString();
    case 6:
        return trimmedWide(r.Fax.text());
    case 7:
        return pubDateText(r.PubDate.text());
    case 8:
        return trimmedWide(r.Portable1.text());
    case 9:
        return trimmedWide(r.Portable2.text());
    case 10:
        return TListColumns::FormatPostalCode(trimmedWide(r.Pos.text()));
    case 11:
        return addressText(r, context.IgnoreTdfkn);
    case 12:
        return trimmedWide(r.AdrsKana.text());
    case 13:
        return trimmedWide(r.JisCode.text());
    case 14:
        return r.PrivCorp ? QStringLiteral("個人") : QStringLiteral("会社");
    case 15:
        return decrypted(r.MyNumber.text(), context);
    case 16:
        return trimmedWide(r.CorpKanji.text());
    case 17:
        return trimmedWide(r.CorpKana.text());
    case 18:
        return trimmedWide(r.Dptmnt.text());
    case 19:
        return trimmedWide(r.Post.text());
    case 20:
        return trimmedWide(r.EmployeeNo.text());
    case 21:
        return decodedName(r.NameKanji.text());
    case 22:
        return trimmedWide(r.NameKana.text());
    case 23:
        return trimmedWide(r.URL.text());
    case 24:
        return trimmedWide(r.EMail1.text());
    case 25:
        return trimmedWide(r.EMail2.text());
    case 44:
        return joinedLines(r.Note);
    case 55:
        return withBlankForLineBreaks(r.ProtectNote.text());
    case 56:
        return trimmedWide(r.SymbolMark.text());
    case 57:
        return dateTimeText(r.AddDateTime, DatePart::DateAndTime);
    case 58:
        return dateTimeText(r.AddDateTime, DatePart::Date);
    case 59:
        return dateTimeText(r.AddDateTime, DatePart::Time);
    case 60:
        return dateTimeText(r.UpdDateTime, DatePart::DateAndTime);
    case 61:
        return dateTimeText(r.UpdDateTime, DatePart::Date);
    case 62:
        return dateTimeText(r.UpdDateTime, DatePart::Time);
    default:
        break;
    }
    // Each range maps to an array index by subtracting its first item: item 28 reads Joint[2],
    // item 33 JointMyNumber[2], item 38 Keyword[2] and item 47 ProtectMemo[2].
    if (itemNo >= 26 && itemNo <= 30)
        return decodedName(r.Joint[static_cast<std::size_t>(itemNo - 26)].text());
    if (itemNo >= 31 && itemNo <= 35)
        return decrypted(r.JointMyNumber[static_cast<std::size_t>(itemNo - 31)].text(), context);
    if (itemNo >= 36 && itemNo <= 43)
        return trimmedWide(r.Keyword[static_cast<std::size_t>(itemNo - 36)].text());
    if (itemNo >= 45 && itemNo <= 54)
        return decrypted(r.ProtectMemo[static_cast<std::size_t>(itemNo - 45)].text(), context);
    // Item 0 and numbers outside 0 to 62 end here with an empty string.
    return {};
}
