#pragma once

#include "base/ansi_string.h"
#include "common/text/text_helpers.h"

#include <QString>
#include <array>
#include <cstddef>

// Japanese text brought to the forms the program compares, stores and hands on: one width
// table for full and half width, prefecture names removed, legal-entity designations of
// company names expanded or abbreviated, kanji numerals and one spelling of the dashes.
//
// The width table (the one decision every width conversion of the program follows):
//   - the blank U+0020 and the ideographic space U+3000;
//   - ASCII "!" to "~" and U+FF01 to U+FF5E, so "\" pairs with "＼" and "~" with "～";
//   - the half-width katakana block, punctuation included ("｡｢｣､･ｰ" with "。「」、・ー",
//     "ﾞﾟ" with "゛゜");
//   - a half-width kana followed by "ﾞ" or "ﾟ" and its one voiced or semi-voiced kana ("ｶﾞ"
//     with "ガ", "ﾊﾟ" with "パ", "ｳﾞ" with "ヴ"): composed when widening, split when narrowing.
// Everything else keeps its width: hiragana, kanji, "￥", quotes such as "”", and kana without
// a half-width form ("ヵ", "ヮ").

// Every character with a full-width form converted to it.
AnsiString ToFullWidth(const AnsiString& text);
QString ToFullWidthW(const QString& text);
// Every character with a half-width form converted to it.
AnsiString ToHalfWidth(const AnsiString& text);

constexpr std::size_t CompanyTypeCount = 9;
constexpr std::size_t CompanyTypeSpellingCount = 6;

// The nine legal-entity designations, "株式会社" to "学校法人".
const std::array<QString, CompanyTypeCount>& CompanyTypeNames();
// Their abbreviated spellings, six per designation (entry k belongs to designation
// k / CompanyTypeSpellingCount): full-width brackets on both sides, opening only, closing only,
// then the same three with half-width brackets.
const std::array<QString, CompanyTypeCount * CompanyTypeSpellingCount>& CompanyTypeAbbreviations();

// The prefecture names of PrefectureNames as wide text, in the same order.
const std::array<QString, PrefectureCount>& PrefectureNamesW();

// The text with every occurrence of every prefecture name removed.
QString StripPrefectureNames(const QString& text);
// Every abbreviated designation ("（株）", "(株", "株）" ...) replaced by the full designation.
QString ExpandCompanyTypes(const QString& text);
// Every full designation replaced by its abbreviation with full-width or half-width brackets.
QString AbbreviateCompanyTypes(const QString& text, bool FullWidth);
// Every full-width digit replaced by its kanji numeral ("１０２" becomes "一〇二").
QString DigitsToKanjiNumerals(const QString& text);

enum class DashReplacement {
    LongVowelMark = 0, // "ー"
    Particle = 1,      // "の"
};
// Every dash variant ("－", "―", "‐") replaced; the ASCII hyphen "-" stays.
QString ReplaceDashes(const QString& text, DashReplacement replacement);
