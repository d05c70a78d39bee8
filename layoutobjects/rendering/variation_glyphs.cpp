#include "layoutobjects/rendering/variation_glyphs.h"

#include <QHash>
#include <cstddef>

namespace {

// The subtable of Unicode variation sequences: platform 0 (Unicode), encoding 5.
constexpr quint16 UnicodePlatform = 0;
constexpr quint16 VariationSequencesEncoding = 5;
constexpr quint16 VariationSequencesFormat = 14;
constexpr qsizetype EncodingRecordSize = 8;
constexpr qsizetype SelectorRecordSize = 11;
constexpr qsizetype MappingRecordSize = 5;

// Big-endian reads that fail, rather than read past the end, on a short table.
class TableReader {
public:
    explicit TableReader(const QByteArray& bytes) : bytes_(bytes) {}

    std::optional<quint32> read(qsizetype at, int size) const {
        if (at < 0 || size > bytes_.size() || at > bytes_.size() - size)
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
        return value;
    }

private:
    const QByteArray& bytes_;
};

// The bytes of the format-14 subtable of the cmap table; empty without one.
QByteArray sequencesSubtable(const QByteArray& cmap) {
    const TableReader table(cmap);
    const std::optional<quint32> count = table.read(2, 2);
    if (!count)
        return {};
    for (quint32 i = 0; i < *count; ++i) {
        const qsizetype record = 4 + static_cast<qsizetype>(i) * EncodingRecordSize;
        const std::optional<quint32> platform = table.read(record, 2);
        const std::optional<quint32> encoding = table.read(record + 2, 2);
        const std::optional<quint32> offset = table.read(record + 4, 4);
        if (!platform || !encoding || !offset)
            return {};
        if (*platform != UnicodePlatform || *encoding != VariationSequencesEncoding)
            continue;
        const auto start = static_cast<qsizetype>(*offset);
        const std::optional<quint32> length = table.read(start + 2, 4);
        if (table.read(start, 2) != VariationSequencesFormat || !length ||
            *length > static_cast<quint64>(cmap.size() - start))
            return {};
        return cmap.mid(start, static_cast<qsizetype>(*length));
    }
    return {};
}

// The index, among Count records of Size bytes from First sorted by their leading 24-bit value,
// of the one whose value is Wanted; none when there is none or a record lies outside the table.
std::optional<qsizetype> findRecord(const TableReader& table, qsizetype first, quint32 count,
                                    qsizetype size, char32_t wanted) {
    qsizetype low = 0;
    qsizetype high = static_cast<qsizetype>(count);
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const std::optional<quint32> value = table.read(first + middle * size, 3);
        if (!value)
            return std::nullopt;
        if (*value == wanted)
            return first + middle * size;
        if (*value < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

// The glyph the format-14 subtable gives the character and selector.
std::optional<quint32> glyphInSequences(const QByteArray& sequences, char32_t character,
                                        char32_t selector) {
    const TableReader table(sequences);
    const std::optional<quint32> selectors = table.read(6, 4);
    if (!selectors)
        return std::nullopt;
    const std::optional<qsizetype> record =
        findRecord(table, 10, *selectors, SelectorRecordSize, selector);
    if (!record)
        return std::nullopt;
    // Sequences in the default table take the usual glyph; only the others name a form.
    const std::optional<quint32> others = table.read(*record + 7, 4);
    if (!others || *others == 0)
        return std::nullopt;
    const auto mappings = static_cast<qsizetype>(*others);
    const std::optional<quint32> count = table.read(mappings, 4);
    if (!count)
        return std::nullopt;
    const std::optional<qsizetype> mapping =
        findRecord(table, mappings + 4, *count, MappingRecordSize, character);
    if (!mapping)
        return std::nullopt;
    const std::optional<quint32> glyph = table.read(*mapping + 3, 2);
    if (glyph == 0u)
        return std::nullopt;
    return glyph;
}

// The format-14 subtables of the faces the calling thread asked about, by family and style.
QHash<QString, QByteArray>& keptSequences() {
    thread_local QHash<QString, QByteArray> kept;
    return kept;
}

constexpr qsizetype MaxKeptFaces = 16;

} // namespace

std::optional<quint32> VariationGlyphInCmap(const QByteArray& cmap, char32_t character,
                                            char32_t selector) {
    return glyphInSequences(sequencesSubtable(cmap), character, selector);
}

std::optional<quint32> VariationGlyph(const QRawFont& face, char32_t character, char32_t selector) {
    if (!face.isValid())
        return std::nullopt;
    QHash<QString, QByteArray>& kept = keptSequences();
    const QString key = face.familyName() + u'\n' + face.styleName();
    auto found = kept.constFind(key);
    if (found == kept.cend()) {
        if (kept.size() >= MaxKeptFaces)
            kept.clear();
        found = kept.insert(key, sequencesSubtable(face.fontTable("cmap")));
    }
    return glyphInSequences(*found, character, selector);
}
