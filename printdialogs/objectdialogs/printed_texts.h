#pragma once

#include "base/ansi_string.h"
#include "layoutobjects/printdata/data_form_rec.h"

#include <QString>
#include <cstdint>

// The text rules of printing that every fill of recipient and sender objects follows, so that
// the sender block's preview, the editors' pages and their prints agree.

// A stored text made full width.
QString FullWidthText(const AnsiString& text);

// A postal code made full width, then by the postal mark: 1 "〒" and a hyphen after the third
// character, 2 the hyphen alone, 0 the digits as they are (they go into the printed boxes).
QString PostalCodeText(const AnsiString& code, std::int32_t mark);

// In vertical writing the dashes become the long-vowel mark.
QString VerticalDashes(const QString& text, bool vertical);

// One address line through the options: prefecture names hidden, kanji numerals, dashes to
// "の", then the long-vowel mark in vertical writing.
QString AddressLineText(const QString& line, const TDataFormRec& form, bool vertical);

// A name in the program's model: the family part up to and including the first ASCII blank
// (empty without one) and the given part after it, once the separator is normalised.
struct TSplitName {
    QString family;
    QString given;
};
TSplitName SplitPersonName(const QString& text);

// A joint name as printed beside a family F: whole when its family differs, " " and the given
// name when the block already has a name, else F and the given name.
QString JointNameText(const TSplitName& joint, const TSplitName& own, bool blockHasName);

// A name, joint name or organisation line through the company-type form (full-width brackets
// for names, half-width for organisation lines), kanji numerals and vertical dashes. Dashes
// never become "の" in names.
QString NameLineText(const QString& text, const TDataFormRec& form, bool fullWidthBrackets,
                     bool vertical);

// A contact item of a sender as printed: telephone captions hyphenate the number; everything
// but mail and web addresses goes full width with the numeral and dash options. The caption is
// only given for a value that is not empty.
struct TContactText {
    QString caption;
    QString value;
    bool hasCaption = false;
};
TContactText ContactText(const AnsiString& head, const AnsiString& value, const TDataFormRec& form,
                         bool vertical);
