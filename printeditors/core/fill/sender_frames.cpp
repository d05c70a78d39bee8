/*
 * Writes a sender record's texts into whichever frames the page's editor kind uses for the sender.
 * FillSenderFrames first empties those frames, then reads the sender book and hands the records to
 * one fill per print-data kind: the address layout's sender frames, the label and business-card
 * frames that show the sender as addressee, or the designer's block matched by title. The sender
 * is picked through currentOrFirst or currentOrDefault, which write the pick back into
 * TSenderChoice, so later fills find the same record. FillAddressFromSender is a separate path
 * that fills the recipient frames with the current sender.
 */
#include "printeditors/core/fill/sender_frames.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"
#include "printeditors/core/fill/barcode_fill.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <array>

namespace {

// Linear search by record number. With duplicate numbers the first match wins, and no match gives
// null. The pointer points into the caller's vector and is valid only as long as that vector
// lives.
const TSenderRecord* findSender(const std::vector<TSenderRecord>& senders, std::int32_t recNo) {
    const auto found = std::find_if(senders.begin(), senders.end(),
                                    [recNo](const TSenderRecord& s) { return s.RecNo == recNo; });
    return found == senders.end() ? nullptr : &*found;
}

// The current sender, else the first one, which becomes current.
const TSenderRecord& currentOrFirst(const std::vector<TSenderRecord>& senders,
                                    TSenderChoice& choice) {
    // Precondition: senders is not empty, since front() is read. Every caller checks this first.
    if (const TSenderRecord* current = findSender(senders, choice.current))
        return *current;
    choice.current = senders.front().RecNo;
    return senders.front();
}

// The current sender, else the default one, else the first one, which becomes the default.
const TSenderRecord& currentOrDefault(const std::vector<TSenderRecord>& senders,
                                      TSenderChoice& choice) {
    if (const TSenderRecord* current = findSender(senders, choice.current))
        return *current;
    // When the current number is missing, the first record is the fallback. A default that names a
    // missing record is overwritten with that first number through the pointer, so the shared
    // default changes too. Example: records 3 and 7, current 5, default 9: the default becomes 3,
    // and so does current. With no default pointer, the default is left alone.
    std::int32_t fallback = senders.front().RecNo;
    if (choice.defaultSender) {
        if (!findSender(senders, *choice.defaultSender))
            *choice.defaultSender = fallback;
        fallback = *choice.defaultSender;
    }
    choice.current = fallback;
    // The dereference cannot fail: fallback is either the first record's number or a default that
    // was just checked or replaced.
    return *findSender(senders, fallback);
}

// The first two printed contacts give the two addition frames their item codes (19-22); the
// result is how many are shown.
int assignContactCodes(const TSenderRecord& sender, const std::array<TAdditionRect*, 2>& frames) {
    // Example: AdditionPrints {false, true, true, true} gives the first frame code 20 and the
    // second code 21, and returns 2. The loop stops after two, and a frame that is not reached
    // keeps its old code.
    int shown = 0;
    for (std::size_t item = 0; item < sender.AdditionPrints.size() && shown < 2; ++item)
        if (sender.AdditionPrints[item])
            frames[static_cast<std::size_t>(shown++)]->ItemCode =
                static_cast<std::uint8_t>(19 + item);
    return shown;
}

// The automatic set has room for two contacts. When the sender is printed, the page follows
// their shown state: a newly shown one goes to the bottom, a newly hidden one leaves the page,
// and the undo history, which knows the page as it was, is cleared.
bool showAutomaticContacts(TEditorPage& page, const TSenderRecord& sender,
                           const std::vector<TAdditionRect*>& additions) {
    // A set without exactly two addition frames is left untouched and reports no change.
    if (additions.size() != 2)
        return false;
    const int shown = assignContactCodes(sender, {additions[0], additions[1]});
    // The sender counts as printed for every target but RecipientOnly. When it is not printed,
    // only the visible flags change; the page and its undo history stay as they are.
    const bool printed = page.PrintTarget() != TPrintTarget::RecipientOnly;
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        TAdditionRect& addition = *additions[static_cast<std::size_t>(i)];
        const std::uint8_t visible = shown > i ? 1 : 0;
        if (addition.GetVisible() == visible)
            continue;
        changed = true;
        addition.SetVisible(visible);
        if (!printed)
            continue;
        if (visible) {
            // The zoom is set before the frame joins the page, so it carries the page's current
            // zoom.
            addition.SetZoom(page.Zoom());
            page.PlaceAtBottom(&addition);
        } else {
            page.RemoveFromPage(&addition);
        }
    }
    if (changed && printed)
        page.UndoList().Clear();
    return changed;
}

void fillBarcode(const TFrameRoles& roles, const TSenderRecord& sender,
                 const TFillContext& context) {
    // The barcode gets the postal code and three address parts, the first of them Tdfkn and Adrs1
    // joined.
    FillBarcode(
        roles.barcode, sender.Pos.text(),
        {sender.Tdfkn.text() + sender.Adrs1.text(), sender.Adrs2.text(), sender.Adrs3.text()},
        context);
}

TSenderFill fillLayoutSender(TEditorPage& page, const std::vector<TSenderRecord>& senders,
                             TSenderChoice& choice, int rowCount) {
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), true, true);
    // An empty book or a missing role frame leaves the frames as cleared and returns filled false.
    if (senders.empty() || !roles.Complete())
        return {};
    const bool senderOnly = page.PrintTarget() == TPrintTarget::SenderOnly;
    // When recipients are printed, an address book view with no rows also stops the fill.
    // Sender-only printing fills regardless.
    if (!senderOnly && rowCount == 0)
        return {};
    const TSenderRecord& sender =
        senderOnly ? currentOrFirst(senders, choice) : currentOrDefault(senders, choice);
    TSenderFill result{true, false};
    // Contacts are shown automatically only where the roles have no organisation frames, as in the
    // automatic set, whose recipes hold no company frames.
    if (roles.organisation.empty())
        result.additionsChanged = showAutomaticContacts(page, sender, roles.additions);
    TSenderFillStyle style;
    style.vertical = WritesVertically(page);
    // The address layout takes SendPosMark and SendNameAlign, while the label fills below take
    // PosMark and NameAlign.
    style.postalMark = page.DataForm().SendPosMark;
    style.alignment = page.DataForm().SendNameAlign;
    FillSenderTargets(roles.SenderTargets(), sender, page.DataForm(), style);
    return result;
}

// The label editor printing sender records: its own frames show the sender as an addressee.
TSenderFill fillLabelSender(TEditorPage& page, const std::vector<TSenderRecord>& senders,
                            TSenderChoice& choice, const TFillContext& context) {
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, true);
    if (senders.empty() || !roles.Complete())
        return {};
    const TSenderRecord& sender = currentOrFirst(senders, choice);
    const bool card = page.PaperKind() == TPaperKind::BusinessCard;
    TSenderFillStyle style;
    style.vertical = WritesVertically(page);
    style.postalMark = page.DataForm().PosMark;
    // Business cards print no honorific; the other label kinds take SenderHonor.
    style.honorific = card ? QString() : toWide(page.DataForm().SenderHonor.text());
    style.alignment = page.DataForm().NameAlign;
    FillSenderTargets(roles.SenderTargets(), sender, page.DataForm(), style);
    // Joint names print without the addressee's honorific.
    if (roles.name->GetJointCount() > 0)
        roles.name->SetHonor(QString());
    // Item code 1 takes the telephone only when the record has one; otherwise it stays as the
    // clearing left it. Item code 2 takes today's date as year, month and day digits.
    for (TAdditionRect* addition : roles.additions) {
        if (addition->ItemCode == 1 && !sender.Tel.text().empty())
            addition->SetValue(toWide(ReverseMbcsText(sender.Tel.text())));
        else if (addition->ItemCode == 2)
            addition->SetValue(context.today.toString(QStringLiteral("yyyyMMdd")));
    }
    // Only label sheets fill the barcode; the business-card sets have no barcode frame.
    if (page.profile().kind == TPrintDataKind::LabelSheet)
        fillBarcode(roles, sender, context);
    return {true, false};
}

// The designer's sender block refers to its sender by title.
TSenderFill fillDesignSender(TEditorPage& page, const std::vector<TSenderRecord>& senders) {
    TSenderRect* block = page.SenderBlock();
    if (!block || senders.empty())
        return {};
    const auto titled = std::find_if(senders.begin(), senders.end(), [&](const TSenderRecord& s) {
        // Titles are compared after trimming both sides, and with duplicate titles the first
        // record wins.
        return toWide(s.Title.text()).trimmed() == block->Title.trimmed();
    });
    // With no match, the first record is used and its title is written back into the block, so the
    // next fill finds the same record.
    const TSenderRecord& sender = titled == senders.end() ? senders.front() : *titled;
    block->Title = toWide(sender.Title.text()).trimmed();
    TSenderFill result{true, false};
    // Only the personal group has the two contact slots. Their visibility follows how many
    // contacts the record prints.
    if (block->GetGroup() == TSenderRect::PersonalGroup) {
        const int shown = assignContactCodes(
            sender, {block->GetPersonalAddition(0), block->GetPersonalAddition(1)});
        for (int i = 0; i < 2; ++i)
            block->SetPersonalAdditionVisible(i, shown > i ? 1 : 0);
    }
    FillPreview(*block, sender, page.DataForm());
    return result;
}

// The frames a sender fill writes are emptied first, so that a fill that stops leaves them
// empty.
void clearSenderFrames(TEditorPage& page) {
    // A profile with a sender block clears only the block, and nothing when the page has none.
    // Otherwise the fixed frames' sender roles are cleared.
    if (page.profile().hasSenderBlock) {
        if (page.SenderBlock())
            page.SenderBlock()->ClearContent();
        return;
    }
    FrameRoles(page.FixedFrames(), page.profile().hasSenderFrames, true).Clear();
}

} // namespace

TSenderFill FillSenderFrames(TEditorPage& page, TSenderBook& senders, TSenderChoice& choice,
                             int rowCount, const TFillContext& context) {
    // Clearing comes before the book is read. A failed read or an early return in any fill
    // therefore leaves empty frames, not an earlier sender's texts.
    clearSenderFrames(page);
    const std::optional<std::vector<TSenderRecord>> records = senders.Senders();
    // A book that cannot be read gives filled false; an empty book is handled by each fill.
    if (!records)
        return {};
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        return fillLayoutSender(page, *records, choice, rowCount);
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return fillLabelSender(page, *records, choice, context);
    case TPrintDataKind::Design:
        return fillDesignSender(page, *records);
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

bool FillAddressFromSender(TEditorPage& page, TSenderBook& senders, TSenderChoice& choice,
                           const TFillContext& context) {
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, false);
    // The roles are cleared before any check, so a false result leaves them empty.
    roles.Clear();
    const std::optional<std::vector<TSenderRecord>> records = senders.Senders();
    if (!records || records->empty() || !roles.Complete())
        return false;
    const TSenderRecord& sender = currentOrFirst(*records, choice);
    TSenderFillStyle style;
    style.vertical = WritesVertically(page);
    style.postalMark = page.DataForm().PosMark;
    style.honorific = toWide(page.DataForm().SenderHonor.text());
    style.alignment = page.DataForm().NameAlign;
    // Unlike the business-card fill, the honorific always comes from SenderHonor and the barcode
    // is always filled.
    style.addressee = true;
    FillSenderTargets(roles.SenderTargets(), sender, page.DataForm(), style);
    fillBarcode(roles, sender, context);
    return true;
}
