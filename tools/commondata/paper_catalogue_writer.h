#pragma once

#include "tools/commondata/paper_catalogue_source.h"

#include <QDir>
#include <QString>
#include <string_view>

// The catalogue of the sources under the data/common folder, refused (std::runtime_error
// listing every rule it breaks) when it breaks a rule the choosers rely on.
PaperCatalogueSource checkedCatalogue(const QDir& source);

// Writes the paper format catalogue Lyt.fmt into `common` and the paper pictures it names into
// its Format/ folder, each picture drawn once in the style formats/pictures.tsv gives it.
void writePaperCatalogue(const QDir& source, const QDir& common);

// Writes a whole file; throws std::runtime_error naming it when that fails.
void writeCommonFile(const QString& path, std::string_view bytes);
