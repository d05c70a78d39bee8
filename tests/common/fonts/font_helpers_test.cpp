#include "base/cp932_codec.h"
#include "common/fonts/face_names.h"
#include "common/fonts/face_substitution.h"
#include "common/fonts/font_helpers.h"
#include "tests/support/name_characters_face.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

TFont fontWith(const QString& face, std::uint8_t charset) {
    TFont font;
    SetFontAttributes(&font, charset, face, 10, 0);
    return font;
}

// A surface whose font has a fixed average character width.
class FixedWidthSurface : public FontSurface {
public:
    explicit FixedWidthSurface(int averageWidth) : averageWidth_(averageWidth) {}
    TFont& Font() override { return font_; }
    int AverageCharWidth() override { return averageWidth_; }

private:
    TFont font_;
    int averageWidth_;
};

} // namespace

TEST(FontHelpers, VerticalShiftJisFontTakesOneAtSign) {
    TFont font = fontWith("ＭＳ ゴシック", FontCharset::SHIFTJIS_CHARSET);
    SetFontVertical(font);
    EXPECT_EQ(font.Name(), "@ＭＳ ゴシック");
    EXPECT_EQ(font.LogicalFont().Escapement, 2700);
    EXPECT_EQ(font.LogicalFont().Orientation, 2700);
    SetFontVertical(font);
    EXPECT_EQ(font.Name(), "@ＭＳ ゴシック");
    EXPECT_EQ(font.LogicalFont().Escapement, 2700);
}

TEST(FontHelpers, VerticalWesternFontOnlyTurns) {
    TFont font = fontWith("Arial", FontCharset::ANSI_CHARSET);
    SetFontVertical(font);
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.LogicalFont().Escapement, 2700);
}

TEST(FontHelpers, HorizontalDropsAtSignAndAngle) {
    TFont font = fontWith("@ＭＳ 明朝", FontCharset::SHIFTJIS_CHARSET);
    RotateFont180(font);
    SetFontHorizontal(font);
    EXPECT_EQ(font.Name(), "ＭＳ 明朝");
    EXPECT_EQ(font.LogicalFont().Escapement, 0);
    EXPECT_EQ(font.LogicalFont().Orientation, 0);
}

// A face that fills the record leaves no room for the "@": the font falls back to the
// vertical Mincho face instead of a face cut in the middle.
TEST(FontHelpers, VerticalFallsBackWhenTheFaceCannotTakeTheAtSign) {
    const QString longFace = QString("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ") + "P"; // 31 bytes
    ASSERT_EQ(ansiByteLength(longFace), LogFont::MaxFaceBytes);
    TFont font = fontWith(longFace, FontCharset::SHIFTJIS_CHARSET);
    ASSERT_EQ(font.Name(), longFace);
    SetFontVertical(font);
    EXPECT_EQ(font.Name(), "@ＭＳ 明朝");
    EXPECT_EQ(font.LogicalFont().Escapement, 2700);
}

TEST(FontHelpers, FaceIsCutToTheRecordWithoutSplittingCharacters) {
    TFont font;
    font.SetName(QString(20, QChar(u'あ'))); // 40 bytes
    EXPECT_EQ(font.Name(), QString(15, QChar(u'あ')));
    font.SetName(QString(40, QChar(u'x')));
    EXPECT_EQ(font.Name(), QString(31, QChar(u'x')));
}

TEST(FontHelpers, RotatingTwiceGivesTheAngleBack) {
    struct Case {
        std::int32_t start;
        std::int32_t turned;
    };
    for (const auto& [start, turned] :
         {Case{0, 1800}, Case{2700, 900}, Case{900, 2700}, Case{1800, 0}, Case{1799, 3599}}) {
        TFont font;
        LogFont record = font.LogicalFont();
        record.Escapement = start;
        record.Orientation = start;
        ASSERT_TRUE(font.SetLogicalFont(record));
        RotateFont180(font);
        EXPECT_EQ(font.LogicalFont().Escapement, turned) << start;
        EXPECT_EQ(font.LogicalFont().Orientation, turned) << start;
        RotateFont180(font);
        EXPECT_EQ(font.LogicalFont().Escapement, start) << start;
    }
}

TEST(FontHelpers, StyleBitsRoundTrip) {
    for (int bits = 0; bits < 16; ++bits) {
        TFont font;
        ASSERT_TRUE(SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, "ＭＳ 明朝", 12, bits));
        EXPECT_EQ(GetFontStyleBits(font), bits);
    }
    TFont font;
    font.SetStyle({.fsBold = true, .fsUnderline = true});
    EXPECT_EQ(GetFontStyleBits(font), 5);
    EXPECT_EQ(font.LogicalFont().Weight, FontWeight::FW_BOLD);
}

TEST(FontHelpers, SetFontAttributesSetsAllFive) {
    EXPECT_FALSE(SetFontAttributes(nullptr, 128, "ＭＳ 明朝", 12, 1));

    TFont font;
    EXPECT_TRUE(SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, "ＭＳ 明朝", 12,
                                  FontStyleBits::Italic | FontStyleBits::StrikeOut));
    EXPECT_EQ(font.Charset(), FontCharset::SHIFTJIS_CHARSET);
    EXPECT_EQ(font.Name(), "ＭＳ 明朝");
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.Style(), (TFontStyles{.fsItalic = true, .fsStrikeOut = true}));

    TFont printerFont(600);
    SetFontAttributes(&printerFont, FontCharset::ANSI_CHARSET, "Arial", 10, 0);
    EXPECT_EQ(printerFont.Height(), -83);
    EXPECT_EQ(printerFont.Size(), 10);
}

TEST(FontHelpers, CanvasFontWidthScalesTheAverageWidth) {
    struct Case {
        double factor;
        std::int32_t width;
    };
    for (const auto& [factor, width] :
         {Case{0.5, 7}, Case{0.75, 10}, Case{2, 26}, Case{1, 0}, Case{0, 0}}) {
        FixedWidthSurface surface(13);
        SetCanvasFontWidth(surface, 0.5);
        SetCanvasFontWidth(surface, factor);
        EXPECT_EQ(surface.Font().LogicalFont().Width, width) << factor;
    }
}

TEST(FontHelpers, DeviceSurfaceMeasuresTheNaturalWidth) {
    QImage device(10, 10, QImage::Format_RGB32);
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, "ＭＳ ゴシック", 15, 0);
    DeviceFontSurface surface(&device, font);
    const int natural = surface.AverageCharWidth();
    EXPECT_GT(natural, 3);
    EXPECT_LT(natural, 20);
    SetCanvasFontWidth(surface, 2);
    EXPECT_EQ(surface.Font().LogicalFont().Width, natural * 2);
    EXPECT_EQ(surface.AverageCharWidth(), natural * 2);
    SetCanvasFontWidth(surface, 1);
    EXPECT_EQ(surface.AverageCharWidth(), natural);
}

TEST(FontHelpers, FontListHoldsInstalledFacesWithTheirCharacterSets) {
    std::vector<FontNameEntry> list{{"(kept)", 0}};
    FillFontNames(list, false, false);
    ASSERT_GT(list.size(), 1u);
    EXPECT_EQ(list.front(), (FontNameEntry{"(kept)", 0})) << "the list is not cleared";
    const auto contains = [](const std::vector<FontNameEntry>& entries, FontNameEntry entry) {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    };
    for (const char* face : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"})
        EXPECT_TRUE(contains(list, {face, FontCharset::SHIFTJIS_CHARSET})) << face;
    EXPECT_TRUE(contains(list, {"DejaVu Sans", FontCharset::ANSI_CHARSET}));
    for (const FontNameEntry& entry : list) {
        EXPECT_FALSE(entry.name.startsWith('@')) << entry.name.toStdString();
        EXPECT_NE(entry.charset, FontCharset::SYMBOL_CHARSET) << entry.name.toStdString();
        // One family from several foundries is listed once, without the database's tag.
        EXPECT_FALSE(entry.name.endsWith(']')) << entry.name.toStdString();
        EXPECT_EQ(
            std::count_if(list.begin(), list.end(),
                          [&](const FontNameEntry& other) { return other.name == entry.name; }),
            1)
            << entry.name.toStdString();
    }

    std::vector<FontNameEntry> fixed;
    FillFontNames(fixed, true, false);
    EXPECT_TRUE(contains(fixed, {"IPAGothic", FontCharset::SHIFTJIS_CHARSET}));
    EXPECT_TRUE(contains(fixed, {"DejaVu Sans Mono", FontCharset::ANSI_CHARSET}));
    for (const char* proportional : {"IPAPGothic", "IPAPMincho", "DejaVu Sans"})
        EXPECT_FALSE(contains(fixed, {proportional, FontCharset::SHIFTJIS_CHARSET}) ||
                     contains(fixed, {proportional, FontCharset::ANSI_CHARSET}))
            << proportional;

    // The font database's generic families stand for the desktop's choice of face, not for a
    // face a layout can name: neither list offers them.
    for (const std::vector<FontNameEntry>* offered : {&list, &fixed})
        for (const FontNameEntry& entry : *offered)
            for (const char* generic : {"Serif", "Sans Serif", "Monospace"})
                EXPECT_NE(entry.name, generic);
}

// Every Windows Japanese face a layout file can hold draws with an installed face, vertical
// forms included, and the stored name stays as it was.
TEST(FaceSubstitution, WindowsJapaneseFacesDrawWithInstalledFaces) {
    std::vector<QString> faces{"ＭＳ 明朝",      "ＭＳ Ｐ明朝",  "ＭＳ ゴシック", "ＭＳ Ｐゴシック",
                               "ＭＳ UI Gothic", "MS UI Gothic", "ms pgothic"};
    for (const FaceSubstitution& entry : FaceSubstitutions())
        faces.push_back(QString::fromUtf16(entry.windowsFace));
    for (const QString& face : faces) {
        for (const QString& form : {face, "@" + face}) {
            const QString installed = substituteFace(form);
            EXPECT_TRUE(familyInstalled(installed))
                << form.toStdString() << " -> " << installed.toStdString();
            TFont font = fontWith(form, FontCharset::SHIFTJIS_CHARSET);
            EXPECT_EQ(faceName(QFontInfo(font.toQFont()).family()), installed)
                << form.toStdString();
            EXPECT_EQ(font.Name(), form);
        }
    }
    EXPECT_EQ(substituteFace("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(substituteFace("@ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(substituteFace("@Unknown Face"), "Unknown Face");
}

// The windows show Latin and Japanese text in the UI face itself, at the platform's size: a
// face without Japanese glyphs would send each widget's first Japanese text to the system's
// fallback search.
TEST(FaceSubstitution, TheWindowsShowJapaneseInTheUiFaceAtThePlatformsSize) {
    const QFont platform = QApplication::font();
    installProgramUiFont();
    const QFont installed = QApplication::font();
    QApplication::setFont(platform);
    EXPECT_EQ(faceName(QFontInfo(installed).family()), "IPAPGothic");
    EXPECT_EQ(installed.pointSizeF(), platform.pointSizeF());
    const QFontMetricsF metrics(installed);
    for (char32_t glyph : {U'A', U'あ', U'ア', U'漢', U'〒'})
        EXPECT_TRUE(metrics.inFontUcs4(glyph)) << static_cast<std::uint32_t>(glyph);
}

// A character of names the IPA faces lack (𠮷) draws from IPAmj明朝 in every Japanese face a
// layout file can name, horizontal or vertical, and in the windows' UI face: the font names it
// after the installed face, so no machine's fallback order decides where it comes from. A face
// the system lacks is left to the system's matching, which finds the nearest face it has, and a
// Western face to the system's fallback.
TEST(FaceSubstitution, CharactersOfNamesTheIpaFacesLackDrawFromIpamjMincho) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    const QString names = QString::fromUtf16(NameCharactersFace);
    const auto drawsFromNamesFace = [&](const QFont& font) {
        const std::optional<DrawnGlyph> glyph = drawnGlyph(font, QStringLiteral("𠮷"));
        return glyph && glyph->index != 0 && glyph->face == names;
    };
    std::vector<QString> faces{"IPAGothic", "IPAPMincho"};
    for (const FaceSubstitution& entry : FaceSubstitutions())
        faces.push_back(QString::fromUtf16(entry.windowsFace));
    for (const QString& face : faces) {
        for (const QString& form : {face, "@" + face}) {
            const QFont font = fontWith(form, FontCharset::SHIFTJIS_CHARSET).toQFont();
            EXPECT_EQ(font.families(), QStringList({substituteFace(form), names}))
                << form.toStdString();
            EXPECT_TRUE(drawsFromNamesFace(font)) << form.toStdString();
        }
    }
    EXPECT_EQ(fontWith(names, FontCharset::SHIFTJIS_CHARSET).toQFont().families(),
              QStringList{names});

    const QFont platform = QApplication::font();
    installProgramUiFont();
    const QFont ui = QApplication::font();
    QApplication::setFont(platform);
    EXPECT_TRUE(drawsFromNamesFace(ui));

    const QFont unknown = fontWith("Unknown Face", FontCharset::ANSI_CHARSET).toQFont();
    EXPECT_EQ(unknown.families(), QStringList{"Unknown Face"});
    EXPECT_NE(faceName(QFontInfo(unknown).family()), names);
    // A Western face leaves its Japanese text to the system's fallback, as it always did.
    std::vector<FontNameEntry> listed;
    FillFontNames(listed, false, false);
    for (const FontNameEntry& entry : listed) {
        if (entry.charset == FontCharset::ANSI_CHARSET) {
            EXPECT_EQ(fontWith(entry.name, entry.charset).toQFont().families(),
                      QStringList{entry.name});
        }
    }
}

TEST(FontHelpers, QtFontFollowsTheRecord) {
    TFont font;
    LogFont record;
    record.FaceName = "@ＭＳ 明朝";
    record.Height = -20;
    record.Weight = FontWeight::FW_BOLD;
    record.Italic = true;
    record.Underline = true;
    ASSERT_TRUE(font.SetLogicalFont(record));
    QFont qfont = font.toQFont();
    EXPECT_EQ(qfont.pixelSize(), 20);
    EXPECT_EQ(qfont.weight(), QFont::Bold);
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    EXPECT_FALSE(qfont.kerning());
    EXPECT_EQ(qfont.stretch(), 0) << "no width: the natural width";

    const int natural = static_cast<int>(QFontMetricsF(qfont).averageCharWidth());
    record.Width = natural * 2;
    font.SetLogicalFont(record);
    EXPECT_NEAR(font.toQFont().stretch(), 200, 10);

    record.Width = 0;
    record.Height = 24; // the cell height: the character height is smaller
    font.SetLogicalFont(record);
    const QFontMetricsF metrics(font.toQFont());
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 24, 1);
}

// A screen font assigned to a printer's font keeps its size in points and its colour.
TEST(FontHelpers, AssignBetweenResolutionsKeepsPoints) {
    TFont screen;
    SetFontAttributes(&screen, FontCharset::SHIFTJIS_CHARSET, "ＭＳ 明朝", 12, FontStyleBits::Bold);
    screen.SetColor(makeColorRef(255, 0, 0));
    TFont printer(600);
    printer.Assign(screen);
    EXPECT_EQ(printer.Height(), -100);
    EXPECT_EQ(printer.Size(), 12);
    EXPECT_EQ(printer.Name(), "ＭＳ 明朝");
    EXPECT_TRUE(printer.Style().fsBold);
    EXPECT_EQ(printer.Color(), makeColorRef(255, 0, 0));
    TFont same;
    same.Assign(screen);
    EXPECT_EQ(same.LogicalFont(), screen.LogicalFont());
}
