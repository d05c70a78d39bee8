/*
 * Builds a small paper catalogue in memory and writes it, with a postcard picture, under the test
 * root's exe folder, then creates an empty data folder. The unnamed helpers fill one
 * TPaperFormatRec with shared default frames. label() and Postcard() then override the frames
 * their kind needs. The constructor lists the records in the order the tests address them by
 * index. SheetIndex points into Sheets one-based, 0 meaning none: the tests pair record 14 with
 * Sheets[1] and record 16 with Sheets[2].
 */
#include "tests/printdialogs/paperformat/catalogue_fixture.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "layoutobjects/imaging/bitmap_file.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QImage>

namespace {

// Every record starts with the same four frames and two individual frames, the individual ones
// copies of frames 0 and 3, so callers override only what differs.
TPaperFormatRec format(std::uint8_t kind, const char* category, const char* name, int direction,
                       int width, int height, int sheet) {
    TPaperFormatRec record;
    record.Kind = kind;
    // Names are UTF-8 literals here and are stored through toAnsi, so the tests compare them in
    // that converted form.
    record.Category = toAnsi(QString::fromUtf8(category));
    record.Name = toAnsi(QString::fromUtf8(name));
    record.Direction = direction;
    record.Width = width;
    record.Height = height;
    record.SheetIndex = sheet;
    record.FrameCount = 4;
    record.Frames[0] = {10, 10, 100, 40};
    record.Frames[1] = {10, 50, 150, 120};
    record.Frames[2] = {10, 130, 150, 160};
    record.Frames[3] = {20, 170, 120, 185};
    record.IndividualFrameCount = 2;
    record.IndividualFrames[0] = {10, 10, 100, 40};
    record.IndividualFrames[1] = {20, 170, 120, 185};
    return record;
}

// A label's frames within its piece (upright 327 × 160 pixels, lying 160 × 327), the last of
// each set the barcode.
TPaperFormatRec label(const char* name, int direction, int width, int height, int sheet) {
    TPaperFormatRec record =
        format(PaperKinds::LabelSheet, "ラベル", name, direction, width, height, sheet);
    // Upright pieces are 327 wide and 160 tall, so the last frame ends at 300 across and 150 down;
    // lying pieces are 160 by 327, so it ends at 140 and 305.
    if (direction == 0) {
        record.Frames[1] = {10, 45, 300, 110};
        record.Frames[2] = {10, 115, 200, 130};
        record.Frames[3] = {180, 135, 300, 150};
    } else {
        record.Frames[1] = {10, 45, 150, 250};
        record.Frames[2] = {10, 255, 150, 280};
        record.Frames[3] = {20, 290, 140, 305};
    }
    // format() copied the old Frames[3], so the individual barcode frame is reset to the replaced
    // one.
    record.IndividualFrames[1] = record.Frames[3];
    return record;
}

} // namespace

TPaperFormatRec CatalogueFixture::Postcard(const char* name, int direction) {
    TPaperFormatRec record = format(PaperKinds::Postcard, "はがき", name, direction, 1000, 1480, 0);
    // The stored name differs only in case from the pc.bmp file the constructor writes.
    record.PaperImage = AnsiString::fromAscii("PC.BMP");
    record.FrameCount = 8;
    record.Frames[0] = {160, 20, 340, 50};
    record.Frames[1] = {230, 60, 340, 300};
    record.Frames[2] = {110, 60, 220, 300};
    record.Frames[3] = {40, 500, 300, 520};
    record.Frames[4] = {20, 310, 120, 340};
    record.Frames[5] = {70, 160, 100, 300};
    record.Frames[6] = {30, 160, 60, 300};
    record.Frames[7] = {20, 345, 120, 360};
    // Nine individual frames against eight shared ones: the loop lays 30-wide boxes 10 apart (i =
    // 0 gives 0..30, i = 7 gives 70..100), then index 8 is replaced by a copy of Frames[3].
    record.IndividualFrameCount = 9;
    for (int i = 0; i < 9; ++i)
        record.IndividualFrames[static_cast<std::size_t>(i)] = {10 * i, 10, 10 * i + 30, 40};
    record.IndividualFrames[8] = {40, 500, 300, 520};
    return record;
}

CatalogueFixture::CatalogueFixture()
    : exeFolder(QString::fromStdString(testRootFolder()) + "/exe/"),
      dataFolder(QString::fromStdString(testRootFolder()) + "/data/") {
    using K = std::uint8_t;
    // Records 4-5 repeat the name of 0-1; the envelope and card entries come as directions 0, 1,
    // 2, with width and height swapped for 2.
    catalogue.Formats = {
        Postcard("通常", 0),
        Postcard("通常", 1),
        Postcard("往復", 0),
        Postcard("往復", 1),
        Postcard("通常", 0),
        Postcard("通常", 1),
        format(K{1}, "長形", "長形3号", 0, 1200, 2350, 0),
        format(K{1}, "長形", "長形3号", 1, 1200, 2350, 0),
        format(K{1}, "長形", "長形3号", 2, 2350, 1200, 0),
        format(K{1}, "角形", "角形2号", 0, 2400, 3320, 0),
        format(K{1}, "角形", "角形2号", 1, 2400, 3320, 0),
        format(K{1}, "角形", "角形2号", 2, 3320, 2400, 0),
        label("A4 12面", 0, 864, 423, 1),
        label("A4 12面", 1, 423, 864, 1),
        label("A4 2面", 0, 1000, 2800, 2),
        label("A4 2面", 1, 2800, 1000, 2),
        format(K{3}, "名刺", "A4 10面", 0, 550, 910, 3),
        format(K{3}, "名刺", "A4 10面", 1, 910, 550, 3),
        format(K{3}, "名刺", "A4 10面", 2, 910, 550, 3),
    };
    catalogue.Sheets = {TSheetRec{2100, 2970, 2, 6, 186, 215, 0, 0},
                        TSheetRec{2100, 2970, 2, 1, 30, 85, 40, 0},
                        TSheetRec{2100, 2970, 2, 5, 140, 110, 0, 0}};
    writeWholeFile(layoutCataloguePath(exeFolder), layoutCatalogueBytes(catalogue));
    // 378 by 559 keeps the postcard's proportions: 378 / 559 and 1000 / 1480 both round to 0.676.
    QImage picture(378, 559, QImage::Format_RGB888);
    picture.fill(QColor(255, 250, 240));
    const QByteArray bytes = WriteBitmapFile(picture);
    writeWholeFile(QDir(paperPictureFolder(exeFolder)).filePath("pc.bmp"),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Only the folder is made; the fixture writes no custom-format file into it.
    QDir().mkpath(dataFolder);
}
