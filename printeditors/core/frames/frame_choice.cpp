/*
 * Builds the entries of the frame choice and the warnings about fixed frames that will not print
 * where intended. Fixed frames come from tables that map a caption to a position in the page's
 * active set of fixed frames. The table is chosen by print data kind, paper kind, print target and
 * whether the layout places each item individually. Free frames follow with numbered captions, and
 * the designer's sender block comes last. FrameChoiceIndex and ChooseFrame tie that list to the
 * page's current frame and selection, with a null "なし" entry always at index 0.
 */
#include "printeditors/core/frames/frame_choice.h"

#include "layoutobjects/objects/addition_rect.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/editor_paper.h"

#include <algorithm>

namespace {

// A fixed frame's entry: its position in the active set, its caption, and whether it is listed
// even while hidden.
struct FixedEntry {
    // This is an index into page.FixedFrames(). The table's order, not this index, is the order
    // shown, so in the individual sets the name is listed after the third address line although it
    // sits at position 7.
    std::size_t position;
    const char* caption;
    bool always = false;
};

using Entries = std::vector<FixedEntry>;

// In the automatic set, postal code, address and name are listed even while hidden; every entry of
// the individual set is listed only while visible.
const Entries& layoutRecipients(bool individual) {
    static const Entries automatic{
        {0, "郵便番号", true}, {1, "住所", true}, {2, "名前", true}, {3, "バーコード"}};
    static const Entries separate{{0, "郵便番号"}, {1, "住所１"}, {2, "住所２"},
                                  {3, "住所３"},   {7, "名前"},   {4, "会社"},
                                  {5, "部署"},     {6, "役職"},   {8, "バーコード"}};
    return individual ? separate : automatic;
}

const Entries& layoutSenders(bool individual) {
    static const Entries automatic{{4, "差出人郵便番号", true},
                                   {5, "差出人住所", true},
                                   {6, "差出人名前", true},
                                   {7, "差出人連絡先１"},
                                   {8, "差出人連絡先２"}};
    static const Entries separate{
        {9, "差出人郵便番号"},  {10, "差出人住所１"},   {11, "差出人住所２"},
        {12, "差出人住所３"},   {16, "差出人名前"},     {13, "差出人会社"},
        {14, "差出人部署"},     {15, "差出人役職"},     {17, "差出人連絡先１"},
        {18, "差出人連絡先２"}, {19, "差出人連絡先３"}, {20, "差出人連絡先４"}};
    return individual ? separate : automatic;
}

// Label sheets keep either side's names at positions 0 to 7, so the sender tables differ from the
// recipient ones only in their captions.
const Entries& labelNames(bool individual, bool senders) {
    static const Entries automatic{{0, "郵便番号", true}, {1, "住所", true}, {2, "名前", true}};
    static const Entries automaticSenders{
        {0, "差出人郵便番号", true}, {1, "差出人住所", true}, {2, "差出人名前", true}};
    static const Entries separate{{0, "郵便番号"}, {1, "住所１"}, {2, "住所２"}, {3, "住所３"},
                                  {7, "名前"},     {4, "会社"},   {5, "部署"},   {6, "役職"}};
    static const Entries separateSenders{
        {0, "差出人郵便番号"}, {1, "差出人住所１"}, {2, "差出人住所２"}, {3, "差出人住所３"},
        {7, "差出人名前"},     {4, "差出人会社"},   {5, "差出人部署１"}, {6, "差出人役職"}};
    if (individual)
        return senders ? separateSenders : separate;
    return senders ? automaticSenders : automatic;
}

void addFixed(std::vector<TFrameChoiceItem>& items, const TEditorPage& page,
              const Entries& entries) {
    for (const FixedEntry& entry : entries) {
        // A position beyond the active set is skipped rather than read, so a shorter set simply
        // lists fewer frames.
        if (entry.position >= page.FixedFrames().size())
            continue;
        TDrawRect* frame = page.FixedFrames()[entry.position];
        if (entry.always || frame->GetVisible())
            items.push_back({QString::fromUtf8(entry.caption), frame});
    }
}

void addLayoutFrames(std::vector<TFrameChoiceItem>& items, const TEditorPage& page) {
    const bool individual = page.IndividualLayout() != 0;
    // Both sides are listed unless the target is one side only.
    if (page.PrintTarget() != TPrintTarget::SenderOnly)
        addFixed(items, page, layoutRecipients(individual));
    if (page.PrintTarget() != TPrintTarget::RecipientOnly)
        addFixed(items, page, layoutSenders(individual));
}

void addLabelFrames(std::vector<TFrameChoiceItem>& items, const TEditorPage& page) {
    const bool individual = page.IndividualLayout() != 0;
    // Name frames are listed only for a one-sided target; any other target lists just the
    // additions and the barcode.
    if (page.PrintTarget() == TPrintTarget::RecipientOnly)
        addFixed(items, page, labelNames(individual, false));
    else if (page.PrintTarget() == TPrintTarget::SenderOnly)
        addFixed(items, page, labelNames(individual, true));
    // The additions follow the names: positions 3 to 6 of the automatic set, 8 to 11 of the
    // individual one; the barcode is the last frame of a label sheet's sets.
    const std::size_t firstAddition = individual ? 8 : 3;
    static const char* const additions[] = {"追加情報１", "追加情報２", "追加情報３", "追加情報４"};
    Entries entries;
    for (std::size_t i = 0; i < 4; ++i)
        entries.push_back({firstAddition + i, additions[i]});
    // The barcode entry needs both the paper and the profile to be label sheets; in the individual
    // set it sits at position 12.
    if (page.PaperKind() == TPaperKind::LabelSheet &&
        page.profile().kind == TPrintDataKind::LabelSheet)
        entries.push_back({firstAddition + 4, "バーコード"});
    addFixed(items, page, entries);
}

template <typename T>
void addFree(std::vector<TFrameChoiceItem>& items, const std::vector<std::unique_ptr<T>>& list,
             const QString& caption) {
    // Captions are numbered from 1 in list order, giving 文章1, 文章2 and so on.
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back({caption + QString::number(i + 1), list[i].get()});
}

// The fixed frames of the active set that the print target shows, placed or not.
std::vector<TFrameChoiceItem> shownFixedFrames(const TEditorPage& page) {
    std::vector<TFrameChoiceItem> items;
    const TPrintDataKind kind = page.profile().kind;
    // Any other kind of print data gives no fixed frames.
    if (kind == TPrintDataKind::AddressLayout)
        addLayoutFrames(items, page);
    else if (IsLabelEditor(kind))
        addLabelFrames(items, page);
    return items;
}

bool hasNoPlace(const TFrameChoiceItem& item) {
    return item.frame->GetRect().IsEmpty();
}

// The fixed frames of an address layout that the print target shows and that print where the
// paper's picture marks nothing: each of both sides but the recipient's postal code, which prints
// in its boxes.
std::vector<TFrameChoiceItem> shownFramesKeptOffPaperMarks(const TEditorPage& page) {
    std::vector<TFrameChoiceItem> items;
    if (page.profile().kind != TPrintDataKind::AddressLayout)
        return items;
    addLayoutFrames(items, page);
    // The frame FrameRoles reports as the postal code is removed by identity, whatever its
    // caption.
    const TPosRect* inItsBoxes = FrameRoles(page.FixedFrames(), false, false).postalCode;
    std::erase_if(items,
                  [inItsBoxes](const TFrameChoiceItem& item) { return item.frame == inItsBoxes; });
    return items;
}

} // namespace

std::vector<TFrameChoiceItem> FrameChoiceItems(const TEditorPage& page) {
    // Index 0 is always the null entry, which FrameChoiceIndex and ChooseFrame treat as no frame.
    std::vector<TFrameChoiceItem> items{{QStringLiteral("なし"), nullptr}};
    // A frame the paper gave no place would be chosen as a dot at the page's corner.
    std::vector<TFrameChoiceItem> fixed = shownFixedFrames(page);
    std::erase_if(fixed, hasNoPlace);
    items.insert(items.end(), fixed.begin(), fixed.end());
    addFree(items, page.Pictures(), QStringLiteral("イラスト"));
    addFree(items, page.Texts(), QStringLiteral("文章"));
    addFree(items, page.Figures(), QStringLiteral("図形"));
    addFree(items, page.QRCodes(), QStringLiteral("QRコード"));
    // The sender block is listed only when the profile has one and the page holds it.
    if (page.profile().hasSenderBlock && page.SenderBlock())
        items.push_back({QStringLiteral("差出人"), page.SenderBlock()});
    return items;
}

int FrameChoiceIndex(const std::vector<TFrameChoiceItem>& items, const TEditorPage& page) {
    const TDrawRect* current = page.CurrentFrame();
    if (!current)
        return 0;
    // The search starts at 1 to skip the null entry; a current frame that is not in the list also
    // maps to 0.
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i].frame == current)
            return static_cast<int>(i);
    return 0;
}

void ChooseFrame(TEditorPage& page, TDrawRect* frame) {
    if (!frame) {
        page.ClearSelection();
        return;
    }
    // A frame that is already selected becomes the current one and the rest of the selection
    // stays. Any other frame becomes the only selected one.
    const auto selected = std::find(page.Selection().begin(), page.Selection().end(), frame);
    if (selected != page.Selection().end()) {
        page.SetCurrentIndex(static_cast<int>(selected - page.Selection().begin()));
        return;
    }
    page.SelectOnly(frame);
}

QStringList ShownContactsWithoutAPlace(const TEditorPage& page) {
    QStringList captions;
    for (const TFrameChoiceItem& item : shownFixedFrames(page))
        if (dynamic_cast<const TAdditionRect*>(item.frame) && hasNoPlace(item))
            captions.push_back(item.caption);
    return captions;
}

QString ContactsWithoutAPlaceMessage(const QStringList& captions) {
    return QStringLiteral("このレイアウトには%1を印刷する場所がないため、印刷されません  ")
        .arg(captions.join(QStringLiteral("、")));
}

QStringList ShownFramesOnPaperMarks(const TEditorPage& page) {
    QStringList captions;
    const QSize size(page.PageWidth(), page.PageHeight());
    for (const TFrameChoiceItem& item : shownFramesKeptOffPaperMarks(page))
        if (LiesOnPaperMarks(page.Paper(), size, item.frame->GetRect()))
            captions.push_back(item.caption);
    return captions;
}

QString FramesPrintingAmissMessage(const TEditorPage& page) {
    // Each warning appears only when it has captions. Two warnings are joined with CRLF, and a
    // page with neither gives an empty string.
    QStringList told;
    if (const QStringList unplaced = ShownContactsWithoutAPlace(page); !unplaced.isEmpty())
        told.push_back(ContactsWithoutAPlaceMessage(unplaced));
    if (const QStringList marked = ShownFramesOnPaperMarks(page); !marked.isEmpty())
        told.push_back(
            QStringLiteral(
                "%1が用紙の切手の位置、郵便番号の枠またはお年玉くじの欄に掛かっています  ")
                .arg(marked.join(QStringLiteral("、"))));
    return told.join(QStringLiteral("\r\n"));
}
