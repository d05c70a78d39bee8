/*
 * Builds, reads, writes and merges the record that holds a document's address printing settings.
 * The for... factories start from one shared base and then set the postal-mark and honorific
 * fields each paper needs. read and write move the fields in one fixed order and keep the Unused
 * tail byte for byte. The two takeBack functions copy an editor's answered record into the
 * document's record. Each editor takes only the fields it owns, so the rest of the document's
 * record keeps its values.
 */
#include "layoutobjects/printdata/data_form_rec.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"

#include <algorithm>

namespace {

// Every new record, whatever the document: middle sizes, the ratios 7, 6 and 5 tenths and names
// spread to their frames.
TDataFormRec newRecordBase() {
    TDataFormRec record;
    // The chained assignment gives all three recipient size fields the value 3, and the next line
    // does the same for the sender sizes.
    record.AddressSize = record.NameSize = record.AdditionSize = 3;
    record.SendAddressSize = record.SendNameSize = record.SendAdditionSize = 3;
    record.CorpRatio = 3;
    record.DptmntRatio = 4;
    record.PostRatio = 5;
    record.CharSpace = true;
    return record;
}

void setStandardHonorifics(TDataFormRec& record) {
    record.DefHonor = ansiFromUtf8("様");
    record.CorpHonor = ansiFromUtf8("御中");
    record.PostHonor = ansiFromUtf8("様");
    record.SenderHonor = ansiFromUtf8("行");
}

} // namespace

// With a picture on the paper, both postal marks are 0; without one, PosMark is 2 and SendPosMark
// is 1.
TDataFormRec TDataFormRec::forAddressLayout(bool paperHasPicture) {
    TDataFormRec record = newRecordBase();
    setStandardHonorifics(record);
    record.PosMark = paperHasPicture ? 0 : 2;
    record.SendPosMark = paperHasPicture ? 0 : 1;
    return record;
}

// PosMark 2 as on an address layout without a picture; SendPosMark keeps the value the base left.
TDataFormRec TDataFormRec::forLabelSheet() {
    TDataFormRec record = newRecordBase();
    setStandardHonorifics(record);
    record.PosMark = 2;
    return record;
}

// Cards get no honorific text: the four honorific fields keep their default values.
TDataFormRec TDataFormRec::forBusinessCard() {
    TDataFormRec record = newRecordBase();
    record.PosMark = 1;
    return record;
}

// The message design record also leaves the honorifics at their defaults, clears the recipient
// addition size and sets SendPosMark to 1.
TDataFormRec TDataFormRec::forMessageDesign() {
    TDataFormRec record = newRecordBase();
    record.AdditionSize = 0;
    record.SendPosMark = 1;
    return record;
}

std::optional<TDataFormRec> TDataFormRec::read(LittleEndianReader& reader) {
    // With the whole record there, no read below can come up short.
    if (reader.remaining() < ByteSize)
        return std::nullopt;
    // Each helper dereferences its optional without a check. That holds only because of the length
    // test above, so ByteSize must keep covering every field read below. Any nonzero flag byte
    // reads as true.
    const auto flag = [&] { return *reader.readUInt8() != 0; };
    const auto byte = [&] { return *reader.readUInt8(); };
    const auto int32 = [&] { return *reader.readInt32(); };
    const auto honorific = [&] { return *readShortText<10>(reader); };
    TDataFormRec record;
    // The field order here must match write exactly, one for one.
    record.HideTdfkn = flag();
    record.VertNumeral = flag();
    record.ChineseNumeral = flag();
    record.Connect = flag();
    record.CorpOmit = int32();
    record.PosMark = int32();
    record.SendPosMark = int32();
    record.DefHonor = honorific();
    record.CorpHonor = honorific();
    record.PostHonor = honorific();
    record.SenderHonor = honorific();
    record.AddressSize = int32();
    record.NameSize = int32();
    record.AdditionSize = int32();
    record.SendAddressSize = int32();
    record.SendNameSize = int32();
    record.SendAdditionSize = int32();
    record.CorpRatio = int32();
    record.DptmntRatio = int32();
    record.PostRatio = int32();
    record.CharSpace = flag();
    record.NameAlign = byte();
    record.SendNameAlign = byte();
    record.SenderJoint = flag();
    record.CorpBreak = flag();
    // The tail is kept byte for byte and written back by write, so a read and write leave it
    // unchanged.
    const std::string_view unused = *reader.readBytes(UnusedSize);
    std::copy(unused.begin(), unused.end(), record.Unused.begin());
    return record;
}

void TDataFormRec::write(LittleEndianWriter& writer) const {
    // Bools go out as 1 or 0, which read turns back into the same values.
    writer.writeUInt8(HideTdfkn);
    writer.writeUInt8(VertNumeral);
    writer.writeUInt8(ChineseNumeral);
    writer.writeUInt8(Connect);
    writer.writeInt32(CorpOmit);
    writer.writeInt32(PosMark);
    writer.writeInt32(SendPosMark);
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
    writer.writeBytes(std::string_view(Unused.data(), Unused.size()));
}

// Covers the leading block of the record and the honorifics. Sizes, ratios and alignments belong
// to takeBackLayoutDetail, and this function leaves them unchanged.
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
