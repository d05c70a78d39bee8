#pragma once
// The tests write their sample texts in UTF-8; the program's files and tables hold them in
// CP932.
#include "base/cp932_codec.h"

#include <QString>

#include <string>
#include <string_view>

inline AnsiString ansi(const char* utf8) {
    return ansiFromUtf8(utf8);
}

inline QString wide(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Bytes taken as they stand: already encoded or deliberately damaged text.
inline AnsiString ansiBytes(std::string_view bytes) {
    return AnsiString::fromBytes(std::string(bytes));
}
