#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QToolButton;
class QObject;

// The program's button pictures, known by their resource names ("LEFTEND", "PRINTER",
// "MYNUMBERPRIV", ...). The name a control shows is kept in its "glyph" property.
void setGlyph(QAbstractButton& button, const QString& name);
// An empty name clears the picture.
void setGlyph(QLabel& label, const QString& name);
QString glyphOf(const QObject& control);
// A tool button with a picture and a caption beside it; an empty caption shows the picture only.
void setGlyphAndCaption(QToolButton& button, const QString& name, const QString& caption);
