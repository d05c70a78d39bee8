#include "printeditors/core/page/editor_page.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "printeditors/core/frames/fixed_frames.h"

#include <QFileInfo>
#include <algorithm>

namespace {

template <typename T, typename F>
void forEachOf(const std::vector<std::unique_ptr<TDrawRect>>& set, F&& action) {
    for (const auto& frame : set)
        if (auto* typed = dynamic_cast<T*>(frame.get()))
            action(*typed);
}

void clearAddition(TAdditionRect& addition) {
    addition.SetCaption(QString());
    addition.SetValue(QString());
}

// A ratio index read from a file names a row of the ratio table; one outside it reads as the
// first row rather than past the table's end.
double ratioOf(std::int32_t index) {
    const auto row = index >= 0 && index < static_cast<std::int32_t>(CorpRatioTenths.size())
                         ? static_cast<std::size_t>(index)
                         : 0U;
    return CorpRatioTenths[row] / 10.0;
}

// Which size class of the formatting record a fixed frame takes.
std::int32_t sizeClassFor(const TDrawRect& frame, const TDataFormRec& form, bool labelEditor) {
    const std::uint8_t kind = frame.GetKind();
    switch (kind) {
    case 1:
        return form.AddressSize;
    case 2:
        return form.NameSize;
    case 5:
        return form.SendAddressSize;
    case 6:
        return form.SendNameSize;
    case 8:
        return labelEditor ? form.AdditionSize : form.SendAdditionSize;
    default:
        return 0;
    }
}

// Size classes run from 1 to 5 and index the size table; one outside them, from a damaged file
// or a reset record, takes the frames' default.
std::int32_t boundedSizeClass(std::int32_t sizeClass) {
    constexpr std::int32_t DefaultSizeClass = 3;
    return sizeClass >= 1 && sizeClass <= 5 ? sizeClass : DefaultSizeClass;
}

void setSizeClass(TDrawRect& frame, std::int32_t sizeClass) {
    sizeClass = boundedSizeClass(sizeClass);
    if (auto* address = dynamic_cast<TAddressRect*>(&frame))
        address->SizeClass = sizeClass;
    else if (auto* name = dynamic_cast<TNameRect*>(&frame))
        name->SizeClass = sizeClass;
    else if (auto* corp = dynamic_cast<TCorpRect*>(&frame))
        corp->SizeClass = sizeClass;
    else if (auto* addition = dynamic_cast<TAdditionRect*>(&frame))
        addition->SizeClass = sizeClass;
}

} // namespace

void SetFrameSizeClass(TDrawRect& Frame, std::int32_t SizeClass) {
    setSizeClass(Frame, SizeClass);
}

double NameRatioOf(std::int32_t Index) {
    return ratioOf(Index);
}

TEditorPage::TEditorPage(TPrintDataKind kind) : Profile(&editorProfile(kind)) {
    TFixedFrameSets sets = makeFixedFrames(kind);
    AutoFrames = std::move(sets.automatic);
    IndividualFrames = std::move(sets.individual);
    for (const auto& frame : AutoFrames)
        FixedFrames.push_back(frame.get());
}

void TEditorPage::ClearLayout() {
    Selection.clear();
    CurrentIndex = -1;
    ZOrder.clear();
    Zoom = 0.0;
    resetFixedFrames();
    DataForm = TDataFormRec{};
    if (Profile->kind == TPrintDataKind::Design)
        DataForm.SendPosMark = 1;
    const auto vertNumeral = static_cast<std::uint8_t>(DataForm.VertNumeral ? 1 : 0);
    for (const auto* set : {&AutoFrames, &IndividualFrames})
        forEachOf<TAddressRect>(*set, [&](TAddressRect& a) { a.SetVertNumeral(vertNumeral); });
    freeFreeFrames();
    UndoList.Clear();
}

void TEditorPage::resetFixedFrames() {
    for (const auto& frame : IndividualFrames)
        frame->SetVisible(1);
    const bool labelEditor = Profile->kind == TPrintDataKind::LabelSheet ||
                             Profile->kind == TPrintDataKind::BusinessCard;
    // The label editor hides every addition and makes it free text again; the address layout
    // editor hides only the two of the automatic set.
    forEachOf<TAdditionRect>(AutoFrames, [&](TAdditionRect& addition) {
        clearAddition(addition);
        addition.SetVisible(0);
        if (labelEditor)
            addition.ItemCode = 0;
    });
    forEachOf<TAdditionRect>(IndividualFrames, [&](TAdditionRect& addition) {
        clearAddition(addition);
        if (labelEditor) {
            addition.ItemCode = 0;
            addition.SetVisible(0);
        }
    });
    for (const auto* set : {&AutoFrames, &IndividualFrames})
        forEachOf<TBarcodeRect>(*set, [](TBarcodeRect& barcode) {
            barcode.Clear();
            barcode.SetVisible(0);
        });
}

void TEditorPage::freeFreeFrames() {
    Pictures.clear();
    Texts.clear();
    Figures.clear();
    QRCodes.clear();
    if (Profile->kind == TPrintDataKind::Design) {
        Background.SetMode(0);
        Background.Clear();
        SenderBlock.reset();
    }
}

void TEditorPage::PlaceOnTop(TDrawRect* Frame, bool ShownOnly) {
    if (Frame == nullptr || (ShownOnly && Frame->GetVisible() == 0))
        return;
    RemoveFromPage(Frame);
    ZOrder.insert(ZOrder.begin(), Frame);
}

void TEditorPage::RemoveFromPage(TDrawRect* Frame) {
    std::erase(ZOrder, Frame);
    const auto selected = std::find(Selection.begin(), Selection.end(), Frame);
    if (selected == Selection.end())
        return;
    // The selection refers only to frames on the page. A current frame that goes leaves none
    // current rather than making another selected frame the one the commands act on.
    const auto index = static_cast<int>(selected - Selection.begin());
    Selection.erase(selected);
    if (CurrentIndex == index)
        CurrentIndex = -1;
    else if (CurrentIndex > index)
        --CurrentIndex;
}

void TEditorPage::MarkModified() {
    Modified = true;
    if (OnModified)
        OnModified();
}

void TEditorPage::ApplyDataForm() {
    const bool labelEditor = Profile->kind == TPrintDataKind::LabelSheet ||
                             Profile->kind == TPrintDataKind::BusinessCard;
    for (const auto* set : {&AutoFrames, &IndividualFrames})
        for (const auto& frame : *set)
            setSizeClass(*frame, sizeClassFor(*frame, DataForm, labelEditor));
    forEachOf<TNameRect>(AutoFrames, [&](TNameRect& name) {
        name.SetCorpRatio(ratioOf(DataForm.CorpRatio));
        name.SetDptmntRatio(ratioOf(DataForm.DptmntRatio));
        name.SetPostRatio(ratioOf(DataForm.PostRatio));
    });
    const auto vertNumeral = static_cast<std::uint8_t>(DataForm.VertNumeral ? 1 : 0);
    for (const auto* set : {&AutoFrames, &IndividualFrames}) {
        forEachOf<TAddressRect>(*set, [&](TAddressRect& a) { a.SetVertNumeral(vertNumeral); });
        forEachOf<TMetaRect>(*set, [](TMetaRect& text) { text.ResetFontSize(); });
    }
}

QString TEditorPage::Caption() const {
    if (!LayoutOpen)
        return Profile->title;
    if (FileName.isEmpty())
        return Profile->title + NewLayoutCaptionSuffix;
    const QString caption =
        Profile->title + QStringLiteral(" - ") + QFileInfo(FileName).completeBaseName();
    return Modified ? caption + ModifiedCaptionSuffix : caption;
}

bool TEditorPage::IsOnPage(const TDrawRect* Frame) const {
    return std::find(ZOrder.begin(), ZOrder.end(), Frame) != ZOrder.end();
}

TDrawRect* TEditorPage::CurrentFrame() const {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Selection.size()))
        return nullptr;
    return Selection[static_cast<std::size_t>(CurrentIndex)];
}
