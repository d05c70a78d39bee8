/*
 * Builds the fixed frame sets of each editor kind from lists of recipes. Each recipe names a frame
 * class, whether the frame shows the sender and, for additions, an item code. makeFrames turns a
 * list into owned frames in the same order, so a recipe's position is its frame's position. The
 * address layout gets a 9-frame automatic set and a 21-frame individual set; labels get 7 and 12
 * frames, each with a barcode added at the end on label sheets. The designer gets two empty sets.
 */
#include "printeditors/core/frames/fixed_frames.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/pos_rect.h"

#include <cstdint>

namespace {

enum class FrameClass { Pos, Address, Name, Corp, Barcode, Addition };

// One fixed frame: its class, whether it shows the sender, and an addition's item code.
struct FrameRecipe {
    FrameClass frameClass;
    bool sender = false;
    std::uint8_t itemCode = 0;
};

using Recipes = std::vector<FrameRecipe>;

// Sender is stored as 1 or 0, not as a bool.
template <typename T> std::unique_ptr<TDrawRect> withSender(bool sender) {
    auto frame = std::make_unique<T>();
    frame->Sender = sender ? 1 : 0;
    return frame;
}

// Barcodes and additions ignore the recipe's sender flag; an addition takes only the item code.
std::unique_ptr<TDrawRect> makeFrame(const FrameRecipe& recipe) {
    switch (recipe.frameClass) {
    case FrameClass::Pos:
        return withSender<TPosRect>(recipe.sender);
    case FrameClass::Address:
        return withSender<TAddressRect>(recipe.sender);
    case FrameClass::Name:
        return withSender<TNameRect>(recipe.sender);
    case FrameClass::Corp:
        return withSender<TCorpRect>(recipe.sender);
    case FrameClass::Barcode:
        return std::make_unique<TBarcodeRect>();
    case FrameClass::Addition: {
        auto addition = std::make_unique<TAdditionRect>();
        addition->ItemCode = recipe.itemCode;
        return addition;
    }
    }
    // Reached only for a value outside FrameClass, and the frame list then holds a null entry.
    return nullptr;
}

std::vector<std::unique_ptr<TDrawRect>> makeFrames(const Recipes& recipes) {
    std::vector<std::unique_ptr<TDrawRect>> frames;
    frames.reserve(recipes.size());
    for (const FrameRecipe& recipe : recipes)
        frames.push_back(makeFrame(recipe));
    return frames;
}

void append(Recipes& recipes, FrameRecipe recipe, int count) {
    // Inserts count copies of the recipe, so a count of 0 adds nothing.
    recipes.insert(recipes.end(), static_cast<std::size_t>(count), recipe);
}

// The recipient or sender side of the address layout editor's individual set: postal code,
// three address lines, company, department and position lines, the name.
void appendIndividualSide(Recipes& recipes, bool sender) {
    // A side is 8 frames: 1 postal code, 3 address, 3 company and 1 name.
    recipes.push_back({FrameClass::Pos, sender});
    append(recipes, {FrameClass::Address, sender}, 3);
    append(recipes, {FrameClass::Corp, sender}, 3);
    recipes.push_back({FrameClass::Name, sender});
}

TFixedFrameSets addressLayoutFrames() {
    // Recipient postal code, address and name, the barcode, then the sender's postal code, address
    // and name, then two additions with item code 0, which the sender fill later codes from 19 up.
    const Recipes automatic{
        {FrameClass::Pos},        {FrameClass::Address},   {FrameClass::Name},
        {FrameClass::Barcode},    {FrameClass::Pos, true}, {FrameClass::Address, true},
        {FrameClass::Name, true}, {FrameClass::Addition},  {FrameClass::Addition}};
    Recipes individual;
    appendIndividualSide(individual, false);
    individual.push_back({FrameClass::Barcode});
    // 8 recipient frames, the barcode and 8 sender frames, followed below by four additions coded
    // 19 to 22: 21 frames in all.
    appendIndividualSide(individual, true);
    // The sender's contacts 1 to 4.
    for (std::uint8_t code = 19; code <= 22; ++code)
        individual.push_back({FrameClass::Addition, false, code});
    return {makeFrames(automatic), makeFrames(individual)};
}

TFixedFrameSets labelFrames(bool withBarcode) {
    Recipes automatic{{FrameClass::Pos}, {FrameClass::Address}, {FrameClass::Name}};
    append(automatic, {FrameClass::Addition}, 4);
    Recipes individual{{FrameClass::Pos}};
    append(individual, {FrameClass::Address}, 3);
    append(individual, {FrameClass::Corp}, 3);
    individual.push_back({FrameClass::Name});
    append(individual, {FrameClass::Addition}, 4);
    // The barcode goes last in both sets, after the four additions, whose item codes stay 0 here.
    if (withBarcode) {
        automatic.push_back({FrameClass::Barcode});
        individual.push_back({FrameClass::Barcode});
    }
    return {makeFrames(automatic), makeFrames(individual)};
}

} // namespace

TFixedFrameSets makeFixedFrames(TPrintDataKind kind) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return addressLayoutFrames();
    case TPrintDataKind::LabelSheet:
        return labelFrames(true);
    case TPrintDataKind::BusinessCard:
        return labelFrames(false);
    case TPrintDataKind::Design:
        break;
    }
    // Design, and any value outside the enum, gives two empty sets.
    return {};
}
