/*
 * Turns one import line's item values into an address record, either a new record
 * (BuildImportedRecord) or changes to a stored one (ApplyImportedChanges through RecordUpdate),
 * and holds the value converters both paths share. Values that can overflow a field or be refused
 * as numbers pass through CutNotes, which appends what the record does not get to the caller's
 * ImportValueCuts list so that it can be logged; a null list turns the notes off. An add sets the
 * fields from the line, with defaults for what is empty or unrecognised. An update looks only at
 * items the line has a source for and leaves a field alone when the value names nothing that field
 * knows. Fixed words are compared in their stored encoding through a per-thread cache, and on an
 * add the address parser runs last so that it sees every field the line gave.
 */
#include "exchange/import/import_field_conversion.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"
#include "common/data/table_definitions.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace {

// Number of joint names a record holds; the joint item blocks below and every loop over joint
// slots span this many.
constexpr int JointCount = 5;
constexpr int NameUnits = 15;      // five stored characters per UTF-16 unit in 75 bytes
constexpr int JointNameUnits = 11; // the same in 55 bytes
// Digits of a My Number kept before encryption; further digits are noted and dropped.
constexpr std::size_t MyNumberDigits = 13;
// Bytes of one protected memo line kept before encryption.
constexpr std::size_t ProtectMemoBytes = 60;
// Byte widths of the three address lines: SplitImportedAddress carries what overflows one line
// into the next, and notes only what overflows the third.
constexpr std::size_t Address1Bytes = 32;
constexpr std::size_t Address2Bytes = 100;
constexpr std::size_t Address3Bytes = 116;
// Colour given to a symbol when the line's value is not a whole hexadecimal number.
constexpr std::int32_t DefaultSymbolColor = 8380223;

// Item numbers of the mapping.
enum Item : int {
    // Item 1 is the group, and each following item is one more, except where a block of repeated
    // items is stepped over below.
    ItemGroup = 1,
    ItemCustomCode,
    ItemTel,
    ItemTelDiv,
    ItemFax,
    ItemPubDate,
    ItemPortable1,
    ItemPortable2,
    ItemPos,
    ItemAdrs1,
    ItemAdrs2,
    ItemAdrs3,
    ItemAdrsKana,
    ItemJisCode,
    ItemLatitude,
    ItemLongitude,
    ItemPrivCorp,
    ItemMyNumber,
    ItemCorpKanji,
    ItemCorpKana,
    ItemDptmnt,
    ItemPost,
    ItemEmployeeNo,
    ItemNameKanji,
    ItemNameKana,
    ItemHonor,
    ItemIgnoreName,
    ItemURL,
    ItemEMail1,
    ItemEMail2,
    ItemJoint1,
    // Each joint item (name, honour, My Number, print flag) is a block of JointCount numbers,
    // joint k at offset k - 1.
    ItemJointHonor1 = ItemJoint1 + JointCount,
    ItemJointMyNumber1 = ItemJointHonor1 + JointCount,
    ItemJointOwner = ItemJointMyNumber1 + JointCount,
    ItemJointPrint,
    ItemJointPrint1,
    ItemPrintTarget = ItemJointPrint1 + JointCount,
    ItemSender,
    // The keywords take eight numbers, ItemKeyword1 to ItemKeyword1 + 7.
    ItemKeyword1,
    ItemNote = ItemKeyword1 + 8,
    // The protected memo lines take ten numbers.
    ItemProtectMemo1,
    ItemProtectNote = ItemProtectMemo1 + 10,
    ItemExtLink,
    ItemSymbolMark,
    ItemSymbolColor,
    ItemAddDate,
    ItemAddTime,
};
// Pins the last item number, so a change to any block's size shows at compile time instead of
// silently shifting every later item.
static_assert(ItemAddTime == 79);

// The stored form of one of the conversion's fixed words, converted once per word and thread:
// every line of an import compares its values with a score of them.
const AnsiString& word(std::string_view utf8) {
    // The transparent hash together with std::equal_to<> lets find() look up a string_view without
    // building a std::string on each call; only a miss allocates.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // Each thread has its own cache, so no lock is needed; the returned reference stays valid
    // because unordered_map does not move its elements when it inserts or rehashes.
    thread_local std::unordered_map<std::string, AnsiString, Hash, std::equal_to<>> converted;
    auto found = converted.find(utf8);
    if (found == converted.end())
        found = converted.emplace(std::string(utf8), ansiFromUtf8(utf8)).first;
    return found->second;
}

// Compares byte for byte with each word in stored form, so callers pass values already trimmed.
bool isOneOf(const AnsiString& trimmed, std::initializer_list<std::string_view> words) {
    for (const std::string_view candidate : words) {
        if (trimmed == word(candidate))
            return true;
    }
    return false;
}

AnsiString digitsOf(const AnsiString& value) {
    return FilterNumberChars(value, NumberChars::Digits);
}

// "連名" followed by the full-width digit k, or the half-width digit k.
bool namesJointByNumber(const AnsiString& t, int k) {
    static const std::array<std::string_view, JointCount> Wide = {"連名１", "連名２", "連名３",
                                                                  "連名４", "連名５"};
    // k runs from 1 to JointCount, and k - 1 indexes Wide.
    return t == word(Wide[static_cast<std::size_t>(k - 1)]) ||
           t == AnsiString::fromAscii(std::to_string(k));
}

// Writes the value when the field would change; a text is compared as the field holds it.
template <class Field, class Value> void put(Field& field, const Value& value, bool& changed) {
    // changed is only ever set, never cleared, so one flag collects the result of every put made
    // on a record.
    Field next = field;
    next = value;
    if (!(next == field)) {
        field = std::move(next);
        changed = true;
    }
}

// The text cut after maxBytes bytes: the head and what it carries over. A double-byte
// character on the border goes whole to the carry, the head ending in a blank instead.
std::pair<AnsiString, AnsiString> cutCarry(const AnsiString& text, std::size_t maxBytes) {
    // Example with maxBytes 32: a 35-byte text whose byte at index 31 is a lead byte gives a
    // 31-byte head plus a blank, 32 bytes in all, and a 4-byte carry that begins with that whole
    // character.
    if (text.size() <= maxBytes)
        return {text, {}};
    if (text.isLeadByteAt(maxBytes - 1))
        return {text.mid(0, maxBytes - 1) + AnsiString::fromAscii(" "), text.mid(maxBytes - 1)};
    return {text.mid(0, maxBytes), text.mid(maxBytes)};
}

// Unused groups have no name, so an empty value names none of them.
std::optional<int> groupIndex(const AnsiString& trimmed, std::span<const AnsiString> groups) {
    if (trimmed.empty())
        return std::nullopt;
    // The first group with an equal name wins, and the answer is its position in groups.
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index] == trimmed)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

std::optional<std::int32_t> senderRecNo(const AnsiString& trimmed,
                                        const std::vector<ImportSenderEntry>& senders) {
    // Stored titles are trimmed before the comparison; the first match wins, and an unknown title
    // gives nothing.
    for (const ImportSenderEntry& sender : senders) {
        if (sender.Title.trimmed() == trimmed)
            return sender.RecNo;
    }
    return std::nullopt;
}

// The digits the address table keeps of a telephone number. The record holds two more, as the
// windows hold a number hyphenated; the import stores digits only, and a longer number would
// lose its end to the table unseen.
std::size_t storedPhoneDigits() {
    // Read from the table schema on every call, so the kept width follows the table's definition
    // of the Tel field.
    return static_cast<std::size_t>(
        AdrsTableSchema().fields.at(static_cast<std::size_t>(AdrsField::Tel)).size);
}

// The head of a name that maxUnits UTF-16 units hold; a character outside the basic plane is
// never cut in half.
QString nameHead(const QString& value, int maxUnits) {
    QString head = value.left(maxUnits);
    // Example: with maxUnits 15 and a supplementary character at units 14 and 15 (index 14 a high
    // surrogate), the head is 14 units and the whole character goes to the note.
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    return head;
}

// Notes what the fields of a record cannot hold of the values given them, item by item, so
// that a value is never cut without a word; nothing is noted without a list. Blanks beyond a
// field are no loss, as the field is trimmed where it is read.
class CutNotes {
public:
    // cuts may be null, for callers that want no notes.
    explicit CutNotes(ImportValueCuts* cuts) : cuts_(cuts) {}

    // The field takes the head of the value that it holds.
    template <class Field> void fit(Field& field, int item, const AnsiString& value) {
        // The field is assigned first and its size then tells how much it kept, so the note is
        // measured by the field itself.
        field = value;
        noteBeyond(item, value, field.size());
    }
    // The head of the value within maxBytes, whole characters only.
    AnsiString head(int item, const AnsiString& value, std::size_t maxBytes) {
        AnsiString kept = TruncateMbcs(value, maxBytes);
        noteBeyond(item, value, kept.size());
        return kept;
    }
    // A name in its stored wide form, at most maxUnits UTF-16 units of it.
    AnsiString name(int item, const QString& value, int maxUnits) {
        const QString kept = nameHead(value, maxUnits);
        // What nameHead left off is noted in narrow form, starting at the first unit not kept.
        if (kept.size() < value.size())
            note(item, toAnsi(value.mid(kept.size())));
        return EncodeWideText(kept);
    }
    // Only the third line's overflow is noted, since the first two lines carried theirs into the
    // next.
    void address(const ImportedAddress& address) { note(ItemAdrs3, address.CutOff); }
    // The digits of a number the value gives; the value is told whole when it holds more than
    // that number. Nothing for another country's number, for digits of no number of Japan and
    // for a value that gives no number, which are told whole too.
    std::optional<AnsiString> digits(int item, const AnsiString& value,
                                     const ImportedNumber& number) {
        // A refused number is noted once, with the first reason that applies (foreign, then wrong
        // length, then no number), and gives no digits.
        if (const std::optional<ImportCutKind> kind = refusal(number)) {
            note(item, value, *kind);
            return std::nullopt;
        }
        // The prefix note and the extra-words note are not exclusive: one value can be noted under
        // both kinds and still give its digits.
        if (number.CallerIdPrefix)
            note(item, value, ImportCutKind::CallerIdPrefix);
        if (!number.OnlyNumber)
            note(item, value, ImportCutKind::NotOnlyNumber);
        return number.Digits;
    }

private:
    static std::optional<ImportCutKind> refusal(const ImportedNumber& number) {
        if (number.Foreign)
            return ImportCutKind::ForeignNumber;
        if (number.WrongLength)
            return ImportCutKind::WrongLength;
        if (number.NoNumber)
            return ImportCutKind::NoNumber;
        return std::nullopt;
    }
    void noteBeyond(int item, const AnsiString& value, std::size_t kept) {
        if (value.size() > kept)
            note(item, value.mid(kept));
    }
    void note(int item, AnsiString cutOff, ImportCutKind kind = ImportCutKind::TooLong) {
        // A remainder of blanks only is not noted.
        if (cuts_ && !cutOff.trimmed().empty())
            cuts_->push_back({item, std::move(cutOff), kind});
    }

    ImportValueCuts* cuts_;
};

AnsiString encryptedMemo(int item, const AnsiString& value, const AnsiString& key,
                         CutNotes& notes) {
    // Cut to 60 bytes before encryption; what lies beyond is noted as it was read.
    return EncryptText(notes.head(item, value, ProtectMemoBytes), key);
}

// Each number below is nothing for a value the field cannot take at all: an update then
// leaves the field alone.

std::optional<AnsiString> encryptedNumber(int item, const AnsiString& value, const AnsiString& key,
                                          CutNotes& notes) {
    // Example: when the number read has 14 digits, the first 13 are encrypted with the key and the
    // 14th is noted.
    const ImportedNumber number = ReadImportedNumber(value, ImportNumberKind::Plain);
    const std::optional<AnsiString> digits = notes.digits(item, value, number);
    if (!digits)
        return std::nullopt;
    return EncryptText(notes.head(item, *digits, MyNumberDigits), key);
}

std::optional<AnsiString> importedPostalCode(const AnsiString& value, CutNotes& notes) {
    // Read as a postal code; refusals and extra words are noted under ItemPos, as for the other
    // numbers.
    const ImportedNumber number = ReadImportedNumber(value, ImportNumberKind::Postal);
    return notes.digits(ItemPos, value, number);
}

std::optional<AnsiString> storedNumber(int item, const AnsiString& value,
                                       const ImportedNumber& number, CutNotes& notes) {
    // Digits beyond the table's width are noted instead of being lost when the record is stored.
    const std::optional<AnsiString> digits = notes.digits(item, value, number);
    if (!digits)
        return std::nullopt;
    return notes.head(item, *digits, storedPhoneDigits());
}

std::optional<AnsiString> storedPhone(int item, const AnsiString& value, CutNotes& notes) {
    // Telephone and fax numbers go through ConvertImportedPhone, while the mobile numbers below
    // use the phone kind of ReadImportedNumber.
    return storedNumber(item, value, ConvertImportedPhone(value), notes);
}

std::optional<AnsiString> storedMobile(int item, const AnsiString& value, CutNotes& notes) {
    return storedNumber(item, value, ReadImportedNumber(value, ImportNumberKind::Phone), notes);
}

// A memo is taken as written, blanks and empty lines included: the trim of the other items
// is for one-line values, and a memo's first blanks or last break are the user's text.
AnsiString protectNote(const AnsiString& value) {
    std::string text;
    // Each TAB becomes CR LF, so a memo whose lines were joined by TABs gets its line breaks back;
    // every other byte, blanks included, passes unchanged.
    for (const char byte : value.bytes()) {
        if (byte == '\t')
            text += "\r\n";
        else
            text += byte;
    }
    return AnsiString::fromBytes(std::move(text));
}

AnsiString symbolMark(const AnsiString& value) {
    // Only a value equal to one of SymbolMarks is kept; anything else clears the mark.
    const AnsiString trimmed = value.trimmed();
    for (const std::string_view mark : SymbolMarks) {
        if (trimmed == word(mark))
            return trimmed;
    }
    return {};
}

std::optional<bool> printWord(const AnsiString& t) {
    // An empty value counts as not printed, so an empty column turns the flag off, while an
    // unknown word gives nothing and an update keeps the flag.
    if (isOneOf(t, {"印刷", "1"}))
        return true;
    if (t.empty() || isOneOf(t, {"0"}))
        return false;
    return std::nullopt;
}

std::optional<double> dateTimeOf(const AnsiString& d, const AnsiString& t) {
    // Reads fixed positions, date digits as four, two and two and time digits as two, two and two;
    // the callers first make sure there are at least eight and six digits.
    const auto number = [](const AnsiString& digits, std::size_t pos, std::size_t count) {
        return std::stoi(digits.mid(pos, count).bytes());
    };
    DateTimeParts parts;
    parts.year = number(d, 0, 4);
    parts.month = number(d, 4, 2);
    parts.day = number(d, 6, 2);
    parts.hour = number(t, 0, 2);
    parts.minute = number(t, 2, 2);
    parts.second = number(t, 4, 2);
    // Only the time of day is range-checked here; the date goes to encodeDateTime as read.
    if (parts.hour > 23 || parts.minute > 59 || parts.second > 59)
        return std::nullopt;
    return encodeDateTime(parts);
}

double nowInSeconds() {
    // The current time cut to whole seconds.
    return TruncateToSeconds(currentDateTime());
}

// The owner of an add: 0 for the record's own name, k for joint name k.
std::int32_t addedOwner(const ImportItemValues& values) {
    const AnsiString t = values[ItemJointOwner].trimmed();
    // An owner naming the record's own name, the word "本人", "0" or nothing at all is the record
    // itself, 0.
    if (t.empty() || t == values[ItemNameKanji].trimmed() || isOneOf(t, {"本人", "0"}))
        return 0;
    // Example: "連名２" or "2", with joint 2 named, gives 2; a name that matches no joint, or the
    // number of an empty joint, falls back to 0.
    for (int k = 1; k <= JointCount; ++k) {
        const AnsiString joint = values[ItemJoint1 + k - 1].trimmed();
        if (!joint.empty() && (joint == t || namesJointByNumber(t, k)))
            return k;
    }
    return 0;
}

void fillAddress(TAddressRecord& record, const ImportedAddress& address) {
    // Each part is dereferenced: BuildImportedRecord passes all three address values, so
    // SplitImportedAddress has set every part.
    record.Tdfkn = *address.Tdfkn;
    record.Adrs1 = *address.Adrs1;
    record.Adrs2 = *address.Adrs2;
    record.Adrs3 = *address.Adrs3;
}

void fillJoints(TAddressRecord& record, const ImportItemValues& values, const AnsiString& key,
                CutNotes& notes) {
    for (int k = 0; k < JointCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        // The name is written for every slot, an empty value giving an empty name; the slot's
        // other items are read only when the value gives a name.
        record.Joint[slot] =
            notes.name(ItemJoint1 + k, toWide(values[ItemJoint1 + k]), JointNameUnits);
        if (values[ItemJoint1 + k].trimmed().empty())
            continue;
        notes.fit(record.JointHonor[slot], ItemJointHonor1 + k,
                  values[ItemJointHonor1 + k].trimmed());
        record.JointMyNumber[slot] =
            encryptedNumber(ItemJointMyNumber1 + k, values[ItemJointMyNumber1 + k], key, notes)
                .value_or(AnsiString());
        // Only "印刷" or "1" sets the flag; any other word, or none, leaves it false.
        record.JointPrints[slot] = isOneOf(values[ItemJointPrint1 + k].trimmed(), {"印刷", "1"});
    }
    // Runs after every slot is filled, and forces the owner's print flag on, whatever its column
    // said.
    record.JointOwner = addedOwner(values);
    if (record.JointOwner == 0)
        record.JointPrint = true;
    else
        record.JointPrints[static_cast<std::size_t>(record.JointOwner - 1)] = true;
}

bool addedIndividual(const ImportItemValues& values, const ImportConversionContext& context) {
    const AnsiString given = values[ItemPrivCorp].trimmed();
    // Individual unless the column says "会社", "法人" or "0"; an empty column counts as individual.
    const bool individual = !isOneOf(given, {"会社", "法人", "0"});
    // The company option needs a company name, and with PriorityClass set a given classification
    // wins. Example: SetCorp and PriorityClass on, a company name, column "個人": the option does
    // not apply and the record is individual.
    const bool companyOptionApplies = context.SetCorp && !values[ItemCorpKanji].trimmed().empty() &&
                                      (!context.PriorityClass || given.empty());
    if (!companyOptionApplies)
        return individual;
    // With SetCorpType 1, a line with a company name counts as individual only when it also gives
    // a personal name; any other type makes it a company.
    if (context.SetCorpType == 1)
        return !values[ItemNameKanji].trimmed().empty();
    return false;
}

bool hasDigits(const AnsiString& digits, std::size_t count) {
    return digits.size() == count;
}

// The town code of the parsed address, when it lies in the municipality the line names: the
// file has no column for the town code, so a record whose municipality code came with it takes
// its town code from its address again instead of arriving without it.
std::optional<AnsiString> townCodeWithin(const AnsiString& jisCode, const CompletedAddress& found) {
    // Compares only as many leading digits as the line's code has, five when completeAddress calls
    // it.
    if (digitsOf(found.JisCode).mid(0, jisCode.size()) != jisCode)
        return std::nullopt;
    return found.KajoCode.trimmed();
}

// Fills the postal code, the municipality and town codes and the position from the address
// where the line left them out; a parser failure leaves the record as it is. No line gives the
// town code, so the address is parsed even when the line gives every other value.
void completeAddress(TAddressRecord& record, ImportAddressParser& parser) {
    // The four address parts are trimmed and joined as the parser's input; an address empty in all
    // four skips the parser.
    const AnsiString address = record.Tdfkn.text().trimmed() + record.Adrs1.text().trimmed() +
                               record.Adrs2.text().trimmed() + record.Adrs3.text().trimmed();
    if (address.empty())
        return;
    // Only a complete value counts as known: seven postal digits, five municipality digits, both
    // coordinates nonzero; anything less is replaced from the parse.
    const bool posKnown = hasDigits(record.Pos.text(), 7);
    const AnsiString jisCode = digitsOf(record.JisCode.text());
    const bool jisKnown = hasDigits(jisCode, 5);
    const bool positionKnown = record.Latitude != 0 && record.Longitude != 0;
    CompletedAddress found;
    try {
        // A false answer or any std::exception from the parser returns before any field is
        // written, so the record keeps what the line gave.
        if (!parser.parse(address, found))
            return;
    } catch (const std::exception&) {
        return;
    }
    if (!posKnown)
        record.Pos = digitsOf(found.PostalCode);
    if (!jisKnown) {
        // Without a municipality code of its own the record takes both codes from the parse; with
        // one, it takes only the town code, and only when the parse lies inside that municipality.
        record.JisCode = found.JisCode.trimmed();
        record.KajoCode = found.KajoCode.trimmed();
    } else if (const std::optional<AnsiString> town = townCodeWithin(jisCode, found)) {
        record.KajoCode = *town;
    }
    if (!positionKnown) {
        record.Latitude = found.Latitude;
        record.Longitude = found.Longitude;
    }
}

} // namespace

ImportedAddress SplitImportedAddress(const std::optional<AnsiString>& address1,
                                     const std::optional<AnsiString>& address2,
                                     const std::optional<AnsiString>& address3) {
    ImportedAddress result;
    AnsiString carry;
    // A missing first value leaves the prefecture and the first line unset, which an update takes
    // as leaving them alone; an empty one sets both empty.
    if (address1) {
        AnsiString prefecture, rest;
        const AnsiString a1 = address1->trimmed();
        if (!a1.empty()) {
            SplitPrefecture(a1, prefecture, rest);
            // Example: a rest of 40 bytes after the prefecture keeps 32 bytes (or 31 and a blank)
            // and carries the remaining bytes to the front of the second line.
            std::tie(rest, carry) = cutCarry(rest, Address1Bytes);
        }
        result.Tdfkn = prefecture;
        result.Adrs1 = rest;
    }
    // A carry sets the second line even when the line gives no second value of its own.
    if (address2 || !carry.empty()) {
        const AnsiString joined = carry + (address2 ? address2->trimmed() : AnsiString());
        std::tie(result.Adrs2, carry) = cutCarry(joined, Address2Bytes);
    }
    if (address3 || !carry.empty()) {
        const AnsiString joined = carry + (address3 ? address3->trimmed() : AnsiString());
        // The third line has no next line, so what lies beyond 116 bytes is not carried but kept
        // in CutOff for the note.
        result.Adrs3 = joined.truncated(Address3Bytes);
        result.CutOff = joined.mid(result.Adrs3->size());
    }
    return result;
}

std::int32_t ImportedCoordinate(const AnsiString& value) {
    const AnsiString t = value.trimmed();
    // Empty, "0" and texts of more than ten characters give 0. Ten characters bound the negative
    // side: a minus and nine digits stay above the int32 minimum, so only the positive side is
    // checked below.
    if (t.empty() || t == AnsiString::fromAscii("0") || t.size() > 10)
        return 0;
    std::string_view text = t.view();
    // std::from_chars does not take a leading plus sign, so it is skipped here: "+123" reads as
    // 123.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A text that is not wholly an integer throws EConvertError instead of giving 0.
    if (error != std::errc() || end != text.data() + text.size())
        throw EConvertError(QStringLiteral("'%1' は整数値ではありません").arg(toWide(t)));
    // Example: "3000000000" fits in ten characters but not in int32, so it gives 0.
    if (number > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(number);
}

std::optional<AnsiString> UpdatedPubDate(const AnsiString& value) {
    const AnsiString digits = digitsOf(value);
    // Fewer than six digits gives nothing, so an update keeps the stored date.
    if (digits.size() < 6)
        return std::nullopt;
    const int year = std::stoi(digits.mid(0, 4).bytes());
    const int month = std::stoi(digits.mid(4, 2).bytes());
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    // Only year and month are kept: the first six digits, any after them dropped.
    return digits.mid(0, 6);
}

std::int32_t ImportedSymbolColor(const AnsiString& value) {
    const AnsiString trimmed = value.trimmed();
    const std::string_view hex = trimmed.view();
    std::uint32_t color = 0;
    // Base 16 without a prefix: a value with "0x", a sign, text after the digits, or too large for
    // 32 bits falls back to the default colour.
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), color, 16);
    if (hex.empty() || error != std::errc() || end != hex.data() + hex.size())
        return DefaultSymbolColor;
    return static_cast<std::int32_t>(color);
}

std::optional<AnsiStringList> ImportedMemo(const AnsiString& value) {
    // An empty value gives no list at all, not an empty list.
    if (value.empty())
        return std::nullopt;
    AnsiStringList lines;
    std::string_view rest = value.view();
    // Each TAB ends one memo line. Example: "a", TAB, TAB, "b", TAB gives "a", "" and "b": an
    // inner empty line is kept, while a final TAB adds none.
    for (std::size_t tab = rest.find('\t'); tab != std::string_view::npos; tab = rest.find('\t')) {
        lines.push_back(AnsiString::fromBytes(std::string(rest.substr(0, tab))));
        rest.remove_prefix(tab + 1);
    }
    if (!rest.empty())
        lines.push_back(AnsiString::fromBytes(std::string(rest)));
    return lines;
}

AnsiString EncodeImportedName(const QString& value, int maxUnits) {
    // Only the cut to maxUnits and the wide encoding happen here; the caller supplies the wide
    // text.
    return EncodeWideText(nameHead(value, maxUnits));
}

double ImportedAddDateTime(const AnsiString& date, const AnsiString& time) {
    const AnsiString d = digitsOf(date);
    AnsiString t = digitsOf(time);
    // A date of seven digits or fewer takes the clock's time; a time of fewer than six digits
    // counts as midnight.
    if (d.size() <= 7)
        return nowInSeconds();
    if (t.size() < 6)
        t = AnsiString::fromAscii("000000");
    // The clock is read only when the line's date and time are no valid stamp.
    if (const std::optional<double> stamp = dateTimeOf(d, t))
        return *stamp;
    return nowInSeconds();
}

std::optional<double> UpdatedAddDateTime(const AnsiString& date, const AnsiString& time) {
    const AnsiString d = digitsOf(date);
    const AnsiString t = digitsOf(time);
    // Unlike an add, nothing is taken from the clock: a short date or time gives nothing and the
    // update keeps the stored stamp.
    if (d.size() <= 7 || t.size() <= 5)
        return std::nullopt;
    return dateTimeOf(d, t);
}

TAddressRecord BuildImportedRecord(const ImportItemValues& values,
                                   const ImportConversionContext& context, ImportValueCuts* cuts) {
    TAddressRecord record;
    // One CutNotes serves the whole record, so cuts are appended in the order the fields are
    // filled below.
    CutNotes notes(cuts);
    const auto trimmedOf = [&values](int item) { return values[item].trimmed(); };
    const auto fitTrimmed = [&](auto& field, int item) { notes.fit(field, item, trimmedOf(item)); };
    // An unknown or empty group name falls to group 0.
    record.Group = groupIndex(ImportedGroupName(values[ItemGroup]), context.GroupNames).value_or(0);
    fitTrimmed(record.CustomCode, ItemCustomCode);
    record.Tel = storedPhone(ItemTel, values[ItemTel], notes).value_or(AnsiString());
    // 3 for "代表" or "代表電話", 0 for any other value.
    record.TelDiv = isOneOf(trimmedOf(ItemTelDiv), {"代表", "代表電話"}) ? 3 : 0;
    record.Fax = storedPhone(ItemFax, values[ItemFax], notes).value_or(AnsiString());
    // The digits are stored as given here; only the update path checks year and month.
    record.PubDate = digitsOf(values[ItemPubDate]);
    record.Portable1 =
        storedMobile(ItemPortable1, values[ItemPortable1], notes).value_or(AnsiString());
    record.Portable2 =
        storedMobile(ItemPortable2, values[ItemPortable2], notes).value_or(AnsiString());
    notes.fit(record.Pos, ItemPos,
              importedPostalCode(values[ItemPos], notes).value_or(AnsiString()));
    const ImportedAddress address =
        SplitImportedAddress(values[ItemAdrs1], values[ItemAdrs2], values[ItemAdrs3]);
    fillAddress(record, address);
    notes.address(address);
    fitTrimmed(record.AdrsKana, ItemAdrsKana);
    fitTrimmed(record.JisCode, ItemJisCode);
    record.Latitude = ImportedCoordinate(values[ItemLatitude]);
    record.Longitude = ImportedCoordinate(values[ItemLongitude]);
    record.PrivCorp = addedIndividual(values, context);
    record.MyNumber = encryptedNumber(ItemMyNumber, values[ItemMyNumber], context.FieldKey, notes)
                          .value_or(AnsiString());
    fitTrimmed(record.CorpKanji, ItemCorpKanji);
    fitTrimmed(record.CorpKana, ItemCorpKana);
    fitTrimmed(record.Dptmnt, ItemDptmnt);
    fitTrimmed(record.Post, ItemPost);
    fitTrimmed(record.EmployeeNo, ItemEmployeeNo);
    record.NameKanji = notes.name(ItemNameKanji, toWide(trimmedOf(ItemNameKanji)), NameUnits);
    fitTrimmed(record.NameKana, ItemNameKana);
    fitTrimmed(record.Honor, ItemHonor);
    record.IgnoreName = isOneOf(trimmedOf(ItemIgnoreName), {"印刷しない", "未印刷", "1"});
    fitTrimmed(record.URL, ItemURL);
    fitTrimmed(record.EMail1, ItemEMail1);
    fitTrimmed(record.EMail2, ItemEMail2);
    // Set before fillJoints, which afterwards forces the owner's flag on; in the other order this
    // line could undo that.
    record.JointPrint = isOneOf(trimmedOf(ItemJointPrint), {"印刷", "1"});
    fillJoints(record, values, context.FieldKey, notes);
    const AnsiString printTarget = trimmedOf(ItemPrintTarget);
    record.PrintTarget = isOneOf(printTarget, {"印刷対象", "1"})   ? 1
                         : isOneOf(printTarget, {"印刷除外", "2"}) ? 2
                                                                   : 0;
    // An unknown sender title gives 0.
    record.Sender = senderRecNo(trimmedOf(ItemSender), context.Senders).value_or(0);
    for (std::size_t k = 0; k < record.Keyword.size(); ++k) {
        const int item = ItemKeyword1 + static_cast<int>(k);
        // Keywords are fit as given here, blanks included; the update path trims them.
        notes.fit(record.Keyword[k], item, values[item]);
    }
    record.Note = ImportedMemo(values[ItemNote]);
    for (std::size_t k = 0; k < record.ProtectMemo.size(); ++k) {
        const int item = ItemProtectMemo1 + static_cast<int>(k);
        record.ProtectMemo[k] = encryptedMemo(item, values[item], context.FieldKey, notes);
    }
    notes.fit(record.ProtectNote, ItemProtectNote, protectNote(values[ItemProtectNote]));
    record.ExtLink = ImportedMemo(values[ItemExtLink]);
    record.SymbolMark = symbolMark(values[ItemSymbolMark]);
    record.SymbolColor = ImportedSymbolColor(values[ItemSymbolColor]);
    record.AddDateTime = ImportedAddDateTime(values[ItemAddDate], values[ItemAddTime]);
    // The update stamp of a new record is the time of the import.
    record.UpdDateTime = nowInSeconds();
    // Runs last, so the parser sees the address, codes and position the line gave and fills only
    // what they left out.
    if (context.AutoSupplement && context.AddressParser)
        completeAddress(record, *context.AddressParser);
    return record;
}

namespace {

// The update's side of the rules: only items with a source are looked at, and a value that
// none of an item's words names leaves the field alone.
class RecordUpdate {
public:
    RecordUpdate(const ImportItemValues& values, const ImportConversionContext& context,
                 TAddressRecord& record, ImportValueCuts* cuts)
        : values_(values), context_(context), record_(record), notes_(cuts) {}

    // updateCompanyAndName runs before updateJoints, so the owner is matched against the own name
    // just written; the update stamp moves only when some field changed.
    bool run() {
        updateCodesAndNumbers();
        updateAddress();
        updateCompanyAndName();
        updateJoints();
        updatePrintAndSender();
        updateMemos();
        updateAddDateTime();
        if (changed_)
            record_.UpdDateTime = nowInSeconds();
        return changed_;
    }

private:
    bool has(int item) const { return values_.has(item); }
    AnsiString trimmed(int item) const { return values_[item].trimmed(); }

    template <class Field, class Value> void write(Field& field, const Value& value) {
        put(field, value, changed_);
    }
    // A text as the field holds it, what it cannot hold noted.
    template <class Field> void writeText(Field& field, int item, const AnsiString& value) {
        // The value is fit into a fresh field first, so a cut is noted even when the kept part
        // equals what the record holds and nothing changes.
        Field kept;
        notes_.fit(kept, item, value);
        write(field, kept);
    }
    template <class Field> void writeTrimmed(Field& field, int item) {
        if (has(item))
            writeText(field, item, trimmed(item));
    }
    template <class Field, class Value>
    void writeChosen(Field& field, int item, const std::optional<Value>& value) {
        // Needs both a source and a recognised value; either one missing leaves the field.
        if (has(item) && value)
            write(field, *value);
    }
    template <class Field> void writeNumber(Field& field, const std::optional<AnsiString>& value) {
        // A refused number comes as nothing and leaves the stored one; its note has already been
        // made.
        if (value)
            write(field, *value);
    }

    void updateCodesAndNumbers() {
        if (has(ItemGroup)) {
            const AnsiString t = ImportedGroupName(values_[ItemGroup]);
            // An empty group name moves the record to group 0; a name not among the groups leaves
            // the group as it is.
            writeChosen(record_.Group, ItemGroup,
                        t.empty() ? std::optional<int>(0) : groupIndex(t, context_.GroupNames));
        }
        writeTrimmed(record_.CustomCode, ItemCustomCode);
        if (has(ItemTel))
            writeNumber(record_.Tel, storedPhone(ItemTel, values_[ItemTel], notes_));
        if (has(ItemTelDiv))
            write(record_.TelDiv, isOneOf(trimmed(ItemTelDiv), {"代表", "代表電話"}) ? 3 : 0);
        if (has(ItemFax))
            writeNumber(record_.Fax, storedPhone(ItemFax, values_[ItemFax], notes_));
        writeChosen(record_.PubDate, ItemPubDate, UpdatedPubDate(values_[ItemPubDate]));
        if (has(ItemPortable1))
            writeNumber(record_.Portable1,
                        storedMobile(ItemPortable1, values_[ItemPortable1], notes_));
        if (has(ItemPortable2))
            writeNumber(record_.Portable2,
                        storedMobile(ItemPortable2, values_[ItemPortable2], notes_));
        if (has(ItemPos)) {
            if (const std::optional<AnsiString> pos = importedPostalCode(values_[ItemPos], notes_))
                writeText(record_.Pos, ItemPos, *pos);
        }
    }

    std::optional<AnsiString> sourced(int item) const {
        // Items without a source pass as nothing, so SplitImportedAddress leaves their parts unset
        // unless a carry reaches them.
        return has(item) ? std::optional<AnsiString>(values_[item]) : std::nullopt;
    }

    void updateAddress() {
        const ImportedAddress address =
            SplitImportedAddress(sourced(ItemAdrs1), sourced(ItemAdrs2), sourced(ItemAdrs3));
        // A part left unset, with no source and no carry, is not written.
        writeAddressField(record_.Tdfkn, address.Tdfkn);
        writeAddressField(record_.Adrs1, address.Adrs1);
        writeAddressField(record_.Adrs2, address.Adrs2);
        writeAddressField(record_.Adrs3, address.Adrs3);
        notes_.address(address);
        writeTrimmed(record_.AdrsKana, ItemAdrsKana);
        writeTrimmed(record_.JisCode, ItemJisCode);
        if (has(ItemLatitude))
            write(record_.Latitude, ImportedCoordinate(values_[ItemLatitude]));
        if (has(ItemLongitude))
            write(record_.Longitude, ImportedCoordinate(values_[ItemLongitude]));
    }
    template <class Field>
    void writeAddressField(Field& field, const std::optional<AnsiString>& v) {
        if (v)
            write(field, *v);
    }

    void updateCompanyAndName() {
        const AnsiString privCorp = trimmed(ItemPrivCorp);
        // Only the listed words change the classification; an unknown word or an empty value
        // leaves it as it is.
        if (has(ItemPrivCorp) && isOneOf(privCorp, {"個人", "1"}))
            write(record_.PrivCorp, true);
        else if (has(ItemPrivCorp) && isOneOf(privCorp, {"会社", "法人", "0"}))
            write(record_.PrivCorp, false);
        if (has(ItemMyNumber))
            writeNumber(record_.MyNumber, encryptedNumber(ItemMyNumber, values_[ItemMyNumber],
                                                          context_.FieldKey, notes_));
        writeTrimmed(record_.CorpKanji, ItemCorpKanji);
        writeTrimmed(record_.CorpKana, ItemCorpKana);
        writeTrimmed(record_.Dptmnt, ItemDptmnt);
        writeTrimmed(record_.Post, ItemPost);
        writeTrimmed(record_.EmployeeNo, ItemEmployeeNo);
        if (has(ItemNameKanji))
            write(record_.NameKanji,
                  notes_.name(ItemNameKanji, toWide(trimmed(ItemNameKanji)), NameUnits));
        writeTrimmed(record_.NameKana, ItemNameKana);
        writeTrimmed(record_.Honor, ItemHonor);
        const AnsiString ignore = trimmed(ItemIgnoreName);
        if (has(ItemIgnoreName) && isOneOf(ignore, {"印刷する", "0"}))
            write(record_.IgnoreName, false);
        else if (has(ItemIgnoreName) && isOneOf(ignore, {"印刷しない", "未印刷", "1"}))
            write(record_.IgnoreName, true);
        writeTrimmed(record_.URL, ItemURL);
        writeTrimmed(record_.EMail1, ItemEMail1);
        writeTrimmed(record_.EMail2, ItemEMail2);
    }

    void updateJoints() {
        for (int k = 0; k < JointCount; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if (has(ItemJoint1 + k))
                write(record_.Joint[slot],
                      notes_.name(ItemJoint1 + k, toWide(trimmed(ItemJoint1 + k)), JointNameUnits));
            // Checked on the stored name after the step above: a name cleared now, or never set,
            // clears the honour, My Number and print flag too, whether or not their columns have a
            // source.
            if (record_.Joint[slot].empty()) {
                write(record_.JointHonor[slot], AnsiString());
                write(record_.JointMyNumber[slot], AnsiString());
                write(record_.JointPrints[slot], false);
                continue;
            }
            writeTrimmed(record_.JointHonor[slot], ItemJointHonor1 + k);
            if (has(ItemJointMyNumber1 + k))
                writeNumber(record_.JointMyNumber[slot],
                            encryptedNumber(ItemJointMyNumber1 + k, values_[ItemJointMyNumber1 + k],
                                            context_.FieldKey, notes_));
            writeChosen(record_.JointPrints[slot], ItemJointPrint1 + k,
                        printWord(trimmed(ItemJointPrint1 + k)));
        }
        // Comes after the names, so updatedOwner compares with the names just written.
        writeChosen(record_.JointOwner, ItemJointOwner, updatedOwner());
        writeChosen(record_.JointPrint, ItemJointPrint, printWord(trimmed(ItemJointPrint)));
    }

    std::optional<std::int32_t> updatedOwner() const {
        const AnsiString t = trimmed(ItemJointOwner);
        if (t.empty())
            return std::nullopt;
        // Names are compared in decoded wide form with the stored own name and joint names; a name
        // matching nothing gives nothing, and the owner stays.
        if (toWide(t) == DecodeWideText(record_.NameKanji.text()) || isOneOf(t, {"本人", "0"}))
            return 0;
        for (int k = 1; k <= JointCount; ++k) {
            const QString joint =
                DecodeWideText(record_.Joint[static_cast<std::size_t>(k - 1)].text());
            if (!joint.isEmpty() && (joint == toWide(t) || namesJointByNumber(t, k)))
                return k;
        }
        return std::nullopt;
    }

    void updatePrintAndSender() {
        const AnsiString target = trimmed(ItemPrintTarget);
        std::optional<std::int32_t> printTarget;
        // An unrecognised word leaves printTarget empty, and writeChosen then keeps the stored
        // target.
        if (isOneOf(target, {"指定なし", "0"}))
            printTarget = 0;
        else if (isOneOf(target, {"印刷対象", "1"}))
            printTarget = 1;
        else if (isOneOf(target, {"印刷除外", "2"}))
            printTarget = 2;
        writeChosen(record_.PrintTarget, ItemPrintTarget, printTarget);
        const AnsiString sender = trimmed(ItemSender);
        // An empty sender clears the field to 0; an unknown title leaves it as it is.
        writeChosen(record_.Sender, ItemSender,
                    sender.empty() ? std::optional<std::int32_t>(0)
                                   : senderRecNo(sender, context_.Senders));
    }

    void updateMemos() {
        for (std::size_t k = 0; k < record_.Keyword.size(); ++k)
            writeTrimmed(record_.Keyword[k], ItemKeyword1 + static_cast<int>(k));
        // A sourced empty memo writes the empty optional that ImportedMemo gives for it.
        if (has(ItemNote))
            write(record_.Note, ImportedMemo(values_[ItemNote]));
        for (std::size_t k = 0; k < record_.ProtectMemo.size(); ++k) {
            const int item = ItemProtectMemo1 + static_cast<int>(k);
            if (has(item))
                write(record_.ProtectMemo[k],
                      encryptedMemo(item, values_[item], context_.FieldKey, notes_));
        }
        if (has(ItemProtectNote))
            writeText(record_.ProtectNote, ItemProtectNote, protectNote(values_[ItemProtectNote]));
        if (has(ItemExtLink))
            write(record_.ExtLink, ImportedMemo(values_[ItemExtLink]));
        if (has(ItemSymbolMark))
            write(record_.SymbolMark, symbolMark(values_[ItemSymbolMark]));
        if (has(ItemSymbolColor))
            write(record_.SymbolColor, ImportedSymbolColor(values_[ItemSymbolColor]));
    }

    void updateAddDateTime() {
        // Both the date column and the time column must have a source.
        if (!has(ItemAddDate) || !has(ItemAddTime))
            return;
        if (const auto added = UpdatedAddDateTime(values_[ItemAddDate], values_[ItemAddTime]))
            write(record_.AddDateTime, *added);
    }

    const ImportItemValues& values_;
    const ImportConversionContext& context_;
    TAddressRecord& record_;
    CutNotes notes_;
    bool changed_ = false;
};

} // namespace

bool ApplyImportedChanges(const ImportItemValues& values, const ImportConversionContext& context,
                          TAddressRecord& record, ImportValueCuts* cuts) {
    // Answers whether any field changed; notes are appended to cuts either way.
    return RecordUpdate(values, context, record, cuts).run();
}

AnsiString ImportedGroupName(const AnsiString& value) {
    // An empty value stays empty, which groupIndex takes as naming no group.
    if (value.empty())
        return value;
    return toAnsi(StoredGroupName(toWide(value)));
}

bool NamesMissingGroup(const AnsiString& value, std::span<const AnsiString> groupNames) {
    const AnsiString name = ImportedGroupName(value);
    // True only for a nonempty name that no group has; an empty value names no group and is not
    // missing.
    return !name.empty() && !groupIndex(name, groupNames);
}
