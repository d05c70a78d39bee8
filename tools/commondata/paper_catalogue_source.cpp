/*
 * Parses the tab-separated sources under formats/ into the paper format catalogue, with the list
 * of paper pictures to draw, and into the design paper list. readPaperCatalogueSource first reads
 * the named frame layouts and the named sheets. It then turns each papers.tsv row into a
 * TPaperFormatRec whose frames are scaled from thousandths of the piece to pixels and whose sheet
 * name becomes a 1-based index. Any bad field, unknown name or oversized text throws
 * std::runtime_error through fail with a message naming the file and, for paper and design rows,
 * the record.
 */
#include "tools/commondata/paper_catalogue_source.h"

#include "base/cp932_codec.h"

#include <QFile>
#include <QTextStream>
#include <map>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// The whole field must parse as an int, so "12a" or an empty field throws, naming `where`.
int number(const QString& text, const QString& where) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        fail(where + QStringLiteral(": not a number: ") + text);
    return value;
}

// The limit is checked on the bytes toAnsi yields, so a character that takes two bytes counts
// twice.
template <std::size_t N> ShortText<N> shortText(const QString& text, const QString& where) {
    const AnsiString ansi = toAnsi(text);
    if (ansi.size() > N)
        fail(where + QStringLiteral(": longer than %1 bytes: ").arg(N) + text);
    return ShortText<N>(ansi);
}

struct FrameLayout {
    std::vector<std::array<int, 4>> standard;
    std::vector<std::array<int, 4>> individual;
};

// Each line holds a layout name, "I" for an individual frame or any other marker for a standard
// one, and four numbers; lines with the same name add frames to one layout in file order.
std::map<QString, FrameLayout> readFrameLayouts(const QString& fileName) {
    std::map<QString, FrameLayout> layouts;
    for (const QStringList& fields : readTable(fileName)) {
        if (fields.size() != 6)
            fail(fileName + QStringLiteral(": 6 fields expected: ") + fields.join(u' '));
        std::array<int, 4> frame{};
        for (int i = 0; i < 4; ++i)
            frame[static_cast<std::size_t>(i)] = number(fields[2 + i], fileName);
        FrameLayout& layout = layouts[fields[0]];
        (fields[1] == u"I" ? layout.individual : layout.standard).push_back(frame);
    }
    return layouts;
}

std::map<QString, std::pair<int, TSheetRec>> readSheets(const QString& fileName) {
    std::map<QString, std::pair<int, TSheetRec>> sheets;
    for (const QStringList& fields : readTable(fileName)) {
        if (fields.size() != 9)
            fail(fileName + QStringLiteral(": 9 fields expected: ") + fields.join(u' '));
        std::array<int, 8> v{};
        for (int i = 0; i < 8; ++i)
            v[static_cast<std::size_t>(i)] = number(fields[1 + i], fileName);
        const TSheetRec sheet{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        // C++17 evaluates the right side of the assignment first, so the index is the count before
        // this insert and distinct names get 0, 1, 2 in file order.
        sheets[fields[0]] = {static_cast<int>(sheets.size()), sheet};
    }
    return sheets;
}

// Thousandths of the piece to 96-dpi pixels of the piece.
template <std::size_t N>
int placeFrames(const std::vector<std::array<int, 4>>& from, std::int32_t width,
                std::int32_t height, std::array<TRect, N>& to, const QString& where) {
    if (from.size() > N)
        fail(where + QStringLiteral(": more than %1 frames").arg(N));
    // Width and height are tenths of a millimetre, 254 of which make an inch of 96 pixels; width
    // 1000 gives w of about 377.95, and a frame value of 500 becomes int(188.98 + 0.5) = 189.
    const double w = width * 96.0 / 254.0;
    const double h = height * 96.0 / 254.0;
    // Entries of `to` past from.size() are left as they were.
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i] = {static_cast<int>(w * from[i][0] / 1000.0 + 0.5),
                 static_cast<int>(h * from[i][1] / 1000.0 + 0.5),
                 static_cast<int>(w * from[i][2] / 1000.0 + 0.5),
                 static_cast<int>(h * from[i][3] / 1000.0 + 0.5)};
    return static_cast<int>(from.size());
}

} // namespace

std::vector<QStringList> readTable(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read ") + fileName);
    QTextStream stream(&file);
    std::vector<QStringList> lines;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // Only a '#' in the very first column marks a comment; blank and whitespace-only lines are
        // dropped, and split keeps the empty fields between adjacent tabs.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        lines.push_back(line.split(u'\t'));
    }
    return lines;
}

PaperCatalogueSource readPaperCatalogueSource(const QDir& source) {
    const std::map<QString, FrameLayout> layouts =
        readFrameLayouts(source.filePath(QStringLiteral("formats/frames.tsv")));
    const std::map<QString, std::pair<int, TSheetRec>> sheets =
        readSheets(source.filePath(QStringLiteral("formats/sheets.tsv")));
    const QString papers = source.filePath(QStringLiteral("formats/papers.tsv"));

    PaperCatalogueSource result;
    // Sheets are placed by their file-order index, not in the map's order, which is by name.
    result.catalogue.Sheets.resize(sheets.size());
    for (const auto& [name, sheet] : sheets)
        result.catalogue.Sheets[static_cast<std::size_t>(sheet.first)] = sheet.second;

    int line = 0;
    for (const QStringList& fields : readTable(papers)) {
        // Records count from 0 over the lines left after comments and blank lines are removed.
        const QString where = papers + QStringLiteral(" record %1").arg(line++);
        if (fields.size() != 9)
            fail(where + QStringLiteral(": 9 fields expected"));
        TPaperFormatRec record;
        record.Kind = static_cast<std::uint8_t>(number(fields[0], where));
        record.Category = shortText<20>(fields[1], where);
        record.Name = shortText<30>(fields[2], where);
        record.Direction = number(fields[3], where);
        record.Width = number(fields[4], where);
        record.Height = number(fields[5], where);
        if (fields[6] != u"-")
            record.PaperImage = shortText<15>(fields[6], where);
        const auto layout = layouts.find(fields[7]);
        if (layout == layouts.end())
            fail(where + QStringLiteral(": no frame layout ") + fields[7]);
        record.FrameCount =
            placeFrames(layout->second.standard, record.Width, record.Height, record.Frames, where);
        record.IndividualFrameCount = placeFrames(layout->second.individual, record.Width,
                                                  record.Height, record.IndividualFrames, where);
        // "-" leaves SheetIndex as the record has it; otherwise the sheet's index plus one, so the
        // first sheet is 1.
        if (fields[8] != u"-") {
            const auto sheet = sheets.find(fields[8]);
            if (sheet == sheets.end())
                fail(where + QStringLiteral(": no sheet ") + fields[8]);
            record.SheetIndex = sheet->second.first + 1;
        }
        // The picture entry gets a copy of the finished record, which the writer later draws from.
        if (!record.PaperImage.empty())
            result.pictures.push_back({fields[6], record});
        result.catalogue.Formats.push_back(record);
    }
    return result;
}

std::vector<TDesignFormatRec> readDesignCatalogueSource(const QDir& source) {
    const QString designs = source.filePath(QStringLiteral("formats/designs.tsv"));
    std::vector<TDesignFormatRec> papers;
    for (const QStringList& fields : readTable(designs)) {
        // papers.size() is the count of rows already read, so records count from 0 as in the paper
        // table.
        const QString where = designs + QStringLiteral(" record %1").arg(papers.size());
        if (fields.size() != 5)
            fail(where + QStringLiteral(": 5 fields expected"));
        TDesignFormatRec paper;
        paper.Kind = static_cast<std::uint8_t>(number(fields[0], where));
        paper.Name = shortText<31>(fields[1], where);
        paper.Landscape = number(fields[2], where);
        paper.Width = number(fields[3], where);
        paper.Height = number(fields[4], where);
        papers.push_back(paper);
    }
    return papers;
}
