#pragma once

#include "common/text/ansi_string.h"

#include <QString>

// The stored forms that keep Unicode names and protected values in code-page fields and
// files. Existing address books and settings depend on every byte of them.

// Two upper-case hexadecimal digits per byte, high nibble first.
AnsiString HexEncodeBytes(const AnsiString& bytes);
// Reads digit pairs (either letter case); a lone last digit is one byte of its own.
// A pair that is not hexadecimal raises EConvertError.
AnsiString HexDecodeBytes(const AnsiString& hex);

// "@" and four upper-case hexadecimal digits per UTF-16 unit, whatever the characters.
AnsiString EncodeWideText(const QString& text);
// The "@" form back to UTF-16 (a trailing incomplete group is ignored, a group that is not
// hexadecimal raises EConvertError); text without the leading "@" was stored before the wide
// form existed and is plain code-page text.
QString DecodeWideText(const AnsiString& stored);

// The protected-value form: hexadecimal of one length byte (byte length mod 256) and the
// AES-128 ECB blocks of the text, zero-padded, under the first 16 bytes of keyText.
// A text that is empty once blanks and control characters are trimmed gives the empty value.
AnsiString EncryptText(const AnsiString& text, const AnsiString& keyText);
// The empty value gives the empty text. A value whose length byte disagrees with the
// deciphered text (damaged data, another key, a text with outer blanks or of 256 bytes or
// more) raises the silent abort EAbort; a ciphertext of broken block size raises EAESError,
// text that is not hexadecimal EConvertError.
AnsiString DecryptText(const AnsiString& stored, const AnsiString& keyText);

// Each byte complemented with its nibbles swapped; the mapping is its own inverse.
AnsiString ScrambleBytes(const AnsiString& bytes);
AnsiString UnscrambleBytes(const AnsiString& bytes);

// On Windows the "mailto" class entry could lack its "URL Protocol" value, which kept the
// shell from handing mail links to the mail program. On Linux the desktop's own mail handler
// opens mailto links, so there is nothing to repair; callers keep calling it before opening
// a mail link.
void RepairMailtoProtocol();
