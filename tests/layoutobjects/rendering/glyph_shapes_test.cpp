#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/glyph_shapes.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Half-width, full-width and small kana, spaces, punctuation that turns in vertical writing, a
// tab, a surrogate pair, a lone surrogate and characters no Japanese face has.
const QString Sample =
    u"〒100-0005 東京都千代田区ｱｲｳ ｧ　ABCxyz「ー、。」\t𠮷"_qs + QChar(0xD800) + u"様😀ঋ"_qs;

struct RunCase {
    const char16_t* face;
    int points;
    int styleBits;
    bool vertical;
    int escapement;
    double widthFactor;
};

const RunCase RunCases[] = {
    {u"ＭＳ 明朝", 12, 0, false, 0, 1},
    {u"ＭＳ 明朝", 12, 0, true, 0, 1},
    {u"ＭＳ ゴシック", 9, FontStyleBits::Bold, false, 0, 0.5},
    {u"ＭＳ Ｐゴシック", 20, FontStyleBits::Italic, true, 0, 1.6},
    {u"ＭＳ Ｐ明朝", 10, FontStyleBits::Underline, false, 0, 1},
    {u"ＭＳ 明朝", 14, FontStyleBits::StrikeOut, true, 0, 1},
    {u"ＭＳ ゴシック", 11, 0, false, 1800, 1},
    {u"ＭＳ 明朝", 11, 0, false, 450, 0.8},
    {u"Arial", 30, FontStyleBits::Bold | FontStyleBits::Italic, false, 0, 1},
};

// The sample in every font of the table, one line below the other, recorded at 600 dpi.
VectorPicture sampleRecording() {
    VectorPicture picture;
    picture.setSize(4800, 6600);
    RecordingCanvas canvas(picture, 600, 600);
    int line = 0;
    for (const RunCase& c : RunCases) {
        SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, QString::fromUtf16(c.face),
                          c.points, c.styleBits);
        if (c.vertical)
            SetFontVertical(canvas.Font());
        LogFont record = canvas.Font().LogicalFont();
        if (c.escapement != 0)
            record.Escapement = record.Orientation = c.escapement;
        canvas.Font().SetLogicalFont(record);
        SetCanvasFontWidth(canvas, c.widthFactor);
        canvas.Brush().setStyle(Qt::NoBrush);
        const int x = c.vertical ? 4400 - 500 * line : 2400;
        const int y = c.vertical ? 300 : 300 + 550 * ++line;
        EXPECT_TRUE(TextOutWide(canvas, x, y, Sample));
    }
    return picture;
}

// Every glyph drawn as its text, which is what playing a recording did before glyphs were
// kept: the painter's states saved and set as the player sets them.
void drawGlyphsAsText(QPainter& painter, const VectorPicture& picture) {
    painter.save();
    painter.translate(QPoint(0, 0));
    painter.save();
    for (const PictureItem& item : picture.items()) {
        const auto* run = std::get_if<GlyphRunItem>(&item);
        ASSERT_NE(run, nullptr);
        const QTransform base = painter.transform();
        painter.setFont(run->font);
        painter.setPen(run->color);
        for (const RecordedGlyph& glyph : run->glyphs) {
            painter.setTransform(glyph.toDevice * base);
            painter.drawText(QPointF(0, 0), glyph.text);
        }
        painter.setTransform(base);
    }
    painter.restore();
    painter.restore();
}

// The PDF file a drawing gives, without the parts that change from one file to the next.
QByteArray pdfOf(const std::function<void(QPainter&)>& draw) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"glyphs.pdf"_qs);
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setCreator(u"test"_qs);
        QPainter painter(&writer);
        draw(painter);
        writer.newPage();
        draw(painter);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QRegularExpression(u"/CreationDate \\([^)]*\\)"_qs));
    text.remove(QRegularExpression(u"/ID \\[[^]]*\\]"_qs));
    return text.toLatin1();
}

} // namespace

// Kept glyphs write the same PDF, byte for byte, as drawing every glyph's text: the same
// fonts, glyphs, positions, turns, stretches and lines, on first use and from the store.
TEST(GlyphShapes, PdfIsTheSameAsDrawingTheText) {
    const VectorPicture picture = sampleRecording();
    ASSERT_EQ(picture.items().size(), std::size(RunCases));
    const QByteArray asText = pdfOf([&](QPainter& painter) { drawGlyphsAsText(painter, picture); });
    ASSERT_GT(asText.size(), 1000);
    const QByteArray kept = pdfOf([&](QPainter& painter) { picture.drawAt(painter, {0, 0}); });
    EXPECT_GT(GlyphShapes::storedFonts(), 0u);
    const QByteArray fromStore = pdfOf([&](QPainter& painter) { picture.drawAt(painter, {0, 0}); });
    EXPECT_TRUE(kept == asText);
    EXPECT_TRUE(fromStore == asText);
}

TEST(GlyphShapes, StoreStaysBounded) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(u"bounded.pdf"_qs));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < GlyphShapes::MaxFonts + 4; ++i) {
        QFont font(u"IPAMincho"_qs);
        font.setPixelSize(20 + static_cast<int>(i));
        painter.setFont(font);
        ASSERT_TRUE(GlyphShapes::keepsGlyphsFor(painter));
        GlyphShapes::draw(painter, u"一"_qs);
    }
    EXPECT_EQ(GlyphShapes::storedFonts(), GlyphShapes::MaxFonts);

    for (char16_t unit = 0x4E00; unit < 0x4E00 + GlyphShapes::MaxCharacters + 300; ++unit)
        GlyphShapes::draw(painter, QString(QChar(unit)));
    const std::size_t stored = GlyphShapes::storedCharacters(painter.font());
    EXPECT_GT(stored, 0u);
    EXPECT_LE(stored, GlyphShapes::MaxCharacters);
}

// Where the kept glyph could draw otherwise than the text, the text is drawn.
TEST(GlyphShapes, KeepsGlyphsOnlyForPlainPdfText) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(u"plain.pdf"_qs));
    QPainter pdf(&writer);
    pdf.setFont(QFont(u"IPAGothic"_qs));
    EXPECT_TRUE(GlyphShapes::keepsGlyphsFor(pdf));
    QFont underlined(u"IPAGothic"_qs);
    underlined.setUnderline(true);
    pdf.setFont(underlined);
    EXPECT_FALSE(GlyphShapes::keepsGlyphsFor(pdf));

    QImage image(10, 10, QImage::Format_RGB32);
    QPainter screen(&image);
    EXPECT_FALSE(GlyphShapes::keepsGlyphsFor(screen));

    const QFont font(u"IPAGothic"_qs, 12);
    EXPECT_TRUE(GlyphShapes::glyphOf(font, u"東"_qs));
    EXPECT_FALSE(GlyphShapes::glyphOf(font, u"東京"_qs));
}
