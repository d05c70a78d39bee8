/*
 * Checks the paper format catalogue and the user's own format file against the rules the format
 * choosers depend on. It collects one readable line per broken rule instead of stopping at the
 * first. CheckLayoutCatalogue runs the postcard order, grouping, per-record and sheet checks in
 * turn on one shared list. CheckCustomFormats runs only the kind, frame count, geometry and sheet
 * bounds checks. Frame geometry is checked only after a record's frame counts pass, because those
 * counts decide how many frame rectangles are examined.
 */
#include "layoutobjects/paperformats/catalogue_rules.h"

#include "base/cp932_codec.h"

#include <set>
#include <span>

namespace {

// Category and name are stored as ANSI text and converted with toWide for the message.
QString describe(std::size_t index, const TPaperFormatRec& record) {
    return QStringLiteral("record %1 (%2 %3)")
        .arg(index)
        .arg(toWide(record.Category.text()), toWide(record.Name.text()));
}

void checkPostcards(const std::vector<TPaperFormatRec>& formats, QStringList& problems) {
    // Without a postcard at record 0, the other postcard rules are not checked.
    if (formats.empty() || formats.front().Kind != PaperKinds::Postcard ||
        formats.front().SheetIndex != 0) {
        problems << QStringLiteral("record 0 must be a postcard without sheet");
        return;
    }
    // Set by the first non-postcard; any postcard after it is out of place. Kinds postcard,
    // envelope, postcard flag record 2.
    bool postcardsEnded = false;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const bool postcard = formats[i].Kind == PaperKinds::Postcard;
        if (postcard && postcardsEnded)
            problems << describe(i, formats[i]) + QStringLiteral(": postcards must come first");
        if (postcard && formats[i].Category != formats.front().Category)
            problems << describe(i, formats[i]) + QStringLiteral(": postcards share one category");
        postcardsEnded = postcardsEnded || !postcard;
    }
}

void checkGrouping(const std::vector<TPaperFormatRec>& formats, QStringList& problems) {
    // Categories whose run has ended, keyed by kind and category text, so the same category name
    // under two kinds is tracked separately.
    std::set<std::pair<std::uint8_t, AnsiString>> closedCategories;
    std::size_t i = 0;
    while (i < formats.size()) {
        const TPaperFormatRec& first = formats[i];
        // Each paper takes this many consecutive records starting at i.
        const int directions = DirectionsOfKind(first.Kind);
        for (int d = 0; d < directions; ++d) {
            const std::size_t at = i + static_cast<std::size_t>(d);
            // Each record of the block must match the first in kind, category and name and hold
            // Direction d. An envelope at i needs Directions 0, 1 and 2 at i to i+2.
            if (at >= formats.size() || formats[at].Kind != first.Kind ||
                formats[at].Category != first.Category || formats[at].Name != first.Name ||
                formats[at].Direction != d) {
                problems << describe(i, first) +
                                QStringLiteral(": a paper needs %1 records in the order of "
                                               "Direction")
                                    .arg(directions);
                // One message per paper; the walk still moves on by the full block.
                break;
            }
        }
        // Checked before this paper closes its own category, so only a return after another
        // category is reported. Categories A, B, A flag the third run.
        if (closedCategories.count({first.Kind, first.Category.text()}) > 0)
            problems << describe(i, first) +
                            QStringLiteral(": the records of a category must be together");
        const std::size_t next = i + static_cast<std::size_t>(directions);
        // A category closes when the next paper has another category or kind; the last paper
        // closes nothing.
        if (next < formats.size() &&
            (formats[next].Category != first.Category || formats[next].Kind != first.Kind))
            closedCategories.insert({first.Kind, first.Category.text()});
        i = next;
    }
}

// Both bounds are inclusive.
bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool framesWithinBounds(std::span<const TRect> frames, std::int32_t count) {
    // Only the first count frames are checked; callers have already checked count against its set.
    for (const TRect& frame : frames.first(static_cast<std::size_t>(count)))
        for (const std::int32_t edge : {frame.Left, frame.Top, frame.Right, frame.Bottom})
            if (!within(edge, -MaxDesignCoordinate, MaxDesignCoordinate))
                return false;
    return true;
}

bool frameCountsWithinSets(const TPaperFormatRec& record) {
    return within(record.FrameCount, 0, TPaperFormatRec::MaxFrames) &&
           within(record.IndividualFrameCount, 0, TPaperFormatRec::MaxIndividualFrames);
}

// Format and frames of one record; its frame counts are already known to be within their sets.
void checkFormatGeometry(const QString& what, const TPaperFormatRec& record,
                         QStringList& problems) {
    if (!within(record.Width, 0, MaxPaperLength) || !within(record.Height, 0, MaxPaperLength))
        problems << what + QStringLiteral(": size out of bounds");
    if (!framesWithinBounds(record.Frames, record.FrameCount) ||
        !framesWithinBounds(record.IndividualFrames, record.IndividualFrameCount))
        problems << what + QStringLiteral(": frame out of bounds");
}

void checkSheets(const std::vector<TSheetRec>& sheets, QStringList& problems) {
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const TSheetRec& s = sheets[i];
        const bool inBounds =
            within(s.SheetWidth, 0, MaxPaperLength) && within(s.SheetHeight, 0, MaxPaperLength) &&
            within(s.Columns, 0, MaxPiecesAlong) && within(s.Rows, 0, MaxPiecesAlong) &&
            within(s.OffsetX, -MaxPaperLength, MaxPaperLength) &&
            within(s.OffsetY, -MaxPaperLength, MaxPaperLength) &&
            within(s.SpacingX, -MaxPaperLength, MaxPaperLength) &&
            within(s.SpacingY, -MaxPaperLength, MaxPaperLength);
        if (!inBounds)
            problems << QStringLiteral("sheet %1: geometry out of bounds").arg(i + 1);
    }
}

void checkRecord(std::size_t i, const TPaperFormatRec& record, std::size_t sheetCount,
                 QStringList& problems) {
    // SheetIndex 0 means the record has no sheet.
    const bool onSheet = record.SheetIndex >= 1;
    if ((record.Kind == PaperKinds::LabelSheet || record.Kind == PaperKinds::BusinessCard) &&
        !onSheet)
        problems << describe(i, record) + QStringLiteral(": labels and cards need a sheet");
    if (record.Kind == PaperKinds::Envelope && onSheet)
        problems << describe(i, record) + QStringLiteral(": envelopes have no sheet");
    // Valid indexes run from 0 to the sheet count: with 3 sheets, 3 passes and 4 is reported.
    if (record.SheetIndex < 0 || static_cast<std::size_t>(record.SheetIndex) > sheetCount)
        problems << describe(i, record) + QStringLiteral(": no such sheet");
    // Kinds above BusinessCard are reported as unknown.
    if (record.Kind > PaperKinds::BusinessCard)
        problems << describe(i, record) + QStringLiteral(": unknown kind");
    // Geometry is checked only when the counts are in range, because the counts decide how many
    // frames are examined.
    if (!frameCountsWithinSets(record))
        problems << describe(i, record) + QStringLiteral(": too many frames");
    else
        checkFormatGeometry(describe(i, record), record, problems);
}

} // namespace

int DirectionsOfKind(std::uint8_t kind) {
    return kind == PaperKinds::Envelope || kind == PaperKinds::BusinessCard ? 3 : 2;
}

QStringList CheckLayoutCatalogue(const TLayoutCatalogue& catalogue) {
    QStringList problems;
    // Every check runs on the same list. The postcard check stops early, but the grouping, record
    // and sheet checks still run.
    checkPostcards(catalogue.Formats, problems);
    checkGrouping(catalogue.Formats, problems);
    for (std::size_t i = 0; i < catalogue.Formats.size(); ++i)
        checkRecord(i, catalogue.Formats[i], catalogue.Sheets.size(), problems);
    checkSheets(catalogue.Sheets, problems);
    return problems;
}

// User formats get no postcard, grouping or sheet index rules, and each message names the format
// by its Id.
QStringList CheckCustomFormats(const TCustomFormatFile& file) {
    QStringList problems;
    for (std::size_t i = 0; i < file.Formats.size(); ++i) {
        const TPaperFormatRec& record = file.Formats[i].Paper;
        const QString what = QStringLiteral("user format %1").arg(file.Formats[i].Id);
        if (record.Kind > PaperKinds::BusinessCard)
            problems << what + QStringLiteral(": unknown kind");
        if (!frameCountsWithinSets(record))
            problems << what + QStringLiteral(": too many frames");
        else
            checkFormatGeometry(what, record, problems);
    }
    checkSheets(file.Sheets, problems);
    return problems;
}
