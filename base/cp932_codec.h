#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

// The one place where wide text (QString) and CP932 text meet. Both directions follow the
// Windows conversions of code page 932: a character that CP932 cannot hold becomes "?", and
// bytes that are not valid CP932 become U+FFFD, so no input makes a conversion fail.
AnsiString toAnsi(const QString& wide);
QString toWide(const AnsiString& ansi);
// The same for CP932 bytes held elsewhere (a table's column), read without a copy.
QString wideFromAnsiBytes(std::string_view bytes);
// Appends the bytes as toWide reads them, so that texts joined from several fields need no
// text of their own each.
void appendWide(QString& wide, std::string_view bytes);

// The byte sequences (of one or two bytes) that CP932 text is read as this UTF-16 unit from, as
// toWide reads it: a text holds the unit only where its bytes hold one of them. None for a unit
// no CP932 text holds; nullopt for U+FFFD, which any byte that is no character reads as.
std::optional<std::vector<std::string>> ansiSpellingsOf(char16_t unit);

// Byte length of the text once converted to CP932.
std::size_t ansiByteLength(const QString& wide);

// UTF-8 source literals (the texts of messages and tables) as CP932.
AnsiString ansiFromUtf8(std::string_view utf8);
