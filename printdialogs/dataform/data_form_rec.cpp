/*
 * Creates, reads and writes the record of text formatting and layout detail stored with print
 * data. Factory functions start from one shared base and set the postal marks and honorifics per
 * kind of document. read takes the fields in declaration order through FieldReader and write emits
 * them in that same order, so the two must change together. The takeBack functions copy from a
 * dialog's answer into the document only the fields the given editor owns, and leave the rest as
 * the document had them.
 */
#include "printdialogs/dataform/data_form_rec.h"

#include "base/cp932_codec.h"
#include "base/little_endian.h"

#include <algorithm>

namespace {

// Every new record, whatever the document: middle sizes, the ratios 7, 6 and 5 tenths and names
// spread to their frames.
TDataFormRec newRecordBase() {
    TDataFormRec record;
    // All six recipient and sender sizes start at 3.
    record.AddressSize = record.NameSize = record.AdditionSize = 3;
    record.SendAddressSize = record.SendNameSize = record.SendAdditionSize = 3;
    record.CorpRatio = 3;
    record.DptmntRatio = 4;
    record.PostRatio = 5;
    record.CharSpace = true;
    return record;
}

void setStandardHonorifics(TDataFormRec& record) {
    // The standard honorifics are converted from UTF-8 to the record's ANSI bytes.
    record.DefHonor = ansiFromUtf8("様");
    record.CorpHonor = ansiFromUtf8("御中");
    record.PostHonor = ansiFromUtf8("様");
    record.SenderHonor = ansiFromUtf8("行");
}

std::optional<bool> readBool(LittleEndianReader& reader) {
    const auto value = reader.readUInt8();
    // Any nonzero byte reads as true. A missing byte gives nullopt.
    return value ? std::optional(*value != 0) : std::nullopt;
}

std::optional<ShortText<10>> readShortText(LittleEndianReader& reader) {
    // Always consumes the length byte plus the full capacity, whatever the stored length.
    const auto bytes = reader.readBytes(1 + ShortText<10>::capacity());
    if (!bytes)
        return std::nullopt;
    // A length byte larger than the capacity is clamped: 15 reads only the first capacity bytes.
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>((*bytes)[0]), ShortText<10>::capacity());
    return ShortText<10>(AnsiString::fromBytes(bytes->data() + 1, length));
}

void writeShortText(LittleEndianWriter& writer, const ShortText<10>& text) {
    // The unused tail is zero-filled, so every honorific occupies the same fixed width.
    std::string bytes(1 + ShortText<10>::capacity(), '\0');
    bytes[0] = static_cast<char>(text.size());
    std::copy_n(text.text().data(), text.size(), bytes.begin() + 1);
    writer.writeBytes(bytes);
}

// Reads each field in turn; the first short read leaves `ok` false and the rest unread.
class FieldReader {
public:
    explicit FieldReader(LittleEndianReader& reader) : reader_(reader) {}

    void read(bool& field) { take(readBool(reader_), field); }
    void read(std::uint8_t& field) { take(reader_.readUInt8(), field); }
    void read(std::int32_t& field) { take(reader_.readInt32(), field); }
    void read(ShortText<10>& field) { take(readShortText(reader_), field); }
    void read(std::array<char, TDataFormRec::UnusedSize>& field) {
        const auto bytes = reader_.readBytes(field.size());
        if (bytes)
            std::copy(bytes->begin(), bytes->end(), field.begin());
        // A failed read leaves Unused as it was and clears ok.
        ok_ = ok_ && bytes.has_value();
    }
    bool ok() const { return ok_; }

private:
    template <typename T, typename Field> void take(const std::optional<T>& value, Field& field) {
        // The field keeps its previous value when the read fails.
        if (value)
            field = *value;
        ok_ = ok_ && value.has_value();
    }

    LittleEndianReader& reader_;
    bool ok_ = true;
};

} // namespace

TDataFormRec TDataFormRec::forAddressLayout(bool paperHasPicture) {
    TDataFormRec record = newRecordBase();
    setStandardHonorifics(record);
    // Shown by the dialog as 0 digits only, 1 with 〒, 2 with a hyphen. A paper with a picture gets
    // digits only for both blocks. Without one, the recipient gets a hyphen and the sender 〒.
    record.PosMark = paperHasPicture ? 0 : 2;
    record.SendPosMark = paperHasPicture ? 0 : 1;
    return record;
}

TDataFormRec TDataFormRec::forLabelSheet() {
    TDataFormRec record = newRecordBase();
    setStandardHonorifics(record);
    record.PosMark = 2;
    return record;
}

TDataFormRec TDataFormRec::forBusinessCard() {
    TDataFormRec record = newRecordBase();
    // Honorifics are left as a default record has them, and SendPosMark keeps its default.
    record.PosMark = 1;
    return record;
}

TDataFormRec TDataFormRec::forMessageDesign() {
    TDataFormRec record = newRecordBase();
    // The message design starts with recipient addition size 0 and a sender postal mark of 1.
    record.AdditionSize = 0;
    record.SendPosMark = 1;
    return record;
}

std::optional<TDataFormRec> TDataFormRec::read(LittleEndianReader& reader) {
    // A stream shorter than the whole record is refused before any byte is consumed.
    if (reader.remaining() < ByteSize)
        return std::nullopt;
    TDataFormRec record;
    FieldReader fields(reader);
    fields.read(record.HideTdfkn);
    fields.read(record.VertNumeral);
    fields.read(record.ChineseNumeral);
    fields.read(record.Connect);
    fields.read(record.CorpOmit);
    fields.read(record.PosMark);
    fields.read(record.SendPosMark);
    fields.read(record.DefHonor);
    fields.read(record.CorpHonor);
    fields.read(record.PostHonor);
    fields.read(record.SenderHonor);
    fields.read(record.AddressSize);
    fields.read(record.NameSize);
    fields.read(record.AdditionSize);
    fields.read(record.SendAddressSize);
    fields.read(record.SendNameSize);
    fields.read(record.SendAdditionSize);
    fields.read(record.CorpRatio);
    fields.read(record.DptmntRatio);
    fields.read(record.PostRatio);
    fields.read(record.CharSpace);
    fields.read(record.NameAlign);
    fields.read(record.SendNameAlign);
    fields.read(record.SenderJoint);
    fields.read(record.CorpBreak);
    fields.read(record.Unused);
    // Any short read makes the whole record nullopt, never a partly filled one.
    if (!fields.ok())
        return std::nullopt;
    return record;
}

void TDataFormRec::write(LittleEndianWriter& writer) const {
    // Bools go out as one byte, 0 or 1, which readBool reads back as the same value.
    writer.writeUInt8(HideTdfkn);
    writer.writeUInt8(VertNumeral);
    writer.writeUInt8(ChineseNumeral);
    writer.writeUInt8(Connect);
    writer.writeInt32(CorpOmit);
    writer.writeInt32(PosMark);
    writer.writeInt32(SendPosMark);
    // Honorifics go out in the same order read takes them: standard, company, position, sender.
    for (const ShortText<10>* honorific : {&DefHonor, &CorpHonor, &PostHonor, &SenderHonor})
        writeShortText(writer, *honorific);
    for (std::int32_t value : {AddressSize, NameSize, AdditionSize, SendAddressSize, SendNameSize,
                               SendAdditionSize, CorpRatio, DptmntRatio, PostRatio})
        writer.writeInt32(value);
    writer.writeUInt8(CharSpace);
    writer.writeUInt8(NameAlign);
    writer.writeUInt8(SendNameAlign);
    writer.writeUInt8(SenderJoint);
    writer.writeUInt8(CorpBreak);
    // The unused bytes are written back exactly as read, keeping the record at its full size.
    writer.writeBytes(std::string_view(Unused.data(), Unused.size()));
}

void takeBackDataForm(DataFormEditor editor, const TDataFormRec& answered, TDataFormRec& document) {
    // Every editor owns bytes 0-11.
    document.HideTdfkn = answered.HideTdfkn;
    document.VertNumeral = answered.VertNumeral;
    document.ChineseNumeral = answered.ChineseNumeral;
    document.Connect = answered.Connect;
    document.CorpOmit = answered.CorpOmit;
    document.PosMark = answered.PosMark;
    // Labels and cards have no sender postal mark; the designer prints no honorifics.
    if (editor != DataFormEditor::LabelAndCard)
        document.SendPosMark = answered.SendPosMark;
    if (editor != DataFormEditor::MessageDesign) {
        document.DefHonor = answered.DefHonor;
        document.CorpHonor = answered.CorpHonor;
        document.PostHonor = answered.PostHonor;
        document.SenderHonor = answered.SenderHonor;
    }
}

void takeBackLayoutDetail(DataFormEditor editor, const TDataFormRec& answered,
                          TDataFormRec& document) {
    // Every editor owns the recipient sizes (the designer not the addition size), the ratios,
    // the spacing, the joint names and the break.
    document.AddressSize = answered.AddressSize;
    document.NameSize = answered.NameSize;
    document.CorpRatio = answered.CorpRatio;
    document.DptmntRatio = answered.DptmntRatio;
    document.PostRatio = answered.PostRatio;
    document.CharSpace = answered.CharSpace;
    document.SenderJoint = answered.SenderJoint;
    document.CorpBreak = answered.CorpBreak;
    // The designer leaves the recipient addition size and name alignment as they were.
    if (editor != DataFormEditor::MessageDesign) {
        document.AdditionSize = answered.AdditionSize;
        document.NameAlign = answered.NameAlign;
    }
    // Labels and cards print no sender block.
    if (editor != DataFormEditor::LabelAndCard) {
        document.SendAddressSize = answered.SendAddressSize;
        document.SendNameSize = answered.SendNameSize;
        document.SendAdditionSize = answered.SendAdditionSize;
        document.SendNameAlign = answered.SendNameAlign;
    }
}
