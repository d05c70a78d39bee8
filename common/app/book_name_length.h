#pragma once

#include <QString>
#include <cstddef>

// How long an address book's name may be: one rule for every part of the program that names a
// book, since the book list keeps the name in CP932 and the book's folder bears it.

// A book name takes at most this many CP932 bytes, where a half-width kana takes one; its folder
// name at most what one entry of this file system may hold, 255 bytes of UTF-8, where a
// half-width kana takes three as a full-width character does.
inline constexpr std::size_t BookNameMaxBytes = 100;
inline constexpr qsizetype FolderNameMaxBytes = 255;

// Which limit a name is over, the book list's first.
enum class BookNameLength { Fits, OverBookList, OverFolder };
BookNameLength BookNameLengthOf(const QString& name);

// The name with a number after it, "name（number）", for another book or folder beside one of
// that name: the name cut at its end, never inside a character, as far as the whole must be to
// keep within both limits.
QString NumberedBookName(const QString& name, int number);
