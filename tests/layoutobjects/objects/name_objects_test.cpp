#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/single_line_layout.h"
#include "tests/layoutobjects/objects/fixed_layout_metrics.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/support/name_glyphs.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Runs = std::vector<TextRun>;

class NameObjects : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// The text object's part of a record as the given version lays it out; the object's own fields
// follow it.
void writeTextPart(ObjectRecordWriter& writer, std::int32_t version) {
    for (const std::int32_t value : {10, 20, 310, 60})
        writer.writeInt32(value);
    if (version > 200)
        writer.writeByte(1);
    writer.writeInt32(128);
    WriteInvertedAnsiString(ansiFromUtf8("ＭＳ 明朝"), writer);
    writer.writeInt32(12);
    writer.writeInt32(0);
    writer.writeInt32(0);
    if (version >= 600)
        writer.writeInt32(0);
    writer.writeByte(1);
    if (version >= 200)
        writer.writeByte(0);
}

// The last Count bytes of a record, where an object's own fields are.
std::string recordTail(const ObjectRecordWriter& writer, std::size_t count) {
    return hexBytes(std::string_view(writer.bytes()).substr(writer.bytes().size() - count));
}

TEST_F(NameObjects, SetNameKeepsOrMakesTheSeparator) {
    const struct {
        std::uint8_t ignoreName;
        QString text;
        QString stored;
    } cases[] = {
        {0, u"山田 太郎"_qs, u"山田 太郎"_qs},
        {0, u"山田  太郎"_qs, u"山田  太郎"_qs},
        {0, u"山田　太郎"_qs, u"山田 太郎"_qs},
        {0, u"山田　　太郎"_qs, u"山田 太郎"_qs},
        {0, u"太郎"_qs, u" 太郎"_qs},
        {0, QString(), QString()},
        {1, u"見本商事　総務部"_qs, u"見本商事　総務部"_qs},
        {1, u"太郎"_qs, u"太郎"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TNameRect name;
        name.SetName(u"前の名前"_qs);
        name.SetIgnoreName(c.ignoreName);
        name.SetName(c.text);
        EXPECT_EQ(name.Name, c.stored);
        name.SetJointCount(1);
        name.SetJoint(0, c.text);
        if (c.ignoreName == 0) {
            QString joint;
            name.GetJoint(0, joint);
            EXPECT_EQ(joint, c.stored) << "joints follow the same rule";
        }
    }
}

TEST_F(NameObjects, SettersInvalidateTheCacheAsTheyShould) {
    TNameRect name;
    name.SetRect({0, 0, 200, 100});
    auto valid = [&] {
        name.UpdateCache(false);
        return name.IsCacheValid();
    };
    ASSERT_TRUE(valid());
    name.SetJointCount(2);
    EXPECT_TRUE(name.IsCacheValid()) << "resizing the joints leaves the cache";
    name.SetJoint(5, u"山田 花子"_qs);
    EXPECT_TRUE(name.IsCacheValid()) << "an entry beyond the array is ignored";
    name.SetJointHonor(1, u"様"_qs);
    EXPECT_FALSE(name.IsCacheValid());
    ASSERT_TRUE(valid());
    name.SetJointHonor(1, u"様"_qs);
    EXPECT_TRUE(name.IsCacheValid()) << "an unchanged honorific";
    name.ShowHonor = 0;
    name.SetHonor(u"殿"_qs);
    EXPECT_TRUE(name.IsCacheValid()) << "a hidden honorific";
    EXPECT_EQ(name.Honor, u"殿"_qs);
    name.SetCorpRatio(0.7);
    EXPECT_TRUE(name.IsCacheValid());
    name.SetCorpRatio(0.6);
    EXPECT_FALSE(name.IsCacheValid());
    ASSERT_TRUE(valid());
    name.SetName(name.Name);
    EXPECT_FALSE(name.IsCacheValid()) << "setting the name always rebuilds";

    TCorpRect corp;
    corp.SetRect({0, 0, 200, 100});
    corp.UpdateCache(false);
    corp.ShowHonor = 0;
    corp.SetHonor(u"御中"_qs);
    EXPECT_TRUE(corp.IsCacheValid());
    corp.SetText(u"見本商事"_qs);
    EXPECT_FALSE(corp.IsCacheValid());
}

TEST_F(NameObjects, ClearContentEmptiesTheTextsButAFixedAdditionText) {
    TNameRect name;
    name.SetIgnoreName(1);
    name.SetName(u"山田 太郎"_qs);
    name.SetJointCount(2);
    name.SetCorpName(u"見本商事"_qs);
    name.SetPost(u"部長"_qs);
    name.ClearContent();
    EXPECT_TRUE(name.Name.isEmpty() && name.Joints.empty() && name.CorpName.isEmpty());
    EXPECT_TRUE(name.Dptmnt[2].isEmpty());
    EXPECT_EQ(name.IgnoreName, 0);

    for (const std::uint8_t code : {0, 5}) {
        TAdditionRect item;
        item.ItemCode = code;
        item.SetCaption(u"電話"_qs);
        item.SetValue(u"03-1234-5678"_qs);
        item.ClearContent();
        EXPECT_EQ(item.Value.isEmpty(), code != 0) << int(code);
        EXPECT_EQ(item.Caption.isEmpty(), code != 0) << int(code);
    }
}

TEST_F(NameObjects, NameRecordGatesAndRoundTrip) {
    const struct {
        std::int32_t version;
        bool showHonorByte;
        bool sizeClass;
    } cases[] = {{199, false, false}, {200, true, false}, {500, true, true}, {600, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ObjectRecordWriter writer;
        writeTextPart(writer, c.version);
        if (c.showHonorByte)
            writer.writeByte(0);
        if (c.sizeClass)
            writer.writeInt32(5);
        TNameRect name;
        ObjectRecordReader reader(writer.bytes(), c.version);
        name.LoadFromStream(reader);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(name.ShowHonor, c.showHonorByte ? 0 : 1);
        EXPECT_EQ(name.SizeClass, c.sizeClass ? 5 : 3);
    }
    TNameRect name;
    name.SetRect({10, 20, 310, 60});
    name.ShowHonor = 0;
    name.SizeClass = 4;
    ObjectRecordWriter writer;
    name.SaveToStream(writer);
    // The text object's part ends with the upside-down byte.
    EXPECT_EQ(recordTail(writer, 6), "00 00 04 00 00 00");
    TNameRect copy;
    ObjectRecordReader reader(writer.bytes(), CurrentFileVersion);
    copy.LoadFromStream(reader);
    EXPECT_EQ(copy.ShowHonor, 0);
    EXPECT_EQ(copy.SizeClass, 4);
}

TEST_F(NameObjects, AdditionRecordsOfEveryVersion) {
    const struct {
        std::int32_t version;
        std::optional<std::uint8_t> visible;
        std::optional<std::uint8_t> storedCode;
        std::uint8_t code;
    } cases[] = {
        {102, 0, std::nullopt, 19},
        {150, 0, 5, 13},
        {150, 1, 9, 20},
        {150, 1, 1, 1},
        {200, 0, 3, 11},
        {201, std::nullopt, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ObjectRecordWriter writer;
        writeTextPart(writer, c.version);
        if (c.visible)
            writer.writeByte(*c.visible);
        if (c.storedCode)
            writer.writeByte(*c.storedCode);
        TAdditionRect item;
        ObjectRecordReader reader(writer.bytes(), c.version);
        item.LoadFromStream(reader);
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(item.ItemCode, c.code);
        EXPECT_EQ(item.GetVisible(), c.visible.value_or(1));
        EXPECT_EQ(item.SizeClass, 3);
    }
}

TEST_F(NameObjects, AdditionFixedTextIsStoredInTheCodePage) {
    TAdditionRect item;
    item.SetRect({10, 20, 310, 60});
    item.SetValue(u"ABC"_qs);
    ObjectRecordWriter writer;
    item.SaveToStream(writer);
    EXPECT_EQ(recordTail(writer, 13), "00 00 03 00 00 00 BE BD BC 03 00 00 00");

    item.SetValue(u"見本😀"_qs);
    item.SizeClass = 2;
    ObjectRecordWriter other;
    item.SaveToStream(other);
    TAdditionRect copy;
    ObjectRecordReader reader(other.bytes(), CurrentFileVersion);
    copy.LoadFromStream(reader);
    EXPECT_EQ(copy.Value, u"見本?"_qs);
    EXPECT_EQ(copy.SizeClass, 2);

    TAdditionRect coded;
    coded.ItemCode = 20;
    coded.SetValue(u"03-1234-5678"_qs);
    ObjectRecordWriter codedWriter;
    coded.SaveToStream(codedWriter);
    EXPECT_EQ(recordTail(codedWriter, 6), "00 14 03 00 00 00") << "only a fixed text is kept";
}

TEST_F(NameObjects, KindsHeightsAndAssign) {
    TNameRect name;
    EXPECT_EQ(name.GetKind(), 2);
    EXPECT_EQ(name.GetBaseHeight(), -40);
    name.Sender = 1;
    name.SizeClass = 5;
    name.ResetFontSize();
    EXPECT_EQ(name.GetKind(), 6);
    EXPECT_EQ(name.GetBaseHeight(), -40);
    name.SenderBlockMember = 1;
    name.ResetFontSize();
    EXPECT_EQ(name.GetBaseHeight(), -55);

    TNameRect copy;
    copy.Assign(name);
    EXPECT_EQ(copy.SizeClass, 5);
    TAdditionRect item;
    EXPECT_EQ(item.GetKind(), 8);
    EXPECT_EQ(item.GetBaseHeight(), -21);
    item.SizeClass = 1;
    item.ResetFontSize();
    EXPECT_EQ(item.GetBaseHeight(), -14);
    TCorpRect corp;
    EXPECT_EQ(corp.GetBaseHeight(), -40);
    corp.Sender = 1;
    EXPECT_EQ(corp.GetKind(), 6);
}

OrganisationLineInput organisation(QString text, QSize size) {
    OrganisationLineInput in;
    in.text = std::move(text);
    in.corpBreak = true;
    in.frame.horizontal = true;
    in.frame.size = size;
    return in;
}

// Fixed metrics: "一" 100 long and high at the start, margins 4.
TEST_F(NameObjects, OrganisationLineBreaksShrinksOrJoinsAgain) {
    const struct {
        const char* what;
        OrganisationLineInput in;
        Runs runs;
    } cases[] = {
        // Len 992, Cross 142: 1300 - 200 > 992 breaks into 6 + 6; two lines fit across at 71,
        // where side by side (781) they fit: joined, back at 100, then shrunk along to
        // trunc(100 x 992 / 1300) = 76 and centred across.
        {"halves that fit side by side after the reduction are joined",
         organisation(u"あいうえおか　きくけこさし"_qs, {1000, 150}),
         {upright(u"あいうえおか　きくけこさし"_qs, 4, 37, 76)}},
        // Cross 242: two lines of 100 fit, side by side (1100) they do not; the second line ends
        // at the end of the frame before the honorific.
        {"two lines with the honorific at the end",
         [] {
             OrganisationLineInput in = organisation(u"あいうえおか　きくけこさし"_qs, {1000, 250});
             in.honor = u"御中"_qs;
             return in;
         }(),
         {upright(u"あいうえおか"_qs, 4, 25, 100),
          upright(u"きくけこさし"_qs, 4 + 992 - 600 - 233, 125, 100),
          upright(u"御中"_qs, 4 + 992 - 200, 125, 100)}},
        {"one word longer than the frame shrinks",
         organisation(u"あいうえおかきくけこさし"_qs, {1000, 250}),
         {upright(u"あいうえおかきくけこさし"_qs, 4, (242 - 82) / 2 + 4, 82)}},
        // Without a break the honorific follows a third of a character after the line.
        {"short line and honorific",
         [] {
             OrganisationLineInput in = organisation(u"見本商事"_qs, {1000, 250});
             in.honor = u"御中"_qs;
             return in;
         }(),
         {upright(u"見本商事"_qs, 4, 75, 100), upright(u"御中"_qs, 4 + 33 + 400, 75, 100)}},
        {"empty text", organisation(QString(), {1000, 250}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayoutMetrics metrics(96, 100);
        EXPECT_EQ(LayoutOrganisationLine(metrics, c.in), c.runs);
    }
}

TEST_F(NameObjects, AdditionItemLine) {
    AdditionItemInput in;
    in.caption = u"電話"_qs;
    in.value = u"03-1234-5678"_qs;
    in.frame.horizontal = true;
    in.frame.size = {1000, 200};
    FixedLayoutMetrics metrics(96, 100);
    EXPECT_EQ(LayoutAdditionItem(metrics, in),
              (Runs{upright(u"電話  03-1234-5678"_qs, 4, 50, 100)}));
    in.frame.horizontal = false;
    in.frame.size = {200, 1000};
    EXPECT_EQ(LayoutAdditionItem(metrics, in),
              (Runs{column(u"電話  03-1234-5678"_qs, 150, 4, 100)}));
    in.value.clear();
    EXPECT_TRUE(LayoutAdditionItem(metrics, in).empty()) << "a caption without a value";
}

// The objects draw what their layouts give, on the real canvas.
// A damaged record's rectangle of the most extreme values is read bounded: the name, spaced
// over the widest frame the bounds allow, is laid out at a printer's resolution without any
// size or position leaving 32 bits.
TEST(NameObjectRecord, ExtremeRectangleLaysOutBounded) {
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription printer = FakePrinterBackend::describe(QStringLiteral("Fine"));
    printer.dpiX = printer.dpiY = 2400;
    backend->addPrinter(printer);
    const ScopedPrinterBackends printers(std::move(backend));
    ObjectRecordWriter writer;
    writeTextPart(writer, CurrentFileVersion);
    writer.writeByte(1);
    writer.writeInt32(3);
    std::string bytes = writer.bytes();
    const std::string extreme = fromHex("00 00 00 80 00 00 00 80 FF FF FF 7F FF FF FF 7F");
    bytes.replace(0, extreme.size(), extreme);
    TNameRect name;
    ObjectRecordReader reader(bytes, CurrentFileVersion);
    name.LoadFromStream(reader);
    EXPECT_EQ(name.GetRect().Width(), 2 * MaxDesignCoordinate);
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    name.SetFont(font);
    name.SetName(u"山田 太郎"_qs);
    name.SetHonor(u"様"_qs);
    name.SetCharSpace(1);
    name.ResetFontSize();
    name.UpdateCache(true);
    const std::vector<GlyphListing> glyphs = name.GetMetafile().glyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    const double side = DesignToDevice(2 * MaxDesignCoordinate, 2400);
    for (const GlyphListing& glyph : glyphs) {
        EXPECT_GE(glyph.position.y(), 0);
        EXPECT_LE(glyph.position.y(), side);
    }
}

TEST_F(NameObjects, ObjectsRecordTheirText) {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    TNameRect name;
    name.SetFont(font);
    name.SetName(u"山田 太郎"_qs);
    name.SetHonor(u"ちゃん"_qs);
    name.SetRect({0, 0, 60, 300});
    name.ResetFontSize();
    name.UpdateCache(true);
    QString drawn;
    for (const GlyphListing& glyph : name.GetMetafile().glyphs())
        drawn += glyph.text;
    EXPECT_EQ(drawn, u"山田 太郎ちゃん"_qs);

    TAdditionRect item;
    item.SetFont(font);
    item.SetHorizontal(1);
    item.SetValue(u"見本"_qs);
    item.SetRect({0, 0, 200, 40});
    item.ResetFontSize();
    item.UpdateCache(true);
    EXPECT_FALSE(item.GetMetafile().glyphs().empty());
}

// The picture of a name frame in the face, spread, with the honorific 様: a person's joint
// names (kind 1, with the joint name when there is one) or a company's addressee (kind 2).
VectorPicture drawnName(const QString& face, std::uint8_t kind, std::uint8_t horizontal,
                        const QString& text, const QString& joint = {}) {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, face, 12, 0);
    TNameRect name;
    name.SetFont(font);
    name.SetHorizontal(horizontal);
    name.SetNameKind(kind);
    name.SetCharSpace(1);
    name.SetName(text);
    name.SetHonor(u"様"_qs);
    if (!joint.isEmpty()) {
        name.SetJointCount(1);
        name.SetJoint(0, joint);
        name.SetJointHonor(0, u"様"_qs);
    }
    if (kind == 2)
        name.SetCorpName(u"見本商事"_qs);
    name.SetRect(horizontal ? TRect{0, 0, 300, 90} : TRect{0, 0, 90, 300});
    name.ResetFontSize();
    name.UpdateCache(true);
    return name.GetMetafile();
}

// On the real canvas a name with characters beyond the basic plane (𠮷, 𩸽) puts each of them
// in one cell, where the name of as many characters of the basic plane puts its own: across and
// down, a person and a company's addressee, in the Mincho and the Gothic face. IPAmj明朝 draws
// them.
TEST_F(NameObjects, CharactersBeyondTheBasicPlaneStandWhereTheirTwinsDo) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    const struct {
        QString name;
        QString twin;
        QString beyond;
    } names[] = {
        {u"𠮷田 太郎"_qs, u"吉田 太郎"_qs, u"𠮷"_qs},
        {u"瀨川 𩸽子"_qs, u"瀨川 鰯子"_qs, u"𩸽"_qs},
    };
    for (const QString& face : {u"ＭＳ 明朝"_qs, u"ＭＳ ゴシック"_qs})
        for (const std::uint8_t kind : {1, 2})
            for (const std::uint8_t horizontal : {0, 1})
                for (const auto& n : names) {
                    SCOPED_TRACE(face.toStdString() + " kind " + std::to_string(kind) +
                                 (horizontal ? " across " : " down ") + n.name.toStdString());
                    const VectorPicture picture = drawnName(face, kind, horizontal, n.name);
                    const std::vector<GlyphListing> glyphs = picture.glyphs();
                    const std::vector<GlyphListing> twins =
                        drawnName(face, kind, horizontal, n.twin).glyphs();
                    ASSERT_EQ(glyphs.size(), twins.size());
                    for (std::size_t i = 0; i < glyphs.size(); ++i) {
                        EXPECT_TRUE(glyphs[i].text == twins[i].text || glyphs[i].text == n.beyond)
                            << i;
                        EXPECT_EQ(placeOf(glyphs[i]), placeOf(twins[i]))
                            << i << " " << glyphs[i].text.toStdString();
                        EXPECT_EQ(glyphs[i].angle, twins[i].angle) << i;
                    }
                    EXPECT_TRUE(EveryGlyphReal(picture));
                    if (n.beyond == u"𠮷"_qs) {
                        EXPECT_TRUE(DrawnFromNameCharactersFace(picture, n.beyond));
                    }
                }
}

// On the real canvas a variation selector (葛 U+E0100, 辻 U+E0101) or a combining mark (か
// U+3099) is drawn with the character before it, as one glyph in that character's cell: the
// names' glyphs stand where those of 葛城 花子, 辻本 一郎 and がん田 太郎 stand, one for one, no
// selector or mark a glyph of its own; across and down, a person with a joint name and a
// company's addressee, in the Mincho and the Gothic face.
TEST_F(NameObjects, MarksAreDrawnWithTheCharacterBeforeThem) {
    const struct {
        QString name;
        QString twin;
    } names[] = {
        {u"葛\U000E0100城 花子"_qs, u"葛城 花子"_qs},
        {u"辻\U000E0101本 一郎"_qs, u"辻本 一郎"_qs},
        {u"か\u3099ん田 太郎"_qs, u"がん田 太郎"_qs},
    };
    const std::size_t count = std::size(names);
    for (const QString& face : {u"ＭＳ 明朝"_qs, u"ＭＳ ゴシック"_qs})
        for (const std::uint8_t kind : {1, 2})
            for (const std::uint8_t horizontal : {0, 1})
                for (std::size_t n = 0; n < count; ++n) {
                    const auto& name = names[n];
                    const auto& joint = names[(n + 1) % count];
                    SCOPED_TRACE(face.toStdString() + " kind " + std::to_string(kind) +
                                 (horizontal ? " across " : " down ") + name.name.toStdString());
                    const VectorPicture picture = drawnName(face, kind, horizontal, name.name,
                                                            kind == 1 ? joint.name : QString());
                    const std::vector<GlyphListing> glyphs = picture.glyphs();
                    const std::vector<GlyphListing> twins =
                        drawnName(face, kind, horizontal, name.twin,
                                  kind == 1 ? joint.twin : QString())
                            .glyphs();
                    ASSERT_EQ(glyphs.size(), twins.size());
                    for (std::size_t i = 0; i < glyphs.size(); ++i) {
                        EXPECT_EQ(cellTwin(glyphs[i].text), twins[i].text) << i;
                        EXPECT_EQ(placeOf(glyphs[i]), placeOf(twins[i]))
                            << i << " " << glyphs[i].text.toStdString();
                        EXPECT_EQ(glyphs[i].angle, twins[i].angle) << i;
                    }
                    EXPECT_TRUE(EveryGlyphReal(picture));
                }
}

// A face that holds the forms variation selectors ask for (IPAmj明朝 holds 葛 with U+E0102)
// prints the name's character in the form its selector picks, not the usual one: the selector
// reaches the face with its character. In a Japanese face without such forms the face of names'
// characters after it prints that form. A selector no face has a form for (U+E0100) leaves the
// name as it is without it. Across and down, a person and a company's addressee.
TEST_F(NameObjects, AVariationSelectorPicksItsFormInAFaceThatHoldsIt) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    for (const QString& face : {QString::fromUtf16(NameCharactersFace), u"ＭＳ 明朝"_qs})
        for (const std::uint8_t kind : {1, 2})
            for (const std::uint8_t horizontal : {0, 1}) {
                SCOPED_TRACE(face.toStdString() + " kind " + std::to_string(kind) +
                             (horizontal ? " across" : " down"));
                const auto image = [&](const QString& name) {
                    const VectorPicture picture = drawnName(face, kind, horizontal, name);
                    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    picture.drawAt(painter, {0, 0});
                    return image;
                };
                const QImage usual = image(u"葛城 花子"_qs);
                EXPECT_NE(image(u"葛\U000E0102城 花子"_qs), usual);
                EXPECT_EQ(image(u"葛\U000E0100城 花子"_qs), usual);
            }
}

} // namespace
