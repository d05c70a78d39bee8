#pragma once

#include "exchange/import/import_field_conversion.h"
#include "exchange/maintenance/convert_adrs_pos_rules.h"

#include <memory>

// The phone-book search's address look-ups, over the program folder's dictionaries, for the
// features that complete or convert addresses: the free-text parser that completes the added
// records of an import, and the postal-code look-up of the address conversion.
std::unique_ptr<ImportAddressParser> MakeContinualAddressParser();
std::unique_ptr<PostalCodeLookUp> MakePosSearchLookUp();
