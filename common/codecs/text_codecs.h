#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <optional>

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
QString DecodeWideText(std::string_view stored);

// The protected-value form: hexadecimal of one length byte (byte length mod 256) and the
// AES-128 ECB blocks of the text, zero-padded, under the first 16 bytes of keyText.
// A text that is empty once blanks and control characters are trimmed gives the empty value.
AnsiString EncryptText(const AnsiString& text, const AnsiString& keyText);
// The empty value gives the empty text. The stored length decides what the text is, so blanks
// at either end come back as they were written. A value whose length byte disagrees with the
// deciphered blocks (damaged data, another key, a text of 256 bytes or more) raises the silent
// abort EAbort; a ciphertext of broken block size raises EAESError, text that is not
// hexadecimal EConvertError.
AnsiString DecryptText(const AnsiString& stored, const AnsiString& keyText);

// Each byte complemented with its nibbles swapped; the mapping is its own inverse.
AnsiString ScrambleBytes(const AnsiString& bytes);
AnsiString UnscrambleBytes(const AnsiString& bytes);

// The start-up password the administrator tool stored, as the start asks for it.
class StartupPassword {
public:
    static StartupPassword none() { return StartupPassword(Kind::None, {}); }
    static StartupPassword text(AnsiString password) {
        return StartupPassword(Kind::Text, std::move(password));
    }
    // A damaged stored form: the start still asks, and no input is accepted, because reading
    // damage as "no password" would let anyone in.
    static StartupPassword unmatchable() { return StartupPassword(Kind::Unmatchable, {}); }

    // Whether the start must ask for a password at all.
    bool isRequired() const { return kind_ != Kind::None; }
    // Case-sensitive, byte for byte, the input exactly as typed.
    bool matches(const AnsiString& typed) const { return kind_ == Kind::Text && typed == text_; }

    friend bool operator==(const StartupPassword&, const StartupPassword&) = default;

private:
    enum class Kind { None, Text, Unmatchable };
    StartupPassword(Kind kind, AnsiString text) : kind_(kind), text_(std::move(text)) {}
    Kind kind_;
    AnsiString text_;
};

// The stored form: 64 hexadecimal digits, 16 groups of four in a transposed order, each
// group one double-byte character (its trail byte first), widened characters narrowed and
// the filler characters "+", "-", "*" and "/" dropped. A value shorter than one group of four
// digits (the empty value included) means no password; any other value that is not 64
// hexadecimal digits is damaged and matches no input.
StartupPassword DecodeStoredPassword(const AnsiString& stored);
// The same form as the administrator tool writes it: the password's characters widened, then
// filler characters. Nothing for a password this form cannot carry back unchanged (empty,
// more than 16 characters, a character without a double-byte form, a filler character).
std::optional<AnsiString> EncodeStoredPassword(const AnsiString& password);

// On Windows the "mailto" class entry could lack its "URL Protocol" value, which kept the
// shell from handing mail links to the mail program. On Linux the desktop's own mail handler
// opens mailto links, so there is nothing to repair; callers keep calling it before opening
// a mail link.
void RepairMailtoProtocol();
