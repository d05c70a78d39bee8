/*
 * Reads and writes the shipped Lyt.fmt and the user's CstmL.fmt, and resolves the paper a layout
 * points at. Both files share one shape: complemented magic, a header of int32 counts and a
 * sheet-table offset, the fixed-size format records, then the sheet records at that offset.
 * parseCatalogue runs the magic test, a file-specific body reader and, when rules are Checked, the
 * content check, and it empties the content whenever the result is Damaged. readCatalogueFile puts
 * the file read in front of either parser, and readLayoutPaper uses both readers, unchecked, to
 * turn one format index into a paper with its sheet.
 */
#include "layoutobjects/paperformats/paper_catalogues.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "layoutobjects/paperformats/catalogue_rules.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// True when `count` records of `size` bytes each, plus what is already claimed, fit into the
// bytes that remain; negative counts never fit.
bool countFits(std::int32_t count, std::size_t size, std::uint64_t& claimed,
               std::size_t available) {
    if (count < 0)
        return false;
    // claimed is 64-bit, so count times size cannot overflow it. For example, 3 formats of 656
    // bytes claim 1968, which must not exceed the bytes left.
    claimed += static_cast<std::uint64_t>(count) * size;
    return claimed <= available;
}

template <typename Record, typename Read>
bool readRecords(LittleEndianReader& reader, std::int32_t count, std::vector<Record>& records,
                 Read read) {
    // Both callers reach this only after countFits has bounded count by the remaining bytes, so a
    // large header count cannot reserve more than the file could hold.
    records.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::optional<Record> record = read(reader);
        // Stops at the first record that does not fit. Records read so far stay in the vector, and
        // parseCatalogue clears them when the file ends up Damaged.
        if (!record)
            return false;
        records.push_back(*record);
    }
    return true;
}

// The sheet table lies where the header's offset puts it: after the format records, and
// holding every sheet the header counts.
bool readSheetTable(std::string_view bytes, const LittleEndianReader& afterFormats,
                    std::int32_t offset, std::int32_t count, std::vector<TSheetRec>& sheets) {
    // The size difference is the position the reader reached, which is where the format records
    // end. The offset must lie between there and the end of the file, so the table may follow a
    // gap but never overlaps the formats.
    const std::size_t formatsEnd = bytes.size() - afterFormats.remaining();
    if (offset < 0 || static_cast<std::size_t>(offset) < formatsEnd ||
        static_cast<std::size_t>(offset) > bytes.size())
        return false;
    LittleEndianReader table(bytes.substr(static_cast<std::size_t>(offset)));
    std::uint64_t claimed = 0;
    // The sheet count gets its own budget, because the table is measured from the offset and not
    // from where the formats ended.
    return countFits(count, TSheetRec::ByteSize, claimed, table.remaining()) &&
           readRecords(table, count, sheets, readSheet);
}

// A file that reads but breaks the rules of its content (values beyond their bounds above all)
// is as damaged as a short one: nothing of it is used. The editors judge the one record they
// take and read the file without those rules.
template <typename Body, typename ReadBody, typename Check>
CatalogueFile<Body> parseCatalogue(std::string_view bytes, std::string_view magic,
                                   CatalogueRules rules, ReadBody readBody, Check check) {
    CatalogueFile<Body> file;
    LittleEndianReader reader(bytes);
    if (!readComplementedMagic(reader, magic)) {
        file.Reading = CatalogueReading::Foreign;
        return file;
    }
    // Short-circuiting means check runs only on a body that read completely, and Unchecked skips
    // it altogether.
    const bool sound = readBody(bytes, reader, file.Content) &&
                       (rules == CatalogueRules::Unchecked || check(file.Content).isEmpty());
    file.Reading = sound ? CatalogueReading::Read : CatalogueReading::Damaged;
    // Resetting to an empty body means callers never see partial records from a failed read, or
    // records that broke the rules.
    if (file.Reading == CatalogueReading::Damaged)
        file.Content = Body{};
    return file;
}

template <typename Parse>
auto readCatalogueFile(const QString& path, CatalogueRules rules, Parse parse) {
    const std::optional<std::string> bytes = readDocumentFile(path);
    if (!bytes) {
        // The result type is taken from what parse returns, so one helper serves both catalogue
        // types.
        decltype(parse(std::string_view(), rules)) missing;
        missing.Reading =
            QFileInfo::exists(path) ? CatalogueReading::Damaged : CatalogueReading::Missing;
        return missing;
    }
    return parse(*bytes, rules);
}

} // namespace

CatalogueFile<TLayoutCatalogue> parseLayoutCatalogue(std::string_view bytes, CatalogueRules rules) {
    return parseCatalogue<TLayoutCatalogue>(
        bytes, LayoutCatalogueMagic, rules,
        [](std::string_view all, LittleEndianReader& r, TLayoutCatalogue& catalogue) {
            // value_or(-1) turns a header that is cut short into a negative count or offset, which
            // countFits and readSheetTable then reject.
            const std::int32_t formatCount = r.readInt32().value_or(-1);
            const std::int32_t sheetOffset = r.readInt32().value_or(-1);
            const std::int32_t sheetCount = r.readInt32().value_or(-1);
            std::uint64_t claimed = 0;
            return countFits(formatCount, TPaperFormatRec::ByteSize, claimed, r.remaining()) &&
                   readRecords(r, formatCount, catalogue.Formats, readPaperFormat) &&
                   readSheetTable(all, r, sheetOffset, sheetCount, catalogue.Sheets);
        },
        CheckLayoutCatalogue);
}

CatalogueFile<TCustomFormatFile> parseCustomFormatFile(std::string_view bytes,
                                                       CatalogueRules rules) {
    return parseCatalogue<TCustomFormatFile>(
        bytes, CustomFormatMagic, rules,
        [](std::string_view all, LittleEndianReader& r, TCustomFormatFile& file) {
            const std::optional<std::int32_t> lastId = r.readInt32();
            const std::int32_t formatCount = r.readInt32().value_or(-1);
            const std::int32_t sheetOffset = r.readInt32().value_or(-1);
            const std::int32_t sheetCount = r.readInt32().value_or(-1);
            std::uint64_t claimed = 0;
            // A missing LastId fails the read by itself. LastId is stored only once the format
            // count has been shown to fit.
            if (!lastId ||
                !countFits(formatCount, TCustomFormatRec::ByteSize, claimed, r.remaining()))
                return false;
            file.LastId = *lastId;
            return readRecords(r, formatCount, file.Formats, readCustomFormat) &&
                   readSheetTable(all, r, sheetOffset, sheetCount, file.Sheets);
        },
        CheckCustomFormats);
}

std::string layoutCatalogueBytes(const TLayoutCatalogue& catalogue) {
    LittleEndianWriter w;
    writeComplementedMagic(w, LayoutCatalogueMagic);
    const auto formatCount = static_cast<std::int32_t>(catalogue.Formats.size());
    w.writeInt32(formatCount);
    // 36 is the header length: the magic plus three int32s. Sheets are written straight after the
    // formats, so for 2 formats the offset is 36 + 2 × 656 = 1348, exactly where readSheetTable
    // finds the formats end.
    w.writeInt32(36 + static_cast<std::int32_t>(TPaperFormatRec::ByteSize) * formatCount);
    w.writeInt32(static_cast<std::int32_t>(catalogue.Sheets.size()));
    for (const TPaperFormatRec& record : catalogue.Formats)
        writePaperFormat(w, record);
    for (const TSheetRec& sheet : catalogue.Sheets)
        writeSheet(w, sheet);
    return w.takeBytes();
}

std::string customFormatFileBytes(const TCustomFormatFile& file) {
    LittleEndianWriter w;
    writeComplementedMagic(w, CustomFormatMagic);
    const auto formatCount = static_cast<std::int32_t>(file.Formats.size());
    w.writeInt32(file.LastId);
    w.writeInt32(formatCount);
    // A fourth header int32, LastId, makes the header 40 bytes. For one user format the sheet
    // offset is 40 + 668 = 708.
    w.writeInt32(40 + static_cast<std::int32_t>(TCustomFormatRec::ByteSize) * formatCount);
    w.writeInt32(static_cast<std::int32_t>(file.Sheets.size()));
    for (const TCustomFormatRec& record : file.Formats)
        writeCustomFormat(w, record);
    for (const TSheetRec& sheet : file.Sheets)
        writeSheet(w, sheet);
    return w.takeBytes();
}

CatalogueFile<TLayoutCatalogue> readLayoutCatalogue(const QString& path, CatalogueRules rules) {
    return readCatalogueFile(path, rules, parseLayoutCatalogue);
}

CatalogueFile<TCustomFormatFile> readCustomFormatFile(const QString& path, CatalogueRules rules) {
    return readCatalogueFile(path, rules, parseCustomFormatFile);
}

QString layoutCataloguePath(const QString& exeFolder) {
    return QDir(exeFolder).filePath(QStringLiteral("Common/Lyt.fmt"));
}

QString customFormatPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("CstmL.fmt"));
}

QString paperPictureFolder(const QString& exeFolder) {
    return QDir(exeFolder).filePath(QStringLiteral("Common/Format"));
}

QString findPaperPicture(const QString& exeFolder, const AnsiString& pictureName) {
    const QString name = toWide(pictureName);
    // Names holding a slash, and "." or "..", are refused before the folder is listed. The match
    // below is made only against regular files listed in that folder.
    if (name.isEmpty() || name.contains(u'/') || name == u".." || name == u".")
        return {};
    const QDir folder(paperPictureFolder(exeFolder));
    const QStringList entries = folder.entryList(QDir::Files);
    // The first case-insensitive match in listing order wins. The returned path uses the entry's
    // own spelling, so it also opens on case-sensitive file systems.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? QString() : folder.filePath(*found);
}

namespace {

// The sheet a format names (1-based; 0 is a single piece without one); nothing when the table
// has no such sheet.
std::optional<TSheetRec> sheetOf(const TPaperFormatRec& format,
                                 const std::vector<TSheetRec>& sheets) {
    const std::int32_t index = format.SheetIndex;
    // Index 0 yields an all-zero sheet rather than nothing, so a single-piece format still counts
    // as found. SheetIndex 2 with three sheets gives sheets[1]; SheetIndex 4 gives nothing.
    if (index == 0)
        return TSheetRec{};
    if (index < 0 || static_cast<std::size_t>(index) > sheets.size())
        return std::nullopt;
    return sheets[static_cast<std::size_t>(index) - 1];
}

std::optional<TLayoutPaper> paperWithSheet(const TPaperFormatRec& format,
                                           const std::vector<TSheetRec>& sheets,
                                           std::int32_t landscape) {
    const std::optional<TSheetRec> sheet = sheetOf(format, sheets);
    if (!sheet)
        return std::nullopt;
    return TLayoutPaper{format, *sheet, landscape};
}

} // namespace

TLayoutPaperReading readLayoutPaper(const QString& exeFolder, const QString& dataFolder,
                                    std::int32_t formatIndex,
                                    const std::vector<std::uint8_t>& kinds) {
    TLayoutPaperReading reading;
    if (formatIndex >= 0) {
        const CatalogueFile<TLayoutCatalogue> catalogue =
            readLayoutCatalogue(layoutCataloguePath(exeFolder), CatalogueRules::Unchecked);
        // Reading reports on the catalogue file even when the index is past its records, so a
        // caller can tell a bad file from a missing record.
        reading.Reading = catalogue.Reading;
        const std::vector<TPaperFormatRec>& formats = catalogue.Content.Formats;
        if (static_cast<std::size_t>(formatIndex) < formats.size())
            reading.Paper = paperWithSheet(formats[static_cast<std::size_t>(formatIndex)],
                                           catalogue.Content.Sheets, 0);
        return reading;
    }
    const CatalogueFile<TCustomFormatFile> custom =
        readCustomFormatFile(customFormatPath(dataFolder), CatalogueRules::Unchecked);
    reading.Reading = custom.Reading;
    const auto found = std::find_if(custom.Content.Formats.begin(), custom.Content.Formats.end(),
                                    [&](const TCustomFormatRec& record) {
                                        // Comparing in 64 bits keeps the negation of the lowest
                                        // int32 from overflowing. For formatIndex -5, the first
                                        // record with Id 5 whose paper Kind is in kinds wins; an
                                        // empty kinds list matches nothing.
                                        return static_cast<std::int64_t>(record.Id) ==
                                                   -static_cast<std::int64_t>(formatIndex) &&
                                               std::find(kinds.begin(), kinds.end(),
                                                         record.Paper.Kind) != kinds.end();
                                    });
    if (found != custom.Content.Formats.end()) {
        reading.Paper = paperWithSheet(found->Paper, custom.Content.Sheets, found->Landscape);
        // BaseIndex is set only when the sheet lookup succeeded; otherwise Paper stays empty.
        if (reading.Paper)
            reading.Paper->BaseIndex = found->BaseIndex;
    }
    return reading;
}
