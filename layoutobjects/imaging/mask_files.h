#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

// The program-wide list of shape mask files: a picture's shape index is a position in it. The
// print editors fill it when their window is created and free it when it closes; only one
// editor is open at a time.
void AddMaskFile(const QString& path);
void FreeMaskFiles();
const QStringList& MaskFileList();

// The mask file of a position: "Common/Mask/Itm01.svg" to "Itm13.svg" (the shapes drawn black on
// white) of the program folder.
QString EditorMaskFile(const QString& exeFolder, int number);
// What an editor does when its window is created: the thirteen mask files, each only when it
// exists, in their order, so positions follow the files present.
void AddEditorMaskFiles(const QString& exeFolder);

// Draws the shape of a mask file stretched into the target; false, drawing nothing, when the
// file cannot be read as a drawing.
bool DrawMaskShape(const QString& path, QPainter& canvas, const QRectF& target);

// A mask file's drawing held in memory, so an object keeps its shape whatever happens to the
// file afterwards; nothing when the file cannot be read as a drawing.
std::optional<QByteArray> LoadMaskShape(const QString& path);
// Draws a drawing LoadMaskShape gave stretched into the target; false when it cannot.
bool DrawMaskShape(const QByteArray& drawing, QPainter& canvas, const QRectF& target);
