#pragma once

#include "base/fixed_text.h"
#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// One paper of the message-side designer: a postcard (Kind 0) or plain paper (Kind 1), upright
// (Landscape 0) or lying (1), its page in 0.1 mm.
struct TDesignFormatRec {
    static constexpr std::size_t ByteSize = 92;

    std::uint8_t Kind = 0;
    ShortText<31> Name;
    std::int32_t Landscape = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend bool operator==(const TDesignFormatRec&, const TDesignFormatRec&) = default;
};

inline constexpr std::string_view DesignCatalogueMagic = "Zelmot Design FormatFile";

// Bytes the program does not read are written as zeros.
void writeDesignFormat(LittleEndianWriter& writer, const TDesignFormatRec& record);
std::optional<TDesignFormatRec> readDesignFormat(LittleEndianReader& reader);

std::string designCatalogueBytes(const std::vector<TDesignFormatRec>& papers);
// The papers of Dsn.fmt; none for another magic (Foreign) or a count the file does not hold
// (Damaged).
CatalogueFile<std::vector<TDesignFormatRec>> parseDesignCatalogue(std::string_view bytes);
CatalogueFile<std::vector<TDesignFormatRec>> readDesignCatalogue(const QString& path);
// ExeFolder + "Common/Dsn.fmt".
QString designCataloguePath(const QString& exeFolder);

// The rules the designer relies on: record 0 an upright postcard; every paper two consecutive
// records of equal Kind and Name, upright first. One line per broken rule.
QStringList CheckDesignCatalogue(const std::vector<TDesignFormatRec>& papers);
