/*
 * Turns stored address-record values into the texts the record editor shows and back, and holds
 * the editor's rules that need no window. Listing values pass through the local listingText
 * reader, which cuts each fixed-width byte field at its first NUL and trims it before the text is
 * widened. The copy-item settings travel as two comma texts: ReadCopyItems parses them, and
 * CopyItemIndexText and CopyItemCopyText write them back in the same order. CopyText builds one
 * clipboard line from values indexed by table row, in the order an order array gives. FormMapping
 * builds the control-to-field table that the form fills, reads and compares by, while the link,
 * web and mail checks decide what may be handed to the desktop.
 */
#include "shell/recordeditor/data_inquiry_rules.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/controls/number_entry.h"
#include "common/data/address_fields.h"
#include "common/data/table_definitions.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"

#include "quarni17.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>

namespace {

// A listing text: its bytes up to the first NUL within the width, trimmed.
AnsiString listingText(const char* field, std::size_t width) {
    // memchr looks only within the width, so a field filled to its end with no NUL is read whole
    // and never past its end.
    const void* nul = std::memchr(field, 0, width);
    // Example: a width of 14 with a NUL at offset 10 gives length 10, and with no NUL it gives 14.
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width;
    // Trimming comes after the cut, so blank padding before the NUL is dropped as well.
    return AnsiString::fromBytes(field, length).trimmed();
}

// The width comes from the array's declared size, so a caller cannot pass a width that disagrees
// with the field.
template <std::size_t N> AnsiString listingText(const char (&field)[N]) {
    return listingText(field, N);
}

// Controls numbered from 1 that show fields `first`.. of an array of `count` fields.
template <class Field, std::size_t N>
void addNumbered(std::vector<FieldMapping<TAddressRecord>>& rows, const QString& prefix,
                 FieldConversion conversion, std::array<Field, N> TAddressRecord::*member,
                 std::size_t first, std::size_t count, int firstNumber) {
    // Each control number is firstNumber plus the offset, and each field index is first plus the
    // offset: with first 5, count 3 and firstNumber 6, the controls prefix6..prefix8 map to fields
    // 5..7.
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(textFieldAt(prefix + QString::number(firstNumber + static_cast<int>(i)),
                                   conversion, member, first + i));
}

// Programs and scripts the desktop would run rather than show.
bool isRunnableFile(const QFileInfo& info) {
    // Matched against QFileInfo::suffix, the text after the last dot, ignoring case, so "a.tar.SH"
    // is checked as "SH".
    static const QStringList runnableSuffixes = {
        "desktop", "sh",  "bash", "csh",      "zsh", "py",  "pl",  "rb",  "php",
        "js",      "jar", "exe",  "com",      "bat", "cmd", "vbs", "ps1", "msi",
        "scr",     "pif", "lnk",  "appimage", "run", "bin", "deb", "rpm"};
    // A file with execute permission is refused whatever its name.
    if (info.isExecutable() || runnableSuffixes.contains(info.suffix(), Qt::CaseInsensitive))
        return true;
    QFile file(info.absoluteFilePath());
    // Only the first two bytes are read, so a file starting with "#!" counts as a script even
    // without an execute bit or a listed suffix; a file that cannot be opened gets false here.
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

} // namespace

// The first four bytes become the year and the next two the month, each widened: "201504" gives "
// 2015年04月".
QString TDataInquiryRules::PubDateText(const AnsiString& yearMonth) {
    // Blank means empty after trimming, so a field holding only spaces shows nothing.
    if (yearMonth.trimmed().empty())
        return {};
    return " " + toWide(yearMonth.mid(0, 4)) + "年" + toWide(yearMonth.mid(4, 2)) + "月";
}

QString TDataInquiryRules::FoundAddress(const QString& prefecture, const QString& city,
                                        const QString& town, const QString& rest) {
    // The 40 cut happens before the town is added and the 140 cut before rest, so rest is never
    // cut. Example: a 45-character prefecture and city keep 40; adding a 120-character town gives
    // 160, which is cut to 140, and then rest follows whole.
    return ((prefecture + city).left(40) + town).left(140) + rest;
}

QString TDataInquiryRules::PostalCodeText(const AnsiString& code) {
    // Only 5 or 7 bytes are split; any other length, empty included, is shown unsplit.
    if (code.size() != 5 && code.size() != 7)
        return toWide(code);
    // Example: "1234567" gives "123-4567" and "12345" gives "123-45".
    return toWide(code.mid(0, 3)) + "-" + toWide(code.mid(3, 4));
}

QString TDataInquiryRules::StampText(double dateTime) {
    // Zero marks a time that was never set, and it shows as empty.
    if (dateTime == 0)
        return {};
    // The leading blank is part of the result; ApplyBatchChange drops it with mid(1).
    return " " + qDateTimeFromDateTime(dateTime).toString("yyyy/MM/dd HH:mm:ss");
}

QString TDataInquiryRules::MemoText(const AnsiStringList& lines) {
    QString text;
    for (const AnsiString& line : lines)
        text += toWide(line) + '\n';
    return text;
}

AnsiStringList TDataInquiryRules::MemoLines(const QString& text) {
    AnsiStringList lines;
    // An empty text gives an empty list, not one empty line, because splitting an empty QString
    // yields a single empty string.
    if (text.isEmpty())
        return lines;
    // Example: "a\nb\n" splits into a, b and "", and the trailing empty piece is dropped to leave
    // two lines; "a\n\n" keeps a and one empty line.
    QStringList texts = text.split('\n');
    // A final line break ends the last line; it starts no empty one.
    if (texts.size() > 1 && texts.last().isEmpty())
        texts.removeLast();
    for (const QString& line : texts)
        lines.push_back(toAnsi(line));
    return lines;
}

QString TDataInquiryRules::NoteWithFinalLineBreak(const QString& text) {
    // A text of only blanks or line breaks is left as it is, so an empty note gains no lone line
    // break; a text already ending in LF gains nothing.
    if (text.trimmed().isEmpty() || text.endsWith('\n'))
        return text;
    return text + '\n';
}

QString TDataInquiryRules::ProtectNoteText(const AnsiString& stored) {
    // ReplaceLineBreaks gets LF here and CR LF in StoredProtectNote, so the two calls are each
    // other's reverse.
    return ReplaceLineBreaks(toWide(stored), QStringLiteral("\n"));
}

AnsiString TDataInquiryRules::StoredProtectNote(const QString& text) {
    // Breaks become CR LF before the byte cut, so each break counts two bytes toward
    // ProtectNoteBytes, and TruncateMbcs cuts the CP932 bytes.
    AnsiString stored =
        TruncateMbcs(toAnsi(ReplaceLineBreaks(text, QStringLiteral("\r\n"))), ProtectNoteBytes);
    // A cut between CR and LF would leave half a line break behind.
    if (!stored.empty() && stored.bytes().back() == '\r')
        stored = stored.truncated(stored.size() - 1);
    return stored;
}

ListingValues TDataInquiryRules::ValuesFromListing(const TListingDetail& detail) {
    ListingValues values;
    // Division decides where the one number goes: 1 fills Fax only, 2 fills both Tel and Fax, 3
    // fills Tel and marks it the main number, and any other value fills Tel only.
    const QString number = toWide(listingText(detail.Number, 14));
    if (detail.Division != 1)
        values.Tel = number;
    if (detail.Division == 1 || detail.Division == 2)
        values.Fax = number;
    values.MainNumber = detail.Division == 3;
    values.PubDate = PubDateText(listingText(detail.Listed));
    values.Pos = PostalCodeText(listingText(detail.PostalCode));
    values.Tdfkn = toWide(listingText(detail.PrefectureName));
    values.Adrs1 = toWide(listingText(detail.CityName));
    // Town, aza and address text are each trimmed and then joined with no separator between them.
    values.Adrs2 = toWide(listingText(detail.TownName) + listingText(detail.AzaName) +
                          listingText(detail.AddressText));
    // The reading of a long aza name runs on into the bytes after its field.
    values.AdrsKana = toWide(listingText(detail.PrefectureKana) + listingText(detail.CityKana) +
                             listingText(detail.TownKana) + listingText(detail.AzaKana) +
                             listingText(detail.Reserved1));
    const AnsiString addressCode = listingText(detail.AddressCode);
    // The first five bytes of the address code become the JIS code and the next six the Kajo code.
    values.JisCode = toWide(addressCode.mid(0, 5));
    values.KajoCode = toWide(addressCode.mid(5, 6));
    // Multiplied by 1000 in 64 bits, divided by 256 and rounded half away from zero: 256 gives
    // 1000, 1 gives 3.90625, which rounds to 4, and -1 gives -4.
    values.Latitude = static_cast<std::int32_t>(
        RoundHalfAway(static_cast<long double>(std::int64_t{detail.Latitude} * 1000) / 256));
    values.Longitude = static_cast<std::int32_t>(
        RoundHalfAway(static_cast<long double>(std::int64_t{detail.Longitude} * 1000) / 256));
    // Only Kind 99 fills the private name fields; every other kind fills the company fields.
    values.Individual = detail.Kind == 99;
    const QString name = toWide(listingText(detail.Name));
    const QString reading = toWide(listingText(detail.Reading));
    if (values.Individual) {
        values.NameKanji = name;
        values.NameKana = reading;
    } else {
        // Only a company name goes through ExpandCompanyTypes; a private name and both readings
        // are copied as read.
        values.CorpKanji = ExpandCompanyTypes(name);
        values.CorpKana = reading;
    }
    return values;
}

TCopyItemOrder TDataInquiryRules::DefaultCopyItems() {
    TCopyItemOrder order;
    // Entry i gets id i and table row i, and every entry is copied, so the default order is the
    // table's own order.
    for (int i = 0; i < CopyItemCount; ++i)
        order[i] = {i, i, true};
    return order;
}

TCopyItemOrder TDataInquiryRules::ReadCopyItems(const AnsiString& index, const AnsiString& copy) {
    const QStringList ids = toWide(index).split(',');
    // A text with any other number of elements, an empty text included, gives the default order
    // rather than a partly read one.
    if (ids.size() != CopyItemCount)
        return DefaultCopyItems();
    TCopyItemOrder order;
    for (int i = 0; i < CopyItemCount; ++i) {
        // An element that is no whole number counts as 0, as the number reader gives it.
        const int id = ids[i].trimmed().toInt();
        int tableIndex = 0;
        // An id found in no CopyItems row keeps table row 0; the loop does not stop at a match, so
        // the last matching row wins.
        for (const CopyItem& item : CopyItems)
            if (item.Id == id)
                tableIndex = static_cast<int>(&item - CopyItems.data());
        // Every entry starts out copied, and the flags below change that only when their count is
        // right.
        order[i] = {id, tableIndex, true};
    }
    const QStringList flags = toWide(copy).split(',');
    // A flags text of the wrong length leaves every item copied. Within a text of the right length
    // only exactly "1" means copied, so " 1" counts as not copied.
    if (flags.size() == CopyItemCount)
        for (int i = 0; i < CopyItemCount; ++i)
            order[i].Copy = flags[i] == "1";
    return order;
}

AnsiString TDataInquiryRules::CopyItemIndexText(const TCopyItemOrder& order) {
    QStringList ids;
    for (const TCopyItemEntry& entry : order)
        ids << QString::number(entry.Id);
    // The ids are written in order with no blanks, the form ReadCopyItems splits back.
    return toAnsi(ids.join(','));
}

AnsiString TDataInquiryRules::CopyItemCopyText(const TCopyItemOrder& order) {
    QStringList flags;
    for (const TCopyItemEntry& entry : order)
        flags << (entry.Copy ? "1" : "0");
    return toAnsi(flags.join(','));
}

MyNumberStatus TDataInquiryRules::MyNumberStatusOf(const QString& text) {
    const qsizetype length = text.size();
    // status stays -1 for any length other than 0, 12 or 13, and such lengths never reach the
    // validator.
    int status = -1;
    if (length == 0)
        status = PersonalNumberCheck::Valid;
    else if (length == 12)
        status = ValidateIndividualNumber(toAnsi(text), PersonalNumberKind::IndividualNumber);
    else if (length == 13)
        status = ValidateIndividualNumber(toAnsi(text), PersonalNumberKind::CorporateNumber);
    MyNumberStatus result;
    result.Faulty = status != PersonalNumberCheck::Valid;
    // An image appears only for a valid number, so a faulty number of the right length gets none.
    if (!result.Faulty && length == 12)
        result.Image = "MYNUMBERPRIV";
    else if (!result.Faulty && length == 13)
        result.Image = "MYNUMBERCORP";
    // Example: 11 characters give a faulty status, no image and "11桁".
    if (length > 0)
        result.CountText = QString::number(length) + "桁";
    return result;
}

LinkKind TDataInquiryRules::ClassifyLink(const QString& link) {
    // In StrictMode invalid characters make the URL invalid instead of being corrected, so isValid
    // refuses them.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A web address also needs a non-empty host, so "http:foo" is not one.
    if ((scheme == "http" || scheme == "https") && url.isValid() && !url.host().isEmpty())
        return LinkKind::WebAddress;
    // Anything else is taken as a path: it must be absolute, must name an existing regular file
    // and must not be runnable by isRunnableFile.
    const QFileInfo info(link);
    if (!info.isAbsolute() || !info.isFile() || isRunnableFile(info))
        return LinkKind::Refused;
    return LinkKind::Document;
}

QString TDataInquiryRules::RefusedLinkMessage() {
    return "このリンクは開けません  \r\n"
           "開けるのはWebページ（http、https）と、プログラムではないファイルだけです  ";
}

bool TDataInquiryRules::CustomCodeCharactersValid(const QString& code) {
    // The bytes are checked after CP932 conversion, so any double-byte or half-width kana
    // character fails on a byte outside the allowed ASCII ranges.
    const AnsiString bytes = toAnsi(code.trimmed());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = bytes.byteAt(i);
        const bool allowed = c == ' ' || c == '-' || c == '/' || (c >= '0' && c <= '9') ||
                             (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!allowed)
            return false;
    }
    return true;
}

QString TDataInquiryRules::PhoneRefusal(int field, const QString& typed,
                                        const TAddressRecord* stored) {
    static constexpr std::array<AdrsField, 4> fields = {AdrsField::Tel, AdrsField::Fax,
                                                        AdrsField::Portable1, AdrsField::Portable2};
    static constexpr std::array members = {&TAddressRecord::Tel, &TAddressRecord::Fax,
                                           &TAddressRecord::Portable1, &TAddressRecord::Portable2};
    static const std::array<const char*, 4> names = {"電話番号", "FAX番号", "携帯番号", "携帯番号"};
    // field picks the same slot in all three tables, and at() throws for any value outside 0..3.
    const auto at = static_cast<std::size_t>(field);
    // A number shown as it is stored is saved as it was: earlier editors saved any digits the
    // field holds, and such a record must still take edits of its other fields.
    if (stored && typed.trimmed() == toWide((stored->*members.at(at)).text()))
        return {};
    // The digit limit comes from the size of the stored field, so the message judges the typed
    // number against what the record can hold.
    const std::size_t digits = AdrsFieldSize(fields.at(at));
    return PhoneNumberMessage(names.at(at), typed, digits);
}

QString TDataInquiryRules::SaveQuestion(bool shownRecord) {
    // shownRecord only chooses the opening line; the yes, no and cancel lines that follow are the
    // same in both cases.
    return QString(shownRecord ? "照会中のデータが変更されています  "
                               : "入力途中のデータがあります  ") +
           "\r\n\r\nアドレス帳に保存する場合は「はい」  \r\n破棄する場合は「いいえ」  \r\n"
           "中止する場合は「キャンセル」  \r\n\r\nを押してください  ";
}

QString TDataInquiryRules::CopiedUnkeptMessage(const QString& lines) {
    // One trailing CR LF is taken off lines so the message does not end with an empty line.
    return "クリップボードにコピーしました  \r\n\r\n次の項目の文字はシフトJISにないため、→の右の"
           "文字に置き換えてコピーしました  \r\n\r\n" +
           (lines.endsWith("\r\n") ? lines.chopped(2) : lines);
}

QString TDataInquiryRules::ProtectNoteFullMessage() {
    return "貼り付けた文字のうち、保護フリーメモに入りきらない部分は取り込みませんでした  \r\n"
           "保護フリーメモに入るのは半角1000文字（全角500文字）までです  \r\n"
           "（改行は半角2文字分です）  ";
}

QString TDataInquiryRules::CustomCodeCharactersMessage() {
    return "顧客コードは、以下の半角文字で入力してください  \r\n　　英数字  \r\n　　スペース  \r\n"
           "　　ハイフン（ - ）  \r\n　　スラッシュ（ / ）  ";
}

QString TDataInquiryRules::CustomCodeInUseMessage() {
    return "入力した顧客コードは既に使われています  \r\n別のコードに変更してください  ";
}

QString TDataInquiryRules::LimitMessage() {
    return "最大登録件数10万件に達しました  \r\nこれ以上登録できません  ";
}

QString TDataInquiryRules::SameNumberQuestion(int field) {
    static const std::array<const char*, 4> names = {"電話番号", "FAX番号", "携帯番号１",
                                                     "携帯番号２"};
    // Unlike PhoneRefusal, this names the two mobile numbers apart.
    return QString("既に同一の") + names.at(field) +
           "のデータが登録されています  \r\n登録しますか？  ";
}

QString TDataInquiryRules::RecordGoneMessage() {
    return "変更データを参照できませんでした  ";
}

QString TDataInquiryRules::NoBookMessage() {
    return "アドレス帳が開かれていないため保存できません  ";
}

QString TDataInquiryRules::NoBookDiscardQuestion() {
    return NoBookMessage() + "\r\n入力内容を破棄しますか？  ";
}

QString TDataInquiryRules::DeleteQuestion() {
    return "このデータを削除します  \r\nよろしいですか？  ";
}

QString TDataInquiryRules::DeleteFailedMessage() {
    return "このデータを削除できませんでした  ";
}

AnsiString TDataInquiryRules::CopyText(const std::array<AnsiString, CopyItemCount>& values,
                                       const TCopyItemOrder& order, bool lastReturn) {
    // The text is built from raw bytes, so quoting works on the stored CP932 form.
    std::string text;
    for (const TCopyItemEntry& entry : order) {
        if (!entry.Copy)
            continue;
        // Values are indexed by the entry's table row, not by its id.
        const std::string& value = values.at(entry.TableIndex).bytes();
        // Example: a,b becomes "a,b" and say "hi" becomes "say ""hi"""; a value with no comma,
        // quote, CR or LF is written as it is.
        if (value.find_first_of(",\"\r\n") == std::string::npos) {
            text += value;
        } else {
            text += '"';
            for (char c : value)
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += ',';
    }
    // Each copied value is followed by a comma and the last one is removed here. With nothing
    // ticked the text stays empty, and only the line break is added when asked for.
    if (!text.empty())
        text.pop_back();
    if (lastReturn)
        text += "\r\n";
    return AnsiString::fromBytes(std::move(text));
}

bool TDataInquiryRules::IsProtectedCopyItem(int id) {
    return id == 2 || id == 17 || (id >= 39 && id <= 43) || (id >= 56 && id <= 66);
}

AnsiString TDataInquiryRules::MaskedValue(const AnsiString& value) {
    // One asterisk per CP932 byte, so a double-byte character shows as two and the byte length is
    // kept.
    return AnsiString::fromBytes(std::string(value.size(), '*'));
}

std::optional<QUrl> TDataInquiryRules::WebPageUrl(const QString& typed) {
    QString text = typed.trimmed();
    if (!text.startsWith("http://") && !text.startsWith("https://"))
        text = "http://" + text;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // The URL is refused when strict parsing finds it invalid or it has no host; the scheme is
    // compared as parsed, without lowering its case.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    return url;
}

std::optional<QUrl> TDataInquiryRules::MailUrl(const QString& typed) {
    QString address = typed.trimmed();
    // Only a lowercase "mailto:" is removed, and seven is its length.
    if (address.startsWith("mailto:"))
        address = address.mid(7);
    // The address is refused when it is empty, lacks an @, holds ? or &, or contains any
    // whitespace, angle bracket or double quote.
    if (address.isEmpty() || address.contains('?') || address.contains('&') ||
        !address.contains('@') || address.contains(QRegularExpression("[\\s<>\"]")))
        return std::nullopt;
    QUrl url;
    // The URL is built with setScheme and setPath rather than parsed, so the address becomes the
    // path of a mailto URL.
    url.setScheme("mailto");
    url.setPath(address);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString TDataInquiryRules::CapturedUrl(const QString& clipboardText) {
    const QString text = clipboardText.trimmed();
    // Any text starting with "http" and holding no line break is taken and cut to 261 characters;
    // anything else gives an empty string.
    return text.startsWith("http") && !text.contains('\n') ? text.left(261) : QString();
}

QString TDataInquiryRules::RefusedAddressMessage() {
    return "このアドレスは開けません  \r\n"
           "開けるのはWebページ（http、https）と、宛先だけのメールアドレスです  ";
}

QString TDataInquiryRules::MailFailedMessage(int result) {
    // The result code appears in the message as a decimal number.
    return QString("メールソフトが起動できませんでした  \r\nResult = %1  ").arg(result);
}

std::vector<FieldMapping<TAddressRecord>> TDataInquiryRules::FormMapping() {
    using C = FieldConversion;
    using R = TAddressRecord;
    // Each row pairs a control's object name with a conversion and a record member. The conversion
    // also decides which rows StoredTexts collects: Text, Protected and, when asked, Wide. The
    // main-number check maps to TelDiv 3, and unticking it writes 0 whatever value TelDiv held.
    std::vector<FieldMapping<R>> rows = {
        textField("edtCustomCode", C::Text, &R::CustomCode),
        textField("edtTel", C::Digits, &R::Tel),
        flagField<R>(
            "chkMainNumber", [](const R& record) { return record.TelDiv == 3; },
            [](R& record, bool main) { record.TelDiv = main ? 3 : 0; }),
        textField("edtFax", C::Digits, &R::Fax),
        textField("edtPubDate", C::Digits, &R::PubDate, PubDateText),
        textField("edtPortable1", C::Digits, &R::Portable1),
        textField("edtPortable2", C::Digits, &R::Portable2),
        textField("edtPos", C::Digits, &R::Pos, PostalCodeText),
        textField("edtTdfkn", C::Text, &R::Tdfkn),
        textField("edtAdrs1", C::Text, &R::Adrs1),
        textField("edtAdrs2", C::Text, &R::Adrs2),
        textField("edtAdrs3", C::Text, &R::Adrs3),
        textField("edtAdrsKana", C::Text, &R::AdrsKana),
        textField("edtJisCode", C::Text, &R::JisCode),
        textField("lblKajoCode", C::Text, &R::KajoCode),
        textField("edtMyNumber", C::Protected, &R::MyNumber),
        textField("nmedtCorpKanji", C::Text, &R::CorpKanji),
        textField("edtCorpKana", C::Text, &R::CorpKana),
        textField("cbxDptmnt", C::Text, &R::Dptmnt),
        textField("cbxPost", C::Text, &R::Post),
        textField("edtEmployeeNo", C::Text, &R::EmployeeNo),
        textField("nmedtNameKanji", C::Wide, &R::NameKanji),
        textField("nmedtNameKana", C::Text, &R::NameKana),
        textField("cbxHonor", C::Text, &R::Honor),
        flagField("chkIgnoreName", &R::IgnoreName),
        textField("edtURL", C::Text, &R::URL),
        textField("edtEMail1", C::Text, &R::EMail1),
        textField("edtEMail2", C::Text, &R::EMail2),
        flagField("sbtnJointPrintM", &R::JointPrint),
    };
    // The five joint names, honorifics and My Numbers are numbered 1..5 over fields 0..4.
    addNumbered(rows, "nmedtJoint", C::Wide, &R::Joint, 0, 5, 1);
    addNumbered(rows, "cbxJointHonor", C::Text, &R::JointHonor, 0, 5, 1);
    addNumbered(rows, "edtJointMyNumber", C::Protected, &R::JointMyNumber, 0, 5, 1);
    // The joint print flags use flagFieldAt, one per field, numbered from 1.
    for (std::size_t i = 0; i < 5; ++i)
        rows.push_back(flagFieldAt("sbtnJointPrint" + QString::number(i + 1), &R::JointPrints, i));
    // Keywords 0..4 are the edits edtKeyword1..5 and keywords 5..7 the combos cbxKeyword6..8, so
    // both groups share the Keyword array.
    addNumbered(rows, "edtKeyword", C::Text, &R::Keyword, 0, 5, 1);
    addNumbered(rows, "cbxKeyword", C::Text, &R::Keyword, 5, 3, 6);
    // Ten protected memo edits cover fields 0..9 and go last in the table.
    addNumbered(rows, "edtProtectMemo", C::Protected, &R::ProtectMemo, 0, 10, 1);
    return rows;
}
