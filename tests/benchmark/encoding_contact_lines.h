#pragma once

#include "tests/benchmark/encoding_name_lists.h"

#include <QString>
#include <cstddef>
#include <random>

// Whole lines of a contact file of many languages for measuring the import's encoding check on
// UTF-8: name, reading, postcode, address with its house number, ordinals and units (n°, 3.º,
// 1.ª, m², 12½, 3° piano), telephone, company with its legal form (GmbH, ООО «…», בע״מ, ЖК,
// in small letters "жк"), e-mail and a note (Temp 12°C, 5 µm, Fee £20, ¿…?), fields left empty
// now and then.

// How the letters of a line are written: as the language writes them, in capitals (ß stays ß),
// or in small letters only, as contact lists exported from phones often hold them; and composed
// or decomposed.
enum class LetterForm { AsWritten, Capitals, Small };
struct ContactLineForm {
    LetterForm Letters = LetterForm::AsWritten;
    bool Decomposed = false;
};

// Whether the language has the words of addresses, companies and notes the lines are made of.
bool HasContactWords(const NameLanguage& language);

// One contact line of the language (see HasContactWords), in the form asked.
QString RandomContactLine(const NameLanguage& language, ContactLineForm form, std::mt19937& random);

// Contact lines of the languages that write their numbers in the digits of the Arabic script or
// N'Ko, in their script and in Latin letters: Persian, Dari, Pashto and Urdu with the Extended
// Arabic-Indic digits (۰ to ۹), Arabic of Egypt, Saudi Arabia and Iraq with the Arabic-Indic
// ones (٠ to ٩), Manding with N'Ko's. Made names, postcodes, addresses with house numbers (the
// town after a comma, the Arabic one too, with a blank or glued), telephone numbers, companies
// and notes with amounts, areas, shares and discounts, each number in those digits seven times in
// ten, with the decimal and thousands separators and the percent sign of the Arabic script
// (۱۲٫۵, ۱۲٬۰۰۰, ۱۲٪), else in ASCII's, and the telephone number in them where no other number
// is.
std::size_t DigitLanguageCount();
const char* DigitLanguageName(std::size_t language);
QString RandomDigitContactLine(std::size_t language, ContactLineForm form, std::mt19937& random);

// A contact line of a Cyrillic language with a word of consonants its files hold without a full
// stop (кв, пл, бл, зд, стр, гг, кг, км, мм, см, мг, мл, шт, млн, млрд, and legal forms such as
// жк, Хк): name, the words in the address or the note, telephone.
QString RandomConsonantWordLine(const NameLanguage& language, ContactLineForm form,
                                std::mt19937& random);

// A line of a number sign of the Arabic script (٪ ٫ ٬ ؍ ؎ ؏) glued after a word of the script's
// letters ("ت٪"), or among the digits of a date after a town ("Kabul ۱۴۰۱؍۱۱؍۱۹"), and a
// telephone number.
QString RandomArabicSignLine(ContactLineForm form, std::mt19937& random);

// The header line a contact file may begin with.
inline constexpr const char* ContactHeader =
    "Name,Reading,Postcode,Address,Phone,Company,E-mail,Note";
