#pragma once

#include "common/data/sender_record.h"
#include "layoutobjects/objects/sender_rect.h"
#include "printdialogs/dataform/data_form_rec.h"

// Fills the sender block's children of its current group from a sender record with the rules
// of printing (full width, postal mark, prefecture names, numerals, dashes, joint names,
// company designations, contact items), so that the settings dialog's preview and the printed
// block agree.
void FillPreview(TSenderRect& Block, const TSenderRecord& Sender, const TDataFormRec& Form);
