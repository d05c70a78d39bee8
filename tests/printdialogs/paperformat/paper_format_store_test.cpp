/*
 * Tests the store that reads the layout catalogue and the user's custom-format file, registers and
 * deletes user formats, and writes them back. It also tests the geometry helpers that rescale
 * frames, place a second contact beside the first, and lay a sheet out in the preview panel.
 * openStore reads the catalogue before the custom file. The tests that complete user formats from
 * their base records expect that order. Catalogue and custom files are written in their binary
 * forms straight into the fixture's folders, so each test controls exactly what the store reads.
 */
#include "printdialogs/paperformat/paper_format_store.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "tests/printdialogs/paperformat/catalogue_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a bare user record of the given kind under the custom category, with the name converted
// by toAnsi. Every other field keeps its default, including BaseIndex and the frames.
TCustomFormatRec userFormat(std::uint8_t kind, const char* name) {
    TCustomFormatRec record;
    record.Paper.Kind = kind;
    record.Paper.Category = CustomCategoryName();
    record.Paper.Name = toAnsi(QString::fromUtf8(name));
    return record;
}

TPaperFormatStore openStore(const CatalogueFixture& fixture) {
    TPaperFormatStore store(fixture.exeFolder, fixture.dataFolder);
    store.ReadLayoutFormats();
    store.ReadCustomFormats();
    return store;
}

} // namespace

TEST(PaperFormatStore, DeletingALabelFormatRenumbersTheLaterSheets) {
    const CatalogueFixture fixture;
    {
        TPaperFormatStore store = openStore(fixture);
        // Only the label sheet and the business card have sheet layouts, so they take sheet
        // indices 1 and 2. The postcard keeps SheetIndex 0.
        const auto first = store.AddCustomFormat(userFormat(PaperKinds::LabelSheet, "一"),
                                                 TSheetRec{1, 1, 1, 1, 0, 0, 0, 0});
        store.AddCustomFormat(userFormat(PaperKinds::Postcard, "葉"), TSheetRec{});
        store.AddCustomFormat(userFormat(PaperKinds::BusinessCard, "二"),
                              TSheetRec{2, 2, 2, 2, 0, 0, 0, 0});
        EXPECT_EQ(store.CustomFormats().Formats[2].Paper.SheetIndex, 2);
        EXPECT_EQ(store.CustomFormats().Formats[1].Paper.SheetIndex, 0);
        // A second delete of the same id returns false.
        ASSERT_TRUE(store.DeleteCustomFormat(first));
        EXPECT_FALSE(store.DeleteCustomFormat(first));
        ASSERT_TRUE(store.WriteCustomFormats());
    }
    const CatalogueFile<TCustomFormatFile> written = readCustomFormatFile(fixture.customPath());
    ASSERT_EQ(written.Reading, CatalogueReading::Read);
    ASSERT_EQ(written.Content.Formats.size(), 2u);
    // With the first label format gone, the business card's sheet becomes index 1, and the one
    // remaining sheet is its own, 2 wide. LastId stays 3, so ids are not reused.
    EXPECT_EQ(written.Content.Formats[1].Paper.SheetIndex, 1);
    ASSERT_EQ(written.Content.Sheets.size(), 1u);
    EXPECT_EQ(written.Content.Sheets[0].SheetWidth, 2);
    EXPECT_EQ(written.Content.LastId, 3);
}

TEST(PaperFormatStore, IdsAreNotGivenAgainAfterTheLastFormatIsDeleted) {
    const CatalogueFixture fixture;
    {
        TPaperFormatStore store = openStore(fixture);
        // With no user formats and no existing file, writing succeeds without creating the file.
        EXPECT_TRUE(store.WriteCustomFormats());
        EXPECT_FALSE(QFile::exists(fixture.customPath())) << "nothing to keep, nothing written";
        const auto id = store.AddCustomFormat(userFormat(PaperKinds::Postcard, "a"), {});
        EXPECT_EQ(id, 1);
        store.DeleteCustomFormat(id);
        ASSERT_TRUE(store.WriteCustomFormats());
    }
    const CatalogueFile<TCustomFormatFile> written = readCustomFormatFile(fixture.customPath());
    // After the only format is deleted, the file is still written so that LastId 1 is kept. A
    // fresh store therefore gives id 2 next.
    EXPECT_EQ(written.Content.LastId, 1);
    EXPECT_TRUE(written.Content.Formats.empty());
    TPaperFormatStore again = openStore(fixture);
    EXPECT_EQ(again.AddCustomFormat(userFormat(PaperKinds::Postcard, "b"), {}), 2);
}

TEST(PaperFormatStore, AnUnreadableFileIsKeptUntilAFormatIsRegistered) {
    const CatalogueFixture fixture;
    const std::string foreign = "not a format file at all, but long enough";
    ASSERT_TRUE(writeWholeFile(fixture.customPath(), foreign));
    {
        TPaperFormatStore store = openStore(fixture);
        EXPECT_TRUE(store.CustomFormats().Formats.empty());
        // A file that cannot be read as custom formats is left as it is while there is nothing to
        // register.
        ASSERT_TRUE(store.WriteCustomFormats());
    }
    EXPECT_EQ(readDocumentFile(fixture.customPath()), foreign);
    {
        TPaperFormatStore store = openStore(fixture);
        store.AddCustomFormat(userFormat(PaperKinds::Envelope, "x"), {});
        ASSERT_TRUE(store.WriteCustomFormats());
    }
    // The first real write moves the unreadable file aside to ".bak" before writing the new format
    // file.
    EXPECT_EQ(readDocumentFile(fixture.customPath() + ".bak"), foreign);
    EXPECT_EQ(readCustomFormatFile(fixture.customPath()).Content.Formats.size(), 1u);
}

TEST(PaperFormatStore, NamesAreListedOncePerPaperAndRepeatedNamesNumbered) {
    const CatalogueFixture fixture;
    TPaperFormatStore store = openStore(fixture);
    TNamedEntries numbered;
    // One entry is listed per paper, not per direction record, and the second paper named "通常" is
    // shown as "通常－２". The list is in catalogue order: 0, 4, 2.
    store.FillFormatNames(0, numbered, true);
    const TNamedEntries expected = {{"通常", 0}, {"通常－２", 4}, {"往復", 2}};
    EXPECT_EQ(numbered, expected);
    TNamedEntries plain;
    store.FillFormatNames(12, plain, false);
    const TNamedEntries labels = {{"A4 12面", 12}, {"A4 2面", 14}};
    EXPECT_EQ(plain, labels);
    const TNamedEntries envelopes = {{"長形", 6}, {"角形", 9}};
    // Each category is listed with its first record number.
    EXPECT_EQ(store.CategoriesOf(PaperKinds::Envelope), envelopes);
    EXPECT_EQ(store.FirstRecordOf(PaperKinds::BusinessCard), 16);
    // No catalogue record has kind 7, so FirstRecordOf returns -1.
    EXPECT_EQ(store.FirstRecordOf(7), -1);

    store.AddCustomFormat(userFormat(PaperKinds::Envelope, "Ab"), {});
    // Name matches are exact in letter case, separate for each kind, and only against user
    // formats. A catalogue name like "通常" does not count as used.
    EXPECT_TRUE(store.IsCustomNameUsed(AnsiString::fromAscii("Ab"), PaperKinds::Envelope));
    EXPECT_FALSE(store.IsCustomNameUsed(AnsiString::fromAscii("ab"), PaperKinds::Envelope));
    EXPECT_FALSE(store.IsCustomNameUsed(AnsiString::fromAscii("Ab"), PaperKinds::Postcard));
    EXPECT_FALSE(store.IsCustomNameUsed(toAnsi(QStringLiteral("通常")), PaperKinds::Postcard));
}

// A user postcard made while its base gave the sender no second contact and only some
// individual frames takes the frames the base gives now, rescaled to its size; its own frames
// stay. Formats of another kind or direction than their base, or without a base, stay as read.
TEST(PaperFormatStore, AUserFormatTakesTheFramesItsBaseGivesSinceItWasMade) {
    CatalogueFixture fixture;
    const TPaperFormatRec old = fixture.catalogue.Formats[0];
    TPaperFormatRec& grown = fixture.catalogue.Formats[0];
    // Record 0 grows from 8 to 9 frames and from 9 to 21 individual frames after the user format
    // was made from it.
    grown.FrameCount = 9;
    grown.Frames[8] = {20, 365, 120, 380};
    grown.IndividualFrameCount = 21;
    for (std::size_t i = 9; i < 21; ++i)
        grown.IndividualFrames[i] = {static_cast<std::int32_t>(10 * i), 200,
                                     static_cast<std::int32_t>(10 * i + 8), 300};
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(fixture.exeFolder),
                               layoutCatalogueBytes(fixture.catalogue)));
    TCustomFormatRec made = userFormat(PaperKinds::Postcard, "大判");
    made.BaseIndex = 0;
    made.Paper = old;
    made.Paper.Width = 1200;
    made.Paper.Frames[2] = {50, 50, 90, 300}; // as a user format keeps it
    made.Id = 1;
    TCustomFormatRec turned = made;
    turned.Id = 2;
    // "turned" has a base whose writing direction differs from its own, and "orphan" names base
    // 99, which the catalogue does not have. Both are expected to stay as read.
    turned.BaseIndex = 1; // the base writes across, the format down
    TCustomFormatRec orphan = made;
    orphan.Id = 3;
    orphan.BaseIndex = 99;
    TCustomFormatFile file;
    file.LastId = 3;
    file.Formats = {made, turned, orphan};
    ASSERT_TRUE(writeWholeFile(fixture.customPath(), customFormatFileBytes(file)));

    const TPaperFormatStore store = openStore(fixture);
    ASSERT_EQ(store.CustomFormats().Formats.size(), 3u);
    const TPaperFormatRec& completed = store.CustomFormats().Formats[0].Paper;
    TPaperFormatRec rescaled = grown;
    // The expected new frames are the grown base rescaled to the format's 1200-tenth width at the
    // old height, with the address barcode kept at its size.
    RescaleFrames(grown, 1200, old.Height, AddressBarcodeKeeping(grown), rescaled);
    EXPECT_EQ(completed.FrameCount, 9);
    EXPECT_EQ(completed.IndividualFrameCount, 21);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(completed.Frames[i], i < 8 ? made.Paper.Frames[i] : rescaled.Frames[i]) << i;
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_EQ(completed.IndividualFrames[i],
                  i < 9 ? made.Paper.IndividualFrames[i] : rescaled.IndividualFrames[i])
            << i;
    for (std::size_t other : {1u, 2u}) {
        const TPaperFormatRec& kept = store.CustomFormats().Formats[other].Paper;
        EXPECT_EQ(kept.FrameCount, 8) << other;
        EXPECT_EQ(kept.IndividualFrameCount, 9) << other;
    }
}

// A frame the base gives since the format was made is not taken where it would lie over one of
// the format's own frames, which the base placed differently then, and the frames after it whose
// places are clear are taken. The second contact goes beside the first instead, of its size, where
// the piece has room clear of the format's frames (left of it on an upright card, else right of
// it, below or above it); any other such frame, and a contact with no such room, stays without a
// place, as before.
TEST(PaperFormatStore, AUserFormatTakesNoFrameOverOneOfItsOwnAndPutsItsContactsBesideTheFirst) {
    CatalogueFixture fixture;
    const TPaperFormatRec old = fixture.catalogue.Formats[0];
    TPaperFormatRec& grown = fixture.catalogue.Formats[0];
    grown.FrameCount = 9;
    // Taken as is, the base's new frame 8 would cover the format's first contact.
    grown.Frames[8] = {20, 350, 120, 365}; // where the format's first contact stands
    grown.IndividualFrameCount = 12;
    grown.IndividualFrames[9] = {400, 100, 500, 150};
    grown.IndividualFrames[10] = {100, 505, 200, 515}; // over the format's own barcode frame
    grown.IndividualFrames[11] = {400, 200, 500, 250};
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(fixture.exeFolder),
                               layoutCatalogueBytes(fixture.catalogue)));
    TCustomFormatRec made = userFormat(PaperKinds::Postcard, "大判");
    made.Id = 1;
    made.BaseIndex = 0;
    made.Paper = old;
    // Its barcode frame stands right of the first contact and below it; frame 4 stands above.
    TCustomFormatRec crowded = made;
    crowded.Id = 2;
    crowded.Paper.Frames[3] = {100, 340, 300, 400};
    TCustomFormatFile file;
    file.LastId = 2;
    file.Formats = {made, crowded};
    ASSERT_TRUE(writeWholeFile(fixture.customPath(), customFormatFileBytes(file)));

    const TPaperFormatStore store = openStore(fixture);
    const TPaperFormatRec& read = store.CustomFormats().Formats[0].Paper;
    EXPECT_EQ(read.FrameCount, 9);
    // Left of the first contact would lie off the card, so the second contact goes to its right.
    // It comes out 100 x 15, from x 120 to 220.
    EXPECT_EQ(read.Frames[8], (TRect{120, 345, 220, 360})) << "right of the first contact";
    EXPECT_EQ(read.IndividualFrameCount, 12);
    EXPECT_EQ(read.IndividualFrames[9], grown.IndividualFrames[9]);
    // Individual frame 10 would cover the format's barcode frame, so it stays empty. Frames 9 and
    // 11 after it are clear and are taken.
    EXPECT_TRUE(read.IndividualFrames[10].IsEmpty());
    EXPECT_EQ(read.IndividualFrames[11], grown.IndividualFrames[11]);
    const TPaperFormatRec& full = store.CustomFormats().Formats[1].Paper;
    // In "crowded", the barcode frame blocks the right and below of the first contact and frame 4
    // blocks above, so no second contact is placed and the count stays 8.
    EXPECT_EQ(full.FrameCount, 8);
    EXPECT_TRUE(full.Frames[8].IsEmpty());
}

// Beside the contact before, of its size: first where the piece writes on (left of it down,
// below it across), then on its other sides, on the piece and clear of every frame given.
TEST(PaperGeometry, AContactGoesBesideTheOneBeforeWhereThePieceHasRoom) {
    const QSize piece(378, 559);
    const TRect column{100, 400, 140, 500};
    struct Case {
        const char* what;
        TRect before;
        bool writesDown;
        std::vector<TRect> taken;
        std::optional<TRect> place;
    };
    // The piece is 378 x 559 and the column is 40 x 100. Writing down, the first try is left: x 60
    // to 100. Writing across, below would run from 500 to 600, past 559, so it goes above: y 300
    // to 400. The frame at x 0 to 90, y 450 to 460 overlaps the left place, so it goes right. A
    // 40-high strip at y 500 has no room below, since 540 + 40 > 559, so it goes above. In "no
    // room", every side is covered or off the piece.
    const Case cases[] = {
        {"left, writing down", column, true, {}, TRect{60, 400, 100, 500}},
        {"below leaves the piece: above", column, false, {}, TRect{100, 300, 140, 400}},
        {"left taken: right", column, true, {{0, 450, 90, 460}}, TRect{140, 400, 180, 500}},
        {"a strip at the foot: above", {0, 500, 378, 540}, false, {}, TRect{0, 460, 378, 500}},
        {"no room",
         column,
         true,
         {{0, 300, 378, 400}, {0, 500, 378, 559}, {50, 400, 99, 500}, {141, 400, 378, 500}},
         std::nullopt},
        {"no first contact", {}, true, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBesidePreviousContact(c.before, piece, c.writesDown, c.taken), c.place)
            << c.what;
}

TEST(PaperGeometry, EnlargingKeepsTheBarcodeFrameInSizeAndInsideThePiece) {
    const TPaperFormatRec base = CatalogueFixture::Postcard("通常", 0);
    struct Case {
        int direction;
        int width;
        int height;
    };
    for (const Case c :
         {Case{0, 1000, 700}, Case{0, 3000, 3000}, Case{1, 1000, 3000}, Case{1, 1500, 1480}}) {
        TPaperFormatRec sized = base;
        sized.Direction = c.direction;
        TPaperFormatRec from = base;
        from.Direction = c.direction;
        // The last field says whether the piece is checked across (direction 1) or down (direction
        // 0). The barcode frames, frame 3 and individual frame 8, are required to keep the base's
        // size and stay inside the piece along that axis.
        RescaleFrames(from, c.width, c.height, {3, 8, c.direction != 0}, sized);
        const QSize piece(PaperToPixels(c.width), PaperToPixels(c.height));
        for (const TRect& barcode : {sized.Frames[3], sized.IndividualFrames[8]}) {
            EXPECT_EQ(barcode.Width(), base.Frames[3].Width());
            EXPECT_EQ(barcode.Height(), base.Frames[3].Height());
            if (c.direction != 0) {
                EXPECT_GE(barcode.Left, 0);
                EXPECT_LE(barcode.Right, piece.width());
            } else {
                EXPECT_GE(barcode.Top, 0);
                EXPECT_LE(barcode.Bottom, piece.height());
            }
        }
        // Other frames scale by the width ratio. The 1000-tenth cases keep base frame 1's left as
        // it was, since base record 0 is 1000 tenths wide.
        const double sx = static_cast<double>(c.width) / base.Width;
        EXPECT_EQ(sized.Frames[1].Left, static_cast<int>(std::lround(base.Frames[1].Left * sx)));
        EXPECT_GE(sized.Frames[5].Width(), 10);
    }
}

TEST(PaperGeometry, PreviewScalesThePageIntoThePanelAndPlacesThePieces) {
    const CatalogueFixture fixture;
    const TPaperFormatRec label = fixture.catalogue.Formats[12];
    const TPaperPreview preview =
        ComputePaperPreview(label, fixture.catalogue.Sheets[0], QSize(265, 329), {0.9, 0.0, false});
    // A4 is 794 × 1123 pixels; 90 % of the panel is 239 × 296.
    EXPECT_EQ(preview.Page, QSize(209, 296));
    EXPECT_EQ(preview.Across, 2);
    EXPECT_EQ(preview.Down, 6);
    // The first piece sits at the origin plus 10 page pixels scaled by 296 / 1123, which rounds to
    // 3.
    EXPECT_EQ(preview.Frames.front().topLeft(),
              preview.Origin + QPoint(static_cast<int>(std::lround(10 * 296.0 / 1123)),
                                      static_cast<int>(std::lround(10 * 296.0 / 1123))));
    // (265 − 209) / 2 = 28, and (329 − 296) / 2 = 16.5, which truncates to 16.
    EXPECT_EQ(CentredIn(QSize(265, 329), preview.Page), QPoint(28, 16));
}
