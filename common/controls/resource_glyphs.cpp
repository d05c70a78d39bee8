/*
 * Draws 16-pixel pictures by name at run time. A name from the rule table becomes a frame of
 * lines, any other name becomes a symbol text in one colour from the look table, and an unknown
 * name shows a black question mark. setGlyph stores the name in a "glyph" property on the control
 * before setting the picture, so glyphOf can read back which picture a control shows.
 * setGlyphAndCaption also sets a text and shows the icon alone when that text is empty.
 */
#include "common/controls/resource_glyphs.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// The text to draw and its pen colour.
struct GlyphLook {
    QString symbol;
    QColor color;
};

// Each picture is a symbol drawn in one colour.
const QHash<QString, GlyphLook>& glyphLooks() {
    // Built once on the first call and shared afterwards; several names map to the same look.
    static const QHash<QString, GlyphLook> looks = {
        {"LEFTEND", {"|◀", Qt::darkBlue}},
        {"LEFT", {"◀", Qt::darkBlue}},
        {"RIGHT", {"▶", Qt::darkBlue}},
        {"RIGHTEND", {"▶|", Qt::darkBlue}},
        {"NEWADD", {"＋", Qt::darkGreen}},
        {"EDIT", {"✎", Qt::darkBlue}},
        {"TELSCH", {"☎", Qt::darkBlue}},
        {"POSSCH", {"〒", Qt::darkRed}},
        {"ADRSSCH", {"⌂", Qt::darkBlue}},
        {"MAP", {"◎", Qt::darkGreen}},
        {"ExpMap", {"◎", Qt::darkGreen}},
        {"NKMAP", {"◎", Qt::darkGreen}},
        {"QRCODE", {"▦", Qt::black}},
        {"TRAIN", {"駅", Qt::darkBlue}},
        {"HOME", {"⌂", Qt::darkGreen}},
        {"CORP", {"▥", Qt::darkBlue}},
        {"WEBSEARCH", {"検", Qt::darkBlue}},
        {"LISTEDIT", {"≡", Qt::darkBlue}},
        {"GETURL", {"⇩", Qt::darkBlue}},
        {"OPENURL", {"開", Qt::darkBlue}},
        {"MAIL", {"✉", Qt::darkBlue}},
        {"PRINTER", {"印", Qt::darkGreen}},
        {"NOPRINT", {"⊘", Qt::darkRed}},
        {"SETFILE", {"＋", Qt::darkBlue}},
        {"DELFILE", {"－", Qt::darkRed}},
        {"INQUIRY", {"↗", Qt::darkBlue}},
        {"COLORSET", {"◐", Qt::darkMagenta}},
        {"COPY", {"⚙", Qt::darkBlue}},
        {"MYNUMBERPRIV", {"個", Qt::darkGreen}},
        {"MYNUMBERCORP", {"法", Qt::darkBlue}},
        {"TOP", {"⤒", Qt::darkBlue}},
        {"UP", {"↑", Qt::darkBlue}},
        {"DOWN", {"↓", Qt::darkBlue}},
        {"BOTTOM", {"⤓", Qt::darkBlue}},
        {"ALLVIEW", {"☑", Qt::darkBlue}},
        {"RESORT", {"⇅", Qt::darkBlue}},
        {"LISTADD", {"＋", Qt::darkGreen}},
        {"LISTUPD", {"✎", Qt::darkBlue}},
        {"LISTDEL", {"－", Qt::darkRed}},
        {"FOLDER", {"▭", Qt::darkYellow}},
        {"CELLSET", {"◀", Qt::darkBlue}},
        {"CELLADD", {"⊕", Qt::darkBlue}},
        {"CELLALLSET", {"◀◀", Qt::darkBlue}},
        {"CELLDEL", {"▶", Qt::darkRed}},
        {"CELLALLCLEAR", {"▶▶", Qt::darkRed}},
        {"SAVE", {"▣", Qt::darkBlue}},
        {"DELETE", {"✕", Qt::darkRed}},
        {"COLORDELETE", {"◌", Qt::darkRed}},
        {"CELLCONST", {"固", Qt::darkBlue}},
        {"CELLROWCLEAR", {"✕", Qt::darkRed}},
        {"DATESET", {"日", Qt::darkGreen}},
        {"TIMESET", {"時", Qt::darkGreen}},
    };
    return looks;
}

// The rule pictures: a grey frame with its middle lines, and in black the rules the button
// sets, as edges of the frame (top, middle, bottom, left, centre, right).
enum RuleEdge {
    // Top, middle and bottom are bits 1, 2 and 4, and left, centre and right are 8, 16 and 32, so
    // shifting EdgeTop or EdgeLeft by 0 to 2 walks each group of three.
    EdgeTop = 1,
    EdgeMiddle = 2,
    EdgeBottom = 4,
    EdgeLeft = 8,
    EdgeCentre = 16,
    EdgeRight = 32
};

const QHash<QString, int>& ruleGlyphs() {
    // LINENONE is 0, so all six lines are drawn grey; LINEOUTER sets the four outer edges in
    // black.
    static const QHash<QString, int> rules = {
        {"LINETOP", EdgeTop},
        {"LINEHORZCENTER", EdgeMiddle},
        {"LINEBOTTOM", EdgeBottom},
        {"LINELEFT", EdgeLeft},
        {"LINEVERTCENTER", EdgeCentre},
        {"LINERIGHT", EdgeRight},
        {"LINENONE", 0},
        {"LINEOUTER", EdgeTop | EdgeBottom | EdgeLeft | EdgeRight},
        {"LINEINNER", EdgeMiddle | EdgeCentre},
    };
    return rules;
}

void drawRuleGlyph(QPainter& painter, int edges) {
    // The pixel positions of the three lines in each direction within the 16-pixel picture.
    constexpr int Low = 2, Middle = 8, High = 13;
    const int positions[] = {Low, Middle, High};
    // The grey frame first, so the black rules cross it unbroken.
    for (const bool set : {false, true}) {
        painter.setPen(set ? QPen(Qt::black, 2) : QPen(Qt::gray, 1, Qt::DotLine));
        for (int i = 0; i < 3; ++i) {
            // Example: for edges 2 (middle), i = 1 draws the horizontal line at y 8 in the black
            // pass, while i = 0 and i = 2 draw their lines in the grey pass.
            if (((edges & (EdgeTop << i)) != 0) == set)
                painter.drawLine(Low, positions[i], High, positions[i]);
            if (((edges & (EdgeLeft << i)) != 0) == set)
                painter.drawLine(positions[i], Low, positions[i], High);
        }
    }
}

QPixmap glyphPixmap(const QString& name) {
    QPixmap pixmap(16, 16);
    // The transparent fill means only the drawn lines or symbol show on the control.
    pixmap.fill(Qt::transparent);
    if (ruleGlyphs().contains(name)) {
        QPainter painter(&pixmap);
        drawRuleGlyph(painter, ruleGlyphs().value(name));
        return pixmap;
    }
    const GlyphLook look = glyphLooks().value(name, {"?", Qt::black});
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // A symbol of more than one character, such as "|◀", gets a 10-pixel font so that it fits in
    // 16 pixels.
    font.setPixelSize(look.symbol.size() > 1 ? 10 : 14);
    painter.setFont(font);
    painter.setPen(look.color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, look.symbol);
    return pixmap;
}

} // namespace

void setGlyph(QAbstractButton& button, const QString& name) {
    // The name is kept as the "glyph" property for glyphOf.
    button.setProperty("glyph", name);
    button.setIcon(QIcon(glyphPixmap(name)));
}

void setGlyph(QLabel& label, const QString& name) {
    label.setProperty("glyph", name);
    // An empty name clears the label's picture instead of showing the question mark.
    label.setPixmap(name.isEmpty() ? QPixmap() : glyphPixmap(name));
}

QString glyphOf(const QObject& control) {
    return control.property("glyph").toString();
}

void setGlyphAndCaption(QToolButton& button, const QString& name, const QString& caption) {
    setGlyph(button, name);
    button.setText(caption);
    // With no caption the button shows the icon alone.
    button.setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                : Qt::ToolButtonTextBesideIcon);
}
