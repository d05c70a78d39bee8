#pragma once

#include "common/fonts/font.h"

#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;
class TFontFaceList;
class TPaintPanel;

// The face, character set, style and colour controls the font dialogs share, laid out from
// the first row of a grid: the face list under its caption, then "書体：", the style row and
// "色：".
struct FontControls {
    TFontFaceList* lbFonts = nullptr;
    QLabel* lblCharset = nullptr;
    QCheckBox* ckbBold = nullptr;
    QCheckBox* ckbItalic = nullptr;
    TPaintPanel* pnlFontColor = nullptr;
    QToolButton* bbtnFontColor = nullptr;

    static FontControls build(QWidget* parent, QGridLayout* grid, const QString& faceCaption,
                              const QString& styleCaption);
    // The grid row after the controls.
    static constexpr int NextRow = 5;

    // Shows the font (without a leading "@"): its face selected (the first entry when it is not
    // listed), the character set, the style boxes and the colour.
    void show(const TFont& font) const;
    // The chosen entry's face and character set into the font; the label follows.
    void takeChosenFace(TFont& font) const;
    // The style the two boxes stand for; both captions repainted.
    TFontStyles checkedStyle() const;
};
