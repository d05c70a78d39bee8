#pragma once

#include <Qt>

// Horizontal text alignment of the program's controls (edits, panel captions, list columns).
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

constexpr Qt::Alignment horizontalQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}
