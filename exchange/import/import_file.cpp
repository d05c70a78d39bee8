#include "exchange/import/import_file.h"

#include <QFile>

namespace {

ImportFileOpener* installedImportFileOpener = nullptr;

} // namespace

std::unique_ptr<QIODevice> OpenImportFile(const QString& path) {
    if (installedImportFileOpener)
        return installedImportFileOpener->open(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

QString ImportReadFailedText(const QString& path) {
    return QStringLiteral("テキストファイルを最後まで読み込めませんでした  \r\n") + path +
           QStringLiteral("  ");
}

bool ImportReadFailed(const QIODevice& file, qint64 read) {
    return read <= 0 && !file.atEnd();
}

ImportFileOpener* setImportFileOpener(ImportFileOpener* opener) {
    ImportFileOpener* previous = installedImportFileOpener;
    installedImportFileOpener = opener;
    return previous;
}
