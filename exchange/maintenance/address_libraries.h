#pragma once

#include "outside/include/gasvelt.h"
#include "outside/include/nerabel.h"

#include <QString>
#include <cstdint>

// The maker's two address libraries, bound at run time for one address conversion each: loaded
// at its start from the program folder and freed at its end (no reference count). A load that
// fails shows the application's stop-icon message naming the library or the first missing entry
// and answers 101 or 102 (the library freed again); 0 when loaded. folder ends with "/".

std::int32_t LoadNerabel(const QString& folder);
void UnloadNerabel();
// False with Rc = 103 while the library is not loaded; otherwise zero-fills Out, sets Rc to 0
// and answers whether the library converted the address.
bool CallCvtAdrs(const TNerabelInput& In, TNerabelOutput& Out, std::int32_t& Rc);

// All eight entries must be there; only YAdrsTo is called.
std::int32_t LoadGasvelt(const QString& folder);
void UnloadGasvelt();
bool CallYAdrsTo(const TGasveltInput& In, TGasveltOutput& Out, std::int32_t& Rc);
