/*
 * Keeps the catalogue and the user formats in memory, reads and writes the user format file, and
 * builds the name lists the choosers show. ReadLayoutFormats should come before ReadCustomFormats:
 * completing frames looks up base records in the catalogue, and with an empty catalogue no record
 * is completed. CategoriesOf gives each category's first record index, which FillFormatNames takes
 * as its starting point. AddCustomFormat and DeleteCustomFormat keep the user sheet table and each
 * format's 1-based SheetIndex in step. The reading state and registered_ decide whether
 * WriteCustomFormats touches the file at all.
 */
#include "printdialogs/paperformat/paper_format_store.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QFile>
#include <algorithm>

namespace {

// Each ASCII digit is shifted by the distance from '0' to the full-width zero, so 12 becomes "１２".
QString fullWidthNumber(int number) {
    QString digits = QString::number(number);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return digits;
}

} // namespace

TPaperFormatStore::TPaperFormatStore(QString exeFolder, QString dataFolder)
    : exeFolder_(std::move(exeFolder)), dataFolder_(std::move(dataFolder)) {}

void TPaperFormatStore::ReadLayoutFormats() {
    catalogue_ = readLayoutCatalogue(layoutCataloguePath(exeFolder_)).Content;
}

void TPaperFormatStore::ReadCustomFormats() {
    CatalogueFile<TCustomFormatFile> file = readCustomFormatFile(customFormatPath(dataFolder_));
    // The reading state is kept because WriteCustomFormats uses it to decide whether to write the
    // file and whether to back it up first.
    customReading_ = file.Reading;
    custom_ = std::move(file.Content);
    // A format made before its base gave all its frames places takes the places it lacks.
    for (TCustomFormatRec& record : custom_.Formats)
        if (record.BaseIndex >= 0 && record.BaseIndex < GetFormatCount())
            CompleteFramesFromBase(record.Paper, GetFormatRecord(record.BaseIndex));
}

bool TPaperFormatStore::WriteCustomFormats() {
    const QString path = customFormatPath(dataFolder_);
    const bool unreadable =
        customReading_ == CatalogueReading::Foreign || customReading_ == CatalogueReading::Damaged;
    // A foreign or damaged file is left as it is, with success reported, as long as the user
    // registered nothing in this session.
    if (unreadable && !registered_)
        return true;
    // This avoids creating a file when none existed and no format was ever made.
    if (customReading_ == CatalogueReading::Missing && custom_.Formats.empty() &&
        custom_.LastId == 0)
        return true;
    if (unreadable) {
        const QString backup = path + QStringLiteral(".bak");
        // QFile::copy fails when the target already exists, so any old backup is removed first. If
        // the copy fails, nothing is written.
        QFile::remove(backup);
        if (!QFile::copy(path, backup))
            return false;
    }
    if (!writeWholeFile(path, customFormatFileBytes(custom_)))
        return false;
    // After one good write the file counts as read, so later writes neither skip it nor back it up
    // again.
    customReading_ = CatalogueReading::Read;
    return true;
}

TPaperFormatRec TPaperFormatStore::GetFormatRecord(int index) const {
    if (index < 0 || index >= GetFormatCount())
        return {};
    return catalogue_.Formats[static_cast<std::size_t>(index)];
}

TSheetRec TPaperFormatStore::GetSheetRecord(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= catalogue_.Sheets.size())
        return {};
    return catalogue_.Sheets[static_cast<std::size_t>(index)];
}

std::optional<TSheetRec> TPaperFormatStore::CatalogueSheetOf(const TPaperFormatRec& format) const {
    if (format.SheetIndex < 1)
        return std::nullopt;
    // SheetIndex is 1-based and 0 means no sheet, so SheetIndex 3 reads Sheets[2].
    return GetSheetRecord(format.SheetIndex - 1);
}

std::optional<TSheetRec> TPaperFormatStore::CustomSheetOf(const TPaperFormatRec& format) const {
    if (format.SheetIndex < 1)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(format.SheetIndex - 1);
    // Unlike the nullopt for SheetIndex 0, an index past the user table yields an empty sheet.
    return index < custom_.Sheets.size() ? custom_.Sheets[index] : TSheetRec{};
}

int TPaperFormatStore::FirstRecordOf(std::uint8_t kind) const {
    const auto found =
        std::find_if(catalogue_.Formats.begin(), catalogue_.Formats.end(),
                     [kind](const TPaperFormatRec& record) { return record.Kind == kind; });
    return found == catalogue_.Formats.end() ? -1
                                             : static_cast<int>(found - catalogue_.Formats.begin());
}

const TCustomFormatRec* TPaperFormatStore::FindCustomFormat(std::int32_t id) const {
    const auto found =
        std::find_if(custom_.Formats.begin(), custom_.Formats.end(),
                     [id](const TCustomFormatRec& record) { return record.Id == id; });
    return found == custom_.Formats.end() ? nullptr : &*found;
}

bool TPaperFormatStore::HasCustomFormats(std::uint8_t kind) const {
    return std::any_of(
        custom_.Formats.begin(), custom_.Formats.end(),
        [kind](const TCustomFormatRec& record) { return record.Paper.Kind == kind; });
}

std::int32_t TPaperFormatStore::AddCustomFormat(TCustomFormatRec record, const TSheetRec& sheet) {
    // The id is pre-incremented, so the first id is 1. Deleting never lowers LastId, so an id is
    // not handed out twice.
    record.Id = ++custom_.LastId;
    const std::uint8_t kind = record.Paper.Kind;
    if (kind == PaperKinds::LabelSheet || kind == PaperKinds::BusinessCard) {
        custom_.Sheets.push_back(sheet);
        // SheetIndex becomes the new table size, which is the 1-based position of the sheet just
        // appended. Other kinds keep the SheetIndex they came with.
        record.Paper.SheetIndex = static_cast<std::int32_t>(custom_.Sheets.size());
    }
    custom_.Formats.push_back(record);
    registered_ = true;
    return record.Id;
}

bool TPaperFormatStore::DeleteCustomFormat(std::int32_t id) {
    const auto found =
        std::find_if(custom_.Formats.begin(), custom_.Formats.end(),
                     [id](const TCustomFormatRec& record) { return record.Id == id; });
    if (found == custom_.Formats.end())
        return false;
    const std::int32_t sheet = found->Paper.SheetIndex;
    custom_.Formats.erase(found);
    // Example: when the format on sheet 2 of three is deleted, that sheet is erased and the format
    // that was on sheet 3 now reads 2.
    if (sheet >= 1 && static_cast<std::size_t>(sheet) <= custom_.Sheets.size()) {
        custom_.Sheets.erase(custom_.Sheets.begin() + (sheet - 1));
        for (TCustomFormatRec& record : custom_.Formats)
            if (record.Paper.SheetIndex >= sheet)
                --record.Paper.SheetIndex;
    }
    return true;
}

// Entries are appended after whatever the list already holds.
void TPaperFormatStore::FillCustomNames(std::uint8_t kind, TNamedEntries& names) const {
    for (const TCustomFormatRec& record : custom_.Formats)
        if (record.Paper.Kind == kind)
            names.push_back({toWide(record.Paper.Name.text()), record.Id});
}

bool TPaperFormatStore::IsCustomNameUsed(const AnsiString& name, std::uint8_t kind) const {
    return std::any_of(custom_.Formats.begin(), custom_.Formats.end(),
                       [&](const TCustomFormatRec& record) {
                           return record.Paper.Kind == kind && record.Paper.Name.text() == name;
                       });
}

// The list is not cleared, so entries already present take part in the duplicate search.
void TPaperFormatStore::FillFormatNames(int first, TNamedEntries& names, bool numbered) const {
    if (first < 0 || first >= GetFormatCount())
        return;
    const AnsiString category = catalogue_.Formats[static_cast<std::size_t>(first)].Category.text();
    std::optional<AnsiString> lastName;
    for (int index = first; index < GetFormatCount(); ++index) {
        const TPaperFormatRec& record = catalogue_.Formats[static_cast<std::size_t>(index)];
        if (record.Category.text() != category) {
            // Numbered lists skip other categories and scan to the catalogue's end. Unnumbered
            // lists stop at the first record of another category.
            if (numbered)
                continue;
            break;
        }
        // Only a repeat of the directly preceding name is dropped here. A name met again after
        // others goes through the search below.
        if (lastName && record.Name.text() == *lastName)
            continue;
        lastName = record.Name.text();
        const QString name = toWide(*lastName);
        const auto firstOccurrence =
            std::find_if(names.begin(), names.end(),
                         [&](const TNamedEntry& entry) { return entry.Text == name; });
        if (!numbered || firstOccurrence == names.end()) {
            names.push_back({name, index});
            continue;
        }
        // Only entries with exactly this text are counted. Example: with "A" listed once, a later
        // "A" is inserted right behind it as "A－２".
        const auto equal = std::count_if(names.begin(), names.end(), [&](const TNamedEntry& entry) {
            return entry.Text == name;
        });
        names.insert(firstOccurrence + 1,
                     {name + u'－' + fullWidthNumber(static_cast<int>(equal) + 1), index});
    }
}

TNamedEntries TPaperFormatStore::CategoriesOf(std::uint8_t kind) const {
    TNamedEntries categories;
    std::optional<AnsiString> last;
    for (int index = 0; index < GetFormatCount(); ++index) {
        const TPaperFormatRec& record = catalogue_.Formats[static_cast<std::size_t>(index)];
        // Consecutive records of the same category are passed over quickly. The none_of test still
        // catches a category that returns after others, so it is listed only at its first record.
        if (record.Kind != kind || (last && record.Category.text() == *last))
            continue;
        last = record.Category.text();
        const QString name = toWide(*last);
        if (std::none_of(categories.begin(), categories.end(),
                         [&](const TNamedEntry& entry) { return entry.Text == name; }))
            categories.push_back({name, index});
    }
    return categories;
}
