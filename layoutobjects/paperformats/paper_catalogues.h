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

CatalogueFile<TLayoutCatalogue> parseLayoutCatalogue(std::string_view bytes);
CatalogueFile<TCustomFormatFile> parseCustomFormatFile(std::string_view bytes);
std::string layoutCatalogueBytes(const TLayoutCatalogue& catalogue);
std::string customFormatFileBytes(const TCustomFormatFile& file);

CatalogueFile<TLayoutCatalogue> readLayoutCatalogue(const QString& path);
CatalogueFile<TCustomFormatFile> readCustomFormatFile(const QString& path);

// Where the files live: ExeFolder + "Common/Lyt.fmt", DataFolder + "CstmL.fmt", and the paper
// pictures in ExeFolder + "Common/Format/".
QString layoutCataloguePath(const QString& exeFolder);
QString customFormatPath(const QString& dataFolder);
QString paperPictureFolder(const QString& exeFolder);
// The picture file named in a format, found without regard to letter case; empty when the
// name is empty or no such file exists.
QString findPaperPicture(const QString& exeFolder, const AnsiString& pictureName);

// A layout's paper read back by its format index: 0 or more is the catalogue record of that
// index, -n the user format with id n whose kind is one of `kinds`. The sheet is filled when
// the format has one.
struct TLayoutPaper {
    TPaperFormatRec Format;
    TSheetRec Sheet;
};
std::optional<TLayoutPaper> readLayoutPaper(const QString& exeFolder, const QString& dataFolder,
                                            std::int32_t formatIndex,
                                            std::initializer_list<std::uint8_t> kinds);
