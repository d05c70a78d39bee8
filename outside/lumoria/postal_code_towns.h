#pragma once

#include "outside/lumoria/customer_barcode.h"

#include <string_view>

namespace customer_barcode {

// What the postal dictionary of DicFolder ("Postal.dic", the one the postal-code stand-ins read)
// tells of a postal code, hyphens left out: the town (oaza) names of its towns, and whether it
// is only a large-volume office's own code. Nothing is known of a code the dictionary does not
// hold, nor when the dictionary cannot be read.
PostalCodeTowns PostalCodeTownsOf(const char* dicFolder, std::string_view postalCode);

} // namespace customer_barcode
