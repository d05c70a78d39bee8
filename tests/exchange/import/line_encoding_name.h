#pragma once

#include "exchange/import/import_encoding.h"

// A line's encoding by name, for the messages of tests.
inline const char* lineEncodingName(ImportLineEncoding encoding) {
    switch (encoding) {
    case ImportLineEncoding::Either:
        return "either";
    case ImportLineEncoding::ShiftJis:
        return "Shift-JIS";
    case ImportLineEncoding::Utf8:
        return "UTF-8";
    case ImportLineEncoding::Doubtful:
        return "doubtful";
    case ImportLineEncoding::Neither:
        return "neither";
    }
    return "?";
}
