/*
 * Tests the format commands RunDataFormCommand, RunLayoutDetailCommand, RunBarcodeCommand and
 * RunAdditionCommand, plus BarcodeCommandEnabled, through FormatTest. The fixture's dialogs object
 * holds the answer each dialog will give and records what the command handed it (dataFormAsked,
 * detailAsked, additionAsked). Each test opens a page of one print-data kind, sets an answer, runs
 * a command with the fixture's filler, then checks the formatting record, frames, selection,
 * z-order, undo list and modified flag. The TakeBack suite renders every record field as text
 * through formFields to tell, per editor kind, which fields the commands accepted and which they
 * left as before.
 */
#include "printeditors/core/commands/format_commands.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "printeditors/core/commands/addition_commands.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/format_fixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every field of the formatting record as text, to tell which ones a command took back.
struct FormField {
    const char* name;
    // Renders one field as a string so integers, flags and honorific strings compare the same way
    // and print readably on failure.
    std::function<std::string(const TDataFormRec&)> value;
};

// Going through long long lets bool, small unsigned and enum fields print as numbers rather than
// as characters.
template <typename T> std::string text(T value) {
    return std::to_string(static_cast<long long>(value));
}

// Built once on first use; a field missing from this list is never checked by TakeBack, and Unused
// is compared by its first element only.
const std::vector<FormField>& formFields() {
    static const std::vector<FormField> fields = {
        {"HideTdfkn", [](const TDataFormRec& r) { return text(r.HideTdfkn); }},
        {"VertNumeral", [](const TDataFormRec& r) { return text(r.VertNumeral); }},
        {"ChineseNumeral", [](const TDataFormRec& r) { return text(r.ChineseNumeral); }},
        {"Connect", [](const TDataFormRec& r) { return text(r.Connect); }},
        {"CorpOmit", [](const TDataFormRec& r) { return text(r.CorpOmit); }},
        {"PosMark", [](const TDataFormRec& r) { return text(r.PosMark); }},
        {"SendPosMark", [](const TDataFormRec& r) { return text(r.SendPosMark); }},
        {"DefHonor", [](const TDataFormRec& r) { return r.DefHonor.text().bytes(); }},
        {"CorpHonor", [](const TDataFormRec& r) { return r.CorpHonor.text().bytes(); }},
        {"PostHonor", [](const TDataFormRec& r) { return r.PostHonor.text().bytes(); }},
        {"SenderHonor", [](const TDataFormRec& r) { return r.SenderHonor.text().bytes(); }},
        {"AddressSize", [](const TDataFormRec& r) { return text(r.AddressSize); }},
        {"NameSize", [](const TDataFormRec& r) { return text(r.NameSize); }},
        {"AdditionSize", [](const TDataFormRec& r) { return text(r.AdditionSize); }},
        {"SendAddressSize", [](const TDataFormRec& r) { return text(r.SendAddressSize); }},
        {"SendNameSize", [](const TDataFormRec& r) { return text(r.SendNameSize); }},
        {"SendAdditionSize", [](const TDataFormRec& r) { return text(r.SendAdditionSize); }},
        {"CorpRatio", [](const TDataFormRec& r) { return text(r.CorpRatio); }},
        {"DptmntRatio", [](const TDataFormRec& r) { return text(r.DptmntRatio); }},
        {"PostRatio", [](const TDataFormRec& r) { return text(r.PostRatio); }},
        {"CharSpace", [](const TDataFormRec& r) { return text(r.CharSpace); }},
        {"NameAlign", [](const TDataFormRec& r) { return text(r.NameAlign); }},
        {"SendNameAlign", [](const TDataFormRec& r) { return text(r.SendNameAlign); }},
        {"SenderJoint", [](const TDataFormRec& r) { return text(r.SenderJoint); }},
        {"CorpBreak", [](const TDataFormRec& r) { return text(r.CorpBreak); }},
        {"Unused", [](const TDataFormRec& r) { return text(r.Unused[0]); }},
    };
    return fields;
}

// A record that differs from a cleared layout's in every field.
TDataFormRec everythingChanged() {
    TDataFormRec r;
    r.HideTdfkn = r.VertNumeral = r.ChineseNumeral = r.Connect = true;
    r.CorpOmit = 2;
    r.PosMark = 2;
    r.SendPosMark = 2;
    r.DefHonor = AnsiString::fromAscii("A");
    r.CorpHonor = AnsiString::fromAscii("B");
    r.PostHonor = AnsiString::fromAscii("C");
    r.SenderHonor = AnsiString::fromAscii("D");
    r.AddressSize = r.NameSize = r.AdditionSize = 5;
    r.SendAddressSize = r.SendNameSize = r.SendAdditionSize = 4;
    r.CorpRatio = r.DptmntRatio = r.PostRatio = 4;
    r.CharSpace = r.SenderJoint = r.CorpBreak = true;
    r.NameAlign = r.SendNameAlign = 3;
    r.Unused[0] = 9;
    return r;
}

struct TakeBackCase {
    TPrintDataKind kind;
    // Names of the fields this kind's editor leaves unchanged; every other listed field must equal
    // everythingChanged() after both commands run.
    std::vector<std::string> kept;
};

class TakeBack : public FormatTest, public testing::WithParamInterface<TakeBackCase> {};

TEST_P(TakeBack, EachEditorTakesOnlyItsFieldsAndAlwaysMarksTheLayout) {
    open(GetParam().kind);
    // One earlier step is pushed so the count check afterwards shows the commands neither add a
    // step nor drop the existing one.
    page->UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
    const TDataFormRec before = page->DataForm();
    dialogs.dataForm = everythingChanged();
    TLayoutDetailAnswer detail;
    detail.record = everythingChanged();
    // For Design, answering individual exactly when the group is 0 keeps the group as it is, since
    // true gives group 0 and false gives group 1 in the detail test below; other kinds answer
    // false.
    detail.individual = page->profile().kind == TPrintDataKind::Design
                            ? page->SenderBlock()->GetGroup() == 0
                            : false;
    dialogs.detail = detail;

    // Both commands get the same fully changed record, so each field ends either taken from it or
    // kept from before.
    EXPECT_TRUE(RunDataFormCommand(*page, dialogs, *filler).confirmed);
    EXPECT_TRUE(RunLayoutDetailCommand(*page, dialogs, *filler).confirmed);

    for (const FormField& field : formFields()) {
        const bool kept = std::ranges::count(GetParam().kept, field.name) > 0;
        // The message names the field and whether it was expected kept or taken.
        EXPECT_EQ(field.value(page->DataForm()), field.value(kept ? before : everythingChanged()))
            << field.name << (kept ? " kept" : " taken");
    }
    // Neither command is an undo step, and the steps before stay.
    EXPECT_EQ(page->UndoList().Count(), 1);

    // OK without any difference still marks the layout modified.
    page->SetModified(false);
    // The answer equals the current record, so only the modified flag can change.
    dialogs.dataForm = page->DataForm();
    RunDataFormCommand(*page, dialogs, *filler);
    EXPECT_TRUE(page->Modified());
    page->SetModified(false);
    dialogs.detail->record = page->DataForm();
    RunLayoutDetailCommand(*page, dialogs, *filler);
    EXPECT_TRUE(page->Modified());
}

// AddressLayout keeps only Unused; LabelSheet also keeps the sender-side position mark, sizes and
// name alignment; Design keeps the honorifics, AdditionSize and NameAlign.
INSTANTIATE_TEST_SUITE_P(
    ThreeEditors, TakeBack,
    testing::Values(TakeBackCase{TPrintDataKind::AddressLayout, {"Unused"}},
                    TakeBackCase{TPrintDataKind::LabelSheet,
                                 {"SendPosMark", "SendAddressSize", "SendNameSize",
                                  "SendAdditionSize", "SendNameAlign", "Unused"}},
                    TakeBackCase{TPrintDataKind::Design,
                                 {"DefHonor", "CorpHonor", "PostHonor", "SenderHonor",
                                  "AdditionSize", "NameAlign", "Unused"}}));

// No answer is set on the dialogs here, which the commands report as not confirmed, leaving record
// and modified flag untouched.
TEST_F(FormatTest, CancelChangesNothing) {
    for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::Design}) {
        open(kind);
        const TDataFormRec before = page->DataForm();
        page->SetModified(false);
        EXPECT_FALSE(RunDataFormCommand(*page, dialogs, *filler).confirmed);
        EXPECT_FALSE(RunLayoutDetailCommand(*page, dialogs, *filler).confirmed);
        EXPECT_EQ(page->DataForm(), before);
        EXPECT_FALSE(page->Modified());
    }
}

// With nothing selected neither dialog is shown at all: both asked records stay empty even though
// answers are ready.
TEST_F(FormatTest, TheDesignerFormatsOnlyItsCurrentSenderBlock) {
    open(TPrintDataKind::Design);
    page->ClearSelection();
    dialogs.dataForm = everythingChanged();
    dialogs.detail = TLayoutDetailAnswer{};
    EXPECT_FALSE(RunDataFormCommand(*page, dialogs, *filler).confirmed);
    EXPECT_FALSE(RunLayoutDetailCommand(*page, dialogs, *filler).confirmed);
    EXPECT_FALSE(dialogs.dataFormAsked || dialogs.detailAsked);
}

// Only the company-name line of the sender items is ticked, so the block shows its company name
// but hides the company position; SendNameSize 5 reaches the company name's SizeClass.
TEST_F(FormatTest, TheDesignersDetailSetsTheBlocksGroupAndItsTemplate) {
    open(TPrintDataKind::Design);
    TSenderRect& block = *page->SenderBlock();
    block.SetUpsideDown(1);
    TLayoutDetailAnswer answer;
    answer.record = page->DataForm();
    answer.record.SendNameSize = 5;
    answer.shown[RecipientItemCount + 5] = true; // the company-name line
    answer.individual = true;
    dialogs.detail = answer;

    RunLayoutDetailCommand(*page, dialogs, *filler);

    EXPECT_TRUE(dialogs.detailAsked->designMode);
    EXPECT_EQ(dialogs.detailAsked->printTarget, TPrintTarget::SenderOnly);
    EXPECT_EQ(block.GetGroup(), 0);
    EXPECT_EQ(block.GetCorpVisible(), 1);
    EXPECT_EQ(block.GetCompanyPosVisible(), 0);
    EXPECT_EQ(block.GetCompanyName().SizeClass, 5);
    EXPECT_TRUE(page->FrameDefaultsChanged());
    // The page's default sender block stays upright though the block itself is upside down, and
    // the detail command pushes no undo step.
    EXPECT_EQ(page->DefaultSenderBlock().GetUpsideDown(), 0);
    EXPECT_EQ(page->UndoList().Count(), 0);

    answer.individual = false;
    dialogs.detail = answer;
    RunLayoutDetailCommand(*page, dialogs, *filler);
    EXPECT_EQ(block.GetGroup(), 1);
}

// Both the automatic and the individual frame sets are counted, since the record's flag is copied
// into every TAddressRect in both; together they hold 8.
TEST_F(FormatTest, VerticalNumeralsReachAllEightAddressFrames) {
    open(TPrintDataKind::AddressLayout);
    TDataFormRec answer = page->DataForm();
    answer.VertNumeral = true;
    dialogs.dataForm = answer;
    RunDataFormCommand(*page, dialogs, *filler);
    int vertical = 0;
    for (const auto* set : {&page->AutoFrames(), &page->IndividualFrames()})
        for (const auto& frame : *set)
            if (auto* address = dynamic_cast<TAddressRect*>(frame.get()))
                vertical += address->VertNumeral;
    EXPECT_EQ(vertical, 8);
}

// The detail dialog's answer with every box as the dialog was handed it.
TLayoutDetailAnswer detailAnswer(const TEditorPage& page, bool individual) {
    TLayoutDetailAnswer answer;
    answer.record = page.DataForm();
    answer.individual = individual;
    answer.shown.fill(true);
    return answer;
}

// Switching sets clears the selection and the whole undo list, including the step pushed here, and
// swaps which frames are on the page.
TEST_F(FormatTest, SwitchingToTheIndividualSetEmptiesSelectionAndHistory) {
    open(TPrintDataKind::AddressLayout);
    page->SetSelection({page->AutoFrames()[0].get()}, 0);
    page->UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
    dialogs.detail = detailAnswer(*page, true);

    const TFormatOutcome outcome = RunLayoutDetailCommand(*page, dialogs, *filler);

    EXPECT_TRUE(outcome.layoutAgain);
    EXPECT_EQ(page->IndividualLayout(), 1);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->CurrentIndex(), -1);
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_FALSE(page->IsOnPage(page->AutoFrames()[0].get()));
    // The recipient's name and the sender's contacts of the individual set are on the page.
    EXPECT_TRUE(page->IsOnPage(page->IndividualFrames()[7].get()));
    EXPECT_TRUE(page->IsOnPage(page->IndividualFrames()[20].get()));
    // The dialog was handed the state before the switch, not the answer.
    EXPECT_FALSE(dialogs.detailAsked->individual);
    EXPECT_EQ(dialogs.detailAsked->printTarget, TPrintTarget::RecipientAndSender);
}

// A change that only alters a size needs no new layout, so selection and the one undo step survive
// while auto frame 2 takes NameSize 5.
TEST_F(FormatTest, ASizeOnlyChangeKeepsSelectionAndHistory) {
    open(TPrintDataKind::AddressLayout);
    page->SetSelection({page->AutoFrames()[2].get()}, 0);
    page->UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
    TLayoutDetailAnswer answer = detailAnswer(*page, false);
    answer.record.NameSize = 5;
    dialogs.detail = answer;

    const TFormatOutcome outcome = RunLayoutDetailCommand(*page, dialogs, *filler);

    EXPECT_FALSE(outcome.layoutAgain);
    EXPECT_EQ(page->Selection().size(), 1U);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_EQ(dynamic_cast<TNameRect&>(*page->AutoFrames()[2]).SizeClass, 5);
}

TEST_F(FormatTest, TheCompanyBoxTakesItsFrameOffThePageAndBackOnTop) {
    open(TPrintDataKind::AddressLayout);
    dialogs.detail = detailAnswer(*page, true);
    // The first run switches to the individual set, where frame 4 is the company frame selected
    // below.
    RunLayoutDetailCommand(*page, dialogs, *filler);
    TDrawRect* company = page->IndividualFrames()[4].get();
    page->SetSelection({page->IndividualFrames()[7].get(), company}, 1);

    TLayoutDetailAnswer untick = detailAnswer(*page, true);
    untick.shown[5] = false; // the recipient's company
    dialogs.detail = untick;
    EXPECT_TRUE(RunLayoutDetailCommand(*page, dialogs, *filler).layoutAgain);
    EXPECT_FALSE(page->IsOnPage(company));
    EXPECT_TRUE(page->Selection().empty());
    // The dialog was handed the company box ticked, as it stood before this run.
    EXPECT_FALSE(dialogs.detailAsked->shown[5] == false);

    dialogs.detail = detailAnswer(*page, true);
    RunLayoutDetailCommand(*page, dialogs, *filler);
    // Ticking the box again brings the frame back at the front of the z-order, still with nothing
    // selected.
    EXPECT_EQ(page->ZOrder().front(), company);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->CurrentIndex(), -1);
}

TEST_F(FormatTest, AReturnAddressFormatHandsNoSenderBoxes) {
    open(TPrintDataKind::AddressLayout);
    // A frame count of 4 makes the detail dialog recipient-only, so the unticked answer hides
    // recipient frames such as 0 but leaves frame 9 visible.
    page->Paper().PaperFormat.FrameCount = 4;
    page->IndividualFrames()[9]->SetVisible(1);
    TLayoutDetailAnswer answer = detailAnswer(*page, false);
    answer.shown.fill(false);
    dialogs.detail = answer;
    RunLayoutDetailCommand(*page, dialogs, *filler);
    EXPECT_EQ(dialogs.detailAsked->printTarget, TPrintTarget::RecipientOnly);
    EXPECT_EQ(page->IndividualFrames()[9]->GetVisible(), 1);
    EXPECT_EQ(page->IndividualFrames()[0]->GetVisible(), 0);
}

TEST_F(FormatTest, TheBarcodeTurnedOnIsTheOnlySelectedFrameAndUndoHidesIt) {
    open(TPrintDataKind::AddressLayout);
    TDrawRect* barcode = page->AutoFrames()[3].get();
    page->SetSelection({page->AutoFrames()[0].get()}, 0);
    // An answer with no addition items that turns the barcode on.
    dialogs.addition = TAdditionAnswer{{}, true, 1};

    const TFormatOutcome outcome = RunBarcodeCommand(*page, dialogs, *filler);

    EXPECT_TRUE(outcome.framesChanged);
    // The barcode, auto frame 3, replaces the earlier selection as the only selected frame, goes
    // on top and is one undo step.
    EXPECT_EQ(page->ZOrder().front(), barcode);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{barcode});
    EXPECT_EQ(page->CurrentIndex(), 0);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_TRUE(page->Modified());
    EXPECT_EQ(dialogs.additionAsked->maxBarcodeSize, 3);

    TEditorUndo undo(*page, QString());
    // Undo asks for a refill and takes the barcode off the page and hidden again.
    const TUndoOutcome undone = undo.Undo();
    EXPECT_TRUE(undone.refill);
    EXPECT_FALSE(page->IsOnPage(barcode));
    EXPECT_EQ(barcode->GetVisible(), 0);
}

TEST_F(FormatTest, OkWithoutAChangeRecordsNothing) {
    open(TPrintDataKind::AddressLayout);
    page->SetModified(false);
    // The barcode is already off, so answering off again is no change: no step and no modified
    // flag.
    dialogs.addition = TAdditionAnswer{{}, false, 0};
    EXPECT_FALSE(RunBarcodeCommand(*page, dialogs, *filler).framesChanged);
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_FALSE(page->Modified());
}

TEST_F(FormatTest, TheBarcodeCommandIsNotOfferedWithoutRoomOrForTheSenderAlone) {
    open(TPrintDataKind::AddressLayout);
    // Each condition is reset before the next is set, so each false result comes from one cause
    // alone.
    EXPECT_TRUE(BarcodeCommandEnabled(*page));
    page->Paper().BarcodeNotFitting = true;
    EXPECT_FALSE(BarcodeCommandEnabled(*page));
    page->Paper().BarcodeNotFitting = false;
    page->SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_FALSE(BarcodeCommandEnabled(*page));
}

TEST_F(FormatTest, AdditionsTurnedOnAreSelectedTheLastOneCurrent) {
    open(TPrintDataKind::LabelSheet);
    TAdditionAnswer answer;
    // On a label sheet item 1 maps to auto frame 4 and item 2 to frame 5; item 1 has code 0 with
    // free text, which lands in Value with an empty Caption.
    answer.items[1] = {true, 0, QStringLiteral("社外秘")};
    answer.items[2] = {true, 5, QString()};
    dialogs.addition = answer;

    EXPECT_TRUE(RunAdditionCommand(*page, dialogs, *filler).framesChanged);

    auto& first = dynamic_cast<TAdditionRect&>(*page->AutoFrames()[4]);
    auto& second = dynamic_cast<TAdditionRect&>(*page->AutoFrames()[5]);
    // Both turned-on additions become the selection, and the last one is current and on top.
    EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{&first, &second}));
    EXPECT_EQ(page->CurrentIndex(), 1);
    EXPECT_EQ(page->ZOrder().front(), &second);
    EXPECT_EQ(first.Value, QStringLiteral("社外秘"));
    EXPECT_TRUE(first.Caption.isEmpty());
    EXPECT_EQ(second.ItemCode, 5);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_TRUE(dialogs.additionAsked->withBarcode);
}

TEST_F(FormatTest, ChangingOnlyTheFreeTextCountsAsAChange) {
    open(TPrintDataKind::LabelSheet);
    auto& addition = dynamic_cast<TAdditionRect&>(*page->AutoFrames()[3]);
    addition.SetVisible(1);
    addition.ItemCode = 0;
    addition.SetValue(QStringLiteral("旧"));
    page->PlaceOnTop(&addition, false);

    // Item 0 maps to auto frame 3, already visible with code 0 and the same text, so this answer
    // changes nothing.
    TAdditionAnswer same;
    same.items[0] = {true, 0, QStringLiteral("旧")};
    dialogs.addition = same;
    EXPECT_FALSE(RunAdditionCommand(*page, dialogs, *filler).framesChanged);
    EXPECT_EQ(dialogs.additionAsked->items[0].text, QStringLiteral("旧"));

    TAdditionAnswer changed = same;
    changed.items[0].text = QStringLiteral("新");
    dialogs.addition = changed;
    // Changing the text alone is a change: Value takes it and one undo step is pushed.
    EXPECT_TRUE(RunAdditionCommand(*page, dialogs, *filler).framesChanged);
    EXPECT_EQ(addition.Value, QStringLiteral("新"));
    EXPECT_EQ(page->UndoList().Count(), 1);
}

TEST_F(FormatTest, BusinessCardsCannotSetABarcode) {
    open(TPrintDataKind::BusinessCard);
    // The answer asks for a barcode, but a business card's dialog is handed the barcode disabled
    // and the command records no step.
    dialogs.addition = TAdditionAnswer{{}, true, 2};
    RunAdditionCommand(*page, dialogs, *filler);
    EXPECT_FALSE(dialogs.additionAsked->withBarcode);
    EXPECT_EQ(dialogs.additionAsked->disableBarcode, true);
    EXPECT_EQ(page->UndoList().Count(), 0);
}

} // namespace
