#pragma once

#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QString>
#include <vector>

// One entry of a chooser's list: the text shown and the number it stands for (a record index,
// a user format id, or 0 for the user formats' category).
struct TNamedEntry {
    QString Text;
    std::int32_t Object = 0;
    friend bool operator==(const TNamedEntry&, const TNamedEntry&) = default;
};
using TNamedEntries = std::vector<TNamedEntry>;

// The paper formats a chooser holds while it is open: the catalogue with its sheets, and the
// user's own formats of all four kinds with their sheets and the id sequence. Both choosers
// read and write the same user formats, so they share one id sequence and one sheet table.
class TPaperFormatStore {
public:
    TPaperFormatStore(QString exeFolder, QString dataFolder);

    void ReadLayoutFormats();
    void ReadCustomFormats();
    // Writes the user formats back. A file that did not read whole is left as it was unless a
    // format was registered since; then it is kept beside the new one as CstmL.fmt.bak. False
    // when the file could not be written.
    bool WriteCustomFormats();

    int GetFormatCount() const { return static_cast<int>(catalogue_.Formats.size()); }
    // Records and sheets outside the tables read as empty ones.
    TPaperFormatRec GetFormatRecord(int index) const;
    // A catalogue sheet counted from 0 (callers pass SheetIndex - 1).
    TSheetRec GetSheetRecord(int index) const;
    // The sheet a format refers to: the catalogue's for a catalogue record, the user sheet
    // table's for a user format. Nothing for SheetIndex 0.
    std::optional<TSheetRec> CatalogueSheetOf(const TPaperFormatRec& format) const;
    std::optional<TSheetRec> CustomSheetOf(const TPaperFormatRec& format) const;
    // The index of the first catalogue record of a kind, -1 when there is none.
    int FirstRecordOf(std::uint8_t kind) const;

    // The user format with that id, or nothing.
    const TCustomFormatRec* FindCustomFormat(std::int32_t id) const;
    bool HasCustomFormats(std::uint8_t kind) const;
    // Gives the record the next id (and, for label and card formats, appends its sheet and
    // points SheetIndex at it); returns the id.
    std::int32_t AddCustomFormat(TCustomFormatRec record, const TSheetRec& sheet);
    // Removes the user format and its sheet, renumbering the later sheets; false when no format
    // has the id. Ids are not given again while the file exists.
    bool DeleteCustomFormat(std::int32_t id);
    std::int32_t LastId() const { return custom_.LastId; }

    // Every user format of the kind, in held order: its name with its id.
    void FillCustomNames(std::uint8_t kind, TNamedEntries& names) const;
    // True when a user format of the kind has exactly that name (bytewise).
    bool IsCustomNameUsed(const AnsiString& name, std::uint8_t kind) const;
    // The names of the category of record `first`, from there to the category's end, each
    // paper once with its first record. Numbered: a name met again further on is listed right
    // behind its first entry as the name, "－" and the full-width count.
    void FillFormatNames(int first, TNamedEntries& names, bool numbered) const;
    // The categories of a kind in catalogue order, each with its first record.
    TNamedEntries CategoriesOf(std::uint8_t kind) const;

    const TLayoutCatalogue& Catalogue() const { return catalogue_; }
    const TCustomFormatFile& CustomFormats() const { return custom_; }

private:
    QString exeFolder_;
    QString dataFolder_;
    TLayoutCatalogue catalogue_;
    TCustomFormatFile custom_;
    CatalogueReading customReading_ = CatalogueReading::Missing;
    bool registered_ = false;
};
