#pragma once

#include "layoutobjects/paperformats/design_catalogue.h"
#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QDir>
#include <QString>
#include <vector>

// A paper picture the writer draws: its file name and the record it is drawn for.
struct PaperPictureSpec {
    QString fileName;
    TPaperFormatRec format;
};

struct PaperCatalogueSource {
    TLayoutCatalogue catalogue;
    std::vector<PaperPictureSpec> pictures;
};

// The catalogue from formats/papers.tsv, sheets.tsv and frames.tsv under the data folder
// (UTF-8, tab-separated, "#" lines are comments). Throws std::runtime_error naming the file and
// line of a line it cannot read.
PaperCatalogueSource readPaperCatalogueSource(const QDir& source);

// The design papers from formats/designs.tsv, in file order.
std::vector<TDesignFormatRec> readDesignCatalogueSource(const QDir& source);

// The lines of a UTF-8 table, comments and blank lines left out, each split at tabs.
std::vector<QStringList> readTable(const QString& fileName);
