#include "layoutobjects/imaging/mask_files.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int EditorMaskCount = 13;

QStringList& maskFiles() {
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
    return exeFolder + QStringLiteral("Common/Mask/Itm%1.svg").arg(number, 2, 10, QLatin1Char('0'));
}

void AddEditorMaskFiles(const QString& exeFolder) {
    for (int number = 1; number <= EditorMaskCount; ++number) {
        const QString path = EditorMaskFile(exeFolder, number);
        if (QFileInfo(path).isFile())
            AddMaskFile(path);
    }
}

bool DrawMaskShape(const QString& path, QPainter& canvas, const QRectF& target) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&canvas, target);
    return true;
}
