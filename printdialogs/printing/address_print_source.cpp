/*
 * Keeps the one installed source in a file-local pointer, null until something installs one.
 */
#include "printdialogs/printing/address_print_source.h"

#include <utility>

namespace {

TAddressPrintSource* installed = nullptr;

} // namespace

TAddressPrintSource* setAddressPrintSource(TAddressPrintSource* source) {
    return std::exchange(installed, source);
}

TAddressPrintSource* addressPrintSource() {
    return installed;
}
