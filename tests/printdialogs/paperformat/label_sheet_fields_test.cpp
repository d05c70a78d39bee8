#include "printdialogs/paperformat/label_sheet_fields.h"

#include "tests/printdialogs/paperformat/catalogue_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace LabelFields;

TPaperFormatRec labelFormat(int direction, int width, int height) {
    TPaperFormatRec format;
    format.Kind = PaperKinds::LabelSheet;
    format.Direction = direction;
    format.Width = width;
    format.Height = height;
    return format;
}

// Two columns of six lying labels on A4, upright terms, with margins and gaps on both axes.
constexpr TSheetRec TurnedSheet{2100, 2970, 2, 6, 150, 200, 20, 10};

} // namespace

TEST(LabelSheetFields, ATurnedFormatShowsTheTurnedSheetAndAppliesBackUpright) {
    TPaperFormatRec format = labelFormat(1, 423, 864);
    // Turned: A4 lying, six across and two down; the top margin is what the upright left margin,
    // the two label heights and the gap leave: 2100 - 2 × 864 - 20 - 150.
    const TLabelFields shown = LabelFieldsOf(format, TurnedSheet);
    EXPECT_EQ(shown, (TLabelFields{2970, 2100, 423, 864, 6, 2, 200, 202, 10, 20}));

    TSheetRec sheet;
    ApplyLabelFields(shown, format, sheet);
    EXPECT_EQ(sheet, TurnedSheet);
    EXPECT_EQ(LabelFieldsOf(format, sheet), shown);

    TLabelFields edited = shown;
    edited[TopMargin] = 250;
    edited[ColumnGap] = 5;
    ConstrainLabelFields(edited);
    ApplyLabelFields(edited, format, sheet);
    EXPECT_EQ(sheet, (TSheetRec{2100, 2970, 2, 6, 102, 200, 20, 5}));
    EXPECT_EQ(LabelFieldsOf(format, sheet), edited);
    // The preview puts the first label where the top margin says.
    const TPaperPreview preview = ComputePaperPreview(
        format, sheet, QSize(PaperToPixels(2970), PaperToPixels(2100)), {1.0, 0.0, true});
    EXPECT_EQ(preview.Origin, QPoint(PaperToPixels(200), PaperToPixels(250)));
    EXPECT_EQ(preview.Across, 6);
    EXPECT_EQ(preview.Down, 2);
}

TEST(LabelSheetFields, AnUprightFormatMapsFieldsOneToOne) {
    TPaperFormatRec format = labelFormat(0, 864, 423);
    const TSheetRec upright{2100, 2970, 2, 6, 186, 215, 0, 0};
    const TLabelFields shown = LabelFieldsOf(format, upright);
    EXPECT_EQ(shown, (TLabelFields{2100, 2970, 864, 423, 2, 6, 186, 215, 0, 0}));
    TSheetRec sheet;
    ApplyLabelFields(shown, format, sheet);
    EXPECT_EQ(sheet, upright);
}

TEST(LabelSheetFields, LimitsFollowTheSheetAndOneRowLocksTheDownFields) {
    const CatalogueFixture fixture;
    // "A4 2面": two labels of 100 × 280 mm side by side.
    const TLabelFieldLimits limits =
        LabelLimitsOf(fixture.catalogue.Formats[14], fixture.catalogue.Sheets[1]);
    const TLabelFieldLimits expected{{{500, 5940},
                                      {500, 5940},
                                      {50, 2100},
                                      {50, 2970},
                                      {1, 2},
                                      {1, 1},
                                      {0, 100},
                                      {0, 170},
                                      {0, 70},
                                      {0, 0}}};
    EXPECT_EQ(limits, expected);
    for (int field = 0; field < Count; ++field)
        EXPECT_EQ(IsFieldLocked(field, limits[static_cast<std::size_t>(field)]),
                  field == Down || field == RowGap)
            << "field " << field;

    // Turned, the row gap leaves room for the upright left margin (shown at the bottom) ...
    const TLabelFieldLimits turned = LabelLimitsOf(labelFormat(1, 423, 864), TurnedSheet);
    EXPECT_EQ(turned[RowGap], (TFieldLimit{0, 2100 - 2 * 864 - 150}));
    EXPECT_EQ(turned[ColumnGap], (TFieldLimit{0, (2970 - 6 * 423 - 200) / 5}));
    EXPECT_EQ(turned[Across], (TFieldLimit{1, 7}));
    // ... while edited fields give it the room below the top margin.
    TLabelFields fields = LabelFieldsOf(labelFormat(1, 423, 864), TurnedSheet);
    EXPECT_EQ(ConstrainLabelFields(fields)[RowGap], (TFieldLimit{0, 2100 - 2 * 864 - 202}));
}

TEST(LabelSheetFields, EditedFieldsAreHeldInTheirLimitsInTagOrder) {
    // A label widened past half the paper leaves room for one column only; the margin and gap
    // limits then follow the single column.
    TLabelFields fields{2100, 2970, 1200, 423, 2, 6, 186, 215, 30, 0};
    const TLabelFieldLimits limits = ConstrainLabelFields(fields);
    EXPECT_EQ(fields, (TLabelFields{2100, 2970, 1200, 423, 1, 6, 186, 215, 0, 0}));
    EXPECT_EQ(limits[Across], (TFieldLimit{1, 1}));
    EXPECT_EQ(limits[LeftMargin], (TFieldLimit{0, 900}));
    EXPECT_EQ(limits[ColumnGap], (TFieldLimit{0, 0}));
    EXPECT_EQ(limits[RowGap], (TFieldLimit{0, (2970 - 6 * 423 - 215) / 5}));

    // A margin past what is left is cut back; the paper stays within 50.0 .. 594.0 mm.
    TLabelFields wide{9000, 100, 864, 423, 2, 1, 5000, 0, 0, 0};
    ConstrainLabelFields(wide);
    EXPECT_EQ(wide[PaperWidth], 5940);
    EXPECT_EQ(wide[PaperHeight], 500);
    EXPECT_EQ(wide[Down], 1);
    EXPECT_EQ(wide[LeftMargin], 5940 - 2 * 864);
}

TEST(LabelSheetFields, LandscapeRules) {
    struct Case {
        std::uint8_t kind;
        int direction;
        int width;
        int height;
        bool landscape;      // the layout of the chosen catalogue format
        int customLandscape; // stored by a user format made from it
    };
    const Case cases[] = {
        {PaperKinds::LabelSheet, 0, 500, 500, false, 1}, // square label
        {PaperKinds::LabelSheet, 0, 864, 423, true, 1},
        {PaperKinds::LabelSheet, 1, 423, 864, false, 0}, // a lying label sheet is not enough
        {PaperKinds::BusinessCard, 0, 550, 910, false, 0},
        {PaperKinds::BusinessCard, 1, 550, 910, true, 1},
        {PaperKinds::BusinessCard, 2, 910, 550, true, 1},
    };
    for (const Case& c : cases) {
        TPaperFormatRec format = labelFormat(c.direction, c.width, c.height);
        format.Kind = c.kind;
        EXPECT_EQ(IsLandscapeLabelFormat(format), c.landscape)
            << int(c.kind) << "/" << c.direction << " " << c.width << "x" << c.height;
        EXPECT_EQ(CustomLabelLandscape(format), c.customLandscape)
            << int(c.kind) << "/" << c.direction << " " << c.width << "x" << c.height;
    }
}

TEST(LabelSheetFields, ResizingKeepsTheBarcodeFrameInSizeAndInsideTheLabel) {
    const CatalogueFixture fixture;
    struct Case {
        int record;
        int width;
        int height;
    };
    // Upright labels keep the barcode inside across, lying ones down.
    for (const Case c :
         {Case{12, 1000, 500}, Case{12, 500, 500}, Case{13, 500, 1000}, Case{13, 423, 300}}) {
        const TPaperFormatRec base = fixture.catalogue.Formats[static_cast<std::size_t>(c.record)];
        TPaperFormatRec sized = base;
        RescaleFrames(base, c.width, c.height, LabelBarcodeKeeping(base), sized);
        const QSize piece(PaperToPixels(c.width), PaperToPixels(c.height));
        for (const TRect& barcode : {sized.Frames[3], sized.IndividualFrames[1]}) {
            EXPECT_EQ(barcode.Width(), base.Frames[3].Width()) << c.record << " " << c.width;
            EXPECT_EQ(barcode.Height(), base.Frames[3].Height()) << c.record << " " << c.width;
            EXPECT_GE(barcode.Left, 0);
            EXPECT_GE(barcode.Top, 0);
            if (base.Direction == 0)
                EXPECT_LE(barcode.Right, piece.width()) << c.record << " " << c.width;
            else
                EXPECT_LE(barcode.Bottom, piece.height()) << c.record << " " << c.height;
        }
        EXPECT_NE(sized.Frames[1], base.Frames[1]) << "other frames follow the size";
    }
    // Cards have no barcode frame: every frame follows the size.
    const TPaperFormatRec card = fixture.catalogue.Formats[16];
    TPaperFormatRec sized = card;
    RescaleFrames(card, card.Width * 2, card.Height * 2, LabelBarcodeKeeping(card), sized);
    EXPECT_EQ(sized.Frames[3].Width(), card.Frames[3].Width() * 2);
    EXPECT_FALSE(LabelHasNoBarcode(card, sized));
}
