#pragma once

#include "layoutobjects/paperformats/paper_format.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The paper format catalogue Lyt.fmt that ships in the program folder's Common/: every
// postcard, envelope, label and card format offered, then the sheet table.
struct TLayoutCatalogue {
    std::vector<TPaperFormatRec> Formats;
    std::vector<TSheetRec> Sheets;
};

// The user's own formats CstmL.fmt in the data folder, with the highest id given so far.
struct TCustomFormatFile {
    std::int32_t LastId = 0;
    std::vector<TCustomFormatRec> Formats;
    std::vector<TSheetRec> Sheets;
};

inline constexpr std::string_view LayoutCatalogueMagic = "Zelmot Layout FormatFile";
inline constexpr std::string_view CustomFormatMagic = "Zelmot Custom FormatFile";

// How a catalogue file read. A file with another magic is Foreign; one whose header counts
// claim more than the file holds, or that ends inside a record, is Damaged: either way nothing
// of it is used.
enum class CatalogueReading { Missing, Read, Foreign, Damaged };

template <typename Body> struct CatalogueFile {
    CatalogueReading Reading = CatalogueReading::Missing;
    Body Content{};
};

// The choosers rely on the content's rules (Checked); the print editors take one record and
// judge that record alone (Unchecked). Either way the sheet table is read where the header's
// offset puts it.
enum class CatalogueRules { Checked, Unchecked };

CatalogueFile<TLayoutCatalogue>
parseLayoutCatalogue(std::string_view bytes, CatalogueRules rules = CatalogueRules::Checked);
CatalogueFile<TCustomFormatFile>
parseCustomFormatFile(std::string_view bytes, CatalogueRules rules = CatalogueRules::Checked);
std::string layoutCatalogueBytes(const TLayoutCatalogue& catalogue);
std::string customFormatFileBytes(const TCustomFormatFile& file);

CatalogueFile<TLayoutCatalogue> readLayoutCatalogue(const QString& path,
                                                    CatalogueRules rules = CatalogueRules::Checked);
CatalogueFile<TCustomFormatFile>
readCustomFormatFile(const QString& path, CatalogueRules rules = CatalogueRules::Checked);

// Where the files live: ExeFolder + "Common/Lyt.fmt", DataFolder + "CstmL.fmt", and the paper
// pictures in ExeFolder + "Common/Format/".
QString layoutCataloguePath(const QString& exeFolder);
QString customFormatPath(const QString& dataFolder);
QString paperPictureFolder(const QString& exeFolder);
// The picture file named in a format, found without regard to letter case; empty when the
// name is empty or no such file exists.
QString findPaperPicture(const QString& exeFolder, const AnsiString& pictureName);

// A layout's paper read back by its format index, as the print editors read it: 0 or more is
// the catalogue record of that index, -n the first user format with id n whose kind is one of
// `kinds`. Each record is judged by the caller alone, so the files are read without the
// choosers' rules. No paper when there is no such record or its sheet is not in the table.
struct TLayoutPaper {
    TPaperFormatRec Format;
    TSheetRec Sheet;             // zeros for a format without a sheet
    std::int32_t Landscape = 0;  // of a user format
    std::int32_t BaseIndex = -1; // of a user format: the catalogue record it was made from
};
struct TLayoutPaperReading {
    CatalogueReading Reading = CatalogueReading::Missing; // of the file the index points into
    std::optional<TLayoutPaper> Paper;
};
TLayoutPaperReading readLayoutPaper(const QString& exeFolder, const QString& dataFolder,
                                    std::int32_t formatIndex,
                                    const std::vector<std::uint8_t>& kinds);
