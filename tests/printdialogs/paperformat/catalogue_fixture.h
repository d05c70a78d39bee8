#pragma once

#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QString>

// A small catalogue written at test time into <root>/exe/Common/Lyt.fmt, with an empty data
// folder <root>/data/:
//   0-1   postcard "通常" (picture "PC.BMP", on disk as "pc.bmp"), 2-3 "往復",
//   4-5   "通常" again, apart from the first (listed as "通常－２"),
//   6-8   envelope "長形3号" in category "長形", 9-11 "角形2号" in "角形",
//   12-13 label "A4 12面" (sheet 1, 2 × 6), 14-15 label "A4 2面" (sheet 2, 2 × 1), their last
//         frame of each set the barcode,
//   16-18 business card "A4 10面" (sheet 3).
struct CatalogueFixture {
    QString exeFolder;
    QString dataFolder;
    TLayoutCatalogue catalogue;

    CatalogueFixture();
    // The postcard frames: 0-2 recipient, 3 the barcode (at the bottom), 4-7 the sender.
    static TPaperFormatRec Postcard(const char* name, int direction);
    QString customPath() const { return customFormatPath(dataFolder); }
};
