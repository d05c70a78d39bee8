#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/glyph_shapes.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"
#include "layoutobjects/rendering/vector_picture.h"
#include "tests/support/name_characters_face.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Half-width, full-width and small kana, spaces, punctuation that turns in vertical writing, a
// tab, a surrogate pair, a lone surrogate and characters no Japanese face has.
const QString GlyphSample =
    u"〒100-0005 東京都千代田区ｱｲｳ ｧ　ABCxyz「ー、。」\t𠮷"_qs + QChar(0xD800) + u"様😀ঋ"_qs;

struct RunCase {
    const char16_t* face;
    int points;
    int styleBits;
    bool vertical;
    int escapement;
    double widthFactor;
    QPoint at;
};

// Runs on a page of 2400 x 3300 pixels at 600 dpi.
const RunCase RunCases[] = {
    {u"ＭＳ 明朝", 6, 0, false, 0, 1, {100, 150}},
    {u"ＭＳ 明朝", 6, 0, true, 0, 1, {2300, 100}},
    {u"ＭＳ ゴシック", 5, FontStyleBits::Bold, false, 0, 0.5, {100, 350}},
    {u"ＭＳ Ｐゴシック", 8, FontStyleBits::Italic, true, 0, 1.6, {2100, 100}},
    {u"ＭＳ Ｐ明朝", 5, FontStyleBits::Underline, false, 0, 1, {100, 550}},
    {u"ＭＳ 明朝", 7, FontStyleBits::StrikeOut, true, 0, 1, {1850, 100}},
    {u"ＭＳ ゴシック", 6, 0, false, 1800, 1, {1700, 900}},
    {u"ＭＳ 明朝", 6, 0, false, 450, 0.8, {100, 3200}},
    {u"Arial", 15, FontStyleBits::Bold | FontStyleBits::Italic, false, 0, 1, {100, 1200}},
};

// The sample in every font of the table.
VectorPicture sampleRecording() {
    VectorPicture picture;
    picture.setSize(2400, 3300);
    RecordingCanvas canvas(picture, 600, 600);
    for (const RunCase& c : RunCases) {
        SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, QString::fromUtf16(c.face),
                          c.points, c.styleBits);
        LogFont record = canvas.Font().LogicalFont();
        record.Escapement = record.Orientation = c.escapement;
        canvas.Font().SetLogicalFont(record);
        if (c.vertical)
            SetFontVertical(canvas.Font());
        SetCanvasFontWidth(canvas, c.widthFactor);
        canvas.Brush().setStyle(Qt::NoBrush);
        EXPECT_TRUE(TextOutWide(canvas, c.at.x(), c.at.y(), GlyphSample));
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

// One glyph a PDF page shows: its font and size, its glyph and the matrix that places it on
// the page (the text matrix times the current transformation matrix).
struct GlyphMark {
    QByteArray font;
    double size = 0;
    QByteArray glyph;
    QTransform place;
};

QTransform matrixOf(const std::vector<double>& operands) {
    if (operands.size() < 6)
        return {};
    const auto* m = operands.data() + operands.size() - 6;
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Reads the operators the PDF engine writes for text: states (q, Q, cm), text objects (BT, Tf,
// Tm, Td) and shown glyphs (Tj); every other operator only ends its operands.
std::vector<GlyphMark> glyphMarksOf(const QByteArray& content) {
    std::vector<GlyphMark> marks;
    std::vector<QTransform> saved;
    QTransform ctm;
    QTransform line;
    QByteArray font;
    double size = 0;
    std::vector<double> numbers;
    QByteArray name;
    QByteArray last;
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool isNumber = false;
        const double number = token.toDouble(&isNumber);
        if (isNumber) {
            numbers.push_back(number);
            continue;
        }
        if (token == "q") {
            saved.push_back(ctm);
        } else if (token == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (token == "cm") {
            ctm = matrixOf(numbers) * ctm;
        } else if (token == "BT") {
            line = QTransform();
        } else if (token == "Tf" && !numbers.empty()) {
            font = name;
            size = numbers.back();
        } else if (token == "Tm") {
            line = matrixOf(numbers);
        } else if (token == "Td" && numbers.size() >= 2) {
            line = QTransform::fromTranslate(numbers[numbers.size() - 2], numbers.back()) * line;
        } else if (token == "Tj") {
            marks.push_back({font, size, last, line * ctm});
        }
        if (token.startsWith('/'))
            name = token;
        else if (!token.startsWith('<'))
            numbers.clear();
        last = token;
    }
    return marks;
}

// The page content streams of a PDF file the PDF engine wrote, inflated.
std::vector<QByteArray> pageContents(const QByteArray& file) {
    std::vector<QByteArray> contents;
    for (qsizetype at = file.indexOf("/FlateDecode"); at >= 0;
         at = file.indexOf("/FlateDecode", at + 1)) {
        const qsizetype start = file.indexOf("stream\n", at) + 7;
        const qsizetype end = file.indexOf("endstream", start);
        if (start < 7 || end < 0)
            break;
        // qUncompress wants the expected size in front; the streams here are well below it.
        QByteArray packed = QByteArray::fromHex("00400000") + file.mid(start, end - start);
        const QByteArray content = qUncompress(packed);
        if (content.contains(" Tj"))
            contents.push_back(content);
    }
    return contents;
}

// A drawing printed on two PDF pages: the file's size and the glyphs it shows.
struct PrintedPdf {
    qint64 size;
    std::vector<GlyphMark> glyphs;
};

PrintedPdf printedPdf(const std::function<void(QPainter&)>& draw, int resolution = 600) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"glyphs.pdf"_qs);
    {
        QPdfWriter writer(path);
        writer.setResolution(resolution);
        writer.setPageSize(QPageSize(QSizeF(4, 5.5), QPageSize::Inch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        draw(painter);
        writer.newPage();
        draw(painter);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    PrintedPdf printed{file.size(), {}};
    for (const QByteArray& content : pageContents(file.readAll())) {
        const std::vector<GlyphMark> marks = glyphMarksOf(content);
        printed.glyphs.insert(printed.glyphs.end(), marks.begin(), marks.end());
    }
    return printed;
}

bool nearlyEqual(const QTransform& a, const QTransform& b) {
    const double tolerance = 1e-6; // PDF units: a millionth of a point
    return std::abs(a.m11() - b.m11()) < tolerance && std::abs(a.m12() - b.m12()) < tolerance &&
           std::abs(a.m21() - b.m21()) < tolerance && std::abs(a.m22() - b.m22()) < tolerance &&
           std::abs(a.dx() - b.dx()) < tolerance && std::abs(a.dy() - b.dy()) < tolerance;
}

bool sameMark(const GlyphMark& a, const GlyphMark& b) {
    return a.font == b.font && a.size == b.size && a.glyph == b.glyph &&
           nearlyEqual(a.place, b.place);
}

// The same glyphs at the same places. Within a run of one colour the order is free: a face
// made bold by the engine strikes a run twice, once glyph by glyph, once run by run.
void expectSameGlyphs(const PrintedPdf& printed, const PrintedPdf& expected) {
    ASSERT_EQ(printed.glyphs.size(), expected.glyphs.size());
    std::vector<bool> matched(printed.glyphs.size(), false);
    for (const GlyphMark& wanted : expected.glyphs) {
        std::size_t i = 0;
        while (i < printed.glyphs.size() && (matched[i] || !sameMark(printed.glyphs[i], wanted)))
            ++i;
        EXPECT_LT(i, printed.glyphs.size()) << "missing " << wanted.glyph.toStdString() << " at "
                                            << wanted.place.dx() << ", " << wanted.place.dy();
        if (i < printed.glyphs.size())
            matched[i] = true;
    }
}

void drawCharacter(QPainter& painter, const QString& character) {
    const RecordedGlyph glyph{character, QTransform::fromTranslate(100, 100)};
    GlyphShapes::drawGlyphs(painter, std::span(&glyph, 1));
}

} // namespace

// Kept glyphs print the same page as drawing every glyph's text: the same fonts, sizes, glyphs
// and places, on first use and from the store. Glyphs that follow each other in one face and
// frame go out as one run, which makes the file smaller.
TEST(GlyphShapes, PdfPageIsTheSameAsDrawingTheText) {
    const VectorPicture picture = sampleRecording();
    ASSERT_EQ(picture.items().size(), std::size(RunCases));
    const PrintedPdf asText =
        printedPdf([&](QPainter& painter) { drawGlyphsAsText(painter, picture); });
    const PrintedPdf kept = printedPdf([&](QPainter& painter) { picture.drawAt(painter, {0, 0}); });
    EXPECT_GT(GlyphShapes::storedFonts(), 0u);
    const PrintedPdf fromStore = printedPdf([&](QPainter& painter) {
        picture.drawAt(painter, {0, 0});
    });
    ASSERT_GT(asText.glyphs.size(), 2 * std::size(RunCases) * 30);
    expectSameGlyphs(kept, asText);
    expectSameGlyphs(fromStore, asText);
    EXPECT_LT(kept.size, asText.size);
}

// A font sized in points has another pixel size on another resolution: glyphs kept for one
// device are not taken for the other.
TEST(GlyphShapes, PointSizedFontKeepsItsSizeOnEachResolution) {
    VectorPicture picture;
    GlyphRunItem run{QFont(u"IPAMincho"_qs, 12), Qt::black, {}};
    for (int i = 0; i < 4; ++i)
        run.glyphs.push_back(
            {QString(QChar(0x6771 + i)), QTransform::fromTranslate(100 + 60 * i, 200)});
    picture.add(run);
    for (const int resolution : {600, 300, 600}) {
        const PrintedPdf asText =
            printedPdf([&](QPainter& painter) { drawGlyphsAsText(painter, picture); }, resolution);
        const PrintedPdf kept = printedPdf(
            [&](QPainter& painter) {
                picture.drawAt(painter, {0, 0});
            },
            resolution);
        ASSERT_EQ(asText.glyphs.size(), 8u);
        expectSameGlyphs(kept, asText);
    }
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
        drawCharacter(painter, u"一"_qs);
    }
    EXPECT_EQ(GlyphShapes::storedFonts(), GlyphShapes::MaxFonts);

    for (char16_t unit = 0x4E00; unit < 0x4E00 + GlyphShapes::MaxCharacters + 300; ++unit)
        drawCharacter(painter, QString(QChar(unit)));
    const std::size_t stored = GlyphShapes::storedCharacters(painter);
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

// A character with a variation selector prints the form the selector asks for where the face
// has one (葛 with U+E0102 in IPAmj明朝), or else the next family of the font (IPAmj明朝 after
// IPAMincho), and its usual glyph where none has a form for the pair (葛 with U+E0100), with no
// glyph of the selector's own: on the PDF engine, which keeps glyphs, and on a raster image,
// which draws texts.
TEST(GlyphShapes, AVariationSelectorPrintsTheFormItAsksFor) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    for (const QStringList& families :
         {QStringList{QString::fromUtf16(NameCharactersFace)},
          QStringList{u"IPAMincho"_qs, QString::fromUtf16(NameCharactersFace)}}) {
        SCOPED_TRACE(families.join(u',').toStdString());
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(80);
        const QString usual = u"葛"_qs;
        const QString form = u"葛\U000E0102"_qs;
        const QString unlisted = u"葛\U000E0100"_qs;
        const PrintedPdf printed = printedPdf([&](QPainter& painter) {
            painter.setFont(font);
            for (const QString& character : {usual, form, unlisted})
                drawCharacter(painter, character);
        });
        ASSERT_EQ(printed.glyphs.size(), 6u); // three on each of two pages
        const auto shown = [&](std::size_t i) {
            return std::pair(printed.glyphs[i].font, printed.glyphs[i].glyph);
        };
        EXPECT_NE(shown(1), shown(0));
        EXPECT_EQ(shown(2), shown(0));
        const auto image = [&](const QString& character) {
            QImage image(300, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            drawCharacter(painter, character);
            return image;
        };
        EXPECT_NE(image(form), image(usual));
        EXPECT_EQ(image(unlisted), image(usual));
    }
}
