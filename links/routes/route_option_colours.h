#pragma once

#include "base/colorref.h"

#include <array>
#include <initializer_list>

class QAbstractButton;

// The captions of a group of options: the checked one in the first colour, the others in the
// second (the route dialogs' highlight and normal colours).
void colourCheckedOption(std::initializer_list<QAbstractButton*> options,
                         const std::array<COLORREF, 2>& colors);
