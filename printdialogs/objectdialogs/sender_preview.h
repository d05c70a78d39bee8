#pragma once

#include "common/data/sender_record.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/printdata/data_form_rec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The objects one sender fill writes: the postal code, three address lines (an object and its
// line each), the name, the organisation lines (company, department, position) or none when the
// name block carries them, and the contact items.
struct TSenderTargets {
    TPosRect* postalCode = nullptr;
    std::array<std::pair<TAddressRect*, int>, 3> addressLines{};
    TNameRect* name = nullptr;
    std::vector<TCorpRect*> organisation;
    std::vector<TAdditionRect*> additions;
};

// How a fill differs by where the sender is printed.
struct TSenderFillStyle {
    bool vertical = false;
    std::int32_t postalMark = 0;
    QString honorific;          // given to the name; empty for a sender printed as sender
    std::uint8_t alignment = 0; // of a shorter given name against the longest
    // The sender printed as the addressee: the own name, else the first printed joint name,
    // and no joint entries; a company without any line left prints no honorific either.
    bool addressee = false;
};

// Fills the targets from a sender record with the rules of printing (full width, postal mark,
// prefecture names, numerals, dashes, joint names, company designations, contact items with
// the codes 19 to 22). The targets' contents are cleared by the caller.
void FillSenderTargets(const TSenderTargets& Targets, const TSenderRecord& Sender,
                       const TDataFormRec& Form, const TSenderFillStyle& Style);

// Fills the sender block's children of its current group, so that the settings dialog's
// preview and the printed block agree.
void FillPreview(TSenderRect& Block, const TSenderRecord& Sender, const TDataFormRec& Form);
