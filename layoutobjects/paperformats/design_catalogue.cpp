/*
 * Converts the designer's paper list to and from the Dsn.fmt bytes, and checks the pairing rules
 * the designer relies on. designCatalogueBytes writes the complemented magic, a record count,
 * eight zero bytes and then one 92-byte record per paper. parseDesignCatalogue walks the same
 * layout back and reports Foreign, Damaged or Read. CheckDesignCatalogue is a separate pass the
 * caller runs on content that has been read, because parsing applies no content rules.
 */
#include "layoutobjects/paperformats/design_catalogue.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr std::size_t UnreadAfterKind = 31;
constexpr std::size_t UnreadAtEnd = 16;

} // namespace

void writeDesignFormat(LittleEndianWriter& w, const TDesignFormatRec& record) {
    w.writeUInt8(record.Kind);
    // The 31 bytes after Kind are zeroed here and skipped on read, so whatever a file held there
    // is lost after a read and a write.
    w.writeZeros(UnreadAfterKind);
    writeShortText(w, record.Name);
    w.writeInt32(record.Landscape);
    w.writeInt32(record.Width);
    w.writeInt32(record.Height);
    w.writeZeros(UnreadAtEnd);
}

std::optional<TDesignFormatRec> readDesignFormat(LittleEndianReader& reader) {
    // The whole record is taken first and the fields are read from that slice, so they cannot run
    // past the record. A short input gives nothing rather than a half-filled record.
    const std::optional<std::string_view> bytes = reader.readBytes(TDesignFormatRec::ByteSize);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader r(*bytes);
    TDesignFormatRec record;
    record.Kind = r.readUInt8().value_or(0);
    r.skip(UnreadAfterKind);
    record.Name = readShortText<31>(r).value_or(ShortText<31>());
    record.Landscape = r.readInt32().value_or(0);
    record.Width = r.readInt32().value_or(0);
    record.Height = r.readInt32().value_or(0);
    return record;
}

std::string designCatalogueBytes(const std::vector<TDesignFormatRec>& papers) {
    LittleEndianWriter w;
    writeComplementedMagic(w, DesignCatalogueMagic);
    w.writeInt32(static_cast<std::int32_t>(papers.size()));
    w.writeZeros(8);
    for (const TDesignFormatRec& paper : papers)
        writeDesignFormat(w, paper);
    return w.takeBytes();
}

CatalogueFile<std::vector<TDesignFormatRec>> parseDesignCatalogue(std::string_view bytes) {
    CatalogueFile<std::vector<TDesignFormatRec>> file;
    LittleEndianReader reader(bytes);
    if (!readComplementedMagic(reader, DesignCatalogueMagic)) {
        file.Reading = CatalogueReading::Foreign;
        return file;
    }
    const std::int32_t count = reader.readInt32().value_or(-1);
    // The product is taken in 64 bits so a count near the int32 limit cannot wrap. For example, a
    // count of 3 needs 276 bytes after the 8 skipped ones; with fewer, the file is Damaged and
    // holds no papers.
    if (count < 0 || !reader.skip(8) ||
        static_cast<std::uint64_t>(count) * TDesignFormatRec::ByteSize > reader.remaining()) {
        file.Reading = CatalogueReading::Damaged;
        return file;
    }
    file.Content.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        file.Content.push_back(*readDesignFormat(reader));
    file.Reading = CatalogueReading::Read;
    return file;
}

CatalogueFile<std::vector<TDesignFormatRec>> readDesignCatalogue(const QString& path) {
    const std::optional<std::string> bytes = readDocumentFile(path);
    if (!bytes) {
        CatalogueFile<std::vector<TDesignFormatRec>> unread;
        unread.Reading =
            QFileInfo::exists(path) ? CatalogueReading::Damaged : CatalogueReading::Missing;
        return unread;
    }
    return parseDesignCatalogue(*bytes);
}

QString designCataloguePath(const QString& exeFolder) {
    return QDir(exeFolder).filePath(QStringLiteral("Common/Dsn.fmt"));
}

QStringList CheckDesignCatalogue(const std::vector<TDesignFormatRec>& papers) {
    QStringList problems;
    if (papers.empty() || papers.front().Kind != 0 || papers.front().Landscape != 0)
        problems << QStringLiteral("record 0 must be an upright postcard");
    if (papers.size() % 2 != 0)
        problems << QStringLiteral("every paper needs an upright and a lying record");
    // Records are checked in pairs (0,1), (2,3) and so on. With an odd count the last record has
    // no partner, and only the rule above reports it. Kind 0 upright "A", Kind 0 lying "A", Kind 1
    // upright "B", Kind 1 lying "B" passes, while a Kind 2 pair or a pair with different names
    // adds one line.
    for (std::size_t i = 0; i + 1 < papers.size(); i += 2) {
        const TDesignFormatRec& upright = papers[i];
        const TDesignFormatRec& lying = papers[i + 1];
        if (upright.Landscape != 0 || lying.Landscape != 1 || upright.Kind != lying.Kind ||
            upright.Name != lying.Name || upright.Kind > 1)
            problems << QStringLiteral("records %1 and %2 (%3) are not an upright and lying pair")
                            .arg(i)
                            .arg(i + 1)
                            .arg(toWide(upright.Name.text()));
    }
    return problems;
}
