/*
 * Turns address-table records into the export's CSV lines. ExportItemValue looks up the item's
 * kind in ExportItems() and formats the item's field, reading it through TExportFields, which
 * looks each field up once and reuses it. TExportWriter::WriteRecords writes a header of item
 * names when OutHeader is on. It then moves one cursor to each record number, fills one TCsvValue
 * per entry and appends the line to a block that is written to the device in pieces of about 64
 * KiB, noting in losses_ every line that lost characters in code page 932. WriteTextFileSafely
 * runs such a writer through replaceFileWhole and reports failures as EExportWriteError.
 */
#include "exchange/fileexport/export_writer.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "base/file_replace.h"
#include "common/app/output_file_choice.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record_mapper.h"
#include "common/text/text_helpers.h"
#include "exchange/csv/csv_format.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QIODevice>
#include <algorithm>
#include <string>

namespace {

// Lines are gathered and written in blocks of about this size.
constexpr std::size_t WriteBlockBytes = 1 << 16;
// The protected note holds at most this many bytes.
constexpr std::size_t ProtectNoteBytes = 1000;
// An item of kind MainNumber shows 代表 only when its field holds exactly this value; every other
// value gives an empty cell.
constexpr std::int32_t MainNumberTelDiv = 3;
// JointOwner values 1 to this pick an entry of AdrsJointFields; 0 picks the main kanji name.
constexpr int JointCount = 5;

// Code page 932 and Unicode agree on the bytes below 0x80, so numbers, codes and addresses of
// the web are taken as they are, without the codec (most values of a line are such).
QString wideText(const AnsiString& text) {
    // An empty text passes this test and gives an empty string through fromLatin1.
    const bool ascii = std::all_of(text.bytes().begin(), text.bytes().end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                 : toWide(text);
}

// The field's stored text as it is, untrimmed; callers trim or decode it as their kind needs.
AnsiString storedText(TExportFields& fields, AdrsField field) {
    return fields.field(field).asString();
}

QString trimmedText(TExportFields& fields, AdrsField field) {
    return wideText(storedText(fields, field).trimmed());
}

// No record may span two lines of the file, whatever breaks the stored memo holds.
QString memoText(const AnsiString& stored) {
    return ReplaceLineBreaks(toWide(stored), QStringLiteral("\t"));
}

// All three must hold: the EditHyphen master switch, an item that has a box at all, and that box
// ticked. THyphenBox::None is never looked up in the array.
bool boxTicked(const TExportOptions& options, THyphenBox box) {
    return options.EditHyphen && box != THyphenBox::None &&
           options.HyphenBoxes[static_cast<std::size_t>(box)];
}

// An empty number, an unticked box or a context without a Hyphenate function gives the trimmed
// stored number. Only a non-empty number reaches Hyphenate, and its result also goes through
// wideText.
QString phoneValue(TExportFields& fields, const TExportItem& item, const TExportContext& context,
                   const TExportOptions& options) {
    const AnsiString number = storedText(fields, item.Field).trimmed();
    if (!boxTicked(options, item.Box) || !context.Hyphenate || number.empty())
        return wideText(number);
    return wideText(context.Hyphenate(number));
}

// Inserts "/" after the fourth character, e.g. "123456" gives "1234/56". A shorter text still gets
// the slash: "1234" gives "1234/".
QString publishedMonth(const QString& text) {
    return text.isEmpty() ? text : text.left(4) + u'/' + text.mid(4, 2);
}

// Only texts of 5 or 7 characters get a hyphen after the third: "1234567" gives "123-4567" and
// "12345" gives "123-45". Other lengths, or an unticked box, pass unchanged.
QString postalCode(const QString& code, bool hyphenate) {
    if (!hyphenate || (code.size() != 5 && code.size() != 7))
        return code;
    return code.left(3) + u'-' + code.mid(3);
}

// Any std::exception from decrypting becomes EExportDecryptError carrying the record's RecNo.
// WriteTextFileSafely lets that exception through, so the whole export stops.
QString decrypted(TExportFields& fields, AdrsField field, const TExportContext& context) {
    try {
        return toWide(DecryptText(storedText(fields, field), context.FieldKey));
    } catch (const std::exception&) {
        throw EExportDecryptError(fields.field(AdrsField::RecNo).asInteger());
    }
}

// Decodes the stored wide-text form first and trims the decoded text.
QString wideName(TExportFields& fields, AdrsField field) {
    try {
        return DecodeWideText(storedText(fields, field)).trimmed();
    } catch (const EConvertError&) {
        // A damaged wide-text form is shown as the stored text, as every reader of names does.
        return toWide(storedText(fields, field).trimmed());
    }
}

// 0 names the record's own kanji name, and 1 to 5 name AdrsJointFields[owner - 1], so 2 gives its
// second entry. Any other value gives an empty cell.
QString jointOwnerName(TExportFields& fields) {
    const std::int32_t owner = fields.field(AdrsField::JointOwner).asInteger();
    if (owner == 0)
        return wideName(fields, AdrsField::NameKanji);
    if (owner >= 1 && owner <= JointCount)
        return wideName(fields, AdrsJointFields[static_cast<std::size_t>(owner - 1)]);
    return {};
}

// Only 0, 1 and 2 have a caption; any other stored value gives an empty cell.
QString printTarget(std::int32_t target) {
    switch (target) {
    case 0:
        return QStringLiteral("指定なし");
    case 1:
        return QStringLiteral("印刷対象");
    case 2:
        return QStringLiteral("印刷除外");
    default:
        return {};
    }
}

// The first sender in context.Senders with this RecNo wins. Numbers below 1, and numbers in no
// entry, give an empty cell.
QString senderTitle(std::int32_t sender, const TExportContext& context) {
    if (sender < 1)
        return {};
    for (const TExportSender& entry : context.Senders)
        if (entry.RecNo == sender)
            return entry.Title;
    return {};
}

// Group 0 and numbers outside the array give an empty cell; index 0 of GroupNames is never read.
QString groupName(std::int32_t group, const TExportContext& context) {
    if (group < 1 || group >= GroupCount)
        return {};
    return toWide(context.GroupNames[static_cast<std::size_t>(group)]);
}

// Zero-padded year/month/day of the stored date-time value; the time of day is dropped.
QString dateText(double value) {
    const DateTimeParts parts = decodeDateTime(value);
    return QString::asprintf("%04d/%02d/%02d", parts.year, parts.month, parts.day);
}

QString timeText(double value) {
    const DateTimeParts parts = decodeDateTime(value);
    return QString::asprintf("%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
}

// Every character that code page 932 cannot hold is written as "?", and no character it holds
// is written with that byte (a trail byte never is 0x3F), so more of them in the bytes than in
// the text means characters were lost.
bool losesCharacters(const QString& text, std::string_view written) {
    return static_cast<qsizetype>(std::count(written.begin(), written.end(), '?')) >
           text.count(u'?');
}

} // namespace

// The message names the record whose protected value failed; RecNo() hands the same number to
// callers.
EExportDecryptError::EExportDecryptError(std::int32_t RecNo)
    : Exception(QStringLiteral("レコード番号 %1 の保護項目を復号できませんでした  \r\n"
                               "出力を中止しました  ")
                    .arg(RecNo)),
      recNo_(RecNo) {}

EExportWriteError::EExportWriteError(const QString& FileName)
    : Exception(UnwrittenFileMessage(FileName, QStringLiteral("出力を中止しました  "))) {}

// Holds the cursor by reference, so the cursor must outlive this object.
TExportFields::TExportFields(TableCursor& Cursor) : cursor_(Cursor) {}

// The field is looked up with adrsField the first time it is asked for. Every later call on this
// object returns the kept TableField without a new lookup.
TableField TExportFields::field(AdrsField Field) {
    std::optional<TableField>& slot = fields_[static_cast<std::size_t>(Field)];
    if (!slot)
        slot = adrsField(cursor_, Field);
    return *slot;
}

// Builds a fresh TExportFields, so nothing looked up here is kept for the next call.
QString ExportItemValue(TableCursor& Cursor, int Item, const TExportContext& Context,
                        const TExportOptions& Options) {
    TExportFields fields(Cursor);
    return ExportItemValue(fields, Item, Context, Options);
}

QString ExportItemValue(TExportFields& Fields, int Item, const TExportContext& Context,
                        const TExportOptions& Options) {
    // An item number outside the item table gives an empty value instead of reading past
    // ExportItems().
    if (Item < 0 || Item >= ExportItemCount)
        return {};
    const TExportItem& item = ExportItems()[static_cast<std::size_t>(Item)];
    // These lambdas read the field only for the kinds that use them. Kinds that read text never
    // fetch it as a number.
    const auto integer = [&] { return Fields.field(item.Field).asInteger(); };
    const auto flag = [&] { return Fields.field(item.Field).asBoolean(); };
    switch (item.Kind) {
    case TExportValueKind::RecNo:
        return QString::number(integer());
    case TExportValueKind::GroupName:
        return groupName(integer(), Context);
    case TExportValueKind::Trimmed:
        return trimmedText(Fields, item.Field);
    case TExportValueKind::Phone:
        return phoneValue(Fields, item, Context, Options);
    case TExportValueKind::MainNumber:
        return integer() == MainNumberTelDiv ? QStringLiteral("代表") : QString();
    case TExportValueKind::PublishedMonth:
        return publishedMonth(trimmedText(Fields, item.Field));
    case TExportValueKind::PostalCode:
        return postalCode(trimmedText(Fields, item.Field), boxTicked(Options, item.Box));
    case TExportValueKind::PersonOrCompany:
        return flag() ? QStringLiteral("個人") : QStringLiteral("会社");
    case TExportValueKind::Protected:
        return decrypted(Fields, item.Field, Context);
    case TExportValueKind::WideName:
        return wideName(Fields, item.Field);
    case TExportValueKind::IgnoreName:
        return flag() ? QStringLiteral("印刷しない") : QStringLiteral("印刷する");
    case TExportValueKind::JointOwner:
        return jointOwnerName(Fields);
    case TExportValueKind::PrintFlag:
        return flag() ? QStringLiteral("印刷") : QString();
    case TExportValueKind::PrintTarget:
        return printTarget(integer());
    case TExportValueKind::SenderTitle:
        return senderTitle(integer(), Context);
    case TExportValueKind::Memo:
        return memoText(storedText(Fields, item.Field));
    case TExportValueKind::ProtectNote:
        // The cut is made on the stored bytes, before decoding and before line breaks become tabs.
        return memoText(storedText(Fields, item.Field).truncated(ProtectNoteBytes));
    case TExportValueKind::ColorHex:
        // Shows the integer's bit pattern as eight hex digits: 255 gives "000000FF" and -1 gives
        // "FFFFFFFF".
        return QString::asprintf("%08X", static_cast<std::uint32_t>(integer()));
    case TExportValueKind::Date:
        return dateText(Fields.field(item.Field).asDateTime());
    case TExportValueKind::Time:
        return timeText(Fields.field(item.Field).asDateTime());
    }
    // Reached only for a Kind value outside the cases above.
    return {};
}

// Entries, names, context and options are held by value; only the table is referenced.
TExportWriter::TExportWriter(Table& AdrsTable, std::vector<TExportEntry> Entries,
                             TExportItemNames Names, TExportContext Context, TExportOptions Options)
    : table_(AdrsTable), entries_(std::move(Entries)), names_(std::move(Names)),
      context_(std::move(Context)), options_(Options) {}

// Returns the number of records found and written; record numbers the cursor cannot find are not
// counted.
int TExportWriter::WriteRecords(QIODevice& Output, const std::vector<std::int32_t>& RecNos,
                                const std::function<void(int)>& Progress) {
    std::string block;
    const auto flush = [&] {
        if (Output.write(block.data(), static_cast<qint64>(block.size())) !=
            static_cast<qint64>(block.size()))
            throw EStreamError(QStringLiteral("Stream write error"));
        block.clear();
    };
    // StartsColumn is fixed once from the layout: entries with Column 0 are joined to the column
    // before them. Only Text changes per line.
    std::vector<TCsvValue> values(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        values[i].StartsColumn = entries_[i].Column != 0;

    if (options_.OutHeader) {
        // Header cells use the item's name, indexed by item number, in entry order.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            values[i].Text = names_[static_cast<std::size_t>(entries_[i].Item)];
        AppendCsvLine(block, BuildHeaderLine(values));
    }
    TableCursor cursor(table_);
    cursor.setIndexName("");
    TExportFields fields(cursor);
    // One read transaction for the whole export instead of one per record looked up; nothing
    // is written, so the batch ends without a change.
    const TableBatch reading(table_);
    int written = 0;
    for (const std::int32_t recNo : RecNos) {
        // A record number that is no longer in the table is skipped silently; neither Progress nor
        // losses see it.
        if (!cursor.findKey({TableValue(recNo)}))
            continue;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            values[i].Text = ExportItemValue(fields, entries_[i].Item, context_, options_);
        const QString line = BuildRecordLine(values, options_.BindDblQuote);
        // Marks where this line's bytes begin, so the loss check counts "?" only in the new line
        // and not in earlier lines of the block.
        const std::size_t lineStart = block.size();
        AppendCsvLine(block, line);
        if (losesCharacters(line, std::string_view(block).substr(lineStart)))
            noteLosses(values, recNo);
        // Written once the block reaches the limit, so a block can exceed WriteBlockBytes by up to
        // one line.
        if (block.size() >= WriteBlockBytes)
            flush();
        // Progress gets 1, 2, 3 and so on, counting only written records.
        ++written;
        if (Progress)
            Progress(written);
    }
    // Writes whatever remains after the last record, including a header-only block.
    flush();
    return written;
}

// Records counts every line that lost characters, and RecNos keeps only the first
// ExportLossRecNosKept of them. Each value is then converted on its own to find which items lost
// characters.
void TExportWriter::noteLosses(const std::vector<TCsvValue>& Values, std::int32_t RecNo) {
    ++losses_.Records;
    if (losses_.RecNos.size() < ExportLossRecNosKept)
        losses_.RecNos.push_back(RecNo);
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const QString& text = Values[i].Text;
        if (!losesCharacters(text, toAnsi(text).view()))
            continue;
        const int item = entries_[i].Item;
        // Items stays sorted and free of duplicates: an item is inserted at its lower_bound
        // position only when it is not already there.
        const auto at = std::lower_bound(losses_.Items.begin(), losses_.Items.end(), item);
        if (at == losses_.Items.end() || *at != item)
            losses_.Items.insert(at, item);
    }
}

// An EStreamError from a failed flush inside Write becomes EExportWriteError. Other exceptions,
// such as EExportDecryptError, pass through unchanged. The callback always answers true, so a
// false result comes from replaceFileWhole itself.
void WriteTextFileSafely(const QString& FileName, bool Append,
                         const std::function<void(QIODevice&)>& Write) {
    bool replaced = false;
    try {
        replaced = replaceFileWhole(FileName, Append, [&Write](QIODevice& file) {
            Write(file);
            return true;
        });
    } catch (const EStreamError&) {
        throw EExportWriteError(FileName);
    }
    if (!replaced)
        throw EExportWriteError(FileName);
}
