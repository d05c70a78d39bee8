/*
 * Translates a data-form record into the values shown by the layout detail dialog's controls and
 * back, and tracks without widgets which controls take input. The static helpers map record
 * fields, box indexes, pages and slider presses onto control values. The instance methods store
 * the automatic-layout flag, the individual-layout byte and the print target, and recompute the
 * matching flags in enabling_. SetIndividualLayout goes through AutoChanged, so after either call
 * the automatic box and the individual-layout byte stay opposite.
 */
#include "printdialogs/dataform/layout_detail_dialog_rules.h"

#include "common/text/text_helpers.h"

namespace {

// Values 0-2 pass unchanged, and any larger value such as 7 becomes button 3. The same mapping
// runs in both directions, so a stored byte above 3 is written back as 3.
int alignmentButtonOf(std::uint8_t value) {
    return value <= 2 ? value : 3;
}

} // namespace

LayoutDetailValues TLayoutDetailDialogRules::valuesOf(const TDataFormRec& record) {
    LayoutDetailValues values;
    values.Sizes = {record.NameSize,     record.AddressSize,     record.AdditionSize,
                    record.SendNameSize, record.SendAddressSize, record.SendAdditionSize};
    values.Ratios = {record.CorpRatio, record.DptmntRatio, record.PostRatio};
    values.CharSpace = record.CharSpace;
    values.CorpBreak = record.CorpBreak;
    values.NameAlign = alignmentButtonOf(record.NameAlign);
    values.SendNameAlign = alignmentButtonOf(record.SendNameAlign);
    values.Series = record.SenderJoint;
    return values;
}

// Mirrors valuesOf field for field. An int alignment is narrowed to a byte before the check, so -1
// becomes 255 and is stored as 3.
void TLayoutDetailDialogRules::writeValues(const LayoutDetailValues& values, TDataFormRec& record) {
    record.NameSize = values.Sizes[0];
    record.AddressSize = values.Sizes[1];
    record.AdditionSize = values.Sizes[2];
    record.SendNameSize = values.Sizes[3];
    record.SendAddressSize = values.Sizes[4];
    record.SendAdditionSize = values.Sizes[5];
    record.CorpRatio = values.Ratios[0];
    record.DptmntRatio = values.Ratios[1];
    record.PostRatio = values.Ratios[2];
    record.CharSpace = values.CharSpace;
    record.CorpBreak = values.CorpBreak;
    record.NameAlign = static_cast<std::uint8_t>(alignmentButtonOf(values.NameAlign));
    record.SendNameAlign = static_cast<std::uint8_t>(alignmentButtonOf(values.SendNameAlign));
    record.SenderJoint = values.Series;
}

// Index 0 or 1 keeps its own box, and anything else, negatives included, selects box 2.
int TLayoutDetailDialogRules::addressBox(int index) {
    return index == 0 || index == 1 ? index : 2;
}

// Indexes 0-2 keep their box, and both -1 and 5 select box 3.
int TLayoutDetailDialogRules::additionBox(int index) {
    return index >= 0 && index <= 2 ? index : 3;
}

// Only page 2 has a topic of its own. Every other number, out-of-range ones included, gets the
// font topic.
HelpTopic TLayoutDetailDialogRules::helpContextOfPage(int page) {
    return page == 2 ? HelpTopic::DetailPlacement : HelpTopic::DetailFont;
}

// Maps x linearly from the channel onto the slider range, rounding half away from zero. For
// example, with left 10, right 110 and range 0-4 the step is 25. Then x 47 gives 37/25 = 1.48,
// position 1, and x 60 gives exactly 2. An empty or inverted range returns maximum before the
// division is reached.
int TLayoutDetailDialogRules::positionAt(int x, int left, int right, int minimum, int maximum) {
    if (x <= left)
        return minimum;
    if (x >= right || maximum <= minimum)
        return maximum;
    const double step = static_cast<double>(right - left) / (maximum - minimum);
    return static_cast<int>(RoundHalfAway((x - left) / step)) + minimum;
}

// Checking the box disables both item groups and enables the ratio controls. Unchecking restores
// the item groups from the print target and disables the ratios.
void TLayoutDetailDialogRules::AutoChanged(bool checked) {
    autoChecked_ = checked;
    individualLayout_ = checked ? 0 : 1;
    if (checked) {
        enabling_.RecipientItems = false;
        enabling_.SenderItems = false;
    } else {
        enableItemsForTarget();
    }
    enabling_.Ratios = checked;
}

// AutoChanged runs only when the box disagrees with the request. The last check still disables the
// ratios whenever automatic layout ends up off, even when no AutoChanged call happened.
void TLayoutDetailDialogRules::SetIndividualLayout(bool individual) {
    individualLayout_ = individual ? 1 : 0;
    if (autoChecked_ != !individual)
        AutoChanged(!individual);
    if (!autoChecked_)
        enabling_.Ratios = false;
}

// The target reaches the enabling flags only while individual layout is on. Otherwise it is just
// stored, and the next uncheck through AutoChanged applies it.
void TLayoutDetailDialogRules::SetPrintTarget(TPrintTarget target) {
    printTarget_ = target;
    if (individualLayout_ == 1)
        enableItemsForTarget();
}

// Each paper kind only disables something: label sheets and business cards lose the sender font
// controls, and every other kind loses the addition size. Nothing here re-enables a flag, so
// earlier calls keep their effect.
void TLayoutDetailDialogRules::SetPaperKind(TPaperKind kind) {
    if (kind == TPaperKind::LabelSheet || kind == TPaperKind::BusinessCard)
        enabling_.SenderFont = false;
    else
        enabling_.AdditionSize = false;
}

// Only turns the recipient font controls off; false leaves them as they are.
void TLayoutDetailDialogRules::SetDesignMode(bool designMode) {
    if (designMode)
        enabling_.RecipientFont = false;
}

// A group stays enabled unless the target excludes it, so RecipientAndSender enables both.
void TLayoutDetailDialogRules::enableItemsForTarget() {
    enabling_.RecipientItems = printTarget_ != TPrintTarget::SenderOnly;
    enabling_.SenderItems = printTarget_ != TPrintTarget::RecipientOnly;
}
