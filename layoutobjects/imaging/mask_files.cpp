/*
 * Keeps the program-wide list of shape mask paths in one list created on first use. It fills that
 * list with the editor's numbered SVG masks, and draws a mask's SVG drawing stretched over a
 * target rectangle. Positions in the list follow the order of the AddMaskFile calls, and
 * FreeMaskFiles empties it.
 */
#include "layoutobjects/imaging/mask_files.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int EditorMaskCount = 13;

QStringList& maskFiles() {
    // Created on first call and shared by every function in this file.
    static QStringList files;
    return files;
}

} // namespace

void AddMaskFile(const QString& path) {
    maskFiles().append(path);
}

void FreeMaskFiles() {
    maskFiles().clear();
}

const QStringList& MaskFileList() {
    return maskFiles();
}

QString EditorMaskFile(const QString& exeFolder, int number) {
    // Number 1 gives "Common/Mask/Itm01.svg". exeFolder is joined as it stands, so it needs its
    // trailing separator.
    return exeFolder + QStringLiteral("Common/Mask/Itm%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

void AddEditorMaskFiles(const QString& exeFolder) {
    for (int number = 1; number <= EditorMaskCount; ++number) {
        const QString path = EditorMaskFile(exeFolder, number);
        // A missing file is skipped, so every later mask moves up one position.
        if (QFileInfo(path).isFile())
            AddMaskFile(path);
    }
}

bool DrawMaskShape(const QString& path, QPainter& canvas, const QRectF& target) {
    const std::optional<QByteArray> drawing = LoadMaskShape(path);
    return drawing && DrawMaskShape(*drawing, canvas, target);
}

std::optional<QByteArray> LoadMaskShape(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray drawing = file.readAll();
    // The renderer only checks that the bytes parse. The bytes are kept and the renderer is
    // discarded.
    if (!QSvgRenderer(drawing).isValid())
        return std::nullopt;
    return drawing;
}

bool DrawMaskShape(const QByteArray& drawing, QPainter& canvas, const QRectF& target) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid())
        return false;
    // The drawing fills the target exactly and ignores its own proportions.
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&canvas, target);
    return true;
}
