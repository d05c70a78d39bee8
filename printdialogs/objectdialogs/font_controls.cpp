/*
 * Builds the shared font controls into a caller's grid and moves a TFont into and out of them.
 * show fills every control from a font, while takeChosenFace and checkedStyle each read back one
 * part, so a caller can apply just the part whose control changed. The character-set label is
 * refreshed from the character set stored with the list entry.
 */
#include "printdialogs/objectdialogs/font_controls.h"

#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/font_face_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// A row with no entry gives the character set 0 from CharsetAt; when that set has no caption, the
// label keeps its text.
void showCharsetOf(const FontControls& controls, int row) {
    const QString caption = CharsetCaption(controls.lbFonts->CharsetAt(row));
    if (!caption.isEmpty())
        controls.lblCharset->setText(caption);
}

} // namespace

// The face and style captions come from the caller. The grid uses rows 0 to 4 across three
// columns.
FontControls FontControls::build(QWidget* parent, QGridLayout* grid, const QString& faceCaption,
                                 const QString& styleCaption) {
    FontControls controls;
    controls.lbFonts = named<TFontFaceList>("lbFonts", parent);
    controls.lblCharset = named<QLabel>("lblCharset", parent);
    controls.ckbBold = named<QCheckBox>("ckbBold", parent, QStringLiteral("太字"));
    controls.ckbItalic = named<QCheckBox>("ckbItalic", parent, QStringLiteral("斜体"));
    controls.pnlFontColor = makeColorPanel("pnlFontColor", parent);
    controls.bbtnFontColor = makeColorButton("bbtnFontColor", parent);

    grid->addWidget(new QLabel(faceCaption, parent), 0, 0, 1, 3);
    grid->addWidget(controls.lbFonts, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("書体："), parent), 2, 0);
    grid->addWidget(controls.lblCharset, 2, 1, 1, 2);
    grid->addWidget(new QLabel(styleCaption, parent), 3, 0);
    grid->addWidget(controls.ckbBold, 3, 1);
    grid->addWidget(controls.ckbItalic, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("色："), parent), 4, 0);
    auto* colour = new QHBoxLayout;
    colour->addWidget(controls.pnlFontColor);
    colour->addWidget(controls.bbtnFontColor);
    colour->addStretch();
    grid->addLayout(colour, 4, 1, 1, 2);
    return controls;
}

// The face is selected first because the charset label is then read from the resulting current
// row. Captions are repainted explicitly after setChecked.
void FontControls::show(const TFont& font) const {
    lbFonts->SelectFace(font.Name());
    showCharsetOf(*this, lbFonts->currentRow());
    ckbBold->setChecked(font.Style().fsBold);
    ckbItalic->setChecked(font.Style().fsItalic);
    paintCheckCaption(*ckbBold);
    paintCheckCaption(*ckbItalic);
    showPanelColor(*pnlFontColor, font.Color());
}

// With no current row (-1), the font gets the character set 0 and an empty name, which is what
// CharsetAt and FaceAt return for a missing item.
void FontControls::takeChosenFace(TFont& font) const {
    const int row = lbFonts->currentRow();
    font.SetCharset(lbFonts->CharsetAt(row));
    font.SetName(lbFonts->FaceAt(row));
    showCharsetOf(*this, row);
}

// Repainting both captions here means that a call made after a box changes also updates that box's
// look.
TFontStyles FontControls::checkedStyle() const {
    paintCheckCaption(*ckbBold);
    paintCheckCaption(*ckbItalic);
    TFontStyles style;
    style.fsBold = ckbBold->isChecked();
    style.fsItalic = ckbItalic->isChecked();
    return style;
}
