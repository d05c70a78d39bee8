/*
 * Checks the enabling and value rules behind the layout detail dialog without any widgets. Each
 * test builds a TLayoutDetailDialogRules, calls the setters the dialog receives (individual
 * layout, print target, paper kind, design mode) and reads back the enabling() flags,
 * individualLayout() or the static helpers. The order of the setters matters, because the item
 * flags follow the print target only once automatic layout is off. The static valuesOf and
 * writeValues convert between a TDataFormRec and the control values. The index helpers map a value
 * to a check box, a page's help context or a slider position.
 */
#include "printdialogs/dataform/layout_detail_dialog_rules.h"

#include <gtest/gtest.h>

TEST(LayoutDetailDialogRules, UncheckingAutomaticLayoutEnablesTheItemsOfThePrintTarget) {
    struct Case {
        TPrintTarget target;
        bool recipient, sender;
    };
    for (const Case& c : {Case{TPrintTarget::RecipientAndSender, true, true},
                          Case{TPrintTarget::RecipientOnly, true, false},
                          Case{TPrintTarget::SenderOnly, false, true}}) {
        // A fresh rules object per case keeps one target's state out of the next case.
        TLayoutDetailDialogRules rules;
        rules.SetIndividualLayout(false);
        rules.SetPrintTarget(c.target);
        EXPECT_FALSE(rules.enabling().RecipientItems);
        EXPECT_FALSE(rules.enabling().SenderItems);
        EXPECT_TRUE(rules.enabling().Ratios);

        // AutoChanged stands for the user toggling the automatic box. Unchecking gives individual
        // layout 1, enables the item groups the target names and disables the ratios.
        rules.AutoChanged(false);
        EXPECT_EQ(rules.individualLayout(), 1);
        EXPECT_EQ(rules.enabling().RecipientItems, c.recipient);
        EXPECT_EQ(rules.enabling().SenderItems, c.sender);
        EXPECT_FALSE(rules.enabling().Ratios);

        // Checking the box again returns individual layout to 0 and disables both item groups,
        // whatever the target.
        rules.AutoChanged(true);
        EXPECT_EQ(rules.individualLayout(), 0);
        EXPECT_FALSE(rules.enabling().RecipientItems || rules.enabling().SenderItems);
    }
}

TEST(LayoutDetailDialogRules, SetIndividualLayoutBothWays) {
    TLayoutDetailDialogRules automatic;
    automatic.SetIndividualLayout(false);
    EXPECT_TRUE(automatic.autoChecked());
    EXPECT_EQ(automatic.individualLayout(), 0);
    EXPECT_FALSE(automatic.enabling().RecipientItems || automatic.enabling().SenderItems);
    EXPECT_TRUE(automatic.enabling().Ratios);

    // The box starts unchecked, so nothing is clicked: the items keep their state until the
    // print target is set.
    TLayoutDetailDialogRules individual;
    individual.SetIndividualLayout(true);
    EXPECT_FALSE(individual.autoChecked());
    EXPECT_EQ(individual.individualLayout(), 1);
    EXPECT_FALSE(individual.enabling().Ratios);
    individual.SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_FALSE(individual.enabling().RecipientItems);
    EXPECT_TRUE(individual.enabling().SenderItems);

    // Back from automatic to individual runs the box's change.
    automatic.SetPrintTarget(TPrintTarget::RecipientOnly);
    // The target is set while the box is still checked, so the change run here picks it up:
    // RecipientOnly enables the recipient items, and the sender items stay disabled.
    automatic.SetIndividualLayout(true);
    EXPECT_FALSE(automatic.autoChecked());
    EXPECT_TRUE(automatic.enabling().RecipientItems);
    EXPECT_FALSE(automatic.enabling().SenderItems);
    EXPECT_FALSE(automatic.enabling().Ratios);
}

TEST(LayoutDetailDialogRules, PaperKindAndDesignModeDisableFontControls) {
    struct Case {
        int kind;
        bool addition, senderFont;
    };
    // Kinds are cast from plain integers: 2 and 3 enable the addition size and disable the sender
    // font, while 0, 1 and 9 do the opposite; the recipient font stays enabled for every kind.
    for (const Case& c : {Case{0, false, true}, Case{1, false, true}, Case{2, true, false},
                          Case{3, true, false}, Case{9, false, true}}) {
        TLayoutDetailDialogRules rules;
        rules.SetPaperKind(static_cast<TPaperKind>(c.kind));
        EXPECT_EQ(rules.enabling().AdditionSize, c.addition) << c.kind;
        EXPECT_EQ(rules.enabling().SenderFont, c.senderFont) << c.kind;
        EXPECT_TRUE(rules.enabling().RecipientFont);
    }
    TLayoutDetailDialogRules design;
    // Only design mode governs the recipient font here: false keeps it enabled and true disables
    // it.
    design.SetDesignMode(false);
    EXPECT_TRUE(design.enabling().RecipientFont);
    design.SetDesignMode(true);
    EXPECT_FALSE(design.enabling().RecipientFont);
}

TEST(LayoutDetailDialogRules, DetailValuesRoundTripAndAlignmentsOutsideTheButtonsAreCentred) {
    TDataFormRec record = TDataFormRec::forAddressLayout(true);
    // NameAlign 9 lies outside the alignment buttons and comes back as 3, while SendNameAlign 1
    // passes through unchanged.
    record.NameSize = 5;
    record.SendAdditionSize = 1;
    record.NameAlign = 9;
    record.SendNameAlign = 1;
    record.SenderJoint = true;
    record.CorpBreak = true;
    record.HideTdfkn = true;
    // Filling Unused with 7 means the final comparison passes only if writeValues leaves those
    // fields as they were.
    record.Unused.fill(7);
    const LayoutDetailValues values = TLayoutDetailDialogRules::valuesOf(record);
    // Sizes holds the name size first and the sender addition size last; the middle entries and
    // the ratios are read from the address-layout record.
    EXPECT_EQ(values.Sizes, (std::array<int, 6>{5, 3, 3, 3, 3, 1}));
    EXPECT_EQ(values.Ratios, (std::array<int, 3>{3, 4, 5}));
    EXPECT_EQ(values.NameAlign, 3);
    EXPECT_EQ(values.SendNameAlign, 1);
    EXPECT_TRUE(values.Series && values.CorpBreak && values.CharSpace);

    TDataFormRec written = record;
    // Zeroing NameSize and CorpRatio in the copy shows that writeValues restores them from values.
    // The only expected difference from the original is NameAlign, which is written back as the
    // clamped 3.
    written.NameSize = written.CorpRatio = 0;
    TLayoutDetailDialogRules::writeValues(values, written);
    record.NameAlign = 3;
    EXPECT_EQ(written, record);
}

TEST(LayoutDetailDialogRules, IndexesPagesAndClickPositions) {
    // addressBox keeps 0 and 1 and sends anything else, including 5 and -1, to 2. additionBox
    // keeps 2 and sends 9 to 3.
    EXPECT_EQ(TLayoutDetailDialogRules::addressBox(0), 0);
    EXPECT_EQ(TLayoutDetailDialogRules::addressBox(1), 1);
    EXPECT_EQ(TLayoutDetailDialogRules::addressBox(5), 2);
    EXPECT_EQ(TLayoutDetailDialogRules::addressBox(-1), 2);
    EXPECT_EQ(TLayoutDetailDialogRules::additionBox(2), 2);
    EXPECT_EQ(TLayoutDetailDialogRules::additionBox(9), 3);
    // Pages 0 and 1 share help context 103, and page 2 has 104.
    EXPECT_EQ(static_cast<int>(TLayoutDetailDialogRules::helpContextOfPage(0)), 103);
    EXPECT_EQ(static_cast<int>(TLayoutDetailDialogRules::helpContextOfPage(1)), 103);
    EXPECT_EQ(static_cast<int>(TLayoutDetailDialogRules::helpContextOfPage(2)), 104);

    struct Case {
        int x, position;
    };
    // Channel 10..110: a step of 25 pixels per position.
    for (const auto& [x, position] :
         {Case{0, 1}, Case{10, 1}, Case{22, 1}, Case{23, 2}, Case{35, 2}, Case{60, 3}, Case{97, 4},
          Case{98, 5}, Case{110, 5}, Case{400, 5}}) {
        // Channel 10..110 with positions 1 to 5 gives a step of 100 / 4 = 25, rounded to the
        // nearest position. So x = 22 (12 pixels in) stays at 1 while 23 (13 in) gives 2, 97 (87
        // in, 3.48 steps) gives 4 and 98 (3.52 steps) gives 5. Positions left or right of the
        // channel clamp to 1 or 5.
        EXPECT_EQ(TLayoutDetailDialogRules::positionAt(x, 10, 110, 1, 5), position) << x;
    }
}
