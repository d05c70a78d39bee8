/*
 * Tests TDataFormDialogRules without any widgets. choicesOf maps a TDataFormRec to
 * DataFormChoices, and writeChoices writes them back, touching only the formatting fields. Stored
 * values the buttons lack are mapped to the third button, and honorifics are cut to 10 bytes of
 * CP932 at a character boundary. SetPaperKind and SetDesignMode decide which controls are enabled
 * and set the help context.
 */
#include "printdialogs/dataform/data_form_dialog_rules.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

TEST(DataFormDialogRules, ValuesOutsideTheButtonsChooseTheThirdAndAreWrittenAsTwo) {
    struct Case {
        std::int32_t stored;
        int button;
    };
    for (const auto& [stored, button] :
         {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{-1, 2}}) {
        TDataFormRec record;
        record.CorpOmit = record.PosMark = record.SendPosMark = stored;
        const DataFormChoices choices = TDataFormDialogRules::choicesOf(record);
        EXPECT_EQ(choices.CorpOmit, button) << stored;
        EXPECT_EQ(choices.PosMark, button) << stored;
        EXPECT_EQ(choices.SendPosMark, button) << stored;
        TDataFormRec written;
        TDataFormDialogRules::writeChoices(choices, written);
        EXPECT_EQ(written.CorpOmit, button);
        EXPECT_EQ(written.SendPosMark, button);
    }
}

TEST(DataFormDialogRules, HonorificsAreCutToTenBytesOnACharacterBoundary) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // 10 bytes of CP932 means five double-byte characters or ten ASCII letters.
    const Case cases[] = {
        {"御中", "御中"},
        {"ご担当者様", "ご担当者様"}, // exactly 10 bytes round-trip
        {"ご担当者様殿", "ご担当者様"},
        {"aあいうえお", "aあいうえ"}, // 11 bytes: the cut would split "お"
        {"abcdefghijkl", "abcdefghij"},
        {"", ""},
    };
    for (const Case& c : cases) {
        DataFormChoices choices;
        // Entries 0 and 3 get the typed text and 1 and 2 stay empty. The test expects both
        // DefHonor and SenderHonor to get the cut text.
        choices.Honorifics = {QString::fromUtf8(c.typed), "", "", QString::fromUtf8(c.typed)};
        TDataFormRec record;
        TDataFormDialogRules::writeChoices(choices, record);
        EXPECT_EQ(record.DefHonor.text(), ansiFromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(record.SenderHonor.text(), ansiFromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(TDataFormDialogRules::choicesOf(record).Honorifics[0],
                  QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(ansiFromUtf8("aあいうえ").size(), 9u);
}

TEST(DataFormDialogRules, WritesOnlyTheFormattingBytes) {
    TDataFormRec record = TDataFormRec::forLabelSheet();
    // Bytes that no choice owns are filled with 9, so the whole-record compare catches any stray
    // write.
    record.Unused.fill(9);
    TDataFormRec expected = record;
    DataFormChoices choices = TDataFormDialogRules::choicesOf(record);
    choices.Tdfkn = choices.Connect = true;
    choices.CorpOmit = 1;
    TDataFormDialogRules::writeChoices(choices, record);
    // The Tdfkn choice is stored in the HideTdfkn field.
    expected.HideTdfkn = expected.Connect = true;
    expected.CorpOmit = 1;
    EXPECT_EQ(record, expected);
}

TEST(DataFormDialogRules, PaperKindAndDesignModeDisableTheirControls) {
    struct Case {
        const char* name;
        int paperKind; // -1: design mode instead
        DataFormEnabling expected;
    };
    // Expected fields in order: RecipientPosMark, SenderPosMark, Honorifics, JointNoteShown.
    const Case cases[] = {
        {"postcard", 0, {true, true, true, false}},
        {"envelope", 1, {true, true, true, false}},
        {"label sheet", 2, {true, false, true, true}},
        {"business card", 3, {true, false, false, false}},
        {"design", -1, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        TDataFormDialogRules rules;
        // A fresh rules object has no help context.
        EXPECT_FALSE(rules.helpContext());
        if (c.paperKind >= 0)
            rules.SetPaperKind(static_cast<TPaperKind>(c.paperKind));
        else
            rules.SetDesignMode(true);
        const DataFormEnabling& got = rules.enabling();
        EXPECT_EQ(got.RecipientPosMark, c.expected.RecipientPosMark) << c.name;
        EXPECT_EQ(got.SenderPosMark, c.expected.SenderPosMark) << c.name;
        EXPECT_EQ(got.Honorifics, c.expected.Honorifics) << c.name;
        EXPECT_EQ(got.JointNoteShown, c.expected.JointNoteShown) << c.name;
        // Either setter gives help context 105.
        EXPECT_EQ(static_cast<int>(rules.helpContext().value_or(HelpTopic::AddressList)), 105)
            << c.name;
    }
    // Turning design mode off on fresh rules leaves the honorifics enabled and sets no help
    // context.
    TDataFormDialogRules untouched;
    untouched.SetDesignMode(false);
    EXPECT_TRUE(untouched.enabling().Honorifics);
    EXPECT_FALSE(untouched.helpContext());
}
