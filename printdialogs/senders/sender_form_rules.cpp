/*
 * Decides, without widgets, how the sender editor maps a TSenderRecord to its controls and what a
 * save may store. FormMapping builds one row per control (text, wide name, digits or flag);
 * FirstOverlongText measures each typed text in its stored form against the capacity its row's
 * field keeps, while FirstRefusedNumber and ConfirmStoredTexts check numbers and characters CP932
 * cannot hold. The other functions derive shown and stored forms of postal codes and contact
 * items, new sender names, the print toggle to release, and navigation among ascending RecNos.
 * Nothing is shared between calls; the mapping is rebuilt whenever it is asked for.
 */
#include "printdialogs/senders/sender_form_rules.h"

#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/number_entry.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/table_definitions.h"
#include "common/text/japanese_text.h"

#include <algorithm>

namespace TSenderFormRules {

namespace {

// Control names are 1-based: i = 0 gives "edJoint1", matching the form's numbered controls.
QString numbered(const char* name, std::size_t i) {
    return QString::fromLatin1(name) + QString::number(i + 1);
}

// SelectInfo as two check boxes: 1 with the joint names' box, else 2 with the company's.
FieldMapping<TSenderRecord> selectInfoBox(const char* control, std::int32_t value) {
    // Reads as checked when SelectInfo equals value; writes only when checked and SelectInfo is
    // still 0, so with both boxes checked the row earlier in the mapping (ckbHome) wins, and an
    // unchecked box writes nothing.
    return flagField<TSenderRecord>(
        control, [value](const TSenderRecord& record) { return record.SelectInfo == value; },
        [value](TSenderRecord& record, bool checked) {
            if (checked && record.SelectInfo == 0)
                record.SelectInfo = value;
        });
}

// The bytes a mapped field holds: what is left of a text longer than any field.
std::size_t capacityOf(const FieldMapping<TSenderRecord>& row) {
    // Writes 256 'x' bytes into a fresh record through the row's own setter and reads back what
    // stayed, so a field that keeps 40 bytes yields 40 without any size table.
    TSenderRecord scratch;
    row.setText(scratch, AnsiString::fromBytes(std::string(256, 'x')));
    return row.text(scratch).size();
}

// Measures the text as a save would store it: "03-1234-5678" counts its 10 digits, a name counts
// its wide encoding, anything else its trimmed bytes.
std::size_t storedSize(FieldConversion conversion, const QString& text) {
    switch (conversion) {
    case FieldConversion::Digits:
        return FilterNumberChars(toAnsi(text), NumberChars::Digits).size();
    case FieldConversion::Wide:
        return EncodeWideText(text.trimmed()).size();
    default:
        return toAnsi(text).trimmed().size();
    }
}

} // namespace

// Row order matters: FirstOverlongText reports the first overlong text in this order, and each
// numbered row i adds its text, note or value and print toggle together.
std::vector<FieldMapping<TSenderRecord>> FormMapping() {
    using R = TSenderRecord;
    using C = FieldConversion;
    std::vector<FieldMapping<R>> rows = {
        textField("edTitle", C::Text, &R::Title),
        textField("edName", C::Wide, &R::Name),
        textField("edTel", C::Digits, &R::Tel, &ShownPhone),
        textField("edFax", C::Digits, &R::Fax, &ShownPhone),
        textField("edPos", C::Digits, &R::Pos, &ShownPostalCode),
        textField("edTdfkn", C::Text, &R::Tdfkn),
        textField("edAdrs1", C::Text, &R::Adrs1),
        textField("edAdrs2", C::Text, &R::Adrs2),
        textField("edAdrs3", C::Text, &R::Adrs3),
        textField("edCorp", C::Text, &R::Corp),
        textField("cbxDptmnt", C::Text, &R::Dptmnt),
        textField("cbxPost", C::Text, &R::Post),
        selectInfoBox("ckbHome", 1),
        selectInfoBox("ckbCorp", 2),
        flagField("sbtnNamePrint", &R::NamePrint),
    };
    for (std::size_t i = 0; i < 5; ++i) {
        rows.push_back(textFieldAt(numbered("edJoint", i), C::Wide, &R::Joint, i));
        rows.push_back(textFieldAt(numbered("edNote", i), C::Text, &R::Note, i));
        rows.push_back(flagFieldAt(numbered("sbtnJointPrint", i), &R::JointPrints, i));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        rows.push_back(textFieldAt(numbered("cbxHead", i), C::Text, &R::Head, i));
        rows.push_back(textFieldAt(numbered("edAddition", i), C::Text, &R::Addition, i));
        rows.push_back(flagFieldAt(numbered("sbtnAdditionPrint", i), &R::AdditionPrints, i));
    }
    return rows;
}

QString ShownPhone(const AnsiString& digits) {
    return toWide(HyphenatePhoneText(digits));
}

std::optional<OverlongText>
FirstOverlongText(const std::vector<FieldMapping<TSenderRecord>>& mapping,
                  const ShownTexts& texts) {
    for (const FieldMapping<TSenderRecord>& row : mapping) {
        // Flags carry no text, so they have nothing to overflow.
        if (row.conversion == FieldConversion::Flag)
            continue;
        const std::size_t capacity = capacityOf(row);
        if (storedSize(row.conversion, texts(row.control)) <= capacity)
            continue;
        // The message depends on the conversion: a number names no limit, a name counts
        // characters, any other text counts bytes.
        switch (row.conversion) {
        case FieldConversion::Digits:
            return OverlongText{row.control, QString::fromUtf8(TooLongMessage)};
        case FieldConversion::Wide: {
            // A name keeps one group of the wide form per character.
            const std::size_t characters = capacity / EncodeWideText(QStringLiteral("x")).size();
            return OverlongText{row.control,
                                CharacterLimitMessage(FieldCaption(row.control), characters),
                                characters, true};
        }
        default:
            return OverlongText{row.control, ByteLimitMessage(FieldCaption(row.control), capacity),
                                capacity};
        }
    }
    return std::nullopt;
}

// Exact names are matched before the numbered prefixes; a control known to neither comes back as
// its own name.
QString FieldCaption(const QString& control) {
    static const std::array<std::pair<const char*, const char*>, 9> single = {{
        {"edTitle", "登録名"},
        {"edName", "名前"},
        {"edTdfkn", "住所（都道府県）"},
        {"edAdrs1", "住所（市区町村）"},
        {"edAdrs2", "住所（町域・番地）"},
        {"edAdrs3", "住所（建物名など）"},
        {"edCorp", "会社名"},
        {"cbxDptmnt", "部署"},
        {"cbxPost", "役職"},
    }};
    for (const auto& [name, caption] : single)
        if (control == QLatin1String(name))
            return QString::fromUtf8(caption);
    // The numbered rows: "%1" stands for the row's full-width number.
    static const std::array<std::pair<const char*, const char*>, 4> numbered = {{
        {"edJoint", "連名%1"},
        {"edNote", "連名%1の備考"},
        {"cbxHead", "連絡先%1の項目名"},
        {"edAddition", "連絡先%1"},
    }};
    for (const auto& [name, caption] : numbered)
        if (control.startsWith(QLatin1String(name)))
            return QString::fromUtf8(caption).arg(ToFullWidthW(control.mid(qstrlen(name))));
    return control;
}

std::optional<RefusedNumber> FirstRefusedNumber(const ShownTexts& texts,
                                                const TSenderRecord& stored) {
    // A number shown as it is stored is saved as it was: earlier editors let a postal code of
    // any length, and telephone numbers of lengths no number of Japan has, through, and such a
    // sender must still take edits of its other fields.
    const auto asStored = [&texts](const char* control, const QString& shown) {
        // Compares the trimmed shown text with the stored value rendered as the form renders it,
        // so an unedited number passes even if it would fail the checks.
        return texts(control).trimmed() == shown;
    };
    struct Phone {
        const char* control;
        const char* name;
        SenderField field;
        AnsiString stored;
    };
    // Telephone, then fax, then postal code: the first refusal found is the one reported.
    for (const Phone& phone : {Phone{"edTel", "電話番号", SenderField::Tel, stored.Tel.text()},
                               Phone{"edFax", "FAX番号", SenderField::Fax, stored.Fax.text()}}) {
        if (asStored(phone.control, ShownPhone(phone.stored)))
            continue;
        // The field's size is passed as the number of digits the message may allow.
        const std::size_t digits = SenderFieldSize(phone.field);
        const QString message = PhoneNumberMessage(phone.name, texts(phone.control), digits);
        // An empty message means the number may be stored.
        if (!message.isEmpty())
            return RefusedNumber{phone.control, message};
    }
    // The postal code is the last check, so an unchanged one ends the search.
    if (asStored("edPos", ShownPostalCode(stored.Pos.text())))
        return std::nullopt;
    const QString postal = PostalCodeMessage(CheckPostalCode(texts("edPos")));
    if (!postal.isEmpty())
        return RefusedNumber{"edPos", postal};
    return std::nullopt;
}

std::vector<StoredTextField> StoredTextFields() {
    // Names (edName, edJoint) are absent because they are stored as wide text, not CP932.
    std::vector<StoredTextField> fields = {
        {"edTitle", "登録名"}, {"edTdfkn", "都道府県"}, {"edAdrs1", "住所１"},
        {"edAdrs2", "住所２"}, {"edAdrs3", "住所３"},
    };
    for (std::size_t i = 0; i < 5; ++i)
        fields.push_back(
            {numbered("edNote", i), "連名" + ToFullWidthW(QString::number(i + 1)) + "の備考"});
    fields.push_back({"edCorp", "会社名"});
    fields.push_back({"cbxDptmnt", "部署"});
    fields.push_back({"cbxPost", "役職"});
    for (std::size_t i = 0; i < 4; ++i) {
        const QString number = ToFullWidthW(QString::number(i + 1));
        fields.push_back({numbered("cbxHead", i), "連絡先" + number + "の項目"});
        fields.push_back({numbered("edAddition", i), "連絡先" + number});
    }
    return fields;
}

std::optional<UnkeptTextField> ConfirmStoredTexts(QWidget* owner, const ShownTexts& texts) {
    const std::vector<StoredTextField> fields = StoredTextFields();
    std::vector<TypedText> typed;
    for (const StoredTextField& field : fields)
        typed.push_back({field.caption, texts(field.control)});
    const std::optional<UnkeptText> refused = ConfirmKeptCharacters(owner, typed, "差出人");
    if (!refused)
        return std::nullopt;
    // refused->index points into typed, built in the same order as fields, so it maps straight
    // back to the control.
    return UnkeptTextField{fields[refused->index].control, refused->found};
}

QString DigitsOf(const QString& text, int flags) {
    return toWide(FilterNumberChars(toAnsi(text), flags));
}

QString DeleteQuestion(const QString& title) {
    // The CRLF puts the question on a second line; the title is trimmed first.
    return QStringLiteral("差出人'") + title.trimmed() + QStringLiteral("'を削除します  ") +
           "\r\n" + QStringLiteral("よろしいですか？");
}

QString NewSenderTitle(const QStringList& titles) {
    if (titles.isEmpty())
        return QStringLiteral("差出人1");
    // Starting at the count guarantees an end: at most n titles can be among the n + 1 candidates
    // n..2n. With 差出人1 and 差出人2 taken, 2 is taken and 差出人3 is returned.
    for (qsizetype number = titles.size();; ++number) {
        const QString title = QStringLiteral("差出人") + QString::number(number);
        if (!titles.contains(title))
            return title;
    }
}

QString ShownPostalCode(const AnsiString& stored) {
    const QString shown = toWide(stored);
    // "1000001" shows as "100-0001" and "12345" as "123-45"; "1234" stays as it is.
    if (shown.size() != 5 && shown.size() != 7)
        return shown;
    return shown.left(3) + '-' + shown.mid(3);
}

int CaptionIndex(const QString& caption) {
    // Index 0 is the empty caption, so an empty caption gives 0, not -1.
    return static_cast<int>(HeadCaptions.indexOf(caption));
}

QString ShownAddition(const TSenderRecord& record, std::size_t item) {
    const QString caption = toWide(record.Head.at(item).text());
    const AnsiString value = record.Addition.at(item).text();
    // Only a value equal to the stored digits of the number is hyphenated; any other number under
    // "TEL" shows exactly as stored.
    if ((caption == HeadCaptions[TelCaption] || caption == HeadCaptions[TelFaxCaption]) &&
        value == record.Tel.text())
        return ShownPhone(record.Tel.text());
    if (caption == HeadCaptions[FaxCaption] && value == record.Fax.text())
        return ShownPhone(record.Fax.text());
    return toWide(value);
}

AnsiString StoredAddition(int captionIndex, const QString& value, const QString& telText,
                          const QString& faxText) {
    const bool telephone = captionIndex == TelCaption || captionIndex == TelFaxCaption;
    // The comparison is with the shown field text, untrimmed: under index 1, "03-1234-5678" equal
    // to telText is stored as "0312345678".
    if ((telephone && value == telText) || (captionIndex == FaxCaption && value == faxText))
        return toAnsi(DigitsOf(value));
    return toAnsi(value.trimmed());
}

// For down = {true, false, true, false} and pressed 1, the others are 0 and 2, so 2 is released;
// with only 0 down, -1 and nothing gives way.
int ReleasedPrintToggle(const std::array<bool, 4>& down, int pressed) {
    int others = 0;
    int highest = -1;
    for (int i = 0; i < 4; ++i)
        if (i != pressed && down[i]) {
            ++others;
            highest = i;
        }
    return others >= 2 ? highest : -1;
}

std::optional<std::int32_t> NeighbourRecNo(const std::vector<std::int32_t>& recNos,
                                           std::int32_t current, Step step) {
    if (recNos.empty())
        return std::nullopt;
    switch (step) {
    case Step::First:
        return recNos.front();
    case Step::Last:
        return recNos.back();
    case Step::Next: {
        // upper_bound finds the first RecNo above current even when current was deleted: in {3, 5,
        // 9}, current 6 steps Next to 9.
        const auto after = std::upper_bound(recNos.begin(), recNos.end(), current);
        return after == recNos.end() ? recNos.back() : *after;
    }
    case Step::Prior: {
        // lower_bound then one back gives the last RecNo below current: in {3, 5, 9}, current 6
        // steps Prior to 5, current 3 stays on 3.
        const auto at = std::lower_bound(recNos.begin(), recNos.end(), current);
        return at == recNos.begin() ? recNos.front() : *(at - 1);
    }
    }
    // Reached only for a value outside the four steps.
    return std::nullopt;
}

int RecordPosition(const std::vector<std::int32_t>& recNos, std::int32_t recNo) {
    // A linear search: 9 in {3, 5, 9} is at position 3.
    const auto found = std::find(recNos.begin(), recNos.end(), recNo);
    return found == recNos.end() ? 0 : static_cast<int>(found - recNos.begin()) + 1;
}

} // namespace TSenderFormRules
